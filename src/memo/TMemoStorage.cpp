#include "TMemoStorage.h"

#include "IMemoHost.h"
#include "NQListNames.h"
#include "NQMessageBox.h"
#include "NQStringUtil.h"
#include "NQXmlUtil.h"
#include "TDateTime.h"
#include "TMemoAutoScroll.h"
#include "TMemoContentFile.h"
#include "TMemoFormInfo.h"
#include "TMemoPlacement.h"
#include "TMemoPopupMenu.h"
#include "TMemoTitleBar.h"
#include "TNQColor.h"
#include "TNQFramePanel.h"
#include "TNQMemoDocumentFile.h"
#include "TNQRichClipboard.h"
#include "TNQRichEdit.h"
#include "TNQValueList.h"
#include "TNQVersionStore.h"
#include "TTBXNQCustomItem.h"
#include "TfrmMemo.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextCursor>
#include <QTimer>

#include <climits>

using namespace NQListNames::FormInfo;

namespace {
// The screen area a memo may stand on: its stored place when that lies on some screen, else
// the primary screen's work area (a monitor may have been removed since).
QPoint visiblePosition(const QPoint &AStored, const QSize &ASize)
{
    const QRect wanted(AStored, ASize);
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->geometry().intersects(wanted.adjusted(8, 8, -8, -8)) ||
            screen->geometry().contains(AStored))
            return AStored;
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return AStored;
    const QRect area = primary->availableGeometry();
    return {area.left() + qMax(0, (area.width() - ASize.width()) / 2),
            area.top() + qMax(0, (area.height() - ASize.height()) / 2)};
}

// Length and checksum of the content: equal headers, equal text.
constexpr qint64 kHeaderBytes = 28;

void setBool(QDomElement &AElement, QLatin1String AName, bool AValue)
{
    NQXmlUtil::pcSetAttribute(AElement, AName, fcBoolToStr(AValue));
}
} // namespace

TMemoStorage::TMemoStorage(TfrmMemo *AMemo, IMemoHost *AMain)
    : QObject(AMemo), FMemo(AMemo), FMain(AMain), FtmrSave(new QTimer(this)),
      FtmrGeometry(new QTimer(this))
{
    FtmrSave->setSingleShot(true); // idle memos cost nothing: the timer runs only after a change
    FtmrSave->setInterval(kSaveInterval);
    connect(FtmrSave, &QTimer::timeout, this, &TMemoStorage::tmrSaveTimer);
    // A drag or a resize reports many steps; the place is kept once they have settled.
    FtmrGeometry->setSingleShot(true);
    FtmrGeometry->setInterval(kGeometrySettle);
    connect(FtmrGeometry, &QTimer::timeout, this, &TMemoStorage::pcGeometrySettled);
}

// ---------------------------------------------------------------- loading

void TMemoStorage::pcLoad(const QDomElement &AxmlInfo)
{
    FisLoading = true;
    pcApplyFormInfo(AxmlInfo);
    FisLoading = false;
}

void TMemoStorage::pcApplyFormInfo(const QDomElement &AxmlInfo)
{
    TfrmMemo *w = FMemo;
    TNQValueList v;
    FMain->fcGetAttribute(AxmlInfo, v);
    const TMemoPopupMenu::TMemoEntries *m = &w->FEntries;

    // Far beyond any screen, but small enough that no rectangle arithmetic overflows.
    const auto coordinate = [&](QLatin1String AName, int ADefault) {
        return qBound(-TfrmMemo::kMaxCoordinate, v.Integer(AName, ADefault),
                      TfrmMemo::kMaxCoordinate);
    };
    const QSize size(qMax(1, coordinate(kWidth, 100)), qMax(1, coordinate(kHeight, 70)));
    w->move(visiblePosition(QPoint(coordinate(kLeft, 0), coordinate(kTop, 0)), size));
    w->resize(size);
    w->FTitleBar->SetRestoredSize(size);
    // The menu offers no less than 10: a memo is never kept nearly invisible.
    w->FnAlphaBlendValue = qBound(TfrmMemo::kMinAlphaBlend, v.Integer(kAlphaBlendValue, 255), 255);
    w->FnAutoScrollTimer = v.Integer(kAutoScrollTimer, 1000);
    w->FnAutoScollRange = v.Integer(kAutoScrollRange, 10);
    w->FnAutoScollMode = v.Integer(kAutoScrollMode, 2);
    if (w->FAutoScroll)
        w->pcShowAutoScrollSettings();
    if (w->fcIsMenuOpenedHere()) {
        // The spin item's change switches translucency on; the stored switch settles it below.
        const QSignalBlocker block(w->FpopMemo->edtAlphaBlend);
        w->FpopMemo->edtAlphaBlend->setValue(w->FnAlphaBlendValue);
    }
    QAction *const outlines[] = {m->mnuOuterNone, m->mnuOuterAll, m->mnuOuterRB};
    const int outline = v.Integer(kOuterLineMode, 0);
    if (outline >= 0 && outline <= 2) { // otherwise the design border stays, no item checked
        outlines[outline]->setChecked(true);
        w->pcApplyOuterLine(outlines[outline]);
    }
    w->pcSetOuterColor(TNQColor::fcToQColor(v.Integer(kOuterColor, 0), w->palette()));
    const QString stay = v.Values(kStay);
    m->mnuAlwayStayOnTop->setChecked(stay == kStayOnTop);
    m->mnuAlwayStayOnBottom->setChecked(stay == kStayOnBottom);
    m->mnuTitleOnTop->setChecked(v.Boolean(kTitleBarOnTop));
    w->pcApplyTitleBar();
    m->mnuAutoHide->setChecked(v.Boolean(kAutoHide));
    m->mnuUseAlphaBlend->setChecked(v.Boolean(kAlphaBlend));
    w->pcSetAlphaBlend(m->mnuUseAlphaBlend->isChecked());
    m->mnuUseAutoScroll->setChecked(v.Boolean(kAutoScroll));
    w->SetAutoScroll(m->mnuUseAutoScroll->isChecked());
    m->mnuMagnetic->setChecked(v.Boolean(kMagnetic));
    m->mnuViewVerticalScrollbar->setChecked(v.Boolean(kVerticalScrollerBar));
    w->pcSetVerticalScrollBar(m->mnuViewVerticalScrollbar->isChecked());
    m->mnuReadOnly->setChecked(v.Boolean(kReadOnly));
    pcLoadContent(v.Values(kFileName), v.Integer(kVerticalScrollerPos, 0),
                  v.Integer(kHorizontalScrollerPos, 0));
    w->pcApplyStay();
    w->SetMiniMode(v.Boolean(kMiniMode));
    w->SetMemoColor(TNQColor::fcToQColor(v.Integer(kColor, 0xFFFFFF), w->palette()));
    w->pcSyncMemoColor(); // the editor's colour wins at the first paint
    // A new memo from the template has no file of its own yet and stands at the template's
    // place: not exactly over another memo.
    if (v.Values(kFileName) != fcContentFileName())
        TMemoPlacement::pcAvoidCover(w, TfrmMemo::kTitleHeight);
}

void TMemoStorage::pcLoadContent(const QString &AstrFileName, int AnVertical, int AnHorizontal)
{
    TNQRichEdit *rve = FMemo->rve();
    // Undo must not take the memo back to before it was opened.
    const struct TClearUndo
    {
        QTextDocument *doc;
        ~TClearUndo() { doc->clearUndoRedoStacks(); }
    } clearUndo{rve->document()};
    QString message;
    const auto result = TMemoContentFile::fcLoad(rve->document(), AstrFileName, message);
    if (result == TMemoContentFile::lrUnreadable) {
        // Our own file stays unreadable in place only when it could not be moved aside; then
        // it must not be overwritten.
        FisContentWritable = AstrFileName != fcContentFileName() ||
                             !QFile::exists(TMemoContentFile::fcPath(AstrFileName));
        NQMessageBox::MessageBoxNQ(message, QStringLiteral("메모 내용 오류"),
                                   NQMessageBox::MB_OK | NQMessageBox::MB_ICONERROR);
    }
    if (result != TMemoContentFile::lrLoaded)
        return;
    pcRememberLoadedText(AstrFileName);
    rve->document()->setModified(false);
    rve->document()->adjustSize();
    rve->verticalScrollBar()->setValue(AnVertical);
    rve->horizontalScrollBar()->setValue(AnHorizontal);
    FMemo->pcRefreshScrollGauge();
}

// What a save needs to know of the text it replaces. The template's text is not this memo's.
void TMemoStorage::pcRememberLoadedText(const QString &AstrFileName)
{
    FSavedHeader.clear();
    FisHeaderPending = false;
    FdtTextSaved = QDateTime();
    if (AstrFileName != fcContentFileName())
        return;
    const QString path = TMemoContentFile::fcPath(AstrFileName);
    // Its header is read when a save first needs it, not while the memos open.
    FisHeaderPending = true;
    // The text's age is the file's: opened after a week, the first save keeps a version.
    const QDateTime now = NQDateTime::currentDateTime();
    const QDateTime written = QFileInfo(path).lastModified();
    FdtTextSaved = written.isValid() && written < now ? written : now;
    FstrSavedFirstLine = TNQVersionStore::fcFirstLine(FMemo->rve()->document());
}

// ---------------------------------------------------------------- saving

QString TMemoStorage::fcContentFileName() const
{
    const TTBXNQCustomItem *item = FMemo->FTBXVisible;
    if (!item || !item->mfi_ref)
        return QString();
    return item->mfi_ref->FstrFileName + QStringLiteral(".dat");
}

void TMemoStorage::pcSave()
{
    ++FnSaveCount;
    bool isSaved = true;
    QDomElement &node = FMemo->FXMLNode;
    if (!node.isNull()) {
        QDomElement info = node.firstChildElement(kTag);
        if (info.isNull())
            info = node.appendChild(node.ownerDocument().createElement(kTag)).toElement();
        pcWriteFormInfo(info);
        isSaved = pcSaveContent(fcContentFileName());
    }
    FMain->pcSaveXML();
    FisModify = !isSaved;
    // A failed write (a full disk) is tried again by itself, so the text reaches the disk as
    // soon as there is room, even if nothing is typed any more.
    if (FisModify && !FtmrSave->isActive() && !node.isNull())
        FtmrSave->start();
}

void TMemoStorage::pcWriteFormInfo(QDomElement &AxmlInfo)
{
    TfrmMemo *w = FMemo;
    const TMemoPopupMenu::TMemoEntries *m = &w->FEntries;
    const auto set = [&](QLatin1String AName, int AValue) {
        NQXmlUtil::pcSetAttribute(AxmlInfo, AName, AValue);
    };
    set(kLeft, w->x());
    set(kTop, w->y());
    const QSize size = w->FTitleBar->fcStoredSize();
    set(kWidth, size.width());
    set(kHeight, size.height());
    set(kAlphaBlendValue, w->FnAlphaBlendValue);
    if (w->FAutoScroll) {
        w->FnAutoScrollTimer = m->edtAutoScrollTimer->value();
        w->FnAutoScollRange = m->edtAutoScollRange->value();
        w->FnAutoScollMode = m->cboAutoScollMode->currentIndex();
    }
    set(kAutoScrollTimer, w->FnAutoScrollTimer);
    set(kAutoScrollRange, w->FnAutoScollRange);
    set(kAutoScrollMode, w->FnAutoScollMode);
    set(kColor, TNQColor::fcToTColor(w->EditorColor()));
    // No outline item checked (a mode this build does not know): the stored mode stays.
    if (m->mnuOuterNone->isChecked())
        set(kOuterLineMode, 0);
    else if (m->mnuOuterAll->isChecked())
        set(kOuterLineMode, 1);
    else if (m->mnuOuterRB->isChecked())
        set(kOuterLineMode, 2);
    set(kOuterColor, TNQColor::fcToTColor(w->FpnlBack->FrameHighlight()));
    if (m->mnuAlwayStayOnTop->isChecked())
        NQXmlUtil::pcSetAttribute(AxmlInfo, kStay, QString(kStayOnTop));
    else if (m->mnuAlwayStayOnBottom->isChecked())
        NQXmlUtil::pcSetAttribute(AxmlInfo, kStay, QString(kStayOnBottom));
    else // a stacking left in the list would come back at the next start
        NQXmlUtil::pcRemoveAttribute(AxmlInfo, kStay);
    setBool(AxmlInfo, kTitleBarOnTop, m->mnuTitleOnTop->isChecked());
    setBool(AxmlInfo, kAutoHide, m->mnuAutoHide->isChecked());
    setBool(AxmlInfo, kMiniMode, w->MiniMode());
    setBool(AxmlInfo, kAlphaBlend, m->mnuUseAlphaBlend->isChecked());
    setBool(AxmlInfo, kAutoScroll, m->mnuUseAutoScroll->isChecked());
    setBool(AxmlInfo, kMagnetic, m->mnuMagnetic->isChecked());
    setBool(AxmlInfo, kVerticalScrollerBar, m->mnuViewVerticalScrollbar->isChecked());
    setBool(AxmlInfo, kReadOnly, m->mnuReadOnly->isChecked());
    set(kVerticalScrollerPos, w->Frve->verticalScrollBar()->value());
    set(kHorizontalScrollerPos, w->Frve->horizontalScrollBar()->value());
    NQXmlUtil::pcSetAttribute(AxmlInfo, kFileName, fcContentFileName());
}

QString TMemoStorage::fcStamp() const
{
    const TTBXNQCustomItem *item = FMemo->FTBXVisible;
    return item && item->mfi_ref ? item->mfi_ref->FstrFileName : QString();
}

bool TMemoStorage::pcSaveContent(const QString &AstrFileName)
{
    if (AstrFileName.isEmpty() || !FisContentWritable)
        return true;
    const QByteArray content = TNQMemoDocumentFile::fcSaveToBytes(FMemo->rve()->document());
    if (FisHeaderPending) {
        FisHeaderPending = false;
        QFile file(TMemoContentFile::fcPath(AstrFileName));
        if (file.open(QIODevice::ReadOnly))
            FSavedHeader = file.read(kHeaderBytes);
    }
    pcKeepReplacedText(AstrFileName, content);
    QString message;
    if (TMemoContentFile::fcSaveBytes(content, AstrFileName, message)) {
        pcTextSaved(content, NQDateTime::currentDateTime());
        FMain->pcContentSaved(FMemo);
        return true;
    }
    FMain->pcContentSaveFailed(FMemo, message);
    return false;
}

// The text on disk is kept before a save replaces it, when it was written long enough ago. A
// version that cannot be written costs the version only, never the save.
void TMemoStorage::pcKeepReplacedText(const QString &AstrFileName, const QByteArray &AContent)
{
    if (AContent.left(kHeaderBytes) == FSavedHeader || !FdtTextSaved.isValid() ||
        FdtTextSaved.secsTo(NQDateTime::currentDateTime()) <= kVersionInterval)
        return;
    QFile file(TMemoContentFile::fcPath(AstrFileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray old = file.readAll();
    if (!old.isEmpty() && old != AContent)
        TNQVersionStore().fcKeep(fcStamp(), old, FstrSavedFirstLine, FdtTextSaved);
}

void TMemoStorage::pcTextSaved(const QByteArray &AContent, const QDateTime &AWhen)
{
    const QByteArray header = AContent.left(kHeaderBytes);
    if (header == FSavedHeader)
        return; // the same text again (a move, an option): its age stays
    FSavedHeader = header;
    FdtTextSaved = AWhen;
    FstrSavedFirstLine = TNQVersionStore::fcFirstLine(FMemo->rve()->document());
}

void TMemoStorage::pcKeepVersion()
{
    TNQVersionStore().fcKeepDocument(fcStamp(), FMemo->rve()->document(),
                                     NQDateTime::currentDateTime());
}

bool TMemoStorage::fcRestoreVersion(const TNQMemoVersion &AVersion, QString &AstrMessage_ref)
{
    QFile file(AVersion.strPath);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const TNQMemoFileResult check = TNQMemoDocumentFile::fcCheckBytes(content);
    if (!check) {
        AstrMessage_ref = check.strError;
        return false;
    }
    pcKeepVersion();
    FdtTextSaved = NQDateTime::currentDateTime(); // kept just now: the save keeps it no more
    QTextCursor cursor(FMemo->rve()->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    const bool isRestored = TNQRichClipboard::pcInsertEncoded(cursor, content);
    cursor.endEditBlock();
    if (!isRestored)
        AstrMessage_ref = TNQMemoDocumentFile::fcReadError();
    return isRestored;
}

void TMemoStorage::pcStop()
{
    FtmrSave->stop();
    FtmrGeometry->stop();
}

void TMemoStorage::tmrSaveTimer()
{
    if (FisModify)
        pcSave();
}

void TMemoStorage::pcMarkModified()
{
    if (FisLoading || FMemo->FXMLNode.isNull())
        return;
    FisModify = true;
    if (!FtmrSave->isActive())
        FtmrSave->start();
}

void TMemoStorage::pcGeometryChanged()
{
    if (!FisLoading && !FMemo->FXMLNode.isNull() && FMemo->isVisible())
        FtmrGeometry->start();
}

// The window manager may also place a memo a little differently when it maps it; only a
// place or size other than the stored one is worth a save.
void TMemoStorage::pcGeometrySettled()
{
    if (FMemo->FXMLNode.isNull())
        return;
    const QDomElement info = FMemo->FXMLNode.firstChildElement(kTag);
    TNQValueList v;
    if (!info.isNull())
        FMain->fcGetAttribute(info, v);
    const QRect stored(v.Integer(kLeft, INT_MIN), v.Integer(kTop, INT_MIN), v.Integer(kWidth, -1),
                       v.Integer(kHeight, -1));
    if (stored != fcStoredGeometry())
        pcMarkModified();
}

QRect TMemoStorage::fcStoredGeometry() const
{
    return {FMemo->pos(), FMemo->FTitleBar->fcStoredSize()};
}

#include "TfrmMain.h"

#include "NQAlarmRecord.h"
#include "NQSafeFile.h"
#include "NQListNames.h"
#include "NQMessageBox.h"
#include "NQProcess.h"
#include "NQStringUtil.h"
#include "NQSystem.h"
#include "NQTrash.h"
#include "NQWindowHints.h"
#include "NQXmlUtil.h"
#include "TMainAlarmPoll.h"
#include "TMainSearch.h"
#include "TMemoContentFile.h"
#include "TNQGlobalHotkey.h"
#include "TNQRichClipboard.h"
#include "TNQRichEdit.h"
#include "TNQVersionStore.h"
#include "TNotifyIcon.h"
#include "TNQMemoDocumentFile.h"
#include "TTBXNQCustomItem.h"
#include "TfrmDeletedMemos.h"
#include "TfrmMemo.h"
#include "TrvActionsResource.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>

namespace {
const QString kCaptionNewMemo = QStringLiteral("새메모");
} // namespace

TfrmMain::TfrmMain(QObject *AParent) : QObject(AParent)
{
    // Before any memo window: every memo binds its menu to these commands.
    rvAR = new TrvActionsResource(this);
    pcSetShortCut();
    pcCreateObject();
    FTrayMenu = new TMainTrayMenu(this);
    FAlarmPoll = new TMainAlarmPoll(this);
    FSearch = new TMainSearch(this);
    CreateNotifyIcon();
}

void TfrmMain::pcSetShortCut()
{
    rvAR->pcSetShortCut();
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
}

// ---------------------------------------------------------------- start-up and shutdown

void TfrmMain::FormCreate()
{
    FHotkey = new TNQGlobalHotkey(this);
    FHotkey->Register(kHotKeyId, kHotKeyModifiers, kHotKeyKey); // a taken key is no error
    FHotkey->Register(kSearchHotKeyId, kHotKeyModifiers, kSearchHotKeyKey);
    connect(FHotkey, &TNQGlobalHotkey::activated, this, &TfrmMain::WMHotKey);
    qApp->installEventFilter(this); // the session's quit request, see eventFilter
    FisStarting = true;
    pcLoadXML();
    FisStarting = false;
    // Each memo shown at start-up would take the focus in turn and the last one keep it; only
    // that one is given it, so the desktop does not activate every memo in passing.
    if (FfrmStartFocus)
        FfrmStartFocus->FocusEditor();
    FfrmStartFocus = nullptr;
    FAlarmPoll->pcStart();
    FSearch->pcStartIndexing();
    SetMinimumSizeMemory();
    FTrayMenu->pcSetLabelCaption(QStringLiteral("Pinaro ") +
                                 fcGetFileVersion(QCoreApplication::applicationFilePath()));
}

void TfrmMain::FormDestroy()
{
    if (FisDestroyed)
        return;
    FisDestroyed = true;
    FStoreService->pcStopRetrying();
    if (FHotkey) {
        FHotkey->Unregister(kHotKeyId);
        FHotkey->Unregister(kSearchHotKeyId);
    }
    pcSaveXML();
    // From here the windows' own saves must not record them as hidden: exactly the memos
    // open now reappear at the next start.
    FisShuttingDown = true;
    pcFreeMemoList();
    // Windows that closed themselves may still wait for their deferred deletion; they are
    // ours, and they need us while they go.
    for (const QPointer<TfrmMemo> &window : std::as_const(FWindows))
        std::unique_ptr<TfrmMemo> owned(window.data());
    FWindows.clear();
    std::unique_ptr<TfrmDeletedMemos> deleted(FfrmDeletedMemos.data());
}

void TfrmMain::pcCreateObject()
{
    FStoreService = new TMainStoreService(this);
}

void TfrmMain::WMHotKey(int AId)
{
    if (AId == kHotKeyId)
        pcNewMemo();
    else if (AId == kSearchHotKeyId)
        pcShowSearch();
}

bool TfrmMain::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // When the session ends, Qt asks the application to quit, and quitting closes every
    // window: each memo would take its close as the user's "hide" and no memo would come back
    // at the next login. End the way the exit command does instead, memos recorded as shown.
    if (AWatched == qApp && AEvent->type() == QEvent::Quit && !FisDestroyed) {
        pcSaveAll();
        emit exitRequested();
        AEvent->accept();
        return true;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

void TfrmMain::pcSaveAll()
{
    for (const auto &mfi : FMemos)
        if (mfi->frmMemo)
            mfi->frmMemo->Save();
    pcSaveXML();
}

void TfrmMain::SetMinimumSizeMemory()
{
    // While start-up shows the stored memos, one trim at its end does the work of all.
    if (FisStarting)
        return;
    NQProcess::trimWorkingSet();
}

// ---------------------------------------------------------------- alarms

void TfrmMain::tmrCheckAlarmTimer()
{
    pcAdjustAlarmTimer();
    pcCheckAlarm();
}

QTimer *TfrmMain::tmrCheckAlarm() const
{
    return FAlarmPoll->tmrCheckAlarm();
}

void TfrmMain::pcAdjustAlarmTimer()
{
    FAlarmPoll->pcAdjustAlarmTimer();
}

void TfrmMain::pcCheckAlarm()
{
    FAlarmPoll->pcCheckAlarm();
}

void TfrmMain::pcPlayAlarmSound(const TAlarm &AAlarm)
{
    FAlarmPoll->pcPlayAlarmSound(AAlarm);
}

void TfrmMain::pcStopAlarmSound()
{
    FAlarmPoll->pcStopAlarmSound();
}

// ---------------------------------------------------------------- store

void TfrmMain::pcSaveXML()
{
    pcSaveMemoList();
    FStoreService->pcWrite();
}

void TfrmMain::pcContentSaveFailed(const void *AMemo, const QString &AMessage)
{
    FStoreService->pcContentSaveFailed(AMemo, AMessage);
}

void TfrmMain::pcContentSaved(const void *AMemo)
{
    FStoreService->pcContentSaved(AMemo);
    if (!FisShuttingDown)
        FSearch->pcContentSaved(AMemo);
}

void TfrmMain::pcSaveMemoList()
{
    for (const auto &mfi : FMemos) {
        QDomElement memo = mfi->mi->XMLMemo;
        NQXmlUtil::pcSetAttribute(memo, NQListNames::Memo::kCaption, mfi->mi->tbxCaption->title());
        if (!FisShuttingDown)
            NQXmlUtil::pcSetAttribute(memo, NQListNames::Memo::kVisible,
                                      fcBoolToStr(!mfi->frmMemo.isNull()));
        NQXmlUtil::pcSetAttribute(memo, NQListNames::Memo::kTrans,
                                  fcBoolToStr(FTrayMenu->fcIsTrans(mfi.get())));
    }
}

TNQValueList &TfrmMain::fcGetAttribute(const QDomElement &AxmlNode, TNQValueList &AlstAttribute_ref)
{
    AlstAttribute_ref = NQXmlUtil::fcAttributes(AxmlNode);
    return AlstAttribute_ref;
}

void TfrmMain::pcSaveAlarm(const TAlarm &Aalarm_ref, QDomElement AxmlNode)
{
    NQAlarmRecord::pcWrite(Aalarm_ref, AxmlNode);
    pcSaveXML();
}

void TfrmMain::pcLoadAlarm(TAlarm &Aalarm_ref, const QDomElement &AxmlNode)
{
    NQAlarmRecord::pcRead(AxmlNode, Aalarm_ref);
}

void TfrmMain::pcSetDefaultMemo(QDomElement AxmlMemo, const QString &AstrFileName)
{
    FStoreService->pcSetDefaultMemo(AxmlMemo, AstrFileName);
}

bool TfrmMain::fcGetAutoHide()
{
    return FStoreService->fcGetAutoHide();
}

void TfrmMain::pcSetAutoHide(bool AisAutoHide)
{
    FStoreService->pcSetAutoHide(AisAutoHide);
}

int TfrmMain::MessageBoxNQ(const QString &AText, const QString &ACaption, unsigned AFlags)
{
    return NQMessageBox::MessageBoxNQ(AText, ACaption, AFlags);
}

// ---------------------------------------------------------------- registry

void TfrmMain::pcLoadXML()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString message;
    FStoreService->Store().Load(message);
    QApplication::restoreOverrideCursor();
    if (!message.isEmpty())
        MessageBoxNQ(message, QStringLiteral("메모 목록 오류"),
                     NQMessageBox::MB_OK | NQMessageBox::MB_ICONERROR);
    bool isMended = FStoreService->Store().IsRepaired();
    if (!xmlMemoList().isNull())
        isMended = pcLoadFromMemoList() || isMended;
    if (isMended)
        pcSaveXML();
}

bool TfrmMain::pcLoadFromMemoList()
{
    QList<QDomElement> memos;
    for (QDomElement e = xmlMemoList().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName() == NQListNames::Memo::kTag)
            memos.append(e);
    FStoreService->pcReserveStamps(memos);
    QSet<QString> used;
    bool isMended = false;
    for (const QDomElement &e : std::as_const(memos)) {
        isMended = FStoreService->fcMendContentName(e, used) || isMended;
        pcAddMemo(1, e);
    }
    FStoreService->pcClearReserved();
    return isMended;
}

void TfrmMain::pcAddMemo(int AnMode, QDomElement AxmlMemo)
{
    TNQValueList values;
    fcGetAttribute(AxmlMemo, values);
    auto owned = std::make_unique<TMemoFormInfo>();
    TMemoFormInfo *mfi = owned.get();
    mfi->mi->XMLMemo = AxmlMemo;
    pcLoadAlarm(mfi->mi->Alarm, AxmlMemo);

    QString caption;
    if (AnMode == 0) {
        mfi->FstrFileName = FStoreService->fcNewStamp();
        NQXmlUtil::pcSetAttribute(AxmlMemo, NQListNames::Memo::kCreateDateTime, mfi->FstrFileName);
        caption = kCaptionNewMemo;
    } else {
        mfi->FstrFileName = values.Values(NQListNames::Memo::kCreateDateTime);
        caption = values.Values(NQListNames::Memo::kCaption);
    }
    FTrayMenu->fcAddSubmenu(mfi, caption, values.Boolean(NQListNames::Memo::kTrans));
    FMemos.push_back(std::move(owned));

    pcShowMemoOf(mfi, values.Boolean(NQListNames::Memo::kVisible), AnMode == 0);
}

TTBXNQCustomItem *TfrmMain::MemoItem(TMemoFormInfo *AMfi, int APosition) const
{
    return FTrayMenu->fcItem(AMfi, APosition);
}

void TfrmMain::pcNewMemo()
{
    QDomElement list = xmlMemoList();
    if (list.isNull())
        return;
    QDomElement memo =
        list.appendChild(XMLDoc().createElement(NQListNames::Memo::kTag)).toElement();
    NQXmlUtil::pcSetAttribute(memo, NQListNames::Memo::kVisible, fcBoolToStr(true));
    const QDomElement def = xmlDefaultNode();
    if (!def.isNull()) {
        for (const QString &name : {QString(NQListNames::FormInfo::kTag),
                                    QStringLiteral("BackInfo"), QStringLiteral("FontInfo")}) {
            const QDomElement child = def.firstChildElement(name);
            if (!child.isNull())
                memo.appendChild(child.cloneNode(false));
        }
    }
    pcAddMemo(0, memo);
    pcSaveXML();
}

void TfrmMain::pcNewMemoFrom(const QByteArray &AContent)
{
    const int count = MemoCount();
    pcNewMemo();
    if (MemoCount() == count || !Memo(count)->frmMemo)
        return;
    TfrmMemo *memo = Memo(count)->frmMemo;
    QTextCursor cursor(memo->rve()->document());
    cursor.select(QTextCursor::Document);
    TNQRichClipboard::pcInsertEncoded(cursor, AContent);
    memo->rve()->document()->clearUndoRedoStacks(); // undo must not empty the new memo
    memo->Save();
}

void TfrmMain::pcShowMemo(bool AisShow, QMenu *AtbxSubmenu, bool AisForeground)
{
    const auto found = std::find_if(FMemos.begin(), FMemos.end(), [AtbxSubmenu](const auto &m) {
        return m->mi->tbxCaption == AtbxSubmenu;
    });
    if (found != FMemos.end())
        pcShowMemoOf(found->get(), AisShow, AisForeground);
}

void TfrmMain::pcShowMemoOf(TMemoFormInfo *AMfi, bool AisShow, bool AisForeground)
{
    if (AisShow) {
        if (!AMfi->frmMemo) {
            auto *window = new TfrmMemo(this); // destroyed by DestroyWindow or its own close
            FWindows.removeAll(nullptr);
            FWindows.append(window);
            AMfi->frmMemo = window;
            window->SetMemoCaption(AMfi->mi->tbxCaption->title());
            window->LoadFromXMLNode(AMfi->mi->XMLMemo, MemoItem(AMfi, TMainTrayMenu::kItemVisible));
            window->SetTBXTrans(MemoItem(AMfi, TMainTrayMenu::kItemTrans));
            window->show();
            window->raise(); // on top of everything for now; its own stay mode is kept
            if (AisForeground)
                NQWindowHints::activate(window);
            if (FisStarting) {
                window->rve()->setFocus(); // remembered for when the memo is activated
                FfrmStartFocus = window;
            } else {
                window->FocusEditor();
                pcSaveXML(); // shown from the tray or by an alarm: it comes back shown
            }
        }
        FTrayMenu->pcSetShownLook(AMfi, true);
    } else {
        DestroyWindow(AMfi);
        if (!FTrayMenu->fcIsBuilt(AMfi))
            return; // never shown: its entries take the hidden look when they are made
        FTrayMenu->pcSetShownLook(AMfi, false);
    }
    pcApplyTrans(MemoItem(AMfi, TMainTrayMenu::kItemTrans));
}

void TfrmMain::DestroyWindow(TMemoFormInfo *AMfi)
{
    FSearch->pcMemoWindowGoing(AMfi); // its text as it goes, saved by its destruction
    // The window's destruction saves it; forget it first so that save records it as hidden.
    std::unique_ptr<TfrmMemo> window(AMfi->frmMemo.data());
    AMfi->frmMemo = nullptr;
}

void TfrmMain::CloseWindow(TMemoFormInfo *AMfi)
{
    if (!AMfi->frmMemo)
        return;
    std::unique_ptr<TfrmMemo> window(AMfi->frmMemo.data());
    window->close(); // saves and switches the tray entry to its hidden look
    AMfi->frmMemo = nullptr;
}

void TfrmMain::pcMemoWindowClosed(TTBXNQCustomItem *AVisibleItem)
{
    TMemoFormInfo *mfi = AVisibleItem->mfi_ref;
    if (!FisShuttingDown)
        FSearch->pcMemoWindowGoing(mfi); // its last text, saved just now
    FTrayMenu->pcSetClosedLook(mfi);
    mfi->frmMemo = nullptr;
}

void TfrmMain::pcApplyTrans(TTBXNQCustomItem *AItem)
{
    TfrmMemo *window = AItem->mfi_ref->frmMemo;
    if (!window) {
        AItem->setEnabled(false);
        return;
    }
    AItem->setEnabled(true);
    if (AItem->isChecked()) {
        if (!window->IsAlphaBlend())
            window->InvokeAlphaBlendCommand();
        window->SetClickThrough(true);
    } else if (window->IsAlphaBlend()) {
        window->SetClickThrough(false);
    }
}

void TfrmMain::mnuMemoTransClick(TTBXNQCustomItem *AItem)
{
    // The action toggled its own check mark already.
    pcApplyTrans(AItem);
    pcSaveXML();
}

void TfrmMain::mnuMemoClick(QMenu *AtbxSubmenu)
{
    for (const auto &m : FMemos) {
        if (m->mi->tbxCaption != AtbxSubmenu)
            continue;
        const int k = IndexOf(m.get());
        MemoItem(m.get(), TMainTrayMenu::kItemUp)->setEnabled(k > 0);
        MemoItem(m.get(), TMainTrayMenu::kItemDown)->setEnabled(k < MemoCount() - 1);
    }
}

int TfrmMain::IndexOf(const TMemoFormInfo *AMfi) const
{
    for (int i = 0; i < MemoCount(); ++i)
        if (FMemos[size_t(i)].get() == AMfi)
            return i;
    return -1;
}

// Exchanges two neighbouring memos, in the menu and in the document alike. Their elements
// swap places, so a DefaultMemo between them keeps its place and moving back restores the file.
void TfrmMain::MoveMemo(int AFrom, int ATo)
{
    const int upper = std::min(AFrom, ATo);
    TMemoFormInfo *above = FMemos[size_t(upper)].get();
    TMemoFormInfo *below = FMemos[size_t(upper + 1)].get();
    QDomElement list = xmlMemoList();
    QDomNode mark = list.insertBefore(XMLDoc().createComment(QString()), above->mi->XMLMemo);
    list.insertBefore(above->mi->XMLMemo, below->mi->XMLMemo);
    list.insertBefore(below->mi->XMLMemo, mark);
    list.removeChild(mark);
    std::swap(FMemos[size_t(upper)], FMemos[size_t(upper + 1)]);
    FTrayMenu->pcMoveBefore(below, above);
}

void TfrmMain::mnuMemoUpClick(TTBXNQCustomItem *AItem)
{
    const int k = IndexOf(AItem->mfi_ref);
    if (k > 0)
        MoveMemo(k, k - 1);
    pcSaveXML();
}

void TfrmMain::mnuMemoDownClick(TTBXNQCustomItem *AItem)
{
    const int k = IndexOf(AItem->mfi_ref);
    if (k >= 0 && k < MemoCount() - 1)
        MoveMemo(k, k + 1);
    pcSaveXML();
}

void TfrmMain::mnuMemoVisibleClick(TTBXNQCustomItem *AItem)
{
    TMemoFormInfo *mfi = AItem->mfi_ref;
    pcShowMemoOf(mfi, mfi->frmMemo.isNull(), false);
}

void TfrmMain::pcDeleteMemoOf(TTBXNQCustomItem *AItem)
{
    mnuMemoDeleteClick(MemoItem(AItem->mfi_ref, TMainTrayMenu::kItemDelete));
}

void TfrmMain::mnuMemoDeleteClick(TTBXNQCustomItem *AItem)
{
    const int answer = MessageBoxNQ(QStringLiteral("선택하신 메모를 완전히 삭제하시겠습니까?"),
                                    QStringLiteral("메모 삭제 확인"),
                                    NQMessageBox::MB_YESNO | NQMessageBox::MB_ICONQUESTION |
                                        NQMessageBox::MB_TOPMOST);
    if (answer != NQMessageBox::IDYES)
        return;
    TMemoFormInfo *mfi = AItem->mfi_ref;
    const int k = IndexOf(mfi);
    if (k < 0)
        return;
    const bool isShown = mfi->frmMemo;
    if (isShown)
        DestroyWindow(mfi); // saves its last text
    // The same check as loading and saving: a stored name never leads outside.
    const QString file = TMemoContentFile::fcPath(mfi->FstrFileName + QStringLiteral(".dat"));
    const bool isFile = !file.isEmpty() && QFile::exists(file);
    // Its last text stays among the versions, whether or not a trash takes the file.
    pcKeepDeleted(mfi, isFile ? file : QString());
    if (isShown && isFile)
        fcRecycleFile(file); // left in place silently when there is no trash
    xmlMemoList().removeChild(mfi->mi->XMLMemo);
    std::unique_ptr<TMemoFormInfo> owned = std::move(FMemos[size_t(k)]);
    FMemos.erase(FMemos.begin() + k);
    FTrayMenu->pcRemoveSubmenu(owned.get());
    FSearch->pcMemoDeleted(owned->FstrFileName);
    pcSaveXML();
    SetMinimumSizeMemory();
}

void TfrmMain::pcKeepDeleted(TMemoFormInfo *AMfi, const QString &AstrContentPath)
{
    pcSaveMemoList(); // its caption and options as they are now
    QString xml;
    QTextStream stream(&xml);
    AMfi->mi->XMLMemo.save(stream, 1);
    TNQVersionStore().fcKeepDeleted(AMfi->FstrFileName, AstrContentPath, xml.toUtf8(),
                                    NQDateTime::currentDateTime());
}

void TfrmMain::mnuRestoreDeletedClick()
{
    if (FfrmDeletedMemos) {
        FfrmDeletedMemos->raise();
        FfrmDeletedMemos->activateWindow();
        return;
    }
    auto *dialog = new TfrmDeletedMemos(TNQVersionStore());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FfrmDeletedMemos = dialog;
    connect(dialog, &TfrmDeletedMemos::restoreRequested, this, [this](const TNQDeletedMemo &A) {
        QString message;
        if (!fcRestoreDeleted(A, message))
            MessageBoxNQ(message, QStringLiteral("지운 메모 되살리기"),
                         NQMessageBox::MB_OK | NQMessageBox::MB_ICONERROR);
    });
    dialog->show();
    NQWindowHints::activate(dialog);
}

QString TfrmMain::fcRestoredStamp(const QString &AstrStamp, const QByteArray &AContent) const
{
    const bool isTaken = std::any_of(FMemos.begin(), FMemos.end(),
                                     [&](const auto &m) { return m->FstrFileName == AstrStamp; });
    const QString path = TMemoContentFile::fcPath(AstrStamp + QStringLiteral(".dat"));
    if (isTaken || path.isEmpty())
        return FStoreService->fcNewStamp();
    QFile file(path);
    // A file left where the memo was (no trash took it, or a synced copy) is never
    // overwritten unless it holds this very text.
    if (file.exists() && (!file.open(QIODevice::ReadOnly) || file.readAll() != AContent))
        return FStoreService->fcNewStamp();
    return AstrStamp;
}

bool TfrmMain::fcRestoreDeleted(const TNQDeletedMemo &AMemo, QString &AMessage)
{
    AMessage = QStringLiteral("지운 메모를 읽을 수 없어 되살리지 못했습니다.");
    QDomDocument record;
    if (AMemo.isDamaged || xmlMemoList().isNull() || !record.setContent(AMemo.RecordXml))
        return false;
    const QDomElement kept = record.documentElement().firstChildElement(NQListNames::Memo::kTag);
    if (kept.isNull())
        return false;
    QByteArray content;
    if (!AMemo.strVersionPath.isEmpty()) {
        QFile file(AMemo.strVersionPath);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        content = file.readAll();
        if (!TNQMemoDocumentFile::fcCheckBytes(content))
            return false;
    }
    QDomElement memo = XMLDoc().importNode(kept, true).toElement();
    const QString oldStamp = memo.attribute(NQListNames::Memo::kCreateDateTime);
    const QString stamp = fcRestoredStamp(oldStamp, content);
    NQXmlUtil::pcSetAttribute(memo, NQListNames::Memo::kCreateDateTime, stamp);
    QDomElement info = memo.firstChildElement(NQListNames::FormInfo::kTag);
    if (!info.isNull() &&
        info.attribute(NQListNames::FormInfo::kFileName) == oldStamp + QStringLiteral(".dat"))
        NQXmlUtil::pcSetAttribute(info, NQListNames::FormInfo::kFileName,
                                  stamp + QStringLiteral(".dat"));
    NQXmlUtil::pcSetAttribute(memo, NQListNames::Memo::kVisible, fcBoolToStr(true));
    const QString path = TMemoContentFile::fcPath(stamp + QStringLiteral(".dat"));
    if (!content.isEmpty() && !QFile::exists(path) &&
        !NQSafeFile::fcWriteAtomically(path, content)) {
        AMessage = QStringLiteral("지운 메모의 내용을 저장하지 못해 되살리지 못했습니다.");
        return false;
    }
    xmlMemoList().appendChild(memo);
    pcAddMemo(1, memo);
    pcSaveXML();
    TNQVersionStore::fcForgetDeleted(AMemo);
    AMessage.clear();
    return true;
}

bool TfrmMain::fcRecycleFile(const QString &AstrPath)
{
    return !NQTrash::moveToTrash(AstrPath); // true on failure, as callers of this expect
}

void TfrmMain::pcShowAllMemo()
{
    for (int i = 0; i < MemoCount(); ++i) {
        TMemoFormInfo *mfi = Memo(i);
        if (mfi->frmMemo) {
            mfi->frmMemo->raise();
            mfi->frmMemo->activateWindow();
        } else {
            pcShowMemoOf(mfi, true, false);
        }
    }
}

void TfrmMain::pcHideAllMemo()
{
    for (int i = 0; i < MemoCount(); ++i)
        CloseWindow(Memo(i));
}

void TfrmMain::pcShowSearch()
{
    FSearch->pcShowSearch();
}

void TfrmMain::pcFreeMemoList()
{
    for (int i = MemoCount() - 1; i >= 0; --i) {
        CloseWindow(Memo(i));
        std::unique_ptr<TMemoFormInfo> owned = std::move(FMemos[size_t(i)]);
        FMemos.erase(FMemos.begin() + i);
        FTrayMenu->pcFreeSubmenu(owned.get());
    }
}

// ---------------------------------------------------------------- tray

void TfrmMain::CreateNotifyIcon()
{
    FNotifyIcon = new TNotifyIcon(this);
    FNotifyIcon->SetIcon(TNQImageList::AppIcon());
    FNotifyIcon->SetTitle(QStringLiteral("Pinaro"));
    FNotifyIcon->SetPopupMenu(FTrayMenu->popMain());
    connect(FNotifyIcon, &TNotifyIcon::OnDblClick, this, [this] { pcNewMemo(); });
}

void TfrmMain::popMainPopup()
{
    mnuAutoStart()->setChecked(fcIsAutoRun(QLatin1String(kAutoRunName), false));
}

void TfrmMain::mnuAutoStartClick()
{
    // The action toggled its own check mark already.
    pcSetAutoRun(QLatin1String(kAutoRunName), mnuAutoStart()->isChecked(), false);
}

void TfrmMain::mnuExitClick()
{
    emit exitRequested();
}

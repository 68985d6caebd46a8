#include "TfrmMemo.h"

#include "IMemoHost.h"
#include "TNQBlinkLabel.h"
#include "TNQColor.h"
#include "TNQColorPalette.h"
#include "TNQFramePanel.h"
#include "NQMessageBox.h"
#include "NQProcess.h"
#include "TNQScrollGauge.h"
#include "NQStringUtil.h"
#include "NQWindowHints.h"
#include "NQWindowState.h"
#include "NQXmlUtil.h"
#include "TMagneticForm.h"
#include "TMemoActionBinder.h"
#include "TMemoAlarmSignal.h"
#include "TMemoAutoHide.h"
#include "TMemoAutoScroll.h"
#include "TMemoContentFile.h"
#include "TMemoDragMove.h"
#include "TMemoFormInfo.h"
#include "TMemoPlacement.h"
#include "TMemoPopupMenu.h"
#include "TMemoReadOnly.h"
#include "TMemoSnapMove.h"
#include "TNQRichClipboard.h"
#include "TNQRichEdit.h"
#include "TTBXNQCustomItem.h"
#include "TfrmAlarm.h"
#include "TrvActionsResource.h"
#include "TNQPlayerEngine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
const QColor kDesignColor(212, 255, 0); // $0000FFD4
constexpr int kDesignLeft = 544;
constexpr int kDesignTop = 281;
constexpr int kDesignWidth = 407;
constexpr int kDesignHeight = 266;
constexpr int kBorderZone = 5;

QString key(const char *AName)
{
    return QString::fromLatin1(AName);
}

void setBool(QDomElement &AElement, const char *AName, bool AValue)
{
    NQXmlUtil::pcSetAttribute(AElement, AName, fcBoolToStr(AValue));
}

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
} // namespace

TfrmMemo::TfrmMemo(IMemoHost *AMain)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), FMain(AMain)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(kMiniWidth, 30);
    setGeometry(kDesignLeft, kDesignTop, kDesignWidth, kDesignHeight);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    setFont(font);
    CreateComponents();
    BindMenu();
    FormCreate();
    NQWindowHints::setSkipTaskbar(this);
}

TfrmMemo::~TfrmMemo()
{
    // The menu shows this memo's entries no longer.
    if (fcIsMenuOpenedHere())
        FpopMemo->pcSetTarget(nullptr, nullptr);
    FtmrSave->stop();
    Save();
    FMain->pcContentSaved(this); // gone: no longer a failing memo either way
}

// ---------------------------------------------------------------- creation

void TfrmMemo::CreateComponents()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    FpnlBack = new TNQFramePanel(this);
    FpnlBack->setObjectName(QStringLiteral("pnlBack"));
    FpnlBack->SetFrameStyle(TNQFramePanel::fsPopup);
    FpnlBack->SetFrameSides(
        TNQFramePanel::TFrameSides(TNQFramePanel::sdRight | TNQFramePanel::sdBottom));
    FpnlBack->SetFrameColor(Qt::black);
    outer->addWidget(FpnlBack);

    auto *inner = new QVBoxLayout(FpnlBack);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    FpnlMove = new TNQFramePanel(FpnlBack);
    FpnlMove->setObjectName(QStringLiteral("pnlMove"));
    FpnlMove->setFixedHeight(kTitleHeight);
    FpnlMove->SetVisualStyle(TNQFramePanel::vsGradient);
    FpnlMove->SetGradientColorStop(palette().color(QPalette::Base));
    FpnlMove->SetGradientDirection(TNQFramePanel::gdVerticalCenter);
    FpnlMove->SetFrameStyle(TNQFramePanel::fsNone);
    FpnlMove->hide();
    auto *titleLayout = new QVBoxLayout(FpnlMove);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    FlblMove = new TNQBlinkLabel(FpnlMove);
    FlblMove->setObjectName(QStringLiteral("lblMove"));
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPixelSize(11);
    titleFont.setBold(true);
    FlblMove->setFont(titleFont);
    FlblMove->SetAlignment(Qt::AlignCenter);
    FlblMove->SetTextStyle(TNQBlinkLabel::tsRaised);
    FlblMove->SetShadowColor(Qt::white);
    FlblMove->SetTextColor(Qt::black);
    titleLayout->addWidget(FlblMove);

    Frve = new TNQRichEdit(FpnlBack);
    Frve->setObjectName(QStringLiteral("rve"));
    inner->addWidget(Frve);

    FgbV = new TNQScrollGauge(FpnlBack);
    FgbV->setObjectName(QStringLiteral("gbV"));
    FgbV->hide();

    FEntries = TMemoPopupMenu::fcCreateEntries(this);
    FtmrSave = new QTimer(this);
    FtmrSave->setSingleShot(true); // idle memos cost nothing: the timer runs only after a change
    FtmrSave->setInterval(kSaveInterval);
    connect(FtmrSave, &QTimer::timeout, this, &TfrmMemo::tmrSaveTimer);
    // A drag or a resize reports many steps; the place is kept once they have settled.
    FtmrGeometry = new QTimer(this);
    FtmrGeometry->setSingleShot(true);
    FtmrGeometry->setInterval(kGeometrySettle);
    connect(FtmrGeometry, &QTimer::timeout, this, &TfrmMemo::pcGeometrySettled);
    FDragMove = new TMemoDragMove(this);
    FSnapMove = new TMemoSnapMove(this);
    FDragMove->SetOwnMove([this](QWidget *AControl, const QPoint &APressGlobal) {
        return FSnapMove->pcStartMove(AControl, APressGlobal);
    });
    FAutoHide = new TMemoAutoHide(this, FMain, FEntries.mnuAutoHide);
    new TMemoReadOnly(this, Frve, FEntries.mnuReadOnly);
    FAlarmSignal = new TMemoAlarmSignal(this, FlblMove);
}

void TfrmMemo::BindMenu()
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    Frve->setContextMenuPolicy(Qt::CustomContextMenu);
    const auto popup = [this](const QPoint &) { popMemo()->popup(QCursor::pos()); };
    connect(this, &QWidget::customContextMenuRequested, this, popup);
    connect(Frve, &QWidget::customContextMenuRequested, this, popup);
    addActions(FEntries.ShortcutActions()); // keys act while the memo has the focus

    const TMemoPopupMenu::TMemoEntries &m = FEntries;
    connect(m.mnuAlwayStayOnTop, &QAction::triggered, this, [this](bool AOn) {
        if (AOn)
            FEntries.mnuAlwayStayOnBottom->setChecked(false);
        pcApplyStay();
    });
    connect(m.mnuAlwayStayOnBottom, &QAction::triggered, this, [this](bool AOn) {
        if (AOn)
            FEntries.mnuAlwayStayOnTop->setChecked(false);
        pcApplyStay();
    });
    connect(m.mnuUseAlphaBlend, &QAction::triggered, this, &TfrmMemo::pcSetAlphaBlend);
    connect(m.mnuAlphaBlendKey, &QAction::triggered, this, &TfrmMemo::mnuAlphaBlendKeyClick);
    connect(m.mnuTitleOnTop, &QAction::triggered, this, &TfrmMemo::pcApplyTitleBar);
    connect(m.mnuViewVerticalScrollbar, &QAction::triggered, this,
            &TfrmMemo::pcSetVerticalScrollBar);
    connect(m.mnuReadOnly, &QAction::toggled, Frve, &QTextEdit::setReadOnly);
    connect(m.mnuMagnetic, &QAction::toggled, mf(), &TMagneticForm::SetEnable);
    for (QAction *item : {m.mnuOuterNone, m.mnuOuterAll, m.mnuOuterRB})
        connect(item, &QAction::triggered, this, [this, item] { pcApplyOuterLine(item); });
    connect(m.mnuAlarmOption, &QAction::triggered, this, &TfrmMemo::mnuAlarmOptionClick);
    connect(m.mnuHide, &QAction::triggered, this, &TfrmMemo::mnuHideClick);
    connect(m.mmuDelete, &QAction::triggered, this, &TfrmMemo::mmuDeleteClick);

    connect(FlblMove, &TNQBlinkLabel::doubleClicked, this, [this] { SetMiniMode(!FisMiniMode); });
    connect(FgbV, &TNQScrollGauge::changed, this, [this](int APosition) {
        if (!isScroll && FgbV->isEnabled())
            Frve->verticalScrollBar()->setValue(APosition);
    });
    connect(Frve->document(), &QTextDocument::contentsChanged, this,
            &TfrmMemo::pcRefreshScrollGauge);
    connect(Frve->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TfrmMemo::pcRefreshScrollGauge);
    connect(Frve->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &TfrmMemo::pcRefreshScrollGauge);
    connect(Frve, &TNQRichEdit::backgroundChanged, this, &TfrmMemo::pcSyncMemoColor);
    // The document itself says when it changed, however the change came: keys, an input
    // method, a paste, a drop, a menu command.
    connect(Frve->document(), &QTextDocument::contentsChanged, this, &TfrmMemo::pcMarkModified);
    connect(Frve, &TNQRichEdit::backgroundChanged, this, &TfrmMemo::pcMarkModified);
    pcWatchOptions();

    Frve->installEventFilter(this);
    // Kept apart: while the editor is destroyed its viewport still sends events, and asking the
    // half-destroyed editor for it is undefined behaviour.
    FrveViewport = Frve->viewport();
    FrveViewport->installEventFilter(this);
    FpnlBack->installEventFilter(this);
    // The resize cursor follows the pointer without a button held.
    Frve->setMouseTracking(true);
    FpnlBack->setMouseTracking(true);
    FlblMove->installEventFilter(this);
    FDragMove->pcWatch(FlblMove);
    for (QWidget *control : {static_cast<QWidget *>(FlblMove), static_cast<QWidget *>(Frve),
                             Frve->viewport(), static_cast<QWidget *>(FpnlBack)})
        FAutoHide->pcWatch(control);
}

void TfrmMemo::pcWatchOptions()
{
    // Options live in the check marks of the memo's entries; a switched option is saved like
    // typed text.
    for (QAction *action : FEntries.Checkables())
        connect(action, &QAction::toggled, this, &TfrmMemo::pcMarkModified);
}

TMemoPopupMenu *TfrmMemo::popMemo()
{
    TMemoPopupMenu *menu = TMemoPopupMenu::fcShared(FBinder->rvAR());
    if (menu->Target() != this)
        pcAttachMenu(menu);
    return menu;
}

bool TfrmMemo::fcIsMenuOpenedHere() const
{
    return FpopMemo && FpopMemo->Target() == this;
}

void TfrmMemo::pcAttachMenu(TMemoPopupMenu *AMenu)
{
    FpopMemo = AMenu;
    AutoScroll(); // its fields show in the menu
    AMenu->pcSetTarget(this, &FEntries);
    AMenu->Binder()->SetTarget(this, Frve);
    // The fields the menu keeps itself show this memo's values and change this memo.
    AMenu->edtMemoCaption->setText(FstrCaption);
    {
        const QSignalBlocker block(AMenu->edtAlphaBlend);
        AMenu->edtAlphaBlend->setValue(FnAlphaBlendValue);
    }
    AMenu->SetOuterColorIcon(FcolOuter);
    AMenu->pcTie(connect(AMenu->edtMemoCaption, &QLineEdit::textEdited, this,
                         &TfrmMemo::edtMemoCaptionChange));
    AMenu->pcTie(connect(AMenu->edtMemoCaption, &QLineEdit::returnPressed, this, [this, AMenu] {
        FstrCaption = AMenu->edtMemoCaption->text();
        edtMemoCaptionAcceptText();
        AMenu->close();
    }));
    AMenu->pcTie(
        connect(AMenu->mnuNewMemo, &QAction::triggered, this, [this] { FMain->pcNewMemo(); }));
    AMenu->pcTie(connect(AMenu->edtAlphaBlend, &QSpinBox::valueChanged, this, [this](int AValue) {
        pcSetAlphaBlendValue(AValue);
        pcMarkModified();
    }));
    AMenu->pcTie(connect(AMenu->palOuterColor, &TNQColorPalette::colorSelected, this,
                         [this](const QColor &AColor) {
                             pcSetOuterColor(AColor);
                             pcMarkModified();
                         }));
    AMenu->pcTie(
        connect(AMenu->mnuSetDefault, &QAction::triggered, this, &TfrmMemo::mnuSetDefaultClick));
}

void TfrmMemo::mnuAlphaBlendKeyClick()
{
    // The key of the "투명도(&A)" entry opens its submenu, over the memo.
    popMemo()->mnuAlphaBlend->popup(mapToGlobal(QPoint(kBorderZone * 2, kTitleHeight)));
}

void TfrmMemo::pcMarkModified()
{
    if (FisLoading || FXMLNode.isNull())
        return;
    FisModify = true;
    if (!FtmrSave->isActive())
        FtmrSave->start();
}

void TfrmMemo::moveEvent(QMoveEvent *AEvent)
{
    QWidget::moveEvent(AEvent);
    pcGeometryChanged();
}

void TfrmMemo::pcGeometryChanged()
{
    if (!FisLoading && !FXMLNode.isNull() && isVisible())
        FtmrGeometry->start();
}

// The window manager may also place a memo a little differently when it maps it; only a
// place or size other than the stored one is worth a save.
void TfrmMemo::pcGeometrySettled()
{
    if (FXMLNode.isNull())
        return;
    const QDomElement info = FXMLNode.firstChildElement(key("FormInfo"));
    TNQValueList v;
    if (!info.isNull())
        FMain->fcGetAttribute(info, v);
    const QRect stored(v.Integer(key("Left"), INT_MIN), v.Integer(key("Top"), INT_MIN),
                       v.Integer(key("Width"), -1), v.Integer(key("Height"), -1));
    if (stored != fcStoredGeometry())
        pcMarkModified();
}

QRect TfrmMemo::fcStoredGeometry() const
{
    return {x(), y(), FisMiniMode ? FMiniWidth : width(), FisMiniMode ? FMiniHeight : height()};
}

void TfrmMemo::FormCreate()
{
    // The editing commands are the main form's shared ones; their binding also makes the
    // clipboard and drops carry the program's own format.
    FBinder = new TMemoActionBinder(this, Frve, FMain->fcActions());
    Frve->SetMimeHandler(&FBinder->rvAR()->Clipboard());
    Frve->SetDefaultColor(kDesignColor);
    FpnlBack->SetColor(kDesignColor);
    FcolMemo = kDesignColor;
    SetMemoColor(kDesignColor);
    pcSetVerticalScrollBar(false);
}

void TfrmMemo::showEvent(QShowEvent *AEvent)
{
    QWidget::showEvent(AEvent);
    pcApplyStay();
    if (IsAlphaBlend())
        setWindowOpacity(FnAlphaBlendValue / 255.0);
    if (!IsAlarmSignalling()) // a blinking memo is shown every other second
        FMain->SetMinimumSizeMemory();
}

// ---------------------------------------------------------------- alarm

bool TfrmMemo::IsAlarmSignalling() const
{
    return FAlarmSignal->IsSignalling();
}

void TfrmMemo::ActionAlarm()
{
    if (IsAlarmSignalling())
        return; // already ringing: neither the signal nor the sound starts again
    const TAlarm alarm =
        FTBXVisible && FTBXVisible->mfi_ref ? FTBXVisible->mfi_ref->mi->Alarm : TAlarm();
    // The signal first: a sound that fails shows a message, and the memo should already be
    // calling for attention behind it.
    FAlarmSignal->pcStart(alarm.nDisplayType);
    FpnlMove->show();
    if (!isVisible())
        show();
    pcApplyStay(); // the topmost band while ringing
    raise();
    activateWindow();
    FMain->pcPlayAlarmSound(alarm);
}

void TfrmMemo::mnuAlarmOptionClick()
{
    if (!FTBXVisible || !FTBXVisible->mfi_ref)
        return;
    // The memo may be deleted from the tray while the dialog is open: the record is edited as
    // a copy and written back only if the memo is still there.
    QPointer<TTBXNQCustomItem> item = FTBXVisible;
    TAlarm alarm = item->mfi_ref->mi->Alarm;
    IMemoHost *host = FMain;
    TfrmAlarm::fcExecute(alarm, PlayerEngine(), [item, host](const TAlarm &AAlarm) {
        if (!item || !item->mfi_ref)
            return;
        TMemoInfo *mi = item->mfi_ref->mi.get();
        mi->Alarm = AAlarm;
        host->pcSaveAlarm(mi->Alarm, mi->XMLMemo);
    });
    activateWindow(); // the dialog had no owner: give the memo its focus back
}

void TfrmMemo::pcStopAlarmAction()
{
    if (!IsAlarmSignalling())
        return;
    FAlarmSignal->pcStop();
    FMain->pcStopAlarmSound();
    pcApplyStay(); // back to the memo's own stacking
}

// ---------------------------------------------------------------- loading

void TfrmMemo::LoadFromXMLNode(QDomElement AXMLNode, TTBXNQCustomItem *AtbxCustomItem_ref)
{
    if (AXMLNode.isNull())
        return;
    FXMLNode = AXMLNode;
    FTBXVisible = AtbxCustomItem_ref;
    const QDomElement info = FXMLNode.firstChildElement(key("FormInfo"));
    if (info.isNull()) {
        TMemoPlacement::pcAvoidCover(this, kTitleHeight); // a new memo at the design place
        return;
    }
    FisLoading = true;
    pcApplyFormInfo(info);
    FisLoading = false;
}

void TfrmMemo::pcApplyFormInfo(const QDomElement &AxmlInfo)
{
    TNQValueList v;
    FMain->fcGetAttribute(AxmlInfo, v);
    const TMemoPopupMenu::TMemoEntries *m = &FEntries;

    // Far beyond any screen, but small enough that no rectangle arithmetic overflows.
    const auto coordinate = [&](const char *AName, int ADefault) {
        return qBound(-kMaxCoordinate, v.Integer(key(AName), ADefault), kMaxCoordinate);
    };
    const QSize size(qMax(1, coordinate("Width", 100)), qMax(1, coordinate("Height", 70)));
    move(visiblePosition(QPoint(coordinate("Left", 0), coordinate("Top", 0)), size));
    resize(size);
    FMiniWidth = size.width();
    FMiniHeight = size.height();
    // The menu offers no less than 10: a memo is never kept nearly invisible.
    FnAlphaBlendValue = qBound(kMinAlphaBlend, v.Integer(key("AlphaBlendValue"), 255), 255);
    FnAutoScrollTimer = v.Integer(key("AutoScrollTimer"), 1000);
    FnAutoScollRange = v.Integer(key("AutoScrollRange"), 10);
    FnAutoScollMode = v.Integer(key("AutoScrollMode"), 2);
    if (FAutoScroll)
        pcShowAutoScrollSettings();
    if (fcIsMenuOpenedHere()) {
        // The spin item's change switches translucency on; the stored switch settles it below.
        const QSignalBlocker block(FpopMemo->edtAlphaBlend);
        FpopMemo->edtAlphaBlend->setValue(FnAlphaBlendValue);
    }
    switch (v.Integer(key("OuterLineMode"), 0)) {
    case 0:
        m->mnuOuterNone->setChecked(true);
        pcApplyOuterLine(m->mnuOuterNone);
        break;
    case 1:
        m->mnuOuterAll->setChecked(true);
        pcApplyOuterLine(m->mnuOuterAll);
        break;
    case 2:
        m->mnuOuterRB->setChecked(true);
        pcApplyOuterLine(m->mnuOuterRB);
        break;
    default:
        break; // the design border stays and no item is checked
    }
    pcSetOuterColor(TNQColor::fcToQColor(v.Integer(key("OuterColor"), 0), palette()));
    const QString stay = v.Values(key("Stay"));
    m->mnuAlwayStayOnTop->setChecked(stay == QLatin1String("OnTop"));
    m->mnuAlwayStayOnBottom->setChecked(stay == QLatin1String("OnBottom"));
    m->mnuTitleOnTop->setChecked(v.Boolean(key("TitleBarOnTop")));
    pcApplyTitleBar();
    m->mnuAutoHide->setChecked(v.Boolean(key("AutoHide")));
    m->mnuUseAlphaBlend->setChecked(v.Boolean(key("AlphaBlend")));
    pcSetAlphaBlend(m->mnuUseAlphaBlend->isChecked());
    m->mnuUseAutoScroll->setChecked(v.Boolean(key("AutoScroll")));
    SetAutoScroll(m->mnuUseAutoScroll->isChecked());
    m->mnuMagnetic->setChecked(v.Boolean(key("Magnetic")));
    m->mnuViewVerticalScrollbar->setChecked(v.Boolean(key("VerticalScrollerBar")));
    pcSetVerticalScrollBar(m->mnuViewVerticalScrollbar->isChecked());
    m->mnuReadOnly->setChecked(v.Boolean(key("ReadOnly")));
    pcLoadContent(v.Values(key("FileName")), v.Integer(key("VerticalScrollerPos"), 0),
                  v.Integer(key("HorizontalScrollerPos"), 0));
    pcApplyStay();
    SetMiniMode(v.Boolean(key("MiniMode")));
    SetMemoColor(TNQColor::fcToQColor(v.Integer(key("Color"), 0xFFFFFF), palette()));
    pcSyncMemoColor(); // the editor's colour wins at the first paint
    // A new memo from the template has no file of its own yet and stands at the template's
    // place: not exactly over another memo.
    if (v.Values(key("FileName")) != fcContentFileName())
        TMemoPlacement::pcAvoidCover(this, kTitleHeight);
}

void TfrmMemo::pcLoadContent(const QString &AstrFileName, int AnVertical, int AnHorizontal)
{
    // Undo must not take the memo back to before it was opened.
    const struct TClearUndo
    {
        QTextDocument *doc;
        ~TClearUndo() { doc->clearUndoRedoStacks(); }
    } clearUndo{Frve->document()};
    QString message;
    const auto result = TMemoContentFile::fcLoad(Frve->document(), AstrFileName, message);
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
    Frve->document()->setModified(false);
    Frve->document()->adjustSize();
    Frve->verticalScrollBar()->setValue(AnVertical);
    Frve->horizontalScrollBar()->setValue(AnHorizontal);
    pcRefreshScrollGauge();
}

// ---------------------------------------------------------------- saving

QString TfrmMemo::fcContentFileName() const
{
    if (!FTBXVisible || !FTBXVisible->mfi_ref)
        return QString();
    return FTBXVisible->mfi_ref->FstrFileName + QStringLiteral(".dat");
}

void TfrmMemo::Save()
{
    ++FnSaveCount;
    bool isSaved = true;
    if (!FXMLNode.isNull()) {
        QDomElement info = FXMLNode.firstChildElement(key("FormInfo"));
        if (info.isNull())
            info = FXMLNode.appendChild(FXMLNode.ownerDocument().createElement(key("FormInfo")))
                       .toElement();
        const TMemoPopupMenu::TMemoEntries *m = &FEntries;
        NQXmlUtil::pcSetAttribute(info, "Left", x());
        NQXmlUtil::pcSetAttribute(info, "Top", y());
        NQXmlUtil::pcSetAttribute(info, "Width", FisMiniMode ? FMiniWidth : width());
        NQXmlUtil::pcSetAttribute(info, "Height", FisMiniMode ? FMiniHeight : height());
        NQXmlUtil::pcSetAttribute(info, "AlphaBlendValue", FnAlphaBlendValue);
        if (FAutoScroll) {
            FnAutoScrollTimer = m->edtAutoScrollTimer->value();
            FnAutoScollRange = m->edtAutoScollRange->value();
            FnAutoScollMode = m->cboAutoScollMode->currentIndex();
        }
        NQXmlUtil::pcSetAttribute(info, "AutoScrollTimer", FnAutoScrollTimer);
        NQXmlUtil::pcSetAttribute(info, "AutoScrollRange", FnAutoScollRange);
        NQXmlUtil::pcSetAttribute(info, "AutoScrollMode", FnAutoScollMode);
        NQXmlUtil::pcSetAttribute(info, "Color", TNQColor::fcToTColor(EditorColor()));
        if (m->mnuOuterNone->isChecked())
            NQXmlUtil::pcSetAttribute(info, "OuterLineMode", 0);
        else if (m->mnuOuterAll->isChecked())
            NQXmlUtil::pcSetAttribute(info, "OuterLineMode", 1);
        else if (m->mnuOuterRB->isChecked())
            NQXmlUtil::pcSetAttribute(info, "OuterLineMode", 2);
        NQXmlUtil::pcSetAttribute(info, "OuterColor",
                                  TNQColor::fcToTColor(FpnlBack->FrameHighlight()));
        if (m->mnuAlwayStayOnTop->isChecked())
            NQXmlUtil::pcSetAttribute(info, "Stay", QStringLiteral("OnTop"));
        else if (m->mnuAlwayStayOnBottom->isChecked())
            NQXmlUtil::pcSetAttribute(info, "Stay", QStringLiteral("OnBottom"));
        setBool(info, "TitleBarOnTop", m->mnuTitleOnTop->isChecked());
        setBool(info, "AutoHide", m->mnuAutoHide->isChecked());
        setBool(info, "MiniMode", FisMiniMode);
        setBool(info, "AlphaBlend", m->mnuUseAlphaBlend->isChecked());
        setBool(info, "AutoScroll", m->mnuUseAutoScroll->isChecked());
        setBool(info, "Magnetic", m->mnuMagnetic->isChecked());
        setBool(info, "VerticalScrollerBar", m->mnuViewVerticalScrollbar->isChecked());
        setBool(info, "ReadOnly", m->mnuReadOnly->isChecked());
        NQXmlUtil::pcSetAttribute(info, "VerticalScrollerPos", Frve->verticalScrollBar()->value());
        NQXmlUtil::pcSetAttribute(info, "HorizontalScrollerPos",
                                  Frve->horizontalScrollBar()->value());
        const QString file = fcContentFileName();
        NQXmlUtil::pcSetAttribute(info, "FileName", file);
        isSaved = pcSaveContent(file);
    }
    FMain->pcSaveXML();
    FisModify = !isSaved;
    // A failed write (a full disk) is tried again by itself, so the text reaches the disk as
    // soon as there is room, even if nothing is typed any more.
    if (FisModify && !FtmrSave->isActive() && !FXMLNode.isNull())
        FtmrSave->start();
}

bool TfrmMemo::pcSaveContent(const QString &AstrFileName)
{
    if (AstrFileName.isEmpty() || !FisContentWritable)
        return true;
    QString message;
    if (TMemoContentFile::fcSave(Frve->document(), AstrFileName, message)) {
        FMain->pcContentSaved(this);
        return true;
    }
    FMain->pcContentSaveFailed(this, message);
    return false;
}

bool TfrmMemo::IsSaveTimerActive() const
{
    return FtmrSave->isActive();
}

void TfrmMemo::tmrSaveTimer()
{
    if (FisModify)
        Save();
}

void TfrmMemo::closeEvent(QCloseEvent *AEvent)
{
    FtmrSave->stop();
    FtmrGeometry->stop();
    Save();
    if (FTBXVisible)
        FMain->pcMemoWindowClosed(FTBXVisible);
    FXMLNode = QDomElement();
    AEvent->accept();
    deleteLater();
}

// ---------------------------------------------------------------- commands

void TfrmMemo::mnuSetDefaultClick()
{
    Save();
    QString message;
    if (!TMemoContentFile::fcSave(Frve->document(), QStringLiteral("Default.dat"), message)) {
        NQMessageBox::MessageBoxNQ(message, QStringLiteral("저장 오류"),
                                   NQMessageBox::MB_OK | NQMessageBox::MB_ICONERROR);
        return;
    }
    FMain->pcSetDefaultMemo(FXMLNode, QStringLiteral("Default.dat"));
}

void TfrmMemo::mnuHideClick()
{
    close();
}

void TfrmMemo::mmuDeleteClick()
{
    // Deleting destroys this window: let the menu click finish first.
    QPointer<TTBXNQCustomItem> item = FTBXVisible;
    IMemoHost *host = FMain;
    QTimer::singleShot(0, qApp, [host, item] {
        if (item)
            host->pcDeleteMemoOf(item);
    });
}

void TfrmMemo::SetMemoCaption(const QString &ACaption)
{
    FstrCaption = ACaption;
    if (fcIsMenuOpenedHere())
        FpopMemo->edtMemoCaption->setText(ACaption);
    edtMemoCaptionChange(ACaption);
    setWindowTitle(ACaption); // window lists and assistive tools tell memos apart by it
}

void TfrmMemo::edtMemoCaptionChange(const QString &AText)
{
    FstrCaption = AText;
    FlblMove->SetCaption(AText);
}

QString TfrmMemo::fcTrayCaption() const
{
    if (FTBXVisible && FTBXVisible->mfi_ref && FTBXVisible->mfi_ref->mi->tbxCaption)
        return FTBXVisible->mfi_ref->mi->tbxCaption->title();
    return FstrCaption;
}

void TfrmMemo::edtMemoCaptionAcceptText()
{
    // Control characters pasted into the caption have no place in a title or in the list.
    const QString text = fcCutString(kCaptionLength, NQXmlUtil::fcXmlSafe(FstrCaption));
    FstrCaption = text;
    if (fcIsMenuOpenedHere())
        FpopMemo->edtMemoCaption->setText(text);
    if (FTBXVisible && FTBXVisible->mfi_ref && FTBXVisible->mfi_ref->mi->tbxCaption)
        FTBXVisible->mfi_ref->mi->tbxCaption->setTitle(text);
    FlblMove->SetCaption(FisMiniMode ? fcCutString(kMiniCaptionLength, fcTrayCaption()) : text);
    setWindowTitle(text);
    pcMarkModified(); // the new title reaches the list with the next save
}

void TfrmMemo::FocusEditor()
{
    activateWindow();
    Frve->setFocus();
}

// ---------------------------------------------------------------- movement and behaviours

TMagneticForm *TfrmMemo::mf() const
{
    return FSnapMove->mf();
}

TMemoAutoScroll *TfrmMemo::AutoScroll()
{
    if (FAutoScroll)
        return FAutoScroll;
    TMemoPopupMenu::pcCreateAutoScrollFields(FEntries, this);
    pcShowAutoScrollSettings();
    FAutoScroll =
        new TMemoAutoScroll(this, Frve, FEntries.mnuUseAutoScroll, FEntries.edtAutoScrollTimer,
                            FEntries.edtAutoScollRange, FEntries.cboAutoScollMode);
    connect(FAutoScroll, &TMemoAutoScroll::optionChanged, this, &TfrmMemo::pcMarkModified);
    return FAutoScroll;
}

void TfrmMemo::pcShowAutoScrollSettings()
{
    FEntries.edtAutoScrollTimer->setValue(FnAutoScrollTimer);
    FEntries.edtAutoScollRange->setValue(FnAutoScollRange);
    // The stored step comes back with its sign: only the user's choice of a mode turns it.
    const QSignalBlocker block(FEntries.cboAutoScollMode);
    FEntries.cboAutoScollMode->setCurrentIndex(FnAutoScollMode);
}

void TfrmMemo::SetAutoScroll(bool AisAccept)
{
    if (!AisAccept && !FAutoScroll)
        return; // never started
    AutoScroll()->SetAutoScroll(AisAccept);
}

// ---------------------------------------------------------------- appearance

void TfrmMemo::pcApplyTitleBar()
{
    if (FisMiniMode)
        return; // the bar sits on the window while rolled up; unrolling puts it back
    auto *inner = static_cast<QVBoxLayout *>(FpnlBack->layout());
    if (FEntries.mnuTitleOnTop->isChecked()) {
        inner->insertWidget(0, FpnlMove);
        FpnlMove->show();
    } else {
        inner->removeWidget(FpnlMove);
        FpnlMove->hide();
        pcPlaceFloatingTitle();
    }
}

void TfrmMemo::pcPlaceFloatingTitle()
{
    if (FisMiniMode || FEntries.mnuTitleOnTop->isChecked())
        return;
    FpnlMove->raise();
    const int barWidth = qMax(0, FpnlBack->contentsRect().width() - 40);
    const QRect editor = Frve->geometry();
    const int left = editor.left() + (editor.width() - 1) / 2 - (barWidth - 1) / 2;
    FpnlMove->setGeometry(left, 0, barWidth, kTitleHeight);
}

void TfrmMemo::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    pcGeometryChanged();
    if (FisMiniMode)
        FpnlMove->setGeometry(0, 0, width(), kTitleHeight);
    pcPlaceFloatingTitle();
    pcPlaceGauge();
}

void TfrmMemo::SetMiniMode(bool AValue)
{
    if (AValue == FisMiniMode)
        return;
    FisMiniMode = AValue;
    auto *inner = static_cast<QVBoxLayout *>(FpnlBack->layout());
    const bool isVisible = FpnlMove->isVisible() || FEntries.mnuTitleOnTop->isChecked();
    if (FisMiniMode) {
        FMiniWidth = width();
        FMiniHeight = height();
        inner->removeWidget(FpnlMove);
        FpnlMove->setParent(this);
        FpnlMove->SetGradientDirection(TNQFramePanel::gdVerticalBox);
        FpnlMove->SetFrameSides(FpnlBack->FrameSides());
        FpnlMove->SetFrameStyle(TNQFramePanel::fsPopup);
        FpnlMove->SetBorderWidth(0);
        FpnlMove->setGeometry(0, 0, kMiniWidth, kTitleHeight);
        FpnlMove->setVisible(isVisible);
        FpnlMove->raise();
        FlblMove->SetCaption(fcCutString(kMiniCaptionLength, fcTrayCaption()));
        // The tab shows its title alone, not a strip of text under it.
        Frve->hide();
        FgbV->hide();
        resize(kMiniWidth, kTitleHeight); // the minimum size makes it 50 x 30
    } else {
        FpnlMove->setParent(FpnlBack);
        FpnlMove->SetGradientDirection(TNQFramePanel::gdVerticalCenter);
        FpnlMove->SetFrameSides(FpnlBack->FrameSides());
        FpnlMove->SetFrameStyle(TNQFramePanel::fsNone);
        FpnlMove->SetBorderWidth(0);
        Frve->show();
        FgbV->setVisible(FEntries.mnuViewVerticalScrollbar->isChecked());
        resize(FMiniWidth, FMiniHeight);
        FlblMove->SetCaption(fcTrayCaption());
        if (FEntries.mnuTitleOnTop->isChecked()) {
            inner->insertWidget(0, FpnlMove);
            FpnlMove->show();
        } else {
            FpnlMove->setVisible(isVisible);
            pcPlaceFloatingTitle();
        }
    }
    pcMarkModified();
}

void TfrmMemo::SetMemoColor(const QColor &AValue)
{
    if (!FpnlMove)
        return;
    FcolMemo = AValue;
    FpnlMove->SetGradientColorStart(AValue);
    FlblMove->SetBlinkColor(AValue);
    FgbV->SetColor(AValue);
}

QColor TfrmMemo::EditorColor() const
{
    return Frve->BackgroundColor();
}

void TfrmMemo::SetEditorColor(const QColor &AColor)
{
    Frve->SetBackgroundColor(AColor);
}

void TfrmMemo::pcSyncMemoColor()
{
    FpnlBack->SetColor(EditorColor()); // the strip beside the text takes the paper's colour
    if (EditorColor() != FcolMemo)
        SetMemoColor(EditorColor());
}

void TfrmMemo::pcApplyOuterLine(QAction *AClicked)
{
    const TMemoPopupMenu::TMemoEntries *m = &FEntries;
    if (AClicked->isChecked())
        for (QAction *other : {m->mnuOuterNone, m->mnuOuterAll, m->mnuOuterRB})
            if (other != AClicked)
                other->setChecked(false);
    using P = TNQFramePanel;
    if (m->mnuOuterNone->isChecked())
        FpnlBack->SetFrameSides({});
    else if (m->mnuOuterAll->isChecked())
        FpnlBack->SetFrameSides(P::fcAllSides());
    else if (m->mnuOuterRB->isChecked())
        FpnlBack->SetFrameSides(P::TFrameSides(P::sdRight | P::sdBottom));
    FpnlMove->SetFrameSides(FpnlBack->FrameSides());
    pcPlaceGauge();
}

void TfrmMemo::pcSetOuterColor(const QColor &AColor)
{
    FpnlBack->SetFrameColor(AColor);
    FpnlMove->SetFrameColor(AColor);
    FcolOuter = AColor;
    if (fcIsMenuOpenedHere())
        FpopMemo->SetOuterColorIcon(AColor);
}

void TfrmMemo::pcSetAlphaBlend(bool AisAccept)
{
    FEntries.mnuUseAlphaBlend->setChecked(AisAccept);
    setWindowOpacity(AisAccept ? FnAlphaBlendValue / 255.0 : 1.0);
}

bool TfrmMemo::IsAlphaBlend() const
{
    return FEntries.mnuUseAlphaBlend->isChecked();
}

void TfrmMemo::InvokeAlphaBlendCommand()
{
    FEntries.mnuUseAlphaBlend->trigger();
}

void TfrmMemo::pcSetAlphaBlendValue(int AValue)
{
    FnAlphaBlendValue = AValue;
    if (!IsAlphaBlend())
        pcSetAlphaBlend(true);
    else
        setWindowOpacity(FnAlphaBlendValue / 255.0);
}

void TfrmMemo::SetClickThrough(bool AisOn)
{
    if (QWindow *w = windowHandle())
        w->setFlag(Qt::WindowTransparentForInput, AisOn);
}

void TfrmMemo::pcApplyStay()
{
    // Through the window manager's state, not Qt's flags: a flag change makes Qt re-create the
    // window at its next showing, without its taskbar hints. Also re-applied at every showing,
    // since a hidden window loses its state.
    NQWindowState::pcSetState(this, fcIsOnTop(), fcIsOnBottom());
}

bool TfrmMemo::fcIsOnTop() const
{
    return FEntries.mnuAlwayStayOnTop->isChecked() || (FAlarmSignal && IsAlarmSignalling());
}

bool TfrmMemo::fcIsOnBottom() const
{
    return FEntries.mnuAlwayStayOnBottom->isChecked() && !(FAlarmSignal && IsAlarmSignalling());
}

// ---------------------------------------------------------------- scroll gauge

void TfrmMemo::pcSetVerticalScrollBar(bool AValue)
{
    FgbV->setVisible(AValue);
    Frve->SetRightMargin(AValue ? 10 : 5);
    pcPlaceGauge();
}

void TfrmMemo::pcPlaceGauge()
{
    if (!FgbV || !FgbV->isVisibleTo(this))
        return;
    const QRect editor = Frve->geometry();
    FgbV->setGeometry(TNQScrollGauge::fcPlacement(
        editor, FpnlBack->width(), Frve->viewport()->height(), TNQScrollGauge::nDefaultWidth));
    FgbV->raise();
    pcRefreshScrollGauge();
}

void TfrmMemo::pcRefreshScrollGauge()
{
    if (isScroll || !FgbV->isVisibleTo(this))
        return;
    isScroll = true;
    const QScrollBar *bar = Frve->verticalScrollBar();
    FgbV->pcApplyState(TNQScrollGauge::fcGaugeState(
        bar->maximum(), bar->value(), FgbV->height(), Frve->DocumentHeight(),
        Frve->viewport()->height(), FgbV->ButtonSize(), FgbV->width()));
    FgbV->SetLargeChange(Frve->viewport()->height());
    isScroll = false;
}

// ---------------------------------------------------------------- mouse and keys

int TfrmMemo::fcBorderZone(const QPoint &APos, const QSize &AClientSize, int AnTitleHeight)
{
    const int W = AClientSize.width();
    const int H = AClientSize.height();
    const int T = AnTitleHeight;
    const int X = APos.x();
    const int Y = APos.y();
    const int b = kBorderZone;
    const bool isLeft = X < b;
    const bool isRight = X > W - 6;
    const bool isMiddleX = X > b && X < W - 6;
    const bool isTop = Y < b;
    const bool isBottom = Y > H - T - 6;
    const bool isMiddleY = Y > b && Y < H - T - 6;
    if (isTop)
        return isLeft ? 1 : isMiddleX ? 2 : isRight ? 3 : 0;
    if (isMiddleY)
        return isLeft ? 4 : isRight ? 5 : 0;
    if (isBottom)
        return isLeft ? 6 : isMiddleX ? 7 : isRight ? 8 : 0;
    return 0;
}

int TfrmMemo::fcGetBorderZone(const QPoint &APos, bool AisEditor) const
{
    const bool isTitleAbove =
        AisEditor && FpnlMove->isVisible() && !FisMiniMode && FEntries.mnuTitleOnTop->isChecked();
    return fcBorderZone(APos, size(), isTitleAbove ? kTitleHeight : 0);
}

void TfrmMemo::pcBorderMouseMove(QWidget *ATarget, const QPoint &APos, bool AisEditor)
{
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,     Qt::SizeFDiagCursor, Qt::SizeVerCursor,
        Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeHorCursor,
        Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor};
    const int zone = fcGetBorderZone(APos, AisEditor);
    if (zone == 0)
        ATarget->setCursor(ATarget == Frve->viewport() ? Qt::IBeamCursor : Qt::ArrowCursor);
    else
        ATarget->setCursor(shapes[zone]);
}

bool TfrmMemo::pcBorderMouseDown(const QPoint &APos, Qt::KeyboardModifiers AModifiers,
                                 bool AisEditor)
{
    if (!windowHandle())
        return false;
    static const Qt::Edges edges[] = {{},
                                      Qt::TopEdge | Qt::LeftEdge,
                                      Qt::TopEdge,
                                      Qt::TopEdge | Qt::RightEdge,
                                      Qt::LeftEdge,
                                      Qt::RightEdge,
                                      Qt::BottomEdge | Qt::LeftEdge,
                                      Qt::BottomEdge,
                                      Qt::BottomEdge | Qt::RightEdge};
    const int zone = fcGetBorderZone(APos, AisEditor);
    if (zone != 0) {
        windowHandle()->startSystemResize(edges[zone]);
        return true;
    }
    if (AisEditor && AModifiers.testFlags(Qt::ControlModifier | Qt::AltModifier)) {
        FDragMove->pcArm(Frve->viewport(), QCursor::pos());
        return true; // no text selection starts under a move
    }
    return false;
}

bool TfrmMemo::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Any button on the title, the text or the background answers a ringing alarm.
    if (AEvent->type() == QEvent::MouseButtonPress && IsAlarmSignalling() &&
        (AWatched == FlblMove || AWatched == FrveViewport || AWatched == FpnlBack ||
         AWatched == Frve))
        pcStopAlarmAction();
    // The gauge follows the size of the editor's text area: the window's is known before the
    // layout has given the editor its height.
    if (AWatched == FrveViewport && AEvent->type() == QEvent::Resize)
        pcPlaceGauge();
    // Zones are measured on the control under the mouse: the editor (its text area and the
    // margin beside it alike) or the background panel.
    const bool isEditor = AWatched == Frve || AWatched == FrveViewport;
    QWidget *control = isEditor               ? static_cast<QWidget *>(Frve)
                       : AWatched == FpnlBack ? FpnlBack
                                              : nullptr;
    const bool isMouse =
        AEvent->type() == QEvent::MouseMove || AEvent->type() == QEvent::MouseButtonPress;
    if (control && isMouse) {
        auto *watched = static_cast<QWidget *>(AWatched);
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        const QPoint pos = watched->mapTo(control, mouse->position().toPoint());
        if (AEvent->type() == QEvent::MouseMove && mouse->buttons() == Qt::NoButton)
            pcBorderMouseMove(watched, pos, isEditor);
        if (AEvent->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
            pcBorderMouseDown(pos, mouse->modifiers(), isEditor))
            return true;
    }
    if (AWatched == FlblMove && AEvent->type() == QEvent::MouseButtonPress)
        activateWindow(); // the move itself waits for the pointer to move (TMemoDragMove)
    return QWidget::eventFilter(AWatched, AEvent);
}

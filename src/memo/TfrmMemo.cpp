#include "TfrmMemo.h"

#include "IMemoHost.h"
#include "NQListNames.h"
#include "NQMessageBox.h"
#include "NQProcess.h"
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
#include "TMemoResizeZones.h"
#include "TMemoScrollGauge.h"
#include "TMemoSnapMove.h"
#include "TMemoTitleBar.h"
#include "TNQBlinkLabel.h"
#include "TNQDialogOwner.h"
#include "TNQColorPalette.h"
#include "TNQFramePanel.h"
#include "TNQPlayerEngine.h"
#include "TNQRichClipboard.h"
#include "TfrmMemoVersions.h"
#include "TNQRichEdit.h"
#include "TNQScrollGauge.h"
#include "TTBXNQCustomItem.h"
#include "TfrmAlarm.h"
#include "TrvActionsResource.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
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
    FStorage->pcStop();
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
    FpnlMove = TMemoTitleBar::fcCreateBar(FpnlBack, palette().color(QPalette::Base), FlblMove);

    Frve = new TNQRichEdit(FpnlBack);
    Frve->setObjectName(QStringLiteral("rve"));
    inner->addWidget(Frve);

    FgbV = new TNQScrollGauge(FpnlBack);
    FgbV->setObjectName(QStringLiteral("gbV"));
    FgbV->hide();

    FEntries = TMemoPopupMenu::fcCreateEntries(this);
    FStorage = new TMemoStorage(this, FMain);
    FGauge = new TMemoScrollGauge(this, Frve, FpnlBack, FgbV);
    FTitleBar = new TMemoTitleBar(this);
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
    connect(m.mnuVersions, &QAction::triggered, this, &TfrmMemo::mnuVersionsClick);
    connect(m.mnuHide, &QAction::triggered, this, &TfrmMemo::mnuHideClick);
    connect(m.mmuDelete, &QAction::triggered, this, &TfrmMemo::mmuDeleteClick);

    connect(FlblMove, &TNQBlinkLabel::doubleClicked, this, [this] { SetMiniMode(!MiniMode()); });
    connect(Frve, &TNQRichEdit::backgroundChanged, this, &TfrmMemo::pcSyncMemoColor);
    // The document itself says when it changed, however the change came: keys, an input
    // method, a paste, a drop, a menu command.
    connect(Frve->document(), &QTextDocument::contentsChanged, this, &TfrmMemo::pcMarkModified);
    connect(Frve, &TNQRichEdit::backgroundChanged, this, &TfrmMemo::pcMarkModified);
    pcWatchOptions();

    // Installed first, so that the window's own filter sees a press before a resize takes it.
    new TMemoResizeZones(this);
    Frve->installEventFilter(this);
    // Kept apart: while the editor is destroyed its viewport still sends events, and asking the
    // half-destroyed editor for it is undefined behaviour.
    FrveViewport = Frve->viewport();
    FrveViewport->installEventFilter(this);
    FpnlBack->installEventFilter(this);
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
    popMemo()->mnuAlphaBlend->popup(
        mapToGlobal(QPoint(TMemoResizeZones::kBorderZone * 2, kTitleHeight)));
}

void TfrmMemo::pcMarkModified()
{
    FStorage->pcMarkModified();
}

void TfrmMemo::moveEvent(QMoveEvent *AEvent)
{
    QWidget::moveEvent(AEvent);
    if (FStorage)
        FStorage->pcGeometryChanged();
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
    FTitleBar->pcShowBar();
    if (!isVisible())
        show();
    pcApplyStay(); // the topmost band while ringing
    raise();
    if (QApplication::activeModalWidget())
        TMemoAlarmSignal::pcYieldToModal(); // the dialog keeps its place and the focus
    else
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

// ---------------------------------------------------------------- loading and saving

void TfrmMemo::LoadFromXMLNode(QDomElement AXMLNode, TTBXNQCustomItem *AtbxCustomItem_ref)
{
    if (AXMLNode.isNull())
        return;
    FXMLNode = AXMLNode;
    FTBXVisible = AtbxCustomItem_ref;
    const QDomElement info = FXMLNode.firstChildElement(NQListNames::FormInfo::kTag);
    if (info.isNull()) {
        // A new memo keeps the border it was made with; its menu shows that border and its
        // first save keeps it.
        const QSignalBlocker block(FEntries.mnuOuterRB);
        FEntries.mnuOuterRB->setChecked(true);
        pcApplyOuterLine(FEntries.mnuOuterRB);
        TMemoPlacement::pcAvoidCover(this, kTitleHeight); // a new memo at the design place
        return;
    }
    FStorage->pcLoad(info);
}

void TfrmMemo::Save()
{
    FStorage->pcSave();
}

bool TfrmMemo::IsSaveTimerActive() const
{
    return FStorage->SaveTimer()->isActive();
}

void TfrmMemo::closeEvent(QCloseEvent *AEvent)
{
    FStorage->pcStop();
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

// The dialog belongs to the memo: it goes when the memo goes, and the memo does the restoring.
void TfrmMemo::mnuVersionsClick()
{
    auto *dialog = new TfrmMemoVersions(TNQVersionStore(), FStorage->fcStamp(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    TNQDialogOwner::pcAttach(dialog, this);
    dialog->SetRestoreAllowed(!Frve->isReadOnly());
    connect(dialog, &TfrmMemoVersions::restoreRequested, this, [this](const TNQMemoVersion &A) {
        QString message;
        if (!FStorage->fcRestoreVersion(A, message))
            NQMessageBox::MessageBoxNQ(message, QStringLiteral("이전 버전 복원"),
                                       NQMessageBox::MB_OK | NQMessageBox::MB_ICONERROR);
    });
    connect(dialog, &TfrmMemoVersions::newMemoRequested, this, [this](const TNQMemoVersion &A) {
        QFile file(A.strPath);
        if (file.open(QIODevice::ReadOnly))
            FMain->pcNewMemoFrom(file.readAll());
    });
    dialog->open();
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
    FlblMove->SetCaption(MiniMode() ? fcCutString(kMiniCaptionLength, fcTrayCaption()) : text);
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
    FTitleBar->pcApply();
}

void TfrmMemo::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    if (!FStorage)
        return; // sized while being made
    FStorage->pcGeometryChanged();
    FTitleBar->pcResized();
    FGauge->pcPlace();
}

bool TfrmMemo::MiniMode() const
{
    return FTitleBar->IsMiniMode();
}

void TfrmMemo::SetMiniMode(bool AValue)
{
    FTitleBar->SetMiniMode(AValue);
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
    FGauge->pcPlace();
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
    // Qt sends the stacking of the window's flags with the change, and they have none.
    NQWindowState::pcSetState(this, fcIsOnTop(), fcIsOnBottom(), true);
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
    FGauge->pcSetVisible(AValue);
}

void TfrmMemo::pcRefreshScrollGauge()
{
    FGauge->pcRefresh();
}

// ---------------------------------------------------------------- mouse and keys

int TfrmMemo::fcBorderZone(const QPoint &APos, const QSize &AClientSize, int AnTitleHeight)
{
    return TMemoResizeZones::fcBorderZone(APos, AClientSize, AnTitleHeight);
}

bool TfrmMemo::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Any button on the title, the text or the background answers a ringing alarm.
    if (AEvent->type() == QEvent::MouseButtonPress && IsAlarmSignalling() &&
        (AWatched == FlblMove || AWatched == FrveViewport || AWatched == FpnlBack ||
         AWatched == Frve))
        pcStopAlarmAction();
    if (AWatched == FlblMove && AEvent->type() == QEvent::MouseButtonPress)
        activateWindow(); // the move itself waits for the pointer to move (TMemoDragMove)
    return QWidget::eventFilter(AWatched, AEvent);
}

#include "TMemoActionBinder.h"

#include "TMemoDocToolsMenu.h"
#include "TMemoMenuImages.h"
#include "TNQLinkOpener.h"
#include "TNQMenuFieldGuard.h"
#include "TNQMenuPlacement.h"
#include "TNQPageBreakOverlay.h"
#include "TRVStyle.h"
#include "TrvActionsResource.h"
#include "TrvFontCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>

namespace {
// Pictures of the memo menu's top-level entries (and of "투명도 사용", whose submenu shows the
// same list), by caption: entries of other parts of the menu get theirs as they arrive.
const QHash<QString, int> &menuImages()
{
    static const QHash<QString, int> images = {
        {QStringLiteral("새 메모(&N)"), 3},        {QStringLiteral("편집(&O)"), 23},
        {QStringLiteral("폰트(&F)"), 11},          {QStringLiteral("단락(&P)"), 24},
        {QStringLiteral("배경(&F)"), 25},          {QStringLiteral("표(&T)"), 20},
        {QStringLiteral("삽입(&I)"), 9},           {QStringLiteral("인쇄(&S)"), 21},
        {QStringLiteral("항상 위에 표시(&T)"), 0}, {QStringLiteral("항상 밑에 표시(&B)"), 1},
        {QStringLiteral("자석 기능 사용(&M)"), 2}, {QStringLiteral("자동 숨기기(&E)"), 14},
        {QStringLiteral("투명도(&A)"), 10},        {QStringLiteral("투명도 사용"), 10},
        {QStringLiteral("읽기 전용(&R)"), 24},     {QStringLiteral("기본 메모 설정(&N)"), 13},
        {QStringLiteral("알림설정...(&R)"), 4},    {QStringLiteral("메모 숨기기(&H)"), 22},
        {QStringLiteral("메모 지우기(&D)"), 7},
    };
    return images;
}

constexpr int nLinkClickSlop = 4;

// Whether AAt lies in ASelection. Selected cells of a table are a block of rows and columns,
// and the cursor marks them by the first positions of its corner cells only.
bool fcIsInSelection(const QTextCursor &ASelection, const QTextCursor &AAt)
{
    if (ASelection.hasComplexSelection()) {
        const QTextTable *table = ASelection.currentTable();
        const QTextTableCell cell = table ? table->cellAt(AAt.position()) : QTextTableCell();
        if (!cell.isValid())
            return false;
        int nRow = 0, nRows = 0, nColumn = 0, nColumns = 0;
        ASelection.selectedTableCells(&nRow, &nRows, &nColumn, &nColumns);
        return cell.row() + cell.rowSpan() > nRow && cell.row() < nRow + nRows &&
               cell.column() + cell.columnSpan() > nColumn && cell.column() < nColumn + nColumns;
    }
    return AAt.position() >= ASelection.selectionStart() &&
           AAt.position() <= ASelection.selectionEnd();
}
} // namespace

TMemoActionBinder::TMemoActionBinder(QWidget *AWindow, QTextEdit *AEditor,
                                     TrvActionsResource *ArvAR)
    : QObject(AWindow), FWindow(AWindow), FEditor(AEditor), FEditorObject(AEditor),
      FrvAR(ArvAR ? ArvAR : fcFallbackActions())
{
    setObjectName(QStringLiteral("ActionBinder"));
    TRVStyle::pcApplyTo(FEditor);
    FEditor->setTabChangesFocus(false); // Tab writes a tab
    // The command keys work while this memo has the focus; they act on the active memo.
    FWindow->addActions(FrvAR->WindowShortcutActions());
    FWindow->installEventFilter(this);
    FEditor->installEventFilter(this);
    FViewport = FEditor->viewport();
    FViewport->installEventFilter(this);
    FViewport->setMouseTracking(true);
    new TNQPageBreakOverlay(FEditor);
}

TMemoActionBinder::TMemoActionBinder(QMenu *ApopMemo, TMemoDocToolsMenu *ADocTools,
                                     TrvActionsResource *ArvAR)
    : QObject(ApopMemo), FpopMemo(ApopMemo), FDocTools(ADocTools),
      FrvAR(ArvAR ? ArvAR : fcFallbackActions())
{
    setObjectName(QStringLiteral("MenuBinder"));
    pcBindActions();
    TNQMenuFieldGuard::pcGuard(FpopMemo);
    TNQMenuPlacement::pcKeepSubmenusAside(FpopMemo);

    connect(FpopMemo, &QMenu::aboutToShow, this, &TMemoActionBinder::FormActivate);
    for (QMenu *menu : FDocTools->CommandMenus())
        connect(menu, &QMenu::aboutToShow, FrvAR, &TrvActionsResource::pcUpdateStates);
    // Submenus filled when first opened are bound then, before they show.
    connect(FDocTools, &TMemoDocToolsMenu::built, this, &TMemoActionBinder::pcBindBuilt);
    connect(FDocTools->mnuFont, &QMenu::aboutToShow, this, &TMemoActionBinder::pcRefreshFontItems);
    FisChangeFont = true;
}

void TMemoActionBinder::SetTarget(QWidget *AWindow, QTextEdit *AEditor)
{
    FWindow = AWindow;
    FEditor = AEditor;
    FEditorObject = AEditor;
}

TrvActionsResource *TMemoActionBinder::fcFallbackActions()
{
    static QPointer<TrvActionsResource> fallback;
    if (!fallback) {
        fallback = new TrvActionsResource(qApp);
        fallback->pcSetShortCut();
    }
    return fallback;
}

int TMemoActionBinder::fcMenuImageIndex(const QString &ACaption)
{
    return menuImages().value(ACaption, -1);
}

void TMemoActionBinder::pcBindActions()
{
    pcBindNewEntries();
    QList<QAction *> all = FpopMemo->actions();
    for (QMenu *sub : FpopMemo->findChildren<QMenu *>())
        all += sub->actions();
    for (QAction *action : std::as_const(all)) {
        action->setShortcutVisibleInContextMenu(true);
        const int nImage = fcMenuImageIndex(action->text());
        if (nImage >= 0 && action->icon().isNull())
            action->setIcon(TMemoMenuImages::imlMenu(nImage));
    }
}

void TMemoActionBinder::pcBindNewEntries()
{
    const QList<TMemoDocToolsMenu::TBinding> &bindings = FDocTools->Bindings();
    for (; FnBound < bindings.size(); ++FnBound) {
        const TMemoDocToolsMenu::TBinding &binding = bindings.at(FnBound);
        binding.Entry->setShortcutVisibleInContextMenu(true);
        if (QAction *command = FrvAR->fcAction(QString::fromLatin1(binding.strCommand)))
            pcBindEntry(binding.Entry, command);
    }
}

void TMemoActionBinder::pcBindBuilt(QMenu *AMenu)
{
    pcBindNewEntries();
    if (AMenu != FDocTools->mnuFont)
        return;
    connect(FDocTools->cboFontName, &QComboBox::textActivated, this,
            &TMemoActionBinder::cboFontNameChange);
    connect(FDocTools->cboFontName->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { cboFontNameChange(FDocTools->cboFontName->currentText()); });
    connect(FDocTools->edtFontSize, &QSpinBox::valueChanged, this,
            &TMemoActionBinder::edtFontSizeValueChange);
}

void TMemoActionBinder::pcBindEntry(QAction *AEntry, QAction *ACommand)
{
    const QPointer<QAction> entry = AEntry;
    const auto sync = [entry, ACommand] {
        if (!entry)
            return;
        entry->setText(ACommand->text());
        entry->setIcon(ACommand->icon());
        entry->setShortcut(ACommand->shortcut());
        entry->setCheckable(ACommand->isCheckable());
        entry->setChecked(ACommand->isChecked());
        entry->setEnabled(ACommand->isEnabled());
        entry->setVisible(ACommand->isVisible());
        entry->setToolTip(ACommand->toolTip());
        entry->setStatusTip(ACommand->statusTip());
        entry->setProperty("ImageIndex", ACommand->property("ImageIndex"));
    };
    sync();
    // Keys belong to the window's own command actions; the entry only shows its key.
    AEntry->setShortcutContext(Qt::WidgetShortcut);
    connect(ACommand, &QAction::changed, AEntry, sync);
    connect(ACommand, &QAction::toggled, AEntry, sync);
    connect(AEntry, &QAction::triggered, ACommand, [this, ACommand] {
        FormActivate(); // the menu is opened on this memo: its commands work on this memo
        ACommand->trigger();
    });
}

void TMemoActionBinder::FormActivate()
{
    if (!FEditor)
        return; // the menu is not opened on a memo (or its memo has gone)
    if (FrvAR->Control() != FEditor)
        FrvAR->SetControl(FEditor); // which brings the states of the new editor
    else
        FrvAR->pcUpdateStates();
}

void TMemoActionBinder::pcActivateSoon()
{
    if (!FEditor)
        return;
    if (FrvAR->Control() != FEditor) {
        FrvAR->SetControl(FEditor); // at once: the next key must reach this memo
        return;
    }
    // Activation and focus come in pairs, and every memo shown at start takes the focus in
    // turn: one refresh of the states (which asks the clipboard) serves them all.
    if (FisUpdatePending)
        return;
    FisUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        FisUpdatePending = false;
        if (FEditor && FrvAR->Control() == FEditor)
            FrvAR->pcUpdateStates();
    });
}

void TMemoActionBinder::pcRefreshFontItems()
{
    if (!FDocTools || !FDocTools->cboFontName || !FEditor)
        return; // the font submenu is the menu's, filled when first opened
    FisChangeFont = false;
    const struct TRestore
    {
        bool &flag;
        ~TRestore() { flag = true; }
    } restore{FisChangeFont};
    const QFont font = TrvFontCommands::fcCurrentFont(FEditor);
    QComboBox *name = FDocTools->cboFontName;
    const int nIndex = name->findText(font.family(), Qt::MatchFixedString);
    if (nIndex >= 0)
        name->setCurrentIndex(nIndex);
    name->setEditText(font.family()); // a family this desktop lacks still shows its name
    FDocTools->edtFontSize->setValue(qMax(1, qRound(font.pointSizeF())));
}

bool TMemoActionBinder::fcEditorHasFocus() const
{
    // The window's focus stays on the editor while its menu is open.
    if (!FWindow || !FEditor)
        return false;
    const QWidget *focus = FWindow->focusWidget();
    return focus && (focus == FEditor || FEditor->isAncestorOf(focus));
}

void TMemoActionBinder::cboFontNameChange(const QString &AText)
{
    if (!FisChangeFont || !FrvAR || !fcEditorHasFocus() || AText.trimmed().isEmpty())
        return;
    pcApplyFontOnly(TrvActionsResource::fpName, QFont(AText.trimmed()));
    FpopMemo->close();
}

void TMemoActionBinder::edtFontSizeValueChange(int AValue)
{
    if (!FisChangeFont || !FrvAR || !fcEditorHasFocus())
        return;
    QFont font;
    font.setPointSize(AValue);
    pcApplyFontOnly(TrvActionsResource::fpSize, font);
}

void TMemoActionBinder::pcApplyFontOnly(int AProperty, const QFont &AFont)
{
    FormActivate();
    FrvAR->SetShowDialog(false);
    FrvAR->SetValidProperties(AProperty);
    FrvAR->SetFontExFont(AFont);
    FrvAR->rvActionFontEx1->trigger();
    FrvAR->SetShowDialog(true);
    FrvAR->SetValidProperties(TrvActionsResource::fpAll);
}

void TMemoActionBinder::rveJump(const QString &ATarget)
{
    const bool isOpened = TNQLinkOpener::pcOpen(ATarget, FWindow);
    emit jumped(ATarget, isOpened);
}

bool TMemoActionBinder::fcLinkMouse(QEvent *AEvent)
{
    auto *mouse = static_cast<QMouseEvent *>(AEvent);
    const QPoint pos = mouse->position().toPoint();
    // An editable memo follows a link only with Ctrl held; a read-only one on a plain click.
    const bool isFollow = FEditor->isReadOnly() || mouse->modifiers().testFlag(Qt::ControlModifier);
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
        FisPressed = mouse->button() == Qt::LeftButton || FisPressed;
        FstrPressedLink.clear();
        if (mouse->button() == Qt::LeftButton && isFollow)
            FstrPressedLink = FEditor->anchorAt(pos);
        FPressPos = pos;
        if (mouse->button() == Qt::RightButton) {
            // A right click outside the selection drops it and puts the caret there.
            const QTextCursor at = FEditor->cursorForPosition(pos);
            const QTextCursor now = FEditor->textCursor();
            if (now.hasSelection() && !fcIsInSelection(now, at))
                FEditor->setTextCursor(at);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton)
            FisPressed = false;
        if (mouse->button() == Qt::LeftButton && !FstrPressedLink.isEmpty() && isFollow &&
            (pos - FPressPos).manhattanLength() <= nLinkClickSlop &&
            FEditor->anchorAt(pos) == FstrPressedLink) {
            const QString target = FstrPressedLink;
            FstrPressedLink.clear();
            // After the click has been handled: opening may ask a question.
            QTimer::singleShot(0, this, [this, target] { rveJump(target); });
        }
        break;
    case QEvent::MouseMove:
        if (mouse->buttons() == Qt::NoButton && isFollow && !FEditor->anchorAt(pos).isEmpty())
            // The window sets its own cursor on every move; the hand comes after it.
            QTimer::singleShot(0, this,
                               [this] { FEditor->viewport()->setCursor(Qt::PointingHandCursor); });
        break;
    default:
        break;
    }
    return false;
}

bool TMemoActionBinder::fcEndStaleDrag()
{
    // A text drag that starts as the pointer leaves the text ends with the button's release
    // inside the drag; the editor never sees that release, keeps scrolling as if the button
    // were held and at its next tick starts another drag, which waits for a release that has
    // already come: the pointer stays taken and the keys go nowhere. Its release is given
    // back to it instead.
    if (!FisPressed || (QGuiApplication::mouseButtons() & Qt::LeftButton))
        return false;
    FisPressed = false;
    QWidget *view = FEditor->viewport();
    const QPoint global = QCursor::pos();
    QMouseEvent release(QEvent::MouseButtonRelease, view->mapFromGlobal(global), global,
                        Qt::LeftButton, Qt::NoButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(view, &release);
    return true;
}

bool TMemoActionBinder::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FEditorObject && !qobject_cast<QTextEdit *>(AWatched))
        return false; // the editor is being destroyed
    if (AWatched == FEditorObject && AEvent->type() == QEvent::Timer && fcEndStaleDrag())
        return true; // the editor's scrolling tick for a button no longer held
    if (AWatched == FViewport) {
        const QEvent::Type t = AEvent->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
            t == QEvent::MouseMove)
            return fcLinkMouse(AEvent);
        return false;
    }
    switch (AEvent->type()) {
    case QEvent::WindowActivate:
    case QEvent::FocusIn:
        pcActivateSoon();
        break;
    case QEvent::Show:
        if (AWatched == FWindow) {
            // A memo shown while no memo has been active yet is the one the commands mean.
            if (!FrvAR->Control() || FWindow->isActiveWindow())
                FormActivate();
        }
        break;
    case QEvent::Hide:
        // A memo going away (or hiding) leaves the commands pointing at no editor rather than
        // at one that may be destroyed next.
        if (AWatched == FWindow && FrvAR->Control() == FEditor)
            FrvAR->SetControl(nullptr);
        break;
    default:
        break;
    }
    return false;
}

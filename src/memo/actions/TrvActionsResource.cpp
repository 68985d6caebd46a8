/*
 * Owns the memo editor's actions and runs them against an editor. The action groups create or bind
 * their actions through pcAdd and pcSetCommand, which map each action to a command callable and a
 * flag saying whether it changes text. A triggered action goes through pcExecute, which picks the
 * target editor, refuses text-changing commands on a read-only editor, runs the command and hands
 * the keyboard back to the memo. pcUpdateStates recomputes every enabled and checked state from
 * the editor's cursor, character format and document. It runs on editor signals, clipboard
 * changes, new state callbacks and after each command. One find and replace dialog, with the last
 * search text and flags, is shared by every memo.
 */
#include "TrvActionsResource.h"

#include "NQMessageBox.h"
#include "TMemoMenuImages.h"
#include "TNQDialogOwner.h"
#include "TNQRichClipboard.h"
#include "TfrmFindReplace.h"
#include "TrvEditActions.h"
#include "TrvEditCommands.h"
#include "TrvFontActions.h"
#include "TrvFontCommands.h"
#include "TrvInsertActions.h"
#include "TrvParaActions.h"
#include "TrvParaCommands.h"
#include "TrvPrintActions.h"
#include "TrvShortcutTable.h"
#include "TrvTableActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QLineEdit>
#include <QTimer>

namespace {
// The dynamic property name under which each action keeps its image index; actions with no icon
// keep -1.
const char *const strImageIndex = "ImageIndex";
} // namespace

TrvActionsResource::TrvActionsResource(QObject *AParent)
    : QObject(AParent), FClipboard(std::make_unique<TNQRichClipboard>())
{
    setObjectName(QStringLiteral("rvAR"));
    // A zero-interval single-shot timer defers a refresh to the next pass of the event loop.
    // Restarting it while pending still gives one refresh.
    FtmrUpdate = new QTimer(this);
    FtmrUpdate->setSingleShot(true);
    FtmrUpdate->setInterval(0);
    connect(FtmrUpdate, &QTimer::timeout, this, &TrvActionsResource::pcUpdateStates);
    // The edit, font and paragraph groups come first. pcCreateLaterActions then adds the table,
    // insert and print actions greyed with no command, before the three pcBind calls below.
    TrvEditActions::pcCreate(*this);
    TrvFontActions::pcCreate(*this);
    TrvParaActions::pcCreate(*this);
    pcCreateLaterActions();
    TrvTableActions::pcBind(*this);
    TrvInsertActions::pcBind(*this);
    TrvPrintActions::pcBind(*this);
    // The clipboard changing can enable or disable Paste, so the states are read again.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TrvActionsResource::pcUpdateStates);
    pcUpdateStates();
}

TrvActionsResource::~TrvActionsResource() = default;

// The new action is owned by this object, written into the member that AField refers to and
// appended to FActions, whose order is creation order. A null ACommand leaves it disabled and out
// of FCommands, which pcUpdateStates then skips.
QAction *TrvActionsResource::pcAdd(QAction *&AField, const char *AName, const QString &ACaption,
                                   int AnImage, TCommand ACommand, bool AisCheckable,
                                   bool AisChangesText)
{
    auto *action = new QAction(ACaption, this);
    action->setObjectName(QString::fromLatin1(AName));
    action->setCheckable(AisCheckable);
    // The shortcut works anywhere in the window that holds the action's widget, not only in the
    // editor.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setProperty(strImageIndex, AnImage);
    if (AnImage >= 0)
        action->setIcon(TMemoMenuImages::ImageList1(AnImage));
    AField = action;
    FActions.append(action);
    if (ACommand)
        pcSetCommand(action, std::move(ACommand), AisChangesText);
    else
        action->setEnabled(false); // greyed until its group gives it a command
    return action;
}

// It may be called again for the same action to replace its command and flag. The triggered
// connection is made only the first time, so a rebound action still runs once per trigger.
void TrvActionsResource::pcSetCommand(QAction *AAction, TCommand ACommand, bool AisChangesText)
{
    const bool isNew = !FCommands.contains(AAction);
    FCommands.insert(AAction, std::move(ACommand));
    FChangesText.insert(AAction, AisChangesText);
    if (isNew)
        connect(AAction, &QAction::triggered, this, [this, AAction] { pcExecute(AAction); });
}

// An invalid initial colour opens the dialog on white. A cancelled dialog returns an invalid
// QColor, which callers can test with isValid().
QColor TrvActionsResource::fcAskColor(QWidget *AParent, const QColor &AInitial,
                                      const QString &ACaption)
{
    QColorDialog dialog(AInitial.isValid() ? AInitial : QColor(Qt::white), AParent);
    dialog.setWindowTitle(ACaption);
    TNQDialogOwner::pcAttach(&dialog, AParent);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
}

// The new callback runs at once through pcUpdateStates, so it starts from the current state.
void TrvActionsResource::pcAddStateUpdate(TStateUpdate AUpdate)
{
    FStateUpdates.append(std::move(AUpdate));
    pcUpdateStates();
}

void TrvActionsResource::pcCreateLaterActions()
{
    struct TLater
    {
        // A pointer to member, so the table can name which field each action goes into; the loop
        // below writes through this->*Field.
        QAction *TrvActionsResource::*Field;
        const char *strName;
        const char *strCaption;
        int nImage;
    };
    using R = TrvActionsResource;
    static const TLater arrLater[] = {
        {&R::rvActionInsertTable1, "rvActionInsertTable1", "테이블 삽입(&I)...", 33},
        {&R::rvActionTableInsertColLeft1, "rvActionTableInsertColLeft1", "왼쪽으로 열 삽입(&L)",
         41},
        {&R::rvActionTableInsertColRight1, "rvActionTableInsertColRight1", "오른쪽으로 열 삽입(&R)",
         39},
        {&R::rvActionTableInsertRowsAbove1, "rvActionTableInsertRowsAbove1", "열 위로 삽입(&A)",
         40},
        {&R::rvActionTableInsertRowsBelow1, "rvActionTableInsertRowsBelow1", "열 아래로 삽입(&B)",
         38},
        {&R::rvActionTableDeleteRows1, "rvActionTableDeleteRows1", "모든 열 삭제(&O)", 42},
        {&R::rvActionTableDeleteCols1, "rvActionTableDeleteCols1", "모든 행 삭제(&C)", 43},
        {&R::rvActionTableDeleteTable1, "rvActionTableDeleteTable1", "테이블 지우기(&D)", 58},
        {&R::rvActionTableSelectTable1, "rvActionTableSelectTable1", "테이블 선택(&T)", -1},
        {&R::rvActionTableSelectCols1, "rvActionTableSelectCols1", "행 선택(&U)", -1},
        {&R::rvActionTableSelectRows1, "rvActionTableSelectRows1", "열 선택(&W)", -1},
        {&R::rvActionTableSelectCell1, "rvActionTableSelectCell1", "셀 선택(&E)", -1},
        {&R::rvActionTableCellVAlignTop1, "rvActionTableCellVAlignTop1", "셀 위로 정렬(&T)", 65},
        {&R::rvActionTableCellVAlignMiddle1, "rvActionTableCellVAlignMiddle1", "셀 중앙 정렬(&M)",
         66},
        {&R::rvActionTableCellVAlignBottom1, "rvActionTableCellVAlignBottom1", "셀 밑으로 정렬(&B)",
         67},
        {&R::rvActionTableCellVAlignDefault1, "rvActionTableCellVAlignDefault1",
         "기본 셀 세로 정렬(&D)", -1},
        {&R::rvActionTableCellLeftBorder1, "rvActionTableCellLeftBorder1", "왼쪽 외곽(&L)", 69},
        {&R::rvActionTableCellTopBorder1, "rvActionTableCellTopBorder1", "위쪽 외곽(&T)", 70},
        {&R::rvActionTableCellRightBorder1, "rvActionTableCellRightBorder1", "오른쪽 외곽(&R)", 71},
        {&R::rvActionTableCellBottomBorder1, "rvActionTableCellBottomBorder1", "아래쪽 외곽(&B)",
         72},
        {&R::rvActionTableCellAllBorders1, "rvActionTableCellAllBorders1", "모든 외곽(&A)", 73},
        {&R::rvActionTableCellNoBorders1, "rvActionTableCellNoBorders1", "외곽 없음(&N)", 68},
        {&R::rvActionTableSplitCells1, "rvActionTableSplitCells1", "셀 나누기(&S)...", 36},
        {&R::rvActionTableMergeCells1, "rvActionTableMergeCells1", "셀 합치기(&M)", 37},
        {&R::rvActionTableGrid1, "rvActionTableGrid1", "그리드 선 보기(&G)", 75},
        {&R::rvActionTableProperties1, "rvActionTableProperties1", "테이블 속성(&P)...", 46},
        {&R::rvActionInsertFile1, "rvActionInsertFile1", "파일(&F)...", -1},
        {&R::rvActionInsertPicture1, "rvActionInsertPicture1", "그림(&P)...", 45},
        {&R::rvActionInsertHLine1, "rvActionInsertHLine1", "수평 선(&H)", 50},
        {&R::rvActionInsertHyperlink1, "rvActionInsertHyperlink1", "하이퍼 링크(&L)...", 3},
        {&R::rvActionInsertSymbol1, "rvActionInsertSymbol1", "기호(&S)...", 48},
        {&R::rvActionItemProperties1, "rvActionItemProperties1", "객체 속성(&P)...", 32},
        {&R::rvActionPrintPreview1, "rvActionPrintPreview1", "인쇄 미리보기(&R)...", 4},
        {&R::rvActionQuickPrint1, "rvActionQuickPrint1", "바로 인쇄(&Q)", 5},
        {&R::rvActionPrint1, "rvActionPrint1", "인쇄(&P)...", 5},
        {&R::rvActionPageSetup1, "rvActionPageSetup1", "인쇄 설정(&G)...", 79},
    };
    for (const TLater &later : arrLater)
        pcAdd(this->*later.Field, later.strName, QString::fromUtf8(later.strCaption), later.nImage);
    // pcAdd made it non-checkable by default, so it is switched here, after creation.
    rvActionTableGrid1->setCheckable(true);
    rvActionItemProperties1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
}

// A linear search by object name that returns the first match, or nullptr when no action has that
// name.
QAction *TrvActionsResource::fcAction(const QString &AName) const
{
    for (QAction *action : FActions)
        if (action->objectName() == AName)
            return action;
    return nullptr;
}

const QList<TrvActionsResource::TShortcutRow> &TrvActionsResource::fcShortcutTable()
{
    return TrvShortcutTable::fcRows();
}

// Rows that name no existing action are skipped.
void TrvActionsResource::pcSetShortCut()
{
    for (const TShortcutRow &row : fcShortcutTable())
        if (QAction *action = fcAction(QString::fromLatin1(row.strAction)))
            action->setShortcut(row.Key);
}

// Every action that has a shortcut, except print preview.
QList<QAction *> TrvActionsResource::WindowShortcutActions() const
{
    QList<QAction *> found;
    for (QAction *action : FActions)
        if (!action->shortcut().isEmpty() && action != rvActionPrintPreview1)
            found.append(action);
    return found;
}

// The same editor again is a no-op. Otherwise the old editor's connections are dropped so its
// signals no longer refresh the states, and a null editor leaves every action in its no-editor
// state.
void TrvActionsResource::SetControl(QTextEdit *AEditor)
{
    if (FControl == AEditor)
        return;
    for (const QMetaObject::Connection &c : std::as_const(FControlConnections))
        disconnect(c);
    FControlConnections.clear();
    FControl = AEditor;
    if (AEditor) {
        // Every editor signal below leads to the same full refresh.
        const auto update = [this] { pcUpdateStates(); };
        FControlConnections = {
            connect(AEditor, &QTextEdit::currentCharFormatChanged, this, update),
            connect(AEditor, &QTextEdit::cursorPositionChanged, this, update),
            connect(AEditor, &QTextEdit::selectionChanged, this, update),
            connect(AEditor, &QTextEdit::undoAvailable, this, update),
            connect(AEditor, &QTextEdit::redoAvailable, this, update),
            // A widget sends destroyed() while QPointer still holds it, no longer a QTextEdit:
            // let go of it before the states are read.
            connect(AEditor, &QObject::destroyed, this,
                    [this] {
                        // This is cleared before the refresh, so pcUpdateStates does not read the
                        // dying widget.
                        FControl = nullptr;
                        pcUpdateStates();
                    }),
        };
    }
    pcUpdateStates();
}

// Walks up from the focus widget to the first QTextEdit, itself included, so focus on a child such
// as its viewport still finds the editor; with no such ancestor it returns nullptr.
QTextEdit *TrvActionsResource::fcFocusedEditor()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto *editor = qobject_cast<QTextEdit *>(w))
            return editor;
    return nullptr;
}

// Page setup, subscript, superscript and the table grid act on whichever editor has the focus.
// Every other action acts on FControl.
QTextEdit *TrvActionsResource::fcTarget(const QAction *AAction) const
{
    if (AAction == rvActionPageSetup1 || AAction == rvActionSubscript1 ||
        AAction == rvActionSuperscript1 || AAction == rvActionTableGrid1)
        return fcFocusedEditor();
    return FControl;
}

QWidget *TrvActionsResource::fcDialogParent(QTextEdit *AEditor) const
{
    return AEditor ? AEditor->window() : nullptr;
}

// Nothing runs without a target editor or a registered command. A text-changing command on a
// read-only editor only refreshes the states, which greys it.
void TrvActionsResource::pcExecute(QAction *AAction)
{
    QTextEdit *editor = fcTarget(AAction);
    const auto it = FCommands.constFind(AAction);
    if (!editor || it == FCommands.constEnd())
        return;
    if (FChangesText.value(AAction) && editor->isReadOnly()) {
        pcUpdateStates();
        return;
    }
    // The command may destroy the editor. QPointer then becomes null, and the keyboard hand-back
    // and the executed signal are skipped.
    const QPointer<QTextEdit> guard = editor;
    (*it)(editor);
    if (guard) {
        pcGiveBackKeyboard(AAction, guard);
        emit executed(AAction, guard);
    }
    pcUpdateStates();
}

// A dialog that closes leaves the keyboard with no window under some window managers (the
// memo is a tool window they pass over): the memo takes it back so that typing goes on there.
// The find dialog stays open on purpose and keeps it.
void TrvActionsResource::pcGiveBackKeyboard(const QAction *AAction, QTextEdit *AEditor)
{
    // Nothing is taken when another window is still active and visible, such as a dialog that
    // stayed open.
    if (AAction == rvActionFind1 || AAction == rvActionReplace1 || !AEditor->isVisible())
        return;
    const QWidget *active = QApplication::activeWindow();
    if (active && active->isVisible() && active != AEditor->window())
        return;
    AEditor->window()->activateWindow();
    AEditor->setFocus(Qt::OtherFocusReason);
}

// A null text cursor means the editor is between texts; the timer retries once control returns to
// the event loop.
void TrvActionsResource::pcUpdateStates()
{
    QTextEdit *e = FControl;
    if (e && e->textCursor().isNull()) {
        // The editor is in the middle of replacing its text: read it once that is done.
        FtmrUpdate->start();
        return;
    }
    const bool isEditor = e != nullptr;
    const bool isEditable = isEditor && !e->isReadOnly();
    for (QAction *action : std::as_const(FActions)) {
        if (!FCommands.contains(action))
            continue; // not built yet: stays greyed
        // This is true only for the focus-following actions when the focused editor is not
        // FControl, including when FControl is null. Those actions are then enabled even without
        // FControl and even when it is read-only.
        const bool isFocusTarget = fcTarget(action) != FControl;
        action->setEnabled((isEditor || isFocusTarget) &&
                           (!FChangesText.value(action) || isEditable || isFocusTarget));
    }
    // With no editor every checkable action is unchecked, and the per-action rules below do not
    // run.
    if (!isEditor) {
        for (QAction *action : std::as_const(FActions))
            if (action->isCheckable())
                action->setChecked(false);
        return;
    }
    const QTextCursor cursor = e->textCursor();
    const bool hasSelection = cursor.hasSelection();
    // These rules replace the general one above for actions whose state depends on the selection,
    // the clipboard or the undo stack.
    rvActionCut1->setEnabled(isEditable && hasSelection);
    rvActionCopy1->setEnabled(hasSelection);
    rvActionPaste1->setEnabled(
        isEditable && FClipboard->fcCanInsert(e, QGuiApplication::clipboard()->mimeData()));
    rvActionPasteSpecial1->setEnabled(rvActionPaste1->isEnabled());
    rvActionUndo1->setEnabled(isEditable && e->document()->isUndoAvailable());
    rvActionRedo1->setEnabled(isEditable && e->document()->isRedoAvailable());
    rvActionRemovePageBreak1->setEnabled(isEditable && TrvEditCommands::fcHasPageBreak(e));

    using F = TrvFontCommands;
    const QTextCharFormat fmt = e->currentCharFormat();
    rvActionFontBold1->setChecked(F::fcIsOn(fmt, F::tgBold));
    rvActionFontItalic1->setChecked(F::fcIsOn(fmt, F::tgItalic));
    rvActionFontUnderline1->setChecked(F::fcIsOn(fmt, F::tgUnderline));
    rvActionFontStrikeout1->setChecked(F::fcIsOn(fmt, F::tgStrikeout));
    rvActionFontOverline1->setChecked(F::fcIsOn(fmt, F::tgOverline));
    rvActionFontAllCaps1->setChecked(F::fcIsOn(fmt, F::tgAllCaps));
    rvActionSubscript1->setChecked(F::fcIsOn(fmt, F::tgSubscript));
    rvActionSuperscript1->setChecked(F::fcIsOn(fmt, F::tgSuperscript));
    // Only exactly 100, 150 or 200 checks a menu entry; any other spacing leaves all three
    // unchecked.
    const int nSpacing = F::fcLineSpacing(e);
    rvActionLineSpacing1001->setChecked(nSpacing == 100);
    rvActionLineSpacing1501->setChecked(nSpacing == 150);
    rvActionLineSpacing2001->setChecked(nSpacing == 200);

    using P = TrvParaCommands;
    const Qt::Alignment align = P::fcAlignment(e);
    // A block with no alignment set also counts as left.
    rvActionAlignLeft1->setChecked(align == Qt::AlignLeft || !align);
    rvActionAlignCenter->setChecked(align == Qt::AlignHCenter);
    rvActionAlignRight1->setChecked(align == Qt::AlignRight);
    rvActionAlignJustify1->setChecked(align == Qt::AlignJustify);
    const QTextListFormat::Style list = P::fcListStyle(e);
    rvActionParaBullets1->setChecked(list == QTextListFormat::ListDisc);
    rvActionParaNumbering1->setChecked(list == QTextListFormat::ListDecimal);
    rvActionWordWrap1->setChecked(P::fcWordWrap(e));
    const int nIndent = P::fcIndent(e);
    // Decrease needs an indent above 0 and increase needs one below nIndentMax.
    rvActionIndentDec1->setEnabled(isEditable && nIndent > 0);
    rvActionIndentInc1->setEnabled(isEditable && nIndent < nIndentMax);
    rvActionShowSpecialCharacters1->setChecked(e->document()->defaultTextOption().flags() &
                                               QTextOption::ShowLineAndParagraphSeparators);
    // The registered callbacks run last, so they can override any state set above.
    for (const TStateUpdate &update : std::as_const(FStateUpdates))
        update(e, isEditable);
}

TfrmFindReplace *TrvActionsResource::frmFind() const
{
    return FfrmFind;
}

// These are what fcFindNext and the dialog's replace handlers search for.
void TrvActionsResource::SetFind(const QString &AText, QTextDocument::FindFlags AFlags)
{
    FstrFindText = AText;
    FFindFlags = AFlags;
}

// AisQuiet suppresses the message. The message box's owner is the find dialog while it is visible,
// so the box sits over it.
bool TrvActionsResource::fcFindNext(QTextEdit *AEditor, bool AisQuiet)
{
    if (TfrmFindReplace::fcFind(AEditor, FstrFindText, FFindFlags))
        return true;
    if (!AisQuiet)
        NQMessageBox::MessageBoxNQ(
            TfrmFindReplace::fcNotFoundText(FstrFindText), QStringLiteral("찾기"),
            NQMessageBox::MB_OK | NQMessageBox::MB_ICONINFORMATION, fcFindOwner(AEditor));
    return false;
}

QWidget *TrvActionsResource::fcFindOwner(QTextEdit *AEditor) const
{
    if (FfrmFind && FfrmFind->isVisible())
        return FfrmFind;
    return fcDialogParent(AEditor);
}

// The dialog is built on first use only. Its handlers act on FControl at the moment they fire, not
// on the editor that opened it, and each first copies the dialog's text and flags into
// FstrFindText and FFindFlags.
void TrvActionsResource::pcFind(QTextEdit *AEditor, bool AisReplace)
{
    if (!FfrmFind) {
        // One dialog for all memos; it works on whichever memo the commands point at.
        FfrmFind = new TfrmFindReplace(fcDialogParent(AEditor));
        const auto take = [this] { SetFind(FfrmFind->FindText(), FfrmFind->Flags()); };
        connect(FfrmFind, &TfrmFindReplace::findNext, this, [this, take] {
            take();
            if (FControl)
                fcFindNext(FControl);
        });
        connect(FfrmFind, &TfrmFindReplace::replaceOne, this, [this, take] {
            take();
            if (!FControl || FControl->isReadOnly())
                return;
            // When fcReplace returns false, the next match is sought instead.
            if (!TfrmFindReplace::fcReplace(FControl, FstrFindText, FfrmFind->ReplaceText(),
                                            FFindFlags))
                fcFindNext(FControl);
        });
        connect(FfrmFind, &TfrmFindReplace::replaceAll, this, [this, take] {
            take();
            if (!FControl || FControl->isReadOnly())
                return;
            // Reports the number of replacements, or the not-found text when there were none.
            const int n = TfrmFindReplace::fcReplaceAll(FControl, FstrFindText,
                                                        FfrmFind->ReplaceText(), FFindFlags);
            NQMessageBox::MessageBoxNQ(n > 0 ? QStringLiteral("%1개를 바꾸었습니다.").arg(n)
                                             : TfrmFindReplace::fcNotFoundText(FstrFindText),
                                       QStringLiteral("찾아 바꾸기"),
                                       NQMessageBox::MB_OK | NQMessageBox::MB_ICONINFORMATION,
                                       FfrmFind);
        });
    }
    // Opened from another memo, it moves to that one.
    TNQDialogOwner::pcAttach(FfrmFind, fcDialogParent(AEditor));
    // A read-only editor opens the dialog in find mode even when replace was asked for.
    FfrmFind->SetReplaceMode(AisReplace && !AEditor->isReadOnly());
    FfrmFind->SetFlags(FFindFlags);
    const QString selected = AEditor->textCursor().selectedText();
    // The selection becomes the search text only when it is non-empty and within one paragraph,
    // because selectedText marks breaks with U+2029. Otherwise the last search text is kept.
    FfrmFind->SetFindText(!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)
                              ? selected
                              : FstrFindText);
    // The dialog is shown, raised and activated before the search field takes the focus.
    FfrmFind->show();
    FfrmFind->raise();
    FfrmFind->activateWindow();
    FfrmFind->edtFind->setFocus();
}

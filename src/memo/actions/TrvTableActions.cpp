/*
 * Wires the table commands into the shared actions and keeps their enabled and checked states in
 * step with the caret. Each command is a cursor operation from TrvTableCommands or
 * TrvTableCellLines, wrapped by fcOnCursor. The wrapper runs it on a copy of the editor's cursor
 * with the editor's signals blocked, then hands the cursor back. Dialog commands guard the editor
 * with a QPointer across the modal exec and refocus it before acting. The state update registered
 * at the end attaches column sizing and key handling to each editor it meets, and recomputes the
 * enabled and checked flags from the caret's table, cell range and formats.
 */
#include "TrvTableActions.h"

#include "NQMessageBox.h"
#include "TNQTableColumnSizer.h"
#include "TNQTableGridOverlay.h"
#include "TNQTableKeys.h"
#include "TfrmInsertTable.h"
#include "TfrmSplitCells.h"
#include "TfrmTableProperties.h"
#include "TrvActionsResource.h"
#include "TrvTableCellLines.h"
#include "TrvTableCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QTextTable>

#include <functional>
#include <vector>

namespace {
using T = TrvTableCommands;
using L = TrvTableCellLines;
using TCursorCommand = std::function<void(QTextCursor &)>;

// Runs a command on the editor's caret and selection and gives the editor the caret back.
// The editor stays quiet meanwhile: whoever hears it move would ask the table for its cells
// while Qt is halfway through changing them, and the table would keep a wrong idea of them.
TrvActionsResource::TCommand fcOnCursor(TCursorCommand ACommand)
{
    // The command is moved into the returned closure, so each bound action owns its own copy; AE
    // is the editor the action fires on.
    return [ACommand = std::move(ACommand)](QTextEdit *AE) {
        // Commands edit this copy and may reassign it to a fresh cursor, as pcDeleteTable does;
        // setTextCursor afterwards makes the result the editor's caret.
        QTextCursor cursor = AE->textCursor();
        {
            // The blocker's scope closes before setTextCursor, so the editor's signals for the
            // final caret go out normally once the table is finished.
            const QSignalBlocker quiet(AE);
            ACommand(cursor);
        }
        AE->setTextCursor(cursor);
        AE->ensureCursorVisible();
    };
}

// After a dialog the memo takes the keys again (the window manager need not give it back
// the focus), so that typing goes on where the command left the caret.
void pcRefocus(QTextEdit *AE)
{
    AE->window()->activateWindow();
    AE->setFocus();
}

// Dialogs run with the editor guarded: it may go away while one is open.
void pcInsertTable(TrvActionsResource &AR, QTextEdit *AE)
{
    static T::TTableSettings last; // the dialog starts from what was chosen before
    TfrmInsertTable dialog(AR.fcDialogParent(AE));
    dialog.SetSettings(last);
    const QPointer<QTextEdit> editor = AE;
    const int nResult = dialog.exec();
    // exec runs a nested event loop; if the editor was destroyed meanwhile the guard is null and
    // nothing more touches it.
    if (!editor)
        return;
    pcRefocus(editor);
    if (nResult != QDialog::Accepted)
        return;
    // The remembered settings are replaced only on accept, so a cancelled dialog keeps the
    // previous choice for next time.
    last = dialog.Settings();
    // The lambda reads the static directly and needs no capture; the wrapper fcOnCursor builds is
    // invoked at once on the guarded editor.
    fcOnCursor([](QTextCursor &C) { T::pcInsertTable(C, last); })(editor);
}

void pcTableProperties(TrvActionsResource &AR, QTextEdit *AE)
{
    TfrmTableProperties dialog(AR.fcDialogParent(AE));
    // The dialog is seeded from the caret's table; fcSettings gives default settings when the
    // caret is outside one.
    dialog.SetSettings(T::fcSettings(AE->textCursor()));
    const QPointer<QTextEdit> editor = AE;
    const int nResult = dialog.exec();
    if (!editor)
        return;
    pcRefocus(editor);
    // The table is looked up again after the dialog because the document may have changed while it
    // was open; with no table left, the chosen settings are dropped.
    if (nResult != QDialog::Accepted || !T::fcTable(editor->textCursor()))
        return;
    const T::TTableSettings settings = dialog.Settings();
    // The reference capture is only used by the immediate call, which completes before settings
    // goes out of scope.
    fcOnCursor([&settings](QTextCursor &C) { T::pcSetSettings(C, settings); })(editor);
}

void pcSplitCells(TrvActionsResource &AR, QTextEdit *AE)
{
    const QTextCursor cursor = AE->textCursor();
    // Only a single merged cell under a plain caret can be split; otherwise no dialog opens and
    // nothing happens.
    if (!T::fcCanSplit(cursor))
        return;
    const QTextTableCell cell = T::fcTable(cursor)->cellAt(cursor.position());
    // The dialog gets the cell's spans to bound its row and column counts; pcSplit clamps the
    // values to 1..span again.
    TfrmSplitCells dialog(AR.fcDialogParent(AE), cell.rowSpan(), cell.columnSpan());
    const QPointer<QTextEdit> editor = AE;
    const int nResult = dialog.exec();
    if (!editor)
        return;
    pcRefocus(editor);
    if (nResult != QDialog::Accepted)
        return;
    const int nRows = dialog.edtRows->value(), nCols = dialog.edtColumns->value();
    fcOnCursor([=](QTextCursor &C) { T::pcSplit(C, nRows, nCols); })(editor);
}

void pcTellTooLarge()
{
    // Shown when a grow command's insert returns false; the message reports the nMaxColumns and
    // nMaxCells limits.
    NQMessageBox::MessageBoxNQ(
        QStringLiteral("표가 너무 커서 행이나 열을 더 넣을 수 없습니다.\n"
                       "(한 표에 열은 %1개, 셀은 %2개까지 넣을 수 있습니다.)")
            .arg(TrvTableCommands::nMaxColumns)
            .arg(TrvTableCommands::nMaxCells),
        QStringLiteral("표"), NQMessageBox::MB_OK | NQMessageBox::MB_ICONWARNING);
}

// The editor the grid command shows: the focused one, else the one the commands point at.
QTextEdit *fcGridEditor(QTextEdit *AControl)
{
    QTextEdit *focused = TrvActionsResource::fcFocusedEditor();
    return focused ? focused : AControl;
}
} // namespace

// Every lambda here captures AR by reference, so AR must outlive the actions it configures.
void TrvTableActions::pcBind(TrvActionsResource &AR)
{
    AR.pcSetCommand(AR.rvActionInsertTable1, [&AR](QTextEdit *AE) { pcInsertTable(AR, AE); });
    AR.pcSetCommand(AR.rvActionTableProperties1,
                    [&AR](QTextEdit *AE) { pcTableProperties(AR, AE); });
    AR.pcSetCommand(AR.rvActionTableSplitCells1, [&AR](QTextEdit *AE) { pcSplitCells(AR, AE); });
    AR.pcSetCommand(AR.rvActionTableMergeCells1, fcOnCursor(&T::pcMerge));

    // AisChangesText is passed on to pcSetCommand; only the select commands and the grid toggle
    // pass false.
    const auto set = [&AR](QAction *AAction, TCursorCommand ACommand, bool AisChangesText = true) {
        AR.pcSetCommand(AAction, fcOnCursor(std::move(ACommand)), AisChangesText);
    };
    // Turns an insert function that returns false when the grown table would not fit into a cursor
    // command that warns instead; grow(&T::fcInsertColumns, true) inserts to the right of the
    // selection.
    const auto grow = [](bool (*AInsert)(QTextCursor &, bool), bool AisAfter) {
        return [AInsert, AisAfter](QTextCursor &C) {
            if (!AInsert(C, AisAfter))
                pcTellTooLarge();
        };
    };
    set(AR.rvActionTableInsertColLeft1, grow(&T::fcInsertColumns, false));
    set(AR.rvActionTableInsertColRight1, grow(&T::fcInsertColumns, true));
    set(AR.rvActionTableInsertRowsAbove1, grow(&T::fcInsertRows, false));
    set(AR.rvActionTableInsertRowsBelow1, grow(&T::fcInsertRows, true));
    set(AR.rvActionTableDeleteRows1, &T::pcDeleteRows);
    set(AR.rvActionTableDeleteCols1, &T::pcDeleteColumns);
    set(AR.rvActionTableDeleteTable1, &T::pcDeleteTable);

    const auto select = [](T::TSelect AWhat) {
        return [AWhat](QTextCursor &C) { T::pcSelect(C, AWhat); };
    };
    set(AR.rvActionTableSelectTable1, select(T::slTable), false);
    set(AR.rvActionTableSelectCols1, select(T::slColumns), false);
    set(AR.rvActionTableSelectRows1, select(T::slRows), false);
    set(AR.rvActionTableSelectCell1, select(T::slCell), false);

    const auto valign = [](QTextCharFormat::VerticalAlignment AAlign) {
        return [AAlign](QTextCursor &C) { T::pcSetVAlign(C, AAlign); };
    };
    struct TVAlignAction
    {
        QAction *Action;
        QTextCharFormat::VerticalAlignment Align;
    };
    const TVAlignAction arrVAlign[] = {
        {AR.rvActionTableCellVAlignTop1, QTextCharFormat::AlignTop},
        {AR.rvActionTableCellVAlignMiddle1, QTextCharFormat::AlignMiddle},
        {AR.rvActionTableCellVAlignBottom1, QTextCharFormat::AlignBottom},
        {AR.rvActionTableCellVAlignDefault1, QTextCharFormat::AlignNormal},
    };
    // The group is parented to AR; ExclusiveOptional lets at most one alignment be checked and
    // also allows none, which the state update relies on outside a table.
    auto *valigns = new QActionGroup(&AR);
    valigns->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const TVAlignAction &a : arrVAlign) {
        a.Action->setCheckable(true);
        valigns->addAction(a.Action);
        set(a.Action, valign(a.Align));
    }

    struct TBorderAction
    {
        QAction *Action;
        L::TSide Side;
    };
    const TBorderAction arrBorders[] = {
        {AR.rvActionTableCellLeftBorder1, L::sdLeft},
        {AR.rvActionTableCellTopBorder1, L::sdTop},
        {AR.rvActionTableCellRightBorder1, L::sdRight},
        {AR.rvActionTableCellBottomBorder1, L::sdBottom},
    };
    // Border actions are checkable but not grouped, so any combination of sides can be checked at
    // once.
    for (const TBorderAction &b : arrBorders) {
        b.Action->setCheckable(true);
        // The side is copied by value into the lambda, which lives on after the local array is
        // gone.
        const L::TSide side = b.Side;
        set(b.Action, [side](QTextCursor &C) { L::pcToggleBorder(C, side); });
    }
    set(AR.rvActionTableCellAllBorders1, [](QTextCursor &C) { L::pcSetBorder(C, L::sdAll, true); });
    set(AR.rvActionTableCellNoBorders1, [](QTextCursor &C) { L::pcSetBorder(C, L::sdAll, false); });

    // The grid toggle flips the overlay for the editor the command runs on; its enabled state is
    // not set by the state update.
    AR.pcSetCommand(
        AR.rvActionTableGrid1,
        [](QTextEdit *AE) {
            TNQTableGridOverlay::pcSetShown(AE, !TNQTableGridOverlay::fcIsShown(AE));
        },
        false);

    // Actions that need an editable document and a caret in a table; the same list is handed to
    // TNQTableKeys::pcAttach.
    QList<QAction *> inTable = {
        AR.rvActionTableInsertColLeft1,   AR.rvActionTableInsertColRight1,
        AR.rvActionTableInsertRowsAbove1, AR.rvActionTableInsertRowsBelow1,
        AR.rvActionTableDeleteRows1,      AR.rvActionTableDeleteCols1,
        AR.rvActionTableDeleteTable1,     AR.rvActionTableCellAllBorders1,
        AR.rvActionTableCellNoBorders1,   AR.rvActionTableProperties1,
    };
    for (const TVAlignAction &a : arrVAlign)
        inTable << a.Action;
    for (const TBorderAction &b : arrBorders)
        inTable << b.Action;
    // Selecting also works in read-only editors, so these only require a table.
    const QList<QAction *> selects = {AR.rvActionTableSelectTable1, AR.rvActionTableSelectCols1,
                                      AR.rvActionTableSelectRows1, AR.rvActionTableSelectCell1};
    // The local arrays are copied into vectors captured by value, so the state update keeps the
    // action pairs after pcBind returns.
    std::vector<TVAlignAction> vAligns(std::begin(arrVAlign), std::end(arrVAlign));
    std::vector<TBorderAction> borders(std::begin(arrBorders), std::end(arrBorders));
    // Everything below is recomputed from the given editor's caret and its editable flag each time
    // the update runs.
    AR.pcAddStateUpdate([&AR, inTable, selects, vAligns, borders](QTextEdit *AE, bool AisEditable) {
        // Each editor the commands meet gets its column sizing and key guard on first sight.
        TNQTableColumnSizer::pcAttach(AE);
        TNQTableKeys::pcAttach(AE, inTable);
        const QTextCursor cursor = AE->textCursor();
        const bool isInTable = T::fcTable(cursor) != nullptr;
        for (QAction *action : inTable)
            action->setEnabled(AisEditable && isInTable);
        for (QAction *action : selects)
            action->setEnabled(isInTable);
        // Merge needs a multi-cell selection and split a merged cell under a plain caret; both are
        // disabled in read-only editors.
        AR.rvActionTableMergeCells1->setEnabled(AisEditable && T::fcCanMerge(cursor));
        AR.rvActionTableSplitCells1->setEnabled(AisEditable && T::fcCanSplit(cursor));
        // fcVAlign reads only the caret's cell, so with a range selected the check follows that
        // cell; outside a table no alignment is checked.
        const QTextCharFormat::VerticalAlignment align = T::fcVAlign(cursor);
        for (const TVAlignAction &a : vAligns)
            a.Action->setChecked(isInTable && a.Align == align);
        // fcHasBorder checks every edge of the selection on that side, so a side is checked only
        // when all of them draw a line.
        for (const TBorderAction &b : borders)
            b.Action->setChecked(isInTable && L::fcHasBorder(cursor, b.Side));
        // The grid mark follows the focused editor when there is one, which may differ from AE.
        AR.rvActionTableGrid1->setChecked(TNQTableGridOverlay::fcIsShown(fcGridEditor(AE)));
    });
}

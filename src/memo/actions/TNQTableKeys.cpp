/*
 * Installs one event filter per editor that moves between table cells on Tab and lets listed
 * commands keep their shortcuts. pcAttach makes at most one filter per editor, found again by
 * object name, and parents it to the editor so it goes with it. Key presses go to fcMoveToCell,
 * and shortcut-override events are checked against the enabled actions.
 */
#include "TNQTableKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QTextEdit>
#include <QTextTable>

namespace {
const char *const strName = "TableKeys";
}

TNQTableKeys::TNQTableKeys(QTextEdit *AEditor, const QList<QAction *> &AActions) : QObject(AEditor)
{
    setObjectName(QString::fromLatin1(strName));
    for (QAction *action : AActions)
        FActions.append(action);
    AEditor->installEventFilter(this);
}

void TNQTableKeys::pcAttach(QTextEdit *AEditor, const QList<QAction *> &AActions)
{
    if (AEditor && !AEditor->findChild<TNQTableKeys *>(QString::fromLatin1(strName),
                                                       Qt::FindDirectChildrenOnly))
        new TNQTableKeys(AEditor, AActions);
}

bool TNQTableKeys::fcMoveToCell(QTextEdit *AEditor, bool AisBack)
{
    QTextCursor cursor = AEditor->textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table || AEditor->isReadOnly())
        return false;
    const QTextTableCell current = table->cellAt(cursor);
    const int nColumns = table->columns();
    // Cells in reading order; a merged cell counts at the place where it starts.
    int nIndex = current.row() * nColumns + current.column();
    QTextTableCell target;
    for (;;) {
        // E.g. with 3 columns, the cell in row 1, column 2 has index 5; Tab steps to 6, which is
        // row 2, column 0. Inside a merged cell the index differs from the cell's starting
        // position, so the loop steps on.
        nIndex += AisBack ? -1 : 1;
        if (nIndex < 0)
            return true; // the first cell: stay
        // Past the last cell, a row is added as one undo step and the caret goes to its first
        // cell.
        if (nIndex >= table->rows() * nColumns) {
            cursor.beginEditBlock();
            table->appendRows(1);
            cursor.endEditBlock();
            target = table->cellAt(table->rows() - 1, 0);
            break;
        }
        const QTextTableCell cell = table->cellAt(nIndex / nColumns, nIndex % nColumns);
        if (cell.row() * nColumns + cell.column() == nIndex && cell != current) {
            target = cell;
            break;
        }
    }
    QTextCursor in = target.firstCursorPosition();
    in.setPosition(target.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    AEditor->setTextCursor(in);
    return true;
}

bool TNQTableKeys::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        const bool isTab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::ShiftModifier;
        // Only Shift may accompany Tab; with Ctrl or Alt the key goes to the editor unchanged.
        // Outside a table fcMoveToCell returns false, and the editor inserts a tab itself.
        // Shift+Tab may arrive as Backtab or as Tab with Shift.
        if (isTab && mods == Qt::NoModifier)
            return fcMoveToCell(static_cast<QTextEdit *>(parent()),
                                key->key() == Qt::Key_Backtab ||
                                    (key->modifiers() & Qt::ShiftModifier));
        return false;
    }
    Q_UNUSED(AWatched);
    if (AEvent->type() != QEvent::ShortcutOverride)
        return false;
    const QKeySequence key(static_cast<QKeyEvent *>(AEvent)->keyCombination());
    // Only each action's primary shortcut is compared, and only while the action is enabled.
    for (const QPointer<QAction> &action : std::as_const(FActions))
        if (action && action->isEnabled() && action->shortcut() == key) {
            // Not claimed: the shortcut goes to the command.
            AEvent->ignore();
            return true;
        }
    return false;
}

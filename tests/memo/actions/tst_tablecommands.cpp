// The "표" commands that change a table's structure, on a real 3 x 3 table in an editor: each
// command through its action, the resulting structure (cells, spans, cell alignment and lines)
// compared as it stands, after one undo, and after a save and reload through the content file;
// merging and splitting, Tab between cells, which commands are offered, the content file's
// limits and a pasted table.
#include "TTableCommandsFixture.h"

#include "NQMessageBox.h"
#include "NQTestDialogs.h"
#include "TNQTableKeys.h"
#include "TfrmSplitCells.h"

#include <QAction>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

namespace {
using NQTestDialogs::answerNextDialog;
} // namespace

class TestTableCommands : public TTableCommandsFixture
{
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void mergeThenSplit_data();
    void mergeThenSplit();
    void statesFollowTheCaret();
    void tabMovesBetweenCells();
    void tableLimitsOfTheContentFile();
    void pastedTableKeepsItsCells();
};

void TestTableCommands::commands_data()
{
    QTest::addColumn<QRect>("cells"); // x column, y row: the selection from corner to corner
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected"); // empty: not looked at
    const auto at = [](int ARow, int ACol) { return QRect(ACol, ARow, 1, 1); };
    const auto span = [](int ARow0, int ACol0, int ARow1, int ACol1) {
        return QRect(QPoint(ACol0, ARow0), QPoint(ACol1, ARow1));
    };
    struct TCase
    {
        const char *strName;
        QRect Cells;
        const char *strAction;
        const char *strExpected;
        const char *strSelected;
    };
    const TCase cases[] = {
        {"column left", at(1, 1), "rvActionTableInsertColLeft1", "a _ b c|d _ e f|g _ h i",
         "caret 1,1"},
        {"column right", at(1, 1), "rvActionTableInsertColRight1", "a b _ c|d e _ f|g h _ i",
         "caret 1,2"},
        {"two columns right of two", span(0, 0, 0, 1), "rvActionTableInsertColRight1",
         "a b _ _ c|d e _ _ f|g h _ _ i", "caret 0,2"},
        {"row above", at(1, 1), "rvActionTableInsertRowsAbove1", "a b c|_ _ _|d e f|g h i",
         "caret 1,1"},
        {"row below", at(2, 0), "rvActionTableInsertRowsBelow1", "a b c|d e f|g h i|_ _ _",
         "caret 3,0"},
        {"two rows below two selected", span(0, 0, 1, 0), "rvActionTableInsertRowsBelow1",
         "a b c|d e f|_ _ _|_ _ _|g h i", "caret 2,0"},
        {"delete row", at(1, 1), "rvActionTableDeleteRows1", "a b c|g h i", "caret 1,1"},
        {"delete two rows", span(1, 2, 2, 2), "rvActionTableDeleteRows1", "a b c", "caret 0,2"},
        {"delete every row", span(0, 1, 2, 1), "rvActionTableDeleteRows1", "no table",
         "caret outside"},
        {"delete columns", span(0, 1, 0, 2), "rvActionTableDeleteCols1", "a|d|g", "caret 0,0"},
        {"delete every column", span(2, 0, 2, 2), "rvActionTableDeleteCols1", "no table",
         "caret outside"},
        {"delete table", at(1, 1), "rvActionTableDeleteTable1", "no table", "caret outside"},
        {"select table", at(1, 1), "rvActionTableSelectTable1", kStart, "cells 0,0 3x3"},
        {"select columns", span(1, 1, 1, 2), "rvActionTableSelectCols1", kStart, "cells 0,1 3x2"},
        {"select rows", at(2, 1), "rvActionTableSelectRows1", kStart, "cells 2,0 1x3"},
        {"select cell", at(1, 1), "rvActionTableSelectCell1", kStart, "text e"},
        {"cell top", at(1, 1), "rvActionTableCellVAlignTop1", "a b c|d e{t} f|g h i", ""},
        {"cells middle", span(0, 0, 1, 0), "rvActionTableCellVAlignMiddle1",
         "a{m} b c|d{m} e f|g h i", ""},
        {"cell bottom", at(2, 2), "rvActionTableCellVAlignBottom1", "a b c|d e f|g h i{b}", ""},
        // Lines shared with a neighbour are set on both sides, so none is left drawn.
        {"left line", at(1, 1), "rvActionTableCellLeftBorder1", "a b c|d{R} e{L} f|g h i", ""},
        {"top line", at(1, 1), "rvActionTableCellTopBorder1", "a b{B} c|d e{T} f|g h i", ""},
        {"right line of two", span(0, 0, 1, 0), "rvActionTableCellRightBorder1",
         "a{R} b{L} c|d{R} e{L} f|g h i", ""},
        {"bottom line", at(2, 2), "rvActionTableCellBottomBorder1", "a b c|d e f|g h i{B}", ""},
        {"all lines", at(0, 0), "rvActionTableCellAllBorders1", "a{LTRB} b{L} c|d{T} e f|g h i",
         ""},
        {"no lines", at(1, 1), "rvActionTableCellNoBorders1", "a b{b} c|d{r} e{ltrb} f{l}|g h{t} i",
         ""},
        {"merge", span(0, 0, 1, 1), "rvActionTableMergeCells1", "a b/d e(2x2) c|f|g h i",
         "caret 0,0"},
    };
    for (const TCase &tc : cases)
        QTest::newRow(tc.strName) << tc.Cells << QString::fromLatin1(tc.strAction)
                                  << QString::fromUtf8(tc.strExpected)
                                  << QString::fromLatin1(tc.strSelected);
}

void TestTableCommands::commands()
{
    QFETCH(QRect, cells);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    pcStartTable();
    selectCells(FEditor.get(), cells.top(), cells.left(), cells.bottom(), cells.right());
    QAction *command = FrvAR->fcAction(action);
    QVERIFY(command);
    QVERIFY2(command->isEnabled(), "the command is offered with the caret in the table");
    QTextDocument *doc = FEditor->document();
    // The memo's save timer listens to the document.
    QSignalSpy changed(doc, &QTextDocument::contentsChanged);
    command->trigger();
    QCOMPARE(changed.isEmpty(), expected == strStart);
    QCOMPARE(structure(doc), expected);
    if (!selected.isEmpty())
        QCOMPARE(selection(FEditor.get()), selected);
    // The text around the table is never touched, and tables never multiply.
    QVERIFY(doc->toPlainText().startsWith(QStringLiteral("before")));
    QVERIFY(doc->toPlainText().endsWith(QStringLiteral("after")));
    QCOMPARE(tableCount(doc), expected == "no table" ? 0 : 1);

    const std::unique_ptr<QTextDocument> back = reloaded(doc);
    QVERIFY(back);
    QCOMPARE(structure(back.get()), expected);

    // Every change is one step to undo.
    if (expected != strStart) {
        QVERIFY(FrvAR->rvActionUndo1->isEnabled());
        FrvAR->rvActionUndo1->trigger();
        QCOMPARE(structure(doc), strStart);
        QVERIFY(!doc->isUndoAvailable());
        FrvAR->rvActionRedo1->trigger();
        QCOMPARE(structure(doc), expected);
    }
}

void TestTableCommands::mergeThenSplit_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("expected");
    QTest::newRow("back to single cells") << 2 << 3 << "a b c/d e f _ _|_ _ _|g h i";
    QTest::newRow("two rows") << 2 << 1 << "a b c/d e f(1x3)|_(1x3)|g h i";
    QTest::newRow("two columns of three") << 1 << 2 << "a b c/d e f(2x1) _(2x2)||g h i";
}

void TestTableCommands::mergeThenSplit()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, expected);
    pcStartTable();
    selectCells(FEditor.get(), 0, 0, 1, 2);
    FrvAR->rvActionTableMergeCells1->trigger();
    QCOMPARE(structure(FEditor->document()), QStringLiteral("a b c/d e f(2x3)||g h i"));
    QVERIFY(FrvAR->rvActionTableSplitCells1->isEnabled());
    answerNextDialog([rows, columns](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmSplitCells *>(ADialog);
        QVERIFY(dialog);
        // It offers the cell's own rows and columns, no more.
        QCOMPARE(dialog->edtRows->maximum(), 2);
        QCOMPARE(dialog->edtColumns->maximum(), 3);
        QCOMPARE(dialog->edtRows->value(), 2);
        dialog->edtRows->setValue(rows);
        dialog->edtColumns->setValue(columns);
    });
    FrvAR->rvActionTableSplitCells1->trigger();
    QCOMPARE(structure(FEditor->document()), expected);
    const std::unique_ptr<QTextDocument> back = reloaded(FEditor->document());
    QCOMPARE(structure(back.get()), expected);
    FEditor->document()->undo();
    QCOMPARE(structure(FEditor->document()), QStringLiteral("a b c/d e f(2x3)||g h i"));
}

// In a table Tab and Shift+Tab go from cell to cell, Tab in the last cell adds a row; outside
// a table Tab still types a tab.
void TestTableCommands::tabMovesBetweenCells()
{
    pcStartTable(1);
    QVERIFY(FEditor->findChild<TNQTableKeys *>()); // given when the commands point at it
    selectCells(FEditor.get(), 0, 0, 0, 0);
    QTest::keyClick(FEditor.get(), Qt::Key_Tab);
    QCOMPARE(FEditor->textCursor().selectedText(), QStringLiteral("b"));
    QTest::keyClick(FEditor.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FEditor->textCursor().selectedText(), QStringLiteral("a"));
    selectCells(FEditor.get(), 2, 2, 2, 2);
    QTest::keyClick(FEditor.get(), Qt::Key_Tab);
    QCOMPARE(FEditor->textCursor().currentTable()->rows(), 4);
    QTest::keyClicks(FEditor.get(), QStringLiteral("j"));
    QCOMPARE(structure(FEditor->document()), strStart + QStringLiteral("|j _ _"));
    FEditor->undo(); // the typed letter
    FEditor->undo(); // the new row, one step of its own
    QCOMPARE(structure(FEditor->document()), strStart);
    FEditor->moveCursor(QTextCursor::Start);
    QTest::keyClick(FEditor.get(), Qt::Key_Tab);
    QVERIFY(FEditor->toPlainText().startsWith(QLatin1Char('\t')));
}

void TestTableCommands::statesFollowTheCaret()
{
    pcStartTable(1);
    const QList<QAction *> inTable = {
        FrvAR->rvActionTableInsertColLeft1, FrvAR->rvActionTableDeleteTable1,
        FrvAR->rvActionTableSelectCell1, FrvAR->rvActionTableCellLeftBorder1,
        FrvAR->rvActionTableProperties1};
    // Outside a table only a new table is offered.
    FEditor->moveCursor(QTextCursor::Start);
    QVERIFY(FrvAR->rvActionInsertTable1->isEnabled());
    for (QAction *a : inTable)
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    selectCells(FEditor.get(), 0, 0, 0, 0);
    for (QAction *a : inTable)
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    // A table with lines shows them on every side; a cell's own setting wins.
    QVERIFY(FrvAR->rvActionTableCellLeftBorder1->isChecked());
    FrvAR->rvActionTableCellLeftBorder1->trigger();
    QVERIFY(!FrvAR->rvActionTableCellLeftBorder1->isChecked());
    QVERIFY(FrvAR->rvActionTableCellTopBorder1->isChecked());
    QVERIFY(FrvAR->rvActionTableCellVAlignDefault1->isChecked());
    // Merge wants several cells; split a merged one.
    QVERIFY(!FrvAR->rvActionTableMergeCells1->isEnabled());
    QVERIFY(!FrvAR->rvActionTableSplitCells1->isEnabled());
    selectCells(FEditor.get(), 0, 0, 0, 1);
    QVERIFY(FrvAR->rvActionTableMergeCells1->isEnabled());
    FrvAR->rvActionTableMergeCells1->trigger();
    QVERIFY(!FrvAR->rvActionTableMergeCells1->isEnabled());
    QVERIFY(FrvAR->rvActionTableSplitCells1->isEnabled());
    FrvAR->rvActionTableCellVAlignBottom1->trigger();
    QVERIFY(FrvAR->rvActionTableCellVAlignBottom1->isChecked());
    QVERIFY(!FrvAR->rvActionTableCellVAlignDefault1->isChecked());
    // A read-only memo may select in its table but not change it.
    FEditor->setReadOnly(true);
    FrvAR->pcUpdateStates();
    QVERIFY(FrvAR->rvActionTableSelectTable1->isEnabled());
    QVERIFY(!FrvAR->rvActionTableDeleteTable1->isEnabled());
    QVERIFY(!FrvAR->rvActionInsertTable1->isEnabled());
    FrvAR->rvActionTableDeleteRows1->trigger();
    QCOMPARE(tableCount(FEditor->document()), 1);
}

void TestTableCommands::tableLimitsOfTheContentFile()
{
    // Neither columns nor rows are added past what the content file reads back; the user is
    // told why.
    QStringList told;
    NQMessageBox::setHook([&told](const QString &AText, const QString &, unsigned) {
        told << AText;
        return NQMessageBox::IDOK;
    });
    FEditor->clear();
    QTextCursor c = FEditor->textCursor();
    T::TTableSettings settings;
    settings.nRows = 100;
    settings.nColumns = 1000;
    QVERIFY(T::pcInsertTable(c, settings));
    FEditor->setTextCursor(c);
    FrvAR->rvActionTableInsertColRight1->trigger();
    FrvAR->rvActionTableInsertRowsBelow1->trigger();
    QTextTable *t = firstTable(FEditor->document());
    NQMessageBox::setHook(nullptr);
    QCOMPARE(t->columns(), 1000);
    QCOMPARE(t->rows(), 100);
    QCOMPARE(told.size(), 2);
    QVERIFY(told.first().contains(QStringLiteral("표가 너무 커서")));
    QVERIFY(reloaded(FEditor->document()));
}

void TestTableCommands::pastedTableKeepsItsCells()
{
    // A pasted table is built while the commands watch the editor and read its cells: it
    // must come out whole.
    pcStartTable();
    selectCells(FEditor.get(), 0, 0, 0, 1);
    FrvAR->rvActionTableMergeCells1->trigger();
    QTextTable *t = firstTable(FEditor->document());
    QTextCursor whole(FEditor->document());
    whole.setPosition(t->firstPosition() - 1);
    whole.setPosition(t->lastPosition() + 1, QTextCursor::KeepAnchor);
    FEditor->setTextCursor(whole);
    FrvAR->rvActionCopy1->trigger();
    FEditor->moveCursor(QTextCursor::End);
    FrvAR->rvActionPaste1->trigger();
    const QList<QTextFrame *> frames = FEditor->document()->rootFrame()->childFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(structure(FEditor->document()), QStringLiteral("a b(1x2) c|d e f|g h i"));
    auto *pasted = qobject_cast<QTextTable *>(frames.at(1));
    QVERIFY(pasted);
    QCOMPARE(pasted->rows(), 3);
    QCOMPARE(pasted->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(pasted->cellAt(2, 2).firstCursorPosition().block().text(), QStringLiteral("i"));
}

QTEST_MAIN(TestTableCommands)
#include "tst_tablecommands.moc"

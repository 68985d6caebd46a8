// The "표" commands on a real 3 x 3 table in an editor: each command through its action, the
// resulting structure (cells, spans, cell alignment and lines) compared as it stands, after
// one undo, and after a save and reload through the content file; the dialogs; the grid.
#include "TNQTableKeys.h"
#include "NQTestDialogs.h"
#include "TNQMemoDocumentFile.h"
#include "NQMessageBox.h"
#include "TNQColorButton.h"
#include "TNQTableGeometry.h"
#include "TNQTableGridOverlay.h"
#include "TNQTableWidthEdit.h"
#include "TfrmInsertTable.h"
#include "TfrmSplitCells.h"
#include "TfrmTableProperties.h"
#include "TrvActionsResource.h"
#include "TrvTableCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>

#include <functional>

namespace {
using T = TrvTableCommands;
using NQTestDialogs::answerNextDialog;
using NQTestDialogs::TAnswer;

QTextTable *firstTable(const QTextDocument *ADoc)
{
    for (QTextFrame *f : ADoc->rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(f))
            return t;
    return nullptr;
}

int tableCount(const QTextDocument *ADoc)
{
    int n = 0;
    for (QTextFrame *f : ADoc->rootFrame()->childFrames())
        n += qobject_cast<QTextTable *>(f) ? 1 : 0;
    return n;
}

// A cell's own settings: vertical alignment t/m/b, then each side with a line of its own,
// upper case when drawn, lower case when switched off.
QString cellLook(const QTextTableCell &ACell)
{
    const QTextCharFormat f = ACell.format();
    QString s;
    switch (f.verticalAlignment()) {
    case QTextCharFormat::AlignTop:
        s += 't';
        break;
    case QTextCharFormat::AlignMiddle:
        s += 'm';
        break;
    case QTextCharFormat::AlignBottom:
        s += 'b';
        break;
    default:
        break;
    }
    struct TSide
    {
        int nWidth, nStyle;
        char ch;
    };
    const TSide sides[] = {
        {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle, 'l'},
        {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, 't'},
        {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle, 'r'},
        {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle, 'b'}};
    QString lines;
    for (const TSide &side : sides)
        if (f.hasProperty(side.nWidth))
            lines += f.doubleProperty(side.nWidth) > 0 &&
                             f.intProperty(side.nStyle) != QTextFrameFormat::BorderStyle_None
                         ? QChar(side.ch).toUpper()
                         : QChar(side.ch);
    if (!lines.isEmpty())
        s += (s.isEmpty() ? "" : " ") + lines;
    return s;
}

// The first table as text: rows split by '|', cells by ' ', each cell its text ('_' when
// empty, paragraphs joined by '/'), its span when merged and its own settings in braces.
QString structure(const QTextDocument *ADoc)
{
    const QTextTable *t = firstTable(ADoc);
    if (!t)
        return QStringLiteral("no table");
    QStringList rows;
    for (int r = 0; r < t->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextCursor in = cell.firstCursorPosition();
            in.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QString s = in.selectedText().replace(QChar::ParagraphSeparator, '/');
            if (s.isEmpty())
                s = '_';
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                s += QStringLiteral("(%1x%2)").arg(cell.rowSpan()).arg(cell.columnSpan());
            const QString look = cellLook(cell);
            if (!look.isEmpty())
                s += '{' + look + '}';
            cells << s;
        }
        rows << cells.join(' ');
    }
    return rows.join('|');
}

// The editor's selection: the selected cells, the selected text, or where the caret is.
QString selection(const QTextEdit *AEditor)
{
    const QTextCursor c = AEditor->textCursor();
    T::TCellRange range;
    if (c.hasComplexSelection() && T::fcRange(c, range))
        return QStringLiteral("cells %1,%2 %3x%4")
            .arg(range.nRow)
            .arg(range.nColumn)
            .arg(range.nRows)
            .arg(range.nColumns);
    if (c.hasSelection())
        return "text " + c.selectedText();
    const QTextTable *t = c.currentTable();
    if (!t)
        return QStringLiteral("caret outside");
    const QTextTableCell cell = t->cellAt(c);
    return QStringLiteral("caret %1,%2").arg(cell.row()).arg(cell.column());
}

std::unique_ptr<QTextDocument> reloaded(const QTextDocument *ADoc)
{
    auto doc = std::make_unique<QTextDocument>();
    if (!TNQMemoDocumentFile::fcLoadFromBytes(doc.get(), TNQMemoDocumentFile::fcSaveToBytes(ADoc)))
        return nullptr;
    return doc;
}

// Selects the cells from one to the other; the same cell twice puts the caret in it.
void selectCells(QTextEdit *AEditor, int ARow0, int ACol0, int ARow1, int ACol1)
{
    QTextTable *t = firstTable(AEditor->document());
    QTextCursor c = t->cellAt(ARow0, ACol0).firstCursorPosition();
    if (ARow0 != ARow1 || ACol0 != ACol1)
        c.setPosition(t->cellAt(ARow1, ACol1).firstCursorPosition().position(),
                      QTextCursor::KeepAnchor);
    AEditor->setTextCursor(c);
}

constexpr const char *kStart = "a b c|d e f|g h i";
const QString strStart = QString::fromLatin1(kStart);
} // namespace

Q_DECLARE_METATYPE(TAnswer)

class TestTableCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commands_data();
    void commands();
    void insertTableDialog();
    void propertiesDialog();
    void mergeThenSplit_data();
    void mergeThenSplit();
    void statesFollowTheCaret();
    void tabMovesBetweenCells();
    void tableLimitsOfTheContentFile();
    void gridShowsCellsOfTablesWithoutLines();
    void mouseSizesColumns();
    void gridIsNeverPrinted();
    void pastedTableKeepsItsCells();

private:
    // A paragraph, a borderless 3 x 3 table holding a to i, a paragraph; no undo history.
    void pcStartTable(double ABorder = 0);

    std::unique_ptr<TrvActionsResource> FrvAR;
    std::unique_ptr<QTextEdit> FEditor;
};

void TestTableCommands::init()
{
    FrvAR = std::make_unique<TrvActionsResource>();
    FrvAR->pcSetShortCut();
    FEditor = std::make_unique<QTextEdit>();
    FEditor->resize(500, 400);
    FrvAR->SetControl(FEditor.get());
}

void TestTableCommands::cleanup()
{
    FrvAR->SetControl(nullptr);
    FEditor.reset();
    FrvAR.reset();
}

void TestTableCommands::pcStartTable(double ABorder)
{
    FEditor->setPlainText(QStringLiteral("before\nafter"));
    QTextCursor c(FEditor->document());
    c.movePosition(QTextCursor::EndOfBlock);
    T::TTableSettings settings;
    settings.dBorder = ABorder;
    QTextTable *t = T::pcInsertTable(c, settings);
    QVERIFY(t);
    const char *const texts = "abcdefghi";
    for (int i = 0; i < 9; ++i)
        t->cellAt(i / 3, i % 3).firstCursorPosition().insertText(QString(QChar(texts[i])));
    FEditor->document()->clearUndoRedoStacks();
    QCOMPARE(structure(FEditor->document()), strStart);
}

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

void TestTableCommands::insertTableDialog()
{
    FEditor->setPlainText(QStringLiteral("memo"));
    FEditor->moveCursor(QTextCursor::End);
    answerNextDialog([](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmInsertTable *>(ADialog);
        QVERIFY(dialog);
        dialog->edtRows->setValue(2);
        dialog->edtColumns->setValue(4);
        dialog->edtWidth->SetWidth(QTextLength::FixedLength, 300);
        dialog->edtBorder->setValue(0);
    });
    FrvAR->rvActionInsertTable1->trigger();
    QTextTable *t = firstTable(FEditor->document());
    QVERIFY(t);
    QCOMPARE(t->rows(), 2);
    QCOMPARE(t->columns(), 4);
    QCOMPARE(selection(FEditor.get()), QStringLiteral("caret 0,0"));
    // Typing goes into the new table's cells.
    QTest::keyClicks(FEditor.get(), QStringLiteral("x"));
    QCOMPARE(structure(FEditor->document()), QStringLiteral("x _ _ _|_ _ _ _"));
    const std::unique_ptr<QTextDocument> back = reloaded(FEditor->document());
    const T::TTableSettings s =
        T::fcSettings(firstTable(back.get())->cellAt(0, 0).firstCursorPosition());
    QCOMPARE(s.WidthType, QTextLength::FixedLength);
    QCOMPARE(s.dWidth, 300.0);
    QCOMPARE(s.dBorder, 0.0);
    QCOMPARE(FEditor->document()->toPlainText().left(4), QStringLiteral("memo"));
    // The dialog offers what was chosen last time.
    answerNextDialog([](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmInsertTable *>(ADialog);
        QCOMPARE(dialog->edtColumns->value(), 4);
        QCOMPARE(dialog->edtWidth->WidthType(), QTextLength::FixedLength);
        dialog->reject();
    });
    FrvAR->rvActionInsertTable1->trigger();
    QCOMPARE(tableCount(FEditor->document()), 1);
    // A table alone in a memo goes away whole, leaving the memo empty.
    FEditor->clear();
    answerNextDialog({});
    FrvAR->rvActionInsertTable1->trigger();
    QCOMPARE(tableCount(FEditor->document()), 1);
    FrvAR->rvActionTableDeleteTable1->trigger();
    QCOMPARE(tableCount(FEditor->document()), 0);
    QCOMPARE(FEditor->document()->toPlainText(), QString());
}

void TestTableCommands::propertiesDialog()
{
    pcStartTable(1);
    selectCells(FEditor.get(), 1, 1, 1, 1);
    FrvAR->rvActionTableCellVAlignMiddle1->trigger();
    // Mixed cell alignments are shown as such and left alone unless changed.
    answerNextDialog([](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmTableProperties *>(ADialog);
        QVERIFY(dialog);
        QCOMPARE(dialog->edtBorder->value(), 1);
        QCOMPARE(dialog->cboCellVAlign->currentIndex(), 4);
        dialog->edtWidth->SetWidth(QTextLength::PercentageLength, 80);
        dialog->edtBorder->setValue(2);
        dialog->btnBorderColor->SetColor(Qt::red);
        dialog->edtSpacing->setValue(3);
        dialog->edtPadding->setValue(6);
        dialog->btnBackground->SetColor(Qt::yellow);
        dialog->cboAlign->setCurrentIndex(1);
    });
    FrvAR->rvActionTableProperties1->trigger();
    QCOMPARE(structure(FEditor->document()), QStringLiteral("a b c|d e{m} f|g h i"));
    const std::unique_ptr<QTextDocument> back = reloaded(FEditor->document());
    const T::TTableSettings s =
        T::fcSettings(firstTable(back.get())->cellAt(0, 0).firstCursorPosition());
    QCOMPARE(s.WidthType, QTextLength::PercentageLength);
    QCOMPARE(s.dWidth, 80.0);
    QCOMPARE(s.dBorder, 2.0);
    QCOMPARE(s.BorderColor, QColor(Qt::red));
    QCOMPARE(s.dSpacing, 3.0);
    QCOMPARE(s.dPadding, 6.0);
    QCOMPARE(s.Background, QColor(Qt::yellow));
    QCOMPARE(s.Align, Qt::AlignHCenter);
    QVERIFY(s.isCellVAlignMixed);
    QVERIFY(!firstTable(back.get())->format().borderCollapse()); // room between the cells

    // One alignment for every cell, no spacing, no lines: one undo step brings it back.
    answerNextDialog([](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmTableProperties *>(ADialog);
        dialog->cboCellVAlign->setCurrentIndex(3);
        dialog->edtBorder->setValue(0);
        dialog->edtSpacing->setValue(0);
        dialog->edtWidth->SetWidth(QTextLength::VariableLength, 0);
        dialog->btnBackground->SetColor(QColor());
    });
    FrvAR->rvActionTableProperties1->trigger();
    QCOMPARE(structure(FEditor->document()),
             QStringLiteral("a{b} b{b} c{b}|d{b} e{b} f{b}|g{b} h{b} i{b}"));
    T::TTableSettings now = T::fcSettings(FEditor->textCursor());
    QCOMPARE(now.WidthType, QTextLength::VariableLength);
    QCOMPARE(now.dBorder, 0.0);
    QVERIFY(!now.Background.isValid());
    QVERIFY(firstTable(FEditor->document())->format().borderCollapse());
    FEditor->document()->undo();
    QCOMPARE(structure(FEditor->document()), QStringLiteral("a b c|d e{m} f|g h i"));
    QCOMPARE(T::fcSettings(FEditor->textCursor()).dBorder, 2.0);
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

void TestTableCommands::gridShowsCellsOfTablesWithoutLines()
{
    pcStartTable();
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    FEditor->activateWindow();
    FEditor->setFocus();
    QTRY_VERIFY(FEditor->hasFocus());
    // The grid acts on the editor with the focus and is checked while shown there.
    QVERIFY(!TNQTableGridOverlay::fcIsShown(FEditor.get()));
    FrvAR->rvActionTableGrid1->trigger();
    QVERIFY(TNQTableGridOverlay::fcIsShown(FEditor.get()));
    QVERIFY(FrvAR->rvActionTableGrid1->isChecked());
    // Its lines run between the cells' texts: four across and four down for 3 x 3.
    QTextTable *t = firstTable(FEditor->document());
    const QList<QLineF> lines = TNQTableGeometry::fcCellLines(t);
    QSet<qreal> xs, ys;
    for (const QLineF &l : lines)
        (l.x1() == l.x2() ? xs : ys).insert(l.x1() == l.x2() ? l.x1() : l.y1());
    QCOMPARE(xs.size(), 4);
    QCOMPARE(ys.size(), 4);
    QList<qreal> sortedX = xs.values();
    std::sort(sortedX.begin(), sortedX.end());
    for (int c = 0; c < 3; ++c) {
        const QRect caret = FEditor->cursorRect(t->cellAt(1, c).firstCursorPosition());
        const qreal x = caret.left() + FEditor->horizontalScrollBar()->value();
        QVERIFY2(sortedX[c] <= x && x < sortedX[c + 1], qPrintable(QString::number(c)));
    }
    // The overlay is no part of the document: saving it keeps no trace.
    const QByteArray withGrid = TNQMemoDocumentFile::fcSaveToBytes(FEditor->document());
    FrvAR->rvActionTableGrid1->trigger();
    QVERIFY(!TNQTableGridOverlay::fcIsShown(FEditor.get()));
    QCOMPARE(TNQMemoDocumentFile::fcSaveToBytes(FEditor->document()), withGrid);
}

void TestTableCommands::mouseSizesColumns()
{
    pcStartTable(1);
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    QTextTable *t = firstTable(FEditor->document());
    QWidget *view = FEditor->viewport();
    const QList<qreal> before = TNQTableGeometry::fcColumnEdges(t);
    const QList<qreal> rows = TNQTableGeometry::fcRowEdges(t);
    const int y = int((rows[1] + rows[2]) / 2) - FEditor->verticalScrollBar()->value();
    const auto drag = [&](qreal AFrom, int ABy) {
        const QPoint from(qRound(AFrom), y);
        QTest::mouseMove(view, from);
        QCoreApplication::processEvents(); // the pointer's shape is settled after the others
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, from + QPoint(ABy / 2, 0));
        QTest::mouseMove(view, from + QPoint(ABy, 0));
        QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(ABy, 0));
    };
    // Over the line between the first two columns the pointer offers to size them.
    QTest::mouseMove(view, QPoint(qRound(before[1]), y));
    QTRY_COMPARE(view->cursor().shape(), Qt::SplitHCursor);
    QTest::mouseMove(view, QPoint(qRound(before[1]) + 20, y));
    QTRY_COMPARE(view->cursor().shape(), Qt::IBeamCursor);
    QSignalSpy changed(FEditor->document(), &QTextDocument::contentsChanged);
    drag(before[1], 40);
    QVERIFY(!changed.isEmpty());
    const QList<qreal> after = TNQTableGeometry::fcColumnEdges(t);
    QVERIFY2(qAbs(after[1] - (before[1] + 40)) <= 3, qPrintable(QString::number(after[1])));
    QVERIFY2(qAbs(after[2] - before[2]) <= 3, "the next line stays");
    QVERIFY2(qAbs(after[3] - before[3]) <= 3, "the table keeps its width");
    QVERIFY(!FEditor->textCursor().hasSelection()); // the drag selected no text
    // The widths are part of the table: they travel with the content file and undo at once.
    const std::unique_ptr<QTextDocument> back = reloaded(FEditor->document());
    QCOMPARE(firstTable(back.get())->format().columnWidthConstraints(),
             t->format().columnWidthConstraints());
    QCOMPARE(t->format().columnWidthConstraints().size(), 3);
    QVERIFY(FrvAR->rvActionUndo1->isEnabled());
    FrvAR->rvActionUndo1->trigger();
    QVERIFY(t->format().columnWidthConstraints().isEmpty());
    // The right edge widens the table; a read-only memo cannot be sized.
    const QList<qreal> edges = TNQTableGeometry::fcColumnEdges(t);
    drag(edges[3], -60);
    QVERIFY(TNQTableGeometry::fcColumnEdges(t)[3] < edges[3] - 40);
    FEditor->document()->undo();
    FEditor->setReadOnly(true);
    drag(edges[1], 40);
    QVERIFY(qAbs(TNQTableGeometry::fcColumnEdges(t)[1] - edges[1]) <= 1);
}

namespace {
// The longest run of dark pixels along any row of the first page, printed through Qt's PDF
// printer and rasterised by poppler.
int longestPrintedLine(QTextEdit *AEditor, const QString &ADir)
{
    const QString pdf = ADir + QStringLiteral("/page.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    AEditor->print(&printer);
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {"-r", "60", "-png", "-f", "1", "-l", "1", "-singlefile", pdf,
                       ADir + QStringLiteral("/page")});
    const QImage page(ADir + QStringLiteral("/page.png"));
    if (page.isNull())
        return -1;
    int nLongest = 0;
    for (int y = 0; y < page.height(); ++y) {
        int nRun = 0;
        for (int x = 0; x < page.width(); ++x) {
            nRun = qGray(page.pixel(x, y)) < 230 ? nRun + 1 : 0;
            nLongest = qMax(nLongest, nRun);
        }
    }
    return nLongest;
}
} // namespace

void TestTableCommands::gridIsNeverPrinted()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("needs pdftoppm (poppler-utils)");
    QTemporaryDir dir;
    pcStartTable();
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    TNQTableGridOverlay::pcSetShown(FEditor.get(), true);
    // Text alone makes short runs; a table's lines run across the page.
    const int nWithGrid = longestPrintedLine(FEditor.get(), dir.path());
    QVERIFY(nWithGrid >= 0);
    QVERIFY2(nWithGrid < 60, qPrintable(QString::number(nWithGrid)));
    QTextCursor c = FEditor->textCursor();
    c.setPosition(firstTable(FEditor->document())->firstPosition());
    T::TTableSettings lined = T::fcSettings(c);
    lined.dBorder = 1;
    T::pcSetSettings(c, lined);
    const int nLined = longestPrintedLine(FEditor.get(), dir.path());
    QVERIFY2(nLined > 200, qPrintable(QString::number(nLined)));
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

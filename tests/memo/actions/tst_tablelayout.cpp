// The "표" commands that set a table's look and size, on a real 3 x 3 table in an editor: the
// insert and properties dialogs with what they store in the content file, column widths dragged
// with the mouse, and the grid shown for tables without lines but never printed.
#include "TTableCommandsFixture.h"

#include "NQTestDialogs.h"
#include "TNQColorButton.h"
#include "TNQMemoDocumentFile.h"
#include "TNQTableGeometry.h"
#include "TNQTableGridOverlay.h"
#include "TNQTableWidthEdit.h"
#include "TfrmInsertTable.h"
#include "TfrmTableProperties.h"

#include <QComboBox>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextTable>

#include <algorithm>

namespace {
using NQTestDialogs::answerNextDialog;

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

class TestTableLayout : public TTableCommandsFixture
{
    Q_OBJECT
private slots:
    void insertTableDialog();
    void propertiesDialog();
    void gridShowsCellsOfTablesWithoutLines();
    void mouseSizesColumns();
    void gridIsNeverPrinted();
};

void TestTableLayout::insertTableDialog()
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

void TestTableLayout::propertiesDialog()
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

void TestTableLayout::gridShowsCellsOfTablesWithoutLines()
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

void TestTableLayout::mouseSizesColumns()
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

void TestTableLayout::gridIsNeverPrinted()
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

QTEST_MAIN(TestTableLayout)
#include "tst_tablelayout.moc"

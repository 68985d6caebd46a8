/*
 * Gives each table-command test a plain QTextEdit bound to a fresh TrvActionsResource, and reads
 * tables and selections back as short strings. pcStartTable() builds the 3 x 3 starting table and
 * checks it against strStart. structure() prints the first table, with cellLook() adding each
 * cell's own settings; selectCells() sets the editor's cursor and selection() reads it back.
 */
#include "TTableCommandsFixture.h"

#include <QTest>
#include <QTextCursor>
#include <QTextFrame>

namespace {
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
        // Property ids of a side's width and style in the cell format.
        int nWidth, nStyle;
        char ch;
    };
    const TSide sides[] = {
        {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle, 'l'},
        {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, 't'},
        {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle, 'r'},
        {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle, 'b'}};
    // A cell aligned middle, with a left border of width 1 drawn solid and a top border of width
    // 0, reads "m Lt"; sides never set add nothing.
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
} // namespace

const QString TTableCommandsFixture::strStart = QString::fromLatin1(kStart);

QTextTable *TTableCommandsFixture::firstTable(const QTextDocument *ADoc)
{
    // Only tables directly under the root frame count; a table nested in another frame is not
    // found.
    for (QTextFrame *f : ADoc->rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(f))
            return t;
    return nullptr;
}

int TTableCommandsFixture::tableCount(const QTextDocument *ADoc)
{
    int n = 0;
    for (QTextFrame *f : ADoc->rootFrame()->childFrames())
        n += qobject_cast<QTextTable *>(f) ? 1 : 0;
    return n;
}

QString TTableCommandsFixture::structure(const QTextDocument *ADoc)
{
    const QTextTable *t = firstTable(ADoc);
    if (!t)
        return QStringLiteral("no table");
    QStringList rows;
    for (int r = 0; r < t->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            // cellAt() returns a merged cell at every position it covers; it is printed only at
            // its own top-left position.
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextCursor in = cell.firstCursorPosition();
            in.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // selectedText() marks paragraph breaks with U+2029, written here as '/'.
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

QString TTableCommandsFixture::selection(const QTextEdit *AEditor)
{
    const QTextCursor c = AEditor->textCursor();
    T::TCellRange range;
    // A cell selection also counts as a selection, so it is tested first. When fcRange fails, it
    // falls to the text case.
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

void TTableCommandsFixture::selectCells(QTextEdit *AEditor, int ARow0, int ACol0, int ARow1,
                                        int ACol1)
{
    // The document must already hold a table with these cells.
    QTextTable *t = firstTable(AEditor->document());
    QTextCursor c = t->cellAt(ARow0, ACol0).firstCursorPosition();
    if (ARow0 != ARow1 || ACol0 != ACol1)
        c.setPosition(t->cellAt(ARow1, ACol1).firstCursorPosition().position(),
                      QTextCursor::KeepAnchor);
    AEditor->setTextCursor(c);
}

void TTableCommandsFixture::init()
{
    FrvAR = std::make_unique<TrvActionsResource>();
    FrvAR->pcSetShortCut();
    // A plain QTextEdit, with no data directory or message hook.
    FEditor = std::make_unique<QTextEdit>();
    FEditor->resize(500, 400);
    FrvAR->SetControl(FEditor.get());
}

void TTableCommandsFixture::cleanup()
{
    FrvAR->SetControl(nullptr);
    FEditor.reset();
    FrvAR.reset();
}

void TTableCommandsFixture::pcStartTable(double ABorder)
{
    FEditor->setPlainText(QStringLiteral("before\nafter"));
    QTextCursor c(FEditor->document());
    // The caret sits at the end of "before", so the table goes between the two paragraphs.
    c.movePosition(QTextCursor::EndOfBlock);
    T::TTableSettings settings;
    settings.dBorder = ABorder;
    QTextTable *t = T::pcInsertTable(c, settings);
    QVERIFY(t);
    const char *const texts = "abcdefghi";
    for (int i = 0; i < 9; ++i)
        t->cellAt(i / 3, i % 3).firstCursorPosition().insertText(QString(QChar(texts[i])));
    // The setup is not undoable, so a test's first undo reverts its own command.
    FEditor->document()->clearUndoRedoStacks();
    // A failed check here returns from this helper only; the calling test goes on unless it checks
    // QTest::currentTestFailed().
    QCOMPARE(structure(FEditor->document()), strStart);
}

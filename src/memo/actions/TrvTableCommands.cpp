/*
 * Carries out the table commands on a cursor: inserting and configuring tables, inserting and
 * deleting rows and columns, deleting a table, selecting, vertical alignment, merging and
 * splitting. Most commands first resolve the caret's table and a TCellRange through fcRange. They
 * then change the table inside an edit block, so each command is one undo step, and finally place
 * the cursor at a cell derived from the range. pcForEachCell walks a range and visits each
 * spanning cell once. Commands that grow a table check fcFits first, so none of them exceeds
 * nMaxColumns or nMaxCells.
 */
#include "TrvTableCommands.h"

#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <functional>

namespace {
// The content file refuses larger tables; a command never makes one it could not read back.
bool fcFits(int AnRows, int AnColumns)
{
    // The product is taken in 64 bits so large row and column counts cannot overflow int before
    // the comparison.
    return AnColumns <= TrvTableCommands::nMaxColumns &&
           qint64(AnRows) * AnColumns <= TrvTableCommands::nMaxCells;
}

void pcPlaceIn(QTextCursor &ACursor, QTextTable *ATable, int ARow, int AColumn)
{
    // The row and column are clamped into the table, so after deleting the last rows the caret
    // lands on the new last row.
    const QTextTableCell cell = ATable->cellAt(qBound(0, ARow, ATable->rows() - 1),
                                               qBound(0, AColumn, ATable->columns() - 1));
    ACursor = cell.firstCursorPosition();
}

// Selects the cells from (ARow0, ACol0) to (ARow1, ACol1).
void pcSelectCells(QTextCursor &ACursor, QTextTable *ATable, int ARow0, int ACol0, int ARow1,
                   int ACol1)
{
    // Anchoring in the top-left cell and moving to the end of the bottom-right cell gives Qt's
    // rectangular cell selection.
    QTextCursor c = ATable->cellAt(ARow0, ACol0).firstCursorPosition();
    c.setPosition(ATable->cellAt(ARow1, ACol1).lastCursorPosition().position(),
                  QTextCursor::KeepAnchor);
    ACursor = c;
}

// Brackets a scope as one undo step: the edit block begins on construction and ends on
// destruction, including on early return; copying is disabled so the block is ended exactly once.
class TEditBlock
{
public:
    explicit TEditBlock(QTextDocument *ADoc) : FCursor(ADoc) { FCursor.beginEditBlock(); }
    ~TEditBlock() { FCursor.endEditBlock(); }
    TEditBlock(const TEditBlock &) = delete;
    TEditBlock &operator=(const TEditBlock &) = delete;

private:
    QTextCursor FCursor;
};
} // namespace

QTextTable *TrvTableCommands::fcTable(const QTextCursor &ACursor)
{
    return ACursor.isNull() ? nullptr : ACursor.currentTable();
}

void TrvTableCommands::pcForEachCell(QTextTable *ATable, const TCellRange &ARange,
                                     const std::function<void(QTextTableCell &)> &AVisit)
{
    // Cells are keyed by their first document position, because a merged cell answers cellAt for
    // every grid position it covers.
    QSet<int> seen;
    for (int r = ARange.nRow; r < ARange.nRow + ARange.nRows; ++r)
        for (int c = ARange.nColumn; c < ARange.nColumn + ARange.nColumns; ++c) {
            QTextTableCell cell = ATable->cellAt(r, c);
            if (cell.isValid() && !seen.contains(cell.firstPosition())) {
                seen.insert(cell.firstPosition());
                AVisit(cell);
            }
        }
}

bool TrvTableCommands::fcRange(const QTextCursor &ACursor, TCellRange &ARange)
{
    QTextTable *table = fcTable(ACursor);
    if (!table)
        return false;
    // A rectangular cell selection supplies its own range; if Qt reports no rows or columns, the
    // cell under the caret is used instead.
    if (ACursor.hasComplexSelection()) {
        ACursor.selectedTableCells(&ARange.nRow, &ARange.nRows, &ARange.nColumn, &ARange.nColumns);
        if (ARange.nRows > 0 && ARange.nColumns > 0)
            return true;
    }
    const QTextTableCell cell = table->cellAt(ACursor.position());
    if (!cell.isValid())
        return false;
    // The single-cell range takes the cell's spans, so a merged cell counts as its whole
    // rectangle.
    ARange = {cell.row(), cell.column(), cell.rowSpan(), cell.columnSpan()};
    return true;
}

QTextTable *TrvTableCommands::pcInsertTable(QTextCursor &ACursor, const TTableSettings &ASettings)
{
    // Zero or negative counts become 1.
    const int nRows = qMax(1, ASettings.nRows);
    const int nColumns = qMax(1, ASettings.nColumns);
    // A table that would not fit is not inserted at all, and nullptr tells the caller.
    if (!fcFits(nRows, nColumns))
        return nullptr;
    ACursor.beginEditBlock();
    // The table goes in at the caret; selected text stays where it is.
    ACursor.setPosition(ACursor.position());
    QTextTable *table = ACursor.insertTable(nRows, nColumns, QTextTableFormat());
    // Inside the edit block a cursor does not know the new table yet: it is given directly.
    pcApply(table, ASettings);
    pcLeaveListBefore(table);
    ACursor.endEditBlock();
    // After the block, the caret moves into the first cell, replacing the cursor that inserted the
    // table.
    ACursor = table->cellAt(0, 0).firstCursorPosition();
    return table;
}

void TrvTableCommands::pcLeaveListBefore(QTextTable *ATable)
{
    // Qt lays an empty paragraph just before a table out on the table's top edge, where it
    // takes no room; a list number of that paragraph would be drawn into the first cell.
    // The table takes the empty list paragraph's place in the list instead.
    const QTextBlock before = ATable->document()->findBlock(ATable->firstPosition() - 1);
    // Only an empty paragraph whose length of 1 is just its separator, which sits in a list and
    // ends right before the table, is taken out of its list; the paragraph itself stays.
    if (before.isValid() && before.length() == 1 && before.textList() != nullptr &&
        before.position() + 1 == ATable->firstPosition())
        before.textList()->remove(before);
}

TrvTableCommands::TTableSettings TrvTableCommands::fcSettings(const QTextCursor &ACursor)
{
    TTableSettings s;
    QTextTable *table = fcTable(ACursor);
    if (!table)
        return s;
    const QTextTableFormat tf = table->format();
    s.nRows = table->rows();
    s.nColumns = table->columns();
    s.WidthType = tf.width().type();
    // A variable width is reported to the dialog as 100; other width types keep their raw value.
    s.dWidth = s.WidthType == QTextLength::VariableLength ? 100 : tf.width().rawValue();
    // A border whose style is None is reported as 0.
    s.dBorder = tf.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : tf.border();
    if (tf.borderBrush().style() != Qt::NoBrush)
        s.BorderColor = tf.borderBrush().color();
    // Collapsed borders are reported as spacing 0, matching pcApply, which collapses when spacing
    // is 0 or less.
    s.dSpacing = tf.borderCollapse() ? 0 : tf.cellSpacing();
    s.dPadding = tf.cellPadding();
    if (tf.background().style() != Qt::NoBrush)
        s.Background = tf.background().color();
    // Only the horizontal part of the alignment is kept, and none becomes left.
    s.Align = tf.alignment() & Qt::AlignHorizontal_Mask;
    if (!s.Align)
        s.Align = Qt::AlignLeft;
    bool isFirst = true;
    // If the cells disagree, isCellVAlignMixed is set and CellVAlign keeps the first cell's value.
    pcForEachCell(table, {0, 0, table->rows(), table->columns()}, [&](QTextTableCell &ACell) {
        const QTextCharFormat::VerticalAlignment a = ACell.format().verticalAlignment();
        if (isFirst)
            s.CellVAlign = a;
        else if (a != s.CellVAlign)
            s.isCellVAlignMixed = true;
        isFirst = false;
    });
    return s;
}

void TrvTableCommands::pcSetSettings(QTextCursor &ACursor, const TTableSettings &ASettings)
{
    QTextTable *table = fcTable(ACursor);
    if (!table)
        return;
    const TEditBlock block(ACursor.document());
    pcApply(table, ASettings);
}

void TrvTableCommands::pcApply(QTextTable *ATable, const TTableSettings &ASettings)
{
    QTextTableFormat tf = ATable->format();
    // A variable width removes the width property so the table sizes itself.
    if (ASettings.WidthType == QTextLength::VariableLength)
        tf.clearProperty(QTextFormat::FrameWidth);
    else
        tf.setWidth(QTextLength(ASettings.WidthType, ASettings.dWidth));
    // A border of 0 or less gives width 0 and style None; any positive width draws solid lines.
    const bool hasLines = ASettings.dBorder > 0;
    tf.setBorder(qMax(0.0, ASettings.dBorder));
    tf.setBorderStyle(hasLines ? QTextFrameFormat::BorderStyle_Solid
                               : QTextFrameFormat::BorderStyle_None);
    tf.setBorderBrush(ASettings.BorderColor.isValid() ? ASettings.BorderColor : QColor(Qt::black));
    // Without room between the cells, neighbours share one line instead of drawing two.
    tf.setBorderCollapse(ASettings.dSpacing <= 0);
    tf.setCellSpacing(qMax(0.0, ASettings.dSpacing));
    tf.setCellPadding(qMax(0.0, ASettings.dPadding));
    if (ASettings.Background.isValid())
        tf.setBackground(ASettings.Background);
    else
        tf.clearBackground();
    tf.setAlignment(ASettings.Align);
    ATable->setFormat(tf);
    // A mixed value leaves every cell's own alignment alone; otherwise all cells get the same one,
    // with AlignNormal applied by clearing the property.
    if (!ASettings.isCellVAlignMixed)
        pcForEachCell(ATable, {0, 0, ATable->rows(), ATable->columns()},
                      [&](QTextTableCell &ACell) {
                          QTextCharFormat f = ACell.format();
                          if (ASettings.CellVAlign == QTextCharFormat::AlignNormal)
                              f.clearProperty(QTextFormat::TextVerticalAlignment);
                          else
                              f.setVerticalAlignment(ASettings.CellVAlign);
                          ACell.setFormat(f);
                      });
}

bool TrvTableCommands::fcInsertColumns(QTextCursor &ACursor, bool AisRight)
{
    TCellRange range;
    QTextTable *table = fcTable(ACursor);
    // Without a table or cell the command does nothing but reports success, so no size warning
    // appears.
    if (!fcRange(ACursor, range))
        return true;
    // The table grows by the number of selected columns: with 2 selected in a 3-column table, 5
    // columns are checked.
    if (!fcFits(table->rows(), table->columns() + range.nColumns))
        return false;
    // Inserting right goes after the last selected column and left at the first; the caret then
    // moves to the first new column in the range's top row.
    const int nAt = AisRight ? range.nColumn + range.nColumns : range.nColumn;
    {
        const TEditBlock block(ACursor.document());
        table->insertColumns(nAt, range.nColumns);
    }
    pcPlaceIn(ACursor, table, range.nRow, nAt);
    return true;
}

bool TrvTableCommands::fcInsertRows(QTextCursor &ACursor, bool AisBelow)
{
    TCellRange range;
    QTextTable *table = fcTable(ACursor);
    if (!fcRange(ACursor, range))
        return true;
    if (!fcFits(table->rows() + range.nRows, table->columns()))
        return false;
    const int nAt = AisBelow ? range.nRow + range.nRows : range.nRow;
    {
        const TEditBlock block(ACursor.document());
        table->insertRows(nAt, range.nRows);
    }
    pcPlaceIn(ACursor, table, nAt, range.nColumn);
    return true;
}

void TrvTableCommands::pcDeleteRows(QTextCursor &ACursor)
{
    TCellRange range;
    QTextTable *table = fcTable(ACursor);
    if (!fcRange(ACursor, range))
        return;
    // Removing every row means removing the table, which pcDeleteTable does together with its
    // frame.
    if (range.nRows >= table->rows()) {
        pcDeleteTable(ACursor);
        return;
    }
    {
        const TEditBlock block(ACursor.document());
        table->removeRows(range.nRow, range.nRows);
    }
    pcPlaceIn(ACursor, table, range.nRow, range.nColumn);
}

void TrvTableCommands::pcDeleteColumns(QTextCursor &ACursor)
{
    TCellRange range;
    QTextTable *table = fcTable(ACursor);
    if (!fcRange(ACursor, range))
        return;
    // Removing every column likewise removes the whole table.
    if (range.nColumns >= table->columns()) {
        pcDeleteTable(ACursor);
        return;
    }
    {
        const TEditBlock block(ACursor.document());
        table->removeColumns(range.nColumn, range.nColumns);
    }
    pcPlaceIn(ACursor, table, range.nRow, range.nColumn);
}

void TrvTableCommands::pcDeleteTable(QTextCursor &ACursor)
{
    QTextTable *table = fcTable(ACursor);
    if (!table)
        return;
    QTextCursor c(ACursor.document());
    // The selection reaches one position outside the table on each side, so the whole table frame
    // is removed and the caret stays where the table was.
    c.setPosition(table->firstPosition() - 1);
    c.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    ACursor = c;
}

void TrvTableCommands::pcSelect(QTextCursor &ACursor, TSelect AWhat)
{
    TCellRange range;
    QTextTable *table = fcTable(ACursor);
    if (!fcRange(ACursor, range))
        return;
    // slTable ignores the range; slColumns keeps the selected columns across all rows, slRows the
    // selected rows across all columns, and slCell the range itself.
    const int nLastRow = table->rows() - 1, nLastCol = table->columns() - 1;
    const int r1 = range.nRow + range.nRows - 1, c1 = range.nColumn + range.nColumns - 1;
    switch (AWhat) {
    case slTable:
        pcSelectCells(ACursor, table, 0, 0, nLastRow, nLastCol);
        break;
    case slColumns:
        pcSelectCells(ACursor, table, 0, range.nColumn, nLastRow, c1);
        break;
    case slRows:
        pcSelectCells(ACursor, table, range.nRow, 0, r1, nLastCol);
        break;
    case slCell:
        pcSelectCells(ACursor, table, range.nRow, range.nColumn, r1, c1);
        break;
    }
}

void TrvTableCommands::pcSetVAlign(QTextCursor &ACursor, QTextCharFormat::VerticalAlignment AAlign)
{
    TCellRange range;
    QTextTable *table = fcTable(ACursor);
    if (!fcRange(ACursor, range))
        return;
    const TEditBlock block(ACursor.document());
    pcForEachCell(table, range, [AAlign](QTextTableCell &ACell) {
        QTextCharFormat f = ACell.format();
        if (AAlign == QTextCharFormat::AlignNormal)
            f.clearProperty(QTextFormat::TextVerticalAlignment);
        else
            f.setVerticalAlignment(AAlign);
        ACell.setFormat(f);
    });
}

QTextCharFormat::VerticalAlignment TrvTableCommands::fcVAlign(const QTextCursor &ACursor)
{
    QTextTable *table = fcTable(ACursor);
    if (!table)
        return QTextCharFormat::AlignNormal;
    // Reads only the cell at the caret, not the whole selection.
    return table->cellAt(ACursor.position()).format().verticalAlignment();
}

bool TrvTableCommands::fcCanMerge(const QTextCursor &ACursor)
{
    TCellRange range;
    // Needs a cell selection covering more than one grid cell; a 1x1 selection cannot be merged.
    return ACursor.hasComplexSelection() && fcRange(ACursor, range) &&
           range.nRows * range.nColumns > 1;
}

void TrvTableCommands::pcMerge(QTextCursor &ACursor)
{
    TCellRange range;
    QTextTable *table = fcTable(ACursor);
    // fcRange runs again because the range fcCanMerge computed is local to it.
    if (!fcCanMerge(ACursor) || !fcRange(ACursor, range))
        return;
    {
        const TEditBlock block(ACursor.document());
        table->mergeCells(range.nRow, range.nColumn, range.nRows, range.nColumns);
    }
    pcPlaceIn(ACursor, table, range.nRow, range.nColumn);
}

bool TrvTableCommands::fcCanSplit(const QTextCursor &ACursor)
{
    QTextTable *table = fcTable(ACursor);
    if (!table || ACursor.hasComplexSelection())
        return false;
    const QTextTableCell cell = table->cellAt(ACursor.position());
    return cell.isValid() && (cell.rowSpan() > 1 || cell.columnSpan() > 1);
}

void TrvTableCommands::pcSplit(QTextCursor &ACursor, int AnRows, int AnColumns)
{
    if (!fcCanSplit(ACursor))
        return;
    QTextTable *table = fcTable(ACursor);
    const QTextTableCell cell = table->cellAt(ACursor.position());
    const int nRow = cell.row(), nCol = cell.column();
    const int nSpanRows = cell.rowSpan(), nSpanCols = cell.columnSpan();
    // Requested counts are clamped to 1..span, so a cell spanning 3 rows splits into at most 3
    // rows.
    const int nRows = qBound(1, AnRows, nSpanRows), nCols = qBound(1, AnColumns, nSpanCols);
    // Split into single cells, then join them again into nRows x nCols pieces as even as can be.
    const auto bounds = [](int AnSpan, int AnParts) {
        QList<int> at;
        // Boundaries are span*i/parts in integer division: a span of 5 in 2 parts gives 0, 2, 5,
        // so pieces of 2 and 3.
        for (int i = 0; i <= AnParts; ++i)
            at.append(AnSpan * i / AnParts);
        return at;
    };
    const QList<int> rowAt = bounds(nSpanRows, nRows), colAt = bounds(nSpanCols, nCols);
    {
        const TEditBlock block(ACursor.document());
        // Splitting to 1x1 makes every covered grid position its own cell before the pieces are
        // merged back.
        table->splitCell(nRow, nCol, 1, 1);
        for (int i = 0; i < nRows; ++i)
            for (int j = 0; j < nCols; ++j) {
                const int nR = rowAt[i + 1] - rowAt[i], nC = colAt[j + 1] - colAt[j];
                // Pieces of one grid cell need no merge.
                if (nR * nC > 1)
                    table->mergeCells(nRow + rowAt[i], nCol + colAt[j], nR, nC);
            }
    }
    // The caret ends in the top-left piece.
    pcPlaceIn(ACursor, table, nRow, nCol);
}

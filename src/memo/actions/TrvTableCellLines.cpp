/*
 * Reads and sets the lines on the sides of table cells. A TSide mask picks edges of the selected
 * cell rectangle through fcEdges. Reading asks fcCellHasLine for each edge, which falls back to
 * the table's border when the cell has no width of its own for that side. Writing sets width,
 * style and brush on each edge cell inside one edit block. Where neighbouring cells share a line,
 * it mirrors the change on the opposite side of the adjoining cells.
 */
#include "TrvTableCellLines.h"

#include "TrvTableCommands.h"

#include <QTextTable>

namespace {
using TSide = TrvTableCellLines::TSide;
// The single sides in a fixed order, used to split a mask such as sdAll into its bits.
const TSide arrSides[] = {TrvTableCellLines::sdLeft, TrvTableCellLines::sdTop,
                          TrvTableCellLines::sdRight, TrvTableCellLines::sdBottom};

struct TSideProps
{
    // QTextFormat property ids for one side's width, style and brush, kept as int for hasProperty
    // and setProperty.
    int nWidth, nStyle, nBrush;
};
TSideProps fcProps(TSide ASide)
{
    switch (ASide) {
    case TrvTableCellLines::sdLeft:
        return {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
                QTextFormat::TableCellLeftBorderBrush};
    case TrvTableCellLines::sdTop:
        return {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
                QTextFormat::TableCellTopBorderBrush};
    case TrvTableCellLines::sdRight:
        return {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
                QTextFormat::TableCellRightBorderBrush};
    // Any other value maps to the bottom properties; every caller in this file passes a single
    // side.
    default:
        return {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
                QTextFormat::TableCellBottomBorderBrush};
    }
}

TSide fcOpposite(TSide ASide)
{
    switch (ASide) {
    case TrvTableCellLines::sdLeft:
        return TrvTableCellLines::sdRight;
    case TrvTableCellLines::sdRight:
        return TrvTableCellLines::sdLeft;
    case TrvTableCellLines::sdTop:
        return TrvTableCellLines::sdBottom;
    // As in fcProps, the default case serves sdBottom; only single sides reach here.
    default:
        return TrvTableCellLines::sdTop;
    }
}

bool fcTableHasLines(const QTextTable *ATable)
{
    const QTextTableFormat tf = ATable->format();
    // A positive width whose style is None still counts as no line.
    return tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None;
}

// A cell's own line on a side, else the table's.
bool fcCellHasLine(const QTextTable *ATable, const QTextTableCell &ACell, TSide ASide)
{
    const TSideProps p = fcProps(ASide);
    const QTextCharFormat f = ACell.format();
    // No width on this side means the cell never set its own line, so the table's border decides.
    if (!f.hasProperty(p.nWidth))
        return fcTableHasLines(ATable);
    // A width set without a style counts as a line, while a style of None hides it even with a
    // width.
    return f.doubleProperty(p.nWidth) > 0 &&
           (!f.hasProperty(p.nStyle) ||
            f.intProperty(p.nStyle) != QTextFrameFormat::BorderStyle_None);
}

void pcSetCellLine(const QTextTable *ATable, QTextTableCell &ACell, TSide ASide, bool AisOn)
{
    const TSideProps p = fcProps(ASide);
    QTextCharFormat f = ACell.format();
    const QTextTableFormat tf = ATable->format();
    if (AisOn) {
        // An unset table brush falls back to black so the new line is visible.
        const QBrush brush =
            tf.borderBrush().style() == Qt::NoBrush ? QBrush(Qt::black) : tf.borderBrush();
        // The width is the larger of the table's border and dCellLine: a table border of 0.5 gives
        // 1, a border of 2 gives 2.
        f.setProperty(p.nWidth, qMax(TrvTableCellLines::dCellLine, tf.border()));
        f.setProperty(p.nStyle, int(QTextFrameFormat::BorderStyle_Solid));
        f.setProperty(p.nBrush, brush);
    } else {
        // Switching off writes an explicit zero width rather than clearing it, so fcCellHasLine no
        // longer falls back to the table's lines.
        f.setProperty(p.nWidth, 0.0);
        f.setProperty(p.nStyle, int(QTextFrameFormat::BorderStyle_None));
        f.clearProperty(p.nBrush);
    }
    ACell.setFormat(f);
}

// Where neighbouring cells share one line, the neighbour's side of it is set too, or the
// line would stay drawn from that side.
bool fcSharesLines(const QTextTable *ATable)
{
    const QTextTableFormat tf = ATable->format();
    return tf.borderCollapse() || tf.cellSpacing() <= 0;
}

// The cells along one side of a cell, outside it.
QList<QTextTableCell> fcNeighbours(QTextTable *ATable, const QTextTableCell &ACell, TSide ASide)
{
    QList<QTextTableCell> found;
    const auto add = [&](int ARow, int AColumn) {
        // Positions outside the table are skipped, so a cell on the outer edge has no neighbours
        // on that side.
        if (ARow < 0 || AColumn < 0 || ARow >= ATable->rows() || AColumn >= ATable->columns())
            return;
        const QTextTableCell n = ATable->cellAt(ARow, AColumn);
        // A spanning neighbour covers several grid positions and would otherwise be added once per
        // position.
        for (const QTextTableCell &had : found)
            if (had == n)
                return;
        found.append(n);
    };
    const int r0 = ACell.row(), c0 = ACell.column();
    // A cell at row 1 with rowSpan 2 gives r1 = 2, so its left or right side looks at rows 1 and
    // 2.
    const int r1 = r0 + ACell.rowSpan() - 1, c1 = c0 + ACell.columnSpan() - 1;
    if (ASide == TrvTableCellLines::sdLeft || ASide == TrvTableCellLines::sdRight)
        for (int r = r0; r <= r1; ++r)
            add(r, ASide == TrvTableCellLines::sdLeft ? c0 - 1 : c1 + 1);
    else
        for (int c = c0; c <= c1; ++c)
            add(ASide == TrvTableCellLines::sdTop ? r0 - 1 : r1 + 1, c);
    return found;
}

// The edges (cell, side) that ASide of the range stands for.
QList<QPair<QTextTableCell, TSide>> fcEdges(QTextTable *ATable,
                                            const TrvTableCommands::TCellRange &ARange, TSide ASide)
{
    QList<QPair<QTextTableCell, TSide>> edges;
    const int nLastRow = ARange.nRow + ARange.nRows - 1;
    const int nLastCol = ARange.nColumn + ARange.nColumns - 1;
    TrvTableCommands::pcForEachCell(ATable, ARange, [&](QTextTableCell &ACell) {
        for (const TSide side : arrSides) {
            if (!(ASide & side))
                continue;
            // With sdAll every side of every cell counts; a single side keeps only cells on that
            // edge of the rectangle, e.g. for sdLeft those starting at or before the range's first
            // column.
            bool isOnEdge = ASide == TrvTableCellLines::sdAll;
            if (side == TrvTableCellLines::sdLeft)
                isOnEdge |= ACell.column() <= ARange.nColumn;
            else if (side == TrvTableCellLines::sdRight)
                isOnEdge |= ACell.column() + ACell.columnSpan() - 1 >= nLastCol;
            else if (side == TrvTableCellLines::sdTop)
                isOnEdge |= ACell.row() <= ARange.nRow;
            else
                isOnEdge |= ACell.row() + ACell.rowSpan() - 1 >= nLastRow;
            if (isOnEdge)
                edges.append({ACell, side});
        }
    });
    return edges;
}

} // namespace

bool TrvTableCellLines::fcHasBorder(const QTextCursor &ACursor, TSide ASide)
{
    TrvTableCommands::TCellRange range;
    QTextTable *table = TrvTableCommands::fcTable(ACursor);
    // Without a table or a cell under the caret, no side is reported as having a line.
    if (!TrvTableCommands::fcRange(ACursor, range))
        return false;
    const auto edges = fcEdges(table, range, ASide);
    for (const auto &edge : edges)
        if (!fcCellHasLine(table, edge.first, edge.second))
            return false;
    // An empty edge list gives false, so a side is never reported as on when there are no edges to
    // show it.
    return !edges.isEmpty();
}

void TrvTableCellLines::pcSetBorder(QTextCursor &ACursor, TSide ASide, bool AisOn)
{
    TrvTableCommands::TCellRange range;
    QTextTable *table = TrvTableCommands::fcTable(ACursor);
    if (!TrvTableCommands::fcRange(ACursor, range))
        return;
    // A separate cursor brackets all cell changes in one edit block, so the whole change undoes at
    // once.
    QTextCursor edit(ACursor.document());
    edit.beginEditBlock();
    const bool isShared = fcSharesLines(table);
    // Each edge is set on its own cell; with shared lines, turning off the left side of column 2
    // also clears the right side of column 1.
    for (auto &edge : fcEdges(table, range, ASide)) {
        pcSetCellLine(table, edge.first, edge.second, AisOn);
        if (isShared)
            for (QTextTableCell &n : fcNeighbours(table, edge.first, edge.second))
                pcSetCellLine(table, n, fcOpposite(edge.second), AisOn);
    }
    edit.endEditBlock();
}

void TrvTableCellLines::pcToggleBorder(QTextCursor &ACursor, TSide ASide)
{
    // fcHasBorder is read before any change, so one decision covers every edge of the side.
    pcSetBorder(ACursor, ASide, !fcHasBorder(ACursor, ASide));
}

/*
 * Works out where a table's grid lines fall in document coordinates from the laid-out blocks of
 * its cells. fcContentEdges gathers, for each row and column, the outermost content edges of the
 * cells that start or end there, leaving NaN where none do. fcBoundaries turns those into one more
 * position than there are rows or columns: each inner line halfway between neighbours, each outer
 * line pushed out by the cell gap. Every public call measures the current layout afresh. fcTables
 * lists tables in document order with a table ahead of the tables nested in it.
 */
#include "TNQTableGeometry.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

namespace {
// The content edges of each row and each column: unknown ones are NaN.
struct TContentEdges
{
    // Top and Left come from cells starting in that row or column; Bottom and Right from the row
    // or column where a spanning cell ends.
    QList<qreal> Top, Bottom, Left, Right;
};

TContentEdges fcContentEdges(const QTextTable *ATable)
{
    const int nRows = ATable->rows(), nCols = ATable->columns();
    TContentEdges e{QList<qreal>(nRows, qQNaN()), QList<qreal>(nRows, qQNaN()),
                    QList<qreal>(nCols, qQNaN()), QList<qreal>(nCols, qQNaN())};
    QTextDocument *doc = ATable->document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const auto lower = [](qreal &AAt, qreal AValue) {
        AAt = qIsNaN(AAt) ? AValue : qMin(AAt, AValue);
    };
    const auto higher = [](qreal &AAt, qreal AValue) {
        AAt = qIsNaN(AAt) ? AValue : qMax(AAt, AValue);
    };
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c) {
            const QTextTableCell cell = ATable->cellAt(r, c);
            // cellAt on a covered position returns the spanning cell, whose origin differs, so
            // each cell is measured once, at its origin.
            if (cell.row() != r || cell.column() != c)
                continue;
            // Uniting the first and last block covers the whole cell content, since its middle
            // blocks lie between them.
            const QRectF first = layout->blockBoundingRect(doc->findBlock(cell.firstPosition()));
            const QRectF last = layout->blockBoundingRect(doc->findBlock(cell.lastPosition()));
            const QRectF content = first.united(last);
            lower(e.Top[r], content.top());
            // A cell spanning rows 1 and 2 gives its bottom to row 2, where it ends, not to row 1.
            higher(e.Bottom[r + cell.rowSpan() - 1], content.bottom());
            lower(e.Left[c], content.left());
            higher(e.Right[c + cell.columnSpan() - 1], content.right());
        }
    return e;
}

qreal fcGap(const QTextTable *ATable)
{
    const QTextTableFormat tf = ATable->format();
    // With padding 4 and spacing 2 the gap is 5 when borders are separate and 4 when collapsed.
    return tf.cellPadding() + (tf.borderCollapse() ? 0 : tf.cellSpacing() / 2);
}

QList<qreal> fcBoundaries(const QList<qreal> &AStart, const QList<qreal> &AEnd, qreal AGap)
{
    const int n = int(AStart.size());
    QList<qreal> at(n + 1, qQNaN());
    for (int i = 1; i < n; ++i)
        if (!qIsNaN(AEnd[i - 1]) && !qIsNaN(AStart[i]))
            at[i] = (AEnd[i - 1] + AStart[i]) / 2;
    if (!qIsNaN(AStart[0]))
        at[0] = AStart[0] - AGap;
    if (!qIsNaN(AEnd[n - 1]))
        at[n] = AEnd[n - 1] + AGap;
    // A row or column that no cell starts or ends in takes no room of its own.
    for (int i = 1; i <= n; ++i)
        if (qIsNaN(at[i]))
            at[i] = at[i - 1];
    return at;
}

void pcCollect(QTextFrame *AFrame, QList<QTextTable *> &ATables)
{
    // A table is appended before recursing into it, so tables nested in it follow it in the list.
    for (QTextFrame *child : AFrame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            ATables.append(table);
        pcCollect(child, ATables);
    }
}
} // namespace

QList<qreal> TNQTableGeometry::fcColumnEdges(const QTextTable *ATable)
{
    const TContentEdges e = fcContentEdges(ATable);
    return fcBoundaries(e.Left, e.Right, fcGap(ATable));
}

QList<qreal> TNQTableGeometry::fcRowEdges(const QTextTable *ATable)
{
    const TContentEdges e = fcContentEdges(ATable);
    return fcBoundaries(e.Top, e.Bottom, fcGap(ATable));
}

QList<QLineF> TNQTableGeometry::fcCellLines(const QTextTable *ATable)
{
    const TContentEdges e = fcContentEdges(ATable);
    const qreal dGap = fcGap(ATable);
    const QList<qreal> ys = fcBoundaries(e.Top, e.Bottom, dGap);
    const QList<qreal> xs = fcBoundaries(e.Left, e.Right, dGap);
    const int nRows = ATable->rows(), nCols = ATable->columns();
    QList<QLineF> lines;
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c) {
            const QTextTableCell cell = ATable->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            // A cell starting at column c and spanning 2 runs from line c to line c + 2.
            const qreal x0 = xs[c], x1 = xs[c + cell.columnSpan()];
            const qreal y0 = ys[r], y1 = ys[r + cell.rowSpan()];
            // Each cell draws its top and left lines; right and bottom lines are added only at the
            // last column or row, so a line shared with a neighbour is not drawn twice.
            lines << QLineF(x0, y0, x1, y0) << QLineF(x0, y0, x0, y1);
            if (c + cell.columnSpan() == nCols)
                lines << QLineF(x1, y0, x1, y1);
            if (r + cell.rowSpan() == nRows)
                lines << QLineF(x0, y1, x1, y1);
        }
    return lines;
}

QList<QTextTable *> TNQTableGeometry::fcTables(QTextFrame *AFrame)
{
    QList<QTextTable *> tables;
    pcCollect(AFrame, tables);
    return tables;
}

#pragma once

#include <QLineF>
#include <QList>

class QTextFrame;
class QTextTable;

// Where a table's rows and columns lie on the laid-out document, in document coordinates.
// Qt tells no cell's rectangle; the content of the cells tells where rows and columns lie,
// and a boundary runs halfway between the content of neighbouring rows or columns.
class TNQTableGeometry
{
public:
    // Columns + 1 (rows + 1) boundaries, from the left (top) edge to the right (bottom) one.
    static QList<qreal> fcColumnEdges(const QTextTable *ATable);
    static QList<qreal> fcRowEdges(const QTextTable *ATable);
    // The outline of every cell, merged cells as one.
    static QList<QLineF> fcCellLines(const QTextTable *ATable);
    // Every table inside AFrame, nested ones too, in document order.
    static QList<QTextTable *> fcTables(QTextFrame *AFrame);
};

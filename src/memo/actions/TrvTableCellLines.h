#pragma once

#include <QTextCursor>

// The lines round the cells of "셀 외곽" on the caret's table, each change one undo step.
// A cell's own line on a side wins over the table's lines.
class TrvTableCellLines
{
public:
    // A side stands for that edge of the selected rectangle of cells; sdAll for every edge of
    // every selected cell.
    enum TSide
    {
        sdLeft = 1,
        sdTop = 2,
        sdRight = 4,
        sdBottom = 8,
        sdAll = 15
    };
    // True when every edge the side stands for shows a line (a cell's own or the table's).
    static bool fcHasBorder(const QTextCursor &ACursor, TSide ASide);
    static void pcSetBorder(QTextCursor &ACursor, TSide ASide, bool AisOn);
    // Left, top, right and bottom switch their edges off when all have a line, else on.
    static void pcToggleBorder(QTextCursor &ACursor, TSide ASide);

    // The line an edge gets when switched on: the table's colour, at least one pixel.
    static constexpr double dCellLine = 1;
};

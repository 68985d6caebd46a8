#pragma once

#include "TCalGridCells.h"

#include <QFont>
#include <QRect>
#include <QSize>

#include <array>

// Column widths and row heights of the day grid for one size, and the canvas font fitted to
// its rows.
class TCalGridLayout
{
public:
    // Lays the cells out for ASize and fits AFont to the new row height.
    void pcSize(const QSize &ASize, bool AWeekNumbers, QFont &AFont);
    // Grows or shrinks AFont one pixel at a time until its line height suits the rows.
    void pcFitFont(QFont &AFont) const;

    QSize SizedFor() const { return FSizedFor; }
    int ColWidth(int ACol) const { return FColWidths[ACol]; }
    int RowHeight(int ARow) const { return FRowHeights[ARow]; }
    QRect CellRect(int ACol, int ARow) const;
    // The cell under APos; hidden columns (width 0) are never hit.
    bool fcCellAt(const QPoint &APos, int &ACol, int &ARow) const;

private:
    QSize FSizedFor;
    std::array<int, TCalGridCells::ColCount> FColWidths{};
    std::array<int, TCalGridCells::RowCount> FRowHeights{};
};

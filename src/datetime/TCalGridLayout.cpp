/*
 * Splits the widget's size into column widths and row heights and fits the canvas font to the
 * rows. CellRect and fcCellAt then read the stored sizes.
 */
#include "TCalGridLayout.h"

#include <QFontMetrics>

namespace {

constexpr int cMaxFontHeight = 48;
constexpr int cMinFontHeight = 15;

} // namespace

void TCalGridLayout::pcSize(const QSize &ASize, bool AWeekNumbers, QFont &AFont)
{
    constexpr int cols = TCalGridCells::ColCount;
    constexpr int rows = TCalGridCells::RowCount;
    FSizedFor = ASize;
    const int cw = ASize.width();
    const int ch = ASize.height();
    // Example: the 198 by 120 default size with week numbers gives 24 px day columns and a 30 px
    // week column, rows 1 to 6 of 17 px and an 18 px header. The remainder of each division goes
    // to one edge column or to the header.
    if (AWeekNumbers) {
        for (int c = 1; c < cols; ++c)
            FColWidths[c] = cw / 8;
        FColWidths[0] = cw - 7 * (cw / 8);
    } else {
        FColWidths[0] = 0;
        for (int c = 1; c < cols - 1; ++c)
            FColWidths[c] = cw / 7;
        FColWidths[7] = cw - 6 * (cw / 7);
    }
    for (int r = 1; r < rows; ++r)
        FRowHeights[r] = ch / 7;
    FRowHeights[0] = ch - 6 * (ch / 7);
    pcFitFont(AFont);
}

void TCalGridLayout::pcFitFont(QFont &AFont) const
{
    const int rowHeight = FRowHeights[1];
    int h = QFontMetrics(AFont).height();
    // The pixel size only ever moves one way, so both loops end.
    if (h < rowHeight) {
        while (h < rowHeight - 6 && h < cMaxFontHeight) {
            AFont.setPixelSize(AFont.pixelSize() + 1);
            h = QFontMetrics(AFont).height();
        }
    } else {
        while (h > rowHeight - 1 && h > cMinFontHeight && AFont.pixelSize() > 1) {
            AFont.setPixelSize(AFont.pixelSize() - 1);
            h = QFontMetrics(AFont).height();
        }
    }
}

QRect TCalGridLayout::CellRect(int ACol, int ARow) const
{
    int x = 0;
    for (int c = 0; c < ACol; ++c)
        x += FColWidths[c];
    int y = 0;
    for (int r = 0; r < ARow; ++r)
        y += FRowHeights[r];
    return QRect(x, y, FColWidths[ACol], FRowHeights[ARow]);
}

bool TCalGridLayout::fcCellAt(const QPoint &APos, int &ACol, int &ARow) const
{
    for (int r = 0; r < TCalGridCells::RowCount; ++r)
        for (int c = 0; c < TCalGridCells::ColCount; ++c)
            if (FColWidths[c] > 0 && CellRect(c, r).contains(APos)) {
                ACol = c;
                ARow = r;
                return true;
            }
    return false;
}

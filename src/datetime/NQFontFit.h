#pragma once

#include <QFont>
#include <QFontMetrics>

// A copy of AFont whose line height (ascent + descent) is at most ACellHeight pixels, as
// large as possible: the meaning of a positive font height in the calendar's layout.
inline QFont fcFontForCellHeight(QFont AFont, int ACellHeight)
{
    int px = qMax(1, ACellHeight);
    AFont.setPixelSize(px);
    while (px > 1 && QFontMetrics(AFont).height() > ACellHeight)
        AFont.setPixelSize(--px);
    return AFont;
}

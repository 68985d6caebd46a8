/*
 * Holds the calendar's colours in one array indexed by the TIndex values. It seeds them from the
 * application palette plus fixed colours, and repaints the owning widget when a single colour is
 * set.
 */
#include "TMonthCalColors.h"

#include <QApplication>
#include <QPalette>

TMonthCalColors::TMonthCalColors(QWidget *AOwner) : FOwner(AOwner)
{
    const QPalette pal = QApplication::palette();
    FColors[BackColorIndex] = pal.color(QPalette::Active, QPalette::Base);
    FColors[TextColorIndex] = pal.color(QPalette::Active, QPalette::Text);
    FColors[TitleBackColorIndex] = pal.color(QPalette::Active, QPalette::Highlight);
    FColors[TitleTextColorIndex] = pal.color(QPalette::Active, QPalette::Base);
    FColors[MonthBackColorIndex] = pal.color(QPalette::Active, QPalette::Base);
    FColors[TrailingTextColorIndex] = pal.color(QPalette::Disabled, QPalette::Text);
    FColors[HighlightColorIndex] = QColor(255, 0, 0);
    FColors[BorderColorIndex] = QColor(0, 0, 0);
    FColors[CircleColorIndex] = QColor(255, 0, 0);
    FColors[CommentBackColorIndex] = QColor(215, 220, 225);
    FColors[SatuderColorIndex] = QColor(255, 0, 255);
}

void TMonthCalColors::Assign(const TMonthCalColors &ASource)
{
    FColors = ASource.FColors;
}

void TMonthCalColors::SetColor(int AIndex, const QColor &AValue)
{
    // at() throws std::out_of_range for an index outside 0..ColorCount-1 instead of writing past
    // the array; the repaint below happens only while the owner still exists.
    FColors.at(AIndex) = AValue;
    if (FOwner)
        FOwner->update();
}

/*
 * Each label setter stores its value and asks the surface to redraw. fcTextOrigin places a caption
 * of a given size inside the item's rectangle, using the two alignments and the margin.
 */
#include "TmtVisualizationLabelItem.h"

TmtVisualizationLabelItem::TmtVisualizationLabelItem(TmtVisualizationCollection *ACollection)
    : TmtVisualizationItem(ACollection)
{
}

void TmtVisualizationLabelItem::setCaption(const QString &AValue)
{
    FstrCaption = AValue;
    pcChanged();
}

void TmtVisualizationLabelItem::setInBox(bool AValue)
{
    FisInBox = AValue;
    pcChanged();
}

void TmtVisualizationLabelItem::setBoxLineColor(const QColor &AValue)
{
    FcolBoxLine = AValue;
    pcChanged();
}

void TmtVisualizationLabelItem::setBoxFaceColor(const QColor &AValue)
{
    FcolBoxFace = AValue;
    pcChanged();
}

void TmtVisualizationLabelItem::setFont(const QFont &AValue)
{
    FFont = AValue;
    pcChanged();
}

void TmtVisualizationLabelItem::setFontColor(const QColor &AValue)
{
    FcolFont = AValue;
    pcChanged();
}

void TmtVisualizationLabelItem::setVAlign(TmtVAlign AValue)
{
    FVAlign = AValue;
    pcChanged();
}

void TmtVisualizationLabelItem::setHAlign(TmtHAlign AValue)
{
    FHAlign = AValue;
    pcChanged();
}

void TmtVisualizationLabelItem::setMargin(int AValue)
{
    FnMargin = AValue;
    pcChanged();
}

QPoint TmtVisualizationLabelItem::fcTextOrigin(QSize ATextSize) const
{
    const QRect r = ItemRect();
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    // Left alignment is the default, indented by the margin.
    int x = r.x() + FnMargin;
    // Centring ignores the margin: a 40-wide text in a rectangle at x 10, width 100, starts at 10
    // + 50 - 20 = 40.
    if (FHAlign == mtHACenter)
        x = r.x() + r.width() / 2 - ATextSize.width() / 2;
    else if (FHAlign == mtHARight)
        x = right - ATextSize.width() - FnMargin;
    // Vertical placement follows the same rule; bottom puts the text's lower edge one margin above
    // the rectangle's bottom.
    int y = r.y() + FnMargin;
    if (FVAlign == mtVAMiddle)
        y = r.y() + r.height() / 2 - ATextSize.height() / 2;
    else if (FVAlign == mtVABottom)
        y = bottom - ATextSize.height() - FnMargin;
    return {x, y};
}

/*
 * Stores a bitmap item's blend mode and colour algebra, and asks the surface to redraw when either
 * changes. Each picture pixel goes to mtColorMath with those two settings.
 */
#include "TmtVisualizationBitmapItem.h"

#include "mtColorMath.h"

TmtVisualizationBitmapItem::TmtVisualizationBitmapItem(TmtVisualizationCollection *ACollection)
    : TmtVisualizationItem(ACollection)
{
}

void TmtVisualizationBitmapItem::setBlend(TmtBlendReg AValue)
{
    FmtBlendReg = AValue;
    pcChanged();
}

void TmtVisualizationBitmapItem::setColorAlgebramt(TmtColorAlgebraReg AValue)
{
    FmtColorAlgebraReg = AValue;
    pcChanged();
}

QRgb TmtVisualizationBitmapItem::fcBlendPixel(QRgb ASrc, QRgb ADst, int AMasterAlpha) const
{
    return mtColorMath::fcBlendButtonPixel(FmtBlendReg, FmtColorAlgebraReg, ASrc, ADst,
                                           AMasterAlpha);
}

#pragma once

#include "TmtVisualizationItem.h"

#include <QRgb>

// An item drawn from pictures, with the way its pixels meet the picture under them.
class TmtVisualizationBitmapItem : public TmtVisualizationItem
{
    Q_OBJECT

public:
    explicit TmtVisualizationBitmapItem(TmtVisualizationCollection *ACollection);

    TmtBlendReg Blend() const { return FmtBlendReg; }
    void setBlend(TmtBlendReg AValue);
    TmtColorAlgebraReg ColorAlgebramt() const { return FmtColorAlgebraReg; }
    void setColorAlgebramt(TmtColorAlgebraReg AValue);

    // The derived blend routine: one picture pixel over one background pixel.
    QRgb fcBlendPixel(QRgb ASrc, QRgb ADst, int AMasterAlpha) const;

private:
    TmtBlendReg FmtBlendReg = mtVBBlend;
    TmtColorAlgebraReg FmtColorAlgebraReg = mtColorAdd;
};

#pragma once

#include "mtVisualizationTypes.h"

#include <QRgb>

// Pixel arithmetic of the animated surface. Every result is opaque: the frame buffers and the
// composition never carry transparency.
namespace mtColorMath {

// Hue wraps around (1.1 is 0.1); saturation and lightness are clamped to 0..1.
QRgb fcHSLToRGB(double AH, double AS, double AL);

// AFore over ABack with opacity 0..255, each channel rounded to nearest.
QRgb fcBlend(QRgb AFore, QRgb ABack, int AOpacity);

// Channel-wise colour algebra of a picture pixel ASrc with the background ADst:
// add/sub(background - picture)/div(background * 256 / (picture + 1))/modulate/max/min/
// difference/average/exclusion, each clamped to 0..255.
QRgb fcColorAlgebra(TmtColorAlgebraReg AReg, QRgb ASrc, QRgb ADst);

// One pixel of a button picture ASrc (its own alpha, scaled by AMasterAlpha 0..255) over the
// background ADst. mtVBBlend lays the picture over; mtVBSoft does the same at half its
// opacity; mtVBColor lays the colour algebra of picture and background over instead.
QRgb fcBlendButtonPixel(TmtBlendReg ABlend, TmtColorAlgebraReg AAlgebra, QRgb ASrc, QRgb ADst,
                        int AMasterAlpha);

} // namespace mtColorMath

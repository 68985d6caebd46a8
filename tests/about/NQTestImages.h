#pragma once

#include <QImage>

// Pictures the animated surface's tests build and read back.
namespace NQTestImages {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// A picture of one colour in the surface's own format.
QImage filled(int AW, int AH, QRgb AColor);
// A pixel with its alpha ignored, so that opaque colours compare as written.
QRgb pixel(const QImage &AImage, int AX, int AY);

} // namespace NQTestImages

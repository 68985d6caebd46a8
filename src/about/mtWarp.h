#pragma once

#include <QImage>

#include <cstdint>

class TmtVectorMap;

// Moving a frame through the displacement field.
namespace mtWarp {

// The colour at the 16.16 fixed-point position (AX, AY) of AImage, bilinear between the four
// neighbours at 1/256 pixel; neighbours outside the picture count as AOuter.
QRgb fcSample(const QImage &AImage, std::int32_t AX, std::int32_t AY, QRgb AOuter);

// Every pixel (col, row) of ADst becomes the colour of ASrc at
// (col + displacement x - AMouseX, row + displacement y - AMouseY). Both images must have the
// field's size and a 32-bit format.
void pcWarp(const QImage &ASrc, QImage &ADst, const TmtVectorMap &AMap, double AMouseX,
            double AMouseY, QRgb AOuter);

} // namespace mtWarp

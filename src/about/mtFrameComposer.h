#pragma once

#include <QImage>

#include <array>

class TmtVisualizationCollection;

// What is drawn over the animated picture before it reaches the screen.
namespace mtFrameComposer {

enum TSkin
{
    SkinLeft,
    SkinCenter,
    SkinRight,
    SkinLeftCorner,
    SkinRightCorner,
    SkinCount
};
using TSkins = std::array<QImage, SkinCount>;

// The skin used while the animation is off: left and right parts stretched to fill beside the
// centre part, corners on top at both ends.
void pcDrawSkin(QImage &AImage, const TSkins &ASkins);

// Every visible label: its box, then its caption without background.
void pcDrawLabels(QImage &AImage, const TmtVisualizationCollection &ALabels);

// Every visible button: the picture of its state laid over with its blend routine.
void pcDrawButtons(QImage &AImage, const TmtVisualizationCollection &AButtons);

// Text without background at (AX, AY) (top-left of the text), in the given pixel size.
void pcTextOut(QImage &AImage, int AX, int AY, const QString &AText, QRgb AColor, int APixelSize);

} // namespace mtFrameComposer

#pragma once

#include <QImage>
#include <QPoint>

struct TmtAnimationState;
class TmtRandom;

// What the animation sprinkles into the frame buffer, and the slow drift behind its colours.
namespace mtEffects {

// Once a second: hue, saturation and lightness take a step each, bouncing off their bounds,
// and the shared random number is renewed.
void pcColorDrift(TmtAnimationState &AState, TmtRandom &ARandom);

// New chances for the four effects, the feedback threshold and the feedback parameters.
void pcDrawEffectSettings(TmtAnimationState &AState, TmtRandom &ARandom);

// Opacity 0..254 of pixel (AI, AJ) of a soft blob of side AN: a raised cosine on both axes.
int fcBlobOpacity(int AN, int AI, int AJ);

// A soft blob of side AN around ACentre; with ACombine the colour is first added to the
// pixel under it, which makes overlapping blobs glow.
void pcSoftBlob(QImage &AImage, QPoint ACentre, int AN, QRgb AColor, bool ACombine);

// A line of single pixels from AFrom to ATo, both ends included, clipped to the picture.
void pcLine(QImage &AImage, QPoint AFrom, QPoint ATo, QRgb AColor);

// One effects step: dots, blobs, the orbiting pair and the wandering lines, each by chance.
void pcEffectsStep(QImage &AImage, TmtAnimationState &AState, TmtRandom &ARandom);

} // namespace mtEffects

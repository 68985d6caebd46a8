#pragma once

#include <QImage>

struct TmtAnimationState;

// The echo that lets earlier frames linger. Per pixel: the previous and the current frame are
// averaged; that average gets delta plus a contrast term beta * (r + g + b - 382) / 1024 on
// every channel; the result is laid over the current pixel with opacity alpha / 255; finally the
// pixel fades by gamma / 256 of itself. With every parameter 0 the frame stays as it is.
namespace mtFeedback {

void pcFeedback(QImage &ACurrent, const QImage &APrevious, const TmtAnimationState &AState);

} // namespace mtFeedback

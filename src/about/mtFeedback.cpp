/*
 * Blends each frame with the one before it, pixel by pixel, using the alpha, beta, gamma and delta
 * values of TmtAnimationState. pcFeedback walks the rows and columns both images share and passes
 * every pixel pair to echo, whose result overwrites the current pixel.
 */
#include "mtFeedback.h"

#include "TmtAnimationState.h"

#include <algorithm>

namespace {
constexpr int kMidSum = 382; // r + g + b of mid-grey

int clampChannel(int AValue)
{
    return std::clamp(AValue, 0, 255);
}

QRgb echo(QRgb ACurrent, QRgb APrevious, const TmtAnimationState &S, int AAlpha)
{
    const int r0 = qRed(ACurrent), g0 = qGreen(ACurrent), b0 = qBlue(ACurrent);
    const int r = (r0 + qRed(APrevious)) / 2;
    const int g = (g0 + qGreen(APrevious)) / 2;
    const int b = (b0 + qBlue(APrevious)) / 2;
    // One term serves all three channels. For example, beta 15 and a pair-mean sum of 600 give
    // 15*218/1024 = 3 in integer division, which is then added to delta.
    const int term = S.delta + S.beta * (r + g + b - kMidSum) / 1024;
    const auto channel = [&](int AMean, int ACur) {
        const int lifted = clampChannel(AMean + term);
        // +127 rounds the division by 255. With alpha 255 only the lifted mean remains; with alpha
        // 0 only the current pixel remains.
        const int laid = (lifted * AAlpha + ACur * (255 - AAlpha) + 127) / 255;
        return clampChannel(laid - laid * S.gamma / 256);
    };
    return qRgb(channel(r, r0), channel(g, g0), channel(b, b0));
}
} // namespace

namespace mtFeedback {

void pcFeedback(QImage &ACurrent, const QImage &APrevious, const TmtAnimationState &AState)
{
    // alpha is kept in 0..255 so that both blend weights stay non-negative.
    const int alpha = std::clamp(AState.alpha, 0, 255);
    // Only the overlap of the two sizes is processed; current pixels outside it keep their value.
    const int w = std::min(ACurrent.width(), APrevious.width());
    const int h = std::min(ACurrent.height(), APrevious.height());
    for (int row = 0; row < h; ++row) {
        auto *cur = reinterpret_cast<QRgb *>(ACurrent.scanLine(row));
        const auto *prev = reinterpret_cast<const QRgb *>(APrevious.constScanLine(row));
        for (int col = 0; col < w; ++col)
            cur[col] = echo(cur[col], prev[col], AState, alpha);
    }
}

} // namespace mtFeedback

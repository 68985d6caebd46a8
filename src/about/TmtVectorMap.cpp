/*
 * Holds the per-pixel displacement field that the warp reads. pcBuild maps each pixel to
 * normalised coordinates in [-1,1], asks mtMovement where that point moves, maps the result back
 * to pixels and stores the difference from the pixel's own position in 16.16 fixed point.
 */
#include "TmtVectorMap.h"

#include "TmtRandom.h"
#include "mtMovement.h"
#include "NQRound.h"

#include <algorithm>
#include <cmath>

namespace {
// Normalised coordinate of pixel AIndex across ACount pixels: -1 at the first, 1 at the last.
double normalised(int AIndex, int ACount)
{
    // The max keeps a one-pixel side from dividing by zero: a count of 1 gives -1. Index 4 of 5
    // gives 8/4-1 = 1.
    return 2.0 * AIndex / std::max(ACount - 1, 1) - 1;
}
} // namespace

std::int32_t TmtVectorMap::fcToFixed(double AValue)
{
    // For example, 0.5 px becomes 32768.
    return std::int32_t(fcRoundHalfEven(AValue * kFixedOne));
}

void TmtVectorMap::pcResize(int AWidth, int AHeight)
{
    FnWidth = std::max(AWidth, 0);
    FnHeight = std::max(AHeight, 0);
    // Negative sizes clamp to 0, giving an empty map; every vector starts at zero.
    FVectors.assign(std::size_t(FnWidth) * FnHeight, TFixedVector{0, 0});
}

void TmtVectorMap::pcFill(TFixedVector AVector)
{
    std::fill(FVectors.begin(), FVectors.end(), AVector);
}

void TmtVectorMap::pcBuild(int AWidth, int AHeight, TMovementElement AType, double ARnd,
                           TmtRandom &ARandom)
{
    pcResize(AWidth, AHeight);
    const double halfW = std::max(FnWidth - 1, 1) / 2.0;
    const double halfH = std::max(FnHeight - 1, 1) / 2.0;
    for (int row = 0; row < FnHeight; ++row) {
        const double y = normalised(row, FnHeight);
        for (int col = 0; col < FnWidth; ++col) {
            const QPointF p = mtMovement::fcMovedPoint(AType, normalised(col, FnWidth), y, ARnd);
            // (p+1)*halfW maps [-1,1] back to [0,W-1]. The jitter (r-0.5)/8 lies in [-1/16,1/16).
            const double dx = (p.x() + 1) * halfW - col + (ARandom.fcRandom() - 0.5) / 8;
            const double dy = (p.y() + 1) * halfH - row + (ARandom.fcRandom() - 0.5) / 8;
            pcSet(col, row, {fcToFixed(dx), fcToFixed(dy)});
        }
    }
}

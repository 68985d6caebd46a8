/*
 * Resets the animation state's geometry after a resize.
 */
#include "TmtAnimationState.h"

#include <algorithm>

void TmtAnimationState::pcRecentre(int AWidth, int AHeight)
{
    cx = (AWidth - 1) / 2;
    cy = (AHeight - 1) / 2;
    mx = 0;
    my = 0;
    // The radius is a quarter of the shorter side, but at least 1. For example, 235x153 gives
    // 38.25.
    rho = std::max(std::min(AWidth, AHeight) / 4.0, 1.0);
    for (TWanderPoint &p : points)
        p = {QPoint(cx, cy), QPoint(cx, cy)};
}

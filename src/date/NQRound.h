#pragma once

#include <cfenv>
#include <cmath>

// Nearest integer, halves to the even neighbour: the drawing and movement formulas expect it.
inline int fcRoundHalfEven(double AValue)
{
    const int oldMode = std::fegetround();
    if (oldMode != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const int result = int(std::nearbyint(AValue));
    if (oldMode != FE_TONEAREST)
        std::fesetround(oldMode);
    return result;
}

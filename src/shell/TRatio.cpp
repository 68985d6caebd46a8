#include "TRatio.h"

#include <cmath>

void TRatio::SetWidth(int AValue)
{
    fWidth = AValue;
    fAspectRatio = fHeight != 0 ? float(fWidth) / float(fHeight) : 0.0f;
}

void TRatio::SetHeight(int AValue)
{
    fHeight = AValue;
    fAspectRatio = AValue != 0 ? float(fWidth) / float(AValue) : 0.0f;
}

void TRatio::SetAspectRatio(float AValue)
{
    // The pair is written directly, so the ratio given is the one that stays.
    fAspectRatio = AValue;
    fWidth = 100;
    fHeight = AValue != 0 ? int(std::nearbyint(100.0 / double(AValue))) : 0;
}

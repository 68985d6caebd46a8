#pragma once

#include "TRatio.h"

// Sizing settings of a magnetic window: whether its borders are sizing zones, how wide they
// are, and the aspect ratio kept from the corners.
class TResize
{
public:
    static constexpr int nDefaultBorderWidth = 5;

    bool Enabled() const { return fEnabled; }
    void SetEnabled(bool AValue) { fEnabled = AValue; }
    TRatio &Ratio() { return fRatio; }
    const TRatio &Ratio() const { return fRatio; }
    int BorderWidth() const { return fBorderWidth; }
    void SetBorderWidth(int AValue) { fBorderWidth = AValue; }

private:
    bool fEnabled = false;
    TRatio fRatio;
    int fBorderWidth = nDefaultBorderWidth;
};

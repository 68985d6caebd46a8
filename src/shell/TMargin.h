#pragma once

// Snap distances of a magnetic window, in pixels: Max is the distance inside the work area,
// Min the distance outside it, within which an edge jumps flush.
class TMargin
{
public:
    static constexpr int nDefault = 30;

    bool Enabled() const { return fEnabled; }
    void SetEnabled(bool AValue) { fEnabled = AValue; }
    int LeftMin() const { return FLeftMin; }
    void SetLeftMin(int AValue) { FLeftMin = AValue; }
    int LeftMax() const { return FLeftMax; }
    void SetLeftMax(int AValue) { FLeftMax = AValue; }
    int RightMin() const { return FRightMin; }
    void SetRightMin(int AValue) { FRightMin = AValue; }
    int RightMax() const { return FRightMax; }
    void SetRightMax(int AValue) { FRightMax = AValue; }
    int TopMin() const { return FTopMin; }
    void SetTopMin(int AValue) { FTopMin = AValue; }
    int TopMax() const { return FTopMax; }
    void SetTopMax(int AValue) { FTopMax = AValue; }
    int BottomMin() const { return FBottomMin; }
    void SetBottomMin(int AValue) { FBottomMin = AValue; }
    int BottomMax() const { return FBottomMax; }
    void SetBottomMax(int AValue) { FBottomMax = AValue; }
    // All eight distances at once, as hosts usually want them.
    void SetAll(int AValue);

private:
    int FLeftMin = nDefault;
    int FLeftMax = nDefault;
    int FTopMin = nDefault;
    int FTopMax = nDefault;
    int FRightMin = nDefault;
    int FRightMax = nDefault;
    int FBottomMin = nDefault;
    int FBottomMax = nDefault;
    bool fEnabled = true; // kept for hosts; snapping does not consult it
};

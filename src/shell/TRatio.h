#pragma once

// The aspect ratio a magnetic window keeps while it is sized from a corner. Setting width or
// height recomputes the ratio; setting the ratio resets the pair to 100 wide.
class TRatio
{
public:
    bool Enabled() const { return fEnabled; }
    void SetEnabled(bool AValue) { fEnabled = AValue; }
    int Width() const { return fWidth; }
    void SetWidth(int AValue);
    int Height() const { return fHeight; }
    void SetHeight(int AValue);
    // Width divided by height; 0 means no ratio.
    float AspectRatio() const { return fAspectRatio; }
    void SetAspectRatio(float AValue);

private:
    bool fEnabled = false;
    int fWidth = 0;
    int fHeight = 0;
    float fAspectRatio = 0;
};

#pragma once

#include "mtVisualizationTypes.h"

#include <cstdint>
#include <vector>

class TmtRandom;

// One displacement per pixel in 16.16 fixed point: where each pixel of the next frame is
// sampled from, relative to itself.
class TmtVectorMap
{
public:
    struct TFixedVector
    {
        std::int32_t x;
        std::int32_t y;
    };

    static constexpr int kFixedOne = 65536;
    // A length in pixels to the nearest 1/65536 (halves to even).
    static std::int32_t fcToFixed(double AValue);

    int Width() const { return FnWidth; }
    int Height() const { return FnHeight; }
    void pcResize(int AWidth, int AHeight);

    // Fills the field from the movement formula; every vector gets a jitter of up to 1/16 pixel
    // from ARandom so that no two pixels move in lockstep.
    void pcBuild(int AWidth, int AHeight, TMovementElement AType, double ARnd, TmtRandom &ARandom);

    const TFixedVector &At(int ACol, int ARow) const { return FVectors[index(ACol, ARow)]; }
    void pcSet(int ACol, int ARow, TFixedVector AVector) { FVectors[index(ACol, ARow)] = AVector; }
    void pcFill(TFixedVector AVector);
    const TFixedVector *Row(int ARow) const
    {
        return FVectors.data() + std::size_t(ARow) * FnWidth;
    }

private:
    std::size_t index(int ACol, int ARow) const { return std::size_t(ARow) * FnWidth + ACol; }

    int FnWidth = 0;
    int FnHeight = 0;
    std::vector<TFixedVector> FVectors;
};

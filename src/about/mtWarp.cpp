/*
 * Resamples a frame through a fixed-point displacement field with bilinear filtering. pcWarp walks
 * the rows and columns common to the source, the destination and the map, adds each map vector to
 * the pixel position, subtracts the mouse offset and asks TSource::sample for the colour. fcSample
 * does the same sampling for a single position. TSource reads pixels straight from the source's
 * bits, and neighbours outside the picture take the given outer colour.
 */
#include "mtWarp.h"

#include "TmtVectorMap.h"

#include <algorithm>

namespace {
struct TWeights
{
    int w00, w10, w01, w11; // sum 65536
};

TWeights weights(std::int32_t AX, std::int32_t AY)
{
    // fx and fy are the upper byte of the 16-bit fraction. For example, a fraction of 0x8000 on
    // both axes gives fx = fy = 128 and four weights of 16384 each.
    const int fx = (AX >> 8) & 0xFF;
    const int fy = (AY >> 8) & 0xFF;
    return {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
}

QRgb mix(QRgb A00, QRgb A10, QRgb A01, QRgb A11, const TWeights &W)
{
    const auto channel = [&](int AShift) {
        const int v = int((A00 >> AShift) & 0xFF) * W.w00 + int((A10 >> AShift) & 0xFF) * W.w10 +
                      int((A01 >> AShift) & 0xFF) * W.w01 + int((A11 >> AShift) & 0xFF) * W.w11;
        // +32768 rounds the division by 65536. The sum cannot overflow, since at most 255 * 65536
        // is reached.
        return QRgb((v + 32768) >> 16) << AShift;
    };
    // Alpha is set to opaque whatever the neighbours carried.
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// A picture read straight from its bits: the sampling loop touches every pixel every frame.
struct TSource
{
    const uchar *bits;
    qsizetype bytesPerLine;
    int width;
    int height;

    // Holds raw pointers into AImage, so the image must outlive the TSource and must not be
    // changed in a way that moves its bits.
    explicit TSource(const QImage &AImage)
        : bits(AImage.constBits()), bytesPerLine(AImage.bytesPerLine()), width(AImage.width()),
          height(AImage.height())
    {
    }
    const QRgb *line(int AY) const
    {
        return reinterpret_cast<const QRgb *>(bits + AY * bytesPerLine);
    }
    QRgb pixelOr(int AX, int AY, QRgb AOuter) const
    {
        if (AX < 0 || AY < 0 || AX >= width || AY >= height)
            return AOuter;
        return line(AY)[AX];
    }
    QRgb sample(std::int32_t AX, std::int32_t AY, QRgb AOuter) const
    {
        const int ix = AX >> 16; // arithmetic shift: floor, also left of the picture
        const int iy = AY >> 16;
        const TWeights w = weights(AX, AY);
        // Fast path: all four neighbours are inside, so no neighbour needs a bounds test. The last
        // row and column always go the slow way, where missing neighbours become AOuter.
        if (ix >= 0 && iy >= 0 && ix < width - 1 && iy < height - 1) {
            const QRgb *top = line(iy) + ix;
            const QRgb *bottom = line(iy + 1) + ix;
            return mix(top[0], top[1], bottom[0], bottom[1], w);
        }
        return mix(pixelOr(ix, iy, AOuter), pixelOr(ix + 1, iy, AOuter),
                   pixelOr(ix, iy + 1, AOuter), pixelOr(ix + 1, iy + 1, AOuter), w);
    }
};
} // namespace

namespace mtWarp {

QRgb fcSample(const QImage &AImage, std::int32_t AX, std::int32_t AY, QRgb AOuter)
{
    return TSource(AImage).sample(AX, AY, AOuter);
}

void pcWarp(const QImage &ASrc, QImage &ADst, const TmtVectorMap &AMap, double AMouseX,
            double AMouseY, QRgb AOuter)
{
    const int w = std::min({ASrc.width(), ADst.width(), AMap.Width()});
    const int h = std::min({ASrc.height(), ADst.height(), AMap.Height()});
    const std::int32_t mx = TmtVectorMap::fcToFixed(AMouseX);
    const std::int32_t my = TmtVectorMap::fcToFixed(AMouseY);
    const TSource source(ASrc);
    for (int row = 0; row < h; ++row) {
        const TmtVectorMap::TFixedVector *v = AMap.Row(row);
        auto *out = reinterpret_cast<QRgb *>(ADst.scanLine(row));
        // The vertical start is the same for a whole row. The mouse offset is subtracted, shifting
        // the sampling position against the mouse.
        const std::int32_t y0 = (row << 16) - my;
        for (int col = 0; col < w; ++col)
            out[col] = source.sample((col << 16) + v[col].x - mx, y0 + v[col].y, AOuter);
    }
}

} // namespace mtWarp

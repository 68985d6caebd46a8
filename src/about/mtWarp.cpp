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
    const int fx = (AX >> 8) & 0xFF;
    const int fy = (AY >> 8) & 0xFF;
    return {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
}

QRgb mix(QRgb A00, QRgb A10, QRgb A01, QRgb A11, const TWeights &W)
{
    const auto channel = [&](int AShift) {
        const int v = int((A00 >> AShift) & 0xFF) * W.w00 + int((A10 >> AShift) & 0xFF) * W.w10 +
                      int((A01 >> AShift) & 0xFF) * W.w01 + int((A11 >> AShift) & 0xFF) * W.w11;
        return QRgb((v + 32768) >> 16) << AShift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

QRgb pixelOr(const QImage &AImage, int AX, int AY, QRgb AOuter)
{
    if (AX < 0 || AY < 0 || AX >= AImage.width() || AY >= AImage.height())
        return AOuter;
    return reinterpret_cast<const QRgb *>(AImage.constScanLine(AY))[AX];
}
} // namespace

namespace mtWarp {

QRgb fcSample(const QImage &AImage, std::int32_t AX, std::int32_t AY, QRgb AOuter)
{
    const int ix = AX >> 16; // arithmetic shift: floor, also left of the picture
    const int iy = AY >> 16;
    const TWeights w = weights(AX, AY);
    if (ix >= 0 && iy >= 0 && ix < AImage.width() - 1 && iy < AImage.height() - 1) {
        const auto *top = reinterpret_cast<const QRgb *>(AImage.constScanLine(iy)) + ix;
        const auto *bottom = reinterpret_cast<const QRgb *>(AImage.constScanLine(iy + 1)) + ix;
        return mix(top[0], top[1], bottom[0], bottom[1], w);
    }
    return mix(pixelOr(AImage, ix, iy, AOuter), pixelOr(AImage, ix + 1, iy, AOuter),
               pixelOr(AImage, ix, iy + 1, AOuter), pixelOr(AImage, ix + 1, iy + 1, AOuter), w);
}

void pcWarp(const QImage &ASrc, QImage &ADst, const TmtVectorMap &AMap, double AMouseX,
            double AMouseY, QRgb AOuter)
{
    const int w = std::min({ASrc.width(), ADst.width(), AMap.Width()});
    const int h = std::min({ASrc.height(), ADst.height(), AMap.Height()});
    const std::int32_t mx = TmtVectorMap::fcToFixed(AMouseX);
    const std::int32_t my = TmtVectorMap::fcToFixed(AMouseY);
    for (int row = 0; row < h; ++row) {
        const TmtVectorMap::TFixedVector *v = AMap.Row(row);
        auto *out = reinterpret_cast<QRgb *>(ADst.scanLine(row));
        const std::int32_t y0 = (row << 16) - my;
        for (int col = 0; col < w; ++col)
            out[col] = fcSample(ASrc, (col << 16) + v[col].x - mx, y0 + v[col].y, AOuter);
    }
}

} // namespace mtWarp

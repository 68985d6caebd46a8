/*
 * Colour helpers for the surface: HSL conversion, opacity blending and channel-wise colour
 * algebra. fcBlendButtonPixel combines them to lay one button pixel on the background. Each result
 * is built with qRgb, so input alpha only feeds the opacity and never reaches the output.
 */
#include "mtColorMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
int clampChannel(int AValue)
{
    return std::clamp(AValue, 0, 255);
}

double hueToChannel(double AM1, double AM2, double AHue)
{
    // Wraps the hue into 0..1, so -0.2 becomes 0.8.
    AHue -= std::floor(AHue);
    if (6 * AHue < 1)
        return AM1 + (AM2 - AM1) * AHue * 6;
    if (2 * AHue < 1)
        return AM2;
    if (3 * AHue < 2)
        return AM1 + (AM2 - AM1) * (2.0 / 3.0 - AHue) * 6;
    return AM1;
}

int toChannel(double AValue)
{
    // Scales 0..1 to 0..255 with rounding, so 0.5 gives 128.
    return clampChannel(int(std::lround(AValue * 255)));
}

template <typename TOp> QRgb perChannel(QRgb ASrc, QRgb ADst, TOp AOp)
{
    return qRgb(clampChannel(AOp(qRed(ASrc), qRed(ADst))),
                clampChannel(AOp(qGreen(ASrc), qGreen(ADst))),
                clampChannel(AOp(qBlue(ASrc), qBlue(ADst))));
}
} // namespace

namespace mtColorMath {

QRgb fcHSLToRGB(double AH, double AS, double AL)
{
    const double s = std::clamp(AS, 0.0, 1.0);
    const double l = std::clamp(AL, 0.0, 1.0);
    if (s == 0) {
        const int v = toChannel(l);
        return qRgb(v, v, v);
    }
    // Example: H 0, S 1, L 0.5 gives m2 1 and m1 0. Red's hue of 1/3 lands in the flat m2 part,
    // and blue's -1/3 wraps to 2/3, giving pure red.
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    return qRgb(toChannel(hueToChannel(m1, m2, AH + 1.0 / 3.0)),
                toChannel(hueToChannel(m1, m2, AH)),
                toChannel(hueToChannel(m1, m2, AH - 1.0 / 3.0)));
}

QRgb fcBlend(QRgb AFore, QRgb ABack, int AOpacity)
{
    const int a = std::clamp(AOpacity, 0, 255);
    // The +127 rounds to nearest: 255 over 0 at opacity 128 gives 32767 / 255 = 128.
    const auto mix = [a](int AF, int AB) { return (AF * a + AB * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(AFore), qRed(ABack)), mix(qGreen(AFore), qGreen(ABack)),
                mix(qBlue(AFore), qBlue(ABack)));
}

QRgb fcColorAlgebra(TmtColorAlgebraReg AReg, QRgb ASrc, QRgb ADst)
{
    switch (AReg) {
    case mtColorAdd:
        return perChannel(ASrc, ADst, [](int s, int d) { return s + d; });
    case mtColorSub:
        return perChannel(ASrc, ADst, [](int s, int d) { return d - s; });
    case mtColorDiv:
        // Dividing by s + 1 avoids zero. A dark picture over a light background overflows and is
        // clamped to 255.
        return perChannel(ASrc, ADst, [](int s, int d) { return d * 256 / (s + 1); });
    case mtColorModulate:
        return perChannel(ASrc, ADst, [](int s, int d) { return (s * d + 127) / 255; });
    case mtColorMax:
        return perChannel(ASrc, ADst, [](int s, int d) { return std::max(s, d); });
    case mtColorMin:
        return perChannel(ASrc, ADst, [](int s, int d) { return std::min(s, d); });
    case mtColorDifference:
        return perChannel(ASrc, ADst, [](int s, int d) { return std::abs(s - d); });
    case mtColorAverage:
        return perChannel(ASrc, ADst, [](int s, int d) { return (s + d) / 2; });
    case mtColorExclusion:
        return perChannel(ASrc, ADst, [](int s, int d) { return s + d - (2 * s * d + 127) / 255; });
    }
    // A value outside the listed modes leaves the background unchanged.
    return ADst;
}

QRgb fcBlendButtonPixel(TmtBlendReg ABlend, TmtColorAlgebraReg AAlgebra, QRgb ASrc, QRgb ADst,
                        int AMasterAlpha)
{
    // Picture alpha 255 with master 128 gives opacity 128; mtVBSoft then halves it to 64.
    int opacity = (qAlpha(ASrc) * std::clamp(AMasterAlpha, 0, 255) + 127) / 255;
    QRgb fore = ASrc;
    switch (ABlend) {
    case mtVBBlend:
        break;
    case mtVBSoft:
        opacity /= 2;
        break;
    case mtVBColor:
        fore = fcColorAlgebra(AAlgebra, ASrc, ADst);
        break;
    }
    return fcBlend(fore, ADst, opacity);
}

} // namespace mtColorMath

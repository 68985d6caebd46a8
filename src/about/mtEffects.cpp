/*
 * Draws random effects into a 32-bit frame and drifts the colour state behind them. pcColorDrift
 * and pcDrawEffectSettings update the shared TmtAnimationState: hue, saturation, lightness, rnd,
 * the chances p1..p4 and the feedback parameters alpha..delta. pcEffectsStep then reads those
 * chances and runs the dots, blobs, orbit and wandering lines, which draw through setPixel,
 * pcSoftBlob or pcLine. The orbit and the wandering lines also write back into the state (theta,
 * rho, their steps and the wander points), so each call continues where the last one stopped.
 * Every random number comes from the one TmtRandom passed in, so the order of calls fixes which
 * number each step uses.
 */
#include "mtEffects.h"

#include "TmtAnimationState.h"
#include "TmtRandom.h"
#include "mtColorMath.h"
#include "NQRound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr int kDots = 11;
constexpr int kDotSpread = 200;
constexpr int kMaxBlobs = 50;
constexpr int kBlobDistance = 5;

using mtColorMath::fcHSLToRGB;

// One bounded drift value: a step, and at a bound the value stops there and turns back.
void drift(double &AValue, double &AStep, double ALow, double AHigh, double ARandom)
{
    // For ARandom in 0..1 the move lies between -0.15 and +0.85 of AStep, so the value mostly
    // travels in the step's direction.
    AValue += (ARandom - 0.15) * AStep;
    // Out of range, the value is clamped onto the bound and the step is reversed so the next drift
    // heads inward. For example, H 0.98 with step 0.05 and random 0.9 gives 1.0175, which is
    // clamped to 1, and the step becomes -0.05.
    if (AValue < ALow || AValue > AHigh) {
        AValue = std::clamp(AValue, ALow, AHigh);
        AStep = -AStep;
    }
}

// The raised cosine across a blob of side AN: 0 at the edges, 1 in the middle.
double blobWeight(int AN, int AK)
{
    // A side under 2 divides by 1 so there is no division by zero. For side 5 the divisor is 4,
    // which gives weights 0, 0.5, 1, 0.5, 0 for k = 0..4.
    const double divisor = AN < 2 ? 1 : AN - 1;
    return (1 - std::cos(2 * kPi * AK / divisor)) / 2;
}

int opacity(double AWeightI, double AWeightJ)
{
    // 255*255/256 is just over 254 and the result is truncated. Two weights of 1 give 254, and 0.5
    // against 1 gives 127.
    return int(255.0 * 255.0 * AWeightI * AWeightJ / 256);
}

void setPixel(QImage &AImage, int AX, int AY, QRgb AColor)
{
    // The write is done only inside the picture, so points off the image are dropped without
    // effect; the cast treats each scan line as 32-bit pixels.
    if (AX >= 0 && AY >= 0 && AX < AImage.width() && AY < AImage.height())
        reinterpret_cast<QRgb *>(AImage.scanLine(AY))[AX] = AColor;
}

// Scatters kDots pixels of one colour, with the hue shifted by 0.1, around (cx, cy), spread about
// kDotSpread/2 to each side.
void dots(QImage &AImage, const TmtAnimationState &S, TmtRandom &R)
{
    const QRgb color = fcHSLToRGB(S.H + 0.1, S.S, S.L);
    for (int i = 0; i < kDots; ++i) {
        const int x = S.cx + R.fcRandom(kDotSpread) - kDotSpread / 2;
        const int y = S.cy + R.fcRandom(kDotSpread) - kDotSpread / 2;
        setPixel(AImage, x, y, color);
    }
}

void blobs(QImage &AImage, const TmtAnimationState &S, TmtRandom &R)
{
    // The count and the ring radius work against each other through o = kMaxBlobs - m. Many blobs
    // sit near the centre and are small; few blobs sit far out and are large. For example, m 40
    // draws 41 blobs (the loop includes m) on radius 5*10 = 50, with sides of 11 plus fcRandom(5).
    const int m = R.fcRandom(kMaxBlobs);
    const int o = kMaxBlobs - m;
    // One combine choice is made per call and used by every blob of that call.
    const bool combine = R.fcRandom(2) == 1;
    for (int i = 0; i <= m; ++i) {
        const double phi = R.fcRandom() * 2 * kPi;
        const int side = o + 1 + R.fcRandom(5);
        const QRgb color = fcHSLToRGB(S.rnd + 0.1 * R.fcRandom(), S.rnd, 0.5);
        const QPoint centre(fcRoundHalfEven(S.cx + kBlobDistance * o * std::sin(phi)),
                            fcRoundHalfEven(S.cy + kBlobDistance * o * std::cos(phi)));
        mtEffects::pcSoftBlob(AImage, centre, side, color, combine);
    }
}

void orbit(QImage &AImage, TmtAnimationState &S, TmtRandom &R)
{
    // The hue follows the orbit angle, and saturation and lightness are inverted against the
    // drifting colour, so the pair stands out from the dots.
    const QRgb color = fcHSLToRGB(S.theta / (2 * kPi), 1 - S.S, 1 - S.L);
    const int side = fcRoundHalfEven(S.rho / 5 + 1);
    // The two blobs sit opposite each other, at theta and theta - π, both at distance rho from
    // (cx, cy).
    for (const double angle : {S.theta, S.theta - kPi}) {
        const QPoint centre(fcRoundHalfEven(S.cx + S.rho * std::sin(angle)),
                            fcRoundHalfEven(S.cy + S.rho * std::cos(angle)));
        mtEffects::pcSoftBlob(AImage, centre, side, color, true);
    }
    // theta is not clamped: it may overshoot 0..2π by one step before the reversed step brings it
    // back.
    S.theta -= S.thetaStep;
    if (S.theta < 0 || S.theta > 2 * kPi)
        S.thetaStep = -S.thetaStep;
    S.rho -= S.rhoStep;
    // rho may go negative, so its magnitude is tested. The outer bound is a fresh random fraction
    // of the smaller centre coordinate, so the turning radius changes from call to call.
    const double r = std::abs(S.rho);
    if (r < 1 || r > R.fcRandom() * std::min(S.cx, S.cy))
        S.rhoStep = -S.rhoStep;
}

int wanderStep(int ANow, int ABefore, TmtRandom &R)
{
    // The last movement acts as momentum limited to ±2, plus a nudge of fcRandom(3) - 1. For
    // example, a previous move of +5 counts as +2 before the nudge.
    return std::clamp(ANow - ABefore, -2, 2) + R.fcRandom(3) - 1;
}

void wanderingLines(QImage &AImage, TmtAnimationState &S, TmtRandom &R)
{
    for (TmtAnimationState::TWanderPoint &p : S.points) {
        const QPoint from = p.now;
        const int x =
            std::clamp(from.x() + wanderStep(from.x(), p.before.x(), R), S.cx - 60, S.cx + 80);
        const int y =
            std::clamp(from.y() + wanderStep(from.y(), p.before.y(), R), S.cy - 40, S.cy + 60);
        // before must take the old position before now is replaced, since the next wanderStep
        // measures momentum from their difference.
        p.before = from;
        p.now = QPoint(x, y);
        // Each step is drawn as four parallel one-pixel lines: lightness 0 on the path, 0.4 one
        // row below, 0.6 one row above and 1 one column to the right, with the hue of the outer
        // two jittered.
        mtEffects::pcLine(AImage, from, p.now, fcHSLToRGB(S.H - 0.2 * R.fcRandom(), S.S, 0));
        mtEffects::pcLine(AImage, from + QPoint(0, 1), p.now + QPoint(0, 1),
                          fcHSLToRGB(S.H, S.S, 0.4));
        mtEffects::pcLine(AImage, from - QPoint(0, 1), p.now - QPoint(0, 1),
                          fcHSLToRGB(S.H, S.S, 0.6));
        mtEffects::pcLine(AImage, from + QPoint(1, 0), p.now + QPoint(1, 0),
                          fcHSLToRGB(S.H + 0.2 * R.fcRandom(), S.S, 1));
    }
}
} // namespace

namespace mtEffects {

void pcColorDrift(TmtAnimationState &S, TmtRandom &R)
{
    // Saturation stays within 0.25..0.75, while hue and lightness range over 0..1. rnd is renewed
    // afterwards for the blobs and the effect settings to read.
    drift(S.H, S.stepH, 0, 1, R.fcRandom());
    drift(S.S, S.stepS, 0.25, 0.75, R.fcRandom());
    drift(S.L, S.stepL, 0, 1, R.fcRandom());
    S.rnd = R.fcRandom();
}

void pcDrawEffectSettings(TmtAnimationState &S, TmtRandom &R)
{
    // p1 and p3 always add up to 1, so wandering lines and blobs trade chances; p2 takes the rnd
    // share of what p1 leaves. For example, p1 0.4, rnd 0.5 and p4 0.6 give p2 0.3, p3 0.6 and c
    // 0.475. Then alpha = round(107.5) = 108, beta = round(15.2) = 15, gamma = round(4.75) = 5 and
    // delta = -round(3.325) = -3.
    S.p1 = R.fcRandom();
    S.p2 = (1 - S.p1) * S.rnd;
    S.p3 = 1 - S.p1;
    S.p4 = R.fcRandom();
    S.c = (S.p1 + S.p2 + S.p3 + S.p4) / 4;
    S.alpha = fcRoundHalfEven(100 * S.c + 10 + 100 * S.rnd);
    S.beta = fcRoundHalfEven(32 * S.c + 5 * (S.rnd - 0.5));
    S.gamma = fcRoundHalfEven(5 * (S.rnd - 0.5) + 10 * S.c);
    S.delta = -fcRoundHalfEven(7 * S.c);
}

int fcBlobOpacity(int AN, int AI, int AJ)
{
    return opacity(blobWeight(AN, AI), blobWeight(AN, AJ));
}

void pcSoftBlob(QImage &AImage, QPoint ACentre, int AN, QRgb AColor, bool ACombine)
{
    // A side below 1 draws nothing.
    if (AN < 1)
        return;
    // For an even side the centre falls right of the middle; for example, side 4 at x 10 spans
    // 8..11.
    const int left = ACentre.x() - AN / 2;
    const int top = ACentre.y() - AN / 2;
    // Nothing of the square on the picture: skip the arithmetic (most far blobs are).
    if (left >= AImage.width() || top >= AImage.height() || left + AN <= 0 || top + AN <= 0)
        return;
    // The weights are computed once per index and shared by rows and columns, because the blob
    // uses the same raised cosine on both axes.
    std::vector<double> weights(std::size_t(AN), 0.0);
    for (int k = 0; k < AN; ++k)
        weights[std::size_t(k)] = blobWeight(AN, k);
    for (int j = 0; j < AN; ++j) {
        const int y = top + j;
        if (y < 0 || y >= AImage.height())
            continue;
        auto *line = reinterpret_cast<QRgb *>(AImage.scanLine(y));
        for (int i = 0; i < AN; ++i) {
            const int x = left + i;
            if (x < 0 || x >= AImage.width())
                continue;
            const int a = opacity(weights[std::size_t(i)], weights[std::size_t(j)]);
            // Edge pixels have weight 0 and are skipped rather than blended at zero opacity.
            if (a == 0)
                continue;
            // With ACombine, the colour is first combined with the pixel beneath by mtColorAdd,
            // and the result is then blended at opacity a.
            const QRgb fore =
                ACombine ? mtColorMath::fcColorAlgebra(mtColorAdd, AColor, line[x]) : AColor;
            line[x] = mtColorMath::fcBlend(fore, line[x], a);
        }
    }
}

void pcLine(QImage &AImage, QPoint AFrom, QPoint ATo, QRgb AColor)
{
    // Bresenham's integer line, with dy kept negative and err tracking dx + dy. For (0,0) to
    // (3,1), err starts at 2 and the pixels set are (0,0), (1,0), (2,1), (3,1).
    int x = AFrom.x();
    int y = AFrom.y();
    const int dx = std::abs(ATo.x() - x);
    const int dy = -std::abs(ATo.y() - y);
    const int sx = x < ATo.x() ? 1 : -1;
    const int sy = y < ATo.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        setPixel(AImage, x, y, AColor);
        if (x == ATo.x() && y == ATo.y())
            break;
        const int e2 = 2 * err;
        // On a diagonal step both tests pass, so x and y advance together.
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void pcEffectsStep(QImage &AImage, TmtAnimationState &S, TmtRandom &R)
{
    // Each effect gets its own fresh random draw against its chance, so anywhere from none to all
    // four can run in one step. Later effects draw over earlier ones, so the wandering lines end
    // up on top.
    if (R.fcRandom() < S.p4)
        dots(AImage, S, R);
    if (R.fcRandom() < S.p3)
        blobs(AImage, S, R);
    if (R.fcRandom() < S.p2)
        orbit(AImage, S, R);
    if (R.fcRandom() < S.p1)
        wanderingLines(AImage, S, R);
}

} // namespace mtEffects

/*
 * Implements the displacement formulas, each an update of a point held both as x/y and as polar
 * distance d and angle a. pcApplyMovement selects the formula by TMovementElement and may change
 * any of the four fields. fcMovedPoint builds the polar form of a point, applies the formula and
 * turns d/a back into x/y. A formula can change d/a and x/y independently, so fcMovedPoint adds
 * the direct change of x and y to the polar result.
 */
#include "mtMovement.h"

#include "NQRound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
using mtMovement::TmtPolar;
constexpr double kPi = std::numbers::pi;

void radialRipple(TmtPolar &P, double ARnd, double AFactor)
{
    // The distance is scaled by AFactor, and the angle turns by 0.05*(ARnd - 0.5), within ±0.025
    // radians for ARnd in 0..1.
    P.d *= AFactor;
    P.a += 0.05 * (ARnd - 0.5);
}

// The shared terms of the pond-like movements: the rounded ring number g.
int ringNumber(double AA, const TmtPolar &P)
{
    const double b = std::cos(kPi * std::sqrt(P.x * P.x + P.y * P.y));
    // g comes out as a whole number. For AA 0 at the origin, b is 1 and g = round(11 * 1.01) =
    // round(11.11) = 11.
    return fcRoundHalfEven(11 * (1 - 0.01 * AA) * (0.96 + 0.05 * b));
}

void movement4(TmtPolar &P)
{
    // trunc makes the factor a whole number, so d changes in steps of d/11.
    const double t = std::trunc(11 * (1 - 0.03 * std::sin(7 * (P.x - kPi / 2))) *
                                (0.96 + 0.05 * std::cos(kPi * P.y)));
    P.d = P.d * t / 11;
    P.a = P.a + 0.04 + 0.03 * std::cos(10 * std::abs(P.y));
}

void movement6(TmtPolar &P)
{
    const double c = P.d;
    const double e = P.d * (0.96 + 0.05 * std::cos(kPi * P.d));
    const int g = ringNumber(std::sin(7 * (P.a - kPi / 2)), P);
    // h is 1 on the axes and falls as |x*y| grows. It sets how far d moves from e toward the
    // ring-stepped distance c*g/11.
    const double h = 1 - std::abs(P.x * P.y);
    P.d = e + (c * g / 11 - e) * h;
    P.x = P.x + 0.01 * h * P.x * std::cos(18 * P.y);
    P.y = P.y + 0.01 * h * P.y * std::sin(14 * P.x);
    P.a -= 0.005;
}

void pond(TmtPolar &P)
{
    const double c = P.d;
    const double e = P.d * (0.96 + 0.05 * std::cos(kPi * P.d));
    const int g = ringNumber(std::cos(7 * (P.a - kPi / 20)), P);
    const double h = 1 - std::abs(P.x * P.y);
    const double k = c * g / 11;
    P.d = e + (k - e) * h;
    // Unlike movement6, x here is pulled toward k rather than nudged by a cosine.
    P.x = P.x + h * (k - P.x);
    P.y = P.y + 0.01 * h * P.y * std::sin(14 * P.x);
    P.a -= 0.005;
}

void contour(TmtPolar &P)
{
    const int g = ringNumber(std::cos(7 * (P.a - kPi / 20)), P);
    const double k = g * P.d / 11;
    const double h = 1 - std::abs(P.x * P.y);
    // d, x and y are all pulled toward the same ring-stepped value k, by the same weight h.
    P.d = P.d + (k - P.d) * h;
    P.x = P.x + h * (k - P.x);
    P.y = P.y + h * (k - P.y);
    P.a -= 0.005;
}

void twist(TmtPolar &P, double AT, double ADivisor)
{
    // The angle turns by 0.1*AT³; for example, AT 1 turns it by 0.1 radians. x and y shrink by
    // ADivisor.
    P.a -= 0.1 * AT * AT * AT;
    P.x /= ADivisor;
    P.y /= ADivisor;
}

void spiral(TmtPolar &P, double ARnd, bool AUseSine)
{
    // Inner points turn more than outer ones (0.01 - 0.02d) and d shrinks by 4%. x is then reset
    // from the new polar point plus a random offset, while y is left as it was.
    P.a = P.a + 0.01 - 0.02 * P.d;
    P.d = 0.96 * P.d;
    P.x = P.d * (AUseSine ? std::sin(P.a) : std::cos(P.a)) + 1.0 / 15 - 0.1 * (ARnd - 0.5);
}
} // namespace

namespace mtMovement {

void pcApplyMovement(TMovementElement AType, TmtPolar &P, double ARnd)
{
    switch (AType) {
    case elMovement1:
    case elMovement3:
        // Movement 1 and Movement 3 use the same formula.
        radialRipple(P, ARnd, 0.96 + 0.05 * std::cos(kPi * P.d));
        break;
    case elMovement2:
        radialRipple(P, ARnd, 0.94 + 0.06 * std::cos(32 * ARnd * (P.a - kPi / 2)));
        break;
    case elMovement4:
        movement4(P);
        break;
    case elMovement5:
        spiral(P, ARnd, false);
        break;
    case elMovement6:
        movement6(P);
        break;
    case elMovement7:
        twist(P, std::cos(kPi * P.d / 2) + 0.1 * P.x * P.y, ARnd + 0.9);
        break;
    case elMovement8:
        P.x = P.x + 0.05 * ARnd * std::cos(18 * P.y);
        P.y = P.y + (0.01 + 0.05 * ARnd) * std::sin(14 * P.x);
        break;
    case elMovement9:
        // min caps the cosine's argument at π, so beyond d = 1 the cosine stays at -1.
        P.d = P.d * (0.9974 - 0.03 * (std::cos(std::min(kPi * P.d, kPi)) + ARnd));
        break;
    case elMovementmtLine:
        radialRipple(P, ARnd, 0.8 + 0.5 * std::sin(kPi * P.d));
        break;
    case elMovementmtCircle:
        radialRipple(P, ARnd, std::cos(kPi * P.d) + 0.96 + 0.5 * std::sin(kPi * P.d));
        break;
    case elMovementmtELine:
        radialRipple(P, ARnd, std::cos(kPi * P.d) + 0.96 + 0.5 * std::sin(kPi * P.d / 2));
        break;
    case elMovementmtPond:
        pond(P);
        break;
    case elMovementmtContour:
        contour(P);
        break;
    case elMovementmtMirrorBall:
        twist(P, std::sin(kPi * P.d / 2) + 0.1 * P.x * P.y, ARnd + 0.5);
        break;
    case elMovementmtSeaLine:
        spiral(P, ARnd, true);
        break;
    }
}

QPointF fcMovedPoint(TMovementElement AType, double AX, double AY, double ARnd)
{
    // For example, (0.6, 0.8) gives d 1 and a ≈ 0.927.
    TmtPolar p{AX, AY, std::sqrt(AX * AX + AY * AY), std::atan2(AY, AX)};
    pcApplyMovement(AType, p, ARnd);
    // x and y enter only as differences from the inputs, so a formula that touches only d and a
    // returns the pure polar result.
    return {p.d * std::cos(p.a) + (p.x - AX), p.d * std::sin(p.a) + (p.y - AY)};
}

} // namespace mtMovement

#pragma once

#include <QPoint>

#include <array>

// Everything the animation remembers between steps: centre, mouse displacement, colour drift,
// effect chances, feedback parameters, the orbit and the wandering points.
struct TmtAnimationState
{
    struct TWanderPoint
    {
        QPoint now;
        QPoint before;
    };
    static constexpr int kWanderPoints = 32;

    int cx = 0;
    int cy = 0;
    double mx = 0; // mouse displacement in pixels, 0 unless mouse effects are on
    double my = 0;

    double H = 0; // colour drift: hue 0..1, saturation 0.25..0.75, lightness 0..1
    double S = 0.5;
    double L = 0.5;
    double stepH = 1.0 / 120;
    double stepS = 0.1;
    double stepL = 0.1;
    double rnd = 0; // renewed every second

    double p1 = 0;  // wandering lines
    double p2 = 0;  // orbiting pair
    double p3 = 0;  // soft blobs
    double p4 = 0;  // dots
    double c = 0.7; // feedback threshold
    int alpha = 0;  // feedback parameters; all 0 leave the frame as it is
    int beta = 0;
    int gamma = 0;
    int delta = 0;

    double theta = 0;
    double thetaStep = 0.1;
    double rho = 1;
    double rhoStep = 2;

    std::array<TWanderPoint, kWanderPoints> points{};

    // After a resize: new centre, no mouse displacement, orbit radius from the size and every
    // wandering point back on the centre.
    void pcRecentre(int AWidth, int AHeight);
};

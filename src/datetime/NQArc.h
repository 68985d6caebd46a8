#pragma once

#include <QPainter>

#include <cmath>
#include <numbers>

// An elliptic arc in the box (l, t)-(r, b), right and bottom edges excluded, running
// counter-clockwise from the ray through AStart to the ray through AEnd (the rays start at
// the box's centre), as the calendar's hand-drawn circles are described.
inline void pcDrawArc(QPainter &APainter, int l, int t, int r, int b, QPoint AStart, QPoint AEnd)
{
    const double cx = (l + r) / 2.0;
    const double cy = (t + b) / 2.0;
    const double a = qMax(1, r - l) / 2.0;
    const double h = qMax(1, b - t) / 2.0;
    // Qt measures arcs by the parameter of the ellipse, y up.
    const auto angle = [&](const QPoint &P) {
        return std::atan2(-(P.y() - cy) / h, (P.x() - cx) / a) * 180.0 / std::numbers::pi;
    };
    const double start = angle(AStart);
    double span = angle(AEnd) - start;
    while (span <= 0)
        span += 360;
    APainter.drawArc(QRect(l, t, r - l - 1, b - t - 1), int(std::lround(start * 16)),
                     int(std::lround(span * 16)));
}

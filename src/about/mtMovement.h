#pragma once

#include "mtVisualizationTypes.h"

#include <QPointF>

// The sixteen movement formulas that shape the displacement field. Coordinates are normalised
// to -1..1 across the surface; d and a are the polar form of (x, y).
namespace mtMovement {

struct TmtPolar
{
    double x;
    double y;
    double d;
    double a;
};

// Applies the update of AType to APoint; ARnd is the drift's random number of the moment.
void pcApplyMovement(TMovementElement AType, TmtPolar &APoint, double ARnd);

// Where the point (AX, AY) is taken from: the polar result turned back to x/y, plus whatever
// the formula moved x and y by directly.
QPointF fcMovedPoint(TMovementElement AType, double AX, double AY, double ARnd);

} // namespace mtMovement

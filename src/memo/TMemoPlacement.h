#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

// Where a new memo opens: not exactly over another memo, or the user would see one memo
// where there are two.
namespace TMemoPlacement {

// The top-left corner for ARect: stepped down and right by AnStep while another window's
// corner is already there, starting again at the work area's corner when it would leave it.
QPoint fcFreePosition(const QRect &ARect, const QList<QPoint> &AOthers, const QRect &AWorkArea,
                      int AnStep);

// Moves AWindow off any shown window of its own class that stands at the same place.
void pcAvoidCover(QWidget *AWindow, int AnStep);

} // namespace TMemoPlacement

#pragma once

#include <QPoint>
#include <Qt>

class TmtVisualizationCollection;
class TmtVisualizationItem;
class TmtVisualizationButtonItem;

// The mouse as the surface's items see it: which item a point hits, their over/down states
// and their events. Each call says whether anything visible changed.
class TmtItemMouse
{
public:
    TmtItemMouse(TmtVisualizationCollection &AButtons, TmtVisualizationCollection &ALabels);

    // The hit item of the collection with the highest index, or nothing.
    static TmtVisualizationItem *fcTopHit(const TmtVisualizationCollection &AItems, QPoint APoint);
    // The first button hit, or nothing.
    TmtVisualizationButtonItem *fcFirstHitButton(QPoint APoint) const;

    // Buttons under APoint become over and get OnMouseMove; the others go back from over to
    // normal. AHintButton receives the first hit button (for its hint), or nothing.
    bool pcMove(QPoint APoint, Qt::KeyboardModifiers AShift,
                TmtVisualizationButtonItem **AHintButton);
    // The topmost hit button, else label, goes down; returns it (nothing: nothing hit).
    TmtVisualizationItem *pcPress(QPoint APoint, Qt::MouseButton AButton,
                                  Qt::KeyboardModifiers AShift);
    // Every down item goes back to normal; the hit one that was down gets OnMouseUp.
    bool pcRelease(QPoint APoint, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift);
    // Returns false when nothing was hit (the surface then fires its own click).
    bool pcClick(QPoint APoint);
    bool pcEnter(QPoint APoint);
    bool pcLeave(QPoint APoint);

private:
    TmtVisualizationCollection &FButtons;
    TmtVisualizationCollection &FLabels;
};

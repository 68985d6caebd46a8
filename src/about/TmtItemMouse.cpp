/*
 * Turns the surface's mouse events into over, down and normal states and into signals on the items
 * of two collections, buttons and labels. Press and release look for a hit button first and fall
 * back to labels only when none is hit, while move tracks buttons alone. When hits overlap, press
 * and release take the hit item with the highest index, whereas click and the hint take the first
 * hit button. Most methods return whether any item's state changed, so the caller can ask for a
 * redraw; pcClick instead returns whether anything was hit.
 */
#include "TmtItemMouse.h"

#include "TmtVisualizationButtonItem.h"
#include "TmtVisualizationCollection.h"

namespace {
template <typename TFn> void forEach(TmtVisualizationCollection &AItems, TFn AFn)
{
    for (int i = 0; i < AItems.Count(); ++i)
        AFn(AItems.Items(i));
}
} // namespace

TmtItemMouse::TmtItemMouse(TmtVisualizationCollection &AButtons,
                           TmtVisualizationCollection &ALabels)
    : FButtons(AButtons), FLabels(ALabels)
{
}

TmtVisualizationItem *TmtItemMouse::fcTopHit(const TmtVisualizationCollection &AItems,
                                             QPoint APoint)
{
    // Scans from the last index down, so when items overlap the one with the highest index wins.
    for (int i = AItems.Count() - 1; i >= 0; --i)
        if (AItems.Items(i)->fcHitTest(APoint))
            return AItems.Items(i);
    return nullptr;
}

TmtVisualizationButtonItem *TmtItemMouse::fcFirstHitButton(QPoint APoint) const
{
    for (int i = 0; i < FButtons.Count(); ++i)
        if (FButtons.Items(i)->fcHitTest(APoint))
            return static_cast<TmtVisualizationButtonItem *>(FButtons.Items(i));
    return nullptr;
}

bool TmtItemMouse::pcMove(QPoint APoint, Qt::KeyboardModifiers AShift,
                          TmtVisualizationButtonItem **AHintButton)
{
    bool changed = false;
    *AHintButton = fcFirstHitButton(APoint);
    forEach(FButtons, [&](TmtVisualizationItem *AItem) {
        if (AItem->fcHitTest(APoint)) {
            // A pressed button stays down while the pointer moves over it.
            if (AItem->MouseAction() == mtMouseNormal) {
                AItem->setMouseAction(mtMouseOver);
                changed = true;
            }
            emit AItem->OnMouseMove(AItem, AShift, APoint.x(), APoint.y());
        } else if (AItem->MouseAction() == mtMouseOver) {
            AItem->setMouseAction(mtMouseNormal);
            changed = true;
        }
    });
    return changed;
}

TmtVisualizationItem *TmtItemMouse::pcPress(QPoint APoint, Qt::MouseButton AButton,
                                            Qt::KeyboardModifiers AShift)
{
    // Labels are consulted only when no button is under the point.
    TmtVisualizationItem *item = fcTopHit(FButtons, APoint);
    if (!item)
        item = fcTopHit(FLabels, APoint);
    if (item) {
        item->setMouseAction(mtMouseDown);
        emit item->OnMouseDown(item, AButton, AShift, APoint.x(), APoint.y());
    }
    return item;
}

bool TmtItemMouse::pcRelease(QPoint APoint, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift)
{
    TmtVisualizationItem *hit = fcTopHit(FButtons, APoint);
    if (!hit)
        hit = fcTopHit(FLabels, APoint);
    bool changed = false;
    // Every item that is down goes back to normal, even one no longer under the pointer, so
    // pressing, dragging off and releasing still clears it. Only the hit item gets OnMouseUp.
    const auto release = [&](TmtVisualizationItem *AItem) {
        if (AItem->MouseAction() != mtMouseDown)
            return;
        AItem->setMouseAction(mtMouseNormal);
        changed = true;
        if (AItem == hit)
            emit AItem->OnMouseUp(AItem, AButton, AShift, APoint.x(), APoint.y());
    };
    forEach(FButtons, release);
    forEach(FLabels, release);
    return changed;
}

bool TmtItemMouse::pcClick(QPoint APoint)
{
    // The first hit button takes the whole click, and labels are not visited. A check button flips
    // its state before OnClick, so slots see the new state.
    if (TmtVisualizationButtonItem *button = fcFirstHitButton(APoint)) {
        if (button->ButtonType() == mtButtonCheck)
            button->setButtonCheckState(!button->ButtonCheckState());
        emit button->OnClick(button);
        return true;
    }
    bool hitAny = false;
    // Every hit label gets OnClick, not just the topmost one.
    forEach(FLabels, [&](TmtVisualizationItem *AItem) {
        if (AItem->fcHitTest(APoint)) {
            hitAny = true;
            emit AItem->OnClick(AItem);
        }
    });
    return hitAny;
}

bool TmtItemMouse::pcEnter(QPoint APoint)
{
    bool changed = false;
    const auto enter = [&](TmtVisualizationItem *AItem) {
        if (!AItem->fcHitTest(APoint))
            return;
        AItem->setMouseAction(mtMouseOver);
        changed = true;
        emit AItem->OnMouseEnter(AItem);
    };
    forEach(FButtons, enter);
    forEach(FLabels, enter);
    return changed;
}

bool TmtItemMouse::pcLeave(QPoint APoint)
{
    bool changed = false;
    const auto leave = [&](TmtVisualizationItem *AItem) {
        // Resets every item whatever its position. OnMouseLeave goes only to items still under the
        // point the caller passes.
        if (AItem->MouseAction() != mtMouseNormal) {
            AItem->setMouseAction(mtMouseNormal);
            changed = true;
        }
        if (AItem->fcHitTest(APoint))
            emit AItem->OnMouseLeave(AItem);
    };
    forEach(FButtons, leave);
    forEach(FLabels, leave);
    return changed;
}

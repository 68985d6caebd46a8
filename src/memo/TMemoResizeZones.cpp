/*
 * Turns hovering and pressing near the memo's edges into window-manager resizes. One event filter
 * on the editor, its viewport and the background panel maps each mouse event into the editor's or
 * the panel's coordinates and sorts it into one of nine zones. Hovering sets the zone's cursor; a
 * left press in a border zone disarms any pending drag move and starts a system resize, while a
 * Ctrl+Alt left press on the editor arms the drag move instead.
 */
#include "TMemoResizeZones.h"

#include "TMemoDragMove.h"
#include "TNQFramePanel.h"
#include "TNQRichEdit.h"
#include "TfrmMemo.h"

#include <QAction>
#include <QMouseEvent>
#include <QWindow>

TMemoResizeZones::TMemoResizeZones(TfrmMemo *AMemo)
    : QObject(AMemo), FMemo(AMemo), Frve(AMemo->rve()), FrveViewport(AMemo->rve()->viewport()),
      FpnlBack(AMemo->pnlBack())
{
    // Filtering the editor, its viewport and the panel lets presses on the text, on the margin
    // beside it and on the background all be caught.
    for (QWidget *control : {Frve, FrveViewport, FpnlBack})
        control->installEventFilter(this);
    // The resize cursor follows the pointer without a button held.
    Frve->setMouseTracking(true);
    FpnlBack->setMouseTracking(true);
}

// Zones: 1 to 3 the top row left to right, 4 and 5 the left and right sides, 6 to 8 the bottom
// row, 0 inside. With T = 0, X = W - 3 and Y = H - 3 give bottom and right, zone 8. T moves the
// bottom band up by the title's height.
int TMemoResizeZones::fcBorderZone(const QPoint &APos, const QSize &AClientSize, int AnTitleHeight)
{
    const int W = AClientSize.width();
    const int H = AClientSize.height();
    const int T = AnTitleHeight;
    const int X = APos.x();
    const int Y = APos.y();
    const int b = kBorderZone;
    const bool isLeft = X < b;
    const bool isRight = X > W - 6;
    const bool isMiddleX = X > b && X < W - 6;
    const bool isTop = Y < b;
    const bool isBottom = Y > H - T - 6;
    const bool isMiddleY = Y > b && Y < H - T - 6;
    if (isTop)
        return isLeft ? 1 : isMiddleX ? 2 : isRight ? 3 : 0;
    if (isMiddleY)
        return isLeft ? 4 : isRight ? 5 : 0;
    if (isBottom)
        return isLeft ? 6 : isMiddleX ? 7 : isRight ? 8 : 0;
    return 0;
}

int TMemoResizeZones::fcGetBorderZone(const QPoint &APos, bool AisEditor) const
{
    // A title height counts only for the editor, and only while the title panel shows, mini mode
    // is off and the title is set on top.
    const bool isTitleAbove = AisEditor && FMemo->pnlMove()->isVisible() && !FMemo->MiniMode() &&
                              FMemo->Entries().mnuTitleOnTop->isChecked();
    return fcBorderZone(APos, FMemo->size(), isTitleAbove ? TfrmMemo::kTitleHeight : 0);
}

void TMemoResizeZones::pcBorderMouseMove(QWidget *ATarget, const QPoint &APos, bool AisEditor)
{
    // Indexed by zone: 1 and 8 share one diagonal, 3 and 6 the other, 2 and 7 are vertical, 4 and
    // 5 horizontal.
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,     Qt::SizeFDiagCursor, Qt::SizeVerCursor,
        Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeHorCursor,
        Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor};
    const int zone = fcGetBorderZone(APos, AisEditor);
    if (zone == 0)
        ATarget->setCursor(ATarget == FrveViewport ? Qt::IBeamCursor : Qt::ArrowCursor);
    else
        ATarget->setCursor(shapes[zone]);
}

bool TMemoResizeZones::pcBorderMouseDown(const QPoint &APos, Qt::KeyboardModifiers AModifiers,
                                         bool AisEditor)
{
    QWindow *window = FMemo->windowHandle();
    if (!window)
        return false;
    // Indexed by zone, in the same order as the cursor shapes.
    static const Qt::Edges edges[] = {{},
                                      Qt::TopEdge | Qt::LeftEdge,
                                      Qt::TopEdge,
                                      Qt::TopEdge | Qt::RightEdge,
                                      Qt::LeftEdge,
                                      Qt::RightEdge,
                                      Qt::BottomEdge | Qt::LeftEdge,
                                      Qt::BottomEdge,
                                      Qt::BottomEdge | Qt::RightEdge};
    const int zone = fcGetBorderZone(APos, AisEditor);
    if (zone != 0) {
        // A press on the title bar's edge reaches here after the title bar armed a move; the
        // window manager keeps the release, so the move would start on the next mouse move.
        FMemo->DragMove()->pcDisarm();
        window->startSystemResize(edges[zone]);
        return true;
    }
    // testFlags needs both Ctrl and Alt held.
    if (AisEditor && AModifiers.testFlags(Qt::ControlModifier | Qt::AltModifier)) {
        FMemo->DragMove()->pcArm(FrveViewport, QCursor::pos());
        return true; // no text selection starts under a move
    }
    return false;
}

bool TMemoResizeZones::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const bool isMouse =
        AEvent->type() == QEvent::MouseMove || AEvent->type() == QEvent::MouseButtonPress;
    if (!isMouse)
        return false;
    // Zones are measured on the control under the mouse: the editor (its text area and the
    // margin beside it alike) or the background panel.
    const bool isEditor = AWatched == Frve || AWatched == FrveViewport;
    QWidget *control = isEditor ? Frve : AWatched == FpnlBack ? FpnlBack : nullptr;
    if (!control)
        return false;
    auto *watched = static_cast<QWidget *>(AWatched);
    auto *mouse = static_cast<QMouseEvent *>(AEvent);
    // Positions on the viewport are mapped into the editor's coordinates, so the text and the
    // margin share one space.
    const QPoint pos = watched->mapTo(control, mouse->position().toPoint());
    // The cursor changes only while no button is held, so a drag keeps the cursor it started with.
    if (AEvent->type() == QEvent::MouseMove && mouse->buttons() == Qt::NoButton)
        pcBorderMouseMove(watched, pos, isEditor);
    // Only a left press that started a resize or armed a move is consumed; every other event goes
    // on to the control.
    return AEvent->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
           pcBorderMouseDown(pos, mouse->modifiers(), isEditor);
}

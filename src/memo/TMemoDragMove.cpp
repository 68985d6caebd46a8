/*
 * Turns a left-button press and drag on watched controls into a move of the window. A press, or a
 * call to pcArm, records the control and the global press point. A later move on that control past
 * the drag distance disarms it and tries FOwnMove, then NQPointer::pcStartWindowMove, then
 * QWindow::startSystemMove. The first of these that goes ahead is counted and emits moveStarted. A
 * release or double-click on the armed control disarms it.
 */
#include "TMemoDragMove.h"

#include "NQPointer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

TMemoDragMove::TMemoDragMove(QWidget *AWindow) : QObject(AWindow), FWindow(AWindow) {}

void TMemoDragMove::pcWatch(QWidget *AControl)
{
    AControl->installEventFilter(this);
}

void TMemoDragMove::pcArm(QWidget *AControl, const QPoint &AGlobalPos)
{
    if (AControl != FArmedControl)
        AControl->installEventFilter(this); // a second install is a no-op in Qt
    FArmedControl = AControl;
    FptPress = AGlobalPos;
    FisArmed = true;
}

bool TMemoDragMove::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        // This press does not replace an arming already made by pcArm.
        if (mouse->button() == Qt::LeftButton && !FisArmed) {
            FArmedControl = AWatched;
            FptPress = mouse->globalPosition().toPoint();
            FisArmed = true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        if (!FisArmed || AWatched != FArmedControl)
            break;
        // The button is up although no release was seen here, so the drag is over.
        if (!(mouse->buttons() & Qt::LeftButton)) {
            FisArmed = false;
            break;
        }
        const QPoint moved = mouse->globalPosition().toPoint() - FptPress;
        // Manhattan length: a move of (4, 3) has length 7 and still waits while the drag distance
        // is 8 or more.
        if (moved.manhattanLength() < QApplication::startDragDistance())
            break;
        FisArmed = false;
        if (FOwnMove && FOwnMove(static_cast<QWidget *>(AWatched), FptPress)) {
            ++FnMoveCount;
            emit moveStarted();
        } else if (NQPointer::pcStartWindowMove(FWindow, FptPress)) {
            ++FnMoveCount;
            emit moveStarted();
        } else if (QWindow *window = FWindow->windowHandle()) {
            // Moved from where the pointer is now: the window trails by the distance above.
            ++FnMoveCount;
            window->startSystemMove();
            emit moveStarted();
        }
        // The move is consumed even when none of the three ways started, so the control never sees
        // it.
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (AWatched == FArmedControl)
            FisArmed = false;
        break;
    default:
        break;
    }
    return false;
}

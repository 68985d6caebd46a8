/*
 * Reads the keyboard and mouse state from Qt and turns it into the tray icon's shift-state and
 * button flags.
 */
#include "NotifyIconInput.h"

#include <QGuiApplication>

TShiftState CurrentShiftState()
{
    TShiftState shift = 0;
    // queryKeyboardModifiers asks the platform for the state at call time, not the state of the
    // last event Qt handled.
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
    // Qt's buttons are already logical, so a swapped mouse is accounted for.
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

Qt::MouseButton fcQtButton(TMouseButtonFlag AButton)
{
    switch (AButton) {
    case mbLeft:
        return Qt::LeftButton;
    case mbRight:
        return Qt::RightButton;
    case mbMiddle:
        return Qt::MiddleButton;
    }
    // A value that is not a single flag, such as mbLeft | mbRight, gives Qt::NoButton.
    return Qt::NoButton;
}

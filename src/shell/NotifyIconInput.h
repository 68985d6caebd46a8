#pragma once

#include "NotifyIconTypes.h"

#include <Qt>

// The keyboard and mouse in the terms of the tray icon's events.

// The shift state now: Shift, Alt and Ctrl, and the left, right and middle mouse buttons.
TShiftState CurrentShiftState();
// The Qt button of a button flag of the callback messages.
Qt::MouseButton fcQtButton(TMouseButtonFlag AButton);

#pragma once

#include <QString>

// Picks Qt's window-system platform before the application object exists. Memos need their
// window positions, stacking and a global hotkey, which Wayland gives no application: in a
// Wayland session the program runs through XWayland, and without any X display it says why
// it cannot run instead of letting the toolkit abort.
namespace NQSessionPlatform {

enum TChoice
{
    spKeep,      // the platform asked for (e.g. offscreen in tests) or X11 as it is
    spUseXcb,    // a Wayland session with XWayland: X11 through XWayland
    spNoDisplay, // no X display to reach: the program cannot run
};

// Looks at the environment (XDG_SESSION_TYPE, WAYLAND_DISPLAY, DISPLAY, QT_QPA_PLATFORM) and,
// where X11 is to be used, whether the X display answers.
TChoice fcChoose();

// Why the program cannot run, in Korean, for a session with or without Wayland.
QString fcNoDisplayMessage(bool AisWayland);

bool fcIsWaylandSession();

// Applies the choice: sets QT_QPA_PLATFORM to xcb, or writes the reason to stderr and
// returns false when the program must end.
bool pcPrepare();

} // namespace NQSessionPlatform

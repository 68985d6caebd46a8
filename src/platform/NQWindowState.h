#pragma once

class QWidget;

// The window-manager state of a memo window: never in a taskbar or pager, and above all
// windows, below all windows or neither.
//
// Set here rather than through Qt's stay-on-top/bottom flags: Qt re-creates a window whose
// flags changed when it is next shown, and the new window would lose the taskbar hints and be
// unknown to the widget's cached window id.
namespace NQWindowState {

// Applies the state to the window now: to a window not yet mapped through its own property
// (read when the window manager maps it), to a mapped one through the window manager. Only
// what differs from the current state is sent, unless AisResent: a request of Qt's may be on its
// way to the window manager and not yet show in that state.
void pcSetState(QWidget *AWindow, bool AisAbove, bool AisBelow, bool AisResent = false);

} // namespace NQWindowState

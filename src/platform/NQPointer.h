#pragma once

class QPoint;
class QWidget;

namespace NQPointer {

// Whether the left mouse button is held down now, asked of the display server rather than
// read from events (a drag whose release went to another client leaves no event here). True
// when there is no way to ask, so that callers keep trusting their events.
bool fcIsLeftButtonDown(const QWidget *AWindow);

// Hands the move of a window to the window manager, as from a left-button press at
// APressGlobal: the window keeps that point under the pointer however far the pointer has gone
// since. False when the window manager cannot be asked this way.
bool pcStartWindowMove(const QWidget *AWindow, const QPoint &APressGlobal);

} // namespace NQPointer

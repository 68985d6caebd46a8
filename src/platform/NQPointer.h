#pragma once

class QWidget;

namespace NQPointer {

// Whether the left mouse button is held down now, asked of the display server rather than
// read from events (a drag whose release went to another client leaves no event here). True
// when there is no way to ask, so that callers keep trusting their events.
bool fcIsLeftButtonDown(const QWidget *AWindow);

} // namespace NQPointer

#pragma once

class QWidget;

namespace NQWindowHints {

// Keeps the window off the taskbar and the pager (a tool-window type alone does not).
void setSkipTaskbar(QWidget *AWindow);

// Makes the given top-level window the active one, even when another program has the focus.
void activate(QWidget *AWindow);

// Puts the shown top-level window in the stay-on-top band and on top of that band, without
// activating it.
void raiseToTop(QWidget *AWindow);

} // namespace NQWindowHints

#pragma once

class QWidget;

namespace NQWindowHints {

// Keeps the window off the taskbar and the pager (a tool-window type alone does not).
void setSkipTaskbar(QWidget *AWindow);

// Makes the given top-level window the active one, even when another program has the focus.
void activate(QWidget *AWindow);

} // namespace NQWindowHints

#pragma once

class QWidget;

namespace NQWindowHints {

// Keeps the window off the taskbar and the pager (a tool-window type alone does not).
void setSkipTaskbar(QWidget *AWindow);

// Stacking that keeps the window's geometry: 1 = above others, -1 = below, 0 = normal.
void setStacking(QWidget *AWindow, int ALayer);

// Makes the given top-level window the active one, even when another program has the focus.
void activate(QWidget *AWindow);

} // namespace NQWindowHints

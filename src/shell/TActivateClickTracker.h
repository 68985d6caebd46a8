#pragma once

#include <QtGlobal>

// StatusNotifierItem hosts report every click on the icon as one Activate call and have no
// double click. This tells the clicks of one activation series apart: a second activation
// within the double-click interval of a first is a double click, and activations within the
// interval after a double click belong to it (GTK hosts report the second press twice, once
// as a press and once as a double press; a third press is no new click either).
class TActivateClickTracker
{
public:
    enum class TKind
    {
        Click,
        DoubleClick,
        Swallowed,
    };

    // ANow: a monotonic time in milliseconds; AInterval: the desktop's double-click interval
    TKind fcActivate(qint64 ANow, int AInterval);

private:
    static constexpr qint64 cNever = -1;
    qint64 FLastClick = cNever;
    qint64 FLastDouble = cNever;
};

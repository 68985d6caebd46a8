#pragma once

#include <QMetaObject>
#include <QTimer>

// Program timers a test runs at once instead of waiting out their interval: the test checks
// that the timer is armed (and with which interval), then fires it.
namespace NQTestTimers {

// Fires an armed timer as if its interval had passed; a single-shot one is disarmed first, as
// it would be. False when the timer was not armed, so nothing would have happened.
inline bool fire(QTimer *ATimer)
{
    if (!ATimer || !ATimer->isActive())
        return false;
    if (ATimer->isSingleShot())
        ATimer->stop();
    return QMetaObject::invokeMethod(ATimer, "timeout", Qt::DirectConnection);
}

} // namespace NQTestTimers

#include "TActivateClickTracker.h"

// With an interval of 400, activations at 0, 300, 500 and 800 give Click, DoubleClick, Swallowed
// and Click: 500 falls within 400 of the double at 300, and 800 does not.
TActivateClickTracker::TKind TActivateClickTracker::fcActivate(qint64 ANow, int AInterval)
{
    if (FLastDouble != cNever && ANow - FLastDouble < AInterval)
        return TKind::Swallowed;
    FLastDouble = cNever;
    if (FLastClick != cNever && ANow - FLastClick < AInterval) {
        FLastClick = cNever;
        FLastDouble = ANow;
        return TKind::DoubleClick;
    }
    FLastClick = ANow;
    return TKind::Click;
}

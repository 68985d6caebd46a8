#pragma once

#include "TNotifyIconTimers.h"

// The tray component's millisecond clock, set by hand while the object lives. Its timers then
// fire only when advance() moves the clock past their time, never by themselves.
class TMockTicks
{
public:
    explicit TMockTicks(qint64 AStart = 1000) : FNow(AStart)
    {
        TNotifyIconTimers::SetTickSource([this] { return FNow; });
    }
    ~TMockTicks() { TNotifyIconTimers::SetTickSource({}); }
    TMockTicks(const TMockTicks &) = delete;
    TMockTicks &operator=(const TMockTicks &) = delete;

    void advance(qint64 AMs)
    {
        FNow += AMs;
        TNotifyIconTimers::pcFireDue();
    }

private:
    qint64 FNow;
};

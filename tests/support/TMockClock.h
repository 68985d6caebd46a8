#pragma once

#include "TDateTime.h"

// A clock the test sets by hand: the program's "now" while the object lives.
class TMockClock
{
public:
    explicit TMockClock(const QDateTime &AStart) : FNow(AStart)
    {
        NQDateTime::setNowSource([this] { return FNow; });
    }
    ~TMockClock() { NQDateTime::setNowSource({}); }
    TMockClock(const TMockClock &) = delete;
    TMockClock &operator=(const TMockClock &) = delete;

    void set(const QDateTime &ANow) { FNow = ANow; }
    void advanceSecs(qint64 ASecs) { FNow = FNow.addSecs(ASecs); }
    QDateTime now() const { return FNow; }

private:
    QDateTime FNow;
};

/*
 * Keeps a map of timers for each tray icon, keyed by ID, plus one process-wide millisecond tick
 * count. Normally each ID runs on a QTimer of its own. While a test tick source is installed, the
 * QTimers stay stopped, and pcFireDue walks every live instance, found through a global registry
 * that the constructor fills and the destructor empties, and fires each active timer that has come
 * due.
 */
#include "TNotifyIconTimers.h"

#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

// The function-local static starts empty, so fcTickCount uses the monotonic clock until a source
// is set.
TNotifyIconTimers::TTickSource &TickSource()
{
    static TNotifyIconTimers::TTickSource source;
    return source;
}

// Every component's timers, for pcFireDue. One GUI thread: no lock.
std::vector<TNotifyIconTimers *> &AllTimers()
{
    static std::vector<TNotifyIconTimers *> all;
    return all;
}

} // namespace

TNotifyIconTimers::TNotifyIconTimers(QObject *AParent) : QObject(AParent)
{
    AllTimers().push_back(this);
}

TNotifyIconTimers::~TNotifyIconTimers()
{
    std::erase(AllTimers(), this);
}

void TNotifyIconTimers::SetTickSource(TTickSource ASource)
{
    TickSource() = std::move(ASource);
}

qint64 TNotifyIconTimers::fcTickCount()
{
    if (TickSource())
        return TickSource()();
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

void TNotifyIconTimers::pcFireDue()
{
    const qint64 now = fcTickCount();
    // A tick may destroy a component, and with it its timers.
    std::vector<QPointer<TNotifyIconTimers>> all(AllTimers().begin(), AllTimers().end());
    for (const QPointer<TNotifyIconTimers> &timers : all)
        if (timers)
            timers->pcFireDueHere(now);
}

void TNotifyIconTimers::pcFireDueHere(qint64 ANow)
{
    // Ascending by ID, each timer as often as it came due; a tick may stop or restart any
    // timer, or end the component.
    const QPointer<TNotifyIconTimers> self(this);
    for (auto it = FTimers.begin(); it != FTimers.end(); ++it) {
        const quint32 id = it->first;
        while (it->second.active && it->second.due <= ANow) {
            // This catches up on missed periods: with period 100, due 50 and now 320, the timer
            // fires at 50, 150 and 250, leaving due at 350. The max with 1 keeps a zero period
            // from looping forever.
            it->second.due += std::max(1, it->second.period);
            emit timeout(id);
            if (!self)
                return;
        }
    }
}

void TNotifyIconTimers::Start(quint32 AID, int AElapse)
{
    TEntry &entry = FTimers[AID];
    entry.active = true;
    entry.period = AElapse;
    entry.due = fcTickCount() + AElapse;
    // Due time is recorded either way; under a test source only pcFireDue fires the timer.
    if (TickSource()) {
        if (entry.timer)
            entry.timer->stop();
        return;
    }
    if (!entry.timer) {
        entry.timer = std::make_unique<QTimer>();
        connect(entry.timer.get(), &QTimer::timeout, this, [this, AID] { emit timeout(AID); });
    }
    entry.timer->start(AElapse);
}

void TNotifyIconTimers::Stop(quint32 AID)
{
    const auto found = FTimers.find(AID);
    if (found == FTimers.end())
        return;
    found->second.active = false;
    if (found->second.timer)
        found->second.timer->stop();
}

void TNotifyIconTimers::StopAll()
{
    for (auto &entry : FTimers)
        Stop(entry.first);
}

#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

// The timers of a tray icon component by ID, as the shell's timer messages are, and the
// millisecond tick count its double-click timing reads.
//
// Tests replace the tick count with a source of their own (as NQDateTime::setNowSource does
// for "now"). While such a source is installed the timers do not run by themselves: each
// fires, as often as it has come due on that source, when the test calls pcFireDue().
class TNotifyIconTimers : public QObject
{
    Q_OBJECT

public:
    using TTickSource = std::function<qint64()>;

    explicit TNotifyIconTimers(QObject *AParent = nullptr);
    ~TNotifyIconTimers() override;

    // An empty function restores the monotonic clock.
    static void SetTickSource(TTickSource ASource);
    static qint64 fcTickCount();
    // Fires the timers of every component that are due on the installed tick source.
    static void pcFireDue();

    // (Re)starts timer AID with the period AElapse (ms).
    void Start(quint32 AID, int AElapse);
    // Timers are stopped, never freed here: this may run inside the timer's own tick.
    void Stop(quint32 AID);
    void StopAll();

signals:
    void timeout(quint32 AID);

private:
    struct TEntry
    {
        std::unique_ptr<QTimer> timer;
        bool active = false;
        qint64 due = 0;
        int period = 0;
    };

    void pcFireDueHere(qint64 ANow);

    std::map<quint32, TEntry> FTimers;
};

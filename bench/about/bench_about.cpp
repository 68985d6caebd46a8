// Figures for the About box: time per frame (warp, effects, labels, echo, whole frame), CPU of
// one core while the box is open at its 30 ms interval, and what is left running once it is
// hidden or closed. Needs a desktop (see bench/README.md).
#include "TfrmAbout.h"
#include "TmtAnimationState.h"
#include "TmtRandom.h"
#include "TmtVisualization.h"
#include "TmtVisualizationCollection.h"
#include "mtEffects.h"
#include "mtFeedback.h"
#include "mtFrameComposer.h"
#include "mtWarp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <ctime>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kRuns = 2000;

// Counts timer events delivered anywhere in the program: each is a wake-up of the event loop.
// The bench's own end-of-period timer is left out.
class TTimerCounter : public QObject
{
public:
    int FnTimers = 0;
    QObject *FIgnore = nullptr;

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override
    {
        FnTimers += AEvent->type() == QEvent::Timer && AObject != FIgnore;
        return false;
    }
};

// Runs the program's event loop for AMs, with no polling of our own.
void runFor(int AMs, TTimerCounter &ACounter)
{
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    ACounter.FIgnore = &end;
    end.start(AMs);
    loop.exec();
    ACounter.FIgnore = nullptr;
}

double threadMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1000;
}

struct TUsage
{
    double cpuSeconds;
    long wakeups; // voluntary context switches: the process slept and was woken
};

TUsage usage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6,
            u.ru_nvcsw};
}

// CPU seconds used so far by another process of the desktop named by an environment variable
// (the test desktop exports the X server's and the compositor's), or -1.
double otherProcessSeconds(const char *AVariable)
{
    const QByteArray pid = qgetenv(AVariable);
    if (pid.isEmpty())
        return -1;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name (which is in parentheses): utime and stime are 12 and 13.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / sysconf(_SC_CLK_TCK);
}

// Mean and 99th percentile of AFn in microseconds of CPU time (other programs on a shared
// machine do not count).
void timeIt(const char *AName, const std::function<void()> &AFn)
{
    std::vector<double> times;
    times.reserve(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        const double start = threadMicroseconds();
        AFn();
        times.push_back(threadMicroseconds() - start);
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double v : times)
        sum += v;
    std::printf("  %-34s mean %7.1f us   p99 %7.1f us\n", AName, sum / kRuns,
                times[std::size_t(kRuns * 0.99)]);
}

void idlePeriod(const char *AName, TTimerCounter &ACounter, int AMs)
{
    const TUsage before = usage();
    const int timers = ACounter.FnTimers;
    QElapsedTimer wall;
    wall.start();
    runFor(AMs, ACounter);
    const TUsage after = usage();
    const double seconds = double(wall.elapsed()) / 1000;
    std::printf("%s, %.1f s: CPU %.2f %% of one core, %d timer events, %ld wake-ups\n", AName,
                seconds, 100 * (after.cpuSeconds - before.cpuSeconds) / seconds,
                ACounter.FnTimers - timers, after.wakeups - before.wakeups);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TmtRandom::Global().pcSeed(1);
    TTimerCounter counter;
    app.installEventFilter(&counter);

    QPointer<TfrmAbout> about = TfrmAbout::pcShowAbout(QStringLiteral("Pinaro 0.1.0.1"));
    if (!QTest::qWaitForWindowExposed(about))
        return 1;
    TmtVisualization *surface = about->mtVisualization();
    runFor(2000, counter); // let the picture fill up

    // CPU while open, measured over the program's own event loop.
    const int framesBefore = surface->FrameCount();
    QElapsedTimer wall;
    wall.start();
    const TUsage before = usage();
    const double xBefore = otherProcessSeconds("XS_XVFB_PID");
    const double compBefore = otherProcessSeconds("XS_COMP_PID");
    runFor(10000, counter);
    const TUsage after = usage();
    const double xAfter = otherProcessSeconds("XS_XVFB_PID");
    const double compAfter = otherProcessSeconds("XS_COMP_PID");
    const double seconds = double(wall.elapsed()) / 1000;
    std::printf("About box open, %.1f s: CPU %.2f %% of one core, %.1f frames/s "
                "(interval %d ms), %ld wake-ups/s\n",
                seconds, 100 * (after.cpuSeconds - before.cpuSeconds) / seconds,
                (surface->FrameCount() - framesBefore) / seconds, surface->RenderInterval(),
                long((after.wakeups - before.wakeups) / seconds));

    if (xBefore >= 0)
        std::printf("  meanwhile the X server used %.2f %% of one core",
                    100 * (xAfter - xBefore) / seconds);
    if (compBefore >= 0)
        std::printf(", the compositor %.2f %%", 100 * (compAfter - compBefore) / seconds);
    if (xBefore >= 0)
        std::printf("\n");

    // Per frame, on the box's own buffers and state.
    std::printf("Per frame (%dx%d, %d runs each):\n", surface->width(), surface->height(), kRuns);
    const QImage source = surface->Buffers(surface->CurrentBuffer()).copy();
    QImage target = source.copy();
    timeIt("warp", [&] {
        mtWarp::pcWarp(source, target, surface->VectorMap(), 0, 0, TmtVisualization::kOuterColor);
    });
    TmtRandom random(7);
    TmtAnimationState state = surface->State();
    timeIt("effects step (the box's chances)",
           [&] { mtEffects::pcEffectsStep(target, state, random); });
    TmtAnimationState busy = surface->State();
    busy.p1 = busy.p2 = busy.p3 = busy.p4 = 1;
    timeIt("effects step (every effect)", [&] { mtEffects::pcEffectsStep(target, busy, random); });
    timeIt("labels", [&] {
        QImage back = source.copy();
        mtFrameComposer::pcDrawLabels(back, *surface->LabelCollection());
    });
    TmtAnimationState echo = surface->State();
    timeIt("echo (feedback pass)", [&] { mtFeedback::pcFeedback(target, source, echo); });
    timeIt("whole frame (render + effects)", [&] {
        surface->pcEffectsStep();
        surface->pcRenderFrame();
    });

    // Hidden: nothing of the animation may run.
    about->hide();
    runFor(100, counter);
    idlePeriod("About box hidden", counter, 5000);
    about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runFor(100, counter);
    std::printf("About box freed on close: %s\n", about.isNull() ? "yes" : "no");
    idlePeriod("About box closed", counter, 5000);
    return 0;
}

// How closely a memo dragged by its title bar follows the pointer: the time from a pointer
// motion to the window's new position (the ConfigureNotify of the window manager's frame
// around it, which is what moves on the screen), over a
// scripted drag of 200 steps, with snapping on (the program's own move) and off (the window
// manager's move). Needs the X test desktop:
//   sh -c '. scripts/xsession.sh; xsession_start; build/bench/memo/move/bench_memo_drag;
//   xsession_stop'
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

// After Qt's headers: Xlib's macros clash with them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
constexpr int kSteps = 200;
constexpr int kTimeoutMs = 250;
const char *kCaption = "끌기 측정";

void writeList(const QString &ADir, bool AisMagnetic)
{
    QFile f(ADir + "/nqmemo.xml");
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MemoList>\n"
                       " <Memo CreateDateTime=\"100101000000\" Caption=\"") +
            kCaption +
            "\" Visible=\"true\"><FormInfo Left=\"300\" Top=\"200\" Width=\"300\" "
            "Height=\"200\" TitleBarOnTop=\"true\" Magnetic=\"" +
            (AisMagnetic ? "true" : "false") + "\"/></Memo>\n</MemoList>\n");
}

QByteArray windowName(Display *ADisplay, Window AWindow)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QByteArray name;
    if (XGetWindowProperty(ADisplay, AWindow, XInternAtom(ADisplay, "_NET_WM_NAME", False), 0, 256,
                           False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        name = QByteArray(reinterpret_cast<char *>(data), int(count));
        XFree(data);
    }
    return name;
}

Window findMemo(Display *ADisplay)
{
    for (int tries = 0; tries < 200; ++tries) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        Window found = 0;
        if (XGetWindowProperty(ADisplay, DefaultRootWindow(ADisplay),
                               XInternAtom(ADisplay, "_NET_CLIENT_LIST", False), 0, 1024, False,
                               XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
            data) {
            for (unsigned long i = 0; i < count && !found; ++i) {
                const Window w = reinterpret_cast<Window *>(data)[i];
                if (windowName(ADisplay, w).startsWith(kCaption))
                    found = w;
            }
            XFree(data);
        }
        if (found)
            return found;
        QThread::msleep(50);
    }
    return 0;
}

// The window manager's frame around a client window: its ancestor just below the root.
Window frameOf(Display *ADisplay, Window AWindow)
{
    Window w = AWindow;
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(ADisplay, w, &root, &parent, &children, &count))
            return w;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
}

QPoint rootPosition(Display *ADisplay, Window AWindow)
{
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(ADisplay, AWindow, DefaultRootWindow(ADisplay), 0, 0, &x, &y, &child);
    return {x, y};
}

// Waits for the window manager to report the window at a new place; the time it took, in
// milliseconds, or a negative number when nothing came.
double waitForMove(Display *ADisplay, Window AWindow, const QPoint &AFrom, QElapsedTimer &AClock)
{
    const qint64 deadline = AClock.nsecsElapsed() + qint64(kTimeoutMs) * 1000000;
    while (AClock.nsecsElapsed() < deadline) {
        while (XPending(ADisplay)) {
            XEvent ev;
            XNextEvent(ADisplay, &ev);
            if (ev.type == ConfigureNotify && ev.xconfigure.window == AWindow &&
                QPoint(ev.xconfigure.x, ev.xconfigure.y) != AFrom)
                return AClock.nsecsElapsed() / 1e6;
        }
        QThread::usleep(100);
    }
    return -1;
}

struct TRun
{
    std::vector<double> latencies;
    int nMissed = 0;
};

TRun measure(bool AisMagnetic)
{
    TRun run;
    QTemporaryDir dir;
    writeList(dir.path(), AisMagnetic);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PINARO_DATA_DIR", dir.path());
    program.setProcessEnvironment(env);
    program.start(PINARO_BINARY, {});
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return run;
    const Window memo = findMemo(d);
    if (!memo) {
        std::fprintf(stderr, "the memo window did not appear\n");
        XCloseDisplay(d);
        return run;
    }
    QThread::msleep(800); // shown, painted, settled
    const Window frame = frameOf(d, memo);
    XSelectInput(d, frame, StructureNotifyMask);
    QPoint at = rootPosition(d, frame);
    const QPoint grab = rootPosition(d, memo) + QPoint(150, 8);
    // The press is a real button event; the motions are pointer warps, which the server
    // delivers as motion with the button held.
    QProcess::execute("xdotool", {"mousemove", QString::number(grab.x()), QString::number(grab.y()),
                                  "mousedown", "1"});
    QThread::msleep(100);
    QElapsedTimer clock;
    clock.start();
    QPoint pointer = grab;
    // Past the drag threshold first: the move starts there.
    for (int i = 0; i < 3; ++i) {
        pointer += QPoint(4, 2);
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, pointer.x(), pointer.y());
        XFlush(d);
        const double t = waitForMove(d, frame, at, clock);
        if (t >= 0)
            at = rootPosition(d, frame);
        QThread::msleep(20);
    }
    at = rootPosition(d, frame);
    for (int i = 0; i < kSteps; ++i) {
        // A hand's path through the middle of the screen, where nothing snaps.
        pointer += QPoint(i % 40 < 20 ? 2 : -2, i % 10 < 5 ? 1 : -1);
        const double t0 = clock.nsecsElapsed() / 1e6;
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, pointer.x(), pointer.y());
        XFlush(d);
        const double t1 = waitForMove(d, frame, at, clock);
        if (t1 < 0) {
            ++run.nMissed;
        } else {
            run.latencies.push_back(t1 - t0);
            at = rootPosition(d, frame);
        }
        QThread::msleep(8); // a hand reports motion about every 8 ms
    }
    QProcess::execute("xdotool", {"mouseup", "1"});
    XCloseDisplay(d);
    program.terminate();
    program.waitForFinished(10000);
    return run;
}

void report(const char *ATitle, TRun ARun)
{
    std::vector<double> &l = ARun.latencies;
    std::sort(l.begin(), l.end());
    std::printf("%s\n", ATitle);
    if (l.empty()) {
        std::printf("  no moves seen (%d steps without a new position)\n", ARun.nMissed);
        return;
    }
    const auto at = [&l](double AFraction) { return l[size_t(AFraction * double(l.size() - 1))]; };
    std::printf("  steps moved: %zu of %d\n", l.size(), kSteps);
    std::printf("  median %.2f ms   90%% %.2f ms   99%% %.2f ms   worst %.2f ms\n", at(0.5),
                at(0.9), at(0.99), l.back());
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("pointer motion to window moved (ConfigureNotify), %d steps\n", kSteps);
    report("snapping on (the program's own move)", measure(true));
    report("snapping off (the window manager's move)", measure(false));
    return 0;
}

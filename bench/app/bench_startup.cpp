// Start-up, memory and idle figures of Pinaro next to a floor: a bare Qt program that shows
// the same number of frameless text windows from a tray icon (bare_tray), in the same run.
//
// - Start-up: from fork until every memo window of the process is mapped, as seen by an X
//   event watcher of our own (not the program's report). Cases: 1, 20 and 100 memos shown of
//   1000 stored, and 1 and 20 shown of as many stored; warm GStreamer registry (a primed
//   XDG_CACHE_HOME) and cold (a fresh XDG_CACHE_HOME per launch). Median of --runs launches,
//   floor and Pinaro alternating.
// - CPU time of the process until that moment (less swayed by the machine's load).
// - Memory: USS (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup) a moment after the
//   last window is mapped, and the cost per additional shown memo. A bare Qt program with no
//   window and an idle Pinaro on the offscreen platform run beside them all through: without
//   them, whether the pages of the libraries and of the program count as one process's own
//   depends on what else happens to run on the machine.
// - Idle: times each thread was put on a CPU (/proc/PID/task/*/schedstat, third field) over
//   --idle seconds with 20 memos shown, first with none focused and the pointer away from
//   them, then with one memo focused.
// - The memo context menu: time, heap and USS per menu, from the bench_memo_menu helper.
//
// Needs an X desktop with a window manager and a tray host; bench/app/bench_startup.sh starts
// the test one. Options: --runs N (5), --idle SECONDS (60, 0 to skip), --case SHOWN/STORED
// (only that case, e.g. 20/20; may be repeated; the memory table then has holes), --no-menu.
#include "NQBenchMeasure.h"
#include "XWatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace NQBenchMeasure;

namespace {
constexpr int kStored = 1000;
constexpr int kMemoWidth = 200;
constexpr int kMemoHeight = 120;
constexpr int kMapTimeoutMs = 30000;
constexpr int kSettleMs = 1000; // after the last map, before memory is read

// The first AShown memos are shown, at the places where the floor puts its windows.
void writeList(const QString &ADir, int AStored, int AShown)
{
    QDir(ADir).removeRecursively();
    QDir().mkpath(ADir);
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MemoList>\n";
    for (int i = 0; i < AStored; ++i) {
        const QByteArray stamp = QByteArray::number(100101000000LL + i);
        xml += " <Memo CreateDateTime=\"" + stamp + "\" Caption=\"메모 " + QByteArray::number(i) +
               "\" Visible=\"" + (i < AShown ? "true" : "false") +
               "\" Trans=\"false\">\n"
               "  <FormInfo Left=\"" +
               QByteArray::number(20 + (i * 7) % 900) + "\" Top=\"" +
               QByteArray::number(20 + (i * 13) % 500) + "\" Width=\"" +
               QByteArray::number(kMemoWidth) + "\" Height=\"" + QByteArray::number(kMemoHeight) +
               "\" FileName=\"" + stamp +
               ".dat\"/>\n"
               "  <AlarmInfo AlarmMode=\"0\" AlarmDisplayType=\"1\" SoundEnable=\"false\"/>\n"
               " </Memo>\n";
    }
    QFile f(ADir + "/nqmemo.xml");
    if (!f.open(QIODevice::WriteOnly) || f.write(xml + "</MemoList>\n") < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

// ---------------------------------------------------------------- processes

struct TLaunch
{
    pid_t pid = 0;
    double ms = -1;    // launch until the last memo window was mapped
    double cpuMs = -1; // CPU time the process had used by then (all its threads)
};

TLaunch launch(XWatcher &AWatcher, const QString &AProgram, const QStringList &AArgs,
               const std::map<QByteArray, QByteArray> &AEnv, int AShown)
{
    TLaunch result;
    const long long start = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto &[name, value] : AEnv)
            setenv(name.constData(), value.constData(), 1);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::vector<QByteArray> args{QFile::encodeName(AProgram)};
        for (const QString &a : AArgs)
            args.push_back(a.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    AWatcher.Reset(pid);
    result.pid = pid;
    const long long mappedAt = AWatcher.WaitForMapped(AShown, kMapTimeoutMs);
    if (mappedAt > 0)
        result.ms = (mappedAt - start) / 1e6;
    result.cpuMs = cpuMsOf(pid);
    return result;
}

void stop(pid_t APid)
{
    kill(APid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(APid, nullptr, WNOHANG) == APid)
            return;
        sleepMs(50);
    }
    kill(APid, SIGKILL);
    waitpid(APid, nullptr, 0);
}

// ---------------------------------------------------------------- the bench

struct TCase
{
    int shown;
    int stored;
};

struct TFigures
{
    std::vector<double> floorMs, warmMs, coldMs;
    std::vector<double> floorCpu, warmCpu;
    std::vector<double> floorUss, pinaroUss;
};

class Bench
{
public:
    Bench(int ARuns, int AIdleSeconds, QStringList ACases, bool AisMenu)
        : FRuns(ARuns), FIdleSeconds(AIdleSeconds), FCases(std::move(ACases)), FisMenu(AisMenu),
          FWatcher(kMemoWidth, kMemoHeight)
    {
        const QString dir = QCoreApplication::applicationDirPath();
        FPinaro = QStringLiteral(PINARO_BINARY);
        FFloor = dir + QStringLiteral("/bare_tray");
        FMenuHelper = dir + QStringLiteral("/bench_memo_menu");
        FWarmCache = FTemp.path() + QStringLiteral("/warm-cache");
        FConfig = FTemp.path() + QStringLiteral("/config");
        QDir().mkpath(FConfig);
        primeWarmCache();
    }

    void Run()
    {
        // Holders of the libraries: the floor with no window (the X platform) and Pinaro on the
        // offscreen platform with no memo (its own code and libraries), under a display name of
        // its own so that it is not the instance the measured launches find.
        QProcess holder;
        holder.start(FFloor, {QStringLiteral("0")});
        holder.waitForStarted();
        QProcess pinaroHolder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto &[name, value] : environment(FWarmCache, FTemp.path() + "/holder"))
            env.insert(QString::fromLatin1(name), QFile::decodeName(value));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":bench-holder"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        pinaroHolder.setProcessEnvironment(env);
        pinaroHolder.setStandardOutputFile(QProcess::nullDevice());
        pinaroHolder.setStandardErrorFile(QProcess::nullDevice());
        pinaroHolder.start(FPinaro, {});
        pinaroHolder.waitForStarted();
        sleepMs(2 * kSettleMs);
        std::printf("Pinaro start-up bench, %s", dateLine().constData());
        std::printf("machine: %s\n\n", machineLine().constData());
        std::printf("launch until every memo window is mapped (X event watcher), median of %d\n",
                    FRuns);
        std::printf("  %-18s %9s %9s %9s %8s %8s\n", "memos shown/stored", "floor ms", "warm ms",
                    "cold ms", "warm/fl", "cold/fl");
        std::map<std::pair<int, int>, TFigures> all;
        for (const TCase c : {TCase{1, 1}, TCase{20, 20}, TCase{1, kStored}, TCase{20, kStored},
                              TCase{100, kStored}}) {
            if (!FCases.isEmpty() &&
                !FCases.contains(QStringLiteral("%1/%2").arg(c.shown).arg(c.stored)))
                continue;
            TFigures &f = all[{c.shown, c.stored}];
            measureCase(c, f);
            const double fl = median(f.floorMs), w = median(f.warmMs), co = median(f.coldMs);
            std::printf("  %4d / %-11d %9.1f %9.1f %9.1f %8.2f %8.2f\n", c.shown, c.stored, fl, w,
                        co, w / fl, co / fl);
            std::fflush(stdout);
        }

        std::printf("\nCPU time of the process until its last memo window was mapped, median\n");
        std::printf("  %-18s %9s %9s %8s\n", "memos shown/stored", "floor ms", "warm ms",
                    "warm/fl");
        for (const auto &[key, f] : all)
            std::printf("  %4d / %-11d %9.1f %9.1f %8.2f\n", key.first, key.second,
                        median(f.floorCpu), median(f.warmCpu),
                        median(f.warmCpu) / median(f.floorCpu));

        std::printf(
            "\nunique memory (USS, KiB) a second after the last window is mapped, median\n");
        std::printf("  %-18s %9s %9s\n", "memos shown/stored", "floor", "Pinaro");
        for (const auto &[key, f] : all)
            std::printf("  %4d / %-11d %9.0f %9.0f\n", key.first, key.second, median(f.floorUss),
                        median(f.pinaroUss));
        const auto perMemo = [&](std::pair<int, int> AFrom, std::pair<int, int> ATo, bool AFloor) {
            const TFigures &a = all[AFrom], &b = all[ATo];
            const double from = median(AFloor ? a.floorUss : a.pinaroUss);
            const double to = median(AFloor ? b.floorUss : b.pinaroUss);
            return (to - from) / (ATo.first - AFrom.first);
        };
        std::printf("  per additional shown memo:   floor     Pinaro\n");
        for (const auto &[from, to] : {std::pair{std::pair{1, 1}, std::pair{20, 20}},
                                       std::pair{std::pair{1, kStored}, std::pair{20, kStored}},
                                       std::pair{std::pair{1, kStored}, std::pair{100, kStored}}})
            if (all.count(from) && all.count(to))
                std::printf("    %3d -> %3d of %-4d   %8.1f   %8.1f KiB\n", from.first, to.first,
                            to.second, perMemo(from, to, true), perMemo(from, to, false));
        std::fflush(stdout);

        if (FisMenu)
            measureMenu();

        if (FIdleSeconds > 0) {
            std::printf("\nidle: times put on a CPU over %d s, 20 memos shown\n", FIdleSeconds);
            measureIdle(QStringLiteral("floor"), FFloor, {QStringLiteral("20")});
            measureIdle(QStringLiteral("Pinaro"), FPinaro, {});
        }
        for (QProcess *p : {&holder, &pinaroHolder}) {
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }

private:
    std::map<QByteArray, QByteArray> environment(const QString &ACache, const QString &AData) const
    {
        return {{"XDG_CACHE_HOME", QFile::encodeName(ACache)},
                {"XDG_CONFIG_HOME", QFile::encodeName(FConfig)},
                {"PINARO_DATA_DIR", QFile::encodeName(AData)},
                {"PINARO_AUDIO_SINK", "fakesink"}};
    }

    void primeWarmCache()
    {
        // Any GStreamer program builds the registry; gst-inspect is the smallest one.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CACHE_HOME"), FWarmCache);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("gst-inspect-1.0"), {QStringLiteral("fakesink")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            std::fprintf(stderr, "gst-inspect-1.0 failed: the warm figures are not warm\n");
    }

    void measureCase(const TCase &ACase, TFigures &AFigures)
    {
        const QString data = FTemp.path() + QStringLiteral("/data");
        for (int run = 0; run < FRuns; ++run) {
            // The floor, then Pinaro warm, then Pinaro cold, one after the other in each round.
            {
                const TLaunch l = launch(FWatcher, FFloor, {QString::number(ACase.shown)},
                                         environment(FWarmCache, data), ACase.shown);
                AFigures.floorMs.push_back(l.ms);
                AFigures.floorCpu.push_back(l.cpuMs);
                sleepMs(kSettleMs);
                AFigures.floorUss.push_back(double(ussKiB(l.pid)));
                stop(l.pid);
            }
            {
                writeList(data, ACase.stored, ACase.shown);
                const TLaunch l =
                    launch(FWatcher, FPinaro, {}, environment(FWarmCache, data), ACase.shown);
                AFigures.warmMs.push_back(l.ms);
                AFigures.warmCpu.push_back(l.cpuMs);
                sleepMs(kSettleMs);
                AFigures.pinaroUss.push_back(double(ussKiB(l.pid)));
                stop(l.pid);
            }
            {
                writeList(data, ACase.stored, ACase.shown);
                const QString cold = FTemp.path() + QStringLiteral("/cold-%1").arg(run);
                QDir(cold).removeRecursively();
                const TLaunch l =
                    launch(FWatcher, FPinaro, {}, environment(cold, data), ACase.shown);
                AFigures.coldMs.push_back(l.ms);
                stop(l.pid);
                if (QDir(cold + QStringLiteral("/gstreamer-1.0")).exists())
                    FisColdScanSeen = true;
            }
        }
        if (FisColdScanSeen)
            std::printf("  (a cold start built a GStreamer registry before exit)\n");
    }

    void measureMenu()
    {
        std::printf(
            "\nthe memo context menu: shared, and what each memo keeps (bench_memo_menu)\n");
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(FMenuHelper, {});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::printf("  (bench_memo_menu failed)\n");
            return;
        }
        std::printf("%s", p.readAllStandardOutput().constData());
    }

    void measureIdle(const QString &ALabel, const QString &AProgram, const QStringList &AArgs)
    {
        const QString data = FTemp.path() + QStringLiteral("/idle");
        writeList(data, 20, 20);
        const TLaunch l = launch(FWatcher, AProgram, AArgs, environment(FWarmCache, data), 20);
        if (l.ms < 0) {
            std::printf("  %s: the windows did not appear\n", qPrintable(ALabel));
            stop(l.pid);
            return;
        }
        sleepMs(2000); // start-up done, windows painted
        FWatcher.Unfocus();
        sleepMs(1000);
        printIdle(ALabel + QStringLiteral(", none focused"), l.pid);
        const std::vector<xcb_window_t> windows = FWatcher.Mapped();
        FWatcher.Focus(windows.front());
        sleepMs(1000);
        const bool isFocused = FWatcher.FocusedWindow() == windows.front();
        printIdle(ALabel + (isFocused ? QStringLiteral(", one memo focused")
                                      : QStringLiteral(", one memo asked to focus (refused)")),
                  l.pid);
        stop(l.pid);
    }

    void printIdle(const QString &ALabel, pid_t APid)
    {
        const std::map<int, TThreadSample> before = schedSample(APid);
        sleepMs(FIdleSeconds * 1000);
        const std::map<int, TThreadSample> after = schedSample(APid);
        long long total = 0;
        QByteArray detail;
        for (const auto &[tid, sample] : after) {
            const auto was = before.find(tid);
            const long long n = sample.slices - (was == before.end() ? 0 : was->second.slices);
            total += n;
            if (n > 0)
                detail += " " + sample.name + "=" + QByteArray::number(n);
        }
        std::printf("  %-34s %5lld wake-ups (%.2f/s):%s\n", qPrintable(ALabel), total,
                    double(total) / FIdleSeconds, detail.constData());
        std::fflush(stdout);
    }

    static QByteArray dateLine()
    {
        const time_t now = time(nullptr);
        char text[64];
        strftime(text, sizeof text, "%Y-%m-%d %H:%M\n", localtime(&now));
        return text;
    }

    static QByteArray machineLine()
    {
        QByteArray model;
        int cpus = 0;
        for (const QByteArray &line : readProc(QStringLiteral("/proc/cpuinfo")).split('\n')) {
            if (line.startsWith("model name") && model.isEmpty())
                model = line.mid(line.indexOf(':') + 1).trimmed();
            if (line.startsWith("processor"))
                ++cpus;
        }
        double load = 0;
        if (FILE *f = std::fopen("/proc/loadavg", "r")) {
            if (std::fscanf(f, "%lf", &load) != 1)
                load = -1;
            std::fclose(f);
        }
        return model + ", " + QByteArray::number(cpus) + " CPUs, load " +
               QByteArray::number(load, 'f', 2) + " at start";
    }

    int FRuns;
    int FIdleSeconds;
    QStringList FCases;
    bool FisMenu;
    QTemporaryDir FTemp;
    QString FPinaro, FFloor, FMenuHelper, FWarmCache, FConfig;
    XWatcher FWatcher;
    bool FisColdScanSeen = false;
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    int idle = 60;
    QStringList cases;
    bool isMenu = true;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args.at(i) == QLatin1String("--runs") && hasValue)
            runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--idle") && hasValue)
            idle = std::max(0, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--case") && hasValue)
            cases << args.at(++i);
        else if (args.at(i) == QLatin1String("--no-menu"))
            isMenu = false;
    }
    Bench(runs, idle, cases, isMenu).Run();
    return 0;
}

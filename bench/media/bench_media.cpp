// Figures for the player engine: how long an alarm sound takes from the call to its first
// buffer at the sink, and how much CPU the program spends while a sound plays.
// Sound goes to "fakesink sync=true", which consumes it at the real playback pace.
#include "TFilterCatalogue.h"
#include "TFilterGraph.h"
#include "TMediaTestFiles.h"
#include "TNQPlayerEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {
constexpr int ciRuns = 15;
constexpr int ciCpuSeconds = 5;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Lets the event loop idle as the program's would, without spinning.
void Pump(int AiMs)
{
    QEventLoop loop;
    QTimer::singleShot(AiMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void FirstBuffer(TNQPlayerEngine &AEngine, const QString &AsLabel, const QString &AsFile)
{
    std::vector<double> lstMs;
    for (int i = 0; i < ciRuns; ++i) {
        const qint64 iStart = g_get_monotonic_time();
        if (AEngine.OpenAndPlayMediaFile(AsFile) != 0) {
            std::printf("%s: open failed\n", qPrintable(AsLabel));
            return;
        }
        QElapsedTimer timer;
        timer.start();
        while (AEngine.FilterGraph()->FirstBufferTime() == 0 && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        lstMs.push_back((AEngine.FilterGraph()->FirstBufferTime() - iStart) / 1000.0);
        AEngine.MediaStop();
    }
    std::sort(lstMs.begin(), lstMs.end());
    std::printf("first buffer at the sink, %-4s: median %6.1f ms, min %6.1f ms, max %6.1f ms "
                "(%d runs)\n",
                qPrintable(AsLabel), lstMs[lstMs.size() / 2], lstMs.front(), lstMs.back(), ciRuns);
}

void CpuWhilePlaying(TNQPlayerEngine &AEngine, const QString &AsLabel, const QString &AsFile)
{
    AEngine.OpenAndPlayMediaFile(AsFile);
    Pump(300); // past the start-up
    const double dbCpu0 = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    Pump(ciCpuSeconds * 1000);
    const double dbCpu = CpuSeconds() - dbCpu0;
    const double dbWall = wall.elapsed() / 1000.0;
    qint32 iState = 0;
    AEngine.GetPlayState(iState);
    std::printf("CPU while playing %-4s: %5.2f %% of one core over %.1f s (state %d, %llu "
                "buffers)\n",
                qPrintable(AsLabel), 100.0 * dbCpu / dbWall, dbWall, iState,
                static_cast<unsigned long long>(AEngine.FilterGraph()->BuffersRendered()));
    AEngine.MediaStop();
}

} // namespace

int main(int argc, char **argv)
{
    // The program log is a window; the bench needs no screen for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qputenv(TFilterCatalogue::csAudioSinkVariable, "fakesink sync=true");
    QTemporaryDir dir;
    const QString strWav = dir.filePath("alarm.wav"), strMp3 = dir.filePath("alarm.mp3");
    if (!TMediaTestFiles::WriteWav(strWav, 10) ||
        !TMediaTestFiles::Encode(strMp3, "lamemp3enc", 10)) {
        std::printf("could not make the sound files\n");
        return 1;
    }
    TNQPlayerEngine engine;
    FirstBuffer(engine, "wav", strWav);
    FirstBuffer(engine, "mp3", strMp3);
    CpuWhilePlaying(engine, "wav", strWav);
    CpuWhilePlaying(engine, "mp3", strMp3);
    const double dbIdle0 = CpuSeconds();
    Pump(2000);
    std::printf("CPU idle after stop     : %5.2f %% of one core over 2.0 s\n",
                100.0 * (CpuSeconds() - dbIdle0) / 2.0);
    return 0;
}

// How long a due alarm takes from the poll to its first sound buffer at the sink, with 20
// memos in the list and one of them due. The sink is "fakesink sync=true", so sound is taken
// at the real playback pace.
#include "TFilterGraph.h"
#include "TMediaTestFiles.h"
#include "TFilterCatalogue.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TNQPlayerEngine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <glib.h>

namespace {
// Alarm firings measured per sound file.
constexpr int ciRuns = 15;
// The clock the program reads, through the source set in main; Measure moves it to each alarm
// time.
QDateTime g_now;

QByteArray memoList(const QString &ASound)
{
    QByteArray xml = "<MemoList>";
    for (int i = 0; i < 20; ++i) {
        // Memo 0 rings every day at 09:00; the others at other minutes.
        const QString when = QStringLiteral("2026-01-01 오전 9:%1:00").arg(i, 2, 10, QChar('0'));
        xml += QString("<Memo CreateDateTime=\"1000000000%1\" Caption=\"m%1\" Visible=\"true\">"
                       "<FormInfo Left=\"%2\" Top=\"%3\" Width=\"120\" Height=\"80\"/>"
                       "<AlarmInfo AlarmMode=\"3\" AlarmDateTime=\"%4\" AlarmDisplayType=\"2\" "
                       "SoundEnable=\"true\" SoundFile=\"%5\"/></Memo>")
                   .arg(i, 2, 10, QChar('0'))
                   .arg(20 + (i % 5) * 130)
                   .arg(20 + (i / 5) * 100)
                   .arg(when, ASound)
                   .toUtf8();
    }
    return xml + "</MemoList>";
}

void Measure(const QString &ALabel, const QString &ASound, const QString &ADataDir)
{
    // A fresh data directory per call keeps the wav and mp3 measurements apart.
    QDir(ADataDir).removeRecursively();
    QDir().mkpath(ADataDir);
    QFile list(ADataDir + "/nqmemo.xml");
    if (!list.open(QIODevice::WriteOnly))
        return;
    list.write(memoList(ASound));
    list.close();
    qputenv("PINARO_DATA_DIR", ADataDir.toUtf8());
    // Reset after the variable is set, so the data directory in use is the one just written.
    NQPaths::resetDataDirectory();
    // Half a minute before memo 0's alarm time, so the list is loaded before its alarm is due.
    g_now = QDateTime(QDate(2026, 1, 2), QTime(8, 59, 30));
    TfrmMain main;
    main.FormCreate();
    std::vector<double> ms;
    for (int run = 0; run < ciRuns; ++run) {
        // Each run moves to the next day at the alarm minute, so memo 0 is due afresh every time.
        g_now = QDateTime(QDate(2026, 1, 2).addDays(run), QTime(9, 0));
        // Microseconds; a first-buffer time earlier than this means no buffer of this alarm has
        // reached the sink yet.
        const qint64 start = g_get_monotonic_time();
        main.pcCheckAlarm();
        TNQPlayerEngine *engine = PlayerEngine();
        QElapsedTimer timer;
        timer.start();
        // Runs the event loop in slices of at most 1 ms until a new buffer arrives or 5 s pass.
        while (engine->FilterGraph()->FirstBufferTime() < start && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // Microseconds to milliseconds, e.g. 12345 becomes 12.3.
        ms.push_back((engine->FilterGraph()->FirstBufferTime() - start) / 1000.0);
        // Silences the alarm so the next run starts from a quiet player.
        main.Memo(0)->frmMemo->pcStopAlarmAction();
    }
    // Sorted so the median is the middle entry: with 15 runs, index 7.
    std::sort(ms.begin(), ms.end());
    std::printf(
        "poll to first buffer, %-4s: median %6.1f ms, min %6.1f ms, max %6.1f ms (%d runs)\n",
        qPrintable(ALabel), ms[ms.size() / 2], ms.front(), ms.back(), ciRuns);
}
} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is built, so no window opens on a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The sink named here plays in real time and discards the sound.
    qputenv(TFilterCatalogue::csAudioSinkVariable, "fakesink sync=true");
    QApplication app(argc, argv);
    // Message boxes only print their text and answer 1, so no dialog waits for a click.
    NQMessageBox::setHook([](const QString &AText, const QString &, unsigned) {
        std::printf("message: %s\n", qPrintable(AText));
        return 1;
    });
    NQDateTime::setNowSource([] { return g_now; });
    QTemporaryDir dir;
    const QString wav = dir.filePath("tone.wav");
    const QString mp3 = dir.filePath("tone.mp3");
    if (!TMediaTestFiles::WriteWav(wav, 2.0) || !TMediaTestFiles::Encode(mp3, "lamemp3enc", 2.0)) {
        std::printf("could not make the test sounds\n");
        return 1;
    }
    TNQPlayerEngine engine;
    Measure("wav", wav, dir.filePath("data-wav"));
    Measure("mp3", mp3, dir.filePath("data-mp3"));
    return 0;
}

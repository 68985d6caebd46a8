// Start-up time from launch until the tray icon is on screen, with 0, 100 and 1000 stored
// memos (10% of them shown), next to a bare Qt tray program. Needs the X test desktop:
//   sh -c '. scripts/xsession.sh; xsession_start; build/bench/app/bench_startup; xsession_stop'
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void writeList(const QString &ADir, int ACount)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MemoList>\n";
    for (int i = 0; i < ACount; ++i) {
        const QByteArray stamp = QByteArray::number(100101000000LL + i);
        const bool shown = i % 10 == 0;
        xml += " <Memo CreateDateTime=\"" + stamp + "\" Caption=\"메모 " + QByteArray::number(i) +
               "\" Visible=\"" + (shown ? "true" : "false") + "\" Trans=\"false\">\n"
               "  <FormInfo Left=\"" + QByteArray::number(20 + (i * 7) % 900) + "\" Top=\"" +
               QByteArray::number(20 + (i * 13) % 500) + "\" Width=\"200\" Height=\"120\" "
               "FileName=\"" + stamp + ".dat\"/>\n"
               "  <AlarmInfo AlarmMode=\"0\" AlarmDisplayType=\"1\" SoundEnable=\"false\"/>\n"
               " </Memo>\n";
    }
    QFile f(ADir + "/nqmemo.xml");
    f.open(QIODevice::WriteOnly);
    f.write(xml + "</MemoList>\n");
}

// Milliseconds from start to the "tray-shown" line, or -1.
double launch(const QString &AProgram, const QString &ADataDir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PINARO_DATA_DIR", ADataDir);
    env.insert("PINARO_BENCH_STARTUP", "1");
    p.setProcessEnvironment(env);
    const long long start = monotonicNs();
    p.start(AProgram, {});
    double result = -1;
    while (p.waitForReadyRead(20000)) {
        const QByteArray line = p.readLine().trimmed();
        if (line.startsWith("tray-shown ")) {
            result = (line.mid(11).toLongLong() - start) / 1e6;
            break;
        }
    }
    p.terminate();
    p.waitForFinished(10000);
    return result;
}

double median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    return AValues[AValues.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString pinaro = QStringLiteral(PINARO_BINARY);
    const QString bare = dir + "/bare_tray";
    constexpr int kRuns = 5;

    std::vector<double> floor;
    for (int i = 0; i < kRuns; ++i)
        floor.push_back(launch(bare, QDir::tempPath()));
    std::printf("start-up until the tray icon is shown, median of %d runs\n", kRuns);
    std::printf("  bare Qt tray program (floor): %7.1f ms\n", median(floor));
    for (int count : {0, 100, 1000}) {
        std::vector<double> times;
        for (int i = 0; i < kRuns; ++i) {
            QTemporaryDir data;
            writeList(data.path(), count);
            times.push_back(launch(pinaro, data.path()));
        }
        std::printf("  Pinaro, %4d memos (%3d shown): %7.1f ms  (%.2f x floor)\n", count,
                    count / 10, median(times), median(times) / median(floor));
    }
    return 0;
}

// Resident memory of the program with 1 and with 20 memos shown, and the cost per memo.
// Needs the X test desktop:
//   sh -c '. scripts/xsession.sh; xsession_start; build/bench/memo/window/bench_memo_memory;
//   xsession_stop'
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {
// Writes nqmemo.xml with AShown visible memos; stamps 100101000000 + i differ for each memo and
// also name its .dat file, and windows step 40 to the right for ten memos and then start a row 300
// lower, e.g. memo 13 at Left 140, Top 320.
void writeList(const QString &ADir, int AShown)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MemoList>\n";
    for (int i = 0; i < AShown; ++i) {
        const QByteArray stamp = QByteArray::number(100101000000LL + i);
        xml +=
            " <Memo CreateDateTime=\"" + stamp + "\" Caption=\"메모 " + QByteArray::number(i) +
            "\" Visible=\"true\"><FormInfo Left=\"" + QByteArray::number(20 + 40 * (i % 10)) +
            "\" Top=\"" + QByteArray::number(20 + 300 * (i / 10)) +
            "\" Width=\"260\" Height=\"180\" TitleBarOnTop=\"true\" VerticalScrollerBar=\"true\" "
            "OuterLineMode=\"1\" FileName=\"" +
            stamp + ".dat\"/></Memo>\n";
    }
    QFile f(ADir + "/nqmemo.xml");
    f.open(QIODevice::WriteOnly);
    f.write(xml + "</MemoList>\n");
}

// Reads the number after "VmRSS:" in /proc/<pid>/status, e.g. "VmRSS:   123456 kB" gives 123456;
// returns -1 when the file cannot be opened or has no such line.
long residentKb(qint64 APid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(APid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

long measure(int AShown)
{
    QTemporaryDir dir;
    writeList(dir.path(), AShown);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PINARO_DATA_DIR", dir.path());
    env.insert("PINARO_BENCH_STARTUP", "1");
    p.setProcessEnvironment(env);
    p.start(PINARO_BINARY, {});
    // Waits for the program's first output, or up to 20 seconds.
    p.waitForReadyRead(20000);
    QThread::msleep(1500); // windows painted, start-up trim done
    const long kb = residentKb(p.processId());
    // The program is stopped after the reading, so the next measurement starts it again on its
    // own.
    p.terminate();
    p.waitForFinished(10000);
    return kb;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const long one = measure(1);
    const long twenty = measure(20);
    std::printf("resident memory (VmRSS)\n");
    std::printf("  1 memo shown:   %6ld kB\n", one);
    std::printf("  20 memos shown: %6ld kB\n", twenty);
    // The 20-memo run shows 19 more memos than the one-memo run, hence the division by 19.
    std::printf("  per additional shown memo: %.0f kB\n", (twenty - one) / 19.0);
    return 0;
}

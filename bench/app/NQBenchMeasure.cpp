/*
 * Reads the monotonic clock and per-process figures from /proc: CPU time summed over all threads,
 * private memory and per-thread scheduling counts. It also offers a sleep that survives signals
 * and a median. Every /proc reader goes through readProc, which yields an empty array when a file
 * cannot be opened, so a thread or process that has just exited adds zero instead of failing.
 */
#include "NQBenchMeasure.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace NQBenchMeasure {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void sleepMs(int AMs)
{
    // Splits milliseconds into seconds and nanoseconds, e.g. 1500 ms becomes {1, 500000000}.
    timespec t{AMs / 1000, (AMs % 1000) * 1000000L};
    // nanosleep writes the time still left back into t, so a sleep cut short by a signal resumes
    // for the remainder only.
    while (nanosleep(&t, &t) == -1 && errno == EINTR) {
    }
}

QByteArray readProc(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double cpuMsOf(pid_t APid)
{
    const QString taskDir = QStringLiteral("/proc/%1/task").arg(APid);
    long long ns = 0;
    for (const QString &tid : QDir(taskDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ns += readProc(taskDir + "/" + tid + "/schedstat").split(' ').first().toLongLong();
    // Nanoseconds to milliseconds, e.g. 2500000 ns gives 2.5.
    return ns / 1e6;
}

long ussKiB(pid_t APid)
{
    long kib = 0;
    for (const QByteArray &line :
         readProc(QStringLiteral("/proc/%1/smaps_rollup").arg(APid)).split('\n'))
        if (line.startsWith("Private_Clean:") || line.startsWith("Private_Dirty:") ||
            line.startsWith("Private_Hugetlb:"))
            kib += line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLong();
    return kib;
}

std::map<int, TThreadSample> schedSample(pid_t APid)
{
    std::map<int, TThreadSample> result;
    const QString taskDir = QStringLiteral("/proc/%1/task").arg(APid);
    for (const QString &tid : QDir(taskDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QList<QByteArray> fields =
            readProc(taskDir + "/" + tid + "/schedstat").trimmed().split(' ');
        // Skips a thread whose schedstat vanished or came back short.
        if (fields.size() < 3)
            continue;
        // The third field counts how often the thread was put on a CPU; comm is trimmed of its
        // newline.
        result[tid.toInt()] = {readProc(taskDir + "/" + tid + "/comm").trimmed(),
                               fields.at(2).toLongLong()};
    }
    return result;
}

double median(std::vector<double> AValues)
{
    if (AValues.empty())
        return -1;
    std::sort(AValues.begin(), AValues.end());
    // For an even count this takes the upper middle, e.g. {1,2,3,4} gives 3; the vector is a copy,
    // so the caller's order is kept.
    return AValues[AValues.size() / 2];
}

} // namespace NQBenchMeasure

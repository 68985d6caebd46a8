#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

#include <sys/types.h>

// What the start-up bench reads off the clock and /proc, apart from how it drives the programs.
namespace NQBenchMeasure {

long long monotonicNs();
void sleepMs(int AMs);
QByteArray readProc(const QString &APath);

// On a loaded machine the wall time swings with the others' work; the CPU time a start takes
// (first field of each thread's schedstat, in ns) swings far less.
double cpuMsOf(pid_t APid);

// Unique set size in KiB: the pages only this process holds.
long ussKiB(pid_t APid);

struct TThreadSample
{
    QByteArray name;
    long long slices = 0;
};

// Per thread: how many times it was put on a CPU so far.
std::map<int, TThreadSample> schedSample(pid_t APid);

// The middle value, -1 for none.
double median(std::vector<double> AValues);

} // namespace NQBenchMeasure

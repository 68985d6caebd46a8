// What the memo context menu costs: the one menu all memos share, built and bound to the
// editing commands with every submenu filled, and the set of entries each memo keeps for
// itself (its options, its keys, its auto-scroll fields). Time, heap and unique memory, the
// sets measured over kMemos of them. Run by bench_startup; needs X.
#include "TMemoActionBinder.h"
#include "TMemoDocToolsMenu.h"
#include "TMemoPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {
constexpr int kMemos = 50;

long ussKiB()
{
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    long kib = 0;
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("Private_Clean:") || line.startsWith("Private_Dirty:"))
            kib += line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLong();
    return kib;
}

int countActions(const QMenu *AMenu)
{
    int n = 0;
    for (const QAction *a : AMenu->actions()) {
        ++n;
        if (a->menu())
            n += countActions(a->menu());
    }
    return n;
}

struct TCost
{
    double ms;
    double heapKiB;
    double ussKiB;
};

template <typename TBuild> TCost measure(int ACount, const TBuild &ABuild)
{
    malloc_trim(0);
    const long ussBefore = ussKiB();
    const size_t heapBefore = mallinfo2().uordblks;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < ACount; ++i)
        ABuild(i);
    const double ms = timer.nsecsElapsed() / 1e6;
    const size_t heapAfter = mallinfo2().uordblks;
    const long ussAfter = ussKiB();
    return {ms / ACount, double(heapAfter - heapBefore) / 1024 / ACount,
            double(ussAfter - ussBefore) / ACount};
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A first menu and set pay for what all share (styles, fonts, pictures); not counted.
    {
        TMemoPopupMenu warm(nullptr);
        warm.DocTools->pcBuildAll();
        QWidget owner;
        TMemoPopupMenu::fcCreateEntries(&owner);
    }

    TrvActionsResource *rvAR = TMemoActionBinder::fcFallbackActions();
    TMemoPopupMenu *menu = nullptr;
    const TCost shared = measure(1, [&](int) {
        menu = TMemoPopupMenu::fcShared(rvAR);
        menu->DocTools->pcBuildAll();
    });
    std::printf("  shared menu, every submenu filled: %d entries, %lld objects, %lld widgets\n",
                countActions(menu), qlonglong(menu->findChildren<QObject *>().size() + 1),
                qlonglong(menu->findChildren<QWidget *>().size() + 1));
    std::printf("    once: %.2f ms to build and bind, heap %.1f KiB, USS %.1f KiB\n", shared.ms,
                shared.heapKiB, shared.ussKiB);

    std::vector<std::unique_ptr<QObject>> owners;
    for (int i = 0; i < kMemos; ++i)
        owners.push_back(std::make_unique<QObject>());
    const TCost entries =
        measure(kMemos, [&](int i) { TMemoPopupMenu::fcCreateEntries(owners[size_t(i)].get()); });
    std::printf("  a memo's own entries: %lld objects\n",
                qlonglong(owners.front()->findChildren<QObject *>().size()));
    std::printf("    per memo: %.3f ms, heap %.1f KiB, USS %.1f KiB (%d memos)\n", entries.ms,
                entries.heapKiB, entries.ussKiB, kMemos);
    return 0;
}

// What one memo's context menu costs when it is built with its memo: time, heap, unique
// memory and objects per menu, from building kMenus of them. Run by bench_startup; needs X.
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
constexpr int kMenus = 50;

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
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<QWidget>> owners;
    for (int i = 0; i < kMenus + 1; ++i)
        owners.push_back(std::make_unique<QWidget>());
    // The first menu pays for what all share (styles, fonts, icons); it is not counted.
    new TMemoPopupMenu(owners.back().get());
    malloc_trim(0);

    const long ussBefore = ussKiB();
    const size_t heapBefore = mallinfo2().uordblks;
    QElapsedTimer timer;
    timer.start();
    std::vector<TMemoPopupMenu *> menus;
    for (int i = 0; i < kMenus; ++i)
        menus.push_back(new TMemoPopupMenu(owners[size_t(i)].get()));
    const double ms = timer.nsecsElapsed() / 1e6;
    const size_t heapAfter = mallinfo2().uordblks;
    const long ussAfter = ussKiB();

    const TMemoPopupMenu *menu = menus.front();
    std::printf("  entries %d (with submenus), objects %lld, widgets %lld\n", countActions(menu),
                qlonglong(menu->findChildren<QObject *>().size() + 1),
                qlonglong(menu->findChildren<QWidget *>().size() + 1));
    std::printf("  per menu: %.2f ms to build, heap %.1f KiB, USS %.1f KiB (%d menus)\n",
                ms / kMenus, double(heapAfter - heapBefore) / 1024 / kMenus,
                double(ussAfter - ussBefore) / kMenus, kMenus);
    return 0;
}

// The floor for the start-up benchmark: a bare Qt program that only shows a tray icon.
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>
#include <ctime>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QPixmap pm(22, 22);
    pm.fill(Qt::yellow);
    QSystemTrayIcon tray{QIcon(pm)};
    tray.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (tray.geometry().width() <= 0)
            return;
        poll.stop();
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("tray-shown %lld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    });
    poll.start(1);
    return app.exec();
}

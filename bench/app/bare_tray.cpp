// The floor for the start-up benchmark: a bare Qt program with a tray icon that shows N
// frameless text windows (argument 1, default 0) where the benchmark's memos stand.
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTextEdit>

#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int shown = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;

    QPixmap pm(22, 22);
    pm.fill(Qt::yellow);
    QMenu menu;
    menu.addAction(QStringLiteral("종료"), &app, &QCoreApplication::quit);
    QSystemTrayIcon tray{QIcon(pm)};
    tray.setContextMenu(&menu);
    tray.show();

    std::vector<std::unique_ptr<QTextEdit>> windows;
    for (int i = 0; i < shown; ++i) {
        auto edit = std::make_unique<QTextEdit>();
        edit->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        edit->setGeometry(20 + (i * 7) % 900, 20 + (i * 13) % 500, 200, 120);
        edit->show();
        windows.push_back(std::move(edit));
    }
    return app.exec();
}

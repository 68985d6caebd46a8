#pragma once

#include <QObject>

class QDBusServiceWatcher;

// The StatusNotifierItem side of the tray: whether a watcher with a host runs on the session
// bus (then QSystemTrayIcon speaks StatusNotifierItem instead of XEmbed), and when a watcher
// starts again after it went away, e.g. when the panel was restarted.
class TStatusNotifierWatch : public QObject
{
    Q_OBJECT
public:
    explicit TStatusNotifierWatch(QObject *AParent = nullptr);

    // Asks the watcher now: true when it runs and a host has registered with it.
    static bool fcIsHostRegistered();
    // The answer Qt's tray took when the process made its first tray icon; Qt asks only once.
    static bool fcTrayUsesStatusNotifier();
    // Asks the watcher now: true when it lists a StatusNotifierItem of this process.
    static bool fcIsOwnItemRegistered();

signals:
    void watcherStarted();

private:
    QDBusServiceWatcher *FWatcher = nullptr;
};

#include "TStatusNotifierWatch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusConnectionInterface>
#include <QDBusVariant>

namespace {
const QString cWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString cWatcherPath = QStringLiteral("/StatusNotifierWatcher");
constexpr int cAskTimeoutMs = 2000;
} // namespace

TStatusNotifierWatch::TStatusNotifierWatch(QObject *AParent) : QObject(AParent)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    FWatcher = new QDBusServiceWatcher(cWatcherService, bus,
                                       QDBusServiceWatcher::WatchForRegistration, this);
    connect(FWatcher, &QDBusServiceWatcher::serviceRegistered, this,
            &TStatusNotifierWatch::watcherStarted);
}

namespace {
// A property of the watcher, or an invalid value when it does not answer.
QVariant watcherProperty(const QString &AName)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {};
    QDBusMessage call = QDBusMessage::createMethodCall(
        cWatcherService, cWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << cWatcherService << AName;
    const QDBusMessage reply = bus.call(call, QDBus::Block, cAskTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}
} // namespace

bool TStatusNotifierWatch::fcIsHostRegistered()
{
    return watcherProperty(QStringLiteral("IsStatusNotifierHostRegistered")).toBool();
}

bool TStatusNotifierWatch::fcIsOwnItemRegistered()
{
    // Watchers list an item by the service name Qt gave it, which holds the process id, or by
    // the unique name of the connection that serves it (Qt's tray has a connection of its own)
    // followed by the object path: that connection's process tells whose it is.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const auto pid = uint(QCoreApplication::applicationPid());
    const QString strNamed = QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(pid);
    const QStringList items =
        watcherProperty(QStringLiteral("RegisteredStatusNotifierItems")).toStringList();
    for (const QString &item : items) {
        if (item.startsWith(strNamed))
            return true;
        const QString service = item.section(QLatin1Char('/'), 0, 0);
        if (!service.isEmpty() && bus.interface()->servicePid(service).value() == pid)
            return true;
    }
    return false;
}

bool TStatusNotifierWatch::fcTrayUsesStatusNotifier()
{
    static const bool isStatusNotifier = fcIsHostRegistered();
    return isStatusNotifier;
}

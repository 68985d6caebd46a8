#include "TStatusNotifierWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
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

bool TStatusNotifierWatch::fcIsHostRegistered()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        cWatcherService, cWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << cWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(call, QDBus::Block, cAskTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

bool TStatusNotifierWatch::fcTrayUsesStatusNotifier()
{
    static const bool isStatusNotifier = fcIsHostRegistered();
    return isStatusNotifier;
}

/*
 * Talks to the freedesktop notification service on the session bus. Show sends an asynchronous
 * Notify carrying the current id, so that the notification on screen is replaced, and keeps the id
 * the service answers with. FSerial lets only the answer to the latest Show count, after any
 * Close. The service's NotificationClosed and ActionInvoked signals reach the two private slots,
 * which act only for the id held now and clear it before they emit.
 */
#include "TDesktopNotifier.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QImage>
#include <QVariantMap>

#include <utility>

namespace {

const QString cService = QStringLiteral("org.freedesktop.Notifications");
const QString cPath = QStringLiteral("/org/freedesktop/Notifications");
const QString cInterface = QStringLiteral("org.freedesktop.Notifications");
const QString cDefaultAction = QStringLiteral("default");
constexpr int cImageSize = 64; // services scale it to their own size
constexpr uchar cUrgencyNormal = 1;
constexpr int cCapabilitiesTimeoutMs = 1000;

// Closing reasons of the notification protocol.
constexpr quint32 cReasonExpired = 1;
constexpr quint32 cReasonDismissed = 2;

// The image-data hint: (width, height, rowstride, has alpha, bits per sample, channels, bytes).
QDBusArgument fcImageHint(const QIcon &AIcon)
{
    // The pixmap may come back smaller or in another shape: scaling keeps the aspect within 64 by
    // 64, so the image can be narrower or lower than 64. RGBA8888 matches the 8 bits and 4
    // channels declared below.
    const QImage image =
        AIcon.pixmap(cImageSize, cImageSize)
            .toImage()
            .scaled(cImageSize, cImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument argument;
    argument.beginStructure();
    // The rowstride comes from bytesPerLine, since rows may be padded beyond width * 4.
    argument << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char *>(image.constBits()),
                           int(image.sizeInBytes()));
    argument.endStructure();
    return argument;
}

// Services that read markup in the text need < and & escaped; the others show it as it is.
bool fcReadsMarkup()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(cService, cPath, cInterface,
                                                             QStringLiteral("GetCapabilities"));
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, cCapabilitiesTimeoutMs);
    // An error or a timeout counts as no markup, and the text then goes out unescaped. Each Show
    // waits for this call for up to one second.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toStringList().contains(QStringLiteral("body-markup"));
}

} // namespace

TDesktopNotifier::TDesktopNotifier(QObject *AParent) : QObject(AParent)
{
    // Only signals from the service's owner arrive: QtDBus matches the sender to the name.
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(cService, cPath, cInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(pcNotificationClosed(quint32, quint32)));
    bus.connect(cService, cPath, cInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(pcActionInvoked(quint32, QString)));
}

TDesktopNotifier::~TDesktopNotifier()
{
    // The notification is taken away with the object, so none stays on screen without it.
    Close();
}

bool TDesktopNotifier::fcIsServiceRunning()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(cService).value();
}

void TDesktopNotifier::Show(const QString &ATitle, const QString &AText, const QIcon &AIcon,
                            int ATimeoutMs, bool ASound)
{
    QVariantMap hints;
    // Sent as uchar, so that D-Bus carries it as a byte.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(cUrgencyNormal));
    if (!ASound)
        hints.insert(QStringLiteral("suppress-sound"), true);
    if (!AIcon.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(fcImageHint(AIcon)));

    QDBusMessage call =
        QDBusMessage::createMethodCall(cService, cPath, cInterface, QStringLiteral("Notify"));
    // In protocol order: application name, the id to replace (0 asks for a new one), an empty
    // application icon, summary, body, actions as key and label pairs, hints, timeout.
    call << QGuiApplication::applicationDisplayName() << FId << QString() << ATitle
         << (fcReadsMarkup() ? AText.toHtmlEscaped() : AText)
         << QStringList{cDefaultAction, QString()} << hints << qint32(ATimeoutMs);
    // Each Show takes a new serial, which the answer's handler compares with FSerial.
    const quint32 nSerial = ++FSerial;
    auto *watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, nSerial] {
        watcher->deleteLater();
        const QDBusPendingReply<quint32> reply = *watcher;
        if (nSerial != FSerial)
            return; // a later Show or a Close came first
        // An error or an id of 0 means nothing is shown: the id is cleared and failed is emitted.
        if (reply.isError() || reply.value() == 0) {
            FId = 0;
            emit failed();
            return;
        }
        FId = reply.value();
        emit shown();
    });
}

void TDesktopNotifier::Close()
{
    ++FSerial; // an answer still on its way no longer counts
    if (FId == 0)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(cService, cPath, cInterface,
                                                       QStringLiteral("CloseNotification"));
    // The old id is sent and FId becomes 0 at once, so IsShown is false and a later
    // NotificationClosed for that id no longer matches.
    call << std::exchange(FId, 0u);
    QDBusConnection::sessionBus().send(call);
}

void TDesktopNotifier::pcNotificationClosed(quint32 AId, quint32 AReason)
{
    // Signals about other notifications, from this or other applications, are ignored.
    if (AId == 0 || AId != FId)
        return;
    FId = 0;
    // Reasons 1 and 2 mean dismissed; every other reason gives hidden.
    if (AReason == cReasonExpired || AReason == cReasonDismissed)
        emit dismissed();
    else
        emit hidden();
}

void TDesktopNotifier::pcActionInvoked(quint32 AId, const QString &AActionKey)
{
    // Only a click on the notification itself (the "default" action) counts.
    if (AId == 0 || AId != FId || AActionKey != cDefaultAction)
        return;
    // The service closes it next; the click is what counts.
    FId = 0;
    emit clicked();
}

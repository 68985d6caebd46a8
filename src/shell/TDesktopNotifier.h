#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

// The desktop's notification service (org.freedesktop.Notifications on the session bus):
// shows one notification at a time for the tray icon's balloon and tells how it ended.
class TDesktopNotifier : public QObject
{
    Q_OBJECT
public:
    explicit TDesktopNotifier(QObject *AParent = nullptr);
    ~TDesktopNotifier() override;

    // A notification service is running now. One that D-Bus could only start on demand does
    // not count: on a desktop without one the tray shows its own balloon.
    static bool fcIsServiceRunning();

    // Shows the notification, replacing the one shown before. Answers come as Shown or Failed.
    void Show(const QString &ATitle, const QString &AText, const QIcon &AIcon, int ATimeoutMs,
              bool ASound);
    // Takes the notification away; no signal follows.
    void Close();
    bool IsShown() const { return FId != 0; }

signals:
    void shown();
    void failed();
    void clicked();   // the user chose the notification
    void dismissed(); // it expired or the user closed it
    void hidden();    // the service closed it for another reason

private slots:
    // QDBusConnection::connect takes only the string form of a slot, hence slots here.
    void pcNotificationClosed(quint32 AId, quint32 AReason);
    void pcActionInvoked(quint32 AId, const QString &AActionKey);

private:
    quint32 FId = 0;     // the notification on screen, 0 when none
    quint32 FSerial = 0; // tells the answer to the latest Show from older ones
};

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

// Watches the X11 system tray selection (_NET_SYSTEM_TRAY_S<screen>) and tells when a tray
// host takes it, e.g. after the panel was restarted. Does nothing off X11.
class TTrayHostWatcher : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit TTrayHostWatcher(QObject *AParent = nullptr);
    ~TTrayHostWatcher() override;

    bool fcIsWatching() const { return FTrayAtom != 0; }
    // the window that owns the tray selection now, 0 when no host is running
    quint32 fcHostWindow() const;

    bool nativeEventFilter(const QByteArray &AEventType, void *AMessage, qintptr *AResult) override;

signals:
    void hostChanged(quint32 AHostWindow);

private:
    void *FConnection = nullptr; // xcb_connection_t
    quint32 FManagerAtom = 0;
    quint32 FTrayAtom = 0;
};

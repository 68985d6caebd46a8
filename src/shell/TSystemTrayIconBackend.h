#pragma once

#include "TNotifyIconBackend.h"
#include "TTrayHostWatcher.h"

#include <QRect>
#include <QSystemTrayIcon>
#include <QTimer>

// The program's shell: the desktop's system tray through QSystemTrayIcon. Activations come
// back as the event codes the component expects (a left click as button down and up, a
// double click as double click and up, a right click as down, up and WM_CONTEXTMENU).
// When a new tray host appears, a shown icon is shown again so it is embedded anew.
class TSystemTrayIconBackend : public TNotifyIconBackend
{
    Q_OBJECT
public:
    explicit TSystemTrayIconBackend(QObject *AParent = nullptr);

    quint32 fcShellVersion() const override { return cShellVersion6; }
    bool fcShellNotify(TNotifyIconAction AAction, const TNotifyIconData &AData) override;

    QSystemTrayIcon *TrayIcon() { return &FTrayIcon; }
    QRect fcIconGeometry() const { return FTrayIcon.geometry(); }
    int HostRestartCount() const { return FHostRestartCount; }

private:
    void pcApply(const TNotifyIconData &AData);
    void pcShowBalloon(const TNotifyIconData &AData);
    void pcEndBalloon(quint32 ACode);
    void pcUpdateShown();
    void pcActivated(QSystemTrayIcon::ActivationReason AReason);
    void pcPost(std::initializer_list<quint32> ACodes);
    void pcHostChanged(quint32 AHostWindow);

    QSystemTrayIcon FTrayIcon;
    TTrayHostWatcher FWatcher;
    QTimer FBalloonTimer;
    bool FAdded = false;
    bool FHidden = false;
    bool FBalloonUp = false;
    int FHostRestartCount = 0;
};

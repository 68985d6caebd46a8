#pragma once

#include "TActivateClickTracker.h"
#include "TDesktopNotifier.h"
#include "TNotifyIconBackend.h"
#include "TStatusNotifierWatch.h"
#include "TTrayHostWatcher.h"

#include <QRect>
#include <QSystemTrayIcon>
#include <QTimer>

// The program's shell: the desktop's system tray through QSystemTrayIcon. Activations come
// back as the event codes the component expects (a left click as button down and up, a
// double click as double click and up, a right click as down, up and WM_CONTEXTMENU).
// When a new tray host appears, a shown icon is shown again so it is embedded anew.
//
// On a StatusNotifierItem tray (a watcher with a host on the session bus when the backend is
// made) the host draws the icon and calls back: Activate per left click, which becomes a click
// or, the second within the double-click interval, a double click; SecondaryActivate a middle
// click; ContextMenu a right click (WM_CONTEXTMENU, so the component opens its menu). Hosts
// that draw the menu themselves are given the right-button menu. Balloons go to the desktop's
// notification service where one runs, and on such a tray always.
class TSystemTrayIconBackend : public TNotifyIconBackend
{
    Q_OBJECT
public:
    explicit TSystemTrayIconBackend(QObject *AParent = nullptr);

    quint32 fcShellVersion() const override { return cShellVersion6; }
    bool fcShellNotify(TNotifyIconAction AAction, const TNotifyIconData &AData) override;
    void pcSetPopupMenu(QMenu *AMenu) override;

    bool IsStatusNotifier() const { return FIsStatusNotifier; }

    QSystemTrayIcon *TrayIcon() { return &FTrayIcon; }
    QRect fcIconGeometry() const { return FTrayIcon.geometry(); }
    int HostRestartCount() const { return FHostRestartCount; }

private:
    void pcApply(const TNotifyIconData &AData);
    void pcShowBalloon(const TNotifyIconData &AData);
    void pcShowTrayBalloon(const TNotifyIconData &AData);
    void pcEndBalloon(quint32 ACode);
    void pcUpdateShown();
    void pcActivated(QSystemTrayIcon::ActivationReason AReason);
    void pcPost(std::initializer_list<quint32> ACodes);
    void pcHostChanged(quint32 AHostWindow);
    void pcWatcherStarted();
    void pcCheckRegistration();
    void pcActivate();

    // before FTrayIcon: Qt makes the same choice when the icon is made
    const bool FIsStatusNotifier;
    QSystemTrayIcon FTrayIcon;
    TTrayHostWatcher FWatcher;
    TStatusNotifierWatch FNotifierWatch;
    TActivateClickTracker FActivations;
    TDesktopNotifier FNotifier;
    TNotifyIconData FLastBalloon;
    QTimer FBalloonTimer;
    QTimer FRegistrationCheck;
    int FnRegistrationChecks = 0;
    bool FAdded = false;
    bool FHidden = false;
    bool FBalloonUp = false;
    int FHostRestartCount = 0;
};

#include "TSystemTrayIconBackend.h"

#include "TNotifyIconTimers.h"

#include <QApplication>
#include <QStyle>
#include <QStyleHints>

using namespace NotifyIconCode;

namespace {

QSystemTrayIcon::MessageIcon fcMessageIcon(quint32 AInfoFlags)
{
    switch (AInfoFlags & ~NIIF_NOSOUND) {
    case biInfo:
        return QSystemTrayIcon::Information;
    case biWarning:
        return QSystemTrayIcon::Warning;
    case biError:
        return QSystemTrayIcon::Critical;
    default:
        return QSystemTrayIcon::NoIcon;
    }
}

// The picture a notification service shows: the one the tray's own balloon shows.
QIcon fcBalloonIcon(quint32 AInfoFlags, const QIcon &ATrayIcon)
{
    switch (AInfoFlags & ~NIIF_NOSOUND) {
    case biInfo:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case biWarning:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case biError:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case biUser:
        return ATrayIcon;
    default:
        return {};
    }
}

} // namespace

TSystemTrayIconBackend::TSystemTrayIconBackend(QObject *AParent)
    : TNotifyIconBackend(AParent),
      FIsStatusNotifier(TStatusNotifierWatch::fcTrayUsesStatusNotifier()), FTrayIcon(this),
      FWatcher(this)
{
    connect(&FNotifierWatch, &TStatusNotifierWatch::watcherStarted, this,
            &TSystemTrayIconBackend::pcWatcherStarted);
    connect(&FNotifier, &TDesktopNotifier::shown, this, [this] {
        FBalloonUp = true;
        pcPost({NIN_BALLOONSHOW});
    });
    connect(&FNotifier, &TDesktopNotifier::failed, this, [this] {
        // The service went away meanwhile: an XEmbed tray still has its own balloon.
        if (!FIsStatusNotifier && FAdded)
            pcShowTrayBalloon(FLastBalloon);
    });
    connect(&FNotifier, &TDesktopNotifier::clicked, this,
            [this] { pcEndBalloon(NIN_BALLOONUSERCLICK); });
    connect(&FNotifier, &TDesktopNotifier::dismissed, this,
            [this] { pcEndBalloon(NIN_BALLOONTIMEOUT); });
    connect(&FNotifier, &TDesktopNotifier::hidden, this, [this] { pcEndBalloon(NIN_BALLOONHIDE); });
    FBalloonTimer.setSingleShot(true);
    connect(&FBalloonTimer, &QTimer::timeout, this, [this] { pcEndBalloon(NIN_BALLOONTIMEOUT); });
    FRegistrationCheck.setInterval(500);
    connect(&FRegistrationCheck, &QTimer::timeout, this,
            &TSystemTrayIconBackend::pcCheckRegistration);
    // Qt's StatusNotifierItem tray reports any notification being chosen, even other
    // programs'; there TDesktopNotifier tells about ours.
    connect(&FTrayIcon, &QSystemTrayIcon::messageClicked, this, [this] {
        if (!FIsStatusNotifier)
            pcEndBalloon(NIN_BALLOONUSERCLICK);
    });
    connect(&FTrayIcon, &QSystemTrayIcon::activated, this, &TSystemTrayIconBackend::pcActivated);
    connect(&FWatcher, &TTrayHostWatcher::hostChanged, this,
            &TSystemTrayIconBackend::pcHostChanged);
}

bool TSystemTrayIconBackend::fcShellNotify(TNotifyIconAction AAction, const TNotifyIconData &AData)
{
    switch (AAction) {
    case NIM_ADD:
        // Shown even while no tray host runs: the icon is embedded once one comes.
        if (FAdded)
            return false;
        FAdded = true;
        FHidden = false;
        pcApply(AData);
        pcUpdateShown();
        return true;
    case NIM_MODIFY:
        if (!FAdded)
            return false;
        pcApply(AData);
        pcUpdateShown();
        return true;
    case NIM_DELETE:
        if (!FAdded)
            return false;
        FAdded = false;
        pcUpdateShown();
        FNotifier.Close();
        if (FBalloonUp)
            pcEndBalloon(NIN_BALLOONHIDE);
        return true;
    case NIM_SETFOCUS:
    case NIM_SETVERSION:
        return FAdded;
    }
    return false;
}

void TSystemTrayIconBackend::pcApply(const TNotifyIconData &AData)
{
    if (AData.uFlags & nifIcon)
        FTrayIcon.setIcon(AData.hIcon);
    if (AData.uFlags & nifTip)
        FTrayIcon.setToolTip(AData.szTip);
    if ((AData.uFlags & nifState) && (AData.dwStateMask & nisHidden))
        FHidden = AData.dwState & nisHidden;
    if ((AData.uFlags & nifInfo) && !AData.szInfo.isEmpty())
        pcShowBalloon(AData);
}

void TSystemTrayIconBackend::pcUpdateShown()
{
    FTrayIcon.setVisible(FAdded && !FHidden);
}

void TSystemTrayIconBackend::pcSetPopupMenu(QMenu *AMenu)
{
    // An XEmbed tray leaves the menu to the component; given one, Qt would open it as well.
    if (FIsStatusNotifier)
        FTrayIcon.setContextMenu(AMenu);
}

void TSystemTrayIconBackend::pcShowBalloon(const TNotifyIconData &AData)
{
    if (FIsStatusNotifier || TDesktopNotifier::fcIsServiceRunning()) {
        FLastBalloon = AData;
        FBalloonTimer.stop(); // the service says when it goes
        FNotifier.Show(AData.szInfoTitle, AData.szInfo,
                       fcBalloonIcon(AData.dwInfoFlags, FTrayIcon.icon()),
                       int(AData.uTimeoutOrVersion), !(AData.dwInfoFlags & NIIF_NOSOUND));
        return;
    }
    pcShowTrayBalloon(AData);
}

void TSystemTrayIconBackend::pcShowTrayBalloon(const TNotifyIconData &AData)
{
    const int nTimeout = int(AData.uTimeoutOrVersion);
    if ((AData.dwInfoFlags & ~NIIF_NOSOUND) == biUser)
        FTrayIcon.showMessage(AData.szInfoTitle, AData.szInfo, FTrayIcon.icon(), nTimeout);
    else
        FTrayIcon.showMessage(AData.szInfoTitle, AData.szInfo, fcMessageIcon(AData.dwInfoFlags),
                              nTimeout);
    FBalloonUp = true;
    FBalloonTimer.start(nTimeout);
    pcPost({NIN_BALLOONSHOW});
}

void TSystemTrayIconBackend::pcEndBalloon(quint32 ACode)
{
    if (!FBalloonUp)
        return;
    FBalloonUp = false;
    FBalloonTimer.stop();
    pcPost({ACode});
}

void TSystemTrayIconBackend::pcActivated(QSystemTrayIcon::ActivationReason AReason)
{
    // The tray reports presses only; the release is taken to follow at once.
    switch (AReason) {
    case QSystemTrayIcon::Trigger:
        if (FIsStatusNotifier)
            pcActivate();
        else
            pcPost({WM_LBUTTONDOWN, WM_LBUTTONUP});
        break;
    case QSystemTrayIcon::DoubleClick:
        pcPost({WM_LBUTTONDBLCLK, WM_LBUTTONUP});
        break;
    case QSystemTrayIcon::Context:
        pcPost({WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU});
        break;
    case QSystemTrayIcon::MiddleClick:
        pcPost({WM_MBUTTONDOWN, WM_MBUTTONUP});
        break;
    case QSystemTrayIcon::Unknown:
        break;
    }
}

// Callback messages arrive through the event loop, after the tray's own mouse handling.
void TSystemTrayIconBackend::pcPost(std::initializer_list<quint32> ACodes)
{
    for (const quint32 nCode : ACodes)
        QMetaObject::invokeMethod(
            this, [this, nCode] { emit notifyMessage(nCode); }, Qt::QueuedConnection);
}

void TSystemTrayIconBackend::pcHostChanged(quint32 AHostWindow)
{
    if (AHostWindow == 0)
        return;
    ++FHostRestartCount;
    // Show the icon again so that it docks into the new host.
    if (FAdded && !FHidden) {
        FTrayIcon.hide();
        FTrayIcon.show();
    }
}

void TSystemTrayIconBackend::pcActivate()
{
    const int nInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    switch (FActivations.fcActivate(TNotifyIconTimers::fcTickCount(), nInterval)) {
    case TActivateClickTracker::TKind::Click:
        pcPost({WM_LBUTTONDOWN, WM_LBUTTONUP});
        break;
    case TActivateClickTracker::TKind::DoubleClick:
        pcPost({WM_LBUTTONDBLCLK, WM_LBUTTONUP});
        break;
    case TActivateClickTracker::TKind::Swallowed:
        break;
    }
}

void TSystemTrayIconBackend::pcWatcherStarted()
{
    if (!FIsStatusNotifier)
        return;
    // Qt registers its item with the new watcher by itself; the count is for whoever watches.
    ++FHostRestartCount;
    // A watcher may own its name before it serves its object: Qt's registration then fails
    // once and is not tried again, and the icon would stay gone until the program restarts.
    FnRegistrationChecks = 0;
    FRegistrationCheck.start();
}

void TSystemTrayIconBackend::pcCheckRegistration()
{
    constexpr int cnChecks = 6;
    if (!FAdded || FHidden || TStatusNotifierWatch::fcIsOwnItemRegistered()) {
        FRegistrationCheck.stop();
        return;
    }
    if (++FnRegistrationChecks >= cnChecks)
        FRegistrationCheck.stop();
    // Shown anew, the icon registers itself again.
    FTrayIcon.hide();
    FTrayIcon.show();
}

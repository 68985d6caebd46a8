#include "TSystemTrayIconBackend.h"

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

} // namespace

TSystemTrayIconBackend::TSystemTrayIconBackend(QObject *AParent)
    : TNotifyIconBackend(AParent), FTrayIcon(this), FWatcher(this)
{
    FBalloonTimer.setSingleShot(true);
    connect(&FBalloonTimer, &QTimer::timeout, this, [this] { pcEndBalloon(NIN_BALLOONTIMEOUT); });
    connect(&FTrayIcon, &QSystemTrayIcon::messageClicked, this,
            [this] { pcEndBalloon(NIN_BALLOONUSERCLICK); });
    connect(&FTrayIcon, &QSystemTrayIcon::activated, this, &TSystemTrayIconBackend::pcActivated);
    connect(&FWatcher, &TTrayHostWatcher::HostChanged, this,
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

void TSystemTrayIconBackend::pcShowBalloon(const TNotifyIconData &AData)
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
            this, [this, nCode] { emit NotifyMessage(nCode); }, Qt::QueuedConnection);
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

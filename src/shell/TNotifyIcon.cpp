/*
 * A tray icon component built on a shell notification-icon protocol carried by a backend. Property
 * setters turn changes into flag sets that UpdateIcon sends as modify calls, or collects between
 * BeginUpdate and EndUpdate. The backend's callback codes are decoded into clicks, double clicks,
 * menus and balloon events. Pending menus wait on timers until a double click can no longer come.
 * With MinimizeTo on, an application-wide event filter hides the top-level windows into the icon,
 * and RestoreFrom brings them back. Every callback runs inside pcGuarded, which routes exceptions
 * to the shared handler.
 */
#include "TNotifyIcon.h"

#include "ENotifyIconError.h"
#include "NotifyIconInput.h"
#include "NotifyIconText.h"
#include "TSystemTrayIconBackend.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QStyleHints>
#include <QtDebug>
#include <stdexcept>

using namespace NotifyIconCode;

namespace {

// Words for the error text, indexed by TNotifyIconAction.
const char *const NotifyActionNames[] = {"add", "modify", "delete", "set focus to",
                                         "set version of"};

// Record sizes of the three layouts the shell knows.
constexpr quint32 cRecordSizeV4 = 88;
constexpr quint32 cRecordSizeV5 = 488;
constexpr quint32 cRecordSizeV6 = 504;

// The handler is one function-local static shared by all instances. SetExceptionHandler replaces
// it, and if it is set to an empty function, pcGuarded swallows errors silently.
TNotifyIcon::TExceptionHandler &ExceptionHandler()
{
    static TNotifyIcon::TExceptionHandler handler = [](const std::exception &AError) {
        qWarning("Tray icon event handler failed: %s", AError.what());
    };
    return handler;
}

} // namespace

TNotifyIcon::TNotifyIcon(QObject *AOwner, std::unique_ptr<TNotifyIconBackend> ABackend)
    : QObject(AOwner), FBackend(std::move(ABackend)),
      FInfoBalloon(std::make_unique<TInfoBalloon>(this))
{
    if (!FBackend)
        FBackend = std::make_unique<TSystemTrayIconBackend>();
    // The shell version is read once, so flag trimming and record sizes stay fixed for the
    // object's lifetime.
    FShellVersion = FBackend->fcShellVersion();
    connect(FBackend.get(), &TNotifyIconBackend::notifyMessage, this,
            [this](quint32 ACode) { pcGuarded([&] { WMNotifyIcon(ACode); }); });
    connect(&FTimers, &TNotifyIconTimers::timeout, this,
            [this](quint32 AID) { pcGuarded([&] { WMTimer(AID); }); });
}

TNotifyIcon::~TNotifyIcon()
{
    if (FMinimizeTo && qApp)
        qApp->removeEventFilter(this);
    // Stopping the timers first keeps a timeout from reaching an object that is being destroyed.
    FTimers.StopAll();
    if (FInstalled) {
        try {
            Uninstall();
        } catch (const ENotifyIconError &) {
            // nothing left to tell: the component goes away either way
        }
    }
}

void TNotifyIcon::SetExceptionHandler(TExceptionHandler AHandler)
{
    ExceptionHandler() = std::move(AHandler);
}

// Event handlers run inside the event loop, which exceptions must not cross.
void TNotifyIcon::pcGuarded(const std::function<void()> &AWork)
{
    try {
        AWork();
    } catch (const std::exception &AError) {
        if (ExceptionHandler())
            ExceptionHandler()(AError);
    }
}

// ---- properties ------------------------------------------------------------------------------

QString TNotifyIcon::GUID() const
{
    // An unset GUID gives an empty string; a set one gives braced, upper-case text.
    return FGUID ? FGUID->toString(QUuid::WithBraces).toUpper() : QString();
}

void TNotifyIcon::SetGUID(const QString &AValue)
{
    // fromString yields a null QUuid both for text it cannot parse and for the null UUID's own
    // text, so the text comparison keeps the second accepted. Any other null throws before FGUID
    // changes.
    const QUuid uuid = QUuid::fromString(AValue);
    const bool isZeroText = AValue.compare(QUuid().toString(), Qt::CaseInsensitive) == 0;
    if (uuid.isNull() && !isZeroText)
        throw std::invalid_argument("Invalid GUID text");
    FGUID = uuid;
    UpdateIcon(nifGUID);
}

void TNotifyIcon::SetIcon(const QIcon &AValue)
{
    FIcon = AValue;
    IconChanged();
}

void TNotifyIcon::IconChanged()
{
    // An icon set directly drops the image index. UpdateImage raises FImageAssigning so that its
    // own assignment keeps the index.
    if (!FImageAssigning)
        FImageIndex = -1;
    UpdateIcon(nifIcon);
}

void TNotifyIcon::SetImages(TCustomImageList *AValue)
{
    // The old list's link is dropped first, so a previous list no longer drives the icon.
    disconnect(FImageChangeLink);
    FImages = AValue;
    if (FImages)
        FImageChangeLink =
            connect(FImages, &TCustomImageList::OnChange, this, &TNotifyIcon::UpdateImage);
    UpdateImage();
}

void TNotifyIcon::SetImageIndex(int AValue)
{
    if (AValue == FImageIndex)
        return;
    FImageIndex = AValue;
    UpdateImage();
}

void TNotifyIcon::UpdateImage()
{
    // With no list or an index out of range, the current icon stays unchanged.
    if (!FImages || FImageIndex < 0 || FImageIndex >= FImages->Count())
        return;
    FImageAssigning = true;
    FIcon = FImages->GetIcon(FImageIndex);
    try {
        IconChanged();
    } catch (...) {
        FImageAssigning = false;
        throw;
    }
    FImageAssigning = false;
}

void TNotifyIcon::SetTitle(const QString &AValue)
{
    if (AValue == FTitle)
        return;
    FTitle = AValue;
    UpdateIcon(nifTip);
}

void TNotifyIcon::SetVisible(bool AValue)
{
    if (AValue != FInstalled) {
        if (AValue)
            Install();
        else
            Uninstall();
    }
    // This runs after Install or Uninstall, so if either throws, FVisible keeps its old value.
    FVisible = AValue;
}

void TNotifyIcon::SetShared(bool AValue)
{
    // When the icon is not installed, the call changes nothing and stores nothing.
    if (FInstalled)
        SetStateFlag(nisSharedIcon, AValue);
}

void TNotifyIcon::SetStateFlag(TNotifyIconStateFlag AFlag, bool AValue)
{
    if (bool(FState & AFlag) == AValue)
        return;
    const bool isUnsharing = AFlag == nisSharedIcon && !AValue;
    if (AValue)
        FState |= AFlag;
    else
        FState &= ~AFlag;
    // The mask covers only this flag, so the shell changes just that one state bit. Leaving shared
    // mode also resends the icon, when one is set.
    FStateMask = AFlag;
    TNotifyIconFlags flags = nifState;
    if (isUnsharing && !FIcon.isNull())
        flags |= nifIcon;
    UpdateIcon(flags);
}

void TNotifyIcon::SetMinimizeTo(bool AValue)
{
    if (AValue == FMinimizeTo)
        return;
    FMinimizeTo = AValue;
    // Switching off also stops watching, so minimising no longer hides into the icon.
    if (FMinimizeTo)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// ---- shell calls -----------------------------------------------------------------------------

void TNotifyIcon::BeginUpdate()
{
    ++FUpdateCount;
}

void TNotifyIcon::EndUpdate()
{
    --FUpdateCount;
    // Only the outermost EndUpdate sends. For example, BeginUpdate, SetTitle, SetIcon, EndUpdate
    // produces one modify call with nifTip and nifIcon.
    if (FUpdateCount != 0 || FUpdateFlags == 0)
        return;
    const TNotifyIconFlags flags = FUpdateFlags;
    FUpdateFlags = 0;
    ShellNotify(NIM_MODIFY, flags);
}

void TNotifyIcon::UpdateIcon(TNotifyIconFlags AFlags)
{
    // An icon that is not installed sends nothing now; Install sends all current parts later.
    if (!FInstalled)
        return;
    // Parts the shell version lacks are dropped. For example, below version 5, nifState with
    // nifIcon becomes nifIcon alone, and nothing is sent if no flags remain.
    if (FShellVersion < cShellVersion5)
        AFlags &= ~(nifState | nifInfo);
    if (FShellVersion < cShellVersion6)
        AFlags &= ~nifGUID;
    if (AFlags == 0)
        return;
    if (FUpdateCount > 0)
        FUpdateFlags |= AFlags;
    else
        ShellNotify(NIM_MODIFY, AFlags);
}

void TNotifyIcon::Install()
{
    TNotifyIconFlags flags = nifMessage;
    if (!FIcon.isNull())
        flags |= nifIcon;
    if (!FTitle.isEmpty())
        flags |= nifTip;
    if (FShellVersion >= cShellVersion5) {
        // The shared flag is masked out, so an add never declares the icon shared.
        FStateMask = FState & ~nisSharedIcon;
        if (FStateMask != 0)
            flags |= nifState;
        if (!FInfoBalloon->Text().isEmpty())
            flags |= nifInfo;
        if (FShellVersion >= cShellVersion6 && FGUID)
            flags |= nifGUID;
    }
    ShellNotify(NIM_ADD, flags);
    if (FShellVersion >= cShellVersion5) {
        try {
            ShellNotify(NIM_SETVERSION, 0);
        } catch (const ENotifyIconError &) {
            // Take the icon away again, so that what is shown matches Installed.
            FBackend->fcShellNotify(NIM_DELETE, fcNotifyData(NIM_DELETE, 0));
            throw;
        }
    }
    // FInstalled is set only after both calls succeed. Pending flags are cleared because the add
    // carried every part.
    FInstalled = true;
    FUpdateFlags = 0;
}

void TNotifyIcon::Uninstall()
{
    // If the delete throws, FInstalled stays true.
    ShellNotify(NIM_DELETE, 0);
    FState &= ~nisSharedIcon;
    FInstalled = false;
}

void TNotifyIcon::SetFocus()
{
    if (FInstalled)
        ShellNotify(NIM_SETFOCUS, 0);
}

TNotifyIconData TNotifyIcon::fcNotifyData(TNotifyIconAction AAction, TNotifyIconFlags AFlags) const
{
    TNotifyIconData data;
    // The record size follows the shell version: 88, 488 or 504.
    data.cbSize = FShellVersion < cShellVersion5   ? cRecordSizeV4
                  : FShellVersion < cShellVersion6 ? cRecordSizeV5
                                                   : cRecordSizeV6;
    data.uID = 0;
    if (AAction == NIM_SETVERSION) {
        data.uTimeoutOrVersion = NOTIFYICON_VERSION;
        return data;
    }
    // Delete and set-focus records carry only the size and the ID.
    if (AAction != NIM_ADD && AAction != NIM_MODIFY)
        return data;
    data.uFlags = AFlags;
    data.uCallbackMessage = WM_USER;
    if (AFlags & nifIcon)
        data.hIcon = FIcon;
    if (AFlags & nifTip)
        data.szTip =
            fcCutToField(FTitle, FShellVersion < cShellVersion5 ? cTipLengthOld : cTipLength);
    // State and mask are copied on every add or modify; the nifState flag decides whether the
    // shell reads them.
    data.dwState = FState;
    data.dwStateMask = FStateMask;
    if (AFlags & nifInfo) {
        data.szInfo = fcCutToField(FInfoBalloon->Text(), cInfoLength);
        // The balloon timeout is multiplied by 1000, so 10 becomes 10000. The no-sound flag is
        // added when Sound is off.
        data.uTimeoutOrVersion = FInfoBalloon->Timeout() * 1000u;
        data.szInfoTitle = fcCutToField(FInfoBalloon->Title(), cInfoTitleLength);
        data.dwInfoFlags = FInfoBalloon->Icon() | (FInfoBalloon->Sound() ? 0 : NIIF_NOSOUND);
    }
    if ((AFlags & nifGUID) && FGUID)
        data.guidItem = *FGUID;
    return data;
}

void TNotifyIcon::ShellNotify(TNotifyIconAction AAction, TNotifyIconFlags AFlags)
{
    if (!FBackend->fcShellNotify(AAction, fcNotifyData(AAction, AFlags)))
        throw ENotifyIconError(
            QStringLiteral("Failed to %1 notify icon").arg(NotifyActionNames[AAction]));
}

// ---- callback messages -----------------------------------------------------------------------

void TNotifyIcon::WMNotifyIcon(quint32 ACode)
{
    // The position is the pointer position when the message is handled, not a position carried in
    // the message.
    const QPoint P = QCursor::pos();
    // While disabled, codes at or below NIN_KEYSELECT are dropped, and later codes such as the
    // balloon codes still pass.
    if (!FEnabled && ACode <= NIN_KEYSELECT)
        return;
    TShiftState shift = 0;
    if (ACode >= WM_MOUSEMOVE && ACode <= WM_MOUSELAST)
        shift = CurrentShiftState();
    if (ACode >= WM_LBUTTONDOWN && ACode <= WM_MBUTTONDBLCLK) {
        pcButtonMessage(ACode, shift, P);
        return;
    }
    switch (ACode) {
    case WM_CONTEXTMENU: {
        FPopupPos = P;
        bool isHandled = false;
        // A handler can set isHandled to suppress the right-button menu.
        DoContextPopup(P, isHandled);
        if (!isHandled)
            ShowMenu(mbRight);
        break;
    }
    case WM_MOUSEMOVE:
        DoMouseMove(shift, P);
        break;
    case NIN_SELECT:
        DoSelect();
        break;
    case NIN_KEYSELECT:
        DoKeySelect();
        if (FMinimizeTo)
            RestoreFrom();
        break;
    case NIN_BALLOONSHOW:
        DoBalloonShow();
        break;
    case NIN_BALLOONHIDE:
        DoBalloonHide();
        break;
    case NIN_BALLOONTIMEOUT:
        DoBalloonDismiss();
        break;
    case NIN_BALLOONUSERCLICK:
        DoBalloonClick();
        break;
    default:
        break;
    }
}

void TNotifyIcon::pcButtonMessage(quint32 ACode, TShiftState AShift, const QPoint &APos)
{
    enum
    {
        kDown,
        kUp,
        kDouble
    };
    // Button codes come in groups of three (down, up, double) per button. For example, an offset
    // of 4 gives the button bit 1 << 1 and kind 1, an up.
    const auto button = TMouseButtonFlag(1 << ((ACode - WM_LBUTTONDOWN) / 3));
    const int nKind = (ACode - WM_LBUTTONDOWN) % 3;
    if (nKind == kDown)
        FMouseDownTime = TNotifyIconTimers::fcTickCount();
    if (nKind == kDouble)
        AShift |= ssDouble;
    if (nKind != kUp)
        FPopupPos = APos;

    if (nKind != kUp) {
        // A new press cancels a menu that is still waiting for the double-click interval to pass.
        FTimers.Stop(cPendingPopupTimer);
        bool isRestore = false;
        // A double click on a button whose double clicks are enabled does not arm a click, so the
        // following up raises no OnClick and opens no menu. For the left button, the left menu's
        // default item is preferred and the right menu's is used as a fallback.
        if (nKind == kDouble && (FDblClicks & button)) {
            if (button == mbLeft && !ClickDefaultItem(FLPopupMenu))
                ClickDefaultItem(FPopupMenu);
            DoDblClick();
            isRestore = true;
        } else {
            FClickedButtons |= button;
        }
        DoMouseDown(fcQtButton(button), AShift, APos);
        if (FMinimizeTo && FDblToRestore && isRestore)
            RestoreFrom();
        return;
    }

    // An up counts as a click only when a matching down armed it.
    const bool isClicked = FClickedButtons & button;
    FClickedButtons &= ~button;
    if (isClicked && button == mbLeft)
        DoClick();
    DoMouseUp(fcQtButton(button), AShift, APos);
    if (!isClicked)
        return;
    // A single left click restores the windows only when double clicks do not restore and no left
    // menu exists.
    if (FMinimizeTo && button == mbLeft && !FDblToRestore && !FLPopupMenu)
        RestoreFrom();
    // From shell 5.0 on the right button's menu comes with WM_CONTEXTMENU.
    if (!(button == mbRight && FShellVersion >= cShellVersion5))
        ShowMenu(button);
}

// ---- menus -----------------------------------------------------------------------------------

bool TNotifyIcon::ClickDefaultItem(QMenu *AMenu)
{
    if (!AMenu || !AMenu->defaultAction())
        return false;
    AMenu->defaultAction()->trigger();
    return true;
}

void TNotifyIcon::ShowMenu(TMouseButtonFlag AButton)
{
    QMenu *menu = AButton == mbLeft    ? FLPopupMenu.data()
                  : AButton == mbRight ? FPopupMenu.data()
                                       : nullptr;
    if (!menu)
        return;
    // A delay gives a double click the chance to cancel the menu before it opens.
    if (FDblClicks & AButton)
        PopupDelayed(menu);
    else
        PopupNow(menu);
}

void TNotifyIcon::PopupNow(QMenu *AMenu)
{
    // Handlers of the menu may ask who opened it.
    AMenu->setProperty("PopupComponent", QVariant::fromValue<QObject *>(this));
    // A popup grabs the pointer, so a click anywhere else closes it.
    AMenu->popup(FPopupPos);
}

void TNotifyIcon::PopupDelayed(QMenu *AMenu)
{
    // For example, with a 500 ms interval, a press at tick 1000 and the current tick 1200, the
    // menu waits 300 ms. At or below 0 it opens at once.
    const qint64 nRemaining = QGuiApplication::styleHints()->mouseDoubleClickInterval() +
                              FMouseDownTime - TNotifyIconTimers::fcTickCount();
    if (nRemaining <= 0) {
        PopupNow(AMenu);
        return;
    }
    Timer(cPendingPopupTimer, int(nRemaining));
    FPendingPopup = AMenu;
}

// ---- timers ----------------------------------------------------------------------------------

void TNotifyIcon::Timer(quint32 AID, int AElapse)
{
    if (AElapse < 0)
        FTimers.Stop(AID);
    else
        FTimers.Start(AID, AElapse);
}

void TNotifyIcon::WMTimer(quint32 AID)
{
    if (AID == cPendingPopupTimer) {
        // Stopping makes the pending popup fire once. It opens only if the icon is still enabled
        // and a menu is still pending.
        FTimers.Stop(AID);
        if (FEnabled && FPendingPopup)
            PopupNow(FPendingPopup);
        return;
    }
    // Timer IDs other than the pending popup go to OnTimer.
    emit OnTimer(this, AID);
}

// ---- minimising into the icon ----------------------------------------------------------------

bool TNotifyIcon::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (FMinimizeTo && AEvent->type() == QEvent::WindowStateChange) {
        auto *widget = qobject_cast<QWidget *>(AWatched);
        if (widget && widget->isWindow() && widget->isMinimized())
            QTimer::singleShot(0, this, [this] { pcGuarded([&] { AppMinimize(); }); });
    }
    return QObject::eventFilter(AWatched, AEvent);
}

void TNotifyIcon::AppMinimize()
{
    if (!FMinimizeTo)
        return;
    // Every visible top-level window except popups and tooltips is hidden and recorded. The
    // application's icon and display name fill in a missing icon or title.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip) {
            FHiddenWindows.append(widget);
            widget->hide();
        }
    }
    if (FIcon.isNull())
        SetIcon(QApplication::windowIcon());
    if (FTitle.isEmpty())
        SetTitle(QGuiApplication::applicationDisplayName());
    SetVisible(true);
    emit OnMinimizeTo(this);
}

void TNotifyIcon::RestoreFrom()
{
    if (!FMinimizeTo || !FInstalled || FHiddenWindows.isEmpty())
        return;
    // The list is emptied before any window is shown, so a nested restore finds nothing to do.
    // QPointer skips windows that have been deleted in the meantime.
    const QList<QPointer<QWidget>> windows = std::exchange(FHiddenWindows, {});
    for (const QPointer<QWidget> &widget : windows) {
        if (widget) {
            widget->showNormal();
            widget->activateWindow();
        }
    }
    // The icon exists only while the windows are hidden.
    SetVisible(false);
}

// ---- event dispatchers -----------------------------------------------------------------------

void TNotifyIcon::DoBalloonClick()
{
    emit OnBalloonClick(this);
}

void TNotifyIcon::DoBalloonDismiss()
{
    emit OnBalloonDismiss(this);
}

void TNotifyIcon::DoBalloonHide()
{
    emit OnBalloonHide(this);
}

void TNotifyIcon::DoBalloonShow()
{
    emit OnBalloonShow(this);
}

void TNotifyIcon::DoClick()
{
    emit OnClick(this);
}

void TNotifyIcon::DoContextPopup(const QPoint &AMousePos, bool &AHandled)
{
    // Handlers receive a pointer to AHandled and can set it to true to stop the default menu.
    emit OnContextPopup(this, AMousePos, &AHandled);
}

void TNotifyIcon::DoDblClick()
{
    emit OnDblClick(this);
}

void TNotifyIcon::DoKeySelect()
{
    emit OnKeySelect(this);
}

void TNotifyIcon::DoMouseDown(Qt::MouseButton AButton, TShiftState AShift, const QPoint &APos)
{
    // The position is passed as separate x and y values.
    emit OnMouseDown(this, AButton, AShift, APos.x(), APos.y());
}

void TNotifyIcon::DoMouseMove(TShiftState AShift, const QPoint &APos)
{
    emit OnMouseMove(this, AShift, APos.x(), APos.y());
}

void TNotifyIcon::DoMouseUp(Qt::MouseButton AButton, TShiftState AShift, const QPoint &APos)
{
    emit OnMouseUp(this, AButton, AShift, APos.x(), APos.y());
}

void TNotifyIcon::DoSelect()
{
    emit OnSelect(this);
}

/*
 * A tray icon component that owns its backend, its info balloon and a set of timers. Most getters
 * return plain fields, while setters that reach the shell are defined out of line. The backend is
 * the icon's only link to the tray: the icon hands it actions with TNotifyIconData, and event
 * codes come back through the backend's notifyMessage signal. Timers set with Timer live in
 * FTimers by ID, and menus and the image list are held by QPointer, so one deleted elsewhere reads
 * back as null rather than dangling.
 */
#pragma once

#include "NotifyIconTypes.h"
#include "TCustomImageList.h"
#include "TInfoBalloon.h"
#include "TNotifyIconBackend.h"
#include "TNotifyIconTimers.h"

#include <QIcon>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// One icon in the desktop's notification area. Keeps the icon up to date when its properties
// change, turns the callback messages into click, double-click, mouse, key-select and balloon
// events, and pops its menus up at the cursor.
//
// Setters that reach the shell (Visible, Title, Icon, Hidden, ...) throw ENotifyIconError when
// the shell refuses; catch it where the change is made.
class TNotifyIcon : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool DblToRestore READ DblToRestore WRITE SetDblToRestore)
    Q_PROPERTY(bool DesignPreview READ DesignPreview WRITE SetDesignPreview)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString GUID READ GUID WRITE SetGUID)
    Q_PROPERTY(bool Hidden READ Hidden WRITE SetHidden)
    Q_PROPERTY(QIcon Icon READ Icon WRITE SetIcon)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(QMenu *LPopupMenu READ LPopupMenu WRITE SetLPopupMenu)
    Q_PROPERTY(bool MinimizeTo READ MinimizeTo WRITE SetMinimizeTo)
    Q_PROPERTY(QMenu *PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    static constexpr quint32 cPendingPopupTimer = 8192;

    // ABackend stands for the shell; without one the icon goes to the system tray
    // (QSystemTrayIcon).
    explicit TNotifyIcon(QObject *AOwner = nullptr,
                         std::unique_ptr<TNotifyIconBackend> ABackend = nullptr);
    ~TNotifyIcon() override;

    TMouseButtons DblClicks() const { return FDblClicks; }
    void SetDblClicks(TMouseButtons AValue) { FDblClicks = AValue; }
    bool DblToRestore() const { return FDblToRestore; }
    void SetDblToRestore(bool AValue) { FDblToRestore = AValue; }
    bool DesignPreview() const { return FDesignPreview; }
    void SetDesignPreview(bool AValue) { FDesignPreview = AValue; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }
    QString GUID() const;
    void SetGUID(const QString &AValue);
    // Hidden and Shared are not fields of their own but bits of FState (nisHidden, nisSharedIcon),
    // so both setters go through SetStateFlag.
    bool Hidden() const { return FState & nisHidden; }
    void SetHidden(bool AValue) { SetStateFlag(nisHidden, AValue); }
    const QIcon &Icon() const { return FIcon; }
    void SetIcon(const QIcon &AValue);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int AValue);
    TCustomImageList *Images() const { return FImages; }
    void SetImages(TCustomImageList *AValue);
    TInfoBalloon *InfoBalloon() const { return FInfoBalloon.get(); }
    // Copies the given balloon's settings into the balloon the icon owns with Assign, so the
    // pointer InfoBalloon returns stays the same across calls.
    void SetInfoBalloon(const TInfoBalloon &AValue) { FInfoBalloon->Assign(AValue); }
    QMenu *LPopupMenu() const { return FLPopupMenu; }
    // Unlike PopupMenu, the left-button menu is only stored and is never handed to the backend.
    void SetLPopupMenu(QMenu *AValue) { FLPopupMenu = AValue; }
    bool MinimizeTo() const { return FMinimizeTo; }
    void SetMinimizeTo(bool AValue);
    QMenu *PopupMenu() const { return FPopupMenu; }
    // The menu is passed on to the backend for trays that draw the right-button menu themselves;
    // TSystemTrayIconBackend uses it only on a StatusNotifierItem tray and ignores it otherwise.
    void SetPopupMenu(QMenu *AValue)
    {
        FPopupMenu = AValue;
        FBackend->pcSetPopupMenu(AValue);
    }
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    bool Shared() const { return FState & nisSharedIcon; }
    void SetShared(bool AValue);

    bool Installed() const { return FInstalled; }
    quint32 ShellVersion() const { return FShellVersion; }
    // A non-owning pointer: FBackend keeps ownership, and the backend is destroyed together with
    // the icon.
    TNotifyIconBackend *Backend() const { return FBackend.get(); }

    void BeginUpdate();
    void EndUpdate();
    void RestoreFrom();
    void SetFocus();
    // AElapse < 0 stops timer AID; otherwise (re)starts it. Ticks arrive as OnTimer.
    void Timer(quint32 AID, int AElapse);

    // Where exceptions out of event handlers go (they must not cross the event loop).
    // The default writes them to the warning log.
    using TExceptionHandler = std::function<void(const std::exception &)>;
    static void SetExceptionHandler(TExceptionHandler AHandler);

signals:
    void OnBalloonClick(QObject *Sender);
    void OnBalloonDismiss(QObject *Sender);
    void OnBalloonHide(QObject *Sender);
    void OnBalloonShow(QObject *Sender);
    void OnClick(QObject *Sender);
    // connect directly: set *AHandled to keep the menu from opening
    void OnContextPopup(QObject *Sender, const QPoint &AMousePos, bool *AHandled);
    void OnDblClick(QObject *Sender);
    void OnKeySelect(QObject *Sender);
    void OnMinimizeTo(QObject *Sender);
    void OnMouseDown(QObject *Sender, Qt::MouseButton AButton, TShiftState AShift, int X, int Y);
    void OnMouseMove(QObject *Sender, TShiftState AShift, int X, int Y);
    void OnMouseUp(QObject *Sender, Qt::MouseButton AButton, TShiftState AShift, int X, int Y);
    void OnSelect(QObject *Sender);
    void OnTimer(QObject *Sender, quint32 ATimerID);

protected:
    // Friendship lets TInfoBalloon reach the icon's protected and private members, such as the Do
    // hooks and the backend.
    friend class TInfoBalloon;

    virtual void DoBalloonClick();
    virtual void DoBalloonDismiss();
    virtual void DoBalloonHide();
    virtual void DoBalloonShow();
    virtual void DoClick();
    virtual void DoContextPopup(const QPoint &AMousePos, bool &AHandled);
    virtual void DoDblClick();
    virtual void DoKeySelect();
    virtual void DoMouseDown(Qt::MouseButton AButton, TShiftState AShift, const QPoint &APos);
    virtual void DoMouseMove(TShiftState AShift, const QPoint &APos);
    virtual void DoMouseUp(Qt::MouseButton AButton, TShiftState AShift, const QPoint &APos);
    virtual void DoSelect();

    void WMNotifyIcon(quint32 ACode);
    void WMTimer(quint32 AID);
    void UpdateIcon(TNotifyIconFlags AFlags);
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void Install();
    void Uninstall();
    void ShellNotify(TNotifyIconAction AAction, TNotifyIconFlags AFlags);
    TNotifyIconData fcNotifyData(TNotifyIconAction AAction, TNotifyIconFlags AFlags) const;
    void SetStateFlag(TNotifyIconStateFlag AFlag, bool AValue);
    void IconChanged();
    void UpdateImage();
    void pcButtonMessage(quint32 ACode, TShiftState AShift, const QPoint &APos);
    void ShowMenu(TMouseButtonFlag AButton);
    void PopupNow(QMenu *AMenu);
    void PopupDelayed(QMenu *AMenu);
    bool ClickDefaultItem(QMenu *AMenu);
    void AppMinimize();
    void pcGuarded(const std::function<void()> &AWork);

    std::unique_ptr<TNotifyIconBackend> FBackend;
    quint32 FShellVersion = 0;
    QIcon FIcon;
    QString FTitle;
    // FStateMask tells which bits of FState are meant; the system tray backend reads the hidden
    // bit from dwState only when dwStateMask carries it too, so a state bit without its mask bit
    // has no effect there.
    TNotifyIconState FState = 0;
    TNotifyIconState FStateMask = 0;
    std::unique_ptr<TInfoBalloon> FInfoBalloon;
    std::optional<QUuid> FGUID;
    bool FInstalled = false;
    qint32 FUpdateCount = 0;
    TNotifyIconFlags FUpdateFlags = 0;
    bool FVisible = false;
    bool FDesignPreview = false;
    QPointer<TCustomImageList> FImages;
    QMetaObject::Connection FImageChangeLink;
    int FImageIndex = -1;
    bool FImageAssigning = false;
    bool FEnabled = true;
    TMouseButtons FDblClicks = mbLeft;
    TMouseButtons FClickedButtons = 0;
    qint64 FMouseDownTime = 0;
    QPointer<QMenu> FPopupMenu;
    QPointer<QMenu> FLPopupMenu;
    QPoint FPopupPos;
    QPointer<QMenu> FPendingPopup;
    bool FMinimizeTo = false;
    bool FDblToRestore = false;
    QList<QPointer<QWidget>> FHiddenWindows; // the application's windows hidden into the icon
    // Held by value and made without a parent, so it registers itself in the global timer list
    // when the icon is constructed and leaves that list when the icon is destroyed.
    TNotifyIconTimers FTimers;
};

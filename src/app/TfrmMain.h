#pragma once

#include "IMemoHost.h"
#include "TMainStoreService.h"
#include "TMainTrayMenu.h"
#include "TMemoFormInfo.h"
#include "TMemoListStore.h"
#include "TNQImageList.h"
#include "TfrmDeletedMemos.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QTimer;
class TMainAlarmPoll;
class TMainSearch;
class TNQGlobalHotkey;
class TNotifyIcon;
class TrvActionsResource;
class TTBXNQCustomItem;

// The tray controller: never shown. Holds the memo list document, the registry of memos and
// the tray menu for the whole run. Its concerns live in helpers parented to it: the tray menu
// (TMainTrayMenu), the alarm poll (TMainAlarmPoll) and the list document's services
// (TMainStoreService); its own methods hand over to them.
class TfrmMain : public QObject, public IMemoHost
{
    Q_OBJECT
public:
    static constexpr int kHotKeyId = 100000;
    static constexpr unsigned kHotKeyModifiers = 7; // Alt | Control | Shift
    static constexpr char kHotKeyKey = 'N';
    // Ctrl+Alt+Shift+F: "메모 찾기".
    static constexpr int kSearchHotKeyId = 100001;
    static constexpr char kSearchHotKeyKey = 'F';
    // After a suspend or a clock set forward, missed minutes are looked at up to this far back.
    static constexpr int kAlarmCatchUpDays = 31;

    explicit TfrmMain(QObject *AParent = nullptr);
    ~TfrmMain() override;

    void FormCreate();
    // The empty list document (and where it lives), before anything is loaded.
    void pcCreateObject();
    void FormDestroy();
    void WMHotKey(int AId);
    // Saves every open memo and the list, e.g. when the desktop session is about to end.
    void pcSaveAll();

    // Store
    void pcSaveXML() override;
    void pcContentSaveFailed(const void *AMemo, const QString &AMessage) override;
    void pcContentSaved(const void *AMemo) override;

    // Alarms
    void tmrCheckAlarmTimer();
    void pcAdjustAlarmTimer();
    void pcCheckAlarm();
    void pcPlayAlarmSound(const TAlarm &AAlarm) override;
    void pcStopAlarmSound() override;
    QTimer *tmrCheckAlarm() const;
    void pcSaveMemoList();
    TNQValueList &fcGetAttribute(const QDomElement &AxmlNode,
                                 TNQValueList &AlstAttribute_ref) override;
    void pcSaveAlarm(const TAlarm &Aalarm_ref, QDomElement AxmlNode) override;
    void pcLoadAlarm(TAlarm &Aalarm_ref, const QDomElement &AxmlNode);
    void pcSetDefaultMemo(QDomElement AxmlMemo, const QString &AstrFileName) override;
    bool fcGetAutoHide() override;
    void pcSetAutoHide(bool AisAutoHide) override;
    void SetMinimumSizeMemory() override;
    // The shared editing commands and their keys (the editing shortcut table).
    TrvActionsResource *rvAR = nullptr;
    TrvActionsResource *fcActions() override { return rvAR; }
    void pcSetShortCut();
    QDomDocument &XMLDoc() { return FStoreService->Store().Document(); }
    QDomElement xmlMemoList() const { return FStoreService->Store().MemoList(); }
    QDomElement xmlDefaultNode() const { return FStoreService->Store().DefaultMemo(); }

    // Registry
    void pcLoadXML();
    // True when a memo's content file name had to be mended (the list is then written).
    bool pcLoadFromMemoList();
    void pcAddMemo(int AnMode, QDomElement AxmlMemo);
    void pcNewMemo() override;
    void pcNewMemoFrom(const QByteArray &AContent) override;
    void pcShowMemo(bool AisShow, QMenu *AtbxSubmenu, bool AisForeground);
    // The same for a memo already at hand.
    void pcShowMemoOf(TMemoFormInfo *AMfi, bool AisShow, bool AisForeground);
    void pcApplyTrans(TTBXNQCustomItem *AItem);
    void pcShowAllMemo();
    void pcHideAllMemo();
    // "메모 찾기...(&F)" and its hotkey.
    void pcShowSearch();
    TMainSearch *Search() const { return FSearch; }
    void pcDeleteMemoOf(TTBXNQCustomItem *AItem) override;
    void pcMemoWindowClosed(TTBXNQCustomItem *AVisibleItem) override;
    // Moves a file to the trash; true when that failed.
    bool fcRecycleFile(const QString &AstrPath);
    int MessageBoxNQ(const QString &AText, const QString &ACaption, unsigned AFlags);

    // Menu handlers
    void mnuMemoClick(QMenu *AtbxSubmenu);
    void mnuMemoTransClick(TTBXNQCustomItem *AItem);
    void mnuMemoUpClick(TTBXNQCustomItem *AItem);
    void mnuMemoDownClick(TTBXNQCustomItem *AItem);
    void mnuMemoVisibleClick(TTBXNQCustomItem *AItem);
    void mnuMemoDeleteClick(TTBXNQCustomItem *AItem);
    // "지운 메모 되살리기...": the dialog of the memos deleted lately.
    void mnuRestoreDeletedClick();
    TfrmDeletedMemos *frmDeletedMemos() const { return FfrmDeletedMemos; }
    // Puts a deleted memo back at the end of the list, shown, with its place, options and
    // text; false with the reason (Korean) when it cannot.
    bool fcRestoreDeleted(const TNQDeletedMemo &AMemo, QString &AMessage);
    void mnuAutoStartClick();
    void mnuExitClick();
    void popMainPopup();

    QMenu *popMain() const { return FTrayMenu->popMain(); }
    TNotifyIcon *NotifyIcon() const { return FNotifyIcon; }
    QMenu *mnuMemoList() const { return FTrayMenu->mnuMemoList(); }
    QAction *mnuAutoStart() const { return FTrayMenu->mnuAutoStart(); }
    QString LabelCaption() const { return FTrayMenu->LabelCaption(); }
    const TNQImageList &imlMain() const { return FTrayMenu->imlMain(); }

    // Registry entries in menu order.
    int MemoCount() const { return int(FMemos.size()); }
    TMemoFormInfo *Memo(int AIndex) const { return FMemos.at(size_t(AIndex)).get(); }
    // An entry of a memo's tray submenu (made now if it was not yet); none for a separator.
    TTBXNQCustomItem *MemoItem(TMemoFormInfo *AMfi, int APosition) const;

    static constexpr const char *kAutoRunName = "Pinaro";

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

signals:
    // The exit command: the program body ends its loop.
    void exitRequested();
    // The About entry; the program body shows its About box.
    void aboutRequested();

private:
    void CreateNotifyIcon();
    int IndexOf(const TMemoFormInfo *AMfi) const;
    void MoveMemo(int AFrom, int ATo);
    void DestroyWindow(TMemoFormInfo *AMfi);
    void CloseWindow(TMemoFormInfo *AMfi);
    void pcFreeMemoList();
    // The memo's element and its last text kept where "지운 메모 되살리기" finds them.
    void pcKeepDeleted(TMemoFormInfo *AMfi, const QString &AstrContentPath);
    // The content file name a restored memo can have without overwriting another's file.
    QString fcRestoredStamp(const QString &AstrStamp, const QByteArray &AContent) const;

    // Helpers parented to the form.
    TMainStoreService *FStoreService = nullptr;
    TMainTrayMenu *FTrayMenu = nullptr;
    TMainAlarmPoll *FAlarmPoll = nullptr;
    TMainSearch *FSearch = nullptr;
    std::vector<std::unique_ptr<TMemoFormInfo>> FMemos;
    QList<QPointer<TfrmMemo>> FWindows; // every window created, until it is gone
    TNQGlobalHotkey *FHotkey = nullptr;
    TNotifyIcon *FNotifyIcon = nullptr;
    bool FisShuttingDown = false;
    bool FisStarting = false;
    bool FisDestroyed = false;
    QPointer<TfrmDeletedMemos> FfrmDeletedMemos;
    QPointer<TfrmMemo> FfrmStartFocus; // the memo that gets the focus once start-up is done
};

#pragma once

#include "IMemoHost.h"
#include "TMemoFormInfo.h"
#include "TMemoListStore.h"
#include "TNQImageList.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QDateTime>
#include <QSet>

#include <memory>
#include <vector>

class QTimer;
class QWidgetAction;
class TNQGlobalHotkey;
class TNotifyIcon;
class TrvActionsResource;
class TTBXNQCustomItem;

// The tray controller: never shown. Holds the memo list document, the registry of memos and
// the tray menu for the whole run.
class TfrmMain : public QObject, public IMemoHost
{
    Q_OBJECT
public:
    static constexpr int kHotKeyId = 100000;
    static constexpr unsigned kHotKeyModifiers = 7; // Alt | Control | Shift
    static constexpr char kHotKeyKey = 'N';
    static constexpr int kRetrySaveInterval = 3000;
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
    void pcShowSoundError();
    QTimer *tmrCheckAlarm() const { return FtmrCheckAlarm; }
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
    QDomDocument &XMLDoc() { return FStore->Document(); }
    QDomElement xmlMemoList() const { return FStore->MemoList(); }
    QDomElement xmlDefaultNode() const { return FStore->DefaultMemo(); }

    // Registry
    void pcLoadXML();
    // True when a memo's content file name had to be mended (the list is then written).
    bool pcLoadFromMemoList();
    void pcAddMemo(int AnMode, QDomElement AxmlMemo);
    void pcNewMemo() override;
    void pcShowMemo(bool AisShow, QMenu *AtbxSubmenu, bool AisForeground);
    void pcApplyTrans(TTBXNQCustomItem *AItem);
    void pcShowAllMemo();
    void pcHideAllMemo();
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
    void mnuAutoStartClick();
    void mnuExitClick();
    void popMainPopup();

    QMenu *popMain() const { return FpopMain.get(); }
    TNotifyIcon *NotifyIcon() const { return FNotifyIcon; }
    QMenu *mnuMemoList() const { return FmnuMemoList; }
    QAction *mnuAutoStart() const { return FmnuAutoStart; }
    QString LabelCaption() const;
    const TNQImageList &imlMain() const { return FimlMain; }

    // Registry entries in menu order.
    int MemoCount() const { return int(FMemos.size()); }
    TMemoFormInfo *Memo(int AIndex) const { return FMemos.at(size_t(AIndex)).get(); }
    TTBXNQCustomItem *MemoItem(const TMemoFormInfo *AMfi, int APosition) const;

    static constexpr const char *kAutoRunName = "Pinaro";

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

signals:
    // The exit command: the program body ends its loop.
    void exitRequested();
    // The About entry; the program body shows its About box.
    void aboutRequested();

private:
    void CreateMenu();
    void CreateNotifyIcon();
    void AddMemoItems(TMemoFormInfo *AMfi, QMenu *ASubmenu, bool AisTrans);
    void SetShownLook(TMemoFormInfo *AMfi, bool AisShown);
    int IndexOf(const TMemoFormInfo *AMfi) const;
    void MoveMemo(int AFrom, int ATo);
    void DestroyWindow(TMemoFormInfo *AMfi);
    void CloseWindow(TMemoFormInfo *AMfi);
    void pcFreeMemoList();
    bool fcMendContentName(QDomElement AxmlMemo, QSet<QString> &AUsed_ref);
    QString NewStamp() const;

    std::unique_ptr<TMemoListStore> FStore;
    std::vector<std::unique_ptr<TMemoFormInfo>> FMemos;
    QList<QPointer<TfrmMemo>> FWindows; // every window created, until it is gone
    std::unique_ptr<QMenu> FpopMain;
    QWidgetAction *FlblWinMemo = nullptr;
    QMenu *FmnuMemoList = nullptr;
    QAction *FmnuAutoStart = nullptr;
    TNQImageList FimlMain;
    TNQGlobalHotkey *FHotkey = nullptr;
    TNotifyIcon *FNotifyIcon = nullptr;
    QTimer *FtmrRetrySave = nullptr;
    QTimer *FtmrCheckAlarm = nullptr;
    QDateTime FdtAlarmChecked; // the last minute whose alarms were looked at
    bool FisSoundErrorShown = false;
    bool FisPolling = false;
    bool FisSoundFailed = false;
    QSet<QString> FReservedStamps; // stamps of the list being loaded
    QSet<const void *> FFailingMemos; // memos whose last content write failed
    bool FisShuttingDown = false;
    bool FisStarting = false;
    QPointer<TfrmMemo> FfrmStartFocus; // the memo that gets the focus once start-up is done
    bool FisSaveErrorShown = false;
    bool FisDestroyed = false;
};

#pragma once

#include "TMemoPopupMenu.h"
#include "TMemoStorage.h"
#include "TTBXNQCustomItem.h"

#include <QDomElement>
#include <QPointer>
#include <QWidget>

class IMemoHost;
class QLineEdit;
class TNQRichEdit;
class TMagneticForm;
class TMemoAlarmSignal;
class TMemoAutoHide;
class TMemoAutoScroll;
class TMemoSnapMove;
class TMemoDragMove;
class TMemoScrollGauge;
class TMemoTitleBar;
class TMemoActionBinder;
class TNQBlinkLabel;
class TNQFramePanel;
class TNQScrollGauge;

// One shown memo: a borderless top-level window with a rich-text editor, a thin title bar, a
// slim scroll gauge and its context menu. The menu is shared among memos; the entries whose
// check marks are the memo's options are the memo's own and show in the menu opened on it.
class TfrmMemo : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 17;
    static constexpr int kMiniWidth = 50;
    static constexpr int kCaptionLength = 30;
    static constexpr int kMiniCaptionLength = 5;
    static constexpr int kMinAlphaBlend = 10;
    static constexpr int kMaxCoordinate = 1000000;

    explicit TfrmMemo(IMemoHost *AMain);
    ~TfrmMemo() override;

    void LoadFromXMLNode(QDomElement AXMLNode, TTBXNQCustomItem *AtbxCustomItem_ref);
    void Save();

    void SetMemoCaption(const QString &ACaption);
    TTBXNQCustomItem *TBXTrans() const { return FtbxTrans; }
    void SetTBXTrans(TTBXNQCustomItem *AItem) { FtbxTrans = AItem; }
    void FocusEditor();

    bool MiniMode() const;
    void SetMiniMode(bool AValue);
    QColor MemoColor() const { return FcolMemo; }
    void SetMemoColor(const QColor &AValue);
    void pcSetAlphaBlend(bool AisAccept);
    // Starts the signal of the memo's alarm (and its sound); a press on the memo ends it.
    void ActionAlarm();
    void pcStopAlarmAction();
    bool IsAlarmSignalling() const;
    // The stacking the memo asks of the window manager: its stay mode, on top while ringing.
    bool fcIsOnTop() const;
    bool fcIsOnBottom() const;
    TMemoAlarmSignal *AlarmSignal() const { return FAlarmSignal; }
    bool IsAlphaBlend() const;
    void InvokeAlphaBlendCommand();
    void SetClickThrough(bool AisOn);

    // The editor's background colour: the document's own, or the design colour.
    QColor EditorColor() const;
    void SetEditorColor(const QColor &AColor);

    TNQRichEdit *rve() const { return Frve; }
    // The title the tray menu shows for this memo (the caption field's until it has one).
    QString fcTrayCaption() const;
    // The memos' shared context menu, opened on this memo: its entries are this memo's.
    TMemoPopupMenu *popMemo();
    const TMemoPopupMenu::TMemoEntries &Entries() const { return FEntries; }
    TNQFramePanel *pnlBack() const { return FpnlBack; }
    TNQFramePanel *pnlMove() const { return FpnlMove; }
    TNQBlinkLabel *lblMove() const { return FlblMove; }
    TNQScrollGauge *gbV() const { return FgbV; }
    // Loading and saving, with the save timer tests drive.
    TMemoStorage *Storage() const { return FStorage; }
    bool IsSaveTimerActive() const;
    int SaveCount() const { return FStorage->SaveCount(); }
    bool IsModified() const { return FStorage->IsModified(); }
    TMemoDragMove *DragMove() const { return FDragMove; }
    // Snapping, auto-hide and auto-scroll, each a helper of its own.
    TMagneticForm *mf() const;
    TMemoAutoHide *AutoHide() const { return FAutoHide; }
    // Made when first needed: its fields are widgets most memos never show.
    TMemoAutoScroll *AutoScroll();
    void SetAutoScroll(bool AisAccept);

    // Resize zone 1..8 (corners and edges, clockwise from the top left) or 0, for a point on
    // a control of a window with this client size; ATitleHeight when a title bar sits above.
    static int fcBorderZone(const QPoint &APos, const QSize &AClientSize, int AnTitleHeight);

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void moveEvent(QMoveEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    friend class TMemoStorage; // the window's own persistence, kept in a unit of its own

    void FormCreate();
    void CreateComponents();
    void BindMenu();
    void pcAttachMenu(TMemoPopupMenu *AMenu);
    bool fcIsMenuOpenedHere() const;
    void mnuAlphaBlendKeyClick();
    void pcShowAutoScrollSettings();
    void pcWatchOptions();
    void pcMarkModified();
    void pcApplyTitleBar();
    void pcSetVerticalScrollBar(bool AValue);
    void pcRefreshScrollGauge();
    void pcSyncMemoColor();
    void pcApplyStay();
    void pcApplyOuterLine(QAction *AClicked);
    void pcSetOuterColor(const QColor &AColor);
    void pcSetAlphaBlendValue(int AValue);
    void edtMemoCaptionChange(const QString &AText);
    void edtMemoCaptionAcceptText();
    void mnuSetDefaultClick();
    void mnuAlarmOptionClick();
    void mnuVersionsClick();
    void mnuHideClick();
    void mmuDeleteClick();

    IMemoHost *FMain;
    QDomElement FXMLNode;
    QPointer<TTBXNQCustomItem> FTBXVisible;
    QPointer<TTBXNQCustomItem> FtbxTrans;
    QColor FcolMemo;
    int FnAlphaBlendValue = 255;
    // The auto-scroll settings until its fields exist.
    int FnAutoScrollTimer = 1000;
    int FnAutoScollRange = 10;
    int FnAutoScollMode = 2;

    TNQFramePanel *FpnlBack = nullptr;
    TNQRichEdit *Frve = nullptr;
    TNQFramePanel *FpnlMove = nullptr;
    TNQBlinkLabel *FlblMove = nullptr;
    TNQScrollGauge *FgbV = nullptr;
    TMemoPopupMenu::TMemoEntries FEntries;
    QPointer<TMemoPopupMenu> FpopMemo; // the shared menu, once it has been opened on this memo
    TMemoActionBinder *FBinder = nullptr;
    QString FstrCaption; // what the menu's title field shows for this memo
    QColor FcolOuter;
    TMemoDragMove *FDragMove = nullptr;
    TMemoAlarmSignal *FAlarmSignal = nullptr;
    QWidget *FrveViewport = nullptr;
    TMemoSnapMove *FSnapMove = nullptr;
    TMemoAutoHide *FAutoHide = nullptr;
    TMemoAutoScroll *FAutoScroll = nullptr;
    TMemoStorage *FStorage = nullptr;
    TMemoScrollGauge *FGauge = nullptr;
    TMemoTitleBar *FTitleBar = nullptr;
};

#pragma once

#include "TNQImageList.h"

#include <QHash>
#include <QObject>

#include <memory>

class QAction;
class QMenu;
class QWidgetAction;
class TMemoFormInfo;
class TTBXNQCustomItem;
class TfrmMain;

// The tray menu of the main form and one submenu per memo under "메모 리스트(&L)". A memo's
// seven entries are made when its submenu is first about to show, or when its window or a
// command needs them; until then the submenu holds only its caption and picture, so a list of
// many stored memos costs little at start-up.
class TMainTrayMenu : public QObject
{
    Q_OBJECT
public:
    // Positions of the seven entries of a memo's submenu.
    static constexpr int kItemTrans = 0;
    static constexpr int kItemUp = 2;
    static constexpr int kItemDown = 3;
    static constexpr int kItemVisible = 5;
    static constexpr int kItemDelete = 6;

    explicit TMainTrayMenu(TfrmMain *AMain);
    ~TMainTrayMenu() override;

    QMenu *popMain() const { return FpopMain.get(); }
    QMenu *mnuMemoList() const { return FmnuMemoList; }
    QAction *mnuAutoStart() const { return FmnuAutoStart; }
    const TNQImageList &imlMain() const { return FimlMain; }
    QString LabelCaption() const;
    void pcSetLabelCaption(const QString &ACaption);

    // The memo's submenu, appended to the memo list. Its entries wait until they are needed.
    QMenu *fcAddSubmenu(TMemoFormInfo *AMfi, const QString &ACaption, bool AisTrans);
    // Takes the submenu out of the memo list; it is deleted once the running click is done.
    void pcRemoveSubmenu(TMemoFormInfo *AMfi);
    // Frees the submenu at once (shutdown).
    void pcFreeSubmenu(TMemoFormInfo *AMfi);
    // Puts the submenu of ABelow directly before that of AAbove.
    void pcMoveBefore(TMemoFormInfo *ABelow, TMemoFormInfo *AAbove);

    bool fcIsBuilt(const TMemoFormInfo *AMfi) const;
    // The entry at APosition (a separator gives none); the entries are made now if need be.
    TTBXNQCustomItem *fcItem(TMemoFormInfo *AMfi, int APosition);
    // The click-through mark, whether or not the entries exist yet.
    bool fcIsTrans(const TMemoFormInfo *AMfi) const;
    void pcSetShownLook(TMemoFormInfo *AMfi, bool AisShown);
    // The memo's window closed itself: the hidden look, with its own caption "보이기".
    void pcSetClosedLook(TMemoFormInfo *AMfi);

private:
    void CreateMenu();
    void pcBuildItems(TMemoFormInfo *AMfi);

    TfrmMain *FMain;
    TNQImageList FimlMain;
    std::unique_ptr<QMenu> FpopMain;
    QWidgetAction *FlblWinMemo = nullptr;
    QMenu *FmnuMemoList = nullptr;
    QAction *FmnuAutoStart = nullptr;
    QHash<const TMemoFormInfo *, bool> FPendingTrans; // memos whose entries are not made yet
};

/*
 * Builds and keeps the tray popup and one submenu per memo inside the memo list menu. Submenus
 * start with only their caption and picture. FPendingTrans remembers each such memo with its
 * click-through state until pcBuildItems makes its seven entries, called from the submenu's
 * aboutToShow or from fcItem. Entries are found later by position, so the kItem constants must
 * match the order of the entry table. Each entry holds its memo and calls the matching TfrmMain
 * handler with itself.
 */
#include "TMainTrayMenu.h"

#include "TMemoFormInfo.h"
#include "TNQMenuPlacement.h"
#include "TTBXNQCustomItem.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace {
const QString kCaptionHide = QStringLiteral("숨기기(&H)");
const QString kCaptionShow = QStringLiteral("보이기(&V)");
// Caption for a memo whose window closed itself; unlike kCaptionShow it has no accelerator.
const QString kCaptionClosed = QStringLiteral("보이기");
} // namespace

TMainTrayMenu::TMainTrayMenu(TfrmMain *AMain) : QObject(AMain), FMain(AMain)
{
    CreateMenu();
}

TMainTrayMenu::~TMainTrayMenu() = default;

void TMainTrayMenu::CreateMenu()
{
    // The popup has no parent and is owned through the unique_ptr; the actions and submenus made
    // below are parented to it.
    FpopMain = std::make_unique<QMenu>();
    QMenu *menu = FpopMain.get();
    // The main form gets the chance to update the menu each time just before it shows.
    connect(menu, &QMenu::aboutToShow, FMain, &TfrmMain::popMainPopup);
    TNQMenuPlacement::pcKeepSubmenusAside(menu); // the tray sits in a corner of the screen

    auto *label = new QLabel(QStringLiteral("Pinaro"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setMargin(5);
    FlblWinMemo = new QWidgetAction(menu);
    FlblWinMemo->setDefaultWidget(label);
    // Kept equal to the label's text; pcSetLabelCaption updates both together.
    FlblWinMemo->setText(label->text()); // panels that draw the menu themselves show this
    FlblWinMemo->setObjectName(QStringLiteral("lblWinMemo"));
    menu->addAction(FlblWinMemo);

    // Each top-level action is named, given its picture (index -1 gives an empty icon) and
    // connected to a main form slot. The action is returned so the caller can keep it.
    auto add = [&](const char *AName, const QString &ACaption, int AImage, auto AHandler) {
        QAction *a = menu->addAction(FimlMain.Icon(AImage), ACaption);
        a->setObjectName(QLatin1String(AName));
        connect(a, &QAction::triggered, FMain, AHandler);
        return a;
    };
    add("mnuNewMemo", QStringLiteral("새 메모(&N)"), TNQImageList::NewMemo, &TfrmMain::pcNewMemo);
    add("mnuFindMemo", QStringLiteral("메모 찾기...(&F)"), -1, &TfrmMain::pcShowSearch);
    add("mnuRestoreDeleted", QStringLiteral("지운 메모 되살리기..."), -1,
        &TfrmMain::mnuRestoreDeletedClick);
    menu->addSeparator();
    add("mnuAllShow", QStringLiteral("전체 메모 보기(&V)"), TNQImageList::ShowAll,
        &TfrmMain::pcShowAllMemo);
    add("mnuAllHide", QStringLiteral("전체 메모 숨기기(&H)"), TNQImageList::HideAll,
        &TfrmMain::pcHideAllMemo);
    menu->addSeparator();
    FmnuMemoList = new QMenu(QStringLiteral("메모 리스트(&L)"), menu);
    FmnuMemoList->setIcon(FimlMain.Icon(TNQImageList::MemoList));
    FmnuMemoList->menuAction()->setObjectName(QStringLiteral("mnuMemoList"));
    menu->addMenu(FmnuMemoList);
    menu->addSeparator();
    FmnuAutoStart = add("mnuAutoStart", QStringLiteral("윈도우 시작시 자동실행"), -1,
                        &TfrmMain::mnuAutoStartClick);
    // Made checkable after creation, because add makes plain actions.
    FmnuAutoStart->setCheckable(true);
    menu->addSeparator();
    add("mnuNordquillHome", QStringLiteral("정보(&A)"), TNQImageList::About,
        &TfrmMain::aboutRequested);
    menu->addSeparator();
    add("mnuExit", QStringLiteral("종료(&X)"), TNQImageList::Exit, &TfrmMain::mnuExitClick);
}

QString TMainTrayMenu::LabelCaption() const
{
    // Gives an empty string if the default widget is not a label.
    auto *label = qobject_cast<QLabel *>(FlblWinMemo->defaultWidget());
    return label ? label->text() : QString();
}

void TMainTrayMenu::pcSetLabelCaption(const QString &ACaption)
{
    if (auto *label = qobject_cast<QLabel *>(FlblWinMemo->defaultWidget()))
        label->setText(ACaption);
    FlblWinMemo->setText(ACaption);
}

// ---------------------------------------------------------------- memo submenus

QMenu *TMainTrayMenu::fcAddSubmenu(TMemoFormInfo *AMfi, const QString &ACaption, bool AisTrans)
{
    // Parented to the memo list menu and stored in the memo's tbxCaption, through which every
    // other method here reaches it.
    auto *submenu = new QMenu(ACaption, FmnuMemoList);
    AMfi->mi->tbxCaption = submenu;
    // Marks the submenu as not built and keeps AisTrans until the entries exist.
    FPendingTrans.insert(AMfi, AisTrans);
    submenu->setIcon(FimlMain.Icon(TNQImageList::Hidden));
    // On each opening, the entries are built if still pending (later openings find nothing to
    // build), and the main form is told which submenu is opening.
    connect(submenu, &QMenu::aboutToShow, this, [this, AMfi, submenu] {
        pcBuildItems(AMfi);
        FMain->mnuMemoClick(submenu);
    });
    FmnuMemoList->addMenu(submenu);
    return submenu;
}

void TMainTrayMenu::pcRemoveSubmenu(TMemoFormInfo *AMfi)
{
    FPendingTrans.remove(AMfi);
    QMenu *submenu = AMfi->mi->tbxCaption;
    // Taken out of the list at once, so it no longer shows.
    FmnuMemoList->removeAction(submenu->menuAction());
    // The click that brought us here may have come from this submenu: let it finish first.
    submenu->disconnect(this);
    submenu->deleteLater();
}

void TMainTrayMenu::pcFreeSubmenu(TMemoFormInfo *AMfi)
{
    FPendingTrans.remove(AMfi);
    // The unique_ptr deletes the submenu when this method returns; the memo's pointer is cleared
    // so nothing later reaches the deleted menu.
    std::unique_ptr<QMenu> submenu(AMfi->mi->tbxCaption);
    AMfi->mi->tbxCaption = nullptr;
}

void TMainTrayMenu::pcMoveBefore(TMemoFormInfo *ABelow, TMemoFormInfo *AAbove)
{
    // Removing and then inserting before AAbove's action moves the entry; both memos must already
    // have submenus in this list.
    FmnuMemoList->removeAction(ABelow->mi->tbxCaption->menuAction());
    FmnuMemoList->insertAction(AAbove->mi->tbxCaption->menuAction(),
                               ABelow->mi->tbxCaption->menuAction());
}

bool TMainTrayMenu::fcIsBuilt(const TMemoFormInfo *AMfi) const
{
    // A memo that was never added through fcAddSubmenu also counts as built, since only pending
    // memos are in the hash.
    return !FPendingTrans.contains(AMfi);
}

void TMainTrayMenu::pcBuildItems(TMemoFormInfo *AMfi)
{
    const auto pending = FPendingTrans.constFind(AMfi);
    // Already built, or never pending: nothing to do, so repeated calls cost only a lookup.
    if (pending == FPendingTrans.cend())
        return;
    const bool isTrans = *pending;
    // Erased before the entries are made, so the fcItem calls below, which call back into this
    // method, return at once instead of building twice.
    FPendingTrans.erase(pending);
    struct Entry
    {
        QString caption;
        int image;
        void (TfrmMain::*handler)(TTBXNQCustomItem *);
    };
    // This order fixes the positions: kItemTrans 0, kItemUp 2, kItemDown 3, kItemVisible 5,
    // kItemDelete 6. Separators sit at 1 and 4 and have null handlers.
    const Entry entries[] = {
        {QStringLiteral("메모 선택 방지"), TNQImageList::ClickThrough,
         &TfrmMain::mnuMemoTransClick},
        {QString(), -1, nullptr},
        {QStringLiteral("위로 이동(&U)"), TNQImageList::MoveUp, &TfrmMain::mnuMemoUpClick},
        {QStringLiteral("아래로 이동(&D)"), TNQImageList::MoveDown, &TfrmMain::mnuMemoDownClick},
        {QString(), -1, nullptr},
        {kCaptionHide, TNQImageList::Hidden, &TfrmMain::mnuMemoVisibleClick},
        {QStringLiteral("지우기(&D)"), TNQImageList::Delete, &TfrmMain::mnuMemoDeleteClick},
    };
    QMenu *submenu = AMfi->mi->tbxCaption;
    for (const Entry &e : entries) {
        if (!e.handler) {
            submenu->addSeparator();
            continue;
        }
        auto *item = new TTBXNQCustomItem(e.caption, submenu);
        item->mfi_ref = AMfi;
        item->ImageIndex = e.image;
        item->setIcon(FimlMain.Icon(e.image));
        const auto handler = e.handler;
        TfrmMain *main = FMain;
        // The lambda captures main, item and the handler by value, so it does not depend on the
        // loop's Entry after the loop ends.
        connect(item, &QAction::triggered, main, [main, item, handler] { (main->*handler)(item); });
        submenu->addAction(item);
    }
    TTBXNQCustomItem *trans = fcItem(AMfi, kItemTrans);
    trans->setCheckable(true);
    // The click-through state kept while pending becomes the check mark.
    trans->setChecked(isTrans);
    // Made for a hidden memo: the look a hidden memo has had since it was loaded.
    if (!AMfi->frmMemo) {
        // The table gives the hide caption of a shown memo; a memo with no window is switched to
        // the show caption and hidden picture here.
        pcSetShownLook(AMfi, false);
        // Click-through cannot be toggled while the memo has no window.
        trans->setEnabled(false);
    }
}

TTBXNQCustomItem *TMainTrayMenu::fcItem(TMemoFormInfo *AMfi, int APosition)
{
    pcBuildItems(AMfi);
    const QList<QAction *> actions = AMfi->mi->tbxCaption->actions();
    // Positions out of range give null, and so does a separator, because the cast of a plain
    // separator action fails.
    return APosition >= 0 && APosition < actions.size()
               ? qobject_cast<TTBXNQCustomItem *>(actions.at(APosition))
               : nullptr;
}

bool TMainTrayMenu::fcIsTrans(const TMemoFormInfo *AMfi) const
{
    // While pending, the stored flag answers without building the entries.
    const auto pending = FPendingTrans.constFind(AMfi);
    if (pending != FPendingTrans.cend())
        return *pending;
    const QList<QAction *> actions = AMfi->mi->tbxCaption->actions();
    // A built submenu answers with the check mark at kItemTrans; an empty action list gives false.
    return !actions.isEmpty() && actions.at(kItemTrans)->isChecked();
}

void TMainTrayMenu::pcSetShownLook(TMemoFormInfo *AMfi, bool AisShown)
{
    // The submenu's own picture changes even when its entries are not built yet.
    AMfi->mi->tbxCaption->setIcon(
        FimlMain.Icon(AisShown ? TNQImageList::Shown : TNQImageList::Hidden));
    if (!fcIsBuilt(AMfi))
        return; // made with the look of the moment when they are needed
    TTBXNQCustomItem *visible = fcItem(AMfi, kItemVisible);
    // A shown memo offers "hide" with the hidden picture, and a hidden memo offers "show" with the
    // shown picture.
    visible->setText(AisShown ? kCaptionHide : kCaptionShow);
    visible->ImageIndex = AisShown ? TNQImageList::Hidden : TNQImageList::Shown;
    visible->setIcon(FimlMain.Icon(visible->ImageIndex));
}

void TMainTrayMenu::pcSetClosedLook(TMemoFormInfo *AMfi)
{
    // fcItem builds the entries if needed, so the closed look always lands on real entries.
    TTBXNQCustomItem *visible = fcItem(AMfi, kItemVisible);
    visible->setText(kCaptionClosed);
    visible->ImageIndex = TNQImageList::Shown;
    visible->setIcon(FimlMain.Icon(TNQImageList::Shown));
    AMfi->mi->tbxCaption->setIcon(FimlMain.Icon(TNQImageList::Hidden));
    // Click-through is disabled, as it is for a memo that starts hidden.
    fcItem(AMfi, kItemTrans)->setEnabled(false);
}

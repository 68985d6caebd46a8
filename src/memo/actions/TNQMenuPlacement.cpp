/*
 * An event filter, owned by the menu it guards, watches that menu and, from each of its Show
 * events, every submenu too. When a submenu appears over any visible menu it hangs from, pcPlace
 * moves it to the left or right of its nearest parent menu, taking the first side that fits the
 * screen and covers none of them.
 */
#include "TNQMenuPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace {
// The open menus a submenu hangs from, nearest first.
QList<QMenu *> fcChain(QMenu *ASubmenu)
{
    QList<QMenu *> chain;
    // Walks up the parent widgets and skips hidden menus, so only menus now on screen can be
    // covered.
    for (QWidget *w = ASubmenu->parentWidget(); w; w = w->parentWidget())
        if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible())
            chain.append(menu);
    return chain;
}

bool fcCovers(const QRect &AArea, const QList<QMenu *> &AChain)
{
    for (const QMenu *menu : AChain)
        if (AArea.intersects(menu->geometry()))
            return true;
    return false;
}
} // namespace

void TNQMenuPlacement::pcKeepSubmenusAside(QMenu *AMenu)
{
    auto *placement = new TNQMenuPlacement(AMenu);
    AMenu->installEventFilter(placement);
}

bool TNQMenuPlacement::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    auto *menu = qobject_cast<QMenu *>(AWatched);
    if (!menu || AEvent->type() != QEvent::Show)
        return false;
    // Submenus made since the last showing are watched from now on.
    for (QMenu *sub : menu->findChildren<QMenu *>())
        sub->installEventFilter(this);
    // The guarded top menu opens where it was asked to and is never moved.
    if (menu != parent())
        pcPlace(menu);
    // Returns false, so the menu still shows as usual.
    return false;
}

void TNQMenuPlacement::pcPlace(QMenu *ASubmenu)
{
    const QList<QMenu *> chain = fcChain(ASubmenu);
    if (chain.isEmpty())
        return;
    QRect area = ASubmenu->geometry();
    if (!fcCovers(area, chain))
        return;
    const QMenu *from = chain.first();
    const QScreen *screen = from->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // Left comes first: with the parent at x 100..299 and a submenu 150 wide, x -50 is tried, then
    // 300.
    for (const int left : {from->geometry().left() - area.width(), from->geometry().right() + 1}) {
        area.moveLeft(left);
        // With no screen any position is accepted. If neither side works, the submenu stays where
        // Qt put it.
        if ((room.isNull() || room.contains(area)) && !fcCovers(area, chain)) {
            ASubmenu->move(area.topLeft());
            return;
        }
    }
}

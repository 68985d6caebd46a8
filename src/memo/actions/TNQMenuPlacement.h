#pragma once

#include <QObject>

class QMenu;

// Keeps submenus beside the menu they open from. Near the edge of the screen a submenu opens
// on the other side of its menu; Qt then puts the next level back on the first side, on top
// of the menus already open. A submenu that would cover an open menu of its chain goes to
// the side where it covers none.
class TNQMenuPlacement : public QObject
{
    Q_OBJECT
public:
    // Watches AMenu's submenus, also those added later.
    static void pcKeepSubmenusAside(QMenu *AMenu);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    using QObject::QObject;
    void pcPlace(QMenu *ASubmenu);
};

#include "TNQMenuFieldGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

namespace {
QWidgetAction *fcFieldAt(QMenu *AMenu, const QPoint &APos)
{
    return qobject_cast<QWidgetAction *>(AMenu->actionAt(APos));
}

QMenu *fcOpenSubmenu(QMenu *AMenu)
{
    for (QAction *action : AMenu->actions())
        if (action->menu() && action->menu()->isVisible())
            return action->menu();
    return nullptr;
}

// The outermost open menu of AMenu's chain: a submenu may also be opened alone, by its key.
QMenu *fcTopMenu(QMenu *AMenu)
{
    QMenu *top = AMenu;
    for (QObject *o = AMenu->parent(); o; o = o->parent())
        if (auto *menu = qobject_cast<QMenu *>(o); menu && menu->isVisible())
            top = menu;
    return top;
}
} // namespace

void TNQMenuFieldGuard::pcGuard(QMenu *AMenu)
{
    auto *guard = new TNQMenuFieldGuard(AMenu);
    AMenu->installEventFilter(guard);
    for (QMenu *sub : AMenu->findChildren<QMenu *>())
        sub->installEventFilter(guard);
}

bool TNQMenuFieldGuard::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    auto *menu = qobject_cast<QMenu *>(AWatched);
    if (!menu)
        return false;
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        const QPoint pos = mouse->position().toPoint();
        QWidgetAction *field = fcFieldAt(menu, pos);
        if (!field)
            return false;
        if (AEvent->type() == QEvent::MouseButtonPress) {
            // Only a menu whose submenu is open gets a press that the submenu handed on; any
            // other press here is one that a control of the field did not take, and giving it
            // back to that control would bring it straight back here.
            QMenu *sub = fcOpenSubmenu(menu);
            if (sub)
                sub->hide();
            menu->setActiveAction(field);
            QWidget *target = menu->childAt(pos);
            if (sub && target && target != menu) {
                if (target->focusPolicy() & Qt::ClickFocus)
                    target->setFocus(Qt::MouseFocusReason);
                QMouseEvent press(QEvent::MouseButtonPress, target->mapFrom(menu, pos),
                                  mouse->globalPosition(), mouse->button(), mouse->buttons(),
                                  mouse->modifiers());
                QCoreApplication::sendEvent(target, &press);
            }
        }
        return true; // never a trigger: the field is no command
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !menu->isAncestorOf(focus))
            return false;
        // The field has taken its value; Enter ends the menu.
        fcTopMenu(menu)->close();
        return true;
    }
    default:
        return false;
    }
}

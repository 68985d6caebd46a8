/*
 * Watches window-state changes of every widget through an application-wide filter. When a modal
 * top-level window becomes minimised, it restores, shows, raises and activates that window on the
 * next pass of the event loop.
 */
#include "TNQModalGuard.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

TNQModalGuard::TNQModalGuard(QObject *AParent) : QObject(AParent)
{
    qApp->installEventFilter(this);
}

TNQModalGuard::~TNQModalGuard()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TNQModalGuard::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() != QEvent::WindowStateChange || !AWatched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(AWatched);
    if (!window->isWindow() || !window->isModal() || !window->isMinimized())
        return false;
    // Restored once the window manager has finished minimising it.
    QPointer<QWidget> guarded = window;
    // The guard is the timer's context, so the call is dropped if the guard is gone. The QPointer
    // skips a window that was deleted or hidden in the meantime.
    QTimer::singleShot(0, this, [guarded] {
        if (!guarded || !guarded->isVisible())
            return;
        guarded->setWindowState(guarded->windowState() & ~Qt::WindowMinimized);
        guarded->show();
        guarded->raise();
        guarded->activateWindow();
    });
    return false;
}

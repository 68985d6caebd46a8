#pragma once

#include "NotifyIconTypes.h"

#include <QObject>

class QMenu;

// What TNotifyIcon talks to in place of the desktop shell: one call that adds, changes or
// removes the icon, and the callback messages coming back as event codes.
class TNotifyIconBackend : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // major * 65536 + minor of the shell this backend stands for
    virtual quint32 fcShellVersion() const = 0;
    // false when the shell refuses the call
    virtual bool fcShellNotify(TNotifyIconAction AAction, const TNotifyIconData &AData) = 0;
    // The icon's right-button menu, for trays that draw the menu themselves.
    virtual void pcSetPopupMenu(QMenu *AMenu) { Q_UNUSED(AMenu) }

signals:
    // the callback message: an event code (mouse message, WM_CONTEXTMENU or NIN_*)
    void notifyMessage(quint32 ACode);
};

#include "TMemoReadOnly.h"

#include <QAction>
#include <QEvent>
#include <QTextEdit>

TMemoReadOnly::TMemoReadOnly(QObject *AParent, QTextEdit *AEditor, QAction *AmnuReadOnly)
    : QObject(AParent), Frve(AEditor), FmnuReadOnly(AmnuReadOnly)
{
    Frve->viewport()->installEventFilter(this);
}

bool TMemoReadOnly::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The event type first: while the editor is destroyed its viewport still sends events, and
    // the half-destroyed editor must not be asked for anything then.
    if (AEvent->type() == QEvent::MouseButtonDblClick && AWatched == Frve->viewport() &&
        FmnuReadOnly->isChecked())
        FmnuReadOnly->setChecked(false); // then the editor selects the word as usual
    return QObject::eventFilter(AWatched, AEvent);
}

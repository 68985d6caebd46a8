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
    if (AWatched == Frve->viewport() && AEvent->type() == QEvent::MouseButtonDblClick &&
        FmnuReadOnly->isChecked())
        FmnuReadOnly->setChecked(false); // then the editor selects the word as usual
    return QObject::eventFilter(AWatched, AEvent);
}

#include "TNQTableKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QTextEdit>

namespace {
const char *const strName = "TableKeys";
}

TNQTableKeys::TNQTableKeys(QTextEdit *AEditor, const QList<QAction *> &AActions) : QObject(AEditor)
{
    setObjectName(QString::fromLatin1(strName));
    for (QAction *action : AActions)
        FActions.append(action);
    AEditor->installEventFilter(this);
}

void TNQTableKeys::pcAttach(QTextEdit *AEditor, const QList<QAction *> &AActions)
{
    if (AEditor && !AEditor->findChild<TNQTableKeys *>(QString::fromLatin1(strName),
                                                       Qt::FindDirectChildrenOnly))
        new TNQTableKeys(AEditor, AActions);
}

bool TNQTableKeys::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    Q_UNUSED(AWatched);
    if (AEvent->type() != QEvent::ShortcutOverride)
        return false;
    const QKeySequence key(static_cast<QKeyEvent *>(AEvent)->keyCombination());
    for (const QPointer<QAction> &action : std::as_const(FActions))
        if (action && action->isEnabled() && action->shortcut() == key) {
            // Not claimed: the shortcut goes to the command.
            AEvent->ignore();
            return true;
        }
    return false;
}

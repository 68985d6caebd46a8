/*
 * A line edit whose query also holds the input method's uncommitted preedit, so a search can
 * follow Korean syllables while they are still being composed; queryChanged fires on text changes
 * and on input method events that change the combined query.
 */
#include "TNQSearchEdit.h"

#include <QInputMethodEvent>

TNQSearchEdit::TNQSearchEdit(QWidget *AParent) : QLineEdit(AParent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { emit queryChanged(fcQuery()); });
}

QString TNQSearchEdit::fcQuery() const
{
    if (FstrPreedit.isEmpty())
        return text();
    QString query = text();
    // The preedit is placed at the cursor, clamped to the text's length.
    query.insert(qBound(0, cursorPosition(), int(query.size())), FstrPreedit);
    return query;
}

void TNQSearchEdit::inputMethodEvent(QInputMethodEvent *AEvent)
{
    const QString before = fcQuery();
    // Set before the base class runs, so a textChanged raised by a commit already sees the new
    // preedit; the comparison then catches preedit-only changes.
    FstrPreedit = AEvent->preeditString();
    QLineEdit::inputMethodEvent(AEvent); // a commit changes the text and reports it itself
    const QString after = fcQuery();
    if (after != before)
        emit queryChanged(after);
}

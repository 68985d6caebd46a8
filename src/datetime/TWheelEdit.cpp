/*
 * Turns wheel steps into posted Up and Down key presses, so the line edit's own key handling
 * changes the year.
 */
#include "TWheelEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

TWheelEdit::TWheelEdit(QWidget *AParent) : QLineEdit(AParent) {}

void TWheelEdit::wheelEvent(QWheelEvent *AEvent)
{
    const int delta = AEvent->angleDelta().y();
    AEvent->accept();
    // A purely horizontal scroll posts nothing.
    if (delta == 0)
        return;
    // Turned away from the user: Up, the next year.
    const int key = delta < 0 ? Qt::Key_Down : Qt::Key_Up;
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

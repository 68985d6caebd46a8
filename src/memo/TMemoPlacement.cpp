/*
 * Keeps a new memo from opening exactly over another: pcAvoidCover collects the frame corners of
 * the other shown windows of the same class and moves the window to the corner fcFreePosition
 * finds free.
 */
#include "TMemoPlacement.h"

#include "TMagneticForm.h"

#include <QApplication>
#include <QWidget>

namespace TMemoPlacement {

QPoint fcFreePosition(const QRect &ARect, const QList<QPoint> &AOthers, const QRect &AWorkArea,
                      int AnStep)
{
    QRect r = ARect;
    // Every step lands on a new corner; a bounded count ends a desktop full of memos.
    const int nMost = AOthers.size() + 1;
    // With step 20 and others at (100,100) and (120,120), a rect at (100,100) goes to (120,120),
    // then to (140,140), and stops there.
    for (int i = 0; i < nMost && AOthers.contains(r.topLeft()); ++i) {
        r.translate(AnStep, AnStep);
        if (!AWorkArea.isEmpty() &&
            (r.right() > AWorkArea.right() || r.bottom() > AWorkArea.bottom()))
            r.moveTopLeft(AWorkArea.topLeft());
    }
    return r.topLeft();
}

void pcAvoidCover(QWidget *AWindow, int AnStep)
{
    QList<QPoint> others;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != AWindow && w->isVisible() && w->metaObject() == AWindow->metaObject())
            others.append(w->frameGeometry().topLeft());
    const QRect r = AWindow->frameGeometry();
    const QPoint place = fcFreePosition(r, others, TMagneticForm::fcPrimaryWorkArea(), AnStep);
    if (place != r.topLeft())
        AWindow->move(place);
}

} // namespace TMemoPlacement

/*
 * Cuts text to a notify-icon field without splitting a character.
 */
#include "NotifyIconText.h"

#include <QTextBoundaryFinder>

QString fcCutToField(const QString &AText, int AMaxUnits)
{
    if (AText.size() <= AMaxUnits)
        return AText;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, AText);
    finder.setPosition(AMaxUnits);
    // A cut inside a character moves back to its start: with AMaxUnits 127 and a surrogate pair at
    // units 126 and 127, 126 units are kept.
    int nCut = finder.isAtBoundary() ? AMaxUnits : finder.toPreviousBoundary();
    // toPreviousBoundary gives -1 when there is none, and the result is then empty.
    if (nCut < 0)
        nCut = 0;
    return AText.left(nCut);
}

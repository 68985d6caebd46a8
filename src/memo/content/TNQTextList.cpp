#include "TNQTextList.h"

#include <QTextBlock>
#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextobject_p.h>

#include <algorithm>

namespace {
// The paragraphs of a list live in Qt's private part of the block group; count(), item()
// and itemNumber(), which the layout and the exporters read, read them from there.
QTextBlockGroupPrivate *fcGroup(QTextBlockGroup *AGroup)
{
    return static_cast<QTextBlockGroupPrivate *>(QObjectPrivate::get(AGroup));
}
} // namespace

TNQTextList::TNQTextList(QTextDocument *ADocument) : QTextList(ADocument) {}

void TNQTextList::blockInserted(const QTextBlock &ABlock)
{
    QTextBlockGroupPrivate *d = fcGroup(this);
    // Paragraphs mostly join at the end (a selection made a list, a file read in order).
    if (d->blocks.isEmpty() || d->blocks.constLast() < ABlock)
        d->blocks.append(ABlock);
    else
        d->blocks.insert(std::lower_bound(d->blocks.begin(), d->blocks.end(), ABlock), ABlock);
    pcMarkSpan();
}

void TNQTextList::blockRemoved(const QTextBlock &ABlock)
{
    QTextBlockGroupPrivate *d = fcGroup(this);
    // The paragraph is still in the document here, so its position finds it.
    const auto it = std::lower_bound(d->blocks.begin(), d->blocks.end(), ABlock);
    if (it != d->blocks.end() && *it == ABlock)
        d->blocks.erase(it);
    else
        d->blocks.removeAll(ABlock);
    if (d->blocks.isEmpty()) {
        // As Qt's list does: an empty list is no longer part of the document.
        d->pieceTable->deleteObject(this);
        return;
    }
    pcMarkSpan();
}

void TNQTextList::pcMarkSpan()
{
    // Qt's list marks each of its paragraphs; the document merges those marks into the one
    // span from the first to the end of the last, which is what is marked here.
    QTextBlockGroupPrivate *d = fcGroup(this);
    const QTextBlock first = d->blocks.constFirst();
    const QTextBlock last = d->blocks.constLast();
    const int nFrom = first.position();
    d->pieceTable->documentChange(nFrom, last.position() + last.length() - nFrom);
}

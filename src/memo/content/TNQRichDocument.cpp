/*
 * Gives the memo document TNQTextList for list formats when built with PINARO_LINEAR_LISTS; every
 * other object comes from QTextDocument.
 */
#include "TNQRichDocument.h"

#ifdef PINARO_LINEAR_LISTS
#include "TNQTextList.h"
#endif

TNQRichDocument::TNQRichDocument(QObject *AParent) : QTextDocument(AParent) {}

QTextObject *TNQRichDocument::createObject(const QTextFormat &AFormat)
{
#ifdef PINARO_LINEAR_LISTS
    if (AFormat.isListFormat())
        return new TNQTextList(this);
#endif
    return QTextDocument::createObject(AFormat);
}

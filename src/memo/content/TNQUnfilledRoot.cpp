#include "TNQUnfilledRoot.h"

#include <QTextDocument>
#include <QTextFrame>

#ifdef PINARO_LINEAR_LISTS // Qt's private text headers are there
#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextformat_p.h>

TNQUnfilledRoot::TNQUnfilledRoot(QTextDocument *ADocument) : FDocument(ADocument)
{
    QTextFrame *root = ADocument ? ADocument->rootFrame() : nullptr;
    if (!root)
        return;
    QTextFormatCollection *formats = QTextDocumentPrivate::get(ADocument)->formatCollection();
    FnObject = root->objectIndex();
    const int nIndex = formats->objectFormatIndex(FnObject);
    QTextFormat unfilled = formats->format(nIndex);
    if (!unfilled.hasProperty(QTextFormat::BackgroundBrush))
        return; // nothing to leave out
    unfilled.clearProperty(QTextFormat::BackgroundBrush);
    // Pointed at the format without the colour directly: setting the frame's format would be a
    // change of the document, undoable and laid out anew.
    formats->setObjectFormatIndex(FnObject, formats->indexForFormat(unfilled));
    FnFormerIndex = nIndex;
}

TNQUnfilledRoot::~TNQUnfilledRoot()
{
    if (FnFormerIndex < 0)
        return;
    QTextDocumentPrivate::get(FDocument)->formatCollection()->setObjectFormatIndex(FnObject,
                                                                                   FnFormerIndex);
}

#else

TNQUnfilledRoot::TNQUnfilledRoot(QTextDocument *ADocument) : FDocument(ADocument) {}

TNQUnfilledRoot::~TNQUnfilledRoot() = default;

#endif

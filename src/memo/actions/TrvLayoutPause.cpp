#include "TrvLayoutPause.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

TrvLayoutPause::TrvLayoutPause(QTextEdit *AEditor)
{
    QTextDocument *doc = AEditor->document();
    if (doc->characterCount() < nMinCharacters || doc->pageSize().isNull())
        return;
    FEditor = AEditor;
    FPageSize = doc->pageSize();
    FnScroll = AEditor->verticalScrollBar()->value();
    const QWidget *view = AEditor->viewport();
    FnBottomPosition = AEditor->cursorForPosition(QPoint(view->width(), view->height())).position();
    // Without a page size the layout drops the changed paragraphs and lays out nothing.
    doc->setPageSize(QSizeF());
}

TrvLayoutPause::~TrvLayoutPause()
{
    if (!FEditor)
        return;
    QTextDocument *doc = FEditor->document();
    // A new page size lays the document out from the start, step by step.
    doc->setPageSize(FPageSize);
    if (FnScroll <= 0)
        return;
    // Down to the bottom of the view at once, so that the view can stay where it was.
    const QTextBlock bottom = doc->findBlock(qMin(FnBottomPosition, doc->characterCount() - 1));
    doc->documentLayout()->blockBoundingRect(bottom);
    QScrollBar *bar = FEditor->verticalScrollBar();
    bar->setRange(0, qMax(bar->maximum(), FnScroll));
    bar->setValue(FnScroll);
}

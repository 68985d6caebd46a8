#include "TrvLayoutPause.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace {
constexpr int nLookAhead = 20000; // characters laid out beyond the old view
}

TrvLayoutPause::TrvLayoutPause(QTextEdit *AEditor, qsizetype AnIncoming)
{
    QTextDocument *doc = AEditor->document();
    if (doc->characterCount() + AnIncoming < nMinCharacters || doc->pageSize().isNull())
        return;
    FEditor = AEditor;
    FPageSize = doc->pageSize();
    FnScroll = AEditor->verticalScrollBar()->value();
    const QWidget *view = AEditor->viewport();
    const QTextCursor top = AEditor->cursorForPosition(QPoint(0, 0));
    FnTopPosition = top.position();
    FnTopOffset = -AEditor->cursorRect(top).top();
    FnBottomPosition = AEditor->cursorForPosition(QPoint(view->width(), view->height())).position();
    // With a null page size the layout drops the changed paragraphs and lays out nothing.
    // (QSizeF() is not null but invalid, -1 by -1: the layout goes on with it, unwrapped.)
    doc->setPageSize(QSizeF(0, 0));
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
    // Laid out at once down to a little past the old bottom of the view (the text may now
    // take less room), so that the view can stay on the same text.
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const int nLast = doc->characterCount() - 1;
    layout->blockBoundingRect(doc->findBlock(qMin(FnBottomPosition + nLookAhead, nLast)));
    pcShowTop();
}

void TrvLayoutPause::pcShowTop()
{
    QTextDocument *doc = FEditor->document();
    const QTextBlock topBlock = doc->findBlock(qMin(FnTopPosition, doc->characterCount() - 1));
    qreal y = doc->documentLayout()->blockBoundingRect(topBlock).top();
    if (const QTextLayout *lines = topBlock.layout()) {
        const QTextLine line = lines->lineForTextPosition(FnTopPosition - topBlock.position());
        if (line.isValid())
            y += line.y();
    }
    const int nScroll = qMax(0, qRound(y) + FnTopOffset);
    QScrollBar *bar = FEditor->verticalScrollBar();
    bar->setRange(0, qMax(bar->maximum(), nScroll));
    bar->setValue(nScroll);
}

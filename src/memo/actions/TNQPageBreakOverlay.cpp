/*
 * A transparent child of the editor's viewport that draws a dashed line at the top of each
 * paragraph whose format puts a page break before it. It repaints when the document changes or the
 * view scrolls vertically, and its filter on the viewport keeps it the viewport's size.
 */
#include "TNQPageBreakOverlay.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

TNQPageBreakOverlay::TNQPageBreakOverlay(QTextEdit *AEditor)
    : QWidget(AEditor->viewport()), FEditor(AEditor)
{
    setObjectName(QStringLiteral("PageBreakOverlay"));
    // Clicks and drags go to the viewport below, so selecting text works through the lines.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(AEditor->viewport()->rect());
    AEditor->viewport()->installEventFilter(this);
    connect(AEditor->document(), &QTextDocument::contentsChanged, this,
            qOverload<>(&QWidget::update));
    connect(AEditor->verticalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&QWidget::update));
    show();
}

bool TNQPageBreakOverlay::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FEditor->viewport() && AEvent->type() == QEvent::Resize)
        setGeometry(FEditor->viewport()->rect());
    return false;
}

void TNQPageBreakOverlay::paintEvent(QPaintEvent *)
{
    const QTextDocument *doc = FEditor->document();
    // Only the paragraphs in sight are looked at, whatever the memo's length.
    const int nFirst = FEditor->cursorForPosition(QPoint(0, 0)).position();
    const int nLast = FEditor->cursorForPosition(QPoint(width(), height())).position();
    QTextBlock block = doc->findBlock(nFirst);
    const QTextBlock last = doc->findBlock(nLast);
    const int nScroll = FEditor->verticalScrollBar()->value();
    const int nScrollX = FEditor->horizontalScrollBar()->value();
    QPainter p(this);
    p.setPen(QPen(QColor(90, 90, 200), 1, Qt::DashLine));
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    for (; block.isValid(); block = block.next()) {
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            const QRectF r = layout->blockBoundingRect(block);
            // The block's rectangle is in document coordinates. Subtracting the scroll maps it
            // into the viewport, and the extra -1 puts the line just above the text: a top of 640
            // scrolled by 600 draws at y 39.
            const int y = int(r.top()) - nScroll - 1;
            // The line runs from the paragraph's left edge to the overlay's right edge.
            p.drawLine(int(r.left()) - nScrollX, y, width(), y);
        }
        // The last visible paragraph is still checked before the loop stops.
        if (block == last)
            break;
    }
}

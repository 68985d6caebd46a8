/*
 * Draws a pale grid over the cells of borderless tables, as a mouse-transparent child widget laid
 * over a QTextEdit's viewport. pcSetShown makes the overlay on first show and afterwards only
 * toggles it, finding it again by object name among the viewport's direct children. An event
 * filter keeps it the viewport's size, and it repaints when the document layout or either scroll
 * bar changes. Each paint takes cell outlines in document coordinates from TNQTableGeometry and
 * shifts the painter by the scroll position.
 */
#include "TNQTableGridOverlay.h"

#include "TNQTableGeometry.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>

namespace {
const char *const strName = "TableGridOverlay";

// A table counts as lined when it has a positive border width and a border style other than none;
// paintEvent drops those tables, so only borderless ones get the grid.
bool fcHasLines(const QTextTable *ATable)
{
    const QTextTableFormat tf = ATable->format();
    return tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None;
}
} // namespace

TNQTableGridOverlay::TNQTableGridOverlay(QTextEdit *AEditor)
    : QWidget(AEditor->viewport()), FEditor(AEditor), FViewport(AEditor->viewport())
{
    setObjectName(QString::fromLatin1(strName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(AEditor->viewport()->rect());
    AEditor->viewport()->installEventFilter(this);
    connect(AEditor->document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
            qOverload<>(&QWidget::update));
    connect(AEditor->verticalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&QWidget::update));
    connect(AEditor->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&QWidget::update));
}

TNQTableGridOverlay *TNQTableGridOverlay::fcFind(const QTextEdit *AEditor)
{
    return AEditor ? AEditor->viewport()->findChild<TNQTableGridOverlay *>(
                         QString::fromLatin1(strName), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void TNQTableGridOverlay::pcSetShown(QTextEdit *AEditor, bool AisShown)
{
    if (!AEditor)
        return;
    TNQTableGridOverlay *overlay = fcFind(AEditor);
    // Hiding an editor that never had a grid makes nothing.
    if (!overlay && !AisShown)
        return;
    if (!overlay)
        overlay = new TNQTableGridOverlay(AEditor);
    overlay->setVisible(AisShown);
    overlay->raise();
}

bool TNQTableGridOverlay::fcIsShown(const QTextEdit *AEditor)
{
    const TNQTableGridOverlay *overlay = fcFind(AEditor);
    // isHidden rather than isVisible: the grid counts as shown even while the editor itself is not
    // on screen.
    return overlay && !overlay->isHidden();
}

bool TNQTableGridOverlay::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FViewport && AEvent->type() == QEvent::Resize)
        setGeometry(FViewport->rect());
    return false;
}

void TNQTableGridOverlay::paintEvent(QPaintEvent *)
{
    QList<QTextTable *> tables = TNQTableGeometry::fcTables(FEditor->document()->rootFrame());
    tables.removeIf(fcHasLines);
    if (tables.isEmpty())
        return;
    // Scroll values become a negative offset; e.g. vertical scroll 300 and a 400-high overlay give
    // a view from document y 300 to 700.
    const QPointF offset(-FEditor->horizontalScrollBar()->value(),
                         -FEditor->verticalScrollBar()->value());
    const QRectF view = QRectF(rect()).translated(-offset);
    QTextDocument *doc = FEditor->document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    QPainter p(this);
    p.translate(offset);
    // Thin, solid and pale, so that it reads as a guide beside real lines.
    p.setPen(QPen(QColor(160, 160, 160), 1, Qt::SolidLine));
    for (const QTextTable *table : std::as_const(tables)) {
        // Only tables in sight are measured, however long the memo.
        const QRectF first = layout->blockBoundingRect(doc->findBlock(table->firstPosition()));
        const QRectF last = layout->blockBoundingRect(doc->findBlock(table->lastPosition()));
        if (first.top() > view.bottom() || last.bottom() < view.top() - 1000)
            continue;
        for (const QLineF &line : TNQTableGeometry::fcCellLines(table))
            p.drawLine(line);
    }
}

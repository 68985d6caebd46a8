#include "TNQTableGridOverlay.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>

namespace {
const char *const strName = "TableGridOverlay";

bool fcHasLines(const QTextTable *ATable)
{
    const QTextTableFormat tf = ATable->format();
    return tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None;
}

// Each table without lines among AFrame's descendants, in document order.
void pcCollectTables(QTextFrame *AFrame, QList<QTextTable *> &ATables)
{
    for (QTextFrame *child : AFrame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child); table && !fcHasLines(table))
            ATables.append(table);
        pcCollectTables(child, ATables);
    }
}

// Boundaries between the rows or columns: halfway between the content of one and the next.
// AnStart and AnEnd hold each row's (column's) content edges; unknown ones are NaN.
QList<qreal> fcBoundaries(const QList<qreal> &AStart, const QList<qreal> &AEnd, qreal AGap)
{
    const int n = int(AStart.size());
    QList<qreal> at(n + 1, qQNaN());
    for (int i = 1; i < n; ++i)
        if (!qIsNaN(AEnd[i - 1]) && !qIsNaN(AStart[i]))
            at[i] = (AEnd[i - 1] + AStart[i]) / 2;
    if (!qIsNaN(AStart[0]))
        at[0] = AStart[0] - AGap;
    if (!qIsNaN(AEnd[n - 1]))
        at[n] = AEnd[n - 1] + AGap;
    // A row or column that no cell starts or ends in takes no room of its own.
    for (int i = 1; i <= n; ++i)
        if (qIsNaN(at[i]))
            at[i] = at[i - 1];
    return at;
}
} // namespace

TNQTableGridOverlay::TNQTableGridOverlay(QTextEdit *AEditor)
    : QWidget(AEditor->viewport()), FEditor(AEditor)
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
    return overlay && !overlay->isHidden();
}

bool TNQTableGridOverlay::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FEditor->viewport() && AEvent->type() == QEvent::Resize)
        setGeometry(FEditor->viewport()->rect());
    return false;
}

QList<QLineF> TNQTableGridOverlay::fcCellLines(const QTextTable *ATable)
{
    const int nRows = ATable->rows(), nCols = ATable->columns();
    QTextDocument *doc = ATable->document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    // Qt tells no cell's rectangle; the content of the cells tells where rows and columns lie.
    QList<qreal> top(nRows, qQNaN()), bottom(nRows, qQNaN());
    QList<qreal> left(nCols, qQNaN()), right(nCols, qQNaN());
    const auto lower = [](qreal &AAt, qreal AValue) {
        AAt = qIsNaN(AAt) ? AValue : qMin(AAt, AValue);
    };
    const auto higher = [](qreal &AAt, qreal AValue) {
        AAt = qIsNaN(AAt) ? AValue : qMax(AAt, AValue);
    };
    QList<QTextTableCell> cells;
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c) {
            const QTextTableCell cell = ATable->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            cells.append(cell);
            const QRectF first = layout->blockBoundingRect(doc->findBlock(cell.firstPosition()));
            const QRectF last = layout->blockBoundingRect(doc->findBlock(cell.lastPosition()));
            const QRectF content = first.united(last);
            lower(top[r], content.top());
            higher(bottom[r + cell.rowSpan() - 1], content.bottom());
            lower(left[c], content.left());
            higher(right[c + cell.columnSpan() - 1], content.right());
        }
    const QTextTableFormat tf = ATable->format();
    const qreal dGap = tf.cellPadding() + (tf.borderCollapse() ? 0 : tf.cellSpacing() / 2);
    const QList<qreal> ys = fcBoundaries(top, bottom, dGap);
    const QList<qreal> xs = fcBoundaries(left, right, dGap);
    QList<QLineF> lines;
    for (const QTextTableCell &cell : std::as_const(cells)) {
        const qreal x0 = xs[cell.column()], x1 = xs[cell.column() + cell.columnSpan()];
        const qreal y0 = ys[cell.row()], y1 = ys[cell.row() + cell.rowSpan()];
        lines << QLineF(x0, y0, x1, y0) << QLineF(x0, y0, x0, y1);
        if (cell.column() + cell.columnSpan() == nCols)
            lines << QLineF(x1, y0, x1, y1);
        if (cell.row() + cell.rowSpan() == nRows)
            lines << QLineF(x0, y1, x1, y1);
    }
    return lines;
}

void TNQTableGridOverlay::paintEvent(QPaintEvent *)
{
    QList<QTextTable *> tables;
    pcCollectTables(FEditor->document()->rootFrame(), tables);
    if (tables.isEmpty())
        return;
    const QPointF offset(-FEditor->horizontalScrollBar()->value(),
                         -FEditor->verticalScrollBar()->value());
    const QRectF view = QRectF(rect()).translated(-offset);
    QTextDocument *doc = FEditor->document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    QPainter p(this);
    p.translate(offset);
    p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
    for (const QTextTable *table : std::as_const(tables)) {
        // Only tables in sight are measured, however long the memo.
        const QRectF first = layout->blockBoundingRect(doc->findBlock(table->firstPosition()));
        const QRectF last = layout->blockBoundingRect(doc->findBlock(table->lastPosition()));
        if (first.top() > view.bottom() || last.bottom() < view.top() - 1000)
            continue;
        for (const QLineF &line : fcCellLines(table))
            p.drawLine(line);
    }
}

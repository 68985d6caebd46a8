#include "TNQTableColumnSizer.h"

#include "TNQTableGeometry.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextTable>

namespace {
const char *const strName = "TableColumnSizer";
}

TNQTableColumnSizer::TNQTableColumnSizer(QTextEdit *AEditor)
    : QObject(AEditor), FEditor(AEditor), FViewport(AEditor->viewport())
{
    setObjectName(QString::fromLatin1(strName));
    FViewport->setMouseTracking(true);
    FViewport->installEventFilter(this);
}

void TNQTableColumnSizer::pcAttach(QTextEdit *AEditor)
{
    if (AEditor && !AEditor->findChild<TNQTableColumnSizer *>(QString::fromLatin1(strName),
                                                              Qt::FindDirectChildrenOnly))
        new TNQTableColumnSizer(AEditor);
}

QPointF TNQTableColumnSizer::fcToDocument(const QPoint &APos) const
{
    return QPointF(APos.x() + FEditor->horizontalScrollBar()->value(),
                   APos.y() + FEditor->verticalScrollBar()->value());
}

bool TNQTableColumnSizer::fcHit(const QPoint &APos, QTextTable *&ATable, int &AnEdge) const
{
    const QPointF at = fcToDocument(APos);
    const QList<QTextTable *> tables = TNQTableGeometry::fcTables(FEditor->document()->rootFrame());
    // Inner tables are later in the list and win over the table around them.
    for (auto it = tables.crbegin(); it != tables.crend(); ++it) {
        const QList<qreal> ys = TNQTableGeometry::fcRowEdges(*it);
        if (at.y() < ys.first() || at.y() > ys.last())
            continue;
        const QList<qreal> xs = TNQTableGeometry::fcColumnEdges(*it);
        for (int i = 1; i < xs.size(); ++i)
            if (qAbs(at.x() - xs[i]) <= nGrip) {
                ATable = *it;
                AnEdge = i;
                return true;
            }
    }
    return false;
}

void TNQTableColumnSizer::pcRefreshCursor()
{
    FisCursorQueued = false;
    const Qt::CursorShape shape = FViewport->cursor().shape();
    QTextTable *table = nullptr;
    int nEdge = 0;
    const bool isHit = !FEditor->isReadOnly() && fcHit(FHoverPos, table, nEdge);
    // Only the text cursor is replaced: any other shape (the window's sizing arrows at its
    // edges, a hand over a link) belongs to someone who will take the press.
    if (isHit && shape == Qt::IBeamCursor)
        FViewport->setCursor(Qt::SplitHCursor);
    else if (!isHit && shape == Qt::SplitHCursor)
        FViewport->setCursor(Qt::IBeamCursor);
}

void TNQTableColumnSizer::pcShowGuide(int AnX)
{
    if (!FGuide) {
        FGuide = new QWidget(FViewport);
        FGuide->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A style of its own: the memo's style sheet would paint it in the memo's colour.
        FGuide->setAttribute(Qt::WA_StyledBackground);
        FGuide->setStyleSheet(QStringLiteral("background-color: rgb(60, 60, 200);"));
    }
    const QList<qreal> ys = TNQTableGeometry::fcRowEdges(FTable);
    const int nScroll = FEditor->verticalScrollBar()->value();
    const int nTop = qMax(0, int(ys.first()) - nScroll);
    const int nBottom = qMin(FViewport->height(), int(ys.last()) - nScroll);
    FGuide->setGeometry(AnX, nTop, 1, qMax(1, nBottom - nTop));
    FGuide->show();
    FGuide->raise();
}

void TNQTableColumnSizer::pcApply(int AnX)
{
    const QList<qreal> xs = TNQTableGeometry::fcColumnEdges(FTable);
    const int nCols = FTable->columns();
    if (xs.size() != nCols + 1 || FnEdge < 1 || FnEdge > nCols)
        return;
    QList<qreal> widths;
    for (int c = 0; c < nCols; ++c)
        widths << xs[c + 1] - xs[c];
    const qreal dOldTotal = xs.last() - xs.first();
    const qreal x = fcToDocument(QPoint(AnX, 0)).x();
    // The line stays between its neighbours' lines, each column keeping a little room.
    const qreal dMin = xs[FnEdge - 1] + nMinWidth;
    const qreal dMax = FnEdge < nCols ? xs[FnEdge + 1] - nMinWidth : x;
    const qreal dDelta = qBound(dMin, x, qMax(dMin, dMax)) - xs[FnEdge];
    if (qAbs(dDelta) < 1)
        return;
    widths[FnEdge - 1] += dDelta;
    if (FnEdge < nCols)
        widths[FnEdge] -= dDelta;
    qreal dTotal = 0;
    for (const qreal w : std::as_const(widths))
        dTotal += w;
    QList<QTextLength> constraints;
    for (const qreal w : std::as_const(widths))
        constraints << QTextLength(QTextLength::PercentageLength, 100 * w / dTotal);
    QTextTableFormat tf = FTable->format();
    tf.setColumnWidthConstraints(constraints);
    if (FnEdge == nCols) {
        // The right edge widens or narrows the whole table.
        const QTextLength width = tf.width();
        if (width.type() == QTextLength::PercentageLength)
            tf.setWidth(QTextLength(QTextLength::PercentageLength,
                                    qMin(100.0, width.rawValue() * dTotal / dOldTotal)));
        else if (width.type() == QTextLength::FixedLength)
            tf.setWidth(QTextLength(QTextLength::FixedLength, width.rawValue() + dDelta));
        else
            tf.setWidth(QTextLength(QTextLength::FixedLength, dTotal));
    }
    QTextCursor edit(FEditor->document());
    edit.beginEditBlock();
    FTable->setFormat(tf);
    edit.endEditBlock();
}

bool TNQTableColumnSizer::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched != FViewport)
        return false;
    const QEvent::Type type = AEvent->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(AEvent);
    const QPoint pos = mouse->position().toPoint();
    if (FTable) {
        // A drag in progress takes the moves, so that no text gets selected; the press and
        // the release still reach the editor, which then keeps its caret where it was put.
        if (type == QEvent::MouseMove) {
            pcShowGuide(pos.x());
            return true;
        }
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            if (FGuide)
                FGuide->hide();
            pcApply(pos.x());
            FTable = nullptr;
        }
        return false;
    }
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        // The others watching the text area (the memo's edges, links) set their cursors
        // first; this one looks afterwards.
        FHoverPos = pos;
        if (!FisCursorQueued) {
            FisCursorQueued = true;
            QMetaObject::invokeMethod(this, &TNQTableColumnSizer::pcRefreshCursor,
                                      Qt::QueuedConnection);
        }
        return false;
    }
    QTextTable *table = nullptr;
    int nEdge = 0;
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
        mouse->modifiers() == Qt::NoModifier && !FEditor->isReadOnly() &&
        FViewport->cursor().shape() == Qt::SplitHCursor && fcHit(pos, table, nEdge)) {
        FTable = table;
        FnEdge = nEdge;
        pcShowGuide(pos.x());
    }
    return false;
}

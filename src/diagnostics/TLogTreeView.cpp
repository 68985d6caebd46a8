/*
 * Draws the log list with grid lines and optional column background strips. paintEvent fills each
 * coloured column's strip over the viewport before the rows are painted, and drawRow adds a bottom
 * line and a line at each visible column's right edge after the default row drawing.
 */
#include "TLogTreeView.h"

#include "TLogItemDelegate.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

namespace {
const QColor kGridColor(0xD8, 0xD8, 0xD8);
} // namespace

TLogTreeView::TLogTreeView(QWidget *AParent) : QTreeView(AParent)
{
    setItemDelegate(new TLogItemDelegate(this));
}

void TLogTreeView::pcSetColumnColor(int AColumn, const QColor &AColor)
{
    if (AColor.isValid())
        FColumnColors.insert(AColumn, AColor);
    else
        FColumnColors.remove(AColumn);
    // Repaints at once so a colour change shows without waiting for new rows.
    viewport()->update();
}

QColor TLogTreeView::ColumnColor(int AColumn) const
{
    // Columns without their own colour answer the viewport's base colour.
    return FColumnColors.value(AColumn, viewport()->palette().color(QPalette::Base));
}

void TLogTreeView::paintEvent(QPaintEvent *AEvent)
{
    // The rows paint over this; what stays visible is the column's strip below the last row.
    if (!FColumnColors.isEmpty()) {
        QPainter painter(viewport());
        for (auto it = FColumnColors.cbegin(); it != FColumnColors.cend(); ++it) {
            const int x = header()->sectionViewportPosition(it.key());
            const QRect strip(x, 0, header()->sectionSize(it.key()), viewport()->height());
            // Clipped to the exposed rectangle so a partial repaint stays inside its area.
            painter.fillRect(strip & AEvent->rect(), it.value());
        }
    }
    QTreeView::paintEvent(AEvent);
}

void TLogTreeView::drawRow(QPainter *APainter, const QStyleOptionViewItem &AOption,
                           const QModelIndex &AIndex) const
{
    QTreeView::drawRow(APainter, AOption, AIndex);
    APainter->save();
    APainter->setPen(kGridColor);
    const QRect row = AOption.rect;
    APainter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    // Walks visual positions, so the lines follow columns the user has moved; hidden columns get
    // none.
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int logical = header()->logicalIndex(visual);
        if (header()->isSectionHidden(logical))
            continue;
        const int right =
            header()->sectionViewportPosition(logical) + header()->sectionSize(logical) - 1;
        APainter->drawLine(right, row.top(), right, row.bottom());
    }
    APainter->restore();
}

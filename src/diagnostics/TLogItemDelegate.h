#pragma once

#include <QStyledItemDelegate>

// Draws the log's cells; the type column's picture sits in the middle of its cell.
class TLogItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *AOption, const QModelIndex &AIndex) const override;
};

#include "TLogItemDelegate.h"

void TLogItemDelegate::initStyleOption(QStyleOptionViewItem *AOption,
                                       const QModelIndex &AIndex) const
{
    QStyledItemDelegate::initStyleOption(AOption, AIndex);
    if (AOption->features & QStyleOptionViewItem::HasDisplay || AOption->icon.isNull())
        return;
    // A picture without text: laid out above no text, it is centred both ways.
    AOption->decorationPosition = QStyleOptionViewItem::Top;
}

#pragma once

#include <QStyledItemDelegate>

// One memo found: its colour as a swatch, its caption, and the line that holds the match with
// the match in bold.
class TNQSearchItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum TRole
    {
        roleKey = Qt::UserRole,
        roleCaption,
        roleLine,
        roleCaptionMatch, // QPoint(start, length) in the caption, or none
        roleLineMatch,    // the same in the line
        roleColor,
        roleInCaption,
        rolePos,
        roleLength
    };

    explicit TNQSearchItemDelegate(QObject *AParent = nullptr);

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
               const QModelIndex &AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;

private:
    void pcDrawMarked(QPainter *APainter, const QRect &ARect, const QFont &AFont,
                      const QString &AText, const QPoint &AMatch) const;
};

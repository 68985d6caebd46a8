#pragma once

#include <QColor>
#include <QMap>
#include <QTreeView>

// The log list: a flat tree view with grid lines both ways and per-column background
// colours (shown beside and below the rows, where no entry colours the cells).
class TLogTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit TLogTreeView(QWidget *AParent = nullptr);

    // An invalid colour gives the column its parent's colour again.
    void pcSetColumnColor(int AColumn, const QColor &AColor);
    QColor ColumnColor(int AColumn) const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void drawRow(QPainter *APainter, const QStyleOptionViewItem &AOption,
                 const QModelIndex &AIndex) const override;

private:
    QMap<int, QColor> FColumnColors;
};

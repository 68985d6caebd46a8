#pragma once

#include <QHash>
#include <QIcon>
#include <QIconEngine>

#include <functional>

class QPainter;

// A menu picture painted when a menu first shows it, at the size it asks for (sharp on scaled
// screens too), rather than every picture at start-up. The drawing works on a 16 x 16 canvas;
// each size and mode is kept once painted. Needs Qt GUI only: the icon theme tool uses it too.
class TNQPaintedIconEngine : public QIconEngine
{
public:
    using Draw = std::function<void(QPainter &)>;

    explicit TNQPaintedIconEngine(Draw ADraw);

    static QIcon fcIcon(Draw ADraw);

    void paint(QPainter *APainter, const QRect &ARect, QIcon::Mode AMode,
               QIcon::State AState) override;
    QPixmap pixmap(const QSize &ASize, QIcon::Mode AMode, QIcon::State AState) override;
    QSize actualSize(const QSize &ASize, QIcon::Mode AMode, QIcon::State AState) override;
    QList<QSize> availableSizes(QIcon::Mode AMode, QIcon::State AState) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    Draw FDraw;
    QHash<quint64, QPixmap> FCache;
};

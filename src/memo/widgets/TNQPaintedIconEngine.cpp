/*
 * Keeps a drawing function and paints it on demand into a square pixmap of the requested size,
 * caching each result by size and mode. paint goes through pixmap, so drawing and caching happen
 * in one place.
 */
#include "TNQPaintedIconEngine.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

TNQPaintedIconEngine::TNQPaintedIconEngine(Draw ADraw) : FDraw(std::move(ADraw)) {}

QIcon TNQPaintedIconEngine::fcIcon(Draw ADraw)
{
    return QIcon(new TNQPaintedIconEngine(std::move(ADraw)));
}

void TNQPaintedIconEngine::paint(QPainter *APainter, const QRect &ARect, QIcon::Mode AMode,
                                 QIcon::State AState)
{
    // Requests the pixmap in device pixels, so scaled screens get a sharp picture, then draws it
    // back into ARect.
    const qreal dpr = APainter->device() ? APainter->device()->devicePixelRatioF() : 1.0;
    APainter->drawPixmap(ARect, pixmap(ARect.size() * dpr, AMode, AState));
}

QPixmap TNQPaintedIconEngine::pixmap(const QSize &ASize, QIcon::Mode AMode, QIcon::State AState)
{
    const int side = std::max(1, std::min(ASize.width(), ASize.height()));
    // The key packs only the side and the mode: side 32 in mode Disabled gives 32 << 8 | 1 = 8193.
    const quint64 key = (quint64(side) << 8) | quint64(AMode);
    if (const auto it = FCache.constFind(key); it != FCache.cend())
        return *it;
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Scaling by side / 16 lets the drawing always work in 16 x 16 units.
        p.scale(side / 16.0, side / 16.0);
        FDraw(p);
    }
    if (AMode != QIcon::Normal) // greyed the way any other menu picture is
        pm = QIcon(pm).pixmap(QSize(side, side), 1.0, AMode, AState);
    FCache.insert(key, pm);
    return pm;
}

QSize TNQPaintedIconEngine::actualSize(const QSize &ASize, QIcon::Mode, QIcon::State)
{
    const int side = std::min(ASize.width(), ASize.height());
    return {side, side};
}

QList<QSize> TNQPaintedIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return {{16, 16}, {32, 32}, {48, 48}};
}

QIconEngine *TNQPaintedIconEngine::clone() const
{
    // The copy shares the draw function but starts with an empty cache.
    return new TNQPaintedIconEngine(FDraw);
}

QString TNQPaintedIconEngine::key() const
{
    return QStringLiteral("TNQPaintedIconEngine");
}

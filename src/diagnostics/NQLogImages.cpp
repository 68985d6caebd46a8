/*
 * Paints the log's type icons at run time, each a transparent 16-pixel pixmap holding a filled,
 * outlined shape with a white or black mark on top. fcMakeImage draws the shape, a triangle for
 * the exclamation mark and a circle for the rest, then pcDrawGlyph adds the mark; the two public
 * lists only fix colours and order.
 */
#include "NQLogImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
constexpr int kImageSize = 16;

enum class TLogGlyph
{
    Check,
    Cross,
    Exclamation,
    Info,
    Question
};

void pcDrawGlyph(QPainter &APainter, TLogGlyph AGlyph)
{
    // Round-capped 2-pixel strokes and a bold 11-pixel font serve both the line marks and the
    // letter marks.
    QPen pen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    APainter.setPen(pen);
    APainter.setBrush(Qt::NoBrush);
    QFont font = APainter.font();
    font.setBold(true);
    font.setPixelSize(11);
    APainter.setFont(font);
    const QRectF box(0, 0, kImageSize, kImageSize);
    switch (AGlyph) {
    case TLogGlyph::Check:
        APainter.drawPolyline(QPolygonF({{4.5, 8.5}, {7, 11}, {11.5, 5.5}}));
        break;
    case TLogGlyph::Cross:
        APainter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        APainter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        break;
    case TLogGlyph::Exclamation:
        // The exclamation mark alone is drawn in black.
        APainter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap));
        APainter.drawLine(QPointF(8, 6), QPointF(8, 10));
        APainter.drawPoint(QPointF(8, 13));
        break;
    case TLogGlyph::Info:
        APainter.drawText(box, Qt::AlignCenter, QStringLiteral("i"));
        break;
    case TLogGlyph::Question:
        APainter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
}

QIcon fcMakeImage(const QColor &AColor, TLogGlyph AGlyph)
{
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is the fill colour darkened, so each icon's edge follows its fill.
    painter.setPen(AColor.darker(140));
    painter.setBrush(AColor);
    if (AGlyph == TLogGlyph::Exclamation) {
        QPainterPath triangle;
        triangle.moveTo(8, 1);
        triangle.lineTo(15, 14.5);
        triangle.lineTo(1, 14.5);
        triangle.closeSubpath();
        painter.drawPath(triangle);
    } else {
        // Inset by one pixel so the antialiased outline stays inside the pixmap.
        painter.drawEllipse(QRectF(1, 1, kImageSize - 2, kImageSize - 2));
    }
    pcDrawGlyph(painter, AGlyph);
    // Ending the painter finishes drawing before the pixmap is wrapped in the icon.
    painter.end();
    return QIcon(pixmap);
}
} // namespace

QList<QIcon> fcLogImages1()
{
    return {fcMakeImage(QColor(0x2E, 0xA0, 0x43), TLogGlyph::Check),
            fcMakeImage(QColor(0xD9, 0x30, 0x25), TLogGlyph::Cross),
            fcMakeImage(QColor(0xF5, 0xC2, 0x11), TLogGlyph::Exclamation)};
}

QList<QIcon> fcLogImages2()
{
    return {fcMakeImage(QColor(0x1E, 0x6F, 0xD9), TLogGlyph::Info),
            fcMakeImage(QColor(0x7A, 0x4F, 0xC9), TLogGlyph::Question)};
}

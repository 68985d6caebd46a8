/*
 * Draws every menu picture and the program icon in code on a 16-unit grid. drawings() holds one
 * draw function per image index; the constructor turns each into a QIcon through the painted icon
 * engine, and indexes with no drawing become empty icons. The program icon is drawn from shared
 * constants, so its raster sizes and the SVG text are built from the same numbers. AppIcon builds
 * its multi-size icon once and keeps it.
 */
#include "TNQImageList.h"

#include "TNQPaintedIconEngine.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {
using Draw = std::function<void(QPainter &)>;

const QColor kNote(255, 221, 87);
const QColor kNoteEdge(176, 134, 20);
const QColor kInk(60, 60, 60);
// A 13-unit-wide note has a fold of 3.9 units.
constexpr qreal kNoteFold = 0.3; // the folded corner, as a share of the note's width

QIcon paint(const Draw &ADraw)
{
    return TNQPaintedIconEngine::fcIcon(ADraw);
}

// Outlines the note with its bottom-right corner cut off at fold, then draws the flap's two edges.
// For r = (1.5, 1.5, 13, 13) the fold is 3.9, so the cut runs from (14.5, 10.6) to (10.6, 14.5).
void note(QPainter &p, const QRectF &r, const QColor &fill = kNote)
{
    QPainterPath path;
    const qreal fold = r.width() * kNoteFold;
    path.moveTo(r.topLeft());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom() - fold);
    path.lineTo(r.right() - fold, r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kNoteEdge, 1));
    p.setBrush(fill);
    p.drawPath(path);
    // The two lines meet at (right - fold, bottom - fold) and draw the turned-over corner as a
    // square.
    p.drawLine(QPointF(r.right(), r.bottom() - fold), QPointF(r.right() - fold, r.bottom() - fold));
    p.drawLine(QPointF(r.right() - fold, r.bottom() - fold), QPointF(r.right() - fold, r.bottom()));
}

void arrow(QPainter &p, bool AUp)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 200));
    QPolygonF tri;
    // The point of the triangle is at the top for up and at the bottom for down; the shaft
    // rectangle hangs off its flat side.
    if (AUp)
        tri << QPointF(8, 2) << QPointF(14, 9) << QPointF(2, 9);
    else
        tri << QPointF(8, 14) << QPointF(14, 7) << QPointF(2, 7);
    p.drawPolygon(tri);
    p.drawRect(AUp ? QRectF(6, 9, 4, 5) : QRectF(6, 2, 4, 5));
}

QList<Draw> drawings()
{
    // Sized to ImageCount with empty functions, so any index not assigned below stays empty.
    QList<Draw> d(TNQImageList::ImageCount);
    d[TNQImageList::MemoList] = [](QPainter &p) {
        note(p, QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(kInk, 1));
        for (int y : {5, 8, 11})
            p.drawLine(4, y, 10, y);
    };
    d[TNQImageList::About] = [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 110, 200));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 7, 2, 5));
        p.drawEllipse(QRectF(7, 3.5, 2, 2));
    };
    d[TNQImageList::Exit] = [](QPainter &p) {
        p.setPen(QPen(QColor(200, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
        // Qt arc angles are in sixteenths of a degree: the arc starts at 120° and sweeps 300°,
        // leaving a gap at the top where the vertical line stands.
        p.drawArc(QRectF(2.5, 3, 11, 11), 120 * 16, 300 * 16);
        p.drawLine(QPointF(8, 1.5), QPointF(8, 7.5));
    };
    d[TNQImageList::NewMemo] = [](QPainter &p) {
        note(p, QRectF(1.5, 1.5, 12, 12));
        p.setPen(QPen(QColor(30, 140, 30), 2));
        p.drawLine(QPointF(11, 8), QPointF(11, 15));
        p.drawLine(QPointF(7.5, 11.5), QPointF(14.5, 11.5));
    };
    d[TNQImageList::Hidden] = [](QPainter &p) {
        // Hidden is the note in grey; Shown below is the same note in the default yellow.
        note(p, QRectF(1.5, 1.5, 13, 13), QColor(225, 225, 225));
    };
    d[TNQImageList::Shown] = [](QPainter &p) { note(p, QRectF(1.5, 1.5, 13, 13)); };
    d[TNQImageList::Delete] = [](QPainter &p) {
        p.setPen(QPen(QColor(200, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    };
    d[TNQImageList::ShowAll] = [](QPainter &p) {
        note(p, QRectF(4.5, 0.5, 10, 10));
        note(p, QRectF(1.5, 5.5, 10, 10));
    };
    d[TNQImageList::HideAll] = [](QPainter &p) {
        note(p, QRectF(4.5, 0.5, 10, 10), QColor(225, 225, 225));
        note(p, QRectF(1.5, 5.5, 10, 10), QColor(225, 225, 225));
    };
    d[TNQImageList::MoveUp] = [](QPainter &p) { arrow(p, true); };
    d[TNQImageList::MoveDown] = [](QPainter &p) { arrow(p, false); };
    d[TNQImageList::ClickThrough] = [](QPainter &p) {
        QPolygonF cursor;
        cursor << QPointF(3, 2) << QPointF(3, 13) << QPointF(6, 10) << QPointF(8.5, 14.5)
               << QPointF(10, 13.5) << QPointF(7.8, 9.5) << QPointF(11.5, 9.5);
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(cursor);
        p.setPen(QPen(QColor(200, 40, 40), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(7.5, 1.5, 7, 7));
        p.drawLine(QPointF(8.5, 7.5), QPointF(13.5, 2.5));
    };
    return d;
}
// The program icon, in the 16-unit box of the menu pictures. The pictures drawn here and the
// SVG for the desktop's icon theme are made from these same numbers.
const QRectF kAppNote(1.5, 1.5, 13, 13);
constexpr qreal kAppLines[] = {5.0, 7.5, 10.0};
constexpr qreal kAppLineLeft = 4;
constexpr qreal kAppLineRight = 11;
constexpr qreal kAppLineRightSmall = 10; // at 16 pixels a shorter line keeps clear of the fold
constexpr qreal kAppInkWidth = 0.8;

void drawAppIcon(QPainter &p, int ASize)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Scales the 16-unit drawing to ASize pixels; 48 gives a factor of 3.
    p.scale(ASize / 16.0, ASize / 16.0);
    note(p, kAppNote);
    p.setPen(QPen(kInk, kAppInkWidth));
    for (qreal y : kAppLines)
        p.drawLine(QPointF(kAppLineLeft, y),
                   QPointF(ASize > 16 ? kAppLineRight : kAppLineRightSmall, y));
}

QIcon paintAppIcon()
{
    QIcon icon;
    // One pixmap per common size, so the icon can pick a drawn size instead of scaling a single
    // one.
    for (int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(TNQImageList::AppIconImage(size)));
    return icon;
}
} // namespace

TNQImageList::TNQImageList()
{
    for (const Draw &draw : drawings())
        FIcons.append(draw ? paint(draw) : QIcon());
}

QIcon TNQImageList::Icon(int AIndex) const
{
    // Indexes out of range, such as -1 for entries without a picture, give an empty icon.
    return AIndex >= 0 && AIndex < FIcons.size() ? FIcons.at(AIndex) : QIcon();
}

QImage TNQImageList::AppIconImage(int ASize)
{
    // Cleared to transparent first, so only the painted note shows.
    QImage image(ASize, ASize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawAppIcon(p, ASize);
    return image;
}

QByteArray TNQImageList::AppIconSvg()
{
    // Numbers are printed with up to six significant digits, so 10.6 and 0.8 come out as written.
    const auto num = [](qreal AValue) { return QByteArray::number(AValue, 'g', 6); };
    const QRectF &r = kAppNote;
    const qreal fold = r.width() * kNoteFold;
    const QByteArray edge = kNoteEdge.name().toLatin1();
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" "
                     "viewBox=\"0 0 16 16\">\n";
    // The same outline as note(): in SVG path syntax, H and V are horizontal and vertical moves.
    svg += " <path d=\"M" + num(r.left()) + " " + num(r.top()) + " H" + num(r.right()) + " V" +
           num(r.bottom() - fold) + " L" + num(r.right() - fold) + " " + num(r.bottom()) + " H" +
           num(r.left()) + " Z\" fill=\"" + kNote.name().toLatin1() + "\" stroke=\"" + edge +
           "\" stroke-width=\"1\"/>\n";
    svg += " <path d=\"M" + num(r.right()) + " " + num(r.bottom() - fold) + " H" +
           num(r.right() - fold) + " V" + num(r.bottom()) + "\" fill=\"none\" stroke=\"" + edge +
           "\" stroke-width=\"1\"/>\n";
    // The SVG always uses kAppLineRight, the line length of the sizes above 16.
    for (qreal y : kAppLines)
        svg += " <path d=\"M" + num(kAppLineLeft) + " " + num(y) + " H" + num(kAppLineRight) +
               "\" stroke=\"" + kInk.name().toLatin1() + "\" stroke-width=\"" + num(kAppInkWidth) +
               "\"/>\n";
    return svg + "</svg>\n";
}

QIcon TNQImageList::AppIcon()
{
    // The static is built on the first call only; later calls return the same icon.
    static const QIcon icon = paintAppIcon(); // the window icon and the tray share it
    return icon;
}

/*
 * Draws the menu icons in code. Two tables map integer indices to drawing functions, which are
 * composed from small painting helpers whose coordinates mostly lie between 0 and 16. Each table
 * is built once, on first use, into a function-local static. Each public lookup keeps its own
 * static cache, so a given index always returns the same QIcon after its first request. An index
 * with no drawing gives a null QIcon, and that result is cached as well. The Indices functions
 * report which keys have drawings, sorted in ascending order.
 */
#include "TMemoMenuImages.h"

#include "TNQPaintedIconEngine.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {
using Draw = std::function<void(QPainter &)>;

// A shared palette used by the helpers and drawings below, so that icons share the same ink, paper
// and accent colours.
const QColor kInk(55, 60, 70);
const QColor kPaper(255, 255, 255);
const QColor kPaperEdge(120, 128, 140);
const QColor kBlue(40, 110, 200);
const QColor kGreen(40, 150, 60);
const QColor kRed(205, 50, 45);
const QColor kNote(255, 221, 87);
const QColor kNoteEdge(176, 134, 20);
const QColor kHighlight(255, 200, 40);

// Every icon in this file is made through this one call, which hands the drawing function to
// TNQPaintedIconEngine::fcIcon.
QIcon paint(const Draw &ADraw)
{
    return TNQPaintedIconEngine::fcIcon(ADraw);
}

// Draws a sheet with a dog-ear. The outline cuts the top-right corner by fold, and the two lines
// afterwards draw the folded flap. With the default rect, right is 13.5, so the cut runs from x 10
// at the top to y 5 on the right edge.
void page(QPainter &p, const QRectF &r = QRectF(2.5, 1.5, 11, 13))
{
    QPainterPath path;
    const qreal fold = 3.5;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(kPaperEdge, 1));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// A sticky note with its bottom-right corner cut. The cut is 30% of the width and is used on both
// edges, so a 9-wide note loses a 2.7 corner.
void note(QPainter &p, const QRectF &r, const QColor &AFill = kNote)
{
    QPainterPath path;
    const qreal fold = r.width() * 0.3;
    path.moveTo(r.topLeft());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom() - fold);
    path.lineTo(r.right() - fold, r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kNoteEdge, 1));
    p.setBrush(AFill);
    p.drawPath(path);
}

// Text lines; AAlign 0 left, 1 centre, 2 right, 3 justify.
void lines(QPainter &p, const QRectF &r, int AAlign, int ACount = 4, const QColor &c = kInk)
{
    p.setPen(QPen(c, 1.2));
    // Spreads the lines so the first sits on r.top() and the last on r.bottom(). For a height of
    // 10 and 4 lines, step is 10/3. qMax keeps ACount 1 from dividing by zero; only i 0 is drawn
    // then.
    const qreal step = r.height() / qMax(1, ACount - 1);
    for (int i = 0; i < ACount; ++i) {
        const qreal y = r.top() + i * step;
        const qreal full = r.width();
        // Even-numbered lines take the full width, and odd ones take 62% unless justified; for a
        // width of 12, odd lines are 7.44 long. Centring shifts a line by half the spare width,
        // and right alignment ends it at r.right(). Any other AAlign value keeps it at the left.
        const qreal w = (AAlign == 3 || i % 2 == 0) ? full : full * 0.62;
        qreal x = r.left();
        if (AAlign == 1)
            x = r.left() + (full - w) / 2;
        else if (AAlign == 2)
            x = r.right() - w;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

// Draws AText centred in r using a pixel-sized font, so the glyph size follows the icon's
// coordinates rather than point size. If the named family is missing, Qt's font matching picks a
// substitute.
void letter(QPainter &p, const QString &AText, const QRectF &r, const QColor &c = kInk,
            bool AisBold = true, bool AisItalic = false, int APixel = 12)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(APixel);
    f.setBold(AisBold);
    f.setItalic(AisItalic);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, AText);
}

// A 14-by-3 strip from y 12.5 to 15.5 that marks a chosen colour under a letter. It turns the pen
// off, so callers must set a new pen before stroking anything after it.
void colourBar(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(1, 12.5, 14, 3));
}

// A filled triangle whose base centre lies at tip minus (dx, dy), so the head points along (dx,
// dy), and each base corner sits the length of (dx, dy) to either side. Example: tip (7.5, 12.5)
// with dx -3 and dy 0 gives base corners (10.5, 9.5) and (10.5, 15.5).
void arrowHead(QPainter &p, const QPointF &tip, qreal dx, qreal dy, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPolygonF tri;
    tri << tip << QPointF(tip.x() - dx - dy, tip.y() - dy + dx)
        << QPointF(tip.x() - dx + dy, tip.y() - dy - dx);
    p.drawPolygon(tri);
}

// A blue cubic curve with a head at its end. AisBack mirrors the whole shape about x 8: the path
// starts at (13, 13) instead of (3, 13), and the head sits at 1.5 instead of 14.5.
void curvedArrow(QPainter &p, bool AisBack)
{
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    if (AisBack) {
        path.moveTo(13, 13);
        path.cubicTo(13, 5, 9, 4.5, 5, 5.5);
        p.drawPath(path);
        arrowHead(p, QPointF(1.5, 6), 4, 0, kBlue);
    } else {
        path.moveTo(3, 13);
        path.cubicTo(3, 5, 7, 4.5, 11, 5.5);
        p.drawPath(path);
        arrowHead(p, QPointF(14.5, 6), -4, 0, kBlue);
    }
}

// A lens of radius 4 around c, with a handle running from c+(3,3) to c+(7.5,7.5). With the default
// centre, the handle ends at (14, 14).
void magnifier(QPainter &p, const QPointF &c = QPointF(6.5, 6.5))
{
    p.setPen(QPen(kInk, 1.8));
    p.setBrush(QColor(210, 235, 255));
    p.drawEllipse(c, 4, 4);
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(3, 3), c + QPointF(7.5, 7.5));
}

// A 3 x 3 table; AMark lights cells: "r1" row 1, "c0" column 0, "a" all, "x" none.
void grid(QPainter &p, const QString &AMark = QString(), const QColor &AMarkColour = kHighlight,
          const QRectF &r = QRectF(1.5, 2.5, 13, 11))
{
    // Each cell is a third of r in each direction; with the default 13-by-11 rect, cells are about
    // 4.33 by 3.67.
    const qreal cw = r.width() / 3, ch = r.height() / 3;
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // A cell is lit by "a", by "r" followed by its row, by "c" followed by its column, or
            // by "m" followed by its row and column digits, such as "m12". A string matching none
            // of these lights no cell.
            bool isMarked = AMark == QLatin1String("a") ||
                            AMark == QStringLiteral("r%1").arg(row) ||
                            AMark == QStringLiteral("c%1").arg(col) ||
                            AMark == QStringLiteral("m%1%2").arg(row).arg(col);
            // Cells are filled first, with no pen, so the blue grid lines and the outline drawn
            // afterwards sit on top of the fills.
            p.setBrush(isMarked ? AMarkColour : kPaper);
            p.drawRect(QRectF(r.left() + col * cw, r.top() + row * ch, cw, ch));
        }
    p.setPen(QPen(kBlue, 1));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i < 3; ++i) {
        p.drawLine(QPointF(r.left() + i * cw, r.top()), QPointF(r.left() + i * cw, r.bottom()));
        p.drawLine(QPointF(r.left(), r.top() + i * ch), QPointF(r.right(), r.top() + i * ch));
    }
    p.drawRect(r);
}

// s is the half-length of each stroke, so the default 3 gives a 6-unit X centred on c.
void cross(QPainter &p, const QPointF &c, qreal s = 3)
{
    p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-s, -s), c + QPointF(s, s));
    p.drawLine(c + QPointF(s, -s), c + QPointF(-s, s));
}

void plus(QPainter &p, const QPointF &c)
{
    p.setPen(QPen(kGreen, 2));
    p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
}

// The four dots are paired with their colours by array index.
void palette(QPainter &p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(250, 240, 220));
    p.drawEllipse(QRectF(1.5, 2.5, 13, 11));
    const QColor dots[] = {kRed, kGreen, kBlue, kHighlight};
    const QPointF at[] = {{5, 6}, {8.5, 5}, {11.5, 7}, {10.5, 10.5}};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dots[i]);
        p.drawEllipse(at[i], 1.6, 1.6);
    }
}

// The paper-out rect is drawn after the printer body, so it covers the body's lower edge.
void printer(QPainter &p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 180, 195));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
}

// ASide 0 to 3 thickens the left, top, right or bottom edge, and 4 draws all four. Any other
// value, such as -1 in the table, leaves only the dotted frame.
void frameSide(QPainter &p, int ASide)
{
    const QRectF r(2.5, 2.5, 11, 11);
    p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(kInk, 2));
    switch (ASide) {
    case 0:
        p.drawLine(r.topLeft(), r.bottomLeft());
        break;
    case 1:
        p.drawLine(r.topLeft(), r.topRight());
        break;
    case 2:
        p.drawLine(r.topRight(), r.bottomRight());
        break;
    case 3:
        p.drawLine(r.bottomLeft(), r.bottomRight());
        break;
    case 4:
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        break;
    default:
        break;
    }
}

// AWhere 0 puts the two centred lines near the top (y 4), 1 in the middle (y 7), and any other
// value near the bottom (y 10).
void cellAlign(QPainter &p, int AWhere)
{
    p.setPen(QPen(kBlue, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    const qreal y = AWhere == 0 ? 4 : AWhere == 1 ? 7 : 10;
    lines(p, QRectF(4.5, y, 7, 2.5), 1, 2);
}

// Builds the table used by ImageList1. The keys are sparse, and an index left out here yields a
// null icon. The loops below capture i by value, so each closure keeps its own number.
QHash<int, Draw> actionDrawings()
{
    QHash<int, Draw> d;
    d[3] = [](QPainter &p) { // hyperlink: two chain links
        p.setPen(QPen(kBlue, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 5.5, 8, 5), 2.5, 2.5);
        p.drawRoundedRect(QRectF(6.5, 5.5, 8, 5), 2.5, 2.5);
    };
    d[4] = [](QPainter &p) {
        page(p);
        magnifier(p, QPointF(7, 7));
    };
    d[5] = [](QPainter &p) { printer(p); };
    d[7] = [](QPainter &p) { // cut: scissors
        p.setPen(QPen(kInk, 1.4));
        p.drawLine(QPointF(5, 1.5), QPointF(10, 10));
        p.drawLine(QPointF(11, 1.5), QPointF(6, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRed, 1.6));
        p.drawEllipse(QPointF(4.8, 12), 2.4, 2.4);
        p.drawEllipse(QPointF(11.2, 12), 2.4, 2.4);
    };
    d[8] = [](QPainter &p) { // copy: two sheets
        page(p, QRectF(1.5, 1.5, 9, 10));
        page(p, QRectF(5.5, 4.5, 9, 10));
        lines(p, QRectF(7.5, 9, 5, 4), 0, 3);
    };
    d[9] = [](QPainter &p) { // paste: clipboard with a sheet
        p.setPen(QPen(QColor(120, 80, 40), 1));
        p.setBrush(QColor(200, 150, 90));
        p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
        p.setBrush(QColor(160, 160, 170));
        p.drawRect(QRectF(4, 1, 5, 3));
        page(p, QRectF(6.5, 6.5, 8, 8.5));
    };
    d[10] = [](QPainter &p) { curvedArrow(p, false); };
    d[11] = [](QPainter &p) { curvedArrow(p, true); };
    d[13] = [](QPainter &p) { // font dialog: a letter with a pencil
        letter(p, QStringLiteral("A"), QRectF(0, 0, 11, 14), kInk, true, false, 13);
        p.setPen(QPen(kHighlight.darker(130), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 14), QPointF(14.5, 7));
    };
    d[14] = [](QPainter &p) { letter(p, QStringLiteral("B"), QRectF(0, 0, 16, 16), kInk, true); };
    d[15] = [](QPainter &p) {
        letter(p, QStringLiteral("I"), QRectF(0, 0, 16, 16), kInk, true, true, 13);
    };
    d[16] = [](QPainter &p) {
        // The letter's rect is raised by 1.5 to leave room for the underline at y 14.5.
        letter(p, QStringLiteral("U"), QRectF(0, -1.5, 16, 15), kInk, true);
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(4, 14.5), QPointF(12, 14.5));
    };
    d[17] = [](QPainter &p) {
        letter(p, QStringLiteral("S"), QRectF(0, 0, 16, 16), kInk, true);
        p.setPen(QPen(kRed, 1.4));
        p.drawLine(QPointF(2.5, 8.5), QPointF(13.5, 8.5));
    };
    d[18] = [](QPainter &p) {
        letter(p, QStringLiteral("A"), QRectF(0, 1, 11, 15), kInk, true, false, 13);
        arrowHead(p, QPointF(13, 2), 0, 4, kGreen);
        p.setPen(QPen(kGreen, 1.6));
        p.drawLine(QPointF(13, 5), QPointF(13, 9));
    };
    d[19] = [](QPainter &p) {
        letter(p, QStringLiteral("A"), QRectF(0, 3, 10, 13), kInk, true, false, 10);
        arrowHead(p, QPointF(13, 10), 0, -4, kRed);
        p.setPen(QPen(kRed, 1.6));
        p.drawLine(QPointF(13, 3), QPointF(13, 7));
    };
    d[20] = [](QPainter &p) {
        letter(p, QStringLiteral("A"), QRectF(0, -2, 16, 14), kInk, true);
        colourBar(p, kRed);
    };
    d[21] = [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kHighlight);
        // The highlight block is drawn before the letters, so the text sits on top of it.
        p.drawRect(QRectF(2, 1.5, 12, 10));
        letter(p, QStringLiteral("ab"), QRectF(0, -1, 16, 14), kInk, true, false, 10);
        colourBar(p, kHighlight);
    };
    for (int i = 0; i < 4; ++i) // 22..25: the four alignments
        d[22 + i] = [i](QPainter &p) { lines(p, QRectF(2, 3, 12, 10), i == 3 ? 3 : i, 4); };
    d[26] = [](QPainter &p) { // word wrap: a line bending back
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(2, 3.5), QPointF(14, 3.5));
        p.drawLine(QPointF(2, 12.5), QPointF(6, 12.5));
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(2, 8);
        path.lineTo(11, 8);
        // Starting at 90 degrees and sweeping -180 traces the right half of a 2.25-radius circle
        // clockwise, from its top (11.25, 8) to its bottom (11.25, 12.5). arcTo first joins (11,
        // 8) to that top with a short line.
        path.arcTo(QRectF(9, 8, 4.5, 4.5), 90, -180);
        path.lineTo(9.5, 12.5);
        p.drawPath(path);
        arrowHead(p, QPointF(7.5, 12.5), -3, 0, kBlue);
    };
    d[27] = [](QPainter &p) { // outdent
        lines(p, QRectF(7, 3, 7, 10), 0, 4);
        arrowHead(p, QPointF(1.5, 8), 4, 0, kBlue);
    };
    d[28] = [](QPainter &p) { // indent
        lines(p, QRectF(7, 3, 7, 10), 0, 4);
        arrowHead(p, QPointF(5.5, 8), -4, 0, kBlue);
    };
    d[29] = [](QPainter &p) { magnifier(p); };
    d[30] = [](QPainter &p) {
        magnifier(p, QPointF(5.5, 5.5));
        arrowHead(p, QPointF(15, 13), -3.5, 0, kGreen);
    };
    d[31] = [](QPainter &p) {
        letter(p, QStringLiteral("a"), QRectF(0, 0, 7, 9), kInk, true, false, 9);
        letter(p, QStringLiteral("b"), QRectF(8, 6, 8, 10), kBlue, true, false, 10);
        p.setPen(QPen(kGreen, 1.4));
        p.setBrush(Qt::NoBrush);
        // drawArc angles are in sixteenths of a degree, so this is a quarter arc from 0 to 90
        // degrees.
        p.drawArc(QRectF(3, 3, 10, 10), 0, 90 * 16);
        arrowHead(p, QPointF(13, 9.5), 0, -3, kGreen);
    };
    d[32] = [](QPainter &p) { // properties: a sheet with a check list
        page(p);
        p.setPen(QPen(kGreen, 1.4));
        for (qreal y : {5.5, 8.5, 11.5})
            p.drawLine(QPointF(4.5, y), QPointF(6, y + 1));
        lines(p, QRectF(7.5, 6, 4, 6), 3, 3);
    };
    d[33] = [](QPainter &p) { grid(p, QStringLiteral("r0"), QColor(190, 215, 245)); };
    d[36] = [](QPainter &p) { // split cells
        grid(p);
        p.setPen(QPen(kRed, 1.4, Qt::DashLine));
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
    };
    d[37] = [](QPainter &p) { // merge cells
        grid(p, QStringLiteral("r1"));
        p.setPen(Qt::NoPen);
        p.setBrush(kHighlight);
        // The bar covers the lit middle row, including the vertical lines drawn inside it.
        p.drawRect(QRectF(2, 6.5, 12, 3));
    };
    d[38] = [](QPainter &p) { grid(p, QStringLiteral("r2"), QColor(190, 240, 190)); };
    d[39] = [](QPainter &p) { grid(p, QStringLiteral("c2"), QColor(190, 240, 190)); };
    d[40] = [](QPainter &p) { grid(p, QStringLiteral("r0"), QColor(190, 240, 190)); };
    d[41] = [](QPainter &p) { grid(p, QStringLiteral("c0"), QColor(190, 240, 190)); };
    d[42] = [](QPainter &p) {
        grid(p, QStringLiteral("r1"), QColor(250, 190, 190));
        cross(p, {8, 8}, 2);
    };
    d[43] = [](QPainter &p) {
        grid(p, QStringLiteral("c1"), QColor(250, 190, 190));
        cross(p, {8, 8}, 2);
    };
    d[45] = [](QPainter &p) { // picture
        p.setPen(QPen(kPaperEdge, 1));
        p.setBrush(QColor(200, 230, 255));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(kHighlight);
        p.drawEllipse(QPointF(11, 6), 1.8, 1.8);
        p.setBrush(kGreen);
        QPolygonF hill;
        hill << QPointF(2, 13) << QPointF(6, 7) << QPointF(9, 11) << QPointF(11, 9)
             << QPointF(14, 13);
        p.drawPolygon(hill);
    };
    d[46] = [](QPainter &p) {
        grid(p);
        magnifier(p, QPointF(9, 9));
    };
    d[48] = [](QPainter &p) {
        letter(p, QStringLiteral("Ω"), QRectF(0, 0, 16, 16), kBlue, true, false, 13);
    };
    d[50] = [](QPainter &p) { // horizontal line
        lines(p, QRectF(3, 2.5, 10, 2), 0, 2, QColor(160, 160, 160));
        p.setPen(QPen(kInk, 2));
        p.drawLine(QPointF(1, 8), QPointF(15, 8));
        lines(p, QRectF(3, 11.5, 10, 2), 0, 2, QColor(160, 160, 160));
    };
    d[54] = [](QPainter &p) {
        letter(p, QStringLiteral("AB"), QRectF(0, 0, 16, 16), kInk, true, false, 9);
    };
    d[55] = [](QPainter &p) {
        letter(p, QStringLiteral("O"), QRectF(0, 1.5, 16, 15), kInk, true);
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(3.5, 1.5), QPointF(12.5, 1.5));
    };
    d[56] = [](QPainter &p) { // paragraph background colour
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 230, 255));
        p.drawRect(QRectF(1, 2, 14, 9));
        lines(p, QRectF(3, 4, 10, 5), 3, 3);
        colourBar(p, kBlue);
    };
    d[57] = [](QPainter &p) { palette(p); };
    d[58] = [](QPainter &p) {
        grid(p, QStringLiteral("a"), QColor(250, 200, 200));
        cross(p, {8, 8});
    };
    d[59] = [](QPainter &p) { // paragraph dialog: pilcrow on a sheet
        page(p);
        letter(p, QStringLiteral("¶"), QRectF(2, 2, 11, 13), kBlue, true, false, 10);
    };
    for (int i = 0; i < 3; ++i) // 61..63: line spacing 1, 1.5, 2
        d[61 + i] = [i](QPainter &p) {
            // Draws 4, 3 and then 2 lines over the same 11-unit height, so the gaps widen from
            // about 3.67 to 5.5 to 11.
            lines(p, QRectF(6, 2.5, 8, 11), 3, 4 - i);
            p.setPen(QPen(kBlue, 1.2));
            p.drawLine(QPointF(2.5, 3), QPointF(2.5, 13));
            arrowHead(p, QPointF(2.5, 1.5), 0, 2.5, kBlue);
            arrowHead(p, QPointF(2.5, 14.5), 0, -2.5, kBlue);
        };
    d[64] = [](QPainter &p) { // page break
        page(p, QRectF(2.5, 0.5, 11, 6));
        page(p, QRectF(2.5, 9.5, 11, 6));
        p.setPen(QPen(kBlue, 1.2, Qt::DashLine));
        p.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
    };
    for (int i = 0; i < 3; ++i) // 65..67: cell top, middle, bottom
        d[65 + i] = [i](QPainter &p) { cellAlign(p, i); };
    d[68] = [](QPainter &p) { frameSide(p, -1); };
    for (int i = 0; i < 5; ++i) // 69..73: left, top, right, bottom, all borders
        d[69 + i] = [i](QPainter &p) { frameSide(p, i); };
    d[74] = [](QPainter &p) { // paragraph border and background
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(255, 245, 200));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        lines(p, QRectF(4, 5, 8, 6), 3, 3);
    };
    d[75] = [](QPainter &p) { // table grid lines
        grid(p);
        p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
        p.drawRect(QRectF(0.5, 1.5, 15, 13));
    };
    d[76] = [](QPainter &p) { // bullets
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        for (qreal y : {3.5, 8.0, 12.5})
            p.drawEllipse(QPointF(3, y), 1.6, 1.6);
        lines(p, QRectF(6.5, 3.5, 8, 9), 3, 3);
    };
    d[77] = [](QPainter &p) { // numbering
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(5);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kBlue);
        for (int i = 0; i < 3; ++i)
            p.drawText(QRectF(0, 1 + i * 4.5, 5, 5), Qt::AlignCenter, QString::number(i + 1));
        lines(p, QRectF(6.5, 3.5, 8, 9), 3, 3);
    };
    d[78] = [](QPainter &p) { // background picture
        p.setPen(QPen(kPaperEdge, 1));
        p.setBrush(QColor(230, 245, 210));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 200, 110));
        // A checkerboard: only the cells where i + j is even are filled, which is 5 of the 9
        // cells.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if ((i + j) % 2 == 0)
                    p.drawRect(QRectF(2 + i * 4.2, 2 + j * 4.2, 4.2, 4.2));
    };
    d[79] = [](QPainter &p) { // page setup: a sheet with margins
        page(p);
        p.setPen(QPen(kBlue, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4.5, 4, 6.5, 8.5));
    };
    d[82] = [](QPainter &p) {
        letter(p, QStringLiteral("¶"), QRectF(0, 0, 16, 16), kInk, true, false, 13);
    };
    return d;
}

// Builds the table used by imlMenu. Its index space is separate from actionDrawings, so the same
// key draws different pictures in the two tables; for example, 3 is chain links there and a note
// with a plus here.
QHash<int, Draw> menuDrawings()
{
    QHash<int, Draw> d;
    d[0] = [](QPainter &p) { // always on top: a note above a window
        p.setPen(QPen(kPaperEdge, 1));
        p.setBrush(QColor(215, 222, 232));
        p.drawRect(QRectF(5.5, 6.5, 9, 8));
        note(p, QRectF(1.5, 1.5, 9, 9));
        arrowHead(p, QPointF(13, 1), 0, 3.5, kGreen);
    };
    d[1] = [](QPainter &p) { // always at the bottom: a note under a window
        note(p, QRectF(1.5, 5.5, 9, 9));
        p.setPen(QPen(kPaperEdge, 1));
        p.setBrush(QColor(215, 222, 232));
        p.drawRect(QRectF(5.5, 1.5, 9, 8));
        arrowHead(p, QPointF(13, 15), 0, -3.5, kRed);
    };
    d[2] = [](QPainter &p) { // magnet
        p.setPen(QPen(kRed, 3.2, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // Starting at 180 degrees and sweeping a positive 180 degrees runs counter-clockwise
        // through the bottom, giving a U whose ends the two straight lines carry upward.
        p.drawArc(QRectF(3, 2, 10, 10), 180 * 16, 180 * 16);
        p.drawLine(QPointF(3, 7), QPointF(3, 3));
        p.drawLine(QPointF(13, 7), QPointF(13, 3));
        p.setPen(QPen(QColor(200, 200, 210), 3.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(3, 3.2), QPointF(3, 1));
        p.drawLine(QPointF(13, 3.2), QPointF(13, 1));
    };
    d[3] = [](QPainter &p) { // new memo
        note(p, QRectF(1.5, 1.5, 12, 12));
        p.setPen(QPen(kGreen, 2));
        p.drawLine(QPointF(12, 8), QPointF(12, 15));
        p.drawLine(QPointF(8.5, 11.5), QPointF(15.5, 11.5));
    };
    d[4] = [](QPainter &p) { // alarm clock
        p.setPen(QPen(kInk, 1.3));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(8, 9), 5.5, 5.5);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(3.5, 3), 2, 2);
        p.drawEllipse(QPointF(12.5, 3), 2, 2);
        p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 9), QPointF(8, 5.5));
        p.drawLine(QPointF(8, 9), QPointF(10.5, 10.5));
    };
    d[7] = [](QPainter &p) { cross(p, QPointF(8, 8), 4.5); };
    d[9] = [](QPainter &p) { // insert: a sheet with a plus
        page(p);
        plus(p, QPointF(8, 9));
    };
    d[10] = [](QPainter &p) { // translucency: two overlapping squares
        p.setPen(QPen(kBlue, 1));
        // The alpha values of 110 and 140 let the square drawn second show the first one through
        // it.
        p.setBrush(QColor(40, 110, 200, 110));
        p.drawRect(QRectF(1.5, 1.5, 9, 9));
        p.setBrush(QColor(255, 200, 40, 140));
        p.drawRect(QRectF(5.5, 5.5, 9, 9));
    };
    d[11] = [](QPainter &p) { // font
        letter(p, QStringLiteral("가"), QRectF(0, 0, 10, 12), kInk, true, false, 10);
        letter(p, QStringLiteral("A"), QRectF(7, 5, 9, 11), kBlue, true, false, 10);
    };
    d[13] = [](QPainter &p) { // set as default: a note with a star
        note(p, QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten points alternate between radius 4.2 and 1.8 in 36-degree steps, starting
            // straight up at -90 degrees, so the five outer tips form a star centred at (7.5,
            // 7.5).
            const qreal r = i % 2 ? 1.8 : 4.2;
            const qreal a = (i * 36 - 90) * 3.14159265 / 180;
            star << QPointF(7.5 + r * qCos(a), 7.5 + r * qSin(a));
        }
        p.drawPolygon(star);
    };
    d[14] = [](QPainter &p) { // auto hide: a dashed note
        p.setPen(QPen(kNoteEdge, 1, Qt::DashLine));
        p.setBrush(QColor(255, 221, 87, 90));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
    };
    d[20] = [](QPainter &p) { grid(p, QStringLiteral("r0"), QColor(190, 215, 245)); };
    d[21] = [](QPainter &p) { printer(p); };
    d[22] = [](QPainter &p) { note(p, QRectF(1.5, 1.5, 13, 13), QColor(225, 225, 225)); };
    d[23] = [](QPainter &p) { // edit: a pencil on a note
        note(p, QRectF(1.5, 1.5, 12, 12));
        p.setPen(QPen(kBlue, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 11), QPointF(14, 3));
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(4.5, 12.5), QPointF(6, 11));
    };
    d[24] = [](QPainter &p) { // paragraph: a sheet with a pilcrow
        page(p);
        letter(p, QStringLiteral("¶"), QRectF(2, 2, 11, 13), kInk, true, false, 10);
    };
    d[25] = [](QPainter &p) { // background
        note(p, QRectF(1.5, 1.5, 13, 13), QColor(190, 225, 255));
        palette(p);
    };
    return d;
}

QIcon fcIcon(const QHash<int, Draw> &ADrawings, QHash<int, QIcon> &ACache, int AnIndex)
{
    // Checks the cache before the drawing table. The result is inserted even when it is a null
    // QIcon, so a missing index is looked up in the table only once per cache.
    const auto cached = ACache.constFind(AnIndex);
    if (cached != ACache.constEnd())
        return *cached;
    const auto it = ADrawings.constFind(AnIndex);
    const QIcon icon = it == ADrawings.constEnd() ? QIcon() : paint(*it);
    ACache.insert(AnIndex, icon);
    return icon;
}

const QHash<int, Draw> &actionList()
{
    // Initialised once, on the first call, and then shared by icon lookup and the index listing.
    static const QHash<int, Draw> d = actionDrawings();
    return d;
}

const QHash<int, Draw> &menuList()
{
    static const QHash<int, Draw> d = menuDrawings();
    return d;
}
} // namespace

QIcon TMemoMenuImages::imlMenu(int AnIndex)
{
    // Each table has its own cache because keys overlap between the two tables. The cache is never
    // cleared, so every requested index stays held.
    static QHash<int, QIcon> cache;
    return fcIcon(menuList(), cache, AnIndex);
}

QIcon TMemoMenuImages::ImageList1(int AnIndex)
{
    static QHash<int, QIcon> cache;
    return fcIcon(actionList(), cache, AnIndex);
}

QList<int> TMemoMenuImages::imlMenuIndices()
{
    // QHash iteration order is unspecified, so the keys are sorted before they are returned.
    QList<int> keys = menuList().keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

QList<int> TMemoMenuImages::ImageList1Indices()
{
    // Sorted for the same reason as imlMenuIndices.
    QList<int> keys = actionList().keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

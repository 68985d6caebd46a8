/*
 * Paints the alarm dialog's two pictures with QPainter into transparent pixmaps that have the
 * requested logical size and stay sharp at any device pixel ratio. Each public function passes a
 * fixed design size and a paint routine to fcPaint. fcPaint scales the painter so the routine can
 * draw in design units whatever size is asked for: 150 by 307 for the strip, 200 by 200 for the
 * face. The strip routine stacks three tilted notes with an alarm clock and a pin on the front
 * one, above two lines of text. The face routine draws a ring, a dial and the hour numbers. The
 * only state they share is the constant colours and design sizes.
 */
#include "NQAlarmPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

// The sticky-note colours the program's icons use.
const QColor cNoteYellow(255, 221, 87);
const QColor cNotePink(255, 190, 206);
const QColor cNoteGreen(188, 230, 160);
const QColor cInk(84, 60, 22);
const QColor cBellRed(214, 72, 62);
// These sizes are the coordinate spaces pcStrip and pcFace draw in. fcPaint maps them onto
// whatever size is requested, so changing one here stretches its picture rather than cropping or
// padding it.
const QSizeF cStripDesign(150, 307);
const QSizeF cFaceDesign(200, 200);

// The buffer holds ASize times the ratio in device pixels but reports ASize as its logical size.
// At ratio 2, a 150 by 266 request makes a 300 by 532 buffer. The transparent fill is needed
// because a new QPixmap starts with undefined content.
QPixmap fcCanvas(const QSize &ASize, qreal AdRatio)
{
    QPixmap pixmap(ASize * AdRatio);
    pixmap.setDevicePixelRatio(AdRatio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QFont fcFont(int AnPixelSize, bool AisBold)
{
    QFont font;
    // Families are tried in order, so a later one serves only where the earlier ones are not
    // installed. A pixel size, unlike a point size, scales together with the painter's transform
    // in fcPaint.
    font.setFamilies({QStringLiteral("NanumGothic"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(AnPixelSize);
    font.setBold(AisBold);
    return font;
}

QPointF fcPolar(const QPointF &ACenter, double AdRadius, double AdDegrees)
{
    // 0 degrees is twelve o'clock, counting clockwise.
    const double rad = (AdDegrees - 90.0) * std::numbers::pi / 180.0;
    // Example: at 90 degrees the angle becomes 0 radians, giving (R, 0), which is three o'clock.
    // At 0 degrees it becomes minus a half turn, giving (0, -R), which is straight up because y
    // grows downward.
    return ACenter + QPointF(std::cos(rad) * AdRadius, std::sin(rad) * AdRadius);
}

// A square note with its lower right corner folded up, and its shadow.
void pcNote(QPainter &APainter, const QRectF &ARect, const QColor &AFill)
{
    // The cut is 17 percent of the width, so the 100-unit notes pcStrip draws lose a 17 by 17
    // corner.
    const qreal fold = ARect.width() * 0.17;
    QPainterPath sheet;
    sheet.moveTo(ARect.topLeft());
    sheet.lineTo(ARect.topRight());
    sheet.lineTo(ARect.right(), ARect.bottom() - fold);
    sheet.lineTo(ARect.right() - fold, ARect.bottom());
    sheet.lineTo(ARect.bottomLeft());
    sheet.closeSubpath();

    // The shadow is the same outline shifted 2.5 right and 3.5 down in translucent brown. It is
    // drawn first so the sheet covers all of it but a rim. save and restore keep its no-pen state
    // from reaching the outline below.
    APainter.save();
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(QColor(90, 60, 0, 45));
    APainter.drawPath(sheet.translated(2.5, 3.5));
    APainter.restore();

    QLinearGradient fill(ARect.topLeft(), ARect.bottomLeft());
    fill.setColorAt(0, AFill.lighter(106));
    fill.setColorAt(1, AFill);
    APainter.setPen(QPen(AFill.darker(135), 0.8));
    APainter.setBrush(fill);
    APainter.drawPath(sheet);

    // The flap is the triangle on the inner side of the cut corner. Its darker fill makes it read
    // as the back of the folded paper.
    QPainterPath flap;
    flap.moveTo(ARect.right(), ARect.bottom() - fold);
    flap.lineTo(ARect.right() - fold, ARect.bottom() - fold);
    flap.lineTo(ARect.right() - fold, ARect.bottom());
    flap.closeSubpath();
    APainter.setBrush(AFill.darker(115));
    APainter.drawPath(flap);
}

void pcPin(QPainter &APainter, const QPointF &ACenter)
{
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(QColor(0, 0, 0, 50));
    APainter.drawEllipse(ACenter + QPointF(1.5, 2), 6, 6);
    // Moving the gradient's centre up and to the left of the head puts a highlight on that side.
    // The dark shadow disc drawn just before is offset the other way.
    QRadialGradient head(ACenter - QPointF(2, 2), 7);
    head.setColorAt(0, QColor(255, 150, 140));
    head.setColorAt(1, QColor(190, 30, 30));
    APainter.setBrush(head);
    APainter.drawEllipse(ACenter, 6, 6);
}

// A round alarm clock with two bells, shown ringing.
void pcAlarmClock(QPainter &APainter, const QPointF &ACenter, double R)
{
    // Every length here is a multiple of R, so the clock scales as one piece. pcStrip passes R =
    // 24, in the front note's coordinates.
    const QPen outline(cBellRed.darker(150), 1.2);
    APainter.setPen(QPen(cInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    // Each leg runs from 0.8 R to 1.22 R from the centre. The body circle drawn later, of radius
    // R, hides the inner part.
    for (double deg : {-145.0, 145.0}) // legs
        APainter.drawLine(fcPolar(ACenter, R * 0.8, deg + 180),
                          fcPolar(ACenter, R * 1.22, deg + 180));
    APainter.setPen(QPen(cInk, 1.6));
    APainter.setBrush(Qt::NoBrush);
    // QPainter arc angles are in sixteenths of a degree, counted counter-clockwise from three
    // o'clock, unlike fcPolar. This arc sweeps from 20 to 160 degrees across the top of a box that
    // lies entirely above the body.
    APainter.drawArc(QRectF(ACenter.x() - R * 0.55, ACenter.y() - R * 1.45, R * 1.1, R * 0.9),
                     20 * 16, 140 * 16); // handle
    APainter.setPen(outline);
    APainter.setBrush(cBellRed);
    // The bell centres sit on the body's rim at 42 degrees either side of twelve, as fcPolar
    // measures. Both are drawn before the body, which then overlaps their lower halves.
    for (double deg : {-42.0, 42.0}) { // bells
        const QPointF c = fcPolar(ACenter, R * 1.0, deg);
        APainter.drawChord(QRectF(c.x() - R * 0.42, c.y() - R * 0.42, R * 0.84, R * 0.84),
                           int((deg < 0 ? 0 : -45) * 16 + 0), 225 * 16);
    }
    QRadialGradient body(ACenter - QPointF(R * 0.3, R * 0.3), R * 1.2);
    body.setColorAt(0, cBellRed.lighter(125));
    body.setColorAt(1, cBellRed.darker(110));
    APainter.setBrush(body);
    APainter.drawEllipse(ACenter, R, R);
    APainter.setPen(QPen(QColor(200, 190, 170), 1));
    APainter.setBrush(QColor(255, 252, 240));
    APainter.drawEllipse(ACenter, R * 0.78, R * 0.78);
    APainter.setPen(QPen(cInk, 1.2, Qt::SolidLine, Qt::RoundCap));
    // Ticks sit every 30 degrees from 0.66 R. Those at twelve, three, six and nine (i divisible by
    // 3) run inward to 0.6 R. The rest run outward to 0.7 R.
    for (int i = 0; i < 12; ++i)
        APainter.drawLine(fcPolar(ACenter, R * 0.66, i * 30),
                          fcPolar(ACenter, R * (i % 3 ? 0.7 : 0.6), i * 30));
    APainter.setPen(QPen(cInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    APainter.drawLine(ACenter, fcPolar(ACenter, R * 0.38, 300)); // ten o'clock
    APainter.setPen(QPen(cInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    APainter.drawLine(ACenter, fcPolar(ACenter, R * 0.58, 60)); // ten past
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(cBellRed);
    // The hub is drawn last, so it covers the point where the two hands meet.
    APainter.drawEllipse(ACenter, R * 0.08, R * 0.08);
    // Ringing strokes on either side.
    APainter.setPen(QPen(cInk, 1.4, Qt::SolidLine, Qt::RoundCap));
    APainter.setBrush(Qt::NoBrush);
    // Each side gets two arcs, of radius 1.3 R and 1.52 R, each spanning 50 degrees. The left ones
    // start at 155 and so centre on 180 degrees, nine o'clock. The right ones start at -25 and so
    // centre on 0, three o'clock.
    for (int side : {-1, 1})
        for (int k = 0; k < 2; ++k) {
            const double r = R * (1.3 + 0.22 * k);
            const QRectF box(ACenter.x() - r, ACenter.y() - r, 2 * r, 2 * r);
            APainter.drawArc(box, side < 0 ? 155 * 16 : -25 * 16, 50 * 16);
        }
}

void pcStrip(QPainter &APainter)
{
    const QRectF all(QPointF(0, 0), cStripDesign);
    QLinearGradient back(all.topLeft(), all.bottomLeft());
    back.setColorAt(0, QColor(255, 251, 236));
    back.setColorAt(1, QColor(252, 232, 176));
    APainter.fillRect(all, back);
    // Faint ruled lines, as on a note pad.
    APainter.setPen(QPen(QColor(230, 200, 130, 90), 1));
    // Lines start at 14.5 and repeat every 18 units. The half unit puts each 1-unit line on a
    // single pixel row when the strip is drawn at its design size.
    for (double y = 14.5; y < all.height(); y += 18)
        APainter.drawLine(QPointF(0, y), QPointF(all.width(), y));

    // All three notes use one 100-unit square centred on the origin. Each is moved near this point
    // and turned: pink first, green next, yellow last on top. save and restore around each one
    // keep the turns from adding up.
    const QPointF mid(75, 112);
    const QRectF note(-50, -50, 100, 100);
    APainter.save();
    APainter.translate(mid + QPointF(-6, 8));
    APainter.rotate(-11);
    pcNote(APainter, note, cNotePink);
    APainter.restore();
    APainter.save();
    APainter.translate(mid + QPointF(8, -2));
    APainter.rotate(9);
    pcNote(APainter, note, cNoteGreen);
    APainter.restore();
    APainter.save();
    APainter.translate(mid);
    APainter.rotate(-3);
    pcNote(APainter, note, cNoteYellow);
    // The clock, the rule and the pin are drawn in the yellow note's turned frame, so they tilt
    // with it. The pin at y = -43 sits just inside the note's top edge at -50.
    pcAlarmClock(APainter, QPointF(0, 2), 24);
    APainter.setPen(QPen(cInk.lighter(140), 1.2, Qt::SolidLine, Qt::RoundCap));
    APainter.drawLine(QPointF(-36, 39), QPointF(20, 39));
    pcPin(APainter, QPointF(0, -43));
    APainter.restore();

    APainter.setPen(cInk);
    APainter.setFont(fcFont(19, true));
    APainter.drawText(QRectF(0, 196, all.width(), 28), Qt::AlignCenter,
                      QStringLiteral("알림 설정"));
    APainter.setPen(QColor(140, 104, 40));
    APainter.setFont(fcFont(11, false));
    APainter.drawText(QRectF(8, 230, all.width() - 16, 40), Qt::AlignHCenter | Qt::AlignTop,
                      QStringLiteral("잊지 말아야 할 시간,\n메모가 알려 드립니다."));
    // A thin edge toward the white controls area.
    APainter.setPen(QPen(QColor(222, 196, 130), 1));
    // The x of width minus 0.5 keeps the 1-unit edge line inside the picture instead of half
    // outside its right border.
    APainter.drawLine(QPointF(all.width() - 0.5, 0), QPointF(all.width() - 0.5, all.height()));
}

void pcFace(QPainter &APainter)
{
    const QPointF c(100, 100);
    QLinearGradient ring(QPointF(0, 0), QPointF(200, 200));
    ring.setColorAt(0, QColor(255, 236, 170));
    ring.setColorAt(0.5, QColor(222, 170, 54));
    ring.setColorAt(1, QColor(150, 104, 18));
    APainter.setPen(QPen(QColor(120, 84, 14), 1));
    APainter.setBrush(ring);
    APainter.drawEllipse(c, 97, 97);
    QRadialGradient dial(c - QPointF(20, 24), 110);
    dial.setColorAt(0, QColor(178, 196, 214));
    dial.setColorAt(1, QColor(120, 142, 168));
    APainter.setPen(QPen(QColor(110, 80, 20), 1.5));
    APainter.setBrush(dial);
    APainter.drawEllipse(c, 88, 88);

    APainter.setPen(QColor(40, 48, 64));
    APainter.setFont(fcFont(14, true));
    for (int h = 1; h <= 12; ++h) {
        // Hour h is placed at h times 30 degrees on radius 55, so 12 lands at 360, straight up.
        // Each number is centred in a 24 by 20 box around that point.
        const QPointF p = fcPolar(c, 55, h * 30);
        APainter.drawText(QRectF(p.x() - 12, p.y() - 10, 24, 20), Qt::AlignCenter,
                          QString::number(h));
    }
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(QColor(40, 48, 64));
    APainter.drawEllipse(c, 4, 4);
}

QPixmap fcPaint(const QSize &ASize, qreal AdRatio, const QSizeF &ADesign,
                void (*APaint)(QPainter &))
{
    QPixmap pixmap = fcCanvas(ASize, AdRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The two axes scale separately, so a requested size with another aspect ratio distorts the
    // design. For example, a 300 by 614 strip scales both axes by 2, while 150 by 266 keeps x at 1
    // and squeezes y to about 0.87.
    painter.scale(ASize.width() / ADesign.width(), ASize.height() / ADesign.height());
    APaint(painter);
    return pixmap;
}

} // namespace

namespace NQAlarmPictures {

QPixmap fcStripPicture(const QSize &ASize, qreal AdDevicePixelRatio)
{
    return fcPaint(ASize, AdDevicePixelRatio, cStripDesign, pcStrip);
}

QPixmap fcClockFace(const QSize &ASize, qreal AdDevicePixelRatio)
{
    return fcPaint(ASize, AdDevicePixelRatio, cFaceDesign, pcFace);
}

} // namespace NQAlarmPictures

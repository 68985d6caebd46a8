/*
 * Draws an analog clock's minute dots and its hour, minute, second and alarm hands as aliased
 * strokes over a widget that fills no background. Every setter stores its value and queues a
 * repaint. paintEvent passes the stored time to pcClock, which takes the list of dots and hand
 * segments from fcStrokes and draws them in order. All positions come from fcDialPoint, which maps
 * a position in sixtieths of a turn and a length to pixels, offset by X and Y.
 */
#include "TNQClock.h"

#include "NQRound.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Dots lie this many pixels inside the radius, and each hand's tail reaches cTailPercent percent
// of the radius past the centre.
constexpr double cDotInset = 10;
constexpr double cTailPercent = 20;

} // namespace

TNQClock::TNQClock(QWidget *AParent) : QWidget(AParent)
{
    // Drawn over the host's clock face: never fill a background.
    setAutoFillBackground(false);
    // Qt then does not clear the area before painting, so whatever lies beneath shows between the
    // strokes.
    setAttribute(Qt::WA_NoSystemBackground);
}

// Every setter goes through here: the value is stored even when unchanged, and update() queues a
// repaint.
template <typename T> void TNQClock::pcStore(T &AField, const T &AValue)
{
    AField = AValue;
    update();
}

void TNQClock::setHour(std::uint16_t AValue)
{
    pcStore(fdH, AValue);
}
void TNQClock::setMinute(std::uint16_t AValue)
{
    pcStore(fdM, AValue);
}
void TNQClock::setSecond(std::uint16_t AValue)
{
    pcStore(fdS, AValue);
}
void TNQClock::setAlarmHour(std::uint16_t AValue)
{
    pcStore(fdAlarmHour, AValue);
}
void TNQClock::setAlarmMinute(std::uint16_t AValue)
{
    pcStore(fdAlarmMinute, AValue);
}
void TNQClock::setX(int AValue)
{
    pcStore(fnX, AValue);
}
void TNQClock::setY(int AValue)
{
    pcStore(fnY, AValue);
}
void TNQClock::setPointOneMinute(bool AValue)
{
    pcStore(fIs1Point, AValue);
}
void TNQClock::setPointFiveMinute(bool AValue)
{
    pcStore(fIs5Point, AValue);
}
void TNQClock::setVisibleSecond(bool AValue)
{
    pcStore(fIsSecond, AValue);
}
void TNQClock::setVisibleAlarm(bool AValue)
{
    pcStore(fIsAlarm, AValue);
}
void TNQClock::setColorHour(const QColor &AValue)
{
    pcStore(fcolHour, AValue);
}
void TNQClock::setColorMinute(const QColor &AValue)
{
    pcStore(fcolMin, AValue);
}
void TNQClock::setColorSecond(const QColor &AValue)
{
    pcStore(fcolSec, AValue);
}
void TNQClock::setColorAlarm(const QColor &AValue)
{
    pcStore(fcolAlarm, AValue);
}
void TNQClock::setColor1Point(const QColor &AValue)
{
    pcStore(fcol1, AValue);
}
void TNQClock::setColor5Point(const QColor &AValue)
{
    pcStore(fcol5, AValue);
}

double TNQClock::fcRadius() const
{
    // Half the smaller side, so a 200 by 120 widget has a radius of 60.
    return std::min(width() / 2.0, height() / 2.0);
}

QPoint TNQClock::fcCenter() const
{
    // The centre is (r, r) rounded by fcRoundHalfEven; unlike fcDialPoint, it adds no X or Y
    // offset.
    const int c = fcRoundHalfEven(fcRadius());
    return QPoint(c, c);
}

QPoint TNQClock::fcDialPoint(int AnPos, double AdLen) const
{
    const double r = fcRadius();
    // Each position is 6 degrees, shifted back 90 so that 0 points up. Screen y grows downward, so
    // positions run clockwise; for example, position 15 gives theta 0 and the point (r + len, r).
    const double theta = (6.0 * AnPos - 90.0) * std::numbers::pi / 180.0;
    return QPoint(fcRoundHalfEven(std::cos(theta) * AdLen + r) + fnX,
                  fcRoundHalfEven(std::sin(theta) * AdLen + r) + fnY);
}

void TNQClock::pcAddHand(QVector<TStroke> &AStrokes, TStroke::TKind AKind, const QColor &AColor,
                         int AnWidth, int AnPos, int AnTailPos, double AdLen) const
{
    const double r = fcRadius();
    const QPoint c = fcCenter();
    AStrokes.append({AKind, AColor, AnWidth, c, fcDialPoint(AnPos, AdLen)});
    // The tail is a second line from the centre toward AnTailPos, which callers place 30
    // positions, half a turn, past the hand.
    AStrokes.append({AKind, AColor, AnWidth, c, fcDialPoint(AnTailPos, r * cTailPercent / 100)});
}

QVector<TNQClock::TStroke> TNQClock::fcStrokes(std::uint16_t hh, std::uint16_t mm, std::uint16_t ss,
                                               std::uint16_t AAlarmHour,
                                               std::uint16_t AAlarmMinute) const
{
    QVector<TStroke> strokes;
    const double r = fcRadius();
    for (int i = 0; i < 60; ++i) {
        const QPoint p = fcDialPoint(i, r - cDotInset);
        // One-minute dots get a box one pixel either side of p, and every fifth position also gets
        // a box two pixels either side.
        if (fIs1Point)
            strokes.append({TStroke::Dot1, fcol1, 1, p - QPoint(1, 1), p + QPoint(1, 1)});
        if (fIs5Point && i % 5 == 0)
            strokes.append({TStroke::Dot5, fcol5, 1, p - QPoint(2, 2), p + QPoint(2, 2)});
    }
    // The hour hand moves in steps of 12 minutes.
    const int t = hh * 60 + mm;
    // At 3:30, t is 210, so the hand points at 210/12 = 17 in integer division and its tail at
    // 570/12 = 47. For 15:30 the hand gets 77, which wraps through the angle to the same place as
    // 17.
    pcAddHand(strokes, TStroke::Hour, fcolHour, 2, t / 12, (t + 360) / 12, r * 60 / 100);
    pcAddHand(strokes, TStroke::Minute, fcolMin, 2, mm, mm + 30, r * 85 / 100);
    if (fIsSecond)
        pcAddHand(strokes, TStroke::Second, fcolSec, 1, ss, ss + 30, r * 90 / 100);
    if (fIsAlarm) {
        const int a = AAlarmHour * 60 + AAlarmMinute;
        // The alarm uses the hour hand's formula, width and length, so it points where the hour
        // hand would at that time.
        pcAddHand(strokes, TStroke::Alarm, fcolAlarm, 2, a / 12, (a + 360) / 12, r * 60 / 100);
    }
    return strokes;
}

void TNQClock::pcClock(QPainter &APainter, std::uint16_t hh, std::uint16_t mm, std::uint16_t ss,
                       std::uint16_t AAlarmHour, std::uint16_t AAlarmMinute) const
{
    APainter.save();
    // Aliased, so that the pixels land where the formulas put them.
    APainter.setRenderHint(QPainter::Antialiasing, false);
    for (const TStroke &s : fcStrokes(hh, mm, ss, AAlarmHour, AAlarmMinute)) {
        APainter.setPen(QPen(s.color, s.width));
        if (s.kind == TStroke::Dot1 || s.kind == TStroke::Dot5) {
            APainter.setBrush(s.color);
            // The box excludes its right and bottom edges, as the dot formulas expect.
            APainter.drawEllipse(QRect(s.from, s.to - QPoint(1, 1)));
        } else {
            APainter.setBrush(Qt::NoBrush);
            APainter.drawLine(s.from, s.to);
        }
    }
    // Restoring returns the caller's pen, brush and render hint as they were before this call.
    APainter.restore();
}

void TNQClock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    pcClock(painter, fdH, fdM, fdS, fdAlarmHour, fdAlarmMinute);
}

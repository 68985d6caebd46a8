/*
 * Draws a horizontal gauge for a TGDSpinEdit and lets the left mouse button set the edit's value
 * by pointer position. The range is the edit's gauge limits, or its min and max when both gauge
 * limits are zero. fcBar turns the value into bar bounds and a colour blended from the begin
 * colour to the end colour, and paintEvent draws that off screen. A press captures the pointer,
 * after which moves and the release write values through fcValueAt.
 */
#include "TTNGauge.h"

#include "TGDSpinEdit.h"
#include "NQRound.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

TTNGauge::TTNGauge(TGDSpinEdit *AEdit, QWidget *AParent)
    : QWidget(AParent), FEdit(AEdit),
      FGuageBeginColor(QApplication::palette().color(QPalette::Active, QPalette::Highlight))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
}

void TTNGauge::setGaugeAroundCenter(double AValue)
{
    FGaugeAroundCenter = AValue;
    update();
}

void TTNGauge::setGuageBeginColor(const QColor &AValue)
{
    if (AValue != FGuageBeginColor) {
        FGuageBeginColor = AValue;
        update();
    }
}

void TTNGauge::setGuageEndColor(const QColor &AValue)
{
    if (AValue != FGuageEndColor) {
        FGuageEndColor = AValue;
        update();
    }
}

void TTNGauge::pcRange(double &ALo, double &AHi) const
{
    ALo = FEdit->GaugeMinValue();
    AHi = FEdit->GaugeMaxValue();
    if (ALo == 0 && AHi == 0) {
        ALo = FEdit->MinValue();
        AHi = FEdit->MaxValue();
    }
}

TTNGauge::TBar TTNGauge::fcBar() const
{
    double lo, hi;
    pcRange(lo, hi);
    // An empty or inverted range falls back to 100. With lo 0, hi 50, value 25 and width 101, W is
    // 100 and p = 25*100/50 + 1 = 51.
    double range = hi - lo;
    if (range <= 0)
        range = 100;
    const double v = FEdit->Value();
    const int W = width() - 1;
    const int p = std::min(W, fcRoundHalfEven((v - lo) * W / range + 1));

    // With no centre inside the range, the bar runs from 0 to p and is hidden at p 0; a centerX of
    // -1 means no centre line is drawn.
    TBar bar{0, p, p > 0, QColor(), -1};
    int b;
    const double centre = FGaugeAroundCenter;
    // A centre strictly inside the range makes the bar grow from the centre line toward the value,
    // and the bar is hidden when the value equals the centre.
    if (lo < centre && centre < hi) {
        const int c = std::min(W, fcRoundHalfEven((centre - lo) * W / range + 1));
        bar.left = std::min(c, p);
        bar.right = std::max(c, p);
        bar.visible = v != centre;
        bar.centerX = c;
        // b scales the value's distance from the centre by the width of its own half, so both
        // sides reach the end colour at their limit.
        b = v > centre ? fcRoundHalfEven((v - centre) * 256 / (hi - centre) + 1)
                       : fcRoundHalfEven((centre - v) * 256 / (centre - lo) + 1);
    } else {
        b = fcRoundHalfEven((v - lo) * 256 / range + 1);
    }
    // Each channel moves b/256 of the way from begin to end: a begin of 0, an end of 200 and a b
    // of 128 give 100.
    const auto channel = [b](int ABegin, int AEnd) {
        return (ABegin + (b * (AEnd - ABegin)) / 256) & 0xFF;
    };
    const QColor from = FGuageBeginColor.toRgb();
    const QColor to = FGuageEndColor.toRgb();
    bar.color = QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                       channel(from.blue(), to.blue()));
    return bar;
}

void TTNGauge::paintEvent(QPaintEvent *)
{
    // Drawn off screen and copied in one step, so it never flickers; at the screen's own
    // pixel density, so that it stays sharp on scaled screens.
    const qreal dRatio = devicePixelRatioF();
    QPixmap buffer(size() * dRatio);
    buffer.setDevicePixelRatio(dRatio);
    {
        QPainter painter(&buffer);
        painter.fillRect(rect(), FEdit->palette().color(QPalette::Base));
        const TBar bar = fcBar();
        if (bar.visible)
            painter.fillRect(QRect(QPoint(bar.left, 0), QPoint(bar.right - 1, height())),
                             bar.color);
        if (bar.centerX >= 0) {
            painter.setPen(palette().color(QPalette::Shadow));
            painter.drawLine(bar.centerX, 0, bar.centerX, height());
        }
        painter.setPen(palette().color(QPalette::Button));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

bool TTNGauge::fcValueAt(int AX, double &AValue) const
{
    double lo, hi;
    pcRange(lo, hi);
    if (hi - lo <= 0)
        return false;
    const int k = AX + 1;
    // A pointer at or left of the gauge's first column sets the minimum.
    if (k <= 1) {
        AValue = lo;
        return true;
    }
    // With lo 0, hi 100 and width 102, x 49 gives k 50 and a value of 50. An increment of 5 snaps
    // 52.3 to 50.
    double value = lo + k * (hi - lo) / (width() - 2);
    if (FIncrement > 0)
        value = fcRoundHalfEven(value / FIncrement) * FIncrement;
    AValue = value;
    return true;
}

void TTNGauge::pcSetFromPointer(int AX)
{
    double value;
    if (fcValueAt(AX, value))
        FEdit->setValue(value);
}

void TTNGauge::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    FisCaptured = true;
    pcSetFromPointer(int(AEvent->position().x()));
    // The edit takes focus, but its text is deselected while dragging.
    FEdit->setFocus(Qt::MouseFocusReason);
    FEdit->deselect();
}

void TTNGauge::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (FisCaptured)
        pcSetFromPointer(int(AEvent->position().x()));
}

void TTNGauge::mouseReleaseEvent(QMouseEvent *AEvent)
{
    if (!FisCaptured || AEvent->button() != Qt::LeftButton)
        return;
    pcSetFromPointer(int(AEvent->position().x()));
    FisCaptured = false;
    // The text is selected again only when no other button is still held.
    if (FEdit->AutoSelect() && AEvent->buttons() == Qt::NoButton)
        FEdit->selectAll();
}

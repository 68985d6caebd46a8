/*
 * Paints a panel's background, then a one-pixel frame on chosen sides. Each setter stores its
 * value and calls update(). Setters that change how much room the frame takes (sides, style,
 * border width) also call pcApplyMargins, so the contents margins follow fcFrameMargins.
 * paintEvent fills either a flat colour or one of the gradients first and draws the frame last, so
 * the fill never covers the line.
 */
#include "TNQFramePanel.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Mixes two colours channel by channel at AT from 0 to 1 and rounds to the nearest value: red 0 to
// 200 at 0.25 gives 50. Alpha is not carried over, so the result is opaque.
QColor fcBlend(const QColor &AFrom, const QColor &ATo, double AT)
{
    const auto mix = [AT](int a, int b) { return int(a + (b - a) * AT + 0.5); };
    return QColor(mix(AFrom.red(), ATo.red()), mix(AFrom.green(), ATo.green()),
                  mix(AFrom.blue(), ATo.blue()));
}

} // namespace

TNQFramePanel::TNQFramePanel(QWidget *AParent) : QWidget(AParent)
{
    // paintEvent fills the whole rect every time, so Qt can skip erasing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TNQFramePanel::SetFrameSides(TFrameSides AValue)
{
    FFrameSides = AValue;
    pcApplyMargins();
    update();
}

void TNQFramePanel::SetFrameStyle(TFrameStyle AValue)
{
    FFrameStyle = AValue;
    pcApplyMargins();
    update();
}

void TNQFramePanel::SetFrameHighlight(const QColor &AValue)
{
    FcolFrameHighlight = AValue;
    update();
}

void TNQFramePanel::SetFrameShadow(const QColor &AValue)
{
    FcolFrameShadow = AValue;
    update();
}

void TNQFramePanel::SetFrameColor(const QColor &AValue)
{
    FcolFrameHighlight = AValue;
    FcolFrameShadow = AValue;
    update();
}

void TNQFramePanel::SetBorderWidth(int AValue)
{
    FnBorderWidth = qMax(0, AValue);
    pcApplyMargins();
    update();
}

void TNQFramePanel::SetVisualStyle(TVisualStyle AValue)
{
    FVisualStyle = AValue;
    update();
}

void TNQFramePanel::SetGradientColorStart(const QColor &AValue)
{
    FcolGradientStart = AValue;
    update();
}

void TNQFramePanel::SetGradientColorStop(const QColor &AValue)
{
    FcolGradientStop = AValue;
    update();
}

void TNQFramePanel::SetGradientDirection(TGradientDirection AValue)
{
    FGradientDirection = AValue;
    update();
}

void TNQFramePanel::SetColor(const QColor &AValue)
{
    FcolColor = AValue;
    update();
}

QMargins TNQFramePanel::fcFrameMargins() const
{
    // A framed side takes one pixel for the line plus the border width, and an unframed side takes
    // the border width only. For example, fsPopup on left and top with border 2 gives left 3, top
    // 3, right 2, bottom 2.
    const int nLine = FFrameStyle == fsNone ? 0 : 1;
    const auto side = [this, nLine](TFrameSide ASide) {
        return (FFrameSides.testFlag(ASide) ? nLine : 0) + FnBorderWidth;
    };
    return {side(sdLeft), side(sdTop), side(sdRight), side(sdBottom)};
}

void TNQFramePanel::pcApplyMargins()
{
    setContentsMargins(fcFrameMargins());
}

void TNQFramePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (FVisualStyle == vsGradient)
        pcPaintGradient(painter);
    else
        painter.fillRect(rect(),
                         FcolColor.isValid() ? FcolColor : palette().color(QPalette::Window));
    pcPaintFrame(painter);
}

void TNQFramePanel::pcPaintGradient(QPainter &APainter) const
{
    if (FGradientDirection == gdVerticalBox || FGradientDirection == gdHorizontalBox) {
        pcPaintBoxGradient(APainter);
        return;
    }
    const bool isVertical =
        FGradientDirection == gdVerticalEnd || FGradientDirection == gdVerticalCenter;
    QLinearGradient gradient(0, 0, isVertical ? 0 : width(), isVertical ? height() : 0);
    gradient.setColorAt(0, FcolGradientStart);
    if (FGradientDirection == gdVerticalCenter || FGradientDirection == gdHorizontalCenter) {
        gradient.setColorAt(0.5, FcolGradientStop);
        gradient.setColorAt(1, FcolGradientStart);
    } else {
        gradient.setColorAt(1, FcolGradientStop);
    }
    APainter.fillRect(rect(), gradient);
}

void TNQFramePanel::pcPaintBoxGradient(QPainter &APainter) const
{
    // Concentric outlines from the edge inwards; the box shapes the rolled-up title bar.
    const int nSteps = qMax(1, (qMin(width(), height()) + 1) / 2);
    // Filling with the stop colour first leaves that colour in any middle the rings don't reach. A
    // 40 x 20 panel gets (20 + 1) / 2 = 10 rings, and ring i is drawn at i / 10 of the way from
    // the start colour to the stop colour.
    APainter.fillRect(rect(), FcolGradientStop);
    for (int i = 0; i < nSteps; ++i) {
        const QRect box = rect().adjusted(i, i, -i, -i);
        if (box.isEmpty())
            break;
        APainter.setPen(fcBlend(FcolGradientStart, FcolGradientStop, double(i) / nSteps));
        // drawRect with a one-pixel pen covers one pixel beyond the rect on the right and bottom,
        // so the rect is shrunk by one to stay inside box.
        APainter.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

void TNQFramePanel::pcPaintFrame(QPainter &APainter) const
{
    if (FFrameStyle == fsNone || FFrameSides == TFrameSides())
        return;
    // fsFlat draws every side in the shadow colour; other styles draw left and top in the
    // highlight colour.
    const QColor colLight = FFrameStyle == fsFlat ? FcolFrameShadow : FcolFrameHighlight;
    const QRect r = rect();
    if (FFrameSides.testFlag(sdLeft))
        APainter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colLight);
    if (FFrameSides.testFlag(sdTop))
        APainter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colLight);
    if (FFrameSides.testFlag(sdRight))
        APainter.fillRect(QRect(r.right(), r.top(), 1, r.height()), FcolFrameShadow);
    if (FFrameSides.testFlag(sdBottom))
        APainter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), FcolFrameShadow);
}

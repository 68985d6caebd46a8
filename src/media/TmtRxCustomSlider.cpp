/*
 * Implements a skinnable slider holding a 64-bit value between a minimum and a maximum. Built-in
 * thumb and ruler pictures are generated at construction, and SetImage can replace them. Every
 * change of value, orientation, options or picture goes through UpdateThumb, which recomputes the
 * thumb and tick rectangles, rebuilds the stretched ruler and schedules a repaint. paintEvent
 * composes thumb, ruler, ticks, focus frame and bevel in an off-screen pixmap and copies it to the
 * widget. Mouse and key input move the value; OnChange reports each value change and OnChanged the
 * end of a user action.
 */
#include "TmtRxCustomSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
constexpr int ciThumbLength = 11;  // along the slider
constexpr int ciThumbBreadth = 18; // across it
constexpr int ciRulerBreadth = 5;
// Extra pixels on each side of the ruler that still count as a click on it.
constexpr int ciRulerHitMargin = 3;
constexpr int ciPointHeight = 3;
constexpr int ciExtremePointHeight = 5;
// DefaultDrawPoints keeps ticks more than this many pixels apart.
constexpr int ciMinPointGap = 3;

// The built-in skin ("BMP_TRACKBAR"): a thumb with its normal and pressed halves side by
// side, and a sunken ruler groove.
QImage MakeThumb(bool AisHorizontal)
{
    const QSize size =
        AisHorizontal ? QSize(ciThumbLength, ciThumbBreadth) : QSize(ciThumbBreadth, ciThumbLength);
    // DrawThumb takes the right-hand half only while the thumb is held and FNumThumbStates is 2.
    QImage img(size.width() * 2, size.height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int iState = 0; iState < 2; ++iState) {
        // The half-pixel offset and the one-pixel-smaller size keep each antialiased outline
        // inside its own half.
        const QRectF rc(iState * size.width() + 0.5, 0.5, size.width() - 1, size.height() - 1);
        QLinearGradient gradient(rc.topLeft(), AisHorizontal ? rc.topRight() : rc.bottomLeft());
        gradient.setColorAt(0, iState ? QColor(0x9c, 0xb4, 0xd8) : QColor(0xf4, 0xf6, 0xfa));
        gradient.setColorAt(1, iState ? QColor(0x5d, 0x7f, 0xb3) : QColor(0xc8, 0xd0, 0xdc));
        painter.setBrush(gradient);
        painter.setPen(QColor(0x50, 0x5a, 0x6a));
        painter.drawRoundedRect(rc, 2, 2);
    }
    return img;
}

QImage MakeRuler(bool AisHorizontal)
{
    // Only 8 px long; BuildRuler stretches its middle to whatever length the ruler has.
    const QSize size = AisHorizontal ? QSize(8, ciRulerBreadth) : QSize(ciRulerBreadth, 8);
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0xe8, 0xe8, 0xe8));
    QPainter painter(&img);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A dark line on the top (horizontal) or left (vertical) side and a white line opposite.
    painter.drawLine(0, 0, AisHorizontal ? size.width() - 1 : 0,
                     AisHorizontal ? 0 : size.height() - 1);
    painter.setPen(Qt::white);
    if (AisHorizontal)
        painter.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    else
        painter.drawLine(size.width() - 1, 0, size.width() - 1, size.height() - 1);
    return img;
}

} // namespace

TmtRxCustomSlider::TmtRxCustomSlider(QWidget *AParent) : QWidget(AParent)
{
    // All four pictures are made up front, so both orientations have a thumb and a ruler before
    // any SetImage.
    FImages[siHThumb] = MakeThumb(true);
    FImages[siHRuler] = MakeRuler(true);
    FImages[siVThumb] = MakeThumb(false);
    FImages[siVRuler] = MakeRuler(false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The size has to be set before UpdateThumb, because the thumb position and the ruler length
    // come from the client area.
    resize(150, 40);
    UpdateThumb();
}

// ---- values ----------------------------------------------------------------------------

void TmtRxCustomSlider::SetMinValue(qint64 AiValue)
{
    // A minimum above the maximum is ignored without notice; SetMaxValue likewise ignores one
    // below the minimum.
    if (AiValue > FMaxValue)
        return;
    FMinValue = AiValue;
    // The step is kept no larger than the range; a zero range makes it 0, which Jump then treats
    // as 1.
    FIncrement = std::min(FIncrement, FMaxValue - FMinValue);
    // Pulls the current value back into the new range, firing OnChange if it moves.
    SetValue(FValue);
    update();
}

void TmtRxCustomSlider::SetMaxValue(qint64 AiValue)
{
    if (AiValue < FMinValue)
        return;
    FMaxValue = AiValue;
    FIncrement = std::min(FIncrement, FMaxValue - FMinValue);
    SetValue(FValue);
    update();
}

void TmtRxCustomSlider::SetIncrement(qint64 AiValue)
{
    const qint64 iRange = FMaxValue - FMinValue;
    // Unlike the range setters, this one throws std::out_of_range for 0, for negatives and for
    // anything wider than max minus min.
    if (AiValue <= 0 || AiValue > iRange)
        throw std::out_of_range(
            QStringLiteral("Value must be between %1 and %2").arg(1).arg(iRange).toStdString());
    FIncrement = AiValue;
    SetValue(FValue);
    update();
}

void TmtRxCustomSlider::SetValue(qint64 AiValue)
{
    // Every programmatic write clamps: with range 0..100, SetValue(250) stores 100.
    ApplyValue(std::clamp(AiValue, FMinValue, FMaxValue));
}

void TmtRxCustomSlider::ApplyValue(qint64 AiValue)
{
    // OnChange fires only on a real change, but the thumb is recomputed either way.
    const bool isChanged = AiValue != FValue;
    FValue = AiValue;
    UpdateThumb();
    if (isChanged && OnChange)
        OnChange(this);
}

void TmtRxCustomSlider::Jump(TJumpMode AMode)
{
    const qint64 iStep = std::max<qint64>(FIncrement, 1);
    // Steps from the nearest multiple of the increment, so values snap to the grid: with increment
    // 10 and value 23 the base is 20, Next gives 30 and Prior gives 10.
    const qint64 iBase = std::llround(double(FValue) / iStep) * iStep;
    qint64 iValue = FValue;
    switch (AMode) {
    case jmHome:
        iValue = FMinValue;
        break;
    case jmEnd:
        iValue = FMaxValue;
        break;
    case jmNext:
        iValue = iBase + iStep;
        break;
    case jmPrior:
        iValue = iBase - iStep;
        break;
    case jmNone:
        break;
    }
    // Home and End ignore the grid; each result is clamped and applied only when it differs.
    iValue = std::clamp(iValue, FMinValue, FMaxValue);
    if (iValue != FValue)
        ApplyValue(iValue);
}

// ---- appearance properties -------------------------------------------------------------

void TmtRxCustomSlider::SetOrientation(TSliderOrientation AOrientation)
{
    FOrientation = AOrientation;
    UpdateThumb();
}

void TmtRxCustomSlider::SetOptions(int AOptions)
{
    FOptions = AOptions;
    UpdateThumb();
}

void TmtRxCustomSlider::SetEdgeSize(int AiSize)
{
    // Negative sizes become 0; the edge offsets the thumb from the area's top or left and sets how
    // much of each ruler end keeps its look.
    FEdgeSize = std::max(0, AiSize);
    UpdateThumb();
}

void TmtRxCustomSlider::SetNumThumbStates(int AiStates)
{
    // Limited to 1 or 2, because ThumbSize divides the thumb picture's width by this count.
    FNumThumbStates = std::clamp(AiStates, 1, 2);
    UpdateThumb();
}

void TmtRxCustomSlider::SetBevelStyle(TSliderBevelStyle AStyle)
{
    FBevelStyle = AStyle;
    UpdateThumb();
}

void TmtRxCustomSlider::SetImage(TSliderImage AKind, const QImage &AImage)
{
    if (AImage.isNull())
        return; // only a given picture replaces the built-in one
    FImages[AKind] = AImage;
    FUserImages |= 1 << AKind;
    UpdateThumb();
}

// ---- geometry --------------------------------------------------------------------------

QRect TmtRxCustomSlider::ClientArea() const
{
    // The bevel is painted inside the widget rectangle, so the client area shrinks by its width on
    // every side unless the style is bsNone.
    const int iBevel = FBevelStyle == bsNone ? 0 : FBevelWidth;
    return rect().adjusted(iBevel, iBevel, -iBevel, -iBevel);
}

QSize TmtRxCustomSlider::ThumbSize() const
{
    const QImage &img = FImages[FOrientation == soHorizontal ? siHThumb : siVThumb];
    // The states sit side by side: a 22 px wide picture with 2 states gives an 11 px thumb.
    return {img.width() / FNumThumbStates, img.height()};
}

QRect TmtRxCustomSlider::RulerRect() const
{
    const QRect rcArea = ClientArea();
    const QSize szThumb = ThumbSize();
    if (FOrientation == soHorizontal) {
        const int iBreadth = FImages[siHRuler].height();
        // The ruler is centred on the thumb's middle across the slider, so a thicker thumb pushes
        // the ruler further from the edge.
        const int iCentre = rcArea.top() + FEdgeSize + szThumb.height() / 2;
        return {rcArea.left(), iCentre - iBreadth / 2, rcArea.width(), iBreadth};
    }
    const int iBreadth = FImages[siVRuler].width();
    const int iCentre = rcArea.left() + FEdgeSize + szThumb.width() / 2;
    return {iCentre - iBreadth / 2, rcArea.top(), iBreadth, rcArea.height()};
}

int TmtRxCustomSlider::UsableLength() const
{
    const QRect rcRuler = RulerRect();
    const QSize szThumb = ThumbSize();
    // The thumb's leading edge travels the ruler length minus the thumb length: a 150 px ruler and
    // an 11 px thumb leave 139 px. The result is never negative.
    return std::max(0, FOrientation == soHorizontal ? rcRuler.width() - szThumb.width()
                                                    : rcRuler.height() - szThumb.height());
}

int TmtRxCustomSlider::PositionOfValue(qint64 AiValue) const
{
    const QRect rcArea = ClientArea();
    const int s = FOrientation == soHorizontal ? rcArea.left() : rcArea.top();
    const int L = UsableLength();
    const qint64 iRange = FMaxValue - FMinValue;
    // Gives the value's offset in proportion to the range: with L 139 and range 0..100, value 50
    // gives llround(69.5) = 70. A zero range puts the thumb at the start.
    const int iOffset =
        iRange > 0 ? int(std::llround(double(L) * double(AiValue - FMinValue) / double(iRange)))
                   : 0;
    // Vertical sliders count from the bottom, so the maximum sits at the top; the result is never
    // before the area's start.
    return std::max(s, FOrientation == soHorizontal ? s + iOffset : s + L - iOffset);
}

qint64 TmtRxCustomSlider::ValueOfPosition(int AiPosition) const
{
    const QRect rcArea = ClientArea();
    const int s = FOrientation == soHorizontal ? rcArea.left() : rcArea.top();
    const int L = UsableLength();
    // Mirrors a vertical position, so the horizontal formula applies to both; this undoes the
    // mapping in PositionOfValue.
    const int p = FOrientation == soHorizontal ? AiPosition : 2 * s + L - AiPosition;
    if (L <= 0)
        return FMinValue;
    qint64 iValue = std::llround(double(p - s) * double(FMaxValue - FMinValue) / double(L));
    // Without soSmooth the value snaps to the nearest multiple of the increment, counted from the
    // minimum.
    if (!(FOptions & soSmooth) && FIncrement > 0)
        iValue = std::llround(double(iValue) / double(FIncrement)) * FIncrement;
    // Positions outside the track map to the nearest end of the range.
    iValue = std::max<qint64>(iValue, 0) + FMinValue;
    return std::min(iValue, FMaxValue);
}

void TmtRxCustomSlider::UpdateThumb()
{
    const QSize szThumb = ThumbSize();
    const QRect rcArea = ClientArea();
    const int iPos = PositionOfValue(FValue);
    if (FOrientation == soHorizontal) {
        // The tick strip starts two pixels past the thumb, below it or to its right, and runs to
        // the area's edge.
        FThumbRect = QRect(iPos, rcArea.top() + FEdgeSize, szThumb.width(), szThumb.height());
        FPointsRect = QRect(rcArea.left(), FThumbRect.bottom() + 2, rcArea.width(),
                            std::max(0, rcArea.bottom() - FThumbRect.bottom() - 1));
    } else {
        FThumbRect = QRect(rcArea.left() + FEdgeSize, iPos, szThumb.width(), szThumb.height());
        FPointsRect = QRect(FThumbRect.right() + 2, rcArea.top(),
                            std::max(0, rcArea.right() - FThumbRect.right() - 1), rcArea.height());
    }
    // The ruler depends on the same geometry, so it is rebuilt on every thumb update, including
    // each resize.
    BuildRuler();
    update();
}

void TmtRxCustomSlider::BuildRuler()
{
    // The ruler picture is stretched from its middle so that its ends keep their look.
    const QRect rcRuler = RulerRect();
    // DrawRuler paints FRuler at this origin, unscaled.
    FRulerOrg = rcRuler.topLeft();
    const QImage &src = FImages[FOrientation == soHorizontal ? siHRuler : siVRuler];
    // An empty ruler rectangle or a null picture leaves FRuler null, and DrawRuler then skips it.
    if (rcRuler.isEmpty() || src.isNull()) {
        FRuler = QImage();
        return;
    }
    FRuler = QImage(rcRuler.size(), QImage::Format_ARGB32_Premultiplied);
    FRuler.fill(Qt::transparent);
    QPainter painter(&FRuler);
    if (FOrientation == soHorizontal) {
        // Each end piece is FEdgeSize long but at most half the picture: an 8 px picture with
        // FEdgeSize 2 copies 2 px at each end and stretches the middle 4 px across the rest.
        const int e = std::min(FEdgeSize, src.width() / 2);
        painter.drawImage(QRect(0, 0, e, src.height()), src, QRect(0, 0, e, src.height()));
        painter.drawImage(QRect(e, 0, rcRuler.width() - 2 * e, src.height()), src,
                          QRect(e, 0, src.width() - 2 * e, src.height()));
        painter.drawImage(QRect(rcRuler.width() - e, 0, e, src.height()), src,
                          QRect(src.width() - e, 0, e, src.height()));
    } else {
        const int e = std::min(FEdgeSize, src.height() / 2);
        painter.drawImage(QRect(0, 0, src.width(), e), src, QRect(0, 0, src.width(), e));
        painter.drawImage(QRect(0, e, src.width(), rcRuler.height() - 2 * e), src,
                          QRect(0, e, src.width(), src.height() - 2 * e));
        painter.drawImage(QRect(0, rcRuler.height() - e, src.width(), e), src,
                          QRect(0, src.height() - e, src.width(), e));
    }
}

// ---- painting --------------------------------------------------------------------------

void TmtRxCustomSlider::paintEvent(QPaintEvent *)
{
    // The back buffer is reused between paints and reallocated only when the size changes.
    if (FbmpBack.size() != size())
        FbmpBack = QPixmap(size());
    FbmpBack.fill(palette().color(backgroundRole()));
    {
        QPainter painter(&FbmpBack);
        // fDrawThumbBack decides whether the thumb lies beneath the ruler and ticks or above them.
        if (fDrawThumbBack)
            DrawThumb(painter);
        DrawRuler(painter);
        if (FOptions & soShowPoints)
            DrawPoints(painter);
        if (!fDrawThumbBack)
            DrawThumb(painter);
        if ((FOptions & soShowFocus) && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = ClientArea().adjusted(0, 0, -1, -1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
        // The bevel is drawn last, over the full widget rectangle, in the band that ClientArea
        // leaves free.
        if (FBevelStyle != bsNone)
            qDrawShadePanel(&painter, rect(), palette(), FBevelStyle == bsLowered, FBevelWidth);
    }
    QPainter(this).drawPixmap(0, 0, FbmpBack);
    if (OnPaint)
        OnPaint(this);
}

void TmtRxCustomSlider::DrawRuler(QPainter &APainter)
{
    if (!FRuler.isNull())
        APainter.drawImage(FRulerOrg, FRuler);
    const bool isHorizontal = FOrientation == soHorizontal;
    const QRect rcRuler = RulerRect();
    const QPoint ptCentre = FThumbRect.center();
    // The filled part runs from the ruler's start to the thumb centre; for a vertical slider it
    // runs from the centre down to the bottom, where the minimum is.
    QRect rcFill = isHorizontal ? QRect(rcRuler.left(), rcRuler.top(),
                                        ptCentre.x() - rcRuler.left(), rcRuler.height())
                                : QRect(rcRuler.left(), ptCentre.y(), rcRuler.width(),
                                        rcRuler.bottom() - ptCentre.y() + 1);
    const QImage &imgFill = isHorizontal ? FImageHRulerFill : FImageVRulerFill;
    if (!imgFill.isNull())
        APainter.drawImage(rcFill, imgFill);
    else
        APainter.fillRect(rcFill.adjusted(1, 1, -1, -1), palette().color(QPalette::Highlight));
    if (FisUseHeaderTail) {
        const QImage &imgHeader = isHorizontal ? FImageHHeader : FImageVHeader;
        const QImage &imgHeaderAlpha = isHorizontal ? FImageHHeaderAlpha : FImageVHeaderAlpha;
        const QImage &imgTail = isHorizontal ? FImageHTail : FImageVTail;
        const QImage &imgTailAlpha = isHorizontal ? FImageHTailAlpha : FImageVTailAlpha;
        // The header sits FnCuttingHeaderMargin pixels before the ruler's start; the tail's end
        // lands FnCuttingTailMargin pixels past the ruler's end.
        const QPoint ptHeader =
            rcRuler.topLeft() -
            (isHorizontal ? QPoint(FnCuttingHeaderMargin, 0) : QPoint(0, FnCuttingHeaderMargin));
        // The alpha variant, when set, is drawn instead of the plain picture.
        APainter.drawImage(ptHeader, imgHeaderAlpha.isNull() ? imgHeader : imgHeaderAlpha);
        const QPoint ptTail =
            isHorizontal
                ? QPoint(rcRuler.right() + 1 - imgTail.width() + FnCuttingTailMargin, rcRuler.top())
                : QPoint(rcRuler.left(),
                         rcRuler.bottom() + 1 - imgTail.height() + FnCuttingTailMargin);
        APainter.drawImage(ptTail, imgTailAlpha.isNull() ? imgTail : imgTailAlpha);
    }
}

void TmtRxCustomSlider::DrawThumb(QPainter &APainter)
{
    const bool isHorizontal = FOrientation == soHorizontal;
    const QImage &imgOver = isHorizontal ? FImageHThumbOver : FImageVThumbOver;
    // The hover picture replaces the thumb while the pointer is anywhere over the widget, not only
    // over the thumb.
    if (FbMouseEnter && !imgOver.isNull()) {
        APainter.drawImage(FThumbRect, imgOver);
        return;
    }
    const QImage &img = FImages[isHorizontal ? siHThumb : siVThumb];
    // The pressed half is shown only when the picture has two states and a drag holds the thumb.
    const int iState = FNumThumbStates == 2 && FThumbDown ? 1 : 0;
    APainter.drawImage(
        FThumbRect.topLeft(), img,
        QRect(iState * FThumbRect.width(), 0, FThumbRect.width(), FThumbRect.height()));
}

void TmtRxCustomSlider::DrawPoints(QPainter &APainter)
{
    // A set OnDrawPoints replaces the default ticks entirely.
    if (OnDrawPoints)
        OnDrawPoints(this, APainter);
    else
        DefaultDrawPoints(APainter, FIncrement, ciPointHeight, ciExtremePointHeight);
}

void TmtRxCustomSlider::DefaultDrawPoints(QPainter &APainter, qint64 AiPointsStep,
                                          int AiPointsHeight, int AiExtremePointsHeight)
{
    const qint64 iRange = FMaxValue - FMinValue;
    if (AiPointsStep <= 0 || iRange <= 0 || FPointsRect.isEmpty())
        return;
    // One tick every m steps, m being the smallest that leaves more than 3 pixels between ticks.
    const double dbPixelsPerStep = double(UsableLength()) * AiPointsStep / iRange;
    if (dbPixelsPerStep <= 0)
        return;
    // At 13.9 px per step, floor(3 / 13.9) + 1 is 1, a tick every step; at 0.5 px per step it is
    // 7, a tick every 7 steps, 3.5 px apart.
    const qint64 iEvery = qint64(std::floor(ciMinPointGap / dbPixelsPerStep)) + 1;
    APainter.setPen(palette().color(QPalette::WindowText));
    const bool isHorizontal = FOrientation == soHorizontal;
    const auto tick = [&](qint64 AiValue, int AiLength) {
        // Ticks line up with the thumb's centre at that value, not with its leading edge.
        const int iPos = PositionOfValue(AiValue) +
                         (isHorizontal ? FThumbRect.width() : FThumbRect.height()) / 2;
        if (isHorizontal)
            APainter.drawLine(iPos, FPointsRect.top(), iPos, FPointsRect.top() + AiLength - 1);
        else
            APainter.drawLine(FPointsRect.left(), iPos, FPointsRect.left() + AiLength - 1, iPos);
    };
    // The minimum gets a long tick; the loop stops short of the maximum, which then gets its own
    // long tick.
    for (qint64 v = FMinValue; v < FMaxValue; v += iEvery * AiPointsStep)
        tick(v, v == FMinValue ? AiExtremePointsHeight : AiPointsHeight);
    tick(FMaxValue, AiExtremePointsHeight);
}

// ---- input -----------------------------------------------------------------------------

void TmtRxCustomSlider::keyPressEvent(QKeyEvent *AEvent)
{
    TJumpMode mode = jmNone;
    // Keys act only without Shift, Ctrl or Alt and when the slider isn't read-only; arrows across
    // the orientation do nothing.
    if (!(AEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
        !FReadOnly) {
        const bool isHorizontal = FOrientation == soHorizontal;
        switch (AEvent->key()) {
        case Qt::Key_Home:
            mode = jmHome;
            break;
        case Qt::Key_End:
            mode = jmEnd;
            break;
        case Qt::Key_Right:
            mode = isHorizontal ? jmNext : jmNone;
            break;
        case Qt::Key_Left:
            mode = isHorizontal ? jmPrior : jmNone;
            break;
        case Qt::Key_Up:
            mode = isHorizontal ? jmNone : jmNext;
            break;
        case Qt::Key_Down:
            mode = isHorizontal ? jmNone : jmPrior;
            break;
        default:
            break;
        }
    }
    // Keys it does not handle go to QWidget, which ignores them so they pass on to the parent.
    if (mode == jmNone) {
        QWidget::keyPressEvent(AEvent);
        return;
    }
    AEvent->accept();
    Jump(mode);
    // OnChanged fires for every handled key, even when Jump left the value where it was.
    if (OnChanged)
        OnChanged(this);
}

void TmtRxCustomSlider::mousePressEvent(QMouseEvent *AEvent)
{
    // Any button sets FbMouseDown; only the left button starts a drag or a ruler jump.
    FbMouseDown = true;
    if (AEvent->button() == Qt::LeftButton) {
        const QPoint pt = AEvent->position().toPoint();
        const bool isHorizontal = FOrientation == soHorizontal;
        const QRect rcRulerHit =
            isHorizontal ? RulerRect().adjusted(0, -ciRulerHitMargin, 0, ciRulerHitMargin)
                         : RulerRect().adjusted(-ciRulerHitMargin, 0, ciRulerHitMargin, 0);
        // Pressing the thumb starts a drag, and FHit keeps the grab offset inside the thumb so the
        // thumb doesn't jump under the pointer.
        if (FThumbRect.contains(pt)) {
            setFocus(Qt::MouseFocusReason);
            if (!FReadOnly) {
                FSliding = true;
                FThumbDown = true;
                FHit = isHorizontal ? pt.x() - FThumbRect.left() : pt.y() - FThumbRect.top();
            }
        } else if (rcRulerHit.contains(pt) && !FReadOnly) {
            FTracking = true;
            grabMouse();
            const QRect rcRuler = RulerRect();
            // Scales the click coordinate over the ruler length against FMaxValue; a vertical
            // slider counts up from the bottom. For example, x 75 on a 150 px ruler with maximum
            // 100 gives 50.
            const double dbValue =
                isHorizontal
                    ? double(pt.x()) * FMaxValue / std::max(1, rcRuler.width())
                    : FMaxValue - double(pt.y()) * FMaxValue / std::max(1, rcRuler.height());
            SetValue(std::llround(dbValue));
        }
    }
    update();
    QWidget::mousePressEvent(AEvent);
}

void TmtRxCustomSlider::mouseMoveEvent(QMouseEvent *AEvent)
{
    const QPoint pt = AEvent->position().toPoint();
    FMousePos = pt;
    if (FSliding) {
        const bool isHorizontal = FOrientation == soHorizontal;
        const int s = isHorizontal ? ClientArea().left() : ClientArea().top();
        // The thumb's leading edge follows the pointer less the grab offset and is held within the
        // track.
        const int iPos = std::clamp((isHorizontal ? pt.x() : pt.y()) - FHit, s, s + UsableLength());
        const qint64 iValue = ValueOfPosition(iPos);
        const bool isChanged = iValue != FValue;
        // A drag writes FValue and moves the thumb directly, so the thumb follows the pointer
        // pixel by pixel while the value may snap; UpdateThumb on release realigns the two.
        FValue = iValue;
        if (isHorizontal)
            FThumbRect.moveLeft(iPos);
        else
            FThumbRect.moveTop(iPos);
        update();
        if (isChanged && OnChange)
            OnChange(this);
    }
    UpdateCursor(pt);
    QWidget::mouseMoveEvent(AEvent);
}

void TmtRxCustomSlider::mouseReleaseEvent(QMouseEvent *AEvent)
{
    FbMouseDown = false;
    if (AEvent->button() == Qt::LeftButton) {
        // Ending a drag snaps the thumb to its value's position and reports OnChanged once; ending
        // a ruler click releases the grab.
        if (FSliding) {
            FSliding = false;
            FThumbDown = false;
            UpdateThumb();
            if (OnChanged)
                OnChanged(this);
        } else if (FTracking) {
            FTracking = false;
            releaseMouse();
            if (OnChanged)
                OnChanged(this);
        }
    }
    update();
    QWidget::mouseReleaseEvent(AEvent);
}

void TmtRxCustomSlider::UpdateCursor(const QPoint &APos)
{
    // The pointing hand shows only over the thumb; elsewhere the widget's default cursor returns.
    if (FThumbRect.contains(APos))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TmtRxCustomSlider::enterEvent(QEnterEvent *AEvent)
{
    // DrawThumb checks this flag to choose the hover picture.
    FbMouseEnter = true;
    update();
    QWidget::enterEvent(AEvent);
}

void TmtRxCustomSlider::leaveEvent(QEvent *AEvent)
{
    FbMouseEnter = false;
    update();
    QWidget::leaveEvent(AEvent);
}

void TmtRxCustomSlider::focusInEvent(QFocusEvent *AEvent)
{
    FFocused = true;
    update();
    QWidget::focusInEvent(AEvent);
}

void TmtRxCustomSlider::focusOutEvent(QFocusEvent *AEvent)
{
    FFocused = false;
    update();
    QWidget::focusOutEvent(AEvent);
}

void TmtRxCustomSlider::resizeEvent(QResizeEvent *AEvent)
{
    // Geometry depends on the widget size, so the thumb, tick strip and ruler are rebuilt on each
    // resize.
    UpdateThumb();
    QWidget::resizeEvent(AEvent);
}

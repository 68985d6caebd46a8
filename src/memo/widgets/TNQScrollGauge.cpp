/*
 * Runs a slim scroll bar whose position is clamped to a range and whose handle length is set from
 * outside, directly or through pcApplyState with a state from fcGaugeState. A press records the
 * part hit in FPressPart. Button and track presses step once at once, and the repeat timer then
 * calls pcStepPressed until release. A handle press starts a drag that mouseMoveEvent turns into
 * positions. Every change of position goes through SetPosition.
 */
#include "TNQScrollGauge.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace {

// The first repeat comes 400 ms after the press and later ones every 50 ms. The handle is drawn at
// least 5 pixels long unless the track is shorter.
constexpr int nRepeatDelay = 400;
constexpr int nRepeatInterval = 50;
constexpr int nMinHandleLength = 5;

} // namespace

TNQScrollGauge::TNQScrollGauge(QWidget *AParent) : QWidget(AParent), FtmrRepeat(new QTimer(this))
{
    // The first timeout switches the interval to the faster rate, and each timeout performs one
    // step.
    connect(FtmrRepeat, &QTimer::timeout, this, [this] {
        FtmrRepeat->setInterval(nRepeatInterval);
        pcStepPressed();
    });
    setFixedWidth(nDefaultWidth);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TNQGaugeState TNQScrollGauge::fcGaugeState(int AnScrollMaximum, int AnScrollPosition,
                                           int AnGaugeClientHeight, int AnDocumentHeight,
                                           int AnEditorClientHeight, int AnButtonSize,
                                           int AnGaugeWidth)
{
    TNQGaugeState state;
    if (AnScrollMaximum > 0 && AnGaugeClientHeight > 0 && AnDocumentHeight > 0 &&
        AnEditorClientHeight > 0) {
        state.isEnabled = true;
        state.nMaximum = AnScrollMaximum;
        state.nPosition = AnScrollPosition;
        const double dPages = double(AnDocumentHeight) / double(AnEditorClientHeight);
        // Example: a gauge 200 high, a document 1000 high and an editor 250 high give 4 pages, and
        // 200 / 4 = 50. With 5-pixel buttons, 50 - (2 x 5 + 3) = 37. The result can be zero or
        // negative; fcDrawnHandleLength bounds it when drawing.
        state.nHandleSize =
            int(std::trunc(double(AnGaugeClientHeight) / dPages)) - 2 * AnButtonSize - 3;
    } else {
        state.nHandleSize = AnGaugeWidth;
    }
    return state;
}

QRect TNQScrollGauge::fcPlacement(const QRect &AEditorGeometry, int AnWindowClientWidth,
                                  int AnEditorClientHeight, int AnGaugeWidth)
{
    // Places the gauge two pixels in from the right edge and insets it two pixels at top and
    // bottom. A client width of 600, an editor at x 0 and a gauge 5 wide give x 593.
    return {AnWindowClientWidth + AEditorGeometry.left() - AnGaugeWidth - 2,
            AEditorGeometry.top() + 2, AnGaugeWidth, AnEditorClientHeight - 4};
}

void TNQScrollGauge::pcApplyState(const TNQGaugeState &AState)
{
    if (AState.isEnabled) {
        SetRange(0, AState.nMaximum);
        SetPosition(AState.nPosition);
    }
    SetHandleSize(AState.nHandleSize);
    setEnabled(AState.isEnabled);
}

void TNQScrollGauge::SetRange(int AnMin, int AnMax)
{
    FnMin = AnMin;
    // A maximum below the minimum is raised to it. The position is then clamped to the new range,
    // which can emit changed.
    FnMax = qMax(AnMin, AnMax);
    SetPosition(FnPosition);
    update();
}

void TNQScrollGauge::SetPosition(int AValue)
{
    const int nValue = qBound(FnMin, AValue, FnMax);
    if (nValue == FnPosition)
        return;
    FnPosition = nValue;
    update();
    emit changed(FnPosition);
}

void TNQScrollGauge::SetHandleSize(int AValue)
{
    FnHandleSize = AValue;
    update();
}

void TNQScrollGauge::SetButtonSize(int AValue)
{
    FnButtonSize = qMax(0, AValue);
    update();
}

void TNQScrollGauge::SetColor(const QColor &AValue)
{
    FcolColor = AValue;
    update();
}

QSize TNQScrollGauge::sizeHint() const
{
    return {nDefaultWidth, 100};
}

QRect TNQScrollGauge::fcTrackRect() const
{
    return rect().adjusted(0, FnButtonSize, 0, -FnButtonSize);
}

int TNQScrollGauge::fcDrawnHandleLength() const
{
    const int nTrack = fcTrackRect().height();
    // Keeps the handle at least 5 pixels long but never longer than the track; on a track shorter
    // than 5 the handle is the track's length.
    return qBound(qMin(nMinHandleLength, nTrack), FnHandleSize, qMax(nTrack, 0));
}

QRect TNQScrollGauge::fcHandleRect() const
{
    const QRect track = fcTrackRect();
    const int nLength = fcDrawnHandleLength();
    // A disabled gauge shows its handle at the top of the track.
    if (!isEnabled())
        return {track.left(), track.top(), track.width(), nLength};
    const int nFree = track.height() - nLength;
    const int nRange = FnMax - FnMin;
    // Maps the position linearly onto the free track. Range 0..100, position 50, a track of 90 and
    // a handle of 10 give 80 free pixels and an offset of 40.
    const int nOffset =
        nRange > 0 ? int(std::lround(double(FnPosition - FnMin) * nFree / nRange)) : 0;
    return {track.left(), track.top() + nOffset, track.width(), nLength};
}

bool TNQScrollGauge::fcIsRepeating() const
{
    return FtmrRepeat->isActive();
}

int TNQScrollGauge::fcSmallStep() const
{
    // The default is a twentieth of the range and at least 1: a range of 200 gives 10, a range of
    // 10 gives 1.
    return FnSmallChange > 0 ? FnSmallChange : qMax(1, (FnMax - FnMin) / 20);
}

int TNQScrollGauge::fcLargeStep() const
{
    return FnLargeChange > 0 ? FnLargeChange : qMax(1, (FnMax - FnMin) / 10);
}

TNQScrollGauge::TPressPart TNQScrollGauge::fcPartAt(const QPoint &APoint) const
{
    // Buttons are tested first, so near the ends they take precedence over the track and the
    // handle.
    if (APoint.y() < FnButtonSize)
        return ppButtonBefore;
    if (APoint.y() >= height() - FnButtonSize)
        return ppButtonAfter;
    const QRect handle = fcHandleRect();
    if (APoint.y() < handle.top())
        return ppTrackBefore;
    if (APoint.y() > handle.bottom())
        return ppTrackAfter;
    return ppHandle;
}

void TNQScrollGauge::pcStepPressed()
{
    switch (FPressPart) {
    case ppButtonBefore:
        SetPosition(FnPosition - fcSmallStep());
        break;
    case ppButtonAfter:
        SetPosition(FnPosition + fcSmallStep());
        break;
    case ppTrackBefore:
        // Paging stops once the handle reaches the pointer.
        if (fcHandleRect().top() > mapFromGlobal(QCursor::pos()).y() || !underMouse())
            SetPosition(FnPosition - fcLargeStep());
        break;
    case ppTrackAfter:
        // Steps only while the handle's bottom is above the pointer. Once the pointer leaves the
        // widget, underMouse is false and paging goes on regardless.
        if (fcHandleRect().bottom() < mapFromGlobal(QCursor::pos()).y() || !underMouse())
            SetPosition(FnPosition + fcLargeStep());
        break;
    // A handle press has no step, so a repeat stops here.
    default:
        FtmrRepeat->stop();
        break;
    }
}

void TNQScrollGauge::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(AEvent);
        return;
    }
    FPressPart = fcPartAt(AEvent->position().toPoint());
    if (FPressPart == ppHandle) {
        // A drag measures from where it started, not from the last move, so rounding does not
        // build up.
        FnDragStartY = AEvent->position().toPoint().y();
        FnDragStartPosition = FnPosition;
        return;
    }
    // The first step comes at once; repeats follow while the button is held.
    switch (FPressPart) {
    case ppButtonBefore:
        SetPosition(FnPosition - fcSmallStep());
        break;
    case ppButtonAfter:
        SetPosition(FnPosition + fcSmallStep());
        break;
    case ppTrackBefore:
        SetPosition(FnPosition - fcLargeStep());
        break;
    case ppTrackAfter:
        SetPosition(FnPosition + fcLargeStep());
        break;
    default:
        break;
    }
    FtmrRepeat->start(nRepeatDelay);
}

void TNQScrollGauge::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (FPressPart != ppHandle) {
        QWidget::mouseMoveEvent(AEvent);
        return;
    }
    const int nFree = fcTrackRect().height() - fcDrawnHandleLength();
    // When the handle fills the track there is no room to drag, and the division below needs nFree
    // above zero.
    if (nFree <= 0)
        return;
    const int nDelta = AEvent->position().toPoint().y() - FnDragStartY;
    // Converts pixels back to range units: 80 free pixels, a range of 100 and a pointer moved down
    // 20 give 25 more.
    SetPosition(FnDragStartPosition + int(std::lround(double(nDelta) * (FnMax - FnMin) / nFree)));
}

void TNQScrollGauge::mouseReleaseEvent(QMouseEvent *AEvent)
{
    FPressPart = ppNone;
    FtmrRepeat->stop();
    QWidget::mouseReleaseEvent(AEvent);
}

void TNQScrollGauge::wheelEvent(QWheelEvent *AEvent)
{
    if (!isEnabled())
        return;
    // A wheel notch is 120, so a delta under 120 gives no step. Each notch moves three small
    // steps, and rolling up moves backwards.
    const int nNotches = AEvent->angleDelta().y() / 120;
    if (nNotches != 0)
        SetPosition(FnPosition - nNotches * 3 * fcSmallStep());
    // Accepted even without a step, so the event does not go on to the parent.
    AEvent->accept();
}

void TNQScrollGauge::changeEvent(QEvent *AEvent)
{
    // Disabling the gauge mid-press ends the press, so neither the repeat nor a drag carries on.
    if (AEvent->type() == QEvent::EnabledChange && !isEnabled()) {
        FPressPart = ppNone;
        FtmrRepeat->stop();
    }
    QWidget::changeEvent(AEvent);
}

void TNQScrollGauge::pcPaintButton(QPainter &APainter, const QRect &ARect, bool AisUp) const
{
    if (ARect.height() <= 0)
        return;
    APainter.fillRect(ARect, FcolColor.lighter(115));
    const QColor colArrow = isEnabled() ? FcolColor.darker(220) : FcolColor.darker(130);
    const int nCentre = ARect.left() + ARect.width() / 2;
    // With a 5-pixel button at the top, the arrow's rows are y 1 and 2. The up arrow puts its tip
    // on the upper row and its base below it; the down arrow does the reverse.
    const int nTop = ARect.top() + (ARect.height() - 2) / 2;
    // A tiny triangle: one pixel at the tip, three below it.
    const int nTip = AisUp ? nTop : nTop + 1;
    const int nBase = AisUp ? nTop + 1 : nTop;
    APainter.fillRect(QRect(nCentre, nTip, 1, 1), colArrow);
    APainter.fillRect(QRect(nCentre - 1, nBase, 3, 1), colArrow);
}

void TNQScrollGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect track = fcTrackRect();
    painter.fillRect(rect(), FcolColor.lighter(125));
    painter.fillRect(track, QBrush(FcolColor.darker(115), Qt::Dense4Pattern));
    pcPaintButton(painter, QRect(0, 0, width(), FnButtonSize), true);
    pcPaintButton(painter, QRect(0, height() - FnButtonSize, width(), FnButtonSize), false);

    const QRect handle = fcHandleRect();
    if (handle.height() <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colHandle = isEnabled() ? FcolColor.darker(140) : FcolColor.darker(110);
    QPainterPath path;
    // Half-pixel insets put the antialiased one-pixel outline on pixel centres, so it stays inside
    // the handle.
    path.addRoundedRect(QRectF(handle).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.fillPath(path, colHandle);
    painter.setPen(colHandle.darker(140));
    painter.drawPath(path);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The grip is three lines two pixels apart around the centre, drawn only on a handle at least
    // 9 tall and 3 wide.
    if (handle.height() >= 9 && handle.width() >= 3) {
        const int nMid = handle.center().y();
        painter.setPen(colHandle.lighter(160));
        for (int y : {nMid - 2, nMid, nMid + 2})
            painter.drawLine(handle.left() + 1, y, handle.right() - 1, y);
    }
}

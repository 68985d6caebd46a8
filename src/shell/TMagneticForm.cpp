/*
 * Implements the snapping rules and the hooks into the owner window. The constructor puts an event
 * filter on the owner. On a button-less mouse move the filter hit-tests the pointer to show sizing
 * cursors. On a left press over a caption or border code it hands the pointer to the drag object,
 * whose loop proposes rectangles to the rules. fcFormHitTest records StartPos and WorkArea, which
 * pcMoving reads, and the filter calls it for every move and press, so both are current when a
 * drag starts.
 */
#include "TMagneticForm.h"

#include "TMagneticDrag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {
// Rounds to the nearest integer, halves to the even neighbour.
int roundEven(double AValue)
{
    // std::nearbyint follows the current floating-point rounding mode, round-to-nearest by
    // default, so 150.5 becomes 150 and 151.5 becomes 152.
    return int(std::nearbyint(AValue));
}

Qt::CursorShape cursorFor(int AnHitCode)
{
    switch (AnHitCode) {
    case TMagneticForm::HTLEFT:
    case TMagneticForm::HTRIGHT:
        return Qt::SizeHorCursor;
    case TMagneticForm::HTTOP:
    case TMagneticForm::HTBOTTOM:
        return Qt::SizeVerCursor;
    case TMagneticForm::HTTOPLEFT:
    case TMagneticForm::HTBOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case TMagneticForm::HTTOPRIGHT:
    case TMagneticForm::HTBOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Relies on the border codes HTLEFT..HTBOTTOMRIGHT being the contiguous values 10 to 17.
bool isBorder(int AnHitCode)
{
    return AnHitCode >= TMagneticForm::HTLEFT && AnHitCode <= TMagneticForm::HTBOTTOMRIGHT;
}
} // namespace

// Without an owner it returns before creating FDrag, so pcStartDrag returns false and IsDragging
// stays false. The ratio starts as the window's initial width and height. Mouse tracking is needed
// because the filter only hit-tests moves made with no button down.
TMagneticForm::TMagneticForm(QWidget *AOwner) : QObject(AOwner), fForm(AOwner)
{
    if (!fForm)
        return;
    fResize.Ratio().SetWidth(fForm->width());
    fResize.Ratio().SetHeight(fForm->height());
    if (fForm->windowFlags().testFlag(Qt::FramelessWindowHint))
        fAlwaysMoveable = true;
    FDrag = new TMagneticDrag(this, fForm);
    fForm->setMouseTracking(true); // the sizing cursors follow the pointer over the borders
    fForm->installEventFilter(this);
}

TMagneticForm::~TMagneticForm() = default;

// Turning it off also removes a sizing cursor the filter set, because the filter no longer runs to
// reset it.
void TMagneticForm::SetEnable(bool AValue)
{
    fEnable = AValue;
    if (!fEnable && FisCursorSet && fForm) {
        fForm->unsetCursor();
        FisCursorSet = false;
    }
}

// Left and right win over top and bottom, so corners come only from those two branches. For
// example, with border 5 and a 200x100 client, (2, 2) gives HTTOPLEFT and (197, 50) gives HTRIGHT.
// A frameless owner's client area then becomes a caption.
int TMagneticForm::fcHitTest(const QPoint &AClientPos, const QSize &AClientSize, int AnResult) const
{
    int result = AnResult;
    if (fResize.Enabled()) {
        const int b = fResize.BorderWidth();
        const int x = AClientPos.x();
        const int y = AClientPos.y();
        const bool isLeft = x < b;
        const bool isRight = x >= AClientSize.width() - b;
        const bool isTop = y < b;
        const bool isBottom = y > AClientSize.height() - b;
        if (isLeft)
            result = isTop ? HTTOPLEFT : isBottom ? HTBOTTOMLEFT : HTLEFT;
        else if (isRight)
            result = isTop ? HTTOPRIGHT : isBottom ? HTBOTTOMRIGHT : HTRIGHT;
        else if (isTop)
            result = HTTOP;
        else if (isBottom)
            result = HTBOTTOM;
    }
    if (result == HTCLIENT && fAlwaysMoveable)
        result = HTCAPTION;
    return result;
}

int TMagneticForm::fcFormHitTest(const QPoint &AScreenPos, int AnResult)
{
    if (!fEnable || !fForm)
        return AnResult;
    StartPos = AScreenPos - fForm->frameGeometry().topLeft();
    WorkArea = fcPrimaryWorkArea();
    return fcHitTest(fForm->mapFromGlobal(AScreenPos), fForm->size(), AnResult);
}

// Only corner edges force the width. A left corner moves the left side and keeps the right side
// fixed. For example, with ratio 2, height 101 and a 150-wide rectangle at left 0, w = 202 and the
// new left is 0 + 150 - 202 = -52.
void TMagneticForm::pcSizing(int AnEdge, QRect &ARect) const
{
    const TRatio &ratio = fResize.Ratio();
    if (!fEnable || !ratio.Enabled() || ratio.AspectRatio() == 0)
        return;
    const int h = ARect.height();
    const int w = roundEven(double(ratio.AspectRatio()) * h);
    switch (AnEdge) {
    case WMSZ_BOTTOMRIGHT:
    case WMSZ_TOPRIGHT:
        ARect.setWidth(w);
        break;
    case WMSZ_BOTTOMLEFT:
    case WMSZ_TOPLEFT:
        ARect.setLeft(ARect.left() + ARect.width() - w);
        break;
    default:
        break; // an edge alone leaves the ratio free
    }
}

void TMagneticForm::pcMoving(QRect &ARect, const QPoint &ACursor) const
{
    if (!fEnable)
        return;
    // Edges as the rules state them: right and bottom lie just outside the rectangle.
    const QSize size = fForm ? fForm->frameGeometry().size() : ARect.size();
    const int width = size.width();
    const int height = size.height();
    const QRect &W = WorkArea;
    const int wLeft = W.left();
    const int wTop = W.top();
    const int wRight = W.left() + W.width();
    const int wBottom = W.top() + W.height();
    int left = ARect.left();
    int top = ARect.top();
    int right = ARect.left() + ARect.width();
    int bottom = ARect.top() + ARect.height();
    const TMargin &m = fMargin;

    // Both bounds are exclusive. With the default margins and a work area starting at 0, a left of
    // -29 to 29 snaps to 0, while 30 stays.
    if (wLeft - m.LeftMin() < left && left < wLeft + m.LeftMax()) {
        left = wLeft;
        right = wLeft + width;
    }
    if (wTop - m.TopMin() < top && top < wTop + m.TopMax()) {
        top = wTop;
        bottom = wTop + height;
    }
    // Right after left and bottom after top: a window that fits both zones ends flush with
    // the right or bottom edge.
    const int dRight = wRight - right;
    if (-m.RightMin() < dRight && dRight < m.RightMax()) {
        left = wRight - width;
        right = wRight;
    }
    const int dBottom = wBottom - bottom;
    if (-m.BottomMin() < dBottom && dBottom < m.BottomMax()) {
        top = wBottom - height;
        bottom = wBottom;
    }
    // The move goes on from the rectangle returned, so a snapped window would stay caught;
    // once the pointer is clearly away from its grab point, the window jumps back under it.
    const int dx = ACursor.x() - left - StartPos.x();
    if (dx > 2 * m.LeftMax() || dx < -2 * m.LeftMin()) {
        left = ACursor.x() - StartPos.x();
        right = left + width;
    }
    const int dy = ACursor.y() - top - StartPos.y();
    if (dy > 2 * m.TopMax() || dy < -2 * m.TopMin()) {
        top = ACursor.y() - StartPos.y();
        bottom = top + height;
    }
    ARect = QRect(left, top, right - left, bottom - top);
    if (fOnMovingEvent)
        fOnMovingEvent(const_cast<TMagneticForm *>(this), ARect);
}

bool TMagneticForm::pcStartDrag(QWidget *AGrabber, int AnHitCode, const QPoint &APressPos)
{
    return FDrag && FDrag->pcStart(AGrabber, AnHitCode, APressPos);
}

bool TMagneticForm::IsDragging() const
{
    return FDrag && FDrag->IsActive();
}

QRect TMagneticForm::fcPrimaryWorkArea()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the result is an empty rectangle at the origin, and pcMoving then
    // snaps to those edges.
    return screen ? screen->availableGeometry() : QRect();
}

bool TMagneticForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only the window's own surface, as only it would receive the window's hit tests.
    if (!fEnable || AWatched != fForm || IsDragging())
        return QObject::eventFilter(AWatched, AEvent);
    // Steps aside while a drag runs, so the drag object alone sees the pointer.
    if (AEvent->type() == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        if (mouse->buttons() == Qt::NoButton) {
            const int code = fcFormHitTest(mouse->globalPosition().toPoint());
            if (isBorder(code)) {
                fForm->setCursor(cursorFor(code));
                FisCursorSet = true;
            } else if (FisCursorSet) {
                fForm->unsetCursor();
                FisCursorSet = false;
            }
        }
    } else if (AEvent->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->globalPosition().toPoint();
            const int code = fcFormHitTest(at);
            // Returning true consumes the press, so the window itself never receives the press
            // that started a drag.
            if ((code == HTCAPTION || isBorder(code)) && pcStartDrag(fForm, code, at))
                return true;
        }
    }
    return QObject::eventFilter(AWatched, AEvent);
}

/*
 * Runs a window move or resize by hand. pcStart grabs the mouse and keyboard on a grabber widget,
 * records the start rectangle and filters the grabber's events. Each mouse move goes to pcFollow,
 * which works out the new rectangle, lets TMagneticForm adjust it through pcMoving or pcSizing,
 * and applies it. The drag ends in pcEnd on the left release, on a move without the button, on
 * Escape (which restores the start rectangle and reports a refusal), on hiding, on pcStop, or when
 * the watch timer sees that the grab or the button is lost. pcEnd releases the grabs and filters
 * and emits finished.
 */
#include "TMagneticDrag.h"

#include "NQPointer.h"
#include "TMagneticForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// A lost grab shows up at the latest this long after it happened.
constexpr int kWatchInterval = 100;

// HTLEFT maps to WMSZ_LEFT, and each later hit code maps to the edge the same number of steps
// further on.
int sizingEdge(int AnHitCode)
{
    // The border hit codes and the sizing edges come in the same order.
    return AnHitCode - TMagneticForm::HTLEFT + TMagneticForm::WMSZ_LEFT;
}
} // namespace

TMagneticDrag::TMagneticDrag(TMagneticForm *AMagnetic, QWidget *AForm)
    : QObject(AMagnetic), FMagnetic(AMagnetic), FForm(AForm), FtmrWatch(new QTimer(this))
{
    FtmrWatch->setInterval(kWatchInterval);
    connect(FtmrWatch, &QTimer::timeout, this, &TMagneticDrag::tmrWatchTimer);
}

bool TMagneticDrag::pcStart(QWidget *AGrabber, int AnHitCode, const QPoint &APressPos)
{
    // Refused while a drag runs or when the grabber or the window is hidden.
    if (IsActive() || !AGrabber || !AGrabber->isVisible() || !FForm->isVisible())
        return false;
    const bool isMove = AnHitCode == TMagneticForm::HTCAPTION;
    // Only the caption and the border codes from HTLEFT to HTBOTTOMRIGHT start a drag.
    if (!isMove && (AnHitCode < TMagneticForm::HTLEFT || AnHitCode > TMagneticForm::HTBOTTOMRIGHT))
        return false;
    FGrabber = AGrabber;
    FnHitCode = AnHitCode;
    FrcStart = FForm->frameGeometry();
    FrcCurrent = FrcStart;
    FptPress = APressPos;
    FptLast = APressPos;
    FnSteps = 0;
    AGrabber->installEventFilter(this);
    // The window is filtered as well when the grabber is one of its controls, so that its hiding
    // is heard.
    if (AGrabber != FForm)
        FForm->installEventFilter(this);
    AGrabber->grabMouse();
    AGrabber->grabKeyboard();
    FtmrWatch->start();
    emit started();
    // The pointer may already be some way from the press (a drag threshold): catch up.
    pcFollow(QCursor::pos());
    return true;
}

void TMagneticDrag::pcStop()
{
    if (IsActive())
        pcEnd(true);
}

void TMagneticDrag::pcFollow(const QPoint &APos)
{
    // A move adds the pointer's step to the rectangle last applied, so an offset from snapping
    // carries on: at (100, 100) with a step of (5, 0) the rectangle goes to (105, 100) before
    // pcMoving.
    if (FnHitCode == TMagneticForm::HTCAPTION) {
        // Like the system's loop, the move goes on from the rectangle last applied.
        QRect rect = FrcCurrent.translated(APos - FptLast);
        FMagnetic->pcMoving(rect, APos);
        // The window moves only when the top-left changes; FnSteps counts the steps actually
        // applied.
        if (rect.topLeft() != FForm->frameGeometry().topLeft()) {
            FForm->move(rect.topLeft());
            ++FnSteps;
        }
        FrcCurrent = rect;
    } else {
        // A resize is worked out again from the start rectangle and the whole pointer offset, not
        // step by step.
        const QPoint d = APos - FptPress;
        const QSize least = FForm->minimumSize().expandedTo(QSize(1, 1));
        const QSize most = FForm->maximumSize();
        QRect rect = FrcStart;
        const int code = FnHitCode;
        const auto isOn = [code](std::initializer_list<int> ACodes) {
            return std::find(ACodes.begin(), ACodes.end(), code) != ACodes.end();
        };
        using M = TMagneticForm;
        // The right edge stays put and the width stays within least and most: right 399, least
        // width 50 and d.x 280 bound the left at 399 + 1 - 50 = 350.
        if (isOn({M::HTLEFT, M::HTTOPLEFT, M::HTBOTTOMLEFT}))
            rect.setLeft(qBound(FrcStart.right() + 1 - most.width(), FrcStart.left() + d.x(),
                                FrcStart.right() + 1 - least.width()));
        if (isOn({M::HTRIGHT, M::HTTOPRIGHT, M::HTBOTTOMRIGHT}))
            rect.setWidth(qBound(least.width(), FrcStart.width() + d.x(), most.width()));
        if (isOn({M::HTTOP, M::HTTOPLEFT, M::HTTOPRIGHT}))
            rect.setTop(qBound(FrcStart.bottom() + 1 - most.height(), FrcStart.top() + d.y(),
                               FrcStart.bottom() + 1 - least.height()));
        if (isOn({M::HTBOTTOM, M::HTBOTTOMLEFT, M::HTBOTTOMRIGHT}))
            rect.setHeight(qBound(least.height(), FrcStart.height() + d.y(), most.height()));
        FMagnetic->pcSizing(sizingEdge(code), rect);
        if (rect != FForm->geometry()) {
            FForm->setGeometry(rect);
            ++FnSteps;
        }
        FrcCurrent = rect;
    }
    FptLast = APos;
}

void TMagneticDrag::pcEnd(bool AisAccepted)
{
    FtmrWatch->stop();
    QWidget *grabber = FGrabber;
    FGrabber = nullptr;
    if (grabber) {
        grabber->removeEventFilter(this);
        // Only grabs this widget still holds are released; a popup may have taken them.
        if (QWidget::mouseGrabber() == grabber)
            grabber->releaseMouse();
        if (QWidget::keyboardGrabber() == grabber)
            grabber->releaseKeyboard();
    }
    // Removing a filter that was never installed does nothing, so this is done even when the
    // grabber is the window.
    FForm->removeEventFilter(this);
    emit finished(AisAccepted);
}

bool TMagneticDrag::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (!IsActive())
        return QObject::eventFilter(AWatched, AEvent);
    if (AWatched != FGrabber) { // the window, when a control of it has the pointer
        if (AWatched == FForm && AEvent->type() == QEvent::Hide)
            pcEnd(true);
        return QObject::eventFilter(AWatched, AEvent);
    }
    switch (AEvent->type()) {
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        // A move without the left button means the release went to someone else.
        if (mouse->buttons() & Qt::LeftButton)
            pcFollow(mouse->globalPosition().toPoint());
        else
            pcEnd(true); // the release went elsewhere
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        if (mouse->button() == Qt::LeftButton) {
            pcFollow(mouse->globalPosition().toPoint());
            pcEnd(true);
        }
        return true;
    }
    // Other presses, wheel turns and key releases are swallowed while the drag runs.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyRelease:
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(AEvent)->key() == Qt::Key_Escape) {
            // Escape puts the window back where the drag began and ends it as refused.
            if (FnHitCode == TMagneticForm::HTCAPTION)
                FForm->move(FrcStart.topLeft());
            else
                FForm->setGeometry(FrcStart);
            pcEnd(false);
        }
        return true;
    case QEvent::Hide:
        pcEnd(true);
        // Not consumed, so the grabber still handles its own hiding.
        return false;
    default:
        return QObject::eventFilter(AWatched, AEvent);
    }
}

void TMagneticDrag::tmrWatchTimer()
{
    // Another widget took the grab (a popup), the window went away, or the button came up
    // where we did not hear of it: the drag is over.
    const bool isGrabbed =
        QWidget::mouseGrabber() == FGrabber && !QApplication::activePopupWidget();
    // A window whose handle is not exposed counts as gone.
    const bool isShown =
        FForm->isVisible() && (!FForm->windowHandle() || FForm->windowHandle()->isExposed());
    // Any of the three failing ends the drag as accepted, at the place it reached.
    if (!isGrabbed || !isShown || !fcIsButtonDown())
        pcEnd(true);
}

bool TMagneticDrag::fcIsButtonDown() const
{
    return NQPointer::fcIsLeftButtonDown(FForm);
}

#include "TMemoAutoHide.h"

#include "IMemoHost.h"
#include "TfrmAutoHide.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

TMemoAutoHide::TMemoAutoHide(QWidget *AWindow, IMemoHost *AHost, QAction *AmnuAutoHide)
    : QObject(AWindow), FWindow(AWindow), FMain(AHost), FmnuAutoHide(AmnuAutoHide),
      FtmrVisible(new QTimer(this))
{
    // Runs only while the memo waits hidden.
    FtmrVisible->setInterval(kVisibleInterval);
    connect(FtmrVisible, &QTimer::timeout, this, &TMemoAutoHide::tmrVisibleTimer);
    connect(FmnuAutoHide, &QAction::triggered, this, &TMemoAutoHide::mnuAutoHideClick);
}

void TMemoAutoHide::pcWatch(QWidget *AControl)
{
    AControl->setMouseTracking(true);
    AControl->installEventFilter(this);
}

bool TMemoAutoHide::IsWaiting() const
{
    return FtmrVisible->isActive();
}

bool TMemoAutoHide::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::MouseMove && FmnuAutoHide->isChecked()) {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        pcAutoHideCheck(mouse->modifiers(), mouse->buttons());
    }
    return QObject::eventFilter(AWatched, AEvent);
}

void TMemoAutoHide::pcAutoHideCheck(Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons)
{
    if (!FmnuAutoHide->isChecked())
        return;
    // With the left button down the user is dragging the memo or selecting its text, having
    // come in with Ctrl: the memo must not vanish from under that.
    if (AButtons & Qt::LeftButton)
        return;
    const bool isCtrl = (AModifiers & ~Qt::KeypadModifier) == Qt::ControlModifier &&
                        (AButtons == Qt::NoButton || AButtons == Qt::RightButton);
    if (isCtrl) {
        FtmrVisible->stop();
        pcShowAgain();
        return;
    }
    FWindow->hide();
    FtmrVisible->start();
}

void TMemoAutoHide::tmrVisibleTimer()
{
    // Both edges count as inside.
    const QPoint p = QCursor::pos();
    const QRect r = FWindow->frameGeometry();
    const bool isInside = r.left() <= p.x() && p.x() <= r.left() + r.width() && r.top() <= p.y() &&
                          p.y() <= r.top() + r.height();
    if (isInside)
        return;
    FtmrVisible->stop();
    pcShowAgain();
}

void TMemoAutoHide::pcShowAgain()
{
    if (FWindow->isVisible())
        return;
    // Coming back must not take the focus from what the user is working in.
    const bool wasWithoutActivating = FWindow->testAttribute(Qt::WA_ShowWithoutActivating);
    FWindow->setAttribute(Qt::WA_ShowWithoutActivating, true);
    FWindow->show();
    FWindow->setAttribute(Qt::WA_ShowWithoutActivating, wasWithoutActivating);
}

void TMemoAutoHide::mnuAutoHideClick(bool AisChecked)
{
    if (!AisChecked) {
        if (FtmrVisible->isActive()) {
            FtmrVisible->stop();
            pcShowAgain();
        }
        return;
    }
    if (FMain->fcGetAutoHide())
        return;
    TfrmAutoHide dialog; // owned by nobody: it belongs to no memo
    dialog.exec();
    if (dialog.chkNeverShow->isChecked())
        FMain->pcSetAutoHide(true);
}

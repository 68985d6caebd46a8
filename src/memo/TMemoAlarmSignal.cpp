#include "TMemoAlarmSignal.h"

#include "NQWindowHints.h"
#include "TNQBlinkLabel.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

TMemoAlarmSignal::TMemoAlarmSignal(QWidget *AWindow, TNQBlinkLabel *AlblMove)
    : QObject(AWindow), FWindow(AWindow), FlblMove(AlblMove), FtmrAlarmAction(new QTimer(this))
{
    FtmrAlarmAction->setInterval(kBlinkInterval);
    connect(FtmrAlarmAction, &QTimer::timeout, this, &TMemoAlarmSignal::tmrAlarmActionTimer);
}

bool TMemoAlarmSignal::IsSignalling() const
{
    return FtmrAlarmAction->isActive();
}

void TMemoAlarmSignal::pcStart(int AnDisplayType)
{
    if (IsSignalling())
        return;
    FnDisplayType = AnDisplayType;
    if (AnDisplayType == dtBlink)
        FtmrAlarmAction->setInterval(kBlinkInterval);
    else if (AnDisplayType == dtShake)
        FtmrAlarmAction->setInterval(kShakeInterval);
    FnShakeSign = 2;
    FptBeforeShake = FWindow->pos();
    // Shown again every second while blinking: it must not take the focus from the user's
    // work each time.
    FWindow->setAttribute(Qt::WA_ShowWithoutActivating, true);
    FlblMove->SetBlinking(true);
    FtmrAlarmAction->start();
    qApp->installEventFilter(this); // to see a modal dialog opened while ringing
}

void TMemoAlarmSignal::pcYieldToModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible())
        NQWindowHints::raiseToTop(modal);
}

bool TMemoAlarmSignal::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::Show && AWatched->isWidgetType()) {
        const auto *widget = static_cast<QWidget *>(AWatched);
        // Once it is mapped: the window manager puts a new window at the top of its own band.
        if (widget->isWindow() && widget->isModal())
            QTimer::singleShot(0, this, &TMemoAlarmSignal::pcYieldToModal);
    }
    return false;
}

void TMemoAlarmSignal::pcStop()
{
    if (!IsSignalling())
        return;
    FtmrAlarmAction->stop();
    qApp->removeEventFilter(this);
    FlblMove->SetBlinking(false);
    FWindow->setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (FnDisplayType == dtShake)
        FWindow->move(FptBeforeShake);
    if (!FWindow->isVisible())
        FWindow->show();
}

void TMemoAlarmSignal::tmrAlarmActionTimer()
{
    switch (FnDisplayType) {
    case dtBlink:
        FWindow->setVisible(!FWindow->isVisible());
        if (FWindow->isVisible())
            pcYieldToModal(); // shown again at the top of the band
        break;
    case dtShake:
        FnShakeSign = -FnShakeSign;
        FWindow->move(FWindow->x() + FnShakeSign, FWindow->y());
        break;
    default:
        break;
    }
}

#include "TMemoAlarmSignal.h"

#include "NQWindowHints.h"
#include "TNQBlinkLabel.h"

#include <QApplication>
#include <QPointer>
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
    FYieldedTo = QApplication::activeModalWidget(); // yielded to as the ringing began
}

void TMemoAlarmSignal::pcYieldToModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible())
        NQWindowHints::raiseToTop(modal);
}

void TMemoAlarmSignal::pcStop()
{
    if (!IsSignalling())
        return;
    FtmrAlarmAction->stop();
    FlblMove->SetBlinking(false);
    FWindow->setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (FnDisplayType == dtShake)
        FWindow->move(FptBeforeShake);
    if (!FWindow->isVisible())
        FWindow->show();
}

void TMemoAlarmSignal::tmrAlarmActionTimer()
{
    bool isReshown = false;
    switch (FnDisplayType) {
    case dtBlink:
        FWindow->setVisible(!FWindow->isVisible());
        isReshown = FWindow->isVisible(); // shown again at the top of the band
        break;
    case dtShake:
        FnShakeSign = -FnShakeSign;
        FWindow->move(FWindow->x() + FnShakeSign, FWindow->y());
        break;
    default:
        break;
    }
    // A modal dialog opened while ringing is found at the next tick, not by watching every
    // window of the program.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal != FYieldedTo || (isReshown && modal)) {
        FYieldedTo = modal;
        pcYieldToModal();
    }
}

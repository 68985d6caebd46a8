/*
 * Drives a QTextEdit's vertical scroll bar from a timer whose interval, step and mode come from
 * two spin boxes and a combo box. Each tick adds the step spin box's value to the bar, so the sign
 * of that value is the direction. The up-and-down mode flips the sign at either end, and the two
 * downward modes force it positive. FisAccepted remembers the menu switch, so that a change of
 * interval can restart or stop the timer.
 */
#include "TMemoAutoScroll.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

TMemoAutoScroll::TMemoAutoScroll(QObject *AParent, QTextEdit *AEditor, QAction *AmnuUseAutoScroll,
                                 QSpinBox *AedtAutoScrollTimer, QSpinBox *AedtAutoScollRange,
                                 QComboBox *AcboAutoScollMode)
    : QObject(AParent), Frve(AEditor), FmnuUseAutoScroll(AmnuUseAutoScroll),
      FedtAutoScrollTimer(AedtAutoScrollTimer), FedtAutoScollRange(AedtAutoScollRange),
      FcboAutoScollMode(AcboAutoScollMode), FtmrAutoScroll(new QTimer(this))
{
    FtmrAutoScroll->setInterval(FedtAutoScrollTimer->value());
    connect(FtmrAutoScroll, &QTimer::timeout, this, &TMemoAutoScroll::tmrAutoScrollTimer);
    connect(FmnuUseAutoScroll, &QAction::triggered, this, &TMemoAutoScroll::SetAutoScroll);
    connect(FedtAutoScrollTimer, &QSpinBox::valueChanged, this,
            &TMemoAutoScroll::edtAutoScrollTimerChange);
    connect(FcboAutoScollMode, &QComboBox::currentIndexChanged, this,
            &TMemoAutoScroll::cboAutoScollModeChange);
    connect(FedtAutoScollRange, &QSpinBox::valueChanged, this, &TMemoAutoScroll::optionChanged);
}

void TMemoAutoScroll::SetAutoScroll(bool AisAccept)
{
    FisAccepted = AisAccept;
    // A zero interval would fire without pause: that is no scroll speed, so nothing runs.
    if (AisAccept && FtmrAutoScroll->interval() > 0)
        FtmrAutoScroll->start();
    else
        FtmrAutoScroll->stop();
}

bool TMemoAutoScroll::IsRunning() const
{
    return FtmrAutoScroll->isActive();
}

void TMemoAutoScroll::edtAutoScrollTimerChange(int AnValue)
{
    // Negative values clamp to 0, and SetAutoScroll then keeps the timer stopped.
    FtmrAutoScroll->setInterval(qMax(0, AnValue));
    SetAutoScroll(FisAccepted);
    emit optionChanged();
}

void TMemoAutoScroll::cboAutoScollModeChange(int AnIndex)
{
    // The downward modes need a positive step, so a step left at -5 by the up-and-down mode
    // becomes 5.
    if (AnIndex == amTopDown || AnIndex == amTopDownRepeat)
        FedtAutoScollRange->setValue(qAbs(FedtAutoScollRange->value()));
    emit optionChanged();
}

void TMemoAutoScroll::tmrAutoScrollTimer()
{
    QScrollBar *bar = Frve->verticalScrollBar();
    const int V = bar->value();
    const int H = Frve->viewport()->height();
    const int D = int(Frve->document()->documentLayout()->documentSize().height());
    // The end is in view. The scroll bar cannot go past it, so reaching it is what counts;
    // its own maximum settles a pixel of rounding between the two heights.
    const bool isPastEnd = V + H >= D || V >= bar->maximum();
    switch (FcboAutoScollMode->currentIndex()) {
    case amTopDown:
        if (isPastEnd)
            FmnuUseAutoScroll->trigger(); // the user's own switch: normally turns it off
        pcScroll();
        break;
    case amTopDownRepeat:
        if (isPastEnd)
            bar->setValue(0);
        pcScroll();
        break;
    case amUpAndDown:
        if (isPastEnd || V < 1)
            FedtAutoScollRange->setValue(-FedtAutoScollRange->value());
        pcScroll();
        break;
    default:
        break;
    }
}

void TMemoAutoScroll::pcScroll()
{
    QScrollBar *bar = Frve->verticalScrollBar();
    // QScrollBar clamps the sum to its range, so a step past either end stops at that end.
    bar->setValue(bar->value() + FedtAutoScollRange->value());
}

/*
 * Binds the slider to a media graph through the graph's notifier list. The graph reports its state
 * through ControlEvent, and while it plays a QTimer runs TimerTick, which rescales the slider to
 * the stream and moves the thumb. Releasing the left button seeks to the slider's value.
 */
#include "TmtDSRXSlider.h"

#include "TFilterGraph.h"

#include <QMouseEvent>

TmtDSRXSlider::TmtDSRXSlider(QWidget *AParent) : TmtRXSlider(AParent)
{
    FTimer.setInterval(int(FInterval));
    connect(&FTimer, &QTimer::timeout, this, &TmtDSRXSlider::TimerTick);
}

TmtDSRXSlider::~TmtDSRXSlider()
{
    FTimer.stop();
    SetFilterGraph(nullptr);
}

void TmtDSRXSlider::SetFilterGraph(TFilterGraph *AGraph)
{
    if (FFilterGraph == AGraph)
        return;
    if (FFilterGraph)
        FFilterGraph->RemoveNotifier(this);
    FFilterGraph = AGraph;
    // A graph that is not yet active gets no seeking target; ceActive supplies it later.
    FMediaSeeking = AGraph && AGraph->Active() ? AGraph : nullptr;
    if (FFilterGraph)
        FFilterGraph->AddNotifier(this);
    else
        FTimer.stop();
}

void TmtDSRXSlider::SetTimerInterval(quint32 AiInterval)
{
    // An interval of 0 becomes 1, which also keeps TimerTick's divisions off zero.
    FInterval = std::max<quint32>(AiInterval, 1);
    FTimer.setInterval(int(FInterval));
}

void TmtDSRXSlider::ControlEvent(TControlEvent AEvent)
{
    switch (AEvent) {
    case ceActive:
        FMediaSeeking = FFilterGraph;
        break;
    case ceDeactive:
        FMediaSeeking = nullptr;
        break;
    case cePlay:
        if (isEnabled())
            FTimer.start();
        break;
    case cePause:
    case ceStop:
        FTimer.stop();
        break;
    // Both pointers are dropped without RemoveNotifier, so the destructor's
    // SetFilterGraph(nullptr) then returns early.
    case ceRemoved:
        FTimer.stop();
        FMediaSeeking = nullptr;
        FFilterGraph = nullptr;
        break;
    }
}

void TmtDSRXSlider::GraphEvent(int AiEvent, qintptr, qintptr)
{
    if (AiEvent == TFilterGraph::ciEC_CLOCK_CHANGED && FMediaSeeking)
        FMediaSeeking->SetCurrentPosition(0); // the stop stays at the end
}

void TmtDSRXSlider::TimerTick()
{
    qint64 iDuration = 0, iPosition = 0;
    if (!FMediaSeeking || FMouseDown || !FMediaSeeking->GetDuration(iDuration) ||
        !FMediaSeeking->GetCurrentPosition(iPosition))
        return;
    // Graph times are in 100 ns units, so dividing by 10000 gives milliseconds; a 180 s stream
    // with a 1000 ms interval gives a range of 0 to 180.
    const qint64 iDurationMs = iDuration / 10000;
    const qint64 iPositionMs = iPosition / 10000;
    SetMinValue(0);
    SetMaxValue(iDurationMs / FInterval);
    SetValue(iPositionMs / FInterval);
    if (OnTimer)
        OnTimer(this, iPositionMs, iDurationMs);
}

void TmtDSRXSlider::SetPosition(qint64 AiValue)
{
    qint64 iStop = 0;
    if (!FMediaSeeking || MaxValue() <= 0 || !FMediaSeeking->GetStopPosition(iStop))
        return;
    // 128-bit product: a long stream in 100 ns units times the value can pass 64 bits.
    const qint64 iNew = qint64((__int128(iStop) * AiValue) / MaxValue());
    FMediaSeeking->SetCurrentPosition(iNew);
}

void TmtDSRXSlider::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::LeftButton)
        FMouseDown = true;
    TmtRXSlider::mousePressEvent(AEvent);
}

void TmtDSRXSlider::mouseReleaseEvent(QMouseEvent *AEvent)
{
    TmtRXSlider::mouseReleaseEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton) {
        SetPosition(Value());
        FMouseDown = false;
    }
}

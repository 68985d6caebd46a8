#pragma once

#include "IFilterGraphNotify.h"
#include "TmtRXSlider.h"

#include <QTimer>

class TFilterGraph;

// A slider bound to a media graph: while the graph plays the thumb follows the position;
// releasing the thumb seeks there.
class TmtDSRXSlider : public TmtRXSlider, public IFilterGraphNotify
{
    Q_OBJECT
public:
    using TTimerEvent =
        std::function<void(QObject *ASender, qint64 AiPositionMs, qint64 AiDurationMs)>;

    explicit TmtDSRXSlider(QWidget *AParent = nullptr);
    ~TmtDSRXSlider() override;

    TFilterGraph *FilterGraph() const { return FFilterGraph; }
    void SetFilterGraph(TFilterGraph *AGraph);
    quint32 TimerInterval() const { return FInterval; }
    void SetTimerInterval(quint32 AiInterval);
    bool TimerRunning() const { return FTimer.isActive(); }

    void SetPosition(qint64 AiValue);
    void UpdateSync() {}

    TTimerEvent OnTimer;

    void ControlEvent(TControlEvent AEvent) override;
    void GraphEvent(int AiEvent, qintptr AParam1, qintptr AParam2) override;

protected:
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    void TimerTick();

    TFilterGraph *FFilterGraph = nullptr;
    TFilterGraph *FMediaSeeking = nullptr; // the graph while it is active
    QTimer FTimer;
    quint32 FInterval = 1000;
    bool FMouseDown = false;
};

#pragma once

#include "IFilterGraphNotify.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

#include <gst/gst.h>

class TFilter;

// The media graph: one GStreamer pipeline that filters are added to and rendered in.
// Bus messages reach the GUI thread as DSEvent; nothing here blocks for long.
class TFilterGraph : public QObject
{
    Q_OBJECT
public:
    enum TGraphMode
    {
        gmNormal,
        gmCapture
    };
    enum TGraphState
    {
        gsUninitialized = 0,
        gsStopped = 1,
        gsPaused = 2,
        gsPlaying = 3
    };
    static constexpr int ciEC_COMPLETE = 1;
    static constexpr int ciEC_ERRORABORT = 3;
    static constexpr int ciEC_CLOCK_CHANGED = 13;
    static constexpr int ciMaxVolume = 10000;
    static constexpr int ciPinTimeoutMs = 10000;
    static constexpr int ciCueTimeoutMs = 3000;

    explicit TFilterGraph(QObject *AParent = nullptr);
    // Initialises GStreamer once per process; the first active graph does it.
    static void EnsureGStreamer();
    ~TFilterGraph() override;

    bool Active() const { return FPipeline != nullptr; }
    void SetActive(bool AisActive);
    TGraphMode Mode() const { return FMode; }
    void SetMode(TGraphMode AMode) { FMode = AMode; }
    bool GraphEdit() const { return FGraphEdit; }
    void SetGraphEdit(bool AisOn) { FGraphEdit = AisOn; }

    // Stops and removes every filter; the graph stays active.
    bool ClearGraph();
    GstElement *Pipeline() const { return FPipeline; }
    bool AddFilter(GstElement *AFilter, const QString &AsName);
    bool RemoveFilter(GstElement *AFilter);
    // The named filter, with a reference the caller drops; nullptr when absent.
    GstElement *FindFilterByName(const QString &AsName) const;

    // Builds the whole graph for a file. 0 when at least one audio stream was rendered.
    int RenderFile(const QString &AsFileName);
    // Connects an output pin of a filter in this graph to a renderer. False when nothing
    // could be connected; AisAudio tells whether it went to the audio output.
    bool RenderPin(TFilter &AFilter, GstPad *APin, bool *AisAudio = nullptr);
    // A new audio output (conversion, tempo, volume and the configured sink), not yet added.
    GstElement *CreateAudioRenderer();
    // A "pad-added" handler: links APad to the sink of ARenderer (a GstElement) when it
    // carries sound and that sink is still free.
    static void LinkAudioPad(GstElement *AElement, GstPad *APad, gpointer ARenderer);
    // Lets the graph's readers start so that their streams appear.
    bool Cue();
    bool ErrorPosted() const { return FErrorPosted.load(); }
    QString LastError() const;

    bool Play();
    bool Pause();
    bool Stop();
    TGraphState State() const { return Active() ? FState : gsUninitialized; }

    int Volume() const { return FVolume; }
    void SetVolume(int AiVolume);
    double Rate() const { return FRate; }
    void SetRate(double AdbRate);

    // Seeking, in 100-nanosecond units.
    bool GetDuration(qint64 &AiDuration) const;
    bool GetCurrentPosition(qint64 &AiPosition) const;
    bool GetStopPosition(qint64 &AiPosition) const;
    bool SetCurrentPosition(qint64 AiPosition);

    // Buffers handed to audio sinks since the graph was last cleared, and when the first
    // one arrived (g_get_monotonic_time, 0 when none yet).
    quint64 BuffersRendered() const { return FBuffers.load(); }
    qint64 FirstBufferTime() const { return FFirstBufferTime.load(); }
    int AudioRendererCount() const;

    void AddNotifier(IFilterGraphNotify *ANotify);
    void RemoveNotifier(IFilterGraphNotify *ANotify);

signals:
    void DSEvent(int AiEvent, qintptr AParam1, qintptr AParam2);
    void GraphChanged();

private:
    static GstBusSyncReply BusSync(GstBus *ABus, GstMessage *AMessage, gpointer AData);
    static GstPadProbeReturn CountBuffer(GstPad *APad, GstPadProbeInfo *AInfo, gpointer AData);
    void HandleEndOfStream(quint64 AiGeneration);
    void HandleError(quint64 AiGeneration);
    void HandlePrerolled(quint64 AiGeneration);
    void ApplyVolume(GstElement *ARenderer) const;
    bool ApplyRate();
    bool IsPrerolled() const;
    bool WaitCued(int AiTimeoutMs) const;
    void Notify(TControlEvent AEvent);

    GstElement *FPipeline = nullptr;
    TGraphMode FMode = gmNormal;
    bool FGraphEdit = false;
    TGraphState FState = gsStopped;
    bool FisRewindOnRun = false;
    int FVolume = ciMaxVolume;
    double FRate = 1.0;
    double FAppliedRate = 1.0;
    std::vector<std::unique_ptr<TFilter>> FOwnedFilters;
    QList<IFilterGraphNotify *> FNotifiers;
    std::atomic<quint64> FGeneration{0};
    std::atomic<bool> FErrorPosted{false};
    std::atomic<quint64> FBuffers{0};
    std::atomic<qint64> FFirstBufferTime{0};
    mutable QMutex FErrorLock;
    QString FLastError;
};

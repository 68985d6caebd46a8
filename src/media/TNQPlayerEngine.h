#pragma once

#include "TNQDeferredCalls.h"
#include "TNQVideoPicture.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

// The graph classes wrap GStreamer; callers see them only by name.
struct _GstElement;
typedef struct _GstElement GstElement;
class TDCEqualizer;
class TDSVideoWindowEx2;
class TFilter;
class TFilterGraph;
class TmtDSRXSlider;

using TNotifyEvent = std::function<void(QObject *ASender)>;

enum TPlayEngine : quint8
{
    peUnknown,
    peDSPack,
    peReservedA,
    peReservedB
};
enum TMusicMoviePlayMode : quint8
{
    mmUnKnown,
    mmMusic,
    mmMovie
};

// Plays media files through one graph. Every operation answers 0 or its own negative code
// and writes one program-log entry of its outcome; nothing is thrown to the caller.
// Calls that would change the graph while an open is still building it (a handler run by
// the open's message processing) are queued and run, in order, once that open returns.
class TNQPlayerEngine : public QObject
{
    Q_OBJECT
public:
    static const QString csFirstExtensions;
    static const QString csSecondExtensions;
    static const QString csReaderCategory;
    static const QString csReaderName;
    static const QString csURLReaderName;
    static const QString csURLRendererName;
    static constexpr int ciEqualizerBands = 10;
    static const std::array<int, ciEqualizerBands + 1> caEqualizerBounds;

    TNQPlayerEngine();
    ~TNQPlayerEngine() override;
    TNQPlayerEngine(const TNQPlayerEngine &) = delete;
    TNQPlayerEngine &operator=(const TNQPlayerEngine &) = delete;

    qint32 InitPlayMedia();
    qint32 FinalizePlayMedia();
    qint32 FinalizePlayURL();
    qint32 FinalizeAll();

    qint32 OpenMediaFile(const QString &AsFileName);
    qint32 OpenAndPlayMediaFile(const QString &AsFileName);
    qint32 OpenMediaStreaming(const QString &AsURL);
    qint32 OpenStreamingMediaURL(const QString &AsURL);
    qint32 OpenMediaURL(const QString &AsURL);
    qint32 MediaPlay();
    qint32 MediaStop();
    qint32 MediaPause();
    qint32 GetPlayState(qint32 &AiState);

    qint32 InitVideoEngine(TDSVideoWindowEx2 *&AVideoWindow);
    qint32 FinalizeVideoEngine();
    qint32 InitDSRXSliderEngine(TmtDSRXSlider *&AVSlider);
    qint32 FinalizeDSRXSliderEngine();
    qint32 GetVideoAssignedState();
    qint32 GetDSRXSliderAssignedState();

    qint32 SetVolumn(qint32 AiValue);
    qint32 GetVolumn(qint32 &AiValue);
    qint32 SetPlaySpeed(double AdbSpeed);
    qint32 GetPlaySpeed(double &AdbSpeed);
    qint32 RestoreDefaultPlaySpeed();
    qint32 SetVideoBrightness(qint32 AiValue);
    qint32 GetVideoBrightness(qint32 &AiValue);
    qint32 SetVideoContrast(qint32 AiValue);
    qint32 GetVideoContrast(qint32 &AiValue);
    qint32 SetVideoHue(qint32 AiValue);
    qint32 GetVideoHue(qint32 &AiValue);
    qint32 SetVideoSaturation(qint32 AiValue);
    qint32 GetVideoSaturation(qint32 &AiValue);
    qint32 SetVideoDigitalZoom(qint32 AiValue);
    qint32 GetVideoDigitalZoom(qint32 &AiValue);
    qint32 SetVideoUtilizedColor(qint32 AiMode);
    qint32 GetVideoUtilizedColor(qint32 &AiMode);
    qint32 SetVideoAspectRatio(qint32 AiMode);
    qint32 GetVideoAspectRatio(qint32 &AiMode);
    qint32 RestoreDefaultVideSet();
    qint32 SetEqualizerEnabled(bool AboEnable);
    qint32 GetEqualizerEnabled(bool &AboEnable);
    qint32 SetEqualizerValue(quint16 AiIndex, qint8 AsiBand);
    qint32 GetEqualizerValue(quint16 AiIndex, qint8 &AsiBand);

    bool IsFindInString(const QString &AstrSource, const QString &AstrFind) const;
    qint32 GetMinMaxValue(qint32 AiMin, qint32 AiMax, qint32 &AiValue);
    qint32 GetMinMaxValue(qint8 AiMin, qint8 AiMax, qint8 &AiValue);
    qint32 GetMinMaxValue(double AiMin, double AiMax, double &AiValue);

    void FilterGraphDSEvent(QObject *ASender, int AiEvent, qintptr AParam1, qintptr AParam2);
    void FilterGraphGraphChanged(QObject *ASender);

    TPlayEngine PlayEngine() const { return FPlayEngine; }
    TMusicMoviePlayMode MusicMoviePlayMode() const { return FMusicMoviePlayMode; }
    TFilterGraph *FilterGraph() const { return FFilterGraph.get(); }
    TDCEqualizer *DCEqualizer() const { return FDCEqualizer.get(); }
    bool IsBuilding() const { return FCalls.IsBuilding(); }

    TNotifyEvent OnPlay;
    TNotifyEvent OnStop;
    TNotifyEvent OnPlayEnd;
    TNotifyEvent OnPause;
    TNotifyEvent OnPlayTimer;
    TNotifyEvent OnSyncLyric;
    TNotifyEvent OnError;

private:
    bool FindDirectShowFilter(const QString &AsCategory, const QString &AsName, TFilter &AFilter);
    // Builds the graph through the reader; false when no sound stream could be rendered.
    bool RenderByReader(const QString &AsSource);
    bool Defer(std::function<void()> AProc) { return FCalls.Defer(std::move(AProc)); }
    void LogOK(const QString &AsText);
    qint32 LogError(qint32 AiCode, const QString &AsText);

    std::unique_ptr<TFilterGraph> FFilterGraph;
    std::unique_ptr<TDCEqualizer> FDCEqualizer;
    QPointer<TDSVideoWindowEx2> FVideoWindow;
    TNQVideoPicture FVideoPicture{FVideoWindow};
    QPointer<TmtDSRXSlider> FDSRXSlider;
    GstElement *FASFReader = nullptr;
    GstElement *FAudioRender = nullptr;
    std::unique_ptr<TFilter> FFilter;
    QStringList lstLang;
    QStringList lstTitle;
    TPlayEngine FPlayEngine = peUnknown;
    TMusicMoviePlayMode FMusicMoviePlayMode = mmUnKnown;
    TNQDeferredCalls FCalls;
};

// The process's one engine: the program creates it (std::make_unique<TNQPlayerEngine>())
// before its main form and destroys it after the event loop; nullptr outside that time.
TNQPlayerEngine *PlayerEngine();

/*
 * Plays media files and streams through one TFilterGraph and forwards transport, volume, speed,
 * equalizer and video-picture settings to the graph, the equalizer and the video-picture helper.
 * Each open method finalizes whatever was open before and reactivates the graph. It then builds
 * the graph by reader, by RenderFile, or from a URI decoder plus an audio renderer. Most methods
 * that change the graph first try FCalls.Defer: while RenderByReader has the building flag set, a
 * call that re-enters through processEvents is queued, and the outermost TScope runs it when its
 * open returns. Results are 0 on success and a negative code otherwise.
 */
#include "TNQPlayerEngine.h"

#include "NQLog.h"
#include "NQMediaText.h"
#include "TDCEqualizer.h"
#include "TDSVideoWindowEx2.h"
#include "TFilter.h"
#include "TFilterGraph.h"
#include "TNQVideoPicture.h"
#include "TmtDSRXSlider.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

using namespace NQMediaText;

namespace {
// The first engine constructed becomes the one PlayerEngine() answers; only that engine's
// destructor clears it.
TNQPlayerEngine *g_playerEngine = nullptr;
} // namespace

// Files whose extension is in this list open through RenderByReader; those in the second list open
// through the graph's own RenderFile.
const QString TNQPlayerEngine::csFirstExtensions = QStringLiteral(".MP3");
// .OGG joins the list because the alarm dialog offers ogg files.
const QString TNQPlayerEngine::csSecondExtensions = QStringLiteral(".MP1,.WMA,.WAV,.MID,.CDA,.OGG");
// OpenMediaFile and OpenMediaStreaming look this category and name up in the filter catalogue to
// get their reader.
const QString TNQPlayerEngine::csReaderCategory = QStringLiteral("DirectShow Filters");
const QString TNQPlayerEngine::csReaderName = QStringLiteral("WM ASF Reader");
// OpenMediaURL adds its elements to the graph under these two names, and FinalizePlayURL looks
// them up by the same names.
const QString TNQPlayerEngine::csURLReaderName = QStringLiteral("nordquill WMASFReader");
const QString TNQPlayerEngine::csURLRendererName = QStringLiteral("nordquill Default Audio Render");
// Coarse band i covers the fine bands from entry i up to, but not including, entry i+1; band 0
// covers fine bands 0–2 and band 9 covers 559–1023.
const std::array<int, TNQPlayerEngine::ciEqualizerBands + 1> TNQPlayerEngine::caEqualizerBounds = {
    0, 3, 9, 16, 29, 48, 100, 141, 280, 559, 1024};

TNQPlayerEngine::TNQPlayerEngine()
    : FFilterGraph(std::make_unique<TFilterGraph>()),
      FDCEqualizer(std::make_unique<TDCEqualizer>()), FFilter(std::make_unique<TFilter>())
{
    // The connections use this engine as their context, so Qt drops them when the engine is
    // destroyed; the sender argument is always passed as nullptr.
    connect(FFilterGraph.get(), &TFilterGraph::DSEvent, this,
            [this](int AiEvent, qintptr AParam1, qintptr AParam2) {
                FilterGraphDSEvent(nullptr, AiEvent, AParam1, AParam2);
            });
    connect(FFilterGraph.get(), &TFilterGraph::GraphChanged, this,
            [this] { FilterGraphGraphChanged(nullptr); });
    FFilterGraph->SetGraphEdit(false);
    if (!g_playerEngine)
        g_playerEngine = this;
}

// The first Clear drops queued calls before teardown starts. If the building flag is still set,
// FinalizeAll only queues itself, and the second Clear drops that entry.
TNQPlayerEngine::~TNQPlayerEngine()
{
    FCalls.Clear();
    // A graph was never built while GStreamer is not up; finalizing would start it only to
    // stop it again, which costs a plugin scan at exit.
    if (gst_is_initialized())
        FinalizeAll();
    FCalls.Clear();
    FFilter.reset();
    // The callbacks are cleared before the graph is reset, so a completion event raised during
    // teardown cannot reach the owner's handlers.
    OnPlay = OnStop = OnPlayEnd = OnPause = OnPlayTimer = OnSyncLyric = OnError = nullptr;
    // The slider is detached before the graph it points at is destroyed.
    if (FDSRXSlider)
        FDSRXSlider->SetFilterGraph(nullptr);
    FFilterGraph.reset();
    if (g_playerEngine == this)
        g_playerEngine = nullptr;
}

// Returns nullptr when no engine exists or after the registered engine has been destroyed.
TNQPlayerEngine *PlayerEngine()
{
    return g_playerEngine;
}

void TNQPlayerEngine::LogOK(const QString &AsText)
{
    WriteLog(NQLogOK, 0, AsText);
}

// Returns its code so that callers can log and fail in one step with `return LogError(...)`.
qint32 TNQPlayerEngine::LogError(qint32 AiCode, const QString &AsText)
{
    WriteLog(NQLogError, AiCode, AsText);
    return AiCode;
}

// ---- lifecycle -------------------------------------------------------------------------

qint32 TNQPlayerEngine::InitPlayMedia()
{
    LogOK(QStringLiteral("플레이어 초기화에 성공하였습니다."));
    return 0;
}

qint32 TNQPlayerEngine::FinalizePlayMedia()
{
    // Defer returns true only while a graph is being built; the caller then reports 0 at once and
    // the real work runs later from RunDeferred.
    if (Defer([this] { FinalizePlayMedia(); }))
        return 0;
    MediaStop();
    FFilterGraph->ClearGraph(); // false only for a graph not built yet: nothing to clear
    FFilterGraph->SetMode(TFilterGraph::gmNormal);
    LogOK(QStringLiteral("플레이어 소멸화에 성공하였습니다."));
    return 0;
}

qint32 TNQPlayerEngine::FinalizePlayURL()
{
    if (Defer([this] { FinalizePlayURL(); }))
        return 0;
    // The filter is removed only if the graph still finds its name; the reference from
    // FindFilterByName is dropped straight away. The element is then set to NULL and the engine's
    // own reference, taken in OpenMediaURL, is released.
    const auto release = [this](GstElement *&AFilter, const QString &AsName) {
        if (!AFilter)
            return;
        if (GstElement *found = FFilterGraph->FindFilterByName(AsName)) {
            FFilterGraph->RemoveFilter(AFilter);
            gst_object_unref(found);
        }
        gst_element_set_state(AFilter, GST_STATE_NULL);
        gst_object_unref(AFilter);
        AFilter = nullptr;
    };
    release(FASFReader, csURLReaderName);
    release(FAudioRender, csURLRendererName);
    LogOK(QStringLiteral("플레이어 URL 소멸화에 성공하였습니다."));
    return 0;
}

qint32 TNQPlayerEngine::FinalizeAll()
{
    if (Defer([this] { FinalizeAll(); }))
        return 0;
    // Order matters: playback is stopped and cleared first, then the URL elements are released,
    // then the reader filter is detached.
    FinalizePlayMedia();
    FinalizePlayURL();
    FFilter->Detach();
    // The graph is activated if needed so the slider can be pointed at it, then deactivated. After
    // this method the graph is always inactive, and every open reactivates it.
    if (!FFilterGraph->Active())
        FFilterGraph->SetActive(true);
    if (FDSRXSlider)
        FDSRXSlider->SetFilterGraph(FFilterGraph.get());
    if (FFilterGraph->Active())
        FFilterGraph->SetActive(false);
    // Mode is reset last so that the next open starts in gmNormal unless it sets gmCapture itself.
    FFilterGraph->SetMode(TFilterGraph::gmNormal);
    LogOK(QStringLiteral("모든 미디어 파일 소멸화에 성공하였습니다."));
    return 0;
}

// ---- opening ---------------------------------------------------------------------------

bool TNQPlayerEngine::FindDirectShowFilter(const QString &AsCategory, const QString &AsName,
                                           TFilter &AFilter)
{
    TFilterMoniker moniker;
    // When the catalogue has no entry, AFilter is left as it was and the open fails.
    if (!TFilterCatalogue::Find(AsCategory, AsName, moniker))
        return false;
    AFilter.SetBaseFilter(moniker);
    return true;
}

// Succeeds only when at least one output pin reached the audio output and the graph has posted no
// error. A file with only video pins therefore fails, even though those pins render.
bool TNQPlayerEngine::RenderByReader(const QString &AsSource)
{
    // A reader that is missing or renders no sound is a failed open, never a silent success.
    if (!FindDirectShowFilter(csReaderCategory, csReaderName, *FFilter))
        return false;
    // Clearing before attaching removes the filters left by the previous open.
    FFilterGraph->ClearGraph();
    if (!FFilter->Attach(*FFilterGraph))
        return false;
    int iAudio = 0;
    // If LoadFile fails, no pin is rendered, iAudio stays 0 and the open fails.
    if (FFilter->LoadFile(AsSource)) {
        // While this flag is set, calls that reach the engine from processEvents below are queued
        // instead of rebuilding the graph mid-loop; the flag is cleared only after the loop ends.
        FCalls.SetBuilding(true);
        // Waits up to ciPinTimeoutMs (10 s) for the reader's streams to appear as output pins.
        const QList<GstPad *> lstPins = FFilter->OutputPins(TFilterGraph::ciPinTimeoutMs);
        for (GstPad *pin : lstPins) {
            if (GST_PAD_DIRECTION(pin) != GST_PAD_SRC)
                continue;
            bool isAudio = false;
            if (FFilterGraph->RenderPin(*FFilter, pin, &isAudio) && isAudio)
                ++iAudio;
            // Events are processed between pins so the GUI stays responsive; this is where
            // re-entrant calls arrive and get deferred.
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
        }
        FCalls.SetBuilding(false);
    }
    return iAudio > 0 && !FFilterGraph->ErrorPosted();
}

// Codes: -5786 when the file is missing, -5787 when the extension is not listed (not logged), and
// -5611 when rendering fails. The scope drains queued calls on every return path.
qint32 TNQPlayerEngine::OpenMediaFile(const QString &AsFileName)
{
    if (Defer([this, AsFileName] { OpenMediaFile(AsFileName); }))
        return 0;
    TNQDeferredCalls::TScope scope(FCalls);
    FPlayEngine = peDSPack;
    FinalizeAll();
    // The graph is activated before the file check, so it is active even when the open fails.
    FFilterGraph->SetActive(true);
    if (!QFileInfo(AsFileName).isFile())
        return LogError(-5786, QStringLiteral("미디어 파일을 찾을 수 없습니다."));
    const QString strExt = ExtractFileExt(AsFileName);
    bool isOpen = false;
    if (IsFindInString(csFirstExtensions, strExt)) {
        isOpen = RenderByReader(AsFileName);
    } else if (IsFindInString(csSecondExtensions, strExt)) {
        FFilterGraph->ClearGraph();
        // RenderFile answers 0 only when at least one audio stream was rendered.
        isOpen = FFilterGraph->RenderFile(AsFileName) == 0;
    } else {
        return -5787;
    }
    if (!isOpen)
        return LogError(-5611, QStringLiteral("미디어 파일 열기 중 에러가 발생하였습니다."));
    LogOK(QStringLiteral("미디어 파일 열기에 성공하였습니다."));
    return 0;
}

qint32 TNQPlayerEngine::OpenAndPlayMediaFile(const QString &AsFileName)
{
    if (Defer([this, AsFileName] { OpenAndPlayMediaFile(AsFileName); }))
        return 0;
    // This outer scope makes the inner open's scope non-outermost, so queued calls wait until
    // playback has also been started.
    TNQDeferredCalls::TScope scope(FCalls);
    qint32 iResult = OpenMediaFile(AsFileName);
    if (iResult == 0)
        iResult = MediaPlay();
    if (iResult == 0)
        LogOK(QStringLiteral("미디어 파일을 열기 및 재생에 성공하였습니다."));
    return iResult;
}

qint32 TNQPlayerEngine::OpenMediaStreaming(const QString &AsURL)
{
    if (Defer([this, AsURL] { OpenMediaStreaming(AsURL); }))
        return 0;
    TNQDeferredCalls::TScope scope(FCalls);
    FPlayEngine = peDSPack;
    FinalizeAll();
    FFilterGraph->SetActive(true);
    // No file-existence or extension check is made here; every source goes through the reader.
    if (!RenderByReader(AsURL))
        return LogError(-5611, QStringLiteral("미디어 파일 열기 중 에러가 발생하였습니다."));
    LogOK(QStringLiteral("미디어 파일 열기에 성공하였습니다."));
    return 0;
}

qint32 TNQPlayerEngine::OpenStreamingMediaURL(const QString &AsURL)
{
    if (Defer([this, AsURL] { OpenStreamingMediaURL(AsURL); }))
        return 0;
    TNQDeferredCalls::TScope scope(FCalls);
    FPlayEngine = peDSPack;
    FinalizeAll();
    FFilterGraph->SetActive(true);
    FFilterGraph->RenderFile(AsURL); // the graph's own answer is not consulted here
    LogOK(QStringLiteral("미디어 파일 열기에 성공하였습니다."));
    return 0;
}

// Builds a capture-mode graph from a URI decoder and a separately created audio renderer, both
// held by the engine until FinalizePlayURL.
qint32 TNQPlayerEngine::OpenMediaURL(const QString &AsURL)
{
    if (Defer([this, AsURL] { OpenMediaURL(AsURL); }))
        return 0;
    TNQDeferredCalls::TScope scope(FCalls);
    FPlayEngine = peDSPack;
    const auto fail = [this] {
        return LogError(-5612, QStringLiteral("미디어 URL 열기 중 에러가 발생하였습니다."));
    };
    FinalizeAll();
    FFilterGraph->SetMode(TFilterGraph::gmCapture);
    FFilterGraph->SetActive(true);
    GstElement *reader = gst_element_factory_make("uridecodebin", nullptr);
    if (!reader)
        return fail();
    // ref_sink gives the engine its own reference, which FinalizePlayURL releases.
    FASFReader = GST_ELEMENT(gst_object_ref_sink(reader));
    FFilterGraph->AddFilter(FASFReader, csURLReaderName);
    GstElement *renderer = FFilterGraph->CreateAudioRenderer();
    // If the renderer cannot be made, the reader stays added and held until the next
    // FinalizePlayURL.
    if (!renderer)
        return fail();
    FAudioRender = GST_ELEMENT(gst_object_ref_sink(renderer));
    FFilterGraph->AddFilter(FAudioRender, csURLRendererName);
    g_object_set(FASFReader, "uri", FileURI(AsURL).toUtf8().constData(), nullptr);
    // No video window is ever attached here, so only the sound stream is connected.
    g_signal_connect(FASFReader, "pad-added", G_CALLBACK(TFilterGraph::LinkAudioPad), FAudioRender);
    LogOK(QStringLiteral("미디어 URL 열기에 성공하였습니다."));
    return 0;
}

// ---- transport -------------------------------------------------------------------------

qint32 TNQPlayerEngine::MediaPlay()
{
    // The graph is driven only under peDSPack; for any other engine this logs success and does
    // nothing. OnPlay fires only after a successful Play.
    if (Defer([this] { MediaPlay(); }))
        return 0;
    if (FPlayEngine == peDSPack) {
        if (!FFilterGraph->Play())
            return LogError(-5613, QStringLiteral("미디어 재생 중 에러가 발생하였습니다."));
        if (OnPlay)
            OnPlay(nullptr);
    }
    LogOK(QStringLiteral("미디어 파일을 재생에 성공하였습니다."));
    return 0;
}

qint32 TNQPlayerEngine::MediaStop()
{
    if (Defer([this] { MediaStop(); }))
        return 0;
    // The slider reset, OnStop and the play-mode reset happen only when Stop succeeds; the method
    // still returns 0 either way.
    if (FPlayEngine == peDSPack && FFilterGraph->Stop()) {
        if (FDSRXSlider)
            FDSRXSlider->SetValue(0);
        if (OnStop)
            OnStop(nullptr);
        FMusicMoviePlayMode = mmUnKnown;
    }
    LogOK(QStringLiteral("미디어 파일을 정지에 성공하였습니다."));
    return 0;
}

qint32 TNQPlayerEngine::MediaPause()
{
    if (Defer([this] { MediaPause(); }))
        return 0;
    if (FPlayEngine == peDSPack) {
        if (!FFilterGraph->Pause())
            return LogError(-5614, QStringLiteral("미디어 일시 정지 중 에러가 발생하였습니다."));
        if (OnPause)
            OnPause(nullptr);
    }
    LogOK(QStringLiteral("미디어 파일을 일시 정지에 성공하였습니다."));
    return 0;
}

qint32 TNQPlayerEngine::GetPlayState(qint32 &AiState)
{
    // The state is 0 unless the graph engine is in use; an inactive graph reports gsUninitialized,
    // which is also 0.
    AiState = 0;
    if (FPlayEngine == peDSPack)
        AiState = FFilterGraph->State();
    return 0;
}

void TNQPlayerEngine::FilterGraphDSEvent(QObject *, int AiEvent, qintptr, qintptr)
{
    // Only completion is handled here; error and clock events from the graph are ignored.
    if (AiEvent != TFilterGraph::ciEC_COMPLETE)
        return;
    // The graph is stopped before OnPlayEnd runs, so the handler sees a stopped graph and may
    // start playback again.
    FFilterGraph->Stop();
    if (OnPlayEnd)
        OnPlayEnd(nullptr);
    FMusicMoviePlayMode = mmUnKnown;
}

void TNQPlayerEngine::FilterGraphGraphChanged(QObject *) {}

// ---- attachments -----------------------------------------------------------------------

qint32 TNQPlayerEngine::InitVideoEngine(TDSVideoWindowEx2 *&AVideoWindow)
{
    // Only the pointer is stored; the engine does not own the window.
    FVideoWindow = AVideoWindow;
    return 0;
}

qint32 TNQPlayerEngine::FinalizeVideoEngine()
{
    FVideoWindow = nullptr;
    return 0;
}

qint32 TNQPlayerEngine::InitDSRXSliderEngine(TmtDSRXSlider *&AVSlider)
{
    FDSRXSlider = AVSlider;
    return 0;
}

qint32 TNQPlayerEngine::FinalizeDSRXSliderEngine()
{
    FDSRXSlider = nullptr;
    return 0;
}

qint32 TNQPlayerEngine::GetVideoAssignedState()
{
    return FVideoPicture.AssignedState();
}

qint32 TNQPlayerEngine::GetDSRXSliderAssignedState()
{
    // 0 when a slider is attached, -5722 otherwise.
    return FDSRXSlider ? 0 : -5722;
}

// ---- settings --------------------------------------------------------------------------

qint32 TNQPlayerEngine::SetVolumn(qint32 AiValue)
{
    if (Defer([this, AiValue] { SetVolumn(AiValue); }))
        return 0;
    qint32 iValue = AiValue;
    // Clamped to 0–ciMaxVolume, e.g. 12000 becomes 10000 and -5 becomes 0; the log shows the
    // clamped value.
    GetMinMaxValue(0, TFilterGraph::ciMaxVolume, iValue);
    FFilterGraph->SetVolume(iValue);
    LogOK(QStringLiteral("볼륨을 지정하였습니다. 볼륨 값 : ") + QString::number(iValue));
    return 0;
}

qint32 TNQPlayerEngine::GetVolumn(qint32 &AiValue)
{
    AiValue = FFilterGraph->Volume();
    LogOK(QStringLiteral("볼륨을 읽었습니다. 값 : ") + QString::number(AiValue));
    return 0;
}

qint32 TNQPlayerEngine::SetPlaySpeed(double AdbSpeed)
{
    if (Defer([this, AdbSpeed] { SetPlaySpeed(AdbSpeed); }))
        return 0;
    double dbSpeed = AdbSpeed;
    // Clamped to 0.0–2.0, e.g. 3.5 becomes 2.0 before it reaches the graph.
    GetMinMaxValue(0.0, 2.0, dbSpeed);
    FFilterGraph->SetRate(dbSpeed);
    LogOK(QStringLiteral("재생 속도를 설정하였습니다. Speed : ") + FloatToStr(dbSpeed));
    return 0;
}

qint32 TNQPlayerEngine::GetPlaySpeed(double &AdbSpeed)
{
    AdbSpeed = FFilterGraph->Rate();
    LogOK(QStringLiteral("재생 속도를 읽었습니다. Speed : ") + FloatToStr(AdbSpeed));
    return 0;
}

qint32 TNQPlayerEngine::RestoreDefaultPlaySpeed()
{
    if (Defer([this] { RestoreDefaultPlaySpeed(); }))
        return 0;
    if (SetPlaySpeed(1.0) != 0)
        return LogError(
            -5702, QStringLiteral("플레이 속도를 기본으로 복구하는 중 에러가 발생하였습니다."));
    LogOK(QStringLiteral("플레이 속도를 기본으로 복구하였습니다."));
    return 0;
}

qint32 TNQPlayerEngine::SetVideoBrightness(qint32 AiValue)
{
    // The range passed to the helper is 0–10000; contrast uses 0–20000, hue uses -180–180 and
    // digital zoom uses 0–99.
    return FVideoPicture.SetValue(
        &TDSVideoWindowEx2::Brightness, 0, 10000, AiValue,
        QStringLiteral("비디오 윈도우 Brightness값을 설정하였습니다. 설정 값 : "));
}

qint32 TNQPlayerEngine::GetVideoBrightness(qint32 &AiValue)
{
    return FVideoPicture.GetValue(&TDSVideoWindowEx2::Brightness, AiValue,
                                  QStringLiteral("비디오 윈도우 Brightness을 읽었습니다. 값 : "));
}

qint32 TNQPlayerEngine::SetVideoContrast(qint32 AiValue)
{
    return FVideoPicture.SetValue(
        &TDSVideoWindowEx2::Contrast, 0, 20000, AiValue,
        QStringLiteral("비디오 윈도우 Contrast값을 설정하였습니다. 설정 값 : "));
}

qint32 TNQPlayerEngine::GetVideoContrast(qint32 &AiValue)
{
    return FVideoPicture.GetValue(&TDSVideoWindowEx2::Contrast, AiValue,
                                  QStringLiteral("비디오 윈도우 Contrast 읽었습니다. 값 : "));
}

qint32 TNQPlayerEngine::SetVideoHue(qint32 AiValue)
{
    return FVideoPicture.SetValue(
        &TDSVideoWindowEx2::Hue, -180, 180, AiValue,
        QStringLiteral("비디오 윈도우 Hue 을 설정하였습니다. 설정 값 : "));
}

qint32 TNQPlayerEngine::GetVideoHue(qint32 &AiValue)
{
    return FVideoPicture.GetValue(&TDSVideoWindowEx2::Hue, AiValue,
                                  QStringLiteral("비디오 윈도우 Hue 을 읽었습니다. 값 : "));
}

qint32 TNQPlayerEngine::SetVideoSaturation(qint32 AiValue)
{
    return FVideoPicture.SetValue(
        &TDSVideoWindowEx2::Saturation, 0, 10000, AiValue,
        QStringLiteral("비디오 윈도우 Saturation을 설정하였습니다. 설정 값 : "));
}

qint32 TNQPlayerEngine::GetVideoSaturation(qint32 &AiValue)
{
    return FVideoPicture.GetValue(
        &TDSVideoWindowEx2::Saturation, AiValue,
        QStringLiteral("비디오 윈도우 Saturation 을 읽었습니다. 설정 값 : "));
}

qint32 TNQPlayerEngine::SetVideoDigitalZoom(qint32 AiValue)
{
    return FVideoPicture.SetValue(
        &TDSVideoWindowEx2::DigitalZoom, 0, 99, AiValue,
        QStringLiteral("비디오 윈도우 DigitalZoom값을 설정하였습니다. 설정 값 : "));
}

qint32 TNQPlayerEngine::GetVideoDigitalZoom(qint32 &AiValue)
{
    return FVideoPicture.GetValue(
        &TDSVideoWindowEx2::DigitalZoom, AiValue,
        QStringLiteral("비디오 윈도우 DigitalZoom값을 읽었습니다. 값 : "));
}

qint32 TNQPlayerEngine::SetVideoUtilizedColor(qint32 AiMode)
{
    return FVideoPicture.SetUtilizedColor(AiMode);
}

qint32 TNQPlayerEngine::GetVideoUtilizedColor(qint32 &AiMode)
{
    return FVideoPicture.GetUtilizedColor(AiMode);
}

qint32 TNQPlayerEngine::SetVideoAspectRatio(qint32 AiMode)
{
    return FVideoPicture.SetAspectRatio(AiMode);
}

qint32 TNQPlayerEngine::GetVideoAspectRatio(qint32 &AiMode)
{
    return FVideoPicture.GetAspectRatio(AiMode);
}

qint32 TNQPlayerEngine::RestoreDefaultVideSet()
{
    return FVideoPicture.RestoreDefault();
}

qint32 TNQPlayerEngine::SetEqualizerEnabled(bool AboEnable)
{
    FDCEqualizer->SetEnabled(AboEnable);
    LogOK(QStringLiteral("Equalizer을 설정하였습니다."));
    return 0;
}

qint32 TNQPlayerEngine::GetEqualizerEnabled(bool &AboEnable)
{
    AboEnable = FDCEqualizer->Enabled();
    LogOK(QStringLiteral("Equalizer 사용 설정을 읽었습니다."));
    return 0;
}

qint32 TNQPlayerEngine::SetEqualizerValue(quint16 AiIndex, qint8 AsiBand)
{
    // Bands past the table have no fine bands to write: refused like any failed write.
    if (AiIndex >= ciEqualizerBands)
        return LogError(-5639, QStringLiteral("Equalizer 값 설정중 에러가 발생하였습니다."));
    qint8 siValue = AsiBand;
    // Every fine band of the coarse band gets the same clamped value; band 2 writes fine bands
    // 9–15. The log prints the value as passed in, before clamping.
    GetMinMaxValue(qint8(-100), qint8(100), siValue);
    for (int iFine = caEqualizerBounds[AiIndex]; iFine < caEqualizerBounds[AiIndex + 1]; ++iFine)
        FDCEqualizer->SetBand(0, iFine, siValue);
    LogOK(QStringLiteral("Equalizer을 설정하였습니다. Index : ") + QString::number(AiIndex) +
          QStringLiteral(", Band : ") + QString::number(AsiBand));
    return 0;
}

qint32 TNQPlayerEngine::GetEqualizerValue(quint16 AiIndex, qint8 &AsiBand)
{
    // Unlike the setter, this indexes fine bands: index 5 reads fine band 5, which lies inside
    // coarse band 1.
    if (AiIndex >= TDCEqualizer::ciFineBands)
        return LogError(-5659, QStringLiteral("Equalizer 값 읽기 중 에러가 발생하였습니다."));
    AsiBand = FDCEqualizer->Band(0, AiIndex);
    LogOK(QStringLiteral("Equalizer을 읽었습니다. Index : ") + QString::number(AiIndex) +
          QStringLiteral(", Band : ") + QString::number(AsiBand));
    return 0;
}

// ---- helpers ---------------------------------------------------------------------------

bool TNQPlayerEngine::IsFindInString(const QString &AstrSource, const QString &AstrFind) const
{
    // Matching is by whole list entry after upper-casing, so a partial extension such as ".MP"
    // does not match ".MP3".
    return SplitCommaText(AstrSource).contains(AstrFind.toUpper());
}

qint32 TNQPlayerEngine::GetMinMaxValue(qint32 AiMin, qint32 AiMax, qint32 &AiValue)
{
    // When AiMin exceeds AiMax, the result is always AiMin; the same holds for the overloads
    // below.
    AiValue = std::max(AiMin, std::min(AiValue, AiMax));
    return 0;
}

qint32 TNQPlayerEngine::GetMinMaxValue(qint8 AiMin, qint8 AiMax, qint8 &AiValue)
{
    AiValue = std::max(AiMin, std::min(AiValue, AiMax));
    return 0;
}

qint32 TNQPlayerEngine::GetMinMaxValue(double AiMin, double AiMax, double &AiValue)
{
    AiValue = std::max(AiMin, std::min(AiValue, AiMax));
    return 0;
}

// The player engine against the real GStreamer graph. Sound goes to a file sink named by
// PINARO_AUDIO_SINK, so a test can read back the samples that reached the sink.
#include "TDCEqualizer.h"
#include "TDSVideoWindowEx2.h"
#include "TFilterCatalogue.h"
#include "TFilterGraph.h"
#include "TMediaTestFiles.h"
#include "TmtDSRXSlider.h"
#include "TNQPlayerEngine.h"
#include "TfrmLog.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
const QString csStopOK = QStringLiteral("미디어 파일을 정지에 성공하였습니다.");
const QString csPlayerReleaseOK = QStringLiteral("플레이어 소멸화에 성공하였습니다.");
const QString csURLReleaseOK = QStringLiteral("플레이어 URL 소멸화에 성공하였습니다.");
const QString csAllReleaseOK = QStringLiteral("모든 미디어 파일 소멸화에 성공하였습니다.");
const QString csOpenOK = QStringLiteral("미디어 파일 열기에 성공하였습니다.");
const QString csPlayOK = QStringLiteral("미디어 파일을 재생에 성공하였습니다.");
const QString csOpenPlayOK = QStringLiteral("미디어 파일을 열기 및 재생에 성공하였습니다.");
// Every OpenAndPlayMediaFile here first logs these four entries, even when the file then fails; a
// full success appends the open, play and open-and-play entries, giving clstAlarmEntries.
const QStringList clstResetEntries{csStopOK, csPlayerReleaseOK, csURLReleaseOK, csAllReleaseOK};
const QStringList clstAlarmEntries =
    clstResetEntries + QStringList{csOpenOK, csPlayOK, csOpenPlayOK};

// Collects every entry's text in order, so whole sequences can be compared.
QStringList LogTexts()
{
    QStringList lst;
    for (int i = 0; i < GetLogForm()->EntryCount(); ++i)
        lst << GetLogForm()->Entry(i).fContent;
    return lst;
}

// True if any entry is not of type OK or carries a non-zero error code.
bool AnyErrorEntry()
{
    for (int i = 0; i < GetLogForm()->EntryCount(); ++i)
        if (GetLogForm()->Entry(i).fType != NQLogOK || GetLogForm()->Entry(i).fErrorCode != 0)
            return true;
    return false;
}

} // namespace

class TestPlayerEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playsEachFormatToItsEnd_data();
    void playsEachFormatToItsEnd();
    void missingFileStopsTheSoundAndFails();
    void unknownExtensionFailsSilently_data();
    void unknownExtensionFailsSilently();
    void undecodableFileReportsFailure();
    void stopBeforeAnyOpen();
    void settingsClampAndLogTheClampedValue_data();
    void settingsClampAndLogTheClampedValue();
    void volumeCarriesOverToEveryRoute_data();
    void volumeCarriesOverToEveryRoute();
    void speedKeepsThePitch();
    void equalizerBandTable();
    void videoOperationsNeedAWindow();
    void extensionListsAndClamping();
    void reentryDuringOpenIsQueued();
    void deferredOpenRunsAfterTheFirst();
    void sliderIsResetByStop();
    void playsAgainFromTheStartAfterTheEnd();
    void urlRoutesPlay();

private:
    QString UseFileSink(const QString &AsName, const QString &AsCaps = {});
    QString File(const QString &AsName) const { return FDir.filePath(AsName); }
    bool WaitForEnd(TNQPlayerEngine &AEngine);

    // Holds every generated file for the whole run and is removed with the test object.
    QTemporaryDir FDir;
    // A fresh engine per test; construction registers it as PlayerEngine() and destruction clears
    // that, as init and cleanup check.
    std::unique_ptr<TNQPlayerEngine> FEngine;
};

// Builds inputs once: short and long WAVs, one with a mixed-case extension, copies without an
// extension or with an unlisted one, MP3 and Ogg encodes, a WMA only if its encoder and muxer
// exist, and a .wav made of 4096 'x' bytes that cannot be decoded.
void TestPlayerEngine::initTestCase()
{
    QVERIFY(FDir.isValid());
    QVERIFY(TMediaTestFiles::WriteWav(File("tone.wav"), 0.5));
    QVERIFY(TMediaTestFiles::WriteWav(File("tone.WaV"), 0.5));
    QVERIFY(TMediaTestFiles::WriteWav(File("long.wav"), 20));
    QVERIFY(QFile::copy(File("tone.wav"), File("tone")));
    QVERIFY(QFile::copy(File("tone.wav"), File("tone.xyz")));
    QVERIFY(TMediaTestFiles::Encode(File("tone.mp3"), "lamemp3enc", 0.5));
    QVERIFY(TMediaTestFiles::Encode(File("tone.ogg"), "vorbisenc ! oggmux", 0.5));
    if (TMediaTestFiles::HasElements({"avenc_wmav2", "avmux_asf"}))
        QVERIFY(TMediaTestFiles::Encode(File("tone.wma"), "avenc_wmav2 ! avmux_asf", 0.5));
    QFile junk(File("junk.wav"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
}

void TestPlayerEngine::init()
{
    // Default sink runs unsynchronised, so playback is as fast as the graph allows; tests needing
    // real time or captured output replace it before opening.
    qputenv(TFilterCatalogue::csAudioSinkVariable, "fakesink sync=false");
    FEngine = std::make_unique<TNQPlayerEngine>();
    QCOMPARE(PlayerEngine(), FEngine.get());
    // Drops entries written while constructing the engine, so each test sees only its own.
    GetLogForm()->ClearEntries();
}

void TestPlayerEngine::cleanup()
{
    FEngine.reset();
    QCOMPARE(PlayerEngine(), nullptr);
}

// Points the sink at a file in the temporary directory, deleting earlier output so size checks see
// only this run; AsCaps, when given, is prefixed as a chain, e.g. "audioconvert ! audio/x-raw,...
// ! filesink location=...". Returns the output path.
QString TestPlayerEngine::UseFileSink(const QString &AsName, const QString &AsCaps)
{
    const QString strOut = File(AsName);
    QFile::remove(strOut);
    const QString strCaps = AsCaps.isEmpty() ? QString() : AsCaps + QStringLiteral(" ! ");
    qputenv(TFilterCatalogue::csAudioSinkVariable,
            (strCaps + QStringLiteral("filesink location=\"%1\"").arg(strOut)).toUtf8());
    return strOut;
}

bool TestPlayerEngine::WaitForEnd(TNQPlayerEngine &AEngine)
{
    bool isEnded = false;
    // Only a call with a null sender counts as the end; a later non-null call would clear the flag
    // again.
    AEngine.OnPlayEnd = [&isEnded](QObject *ASender) { isEnded = ASender == nullptr; };
    // qWaitFor spins the event loop, so end-of-stream handling can run during the wait of up to 15
    // s.
    const bool isOK = QTest::qWaitFor([&] { return isEnded; }, 15000);
    // Cleared because the lambda refers to a local that dies on return.
    AEngine.OnPlayEnd = nullptr;
    return isOK;
}

void TestPlayerEngine::playsEachFormatToItsEnd_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("wav") << "tone.wav";
    QTest::newRow("wav, mixed-case extension") << "tone.WaV";
    QTest::newRow("mp3 through the reader route") << "tone.mp3";
    QTest::newRow("ogg") << "tone.ogg";
    QTest::newRow("wma") << "tone.wma";
}

void TestPlayerEngine::playsEachFormatToItsEnd()
{
    QFETCH(QString, file);
    // The WMA exists only if initTestCase found its encoder; otherwise the row is skipped.
    if (!QFile::exists(File(file)))
        QSKIP("no encoder for this format here");
    // Without caps, whatever format reaches the sink is written raw.
    const QString strOut = UseFileSink("out.raw");
    QCOMPARE(FEngine->OpenAndPlayMediaFile(File(file)), 0);
    QCOMPARE(LogTexts(), clstAlarmEntries);
    QVERIFY(!AnyErrorEntry());
    qint32 iState = -1;
    QCOMPARE(FEngine->GetPlayState(iState), 0);
    QCOMPARE(iState, 3);

    QVERIFY(WaitForEnd(*FEngine));
    QCOMPARE(FEngine->GetPlayState(iState), 0);
    QCOMPARE(iState, 1);
    // Reaching the end also returns the play mode to unknown.
    QCOMPARE(FEngine->MusicMoviePlayMode(), mmUnKnown);
    QFile out(strOut);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray data = out.readAll();
    // Half a second of sound, whatever sample format the sink was given.
    QVERIFY2(data.size() > 20000, qPrintable(QString::number(data.size())));
    // Non-zero bytes show real sound, not silence, reached the sink.
    QVERIFY(!TMediaTestFiles::IsAllZero(data));
    QVERIFY(FEngine->FilterGraph()->BuffersRendered() > 0);
}

void TestPlayerEngine::missingFileStopsTheSoundAndFails()
{
    // A real-time sink keeps long.wav playing, so the failed open has sound to stop.
    qputenv(TFilterCatalogue::csAudioSinkVariable, "fakesink sync=true");
    QCOMPARE(FEngine->OpenAndPlayMediaFile(File("long.wav")), 0);
    GetLogForm()->ClearEntries();
    // A missing file still runs the four reset entries, then logs one error entry with the same
    // code that is returned.
    QCOMPARE(FEngine->OpenAndPlayMediaFile(File("missing.wav")), -5786);
    QCOMPARE(LogTexts(), clstResetEntries + QStringList{"미디어 파일을 찾을 수 없습니다."});
    // The fifth entry: the error after the four resets.
    const TLogInfo &last = GetLogForm()->Entry(4);
    QCOMPARE(last.fType, NQLogError);
    QCOMPARE(last.fErrorCode, -5786);
    qint32 iState = -1;
    FEngine->GetPlayState(iState);
    QCOMPARE(iState, 1); // the graph is active, empty and stopped
    // No audio renderer is left in the graph after the failed open.
    QCOMPARE(FEngine->FilterGraph()->AudioRendererCount(), 0);
}

void TestPlayerEngine::unknownExtensionFailsSilently_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("no extension") << "tone";
    QTest::newRow("unlisted extension") << "tone.xyz";
}

// The extension check fails without any error entry, unlike missing or undecodable files: only the
// reset entries appear.
void TestPlayerEngine::unknownExtensionFailsSilently()
{
    QFETCH(QString, file);
    QCOMPARE(FEngine->OpenAndPlayMediaFile(File(file)), -5787);
    QCOMPARE(LogTexts(), clstResetEntries);
}

void TestPlayerEngine::undecodableFileReportsFailure()
{
    // junk.wav passes the extension check but not decoding; the returned code is also logged on
    // the entry after the resets.
    QCOMPARE(FEngine->OpenAndPlayMediaFile(File("junk.wav")), -5611);
    QCOMPARE(LogTexts(),
             clstResetEntries + QStringList{"미디어 파일 열기 중 에러가 발생하였습니다."});
    QCOMPARE(GetLogForm()->Entry(4).fErrorCode, -5611);
}

void TestPlayerEngine::stopBeforeAnyOpen()
{
    // Stop with nothing opened succeeds and logs only its own entry.
    QCOMPARE(FEngine->MediaStop(), 0);
    QCOMPARE(LogTexts(), QStringList{csStopOK});
    qint32 iState = -1;
    QCOMPARE(FEngine->GetPlayState(iState), 0);
    QCOMPARE(iState, 0);
    QCOMPARE(FEngine->MediaPlay(), 0); // no back end yet: nothing to run
    QCOMPARE(FEngine->PlayEngine(), peUnknown);
}

void TestPlayerEngine::settingsClampAndLogTheClampedValue_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("entry");
    // Volume is clamped to 0..10000 and speed to 0..2; the entry shows the value after clamping,
    // e.g. 20000 becomes 10000.
    QTest::newRow("volume below") << "volume" << -5.0 << 0.0
                                  << "볼륨을 지정하였습니다. 볼륨 값 : 0";
    QTest::newRow("volume above") << "volume" << 20000.0 << 10000.0
                                  << "볼륨을 지정하였습니다. 볼륨 값 : 10000";
    QTest::newRow("volume inside")
        << "volume" << 2500.0 << 2500.0 << "볼륨을 지정하였습니다. 볼륨 값 : 2500";
    QTest::newRow("speed above") << "speed" << 3.5 << 2.0
                                 << "재생 속도를 설정하였습니다. Speed : 2";
    QTest::newRow("speed below") << "speed" << -1.0 << 0.0
                                 << "재생 속도를 설정하였습니다. Speed : 0";
    QTest::newRow("speed fraction")
        << "speed" << 1.5 << 1.5 << "재생 속도를 설정하였습니다. Speed : 1.5";
}

void TestPlayerEngine::settingsClampAndLogTheClampedValue()
{
    QFETCH(QString, setting);
    QFETCH(double, input);
    QFETCH(double, stored);
    QFETCH(QString, entry);
    if (setting == "volume") {
        qint32 iVolume = -1;
        // Read before clearing the log, so entry 0 below is the set's own entry.
        QCOMPARE(FEngine->GetVolumn(iVolume), 0);
        QCOMPARE(iVolume, 10000); // full volume before any set
        GetLogForm()->ClearEntries();
        QCOMPARE(FEngine->SetVolumn(qint32(input)), 0);
        QCOMPARE(FEngine->GetVolumn(iVolume), 0);
        QCOMPARE(iVolume, qint32(stored));
    } else {
        QCOMPARE(FEngine->SetPlaySpeed(input), 0);
        double dbSpeed = -1;
        QCOMPARE(FEngine->GetPlaySpeed(dbSpeed), 0);
        QCOMPARE(dbSpeed, stored);
    }
    // For speed the log was last cleared in init, so the set's entry is also first.
    QCOMPARE(GetLogForm()->Entry(0).fContent, entry);
    QVERIFY(!AnyErrorEntry());
}

void TestPlayerEngine::volumeCarriesOverToEveryRoute_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("wav") << "tone.wav";
    QTest::newRow("mp3") << "tone.mp3";
}

void TestPlayerEngine::volumeCarriesOverToEveryRoute()
{
    QFETCH(QString, file);
    // Set before any open; it must still reach the graph that the open builds, on both the WAV and
    // the MP3 route.
    FEngine->SetVolumn(0);
    const QString strOut = UseFileSink("silent.raw");
    QCOMPARE(FEngine->OpenAndPlayMediaFile(File(file)), 0);
    QVERIFY(WaitForEnd(*FEngine));
    QFile out(strOut);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray data = out.readAll();
    QVERIFY(data.size() > 20000);
    // Zero volume still sends full-length data, all of it zero bytes.
    QVERIFY(TMediaTestFiles::IsAllZero(data));
}

void TestPlayerEngine::speedKeepsThePitch()
{
    // At double speed a tone lasts half as long but keeps its frequency.
    QVERIFY(TMediaTestFiles::WriteWav(File("pitch.wav"), 2.0, 440.0));
    // Plays pitch.wav at one speed and estimates frequency from sign changes: a sine crosses zero
    // twice per cycle, so frequency = crossings / 2 / (samples / 44100); 2 s at 440 Hz gives about
    // 1760 crossings over 88200 samples, hence 440 Hz.
    const auto play = [this](double AdbSpeed, int &AiSamples, double &AdbFrequency) {
        FEngine->SetPlaySpeed(AdbSpeed);
        const QString strOut = UseFileSink(
            "pitch.raw", QStringLiteral("audioconvert ! audio/x-raw,format=S16LE,channels=1"));
        QCOMPARE(FEngine->OpenAndPlayMediaFile(File("pitch.wav")), 0);
        QVERIFY(WaitForEnd(*FEngine));
        QFile out(strOut);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray data = out.readAll();
        const auto *samples = reinterpret_cast<const qint16 *>(data.constData());
        AiSamples = data.size() / 2;
        int iCrossings = 0;
        for (int i = 1; i < AiSamples; ++i)
            iCrossings += (samples[i - 1] < 0) != (samples[i] < 0);
        // An empty capture yields 0 Hz, failing the checks below instead of dividing by zero.
        AdbFrequency = AiSamples ? iCrossings / 2.0 / (AiSamples / 44100.0) : 0;
    };
    int iNormal = 0, iFast = 0;
    double dbNormal = 0, dbFast = 0;
    play(1.0, iNormal, dbNormal);
    play(2.0, iFast, dbFast);
    // Both runs must stay near 440 Hz, the fast one with twice the tolerance, and the fast run
    // must have 30 to 70% of the normal sample count.
    QVERIFY2(qAbs(dbNormal - 440) < 20, qPrintable(QString::number(dbNormal)));
    QVERIFY2(qAbs(dbFast - 440) < 40,
             qPrintable(QStringLiteral("%1 Hz, %2 samples").arg(dbFast).arg(iFast)));
    QVERIFY2(iFast < iNormal * 0.7 && iFast > iNormal * 0.3,
             qPrintable(QStringLiteral("%1 / %2").arg(iFast).arg(iNormal)));
}

void TestPlayerEngine::equalizerBandTable()
{
    // Value 120 is stored as 100: bins 559 through 1023 of channel 0 take it, bin 558 stays 0 and
    // channel 1 is untouched.
    QCOMPARE(FEngine->SetEqualizerValue(9, 120), 0);
    QCOMPARE(LogTexts(), QStringList{"Equalizer을 설정하였습니다. Index : 9, Band : 120"});
    TDCEqualizer &eq = *FEngine->DCEqualizer();
    QCOMPARE(eq.Band(0, 558), qint8(0));
    QCOMPARE(eq.Band(0, 559), qint8(100));
    QCOMPARE(eq.Band(0, 1023), qint8(100));
    QCOMPARE(eq.Band(1, 600), qint8(0)); // only channel 0 is written

    // Index 2 covers a narrow range: bin 15 takes -30 while bins 8 and 16 stay 0.
    QCOMPARE(FEngine->SetEqualizerValue(2, -30), 0);
    QCOMPARE(eq.Band(0, 8), qint8(0));
    QCOMPARE(eq.Band(0, 15), qint8(-30));
    QCOMPARE(eq.Band(0, 16), qint8(0));
    GetLogForm()->ClearEntries();
    qint8 siBand = 0;
    QCOMPARE(FEngine->GetEqualizerValue(9, siBand), 0); // fine band 9 lies in band 2
    QCOMPARE(siBand, qint8(-30));
    QCOMPARE(LogTexts(), QStringList{"Equalizer을 읽었습니다. Index : 9, Band : -30"});

    // An out-of-range index fails; its error is entry 1 because the read just before logged entry
    // 0.
    QCOMPARE(FEngine->SetEqualizerValue(10, 50), -5639);
    QCOMPARE(GetLogForm()->Entry(1).fErrorCode, -5639);
}

// Without a video window every call in the list returns -5721 and logs exactly one entry with that
// code; once a window is attached, the calls check their arguments instead.
void TestPlayerEngine::videoOperationsNeedAWindow()
{
    qint32 iValue = 0;
    const QList<std::function<qint32()>> lstOps{
        [&] { return FEngine->SetVideoAspectRatio(3); },
        [&] { return FEngine->SetVideoBrightness(10); },
        [&] { return FEngine->GetVideoHue(iValue); },
        [&] { return FEngine->RestoreDefaultVideSet(); },
    };
    for (const auto &op : lstOps) {
        GetLogForm()->ClearEntries();
        QCOMPARE(op(), -5721);
        QCOMPARE(LogTexts(), QStringList{"비디오 윈도우를 할당하지 않았습니다."});
        QCOMPARE(GetLogForm()->Entry(0).fErrorCode, -5721);
    }
    // Without a slider the slider state query reports its own code.
    QCOMPARE(FEngine->GetDSRXSliderAssignedState(), -5722);

    auto window = std::make_unique<TDSVideoWindowEx2>();
    TDSVideoWindowEx2 *pWindow = window.get();
    QCOMPARE(FEngine->InitVideoEngine(pWindow), 0);
    GetLogForm()->ClearEntries();
    // With a window, aspect ratio 3 is rejected, hue 500 is clamped to 180 and logged that way,
    // and utilized color reads -1 and rejects 2.
    QCOMPARE(FEngine->SetVideoAspectRatio(3), -5637);
    QCOMPARE(LogTexts(), QStringList{"올바르지 않은 AspectRatio 값을 설정하였습니다."});
    QCOMPARE(FEngine->SetVideoHue(500), 0);
    QCOMPARE(GetLogForm()->Entry(1).fContent,
             QStringLiteral("비디오 윈도우 Hue 을 설정하였습니다. 설정 값 : 180"));
    QCOMPARE(FEngine->GetVideoUtilizedColor(iValue), 0);
    QCOMPARE(GetLogForm()->Entry(2).fContent,
             QStringLiteral("비디오 윈도우 UtilizedColor을 읽었습니다. 값 : -1"));
    QCOMPARE(FEngine->SetVideoUtilizedColor(2), -5636);
    window.reset(); // a destroyed window counts as detached
    QCOMPARE(FEngine->GetVideoAssignedState(), -5721);
}

// Items are split by commas and blanks, and a quoted item keeps its blank; lowercase text finds
// uppercase items ("c d" in "C D", "b" in "A B"), but a lowercase item is never found, and empty
// text finds nothing.
void TestPlayerEngine::extensionListsAndClamping()
{
    QVERIFY(FEngine->IsFindInString(TNQPlayerEngine::csFirstExtensions, ".mp3"));
    QVERIFY(FEngine->IsFindInString(TNQPlayerEngine::csSecondExtensions, ".Ogg"));
    QVERIFY(FEngine->IsFindInString(TNQPlayerEngine::csSecondExtensions, ".cda"));
    QVERIFY(!FEngine->IsFindInString(TNQPlayerEngine::csSecondExtensions, ".MP3"));
    QVERIFY(!FEngine->IsFindInString(TNQPlayerEngine::csSecondExtensions, ""));
    QVERIFY(FEngine->IsFindInString("a b,\"C D\"", "c d"));
    QVERIFY(FEngine->IsFindInString("A B", "b"));      // blanks separate items too
    QVERIFY(!FEngine->IsFindInString(".mp3", ".mp3")); // items are not case-folded
    // GetMinMaxValue clamps its third argument into the range in place for int, qint8 and double:
    // 7 becomes 10, 120 becomes 100, 2.5 becomes 2.0.
    qint32 i = 7;
    QCOMPARE(FEngine->GetMinMaxValue(10, 20, i), 0);
    QCOMPARE(i, 10);
    qint8 si = 120;
    FEngine->GetMinMaxValue(qint8(-100), qint8(100), si);
    QCOMPARE(si, qint8(100));
    double db = 2.5;
    FEngine->GetMinMaxValue(0.0, 2.0, db);
    QCOMPARE(db, 2.0);
}

void TestPlayerEngine::reentryDuringOpenIsQueued()
{
    // A click that stops the sound while an mp3 is still being opened: the stop waits for
    // the open to finish and then wins.
    bool isRan = false, isDuringBuild = false;
    qint32 iResult = -1;
    // The timer fires only when the event loop runs: the WAV open does not run it, the MP3 open
    // does, so the stop lands while the MP3 graph is being built.
    QTimer::singleShot(0, this, [&] {
        isRan = true;
        isDuringBuild = FEngine->IsBuilding();
        iResult = FEngine->MediaStop();
    });
    QCOMPARE(FEngine->OpenAndPlayMediaFile(File("long.wav")), 0);
    QVERIFY(!isRan); // the wav route processes no messages, so nothing ran yet
    GetLogForm()->ClearEntries();
    QCOMPARE(FEngine->OpenAndPlayMediaFile(File("tone.mp3")), 0);
    QVERIFY(isRan);
    QVERIFY(isDuringBuild);
    QCOMPARE(iResult, 0);
    // The stop's entry follows the whole open sequence, and the final state is 1, as after any
    // stop.
    QCOMPARE(LogTexts(), clstAlarmEntries + QStringList{csStopOK});
    qint32 iState = -1;
    FEngine->GetPlayState(iState);
    QCOMPARE(iState, 1);
}

// An open queued from the event loop during the first open runs once that open completes; the
// output is checked after the last play ends.
void TestPlayerEngine::deferredOpenRunsAfterTheFirst()
{
    const QString strOut = UseFileSink("second.raw");
    QTimer::singleShot(0, this, [&] { FEngine->OpenAndPlayMediaFile(File("tone.ogg")); });
    QCOMPARE(FEngine->OpenAndPlayMediaFile(File("tone.mp3")), 0);
    // Both opens logged in full, the queued one after the first.
    QCOMPARE(LogTexts(), clstAlarmEntries + clstAlarmEntries);
    QVERIFY(WaitForEnd(*FEngine));
    QVERIFY(QFile(strOut).size() > 20000);
}

// The slider is bound before the open, and the open attaches it to the new graph and starts its
// timer; a real-time sink keeps long.wav playing while it is checked.
void TestPlayerEngine::sliderIsResetByStop()
{
    qputenv(TFilterCatalogue::csAudioSinkVariable, "fakesink sync=true");
    auto slider = std::make_unique<TmtDSRXSlider>();
    TmtDSRXSlider *pSlider = slider.get();
    QCOMPARE(FEngine->InitDSRXSliderEngine(pSlider), 0);
    QCOMPARE(FEngine->GetDSRXSliderAssignedState(), 0);
    QCOMPARE(FEngine->OpenAndPlayMediaFile(File("long.wav")), 0);
    QCOMPARE(slider->FilterGraph(), FEngine->FilterGraph()); // bound by the reset
    QVERIFY(slider->TimerRunning());
    // A value set by hand is reset to 0 by stop, and the timer stops too.
    slider->SetValue(40);
    QCOMPARE(FEngine->MediaStop(), 0);
    QCOMPARE(slider->Value(), qint64(0));
    QVERIFY(!slider->TimerRunning());
    slider.reset();
    // A destroyed slider counts as detached from the engine.
    QCOMPARE(FEngine->GetDSRXSliderAssignedState(), -5722);
    QCOMPARE(FEngine->MediaStop(), 0); // no dangling slider
}

// Plays the MP3 to its end, then MediaPlay runs the same stopped graph again from its start.
void TestPlayerEngine::playsAgainFromTheStartAfterTheEnd()
{
    UseFileSink("again.raw");
    QCOMPARE(FEngine->OpenAndPlayMediaFile(File("tone.mp3")), 0);
    QVERIFY(WaitForEnd(*FEngine));
    const quint64 iFirst = FEngine->FilterGraph()->BuffersRendered();
    QVERIFY(iFirst > 0);
    QCOMPARE(FEngine->MediaPlay(), 0); // the stopped graph runs again, from its start
    QVERIFY(WaitForEnd(*FEngine));
    // The buffer counter keeps growing across both runs, so the total should be about twice the
    // first, with two buffers of slack.
    QVERIFY2(FEngine->FilterGraph()->BuffersRendered() >= 2 * iFirst - 2,
             qPrintable(QStringLiteral("%1 then %2")
                            .arg(iFirst)
                            .arg(FEngine->FilterGraph()->BuffersRendered())));
}

// OpenMediaURL puts the graph in capture mode and is followed by an explicit MediaPlay; the next
// normal open leaves capture mode again.
void TestPlayerEngine::urlRoutesPlay()
{
    const QString strOut = UseFileSink("url.raw");
    QCOMPARE(FEngine->OpenMediaURL(File("tone.ogg")), 0);
    QCOMPARE(LogTexts().last(), QStringLiteral("미디어 URL 열기에 성공하였습니다."));
    QCOMPARE(FEngine->FilterGraph()->Mode(), TFilterGraph::gmCapture);
    QCOMPARE(FEngine->MediaPlay(), 0);
    QVERIFY(WaitForEnd(*FEngine));
    QVERIFY(QFile(strOut).size() > 20000);
    // The next open takes the two named filters out again and returns to normal mode.
    QCOMPARE(FEngine->OpenMediaStreaming(File("tone.mp3")), 0);
    QCOMPARE(FEngine->FilterGraph()->Mode(), TFilterGraph::gmNormal);
    // The URL reader, looked up by its name, is gone after the normal open.
    GstElement *reader = FEngine->FilterGraph()->FindFilterByName(TNQPlayerEngine::csURLReaderName);
    QVERIFY(!reader);
    QCOMPARE(FEngine->OpenStreamingMediaURL(File("tone.wav")), 0);
    QCOMPARE(FEngine->MediaPlay(), 0);
    QVERIFY(WaitForEnd(*FEngine));
}

QTEST_MAIN(TestPlayerEngine)
#include "tst_playerengine.moc"

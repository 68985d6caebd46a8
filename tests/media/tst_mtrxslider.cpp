// The position slider: its value arithmetic as tables, then real mouse input in the X
// server, and the binding to a playing graph.
#include "TFilterCatalogue.h"
#include "TFilterGraph.h"
#include "TMediaTestFiles.h"
#include "TmtDSRXSlider.h"
#include "TNQPlayerEngine.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <stdexcept>

// Lets the orientation enum travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(TSliderOrientation)

class TestMtRXSlider : public QObject
{
    Q_OBJECT

private slots:
    void rangeAndIncrement_data();
    void rangeAndIncrement();
    void valueOfPosition_data();
    void valueOfPosition();
    void keys_data();
    void keys();
    void dragThumb();
    void rulerClick();
    void followsPlaybackAndSeeksOnRelease();

private:
    std::unique_ptr<TmtRXSlider> MakeShown(int AiWidth, int AiHeight);
};

// Returns null when the window is never exposed, so callers must QVERIFY the result before use.
std::unique_ptr<TmtRXSlider> TestMtRXSlider::MakeShown(int AiWidth, int AiHeight)
{
    auto slider = std::make_unique<TmtRXSlider>();
    slider->resize(AiWidth, AiHeight);
    slider->show();
    if (!QTest::qWaitForWindowExposed(slider.get()))
        return nullptr;
    return slider;
}

// Each row calls one setter on a fresh slider after SetValue(60); the rows expect range 0..100 and
// step 10 to survive rejected calls, and error is the exact out_of_range text, empty when none is
// thrown.
void TestMtRXSlider::rangeAndIncrement_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<qint64>("argument");
    QTest::addColumn<qint64>("maxAfter");
    QTest::addColumn<qint64>("incrementAfter");
    QTest::addColumn<QString>("error");
    QTest::newRow("max below min is ignored")
        << "max" << qint64(-5) << qint64(100) << qint64(10) << "";
    // Max 5 is below the step of 10, so the step shrinks to 5 and the value 60 is clamped to 5.
    QTest::newRow("narrow range shrinks the step")
        << "max" << qint64(5) << qint64(5) << qint64(5) << "";
    QTest::newRow("min above max is ignored")
        << "min" << qint64(101) << qint64(100) << qint64(10) << "";
    // The step must lie in 1..range; both 0 and 101 throw and leave the step at 10.
    QTest::newRow("zero step") << "increment" << qint64(0) << qint64(100) << qint64(10)
                               << "Value must be between 1 and 100";
    QTest::newRow("step past the range") << "increment" << qint64(101) << qint64(100) << qint64(10)
                                         << "Value must be between 1 and 100";
    QTest::newRow("valid step") << "increment" << qint64(25) << qint64(100) << qint64(25) << "";
}

void TestMtRXSlider::rangeAndIncrement()
{
    QFETCH(QString, setter);
    QFETCH(qint64, argument);
    QFETCH(qint64, maxAfter);
    QFETCH(qint64, incrementAfter);
    QFETCH(QString, error);
    TmtRXSlider slider;
    slider.SetValue(60);
    QString strError;
    try {
        if (setter == "max")
            slider.SetMaxValue(argument);
        else if (setter == "min")
            slider.SetMinValue(argument);
        else
            slider.SetIncrement(argument);
    } catch (const std::out_of_range &e) {
        // Only out_of_range is caught, so any other exception fails the test.
        strError = QString::fromStdString(e.what());
    }
    QCOMPARE(strError, error);
    QCOMPARE(slider.MaxValue(), maxAfter);
    QCOMPARE(slider.MinValue(), qint64(0));
    QCOMPARE(slider.Increment(), incrementAfter);
    QCOMPARE(slider.Value(), std::min<qint64>(60, maxAfter)); // the value is clamped again
}

// Fractions of the usable length map onto 0..100; stepped mode rounds to the nearest multiple of
// 10, smooth mode keeps the exact value.
void TestMtRXSlider::valueOfPosition_data()
{
    QTest::addColumn<TSliderOrientation>("orientation");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("smooth");
    QTest::addColumn<qint64>("value");
    // 0.47 gives 47, whose nearest step is 50; 0.44 gives 44, rounded to 40.
    QTest::newRow("47% stepped") << soHorizontal << 0.47 << false << qint64(50);
    QTest::newRow("47% smooth") << soHorizontal << 0.47 << true << qint64(47);
    QTest::newRow("44% stepped") << soHorizontal << 0.44 << false << qint64(40);
    QTest::newRow("start") << soHorizontal << 0.0 << false << qint64(0);
    QTest::newRow("end") << soHorizontal << 1.0 << true << qint64(100);
    // Vertical sliders count from the bottom, so the pixel used below is L minus the offset.
    QTest::newRow("vertical, measured from the bottom") << soVertical << 0.25 << true << qint64(25);
}

void TestMtRXSlider::valueOfPosition()
{
    QFETCH(TSliderOrientation, orientation);
    QFETCH(double, fraction);
    QFETCH(bool, smooth);
    QFETCH(qint64, value);
    TmtRXSlider slider;
    slider.SetOrientation(orientation);
    // 200 pixels keep UsableLength above 100, so each value unit is at least a pixel wide and
    // rounding cannot land on a neighbouring value.
    slider.resize(orientation == soHorizontal ? QSize(200, 40) : QSize(40, 200));
    slider.SetOptions(smooth ? soShowPoints | soSmooth : soShowPoints);
    const int L = slider.UsableLength();
    QVERIFY(L > 100);
    // E.g. if L were 180, fraction 0.47 gives 84.6, rounded to pixel 85.
    const int iOffset = int(std::lround(fraction * L));
    const int p = orientation == soHorizontal ? iOffset : L - iOffset;
    QCOMPARE(slider.ValueOfPosition(p), value);
    // And back: a value lands where it came from (within a pixel).
    slider.SetValue(value);
    // The expected pixel is value/100 of L, flipped for vertical; one pixel of tolerance absorbs
    // the two separate roundings.
    QVERIFY(qAbs(slider.PositionOfValue(value) -
                 (orientation == soHorizontal ? int(std::lround(double(value) / 100 * L))
                                              : L - int(std::lround(double(value) / 100 * L)))) <=
            1);
}

// changedCount is how often OnChanged fires for one key click; rows with 0 expect the key to be
// ignored completely.
void TestMtRXSlider::keys_data()
{
    QTest::addColumn<TSliderOrientation>("orientation");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("changedCount");
    QTest::newRow("right steps") << soHorizontal << qint64(0) << int(Qt::Key_Right) << 0
                                 << qint64(10) << 1;
    // From 43 Right goes to the next multiple of 10, 50, not 53; Left from 47 likewise lands on
    // 40.
    QTest::newRow("right snaps to the step")
        << soHorizontal << qint64(43) << int(Qt::Key_Right) << 0 << qint64(50) << 1;
    QTest::newRow("left from an odd value")
        << soHorizontal << qint64(47) << int(Qt::Key_Left) << 0 << qint64(40) << 1;
    // At 0 Left cannot move, yet OnChanged still fires once.
    QTest::newRow("left at the start stays")
        << soHorizontal << qint64(0) << int(Qt::Key_Left) << 0 << qint64(0) << 1;
    QTest::newRow("end") << soHorizontal << qint64(20) << int(Qt::Key_End) << 0 << qint64(100) << 1;
    QTest::newRow("home") << soHorizontal << qint64(20) << int(Qt::Key_Home) << 0 << qint64(0) << 1;
    QTest::newRow("up on a horizontal slider is not ours")
        << soHorizontal << qint64(20) << int(Qt::Key_Up) << 0 << qint64(20) << 0;
    // Any modifier makes the key inert: no move and no notification.
    QTest::newRow("with ctrl nothing happens") << soHorizontal << qint64(20) << int(Qt::Key_Right)
                                               << int(Qt::ControlModifier) << qint64(20) << 0;
    // On a vertical slider Up raises the value, matching the bottom-origin mapping.
    QTest::newRow("vertical up steps")
        << soVertical << qint64(20) << int(Qt::Key_Up) << 0 << qint64(30) << 1;
    QTest::newRow("vertical down steps back")
        << soVertical << qint64(20) << int(Qt::Key_Down) << 0 << qint64(10) << 1;
}

void TestMtRXSlider::keys()
{
    QFETCH(TSliderOrientation, orientation);
    QFETCH(qint64, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(qint64, value);
    QFETCH(int, changedCount);
    TmtRXSlider slider;
    slider.SetOrientation(orientation);
    slider.SetValue(start);
    int iChanged = 0;
    // Assigned after SetValue, so only the key click is counted.
    slider.OnChanged = [&iChanged](QObject *) { ++iChanged; };
    QTest::keyClick(&slider, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(slider.Value(), value);
    QCOMPARE(iChanged, changedCount);
}

// Drags the thumb by 47% of the usable length: while held it tracks the pointer pixel for pixel,
// and on release a stepped slider rounds 47 to 50 and moves the thumb to that value's position.
// OnChange may fire on each move, OnChanged exactly once.
void TestMtRXSlider::dragThumb()
{
    auto slider = MakeShown(200, 40);
    QVERIFY(slider);
    // Focus shows only in the active window; on a busy desktop the window manager may not have
    // activated the new window yet.
    slider->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(slider.get()));
    slider->SetOptions(soShowPoints); // stepped
    int iChange = 0, iChanged = 0;
    slider->OnChange = [&iChange](QObject *) { ++iChange; };
    slider->OnChanged = [&iChanged](QObject *) { ++iChanged; };
    // Grabbing the centre keeps the grab offset fixed, so the thumb's left edge, at 0 before the
    // drag, should equal the pointer's travel.
    const QPoint ptGrab = slider->ThumbRect().center();
    const int iTarget = int(std::lround(0.47 * slider->UsableLength()));
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, ptGrab);
    QVERIFY(slider->MouseDownState());
    // Two moves check tracking mid-drag as well as at the end.
    QTest::mouseMove(slider.get(), ptGrab + QPoint(iTarget / 2, 0));
    QTest::mouseMove(slider.get(), ptGrab + QPoint(iTarget, 0));
    QCOMPARE(slider->ThumbRect().left(), iTarget); // the thumb follows the mouse exactly
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, ptGrab + QPoint(iTarget, 0));
    QCOMPARE(slider->Value(), qint64(50));
    QCOMPARE(slider->ThumbRect().left(), slider->PositionOfValue(50)); // and snaps on release
    QVERIFY(iChange >= 1);
    QCOMPARE(iChanged, 1);
    QVERIFY(!slider->MouseDownState());
    // Pressing the thumb also gives the slider keyboard focus, which needs the active window
    // checked above.
    QVERIFY(slider->hasFocus());
}

void TestMtRXSlider::rulerClick()
{
    auto slider = MakeShown(200, 40);
    QVERIFY(slider);
    // The ruler spans the whole widget here, so x = 100 is its middle.
    QCOMPARE(slider->RulerRect().width(), 200);
    int iChanged = 0;
    slider->OnChanged = [&iChanged](QObject *) { ++iChanged; };
    const QPoint ptClick(100, slider->RulerRect().center().y() + 2); // inside the widened band
    QVERIFY(!slider->ThumbRect().contains(ptClick));
    QTest::mouseClick(slider.get(), Qt::LeftButton, {}, ptClick);
    // A ruler click away from the thumb sets the value under the pointer, the middle giving 50,
    // with a single OnChanged.
    QCOMPARE(slider->Value(), qint64(50));
    QCOMPARE(iChanged, 1);
}

// Plays a 6-second WAV through a bound slider: its range becomes 60 for a 6000 ms duration, it
// freezes while the thumb is held, seeks on release and then follows playback again.
void TestMtRXSlider::followsPlaybackAndSeeksOnRelease()
{
    QTemporaryDir dir;
    QVERIFY(TMediaTestFiles::WriteWav(dir.filePath("six.wav"), 6.0));
    // A clock-synchronised sink makes playback take real time, so the slider can be watched
    // mid-file.
    qputenv(TFilterCatalogue::csAudioSinkVariable, "fakesink sync=true");
    TNQPlayerEngine engine;
    auto slider = std::make_unique<TmtDSRXSlider>();
    slider->resize(300, 40);
    slider->show();
    QVERIFY(QTest::qWaitForWindowExposed(slider.get()));
    // OnTimer reports the duration on each tick; the count shows whether the timer runs.
    slider->SetTimerInterval(100);
    qint64 iTicks = 0, iDurationMs = 0;
    slider->OnTimer = [&](QObject *, qint64, qint64 AiDurationMs) {
        ++iTicks;
        iDurationMs = AiDurationMs;
    };
    TmtDSRXSlider *pSlider = slider.get();
    // Both calls return 0 on success.
    QCOMPARE(engine.InitDSRXSliderEngine(pSlider), 0);
    QCOMPARE(engine.OpenAndPlayMediaFile(dir.filePath("six.wav")), 0);
    // At 60 units for 6000 ms, a value of 3 means at least 300 ms have played.
    QTRY_VERIFY_WITH_TIMEOUT(slider->Value() >= 3, 5000);
    QCOMPARE(slider->MaxValue(), qint64(60));
    QCOMPARE(iDurationMs, qint64(6000));

    // Held: the thumb stays where the user has it.
    const QPoint ptGrab = slider->ThumbRect().center();
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, ptGrab);
    // Sampled after the press; 500 ms at a 100 ms interval would give several ticks if the timer
    // still ran.
    const qint64 iHeld = slider->Value();
    const qint64 iTicksBefore = iTicks;
    QTest::qWait(500);
    QCOMPARE(slider->Value(), iHeld);
    QCOMPARE(iTicks, iTicksBefore);

    // Adding half the thumb width aims the grab point, the thumb's centre, so that the left edge
    // lands on the pixel for 48.
    const int iTarget = slider->PositionOfValue(48) + slider->ThumbRect().width() / 2;
    QTest::mouseMove(slider.get(), QPoint(iTarget, ptGrab.y()));
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(iTarget, ptGrab.y()));
    const qint64 iValue = slider->Value();
    // One unit of slack for pixel-to-value rounding.
    QVERIFY2(qAbs(iValue - 48) <= 1, qPrintable(QString::number(iValue)));
    qint64 iPosition = 0;
    // One slider unit is 1,000,000 position units here; for value 48 the position must reach
    // 46,000,000 and stay below 53,000,000.
    QTRY_VERIFY(engine.FilterGraph()->GetCurrentPosition(iPosition) &&
                iPosition >= iValue * 1000000 - 2000000);
    QVERIFY(iPosition < (iValue + 5) * 1000000);

    // Following again after the release.
    QTRY_VERIFY_WITH_TIMEOUT(slider->Value() > iValue, 3000);
    engine.MediaStop();
    // Stop resets the slider at once, with no wait.
    QCOMPARE(slider->Value(), qint64(0));
}

QTEST_MAIN(TestMtRXSlider)
#include "tst_mtrxslider.moc"

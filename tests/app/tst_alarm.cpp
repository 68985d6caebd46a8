// The alarm poll with a set clock, the signal on the memo, and the alarm's sound through the
// real player engine into a file sink.
#include "TNQBlinkLabel.h"
#include "TNQFramePanel.h"
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TFilterCatalogue.h"
#include "TMediaTestFiles.h"
#include "TMemoAlarmSignal.h"
#include "TNQRichEdit.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TNQPlayerEngine.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "NQTestFiles.h"
#include "TTestProgram.h"
#include "TMockClock.h"

namespace {
using NQTestFiles::readAll;
using NQTestFiles::writeFile;

// Builds one Memo element. The stamp is zero-padded to two digits, so stamp 1 gives CreateDateTime
// 100000000001 and caption m01. Each window's Left is 220 pixels further right than the one
// before. SoundEnable is true only when a sound path is given. The alarm time is written in the
// text form NQAlarmText::fcDateTimeToStr gives for the converted value.
QByteArray memo(int AStamp, bool AisVisible, int AnMode, const QDateTime &AAt, int AnType = 2,
                const QString &ASound = {})
{
    TDateTime dt = NQDateTime::fromQDateTime(AAt);
    return QString("<Memo CreateDateTime=\"1000000000%1\" Caption=\"m%1\" Visible=\"%2\">"
                   "<FormInfo Left=\"%3\" Top=\"100\" Width=\"200\" Height=\"100\"/>"
                   "<AlarmInfo AlarmMode=\"%4\" AlarmDateTime=\"%5\" AlarmDisplayType=\"%6\" "
                   "SoundEnable=\"%7\" SoundFile=\"%8\"/></Memo>")
        .arg(AStamp, 2, 10, QChar('0'))
        .arg(AisVisible ? "true" : "false")
        .arg(100 + 220 * AStamp)
        .arg(AnMode)
        .arg(NQAlarmText::fcDateTimeToStr(dt))
        .arg(AnType)
        .arg(ASound.isEmpty() ? "false" : "true")
        .arg(ASound)
        .toUtf8();
}

const QDate kDay(2026, 4, 27); // a Monday
// A local date-time; seconds default to 0, which lands the alarm on a whole minute.
QDateTime at(const QDate &ADay, int AHour, int AMinute, int ASecond = 0)
{
    return QDateTime(ADay, QTime(AHour, AMinute, ASecond));
}
} // namespace

// Every test builds a fresh program over its own data directory and replaces the clock with a
// TMockClock before start, so the alarm poll sees the set time.
class TestAlarm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pollByMode_data();
    void pollByMode();
    void hiddenMemosAreShownAndEveryDueMemoRings();
    void ringingMemoIsNotRestarted();
    void displayTypes_data();
    void displayTypes();
    void pressOnTheMemoEndsIt();
    void sound_data();
    void sound();
    void pollIsAimedAtTheNextMinute();

private:
    QString data(const QString &AName) const { return FProgram->data(AName); }
    std::unique_ptr<TfrmMain> start(const QByteArray &AMemos);
    QString useFileSink();

    std::unique_ptr<TTestProgram> FProgram;
    std::unique_ptr<TMockClock> FClock;
    std::unique_ptr<TNQPlayerEngine> FEngine;
    QStringList FMessages;
    QTemporaryDir FSounds;
};

// Runs once for all tests. FSounds holds half-second tones in three formats, plus two files that
// open with a valid-looking header followed by junk, repeated to give them some length.
void TestAlarm::initTestCase()
{
    QVERIFY(TMediaTestFiles::WriteWav(FSounds.filePath("tone.wav"), 0.5));
    QVERIFY(TMediaTestFiles::Encode(FSounds.filePath("tone.mp3"), "lamemp3enc", 0.5));
    QVERIFY(TMediaTestFiles::Encode(FSounds.filePath("tone.ogg"), "vorbisenc ! oggmux", 0.5));
    writeFile(FSounds.filePath("broken.wav"), QByteArray("RIFF....WAVEjunk").repeated(20));
    writeFile(FSounds.filePath("broken.mp3"), QByteArray("ID3\x03junkjunk").repeated(40));
}

// Runs before each test and each data row. The message-box hook records "caption: text", keeps the
// box open for 300 ms in a nested event loop so that polls and other alarms can run meanwhile, and
// then answers OK.
void TestAlarm::init()
{
    FMessages.clear();
    FProgram = std::make_unique<TTestProgram>(
        [this](const QString &AText, const QString &ACaption, unsigned) {
            FMessages << ACaption + ": " + AText;
            QTest::qWait(300); // a box stays open a while; polls and other alarms go on meanwhile
            return NQMessageBox::IDOK;
        });
    FEngine = std::make_unique<TNQPlayerEngine>();
}

// Clears the clock, engine and program after each test rather than leaving them until the next
// init.
void TestAlarm::cleanup()
{
    FClock.reset();
    FEngine.reset();
    FProgram.reset();
}

// Wraps the given Memo elements in a MemoList, writes it as the program's memo list, and then
// starts the program, which reads it.
std::unique_ptr<TfrmMain> TestAlarm::start(const QByteArray &AMemos)
{
    writeFile(data("nqmemo.xml"), "<MemoList>" + AMemos + "</MemoList>");
    return TTestProgram::start();
}

// Points the audio sink named by TFilterCatalogue::csAudioSinkVariable at a filesink outside the
// data directory. It must be called before the program plays anything; the sound tests judge
// playback by this file's size.
QString TestAlarm::useFileSink()
{
    const QString out = FProgram->outside("sink.raw");
    qputenv(TFilterCatalogue::csAudioSinkVariable,
            QString("filesink location=\"%1\"").arg(out).toUtf8());
    return out;
}

// The modes as named in the rows are 1 once, 2 hourly, 3 daily, 4 weekly, 5 monthly and 6 yearly;
// 0 and 7 never ring. A minute rings only if it lies after the start and at or before the poll. So
// a daily 9:00 alarm rings on a poll at 10:30 after a start at 8:30:10, but not on a poll at 9:01
// after a start at 9:00:10. A monthly alarm on the 31st rings on 31 March and not on 30 April.
void TestAlarm::pollByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QDateTime>("alarm");
    QTest::addColumn<QDateTime>("started");
    QTest::addColumn<QDateTime>("poll");
    QTest::addColumn<bool>("rings");
    const QDate d = kDay;
    QTest::newRow("once, set at 10:15:30 for 10:15")
        << 1 << at(d, 10, 15) << at(d, 10, 15, 30) << at(d, 10, 16) << false;
    QTest::newRow("once, at its minute")
        << 1 << at(d, 10, 16) << at(d, 10, 15, 30) << at(d, 10, 16) << true;
    QTest::newRow("once, a day later")
        << 1 << at(d, 10, 16) << at(d.addDays(1), 10, 15, 30) << at(d.addDays(1), 10, 16) << false;
    QTest::newRow("hourly at the set minute")
        << 2 << at(d, 9, 16) << at(d, 10, 15, 30) << at(d, 10, 16) << true;
    QTest::newRow("hourly at another minute")
        << 2 << at(d, 9, 16) << at(d, 10, 16, 30) << at(d, 10, 17) << false;
    QTest::newRow("hourly before its first day")
        << 2 << at(d.addDays(1), 9, 16) << at(d, 10, 15, 30) << at(d, 10, 16) << false;
    QTest::newRow("daily, the next month before the day it was set")
        << 3 << at(d, 9, 0) << at(QDate(2026, 5, 1), 8, 59, 30) << at(QDate(2026, 5, 1), 9, 0)
        << true;
    QTest::newRow("daily, the hour differs")
        << 3 << at(d, 9, 0) << at(d.addDays(2), 9, 59, 30) << at(d.addDays(2), 10, 0) << false;
    QTest::newRow("weekly on the weekday")
        << 4 << at(d, 9, 0) << at(d.addDays(7), 8, 59, 30) << at(d.addDays(7), 9, 0) << true;
    QTest::newRow("weekly on another day")
        << 4 << at(d, 9, 0) << at(d.addDays(8), 8, 59, 30) << at(d.addDays(8), 9, 0) << false;
    QTest::newRow("monthly on the 31st")
        << 5 << at(QDate(2026, 1, 31), 9, 0) << at(QDate(2026, 3, 31), 8, 59, 30)
        << at(QDate(2026, 3, 31), 9, 0) << true;
    QTest::newRow("monthly, a month without the 31st")
        << 5 << at(QDate(2026, 1, 31), 9, 0) << at(QDate(2026, 4, 30), 8, 59, 30)
        << at(QDate(2026, 4, 30), 9, 0) << false;
    QTest::newRow("yearly on month and day")
        << 6 << at(d.addYears(-1), 9, 0) << at(d, 8, 59, 30) << at(d, 9, 0) << true;
    QTest::newRow("yearly, the day after")
        << 6 << at(d.addYears(-1), 9, 0) << at(d.addDays(1), 8, 59, 30) << at(d.addDays(1), 9, 0)
        << false;
    QTest::newRow("a late tick after a two-hour jump")
        << 3 << at(d, 9, 0) << at(d, 8, 30, 10) << at(d, 10, 30) << true;
    QTest::newRow("no minute before the start is looked at")
        << 3 << at(d, 9, 0) << at(d, 9, 0, 10) << at(d, 9, 1) << false;
    QTest::newRow("mode 0 never") << 0 << at(d, 9, 0) << at(d, 8, 59, 30) << at(d, 9, 0) << false;
    QTest::newRow("an unknown mode never")
        << 7 << at(d, 9, 0) << at(d, 8, 59, 30) << at(d, 9, 0) << false;
}

// The clock exists before start, so the program starts at "started"; it is then moved to "poll"
// for a single check. When the memo rings, its alarm is stopped and a second check at the same
// time must not ring it again.
void TestAlarm::pollByMode()
{
    QFETCH(int, mode);
    QFETCH(QDateTime, alarm);
    QFETCH(QDateTime, started);
    QFETCH(QDateTime, poll);
    QFETCH(bool, rings);
    FClock = std::make_unique<TMockClock>(started);
    auto main = start(memo(1, true, mode, alarm));
    FClock->set(poll);
    main->pcCheckAlarm();
    QCOMPARE(main->Memo(0)->frmMemo->IsAlarmSignalling(), rings);
    if (!rings)
        return;
    // A late tick rings each due memo once; the next minute is a new poll.
    main->Memo(0)->frmMemo->pcStopAlarmAction();
    main->pcCheckAlarm();
    QVERIFY(!main->Memo(0)->frmMemo->IsAlarmSignalling());
}

// The two hidden memos have no window before the poll. At 9:00:01 the poll gives each a window
// that rings, blinks its title label and shows its move panel. The shown memo due at 9:05 stays
// quiet.
void TestAlarm::hiddenMemosAreShownAndEveryDueMemoRings()
{
    FClock = std::make_unique<TMockClock>(at(kDay, 8, 59, 30));
    auto main = start(memo(1, false, 3, at(kDay, 9, 0)) + memo(2, false, 3, at(kDay, 9, 0)) +
                      memo(3, true, 3, at(kDay, 9, 5)));
    QVERIFY(!main->Memo(0)->frmMemo && !main->Memo(1)->frmMemo);
    FClock->set(at(kDay, 9, 0, 1));
    main->tmrCheckAlarmTimer();
    for (int i : {0, 1}) {
        QVERIFY(main->Memo(i)->frmMemo);
        QVERIFY(main->Memo(i)->frmMemo->IsAlarmSignalling());
        QVERIFY(main->Memo(i)->frmMemo->lblMove()->Blinking());
        QVERIFY(main->Memo(i)->frmMemo->pnlMove()->isVisible());
    }
    QVERIFY(!main->Memo(2)->frmMemo->IsAlarmSignalling());
    // Written at once: a crash now still brings them back shown.
    QCOMPARE(readAll(data("nqmemo.xml")).count("Visible=\"true\""), 3);
}

// An hourly alarm rings at 9:00 and data reaches the sink within 5 s. The sink file is then
// removed. At 10:00 the alarm is due again but still ringing, so no new sound may recreate the
// file within 300 ms.
void TestAlarm::ringingMemoIsNotRestarted()
{
    const QString sink = useFileSink();
    FClock = std::make_unique<TMockClock>(at(kDay, 8, 59, 30));
    auto main = start(memo(1, true, 2, at(kDay, 8, 0), 2, FSounds.filePath("tone.wav")));
    FClock->set(at(kDay, 9, 0));
    main->pcCheckAlarm();
    TfrmMemo *window = main->Memo(0)->frmMemo;
    QVERIFY(window->IsAlarmSignalling());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(sink).size() > 0, 5000);
    QFile::remove(sink);
    // An hour later it is due again while still ringing: nothing starts again.
    FClock->set(at(kDay, 10, 0));
    main->pcCheckAlarm();
    QVERIFY(window->IsAlarmSignalling());
    QTest::qWait(300);
    QVERIFY(!QFile::exists(sink));
}

void TestAlarm::displayTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("blink") << 0;
    QTest::newRow("shake") << 1;
    QTest::newRow("title only") << 2;
}

// Position and visibility are sampled every 10 ms for 2.5 s. Blink (0) shows both visibility
// values. Shake (1) keeps the window shown and moves it at most 2 pixels, including 2 to the left.
// Title only (2) never moves it. Every type blinks the label, and stopping the alarm returns the
// window to its place, shown.
void TestAlarm::displayTypes()
{
    QFETCH(int, type);
    FClock = std::make_unique<TMockClock>(at(kDay, 8, 59, 30));
    auto main = start(memo(1, true, 3, at(kDay, 9, 0), type));
    TfrmMemo *window = main->Memo(0)->frmMemo;
    const QPoint place = window->pos();
    FClock->set(at(kDay, 9, 0));
    main->pcCheckAlarm();
    QVERIFY(window->IsAlarmSignalling());
    QSet<QPoint> places;
    QSet<bool> shown;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2500) {
        places.insert(window->pos());
        shown.insert(window->isVisible());
        QTest::qWait(10);
    }
    QCOMPARE(shown.size(), type == 0 ? 2 : 1);
    if (type == 1) {
        QVERIFY(places.contains(place - QPoint(2, 0)));
        for (const QPoint &p : std::as_const(places))
            QVERIFY((p - place).manhattanLength() <= 2);
    } else {
        QCOMPARE(places.size(), 1);
    }
    QVERIFY(window->lblMove()->Blinking());
    window->pcStopAlarmAction();
    QVERIFY(!window->lblMove()->Blinking());
    QVERIFY(window->isVisible());
    QCOMPARE(window->pos(), place);
}

// For each target the clock moves a day ahead, so the daily alarm is due again. A right-button
// press sent straight to the editor's viewport, and then to the title label, ends the signal and
// the sound.
void TestAlarm::pressOnTheMemoEndsIt()
{
    const QString sink = useFileSink();
    FClock = std::make_unique<TMockClock>(at(kDay, 8, 59, 30));
    auto main = start(memo(1, true, 3, at(kDay, 9, 0), 2, FSounds.filePath("tone.wav")));
    TfrmMemo *window = main->Memo(0)->frmMemo;
    for (QWidget *target : {static_cast<QWidget *>(window->rve()->viewport()),
                            static_cast<QWidget *>(window->lblMove())}) {
        FClock->advanceSecs(24 * 3600);
        main->pcCheckAlarm();
        QVERIFY(window->IsAlarmSignalling());
        QVERIFY(window->fcIsOnTop());
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 8),
                          target->mapToGlobal(QPointF(20, 8)), Qt::RightButton, Qt::RightButton,
                          {});
        QCoreApplication::sendEvent(target, &press);
        QVERIFY(!window->IsAlarmSignalling());
        // Back to its own stacking: neither above nor below.
        QVERIFY(!window->fcIsOnTop() && !window->fcIsOnBottom());
        qint32 state = -1;
        // GetPlayState returns 0 on success and fills in the state; 3 is taken here as playing.
        QCOMPARE(FEngine->GetPlayState(state), 0);
        QVERIFY(state != 3); // not playing
    }
}

// A missing file is silent and raises no message. A broken file is silent but raises exactly one
// message box.
void TestAlarm::sound_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("heard");
    QTest::addColumn<bool>("told");
    QTest::newRow("wav") << "tone.wav" << true << true << false;
    QTest::newRow("mp3") << "tone.mp3" << true << true << false;
    QTest::newRow("ogg") << "tone.ogg" << true << true << false;
    QTest::newRow("box cleared: silent") << "tone.wav" << false << false << false;
    QTest::newRow("missing file: silent, nothing said") << "gone.wav" << true << false << false;
    QTest::newRow("broken wav: told once") << "broken.wav" << true << false << true;
    QTest::newRow("broken mp3: told once") << "broken.mp3" << true << false << true;
}

// Both memos use the same sound at the same time, so a broken file must still yield only one box.
// SoundEnable is switched by rewriting the attribute text. One second is allowed for any box to be
// recorded.
void TestAlarm::sound()
{
    QFETCH(QString, file);
    QFETCH(bool, enabled);
    QFETCH(bool, heard);
    QFETCH(bool, told);
    const QString sink = useFileSink();
    FClock = std::make_unique<TMockClock>(at(kDay, 8, 59, 30));
    QByteArray memos;
    for (int i = 1; i <= 2; ++i) // two ringing at once must not give two boxes
        memos += memo(i, true, 3, at(kDay, 9, 0), 0, FSounds.filePath(file))
                     .replace("SoundEnable=\"true\"",
                              enabled ? "SoundEnable=\"true\"" : "SoundEnable=\"false\"");
    auto main = start(memos);
    FClock->set(at(kDay, 9, 0));
    main->pcCheckAlarm();
    QTest::qWait(1000);
    QCOMPARE(FMessages.size(), told ? 1 : 0);
    // The hook records the caption and text joined by ": ".
    if (told)
        QCOMPARE(FMessages.first(),
                 QStringLiteral("알람 재생 에러: 알림소리 파일을 재생 할 수 없습니다."));
    if (heard)
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(sink).size() > 0, 5000);
    else
        QVERIFY(!QFileInfo(sink).exists() || QFileInfo(sink).size() == 0);
    // The signal runs whatever became of the sound.
    QVERIFY(main->Memo(0)->frmMemo->IsAlarmSignalling());
    QVERIFY(main->Memo(1)->frmMemo->IsAlarmSignalling());
}

// Started at 9:00:45, the poll is aimed at 9:01:00, which is 15000 ms away. After a tick at
// 9:01:59 it is aimed 1000 ms ahead. Both checks allow ±500 ms.
void TestAlarm::pollIsAimedAtTheNextMinute()
{
    FClock = std::make_unique<TMockClock>(at(kDay, 9, 0, 45));
    auto main = start({});
    // The interval the poll was aimed with, not the time left: on a loaded machine the start
    // itself can take longer than the tolerance.
    QVERIFY(main->tmrCheckAlarm()->isActive());
    QVERIFY(qAbs(main->tmrCheckAlarm()->interval() - 15000) < 500);
    FClock->set(at(kDay, 9, 1, 59));
    main->tmrCheckAlarmTimer();
    QVERIFY(qAbs(main->tmrCheckAlarm()->interval() - 1000) < 500);
}

QTEST_MAIN(TestAlarm)
#include "tst_alarm.moc"

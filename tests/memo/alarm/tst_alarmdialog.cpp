// The alarm settings dialog on real widgets and the real player engine (sound to a fakesink).
#include "TFilterGraph.h"
#include "NQAlarmSummary.h"
#include "TGDSpinEdit.h"
#include "TLLCalendar.h"
#include "TNQClock.h"
#include "NQMessageBox.h"
#include "TNQRadioGroup.h"
#include "TFilterCatalogue.h"
#include "TMediaTestFiles.h"
#include "TfrmAlarm.h"
#include "TNQPlayerEngine.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

Q_DECLARE_METATYPE(TAlarm)

namespace {

// The fixed moment the "now" source returns from initTestCase on; its 20 seconds matter to the
// "seconds cut" row of okAndCancel, and the clock test expects 20 or 21.
const QDateTime cNow(QDate(2010, 4, 27), QTime(15, 5, 20)); // a Tuesday

// Omitted hour, minute and second default to zero, so a three-argument call gives midnight of that
// day; used for dt->setDate, which needs only a day.
TDateTime fcAt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return NQDateTime::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

// The five fields the tests compare; any other TAlarm field keeps its default-constructed value,
// and the defaults here give display 0, sound off and no file.
TAlarm fcAlarm(int AnMode, TDateTime ADt, int AnDisplay = 0, bool AisSound = false,
               const QString &AstrFile = {})
{
    TAlarm alarm;
    alarm.nMode = AnMode;
    alarm.dt = ADt;
    alarm.nDisplayType = AnDisplay;
    alarm.isEnableSound = AisSound;
    alarm.strSoundFile = AstrFile;
    return alarm;
}

// Flattens an alarm into one line so a failed QCOMPARE shows every field at once; the date is
// written only to milliseconds, so the callers compare dt exactly as well.
QString fcDescribe(const TAlarm &A)
{
    return QStringLiteral("mode %1, %2, display %3, sound %4, file '%5'")
        .arg(A.nMode)
        .arg(NQDateTime::toQDateTime(A.dt).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")))
        .arg(A.nDisplayType)
        .arg(A.isEnableSound)
        .arg(A.strSoundFile);
}

// Picks a spin edit's step button by its arrow; returns nullptr when no child tool button has that
// arrow type.
QToolButton *fcArrow(TGDSpinEdit *AEdit, Qt::ArrowType AArrow)
{
    for (QToolButton *button : AEdit->findChildren<QToolButton *>())
        if (button->arrowType() == AArrow)
            return button;
    return nullptr;
}

// Runs AProc once the modal alarm dialog is up (fcExecute blocks in its own loop).
void pcWhenDialogOpen(std::function<void(TfrmAlarm &)> AProc)
{
    // The zero timer queues AProc to run inside the dialog's own modal loop once fcExecute has
    // opened it; QTRY_VERIFY keeps processing events until the active modal widget is a TfrmAlarm.
    // AProc is captured by value because this function returns long before the timer fires.
    QTimer::singleShot(0, qApp, [AProc] {
        QTRY_VERIFY(qobject_cast<TfrmAlarm *>(QApplication::activeModalWidget()));
        AProc(*qobject_cast<TfrmAlarm *>(QApplication::activeModalWidget()));
    });
}

// Runs AProc once the file dialog of "..." is open.
void pcWhenFileDialogOpen(TfrmAlarm &AForm, std::function<void(QFileDialog &)> AProc)
{
    // Same pattern for the file dialog opened by "...". The form is the timer's context, so if the
    // form is destroyed first the call is dropped; od() is polled until it exists and is visible.
    QTimer::singleShot(0, &AForm, [&AForm, AProc] {
        QTRY_VERIFY(AForm.od() && AForm.od()->isVisible());
        AProc(*AForm.od());
    });
}

} // namespace

// Every test gets a fresh TfrmAlarm built in init on one player engine shared by all tests;
// message boxes never show, they are recorded in FBoxes.
class TestAlarmDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutAndTexts();
    void timeTexts_data();
    void timeTexts();
    void summaryLines_data();
    void summaryLines();
    void neverSetAlarmOpensOnNow();
    void enablingRules_data();
    void enablingRules();
    void okAndCancel_data();
    void okAndCancel();
    void clockRunsWhileOpen();

    void volumeGoesToTheEngineAtOnce();
    void previewPlaysAndStops();
    void closingStopsThePreview_data();
    void closingStopsThePreview();
    void playWithoutFileComplainsThenAsks_data();
    void playWithoutFileComplainsThenAsks();
    void fileDialogOffersTheSoundTypes();
    void volumeAfterAPreview();

private:
    QString File(const QString &AName) const { return FDir.filePath(AName); }
    // Gives -1 when GetPlayState leaves its out-parameter untouched.
    qint32 PlayState() const;

    QTemporaryDir FDir;
    // Created once, after the audio sink variable is set, and handed to every form and to
    // fcExecute.
    std::unique_ptr<TNQPlayerEngine> FEngine;
    std::unique_ptr<TfrmAlarm> FForm;
    QList<QStringList> FBoxes; // text, caption, flags of every message box asked for
};

void TestAlarmDialog::initTestCase()
{
    // The Korean locale makes the 오전/오후 and date texts match the expected strings; the pinned now
    // source makes every opened dialog start at cNow.
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    NQDateTime::setNowSource([] { return cNow; });
    // Must come before the engine is made below; fakesink with sync=true consumes the sound in
    // real time without an audio device.
    qputenv(TFilterCatalogue::csAudioSinkVariable, "fakesink sync=true");
    QVERIFY(FDir.isValid());
    // The sound file the previews play and the file dialog tests select.
    QVERIFY(TMediaTestFiles::WriteWav(File("long.wav"), 20));
    // Answering IDOK keeps any message box from blocking, and each box is recorded as text,
    // caption and flags in hexadecimal.
    NQMessageBox::setHook([this](const QString &AText, const QString &ACaption, unsigned AFlags) {
        FBoxes << QStringList{AText, ACaption, QString::number(AFlags, 16)};
        return NQMessageBox::IDOK;
    });
    FEngine = std::make_unique<TNQPlayerEngine>();
}

void TestAlarmDialog::init()
{
    FBoxes.clear();
    // Stops whatever a previous test left playing, so PlayState checks start fresh.
    FEngine->MediaStop();
    FForm = std::make_unique<TfrmAlarm>(FEngine.get());
}

void TestAlarmDialog::cleanup()
{
    // The form goes before the next init builds another on the same engine.
    FForm.reset();
}

qint32 TestAlarmDialog::PlayState() const
{
    qint32 nState = -1;
    FEngine->GetPlayState(nState);
    return nState;
}

void TestAlarmDialog::layoutAndTexts()
{
    TfrmAlarm &f = *FForm;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.windowTitle(), QString("알림설정창"));
    QCOMPARE(f.size(), QSize(718, 348));
    QVERIFY(f.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(f.imgAlarm->geometry(), QRect(0, 0, 150, 307));
    QVERIFY(!f.imgAlarm->pixmap().isNull());
    QCOMPARE(f.grpAlarmType->title(), QString("알림 형태"));
    QStringList modes;
    for (int i = 0; i < f.grpAlarmType->Count(); ++i)
        modes << f.grpAlarmType->Button(i)->text();
    QCOMPARE(modes, (QStringList{"알림 사용 안함", "한번만 알림", "매시 알림", "매일 알림",
                                 "매주 알림", "매달 알림", "매년 알림"}));
    QCOMPARE(f.grpAlarmDisplayType->title(), QString("알림 표시 형태"));
    QStringList types;
    for (int i = 0; i < f.grpAlarmDisplayType->Count(); ++i)
        types << f.grpAlarmDisplayType->Button(i)->text();
    QCOMPARE(types, (QStringList{"깜박임", "메모 진동", "변화없음"}));
    QCOMPARE(f.grpAlarmType->ItemIndex(), 0);
    QCOMPARE(f.grpAlarmDisplayType->ItemIndex(), 0);
    QCOMPARE(qobject_cast<QGroupBox *>(f.dt->parentWidget())->title(), QString("날짜"));
    QCOMPARE(f.dt->size(), QSize(200, 160));
    QCOMPARE(qobject_cast<QGroupBox *>(f.NQClock->parentWidget())->title(), QString("시간"));
    QCOMPARE(f.chkUseAlarmSound->text(), QString("소리 사용"));
    QCOMPARE(f.lblSound->text(), QString("파일 : "));
    QCOMPARE(f.lblSoundVolumn->text(), QString("볼륨 : "));
    QCOMPARE(f.btnSound->text(), QString("..."));
    QCOMPARE(f.btnSoundPlay->text(), QString("재생"));
    QCOMPARE(f.btnSoundStop->text(), QString("정지"));
    QCOMPARE(f.btnOK->text(), QString("확인"));
    QCOMPARE(f.btnCancel->text(), QString("취소"));
    QCOMPARE(f.tmrAlarm->interval(), 1000);
    // The hour, minute and volume edits share these rules: minimum 0, step 1, no typing, and a
    // gauge that ends at the edit's maximum.
    for (TGDSpinEdit *edit : {f.gdsHour, f.gdsMinute, f.edtSoundVolumn}) {
        QCOMPARE(edit->MinValue(), 0.0);
        QVERIFY(!edit->EditorEnabled());
        QCOMPARE(edit->Increment(), 1.0);
        QCOMPARE(edit->GaugeMaxValue(), edit->MaxValue());
    }
    QCOMPARE(f.gdsHour->MaxValue(), 23.0);
    QCOMPARE(f.gdsMinute->MaxValue(), 59.0);
    QCOMPARE(f.edtSoundVolumn->MaxValue(), 10000.0);
    // Every control lies inside the dialog and every text fits its control.
    for (QWidget *w : f.findChildren<QWidget *>()) {
        if (!w->isWindow() && w->parentWidget() == &f)
            QVERIFY2(f.rect().contains(w->geometry()), qPrintable(w->metaObject()->className()));
    }
    for (QAbstractButton *b : f.findChildren<QAbstractButton *>()) {
        if (b->text().isEmpty() || qobject_cast<QToolButton *>(b))
            continue;
        // A push button needs its text advance plus 6 pixels; check and radio buttons must fit
        // their size hint; tool buttons and buttons without text are skipped.
        const int nNeeded = qobject_cast<QPushButton *>(b)
                                ? b->fontMetrics().horizontalAdvance(b->text()) + 6
                                : b->sizeHint().width();
        QVERIFY2(
            nNeeded <= b->width(),
            qPrintable(QStringLiteral("%1: %2 > %3").arg(b->text()).arg(nNeeded).arg(b->width())));
    }
    for (QLabel *l : {f.lblSound, f.lblSoundVolumn, f.lblHour, f.lblMinute})
        QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
}

// Twelve-hour texts: hour 0 reads 오전 12시, hour 12 is 오후 12시, 13 becomes 오후 1시, and minutes are not
// zero-padded ("5분").
void TestAlarmDialog::timeTexts_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("text");
    QTest::newRow("0:05") << 0 << 5 << "오전 12시 5분";
    QTest::newRow("0:00") << 0 << 0 << "오전 12시 0분";
    QTest::newRow("11:59") << 11 << 59 << "오전 11시 59분";
    QTest::newRow("12:30") << 12 << 30 << "오후 12시 30분";
    QTest::newRow("13:00") << 13 << 0 << "오후 1시 0분";
    QTest::newRow("23:59") << 23 << 59 << "오후 11시 59분";
}

void TestAlarmDialog::timeTexts()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, text);
    // Fills another time first (9:17, mode 1) so the hour and minute set below are real changes
    // that must reach every place the time is shown.
    TAlarm alarm = fcAlarm(1, fcAt(2010, 4, 27, 9, 17));
    FForm->pcFill(alarm);
    FForm->gdsHour->setValue(hour);
    FForm->gdsMinute->setValue(minute);
    QCOMPARE(FForm->fcGetAlarmTime(), text);
    QCOMPARE(FForm->lblAP->text(), text);
    QVERIFY(FForm->lblAlarm->text().contains(text));
    // The clock's alarm hands follow the same two edits.
    QCOMPARE(FForm->NQClock->AlarmHour(), hour);
    QCOMPARE(FForm->NQClock->AlarmMinute(), minute);
    // The same through the pure text function.
    QCOMPARE(NQAlarmSummary::fcTimeText(hour, minute), text);
}

void TestAlarmDialog::summaryLines_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("line");
    // D is the date-and-time prefix for 15:05; mode 0's line carries no date, modes 2 to 6 add
    // "이후에" for a repeating alarm.
    const QString D = "2010년 04월 27일 오후 3시 5분";
    QTest::newRow("0") << 0 << "알림 기능이 지정되지 않았습니다.";
    QTest::newRow("1") << 1 << D + "에 한번만 알림이 지정되었습니다.";
    QTest::newRow("2") << 2 << D + " 이후에 매시간 알림이 지정되었습니다.";
    QTest::newRow("3") << 3 << D + " 이후에 매일 알림이 지정되었습니다.";
    QTest::newRow("4") << 4 << D + " 이후에 매주 알림이 지정되었습니다.";
    QTest::newRow("5") << 5 << D + " 이후에 매월 알림이 지정되었습니다.";
    QTest::newRow("6") << 6 << D + " 이후에 매년 알림이 지정되었습니다.";
}

void TestAlarmDialog::summaryLines()
{
    QFETCH(int, mode);
    QFETCH(QString, line);
    // Filled with the mode...
    TAlarm alarm = fcAlarm(mode, fcAt(2010, 4, 27, 15, 5));
    // Filling the form with the mode already set must produce the line directly.
    FForm->pcFill(alarm);
    QCOMPARE(FForm->lblAlarm->text(), line);
    // ...and reached by the user from another mode, date and time.
    TfrmAlarm other(FEngine.get());
    // Starts from a different mode (2 when the target is 1, otherwise 1) and an earlier day and
    // hour, so the click and the edits each have something to change.
    TAlarm start = fcAlarm(mode == 1 ? 2 : 1, fcAt(2009, 1, 2, 8, 0));
    other.pcFill(start);
    other.show();
    // Clicks 6 pixels from the left edge, vertically centred, where the radio indicator is.
    QTest::mouseClick(other.grpAlarmType->Button(mode), Qt::LeftButton, {},
                      QPoint(6, other.grpAlarmType->Button(mode)->height() / 2));
    QCOMPARE(other.grpAlarmType->ItemIndex(), mode);
    // Mode 0's line shows no date or time, so nothing more is entered for it.
    if (mode != 0) {
        other.dt->setDate(fcAt(2010, 4, 27));
        other.gdsHour->setValue(15);
        other.gdsMinute->setValue(5);
    }
    QCOMPARE(other.lblAlarm->text(), line);
}

void TestAlarmDialog::neverSetAlarmOpensOnNow()
{
    TAlarm alarm;
    // A default-constructed alarm has mode 0, so every control but the mode group comes up
    // disabled, and its time fields take cNow's 15:05 without the seconds.
    FForm->pcFill(alarm);
    QCOMPARE(alarm.dt, NQDateTime::fromQDateTime(cNow)); // written at once
    QCOMPARE(NQDateTime::toDate(FForm->dt->Date()), cNow.date());
    QCOMPARE(FForm->gdsHour->Value(), 15.0);
    QCOMPARE(FForm->gdsMinute->Value(), 5.0);
    QCOMPARE(FForm->lblAP->text(), QString("오후 3시 5분"));
    QCOMPARE(FForm->lblAlarm->text(), QString("알림 기능이 지정되지 않았습니다."));
    for (QWidget *w : std::initializer_list<QWidget *>{
             FForm->dt, FForm->gdsHour, FForm->gdsMinute, FForm->lblHour, FForm->lblMinute,
             FForm->grpAlarmDisplayType, FForm->chkUseAlarmSound, FForm->edtSound, FForm->btnSound,
             FForm->btnSoundPlay, FForm->btnSoundStop, FForm->edtSoundVolumn})
        QVERIFY2(!w->isEnabled(), w->metaObject()->className());
    QVERIFY(FForm->grpAlarmType->isEnabled());
}

// Steps: "mode:N" clicks a mode with the mouse, "sound" clicks the check box.
void TestAlarmDialog::enablingRules_data()
{
    // Sound controls need both a non-zero mode and the checked box: a stored sound flag stays
    // invisible under mode 0, and going back to 0 and then to another mode brings the
    // still-checked sound controls back.
    QTest::addColumn<TAlarm>("stored");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("alarmControls");
    QTest::addColumn<bool>("soundControls");
    const TDateTime when = fcAt(2010, 4, 27, 15, 5);
    QTest::newRow("no alarm") << fcAlarm(0, when) << QStringList() << false << false;
    QTest::newRow("no alarm, sound stored on")
        << fcAlarm(0, when, 0, true) << QStringList() << false << false;
    QTest::newRow("once, sound off") << fcAlarm(1, when) << QStringList() << true << false;
    QTest::newRow("weekly, sound on") << fcAlarm(4, when, 0, true) << QStringList() << true << true;
    QTest::newRow("choosing once") << fcAlarm(0, when) << QStringList{"mode:1"} << true << false;
    QTest::newRow("choosing once, then sound")
        << fcAlarm(0, when) << QStringList{"mode:1", "sound"} << true << true;
    QTest::newRow("back to no alarm")
        << fcAlarm(0, when) << QStringList{"mode:1", "sound", "mode:0"} << false << false;
    QTest::newRow("and an alarm again")
        << fcAlarm(0, when) << QStringList{"mode:1", "sound", "mode:0", "mode:3"} << true << true;
    QTest::newRow("sound cleared")
        << fcAlarm(5, when, 0, true) << QStringList{"sound"} << true << false;
    QTest::newRow("sound on stored with no alarm, then an alarm")
        << fcAlarm(0, when, 0, true) << QStringList{"mode:6"} << true << true;
}

void TestAlarmDialog::enablingRules()
{
    QFETCH(TAlarm, stored);
    QFETCH(QStringList, steps);
    QFETCH(bool, alarmControls);
    QFETCH(bool, soundControls);
    TfrmAlarm &f = *FForm;
    f.pcFill(stored);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    for (const QString &step : steps) {
        // "sound" targets the check box; any other step is "mode:N" and N, the text after the
        // colon, indexes the mode group.
        QAbstractButton *target = step == "sound"
                                      ? static_cast<QAbstractButton *>(f.chkUseAlarmSound)
                                      : f.grpAlarmType->Button(step.section(':', 1).toInt());
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(6, target->height() / 2));
    }
    // The first group follows the mode alone, the second also needs the sound box, and the mode
    // group is enabled in every row.
    for (QWidget *w :
         std::initializer_list<QWidget *>{f.dt, f.gdsHour, f.gdsMinute, f.lblHour, f.lblMinute,
                                          f.grpAlarmDisplayType, f.chkUseAlarmSound})
        QVERIFY2(w->isEnabled() == alarmControls, w->metaObject()->className());
    for (QWidget *w :
         std::initializer_list<QWidget *>{f.lblSound, f.edtSound, f.btnSound, f.btnSoundPlay,
                                          f.btnSoundStop, f.lblSoundVolumn, f.edtSoundVolumn})
        QVERIFY2(w->isEnabled() == soundControls, w->metaObject()->className());
    QVERIFY(f.grpAlarmType->isEnabled());
}

void TestAlarmDialog::okAndCancel_data()
{
    QTest::addColumn<TAlarm>("stored");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("close");
    QTest::addColumn<TAlarm>("expected");
    QTest::addColumn<bool>("accepted");
    // old and edited differ in every field, so a partial write shows; edited matches exactly what
    // the open-dialog callback enters when edit is true.
    const TAlarm old = fcAlarm(1, fcAt(2009, 1, 2, 8, 0), 2, true, "/srv/a.wav");
    const TAlarm edited = fcAlarm(3, fcAt(2010, 5, 1, 7, 30), 1, false, "/srv/b.ogg");
    const TAlarm fresh;
    // Cancelling a fresh record still leaves cNow in its date, because pcFill writes the date into
    // the record as soon as it fills the form.
    TAlarm freshDated;
    freshDated.dt = NQDateTime::fromQDateTime(cNow);
    QTest::newRow("확인 writes the edit") << old << true << "ok" << edited << true;
    QTest::newRow("Enter is 확인") << old << true << "enter" << edited << true;
    QTest::newRow("취소 writes nothing") << old << true << "cancel" << old << false;
    QTest::newRow("Escape writes nothing") << old << true << "escape" << old << false;
    QTest::newRow("close box writes nothing") << old << true << "closebox" << old << false;
    QTest::newRow("취소 keeps the first date") << fresh << true << "cancel" << freshDated << false;
    // OK rebuilds dt from the day and the hour and minute edits, so 15:05:20 comes back as
    // 15:05:00.
    QTest::newRow("확인 unchanged: seconds cut")
        << fcAlarm(2, fcAt(2010, 4, 27, 15, 5, 20), 1, true, "x.wav") << false << "ok"
        << fcAlarm(2, fcAt(2010, 4, 27, 15, 5), 1, true, "x.wav") << true;
    // Mode 9 and display 5 have no radio item; OK keeps them instead of overwriting them with a
    // group's index.
    QTest::newRow("확인 keeps values the groups have no item for")
        << fcAlarm(9, fcAt(2010, 4, 27, 15, 5), 5) << false << "ok"
        << fcAlarm(9, fcAt(2010, 4, 27, 15, 5), 5) << true;
    QTest::newRow("확인 on a fresh record")
        << fresh << false << "ok" << fcAlarm(0, fcAt(2010, 4, 27, 15, 5)) << true;
}

void TestAlarmDialog::okAndCancel()
{
    QFETCH(TAlarm, stored);
    QFETCH(bool, edit);
    QFETCH(QString, close);
    QFETCH(TAlarm, expected);
    QFETCH(bool, accepted);
    // With the fixture's form gone, the only TfrmAlarm is the one fcExecute creates, so the queued
    // callback finds that one.
    FForm.reset();
    pcWhenDialogOpen([&](TfrmAlarm &f) {
        if (edit) {
            f.grpAlarmType->setItemIndex(3);
            f.dt->setDate(fcAt(2010, 5, 1));
            f.gdsHour->setValue(7);
            f.gdsMinute->setValue(30);
            f.grpAlarmDisplayType->setItemIndex(1);
            f.chkUseAlarmSound->setChecked(false);
            f.edtSound->setText("/srv/b.ogg");
        }
        if (close == "ok")
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        else if (close == "enter")
            QTest::keyClick(&f, Qt::Key_Return);
        else if (close == "cancel")
            QTest::mouseClick(f.btnCancel, Qt::LeftButton);
        else if (close == "escape")
            QTest::keyClick(&f, Qt::Key_Escape);
        else
            f.close();
    });
    int nSaves = 0;
    TAlarm saved;
    TAlarm alarm = stored;
    // Blocks until the queued callback closes the dialog; the save callback is expected once on
    // accept and never otherwise, with the same record that alarm ends up holding.
    const bool isOK = TfrmAlarm::fcExecute(alarm, FEngine.get(), [&](const TAlarm &A) {
        ++nSaves;
        saved = A;
    });
    QCOMPARE(isOK, accepted);
    QCOMPARE(fcDescribe(alarm), fcDescribe(expected));
    QCOMPARE(alarm.dt, expected.dt); // exact, not only to the millisecond shown
    QCOMPARE(nSaves, accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(fcDescribe(saved), fcDescribe(expected));
}

void TestAlarmDialog::clockRunsWhileOpen()
{
    QElapsedTimer elapsed;
    elapsed.start();
    // Now runs on from cNow at real speed; the copied timer keeps the start it was given here.
    NQDateTime::setNowSource([elapsed] { return cNow.addMSecs(elapsed.elapsed()); });
    TAlarm alarm = fcAlarm(3, fcAt(2010, 4, 27, 7, 45));
    FForm->pcFill(alarm);
    FForm->open();
    // Shown: the clock has the current time at once, then follows it.
    QCOMPARE(FForm->NQClock->Hour(), 15);
    QCOMPARE(FForm->NQClock->Minute(), 5);
    const int nFirst = FForm->NQClock->Second();
    QVERIFY(nFirst == 20 || nFirst == 21);
    // It follows the clock: it moves on and shows the current second. A loaded machine may
    // stall the test for seconds, so neither the step nor the wait is pinned.
    QTRY_VERIFY_WITH_TIMEOUT(FForm->NQClock->Second() != nFirst, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(FForm->NQClock->Second(),
                              NQDateTime::currentDateTime().time().second(), 10000);
    // The one-second timer drives the clock only while the dialog is open and stops on reject.
    QVERIFY(FForm->tmrAlarm->isActive());
    QCOMPARE(FForm->NQClock->AlarmHour(), 7);
    QCOMPARE(FForm->NQClock->AlarmMinute(), 45);
    FForm->reject();
    QVERIFY(!FForm->tmrAlarm->isActive());
    // The now source is global, so the fixed one is put back for the tests that follow.
    NQDateTime::setNowSource([] { return cNow; });
}

void TestAlarmDialog::previewPlaysAndStops()
{
    TAlarm alarm = fcAlarm(1, fcAt(2010, 4, 27, 15, 6), 0, true, File("long.wav"));
    FForm->pcFill(alarm);
    FForm->show();
    // 3 is the state the engine reports while playing and 1 after Stop; rendered buffers prove
    // sound reached the fakesink.
    QTest::mouseClick(FForm->btnSoundPlay, Qt::LeftButton);
    QCOMPARE(PlayState(), 3);
    QTRY_VERIFY(FEngine->FilterGraph()->BuffersRendered() > 0);
    QTest::mouseClick(FForm->btnSoundStop, Qt::LeftButton);
    QCOMPARE(PlayState(), 1);
    // A playable file asks nothing.
    QVERIFY(FBoxes.isEmpty());
}

void TestAlarmDialog::volumeGoesToTheEngineAtOnce()
{
    // The engine's volume is set before the form is filled, to show where the edit's value comes
    // from.
    FEngine->SetVolumn(7000);
    TAlarm alarm = fcAlarm(1, fcAt(2010, 4, 27, 15, 6));
    FForm->pcFill(alarm);
    FForm->show();
    // Enabling the sound controls shows the engine's volume.
    QTest::mouseClick(FForm->chkUseAlarmSound, Qt::LeftButton, {},
                      QPoint(6, FForm->chkUseAlarmSound->height() / 2));
    QVERIFY(FForm->edtSoundVolumn->isEnabled());
    QCOMPARE(FForm->edtSoundVolumn->Value(), 7000.0);
    // Every step goes straight to the engine, with no OK needed: one up gives 7001, two Down keys
    // give 6999, and setValue gives 2500.
    QTest::mouseClick(fcArrow(FForm->edtSoundVolumn, Qt::UpArrow), Qt::LeftButton);
    qint32 nVolume = -1;
    FEngine->GetVolumn(nVolume);
    QCOMPARE(nVolume, 7001);
    QTest::keyClick(FForm->edtSoundVolumn, Qt::Key_Down);
    QTest::keyClick(FForm->edtSoundVolumn, Qt::Key_Down);
    FEngine->GetVolumn(nVolume);
    QCOMPARE(nVolume, 6999);
    FForm->edtSoundVolumn->setValue(2500);
    FEngine->GetVolumn(nVolume);
    QCOMPARE(nVolume, 2500);
    // The volume belongs to the engine, not to the alarm: "취소" leaves it set.
    FForm->reject();
    FEngine->GetVolumn(nVolume);
    QCOMPARE(nVolume, 2500);
}

void TestAlarmDialog::closingStopsThePreview_data()
{
    QTest::addColumn<QString>("close");
    QTest::newRow("확인") << "ok";
    QTest::newRow("취소") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "closebox";
}

void TestAlarmDialog::closingStopsThePreview()
{
    QFETCH(QString, close);
    FForm.reset();
    // A preview is started inside the open dialog; whichever way it closes, the engine must end in
    // the stopped state 1.
    pcWhenDialogOpen([&](TfrmAlarm &f) {
        QTest::mouseClick(f.btnSoundPlay, Qt::LeftButton);
        QCOMPARE(PlayState(), 3);
        if (close == "ok")
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        else if (close == "cancel")
            QTest::mouseClick(f.btnCancel, Qt::LeftButton);
        else if (close == "escape")
            QTest::keyClick(&f, Qt::Key_Escape);
        else
            f.close();
    });
    TAlarm alarm = fcAlarm(3, fcAt(2010, 4, 27, 15, 6), 0, true, File("long.wav"));
    // No save callback is given, since only playback is checked here.
    TfrmAlarm::fcExecute(alarm, FEngine.get(), {});
    QCOMPARE(PlayState(), 1);
}

void TestAlarmDialog::playWithoutFileComplainsThenAsks_data()
{
    // Three paths that are not a playable file: nothing, a file that does not exist, and a
    // directory.
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << "";
    QTest::newRow("missing file") << File("gone.wav");
    QTest::newRow("a folder") << FDir.path();
}

void TestAlarmDialog::playWithoutFileComplainsThenAsks()
{
    QFETCH(QString, path);
    TAlarm alarm = fcAlarm(1, fcAt(2010, 4, 27, 15, 6), 0, true, path);
    FForm->pcFill(alarm);
    FForm->show();
    bool isAsked = false;
    // Queued before the click, so it runs inside the file dialog's loop; by then exactly one
    // message box must already have been recorded, so the complaint precedes the question.
    pcWhenFileDialogOpen(*FForm, [&](QFileDialog &od) {
        isAsked = true;
        QCOMPARE(FBoxes.size(), 1); // the message came first
        od.selectFile(File("long.wav"));
        // Accepting by slot name makes the dialog take the selected file as if the user had
        // confirmed it.
        QMetaObject::invokeMethod(&od, "accept");
    });
    QTest::mouseClick(FForm->btnSoundPlay, Qt::LeftButton);
    QVERIFY(isAsked);
    QCOMPARE(FBoxes.value(0),
             (QStringList{"파일을 찾을 수 없습니다.\n올바른 파일을 선택하여 주십시오.",
                          "파일 찾기 에러", "40010"}));
    // The first click only complains and asks for a file; it plays nothing, even once a good file
    // is chosen.
    QVERIFY(PlayState() != 3);
    QCOMPARE(FForm->edtSound->text(), File("long.wav"));
    // Now it plays.
    QTest::mouseClick(FForm->btnSoundPlay, Qt::LeftButton);
    QCOMPARE(PlayState(), 3);
    QCOMPARE(FBoxes.size(), 1);
}

void TestAlarmDialog::fileDialogOffersTheSoundTypes()
{
    TAlarm alarm = fcAlarm(1, fcAt(2010, 4, 27, 15, 6), 0, true, File("long.wav"));
    FForm->pcFill(alarm);
    FForm->show();
    pcWhenFileDialogOpen(*FForm, [&](QFileDialog &od) {
        QCOMPARE(od.windowTitle(), QString("알림파일 불러오기"));
        QCOMPARE(
            od.nameFilters(),
            (QStringList{"All Media file (*.mp3 *.ogg *.wma *.wav)", "MPEG-1 Audio Layer 3 (*.mp3)",
                         "Ogg Vorbis (*.ogg)", "Windows Media Audio (*.wma)", "Wave (*.wav)"}));
        // The first filter, covering all four sound types, is the one selected when the dialog
        // opens.
        QCOMPARE(od.selectedNameFilter(), od.nameFilters().first());
        QCOMPARE(od.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(od.parentWidget(), FForm.get());
        // Opens where the current file is.
        QCOMPARE(QDir(od.directory()).canonicalPath(), QDir(FDir.path()).canonicalPath());
        od.reject();
    });
    // Rejecting the dialog leaves the file unchanged, and the form no longer holds the dialog
    // afterwards.
    QTest::mouseClick(FForm->btnSound, Qt::LeftButton);
    QCOMPARE(FForm->edtSound->text(), File("long.wav"));
    QVERIFY(!FForm->od());
}

// Turning the volume of a sound that was previewed: the engine's graph holds the volume
// element the change goes to.
void TestAlarmDialog::volumeAfterAPreview()
{
    TAlarm alarm = fcAlarm(1, fcAt(2010, 4, 27, 15, 6), 0, true, File("long.wav"));
    FForm->pcFill(alarm);
    FForm->show();
    QTest::mouseClick(FForm->btnSoundPlay, Qt::LeftButton);
    QCOMPARE(PlayState(), 3);
    QToolButton *up = fcArrow(FForm->edtSoundVolumn, Qt::UpArrow);
    // The starting volume is read from the edit rather than assumed, since the engine is shared
    // and earlier tests changed it.
    const double dStart = FForm->edtSoundVolumn->Value();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(FForm->edtSoundVolumn, Qt::Key_Down);
    // Three Down keys and one up click: a net change of -2 that must reach the engine while the
    // preview keeps playing.
    QTest::mouseClick(up, Qt::LeftButton);
    qint32 nVolume = -1;
    FEngine->GetVolumn(nVolume);
    QCOMPARE(nVolume, qint32(dStart) - 2);
    QCOMPARE(PlayState(), 3);
    QTest::mouseClick(FForm->btnSoundStop, Qt::LeftButton);
    QCOMPARE(PlayState(), 1);
}

QTEST_MAIN(TestAlarmDialog)
#include "tst_alarmdialog.moc"

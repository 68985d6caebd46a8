// The alarm dialog in the test desktop: real pointer clicks through xdotool, window-manager
// state, the Korean file dialog, and screenshots for a person to look at.
#include "TGDSpinEdit.h"
#include "NQMessageBox.h"
#include "TNQRadioGroup.h"
#include "TFilterCatalogue.h"
#include "TfrmAlarm.h"
#include "TNQPlayerEngine.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <memory>

namespace {

// Drives the alarm dialog under X with outside tools: xdotool sends real pointer and key events,
// xprop reads window-manager properties, and screen grabs are saved to the shots directory.
// initTestCase sets the shared state once: the clock fixed to cNow, Korean locale and Qt
// translations, a fake audio sink, message boxes that answer 1, and one player engine used by
// every test. cleanupTestCase releases the engine and clears the message-box and clock hooks.
// Checks that must run inside a modal loop are queued before the loop starts: a zero-delay single
// shot before fcExecute, and pcWhen's polling timer before the click that opens the file dialog.
const QDateTime cNow(QDate(2010, 4, 27), QTime(10, 8, 40));

void pcXdo(const QStringList &AArgs)
{
    // xdotool must exit with status 0; a failed comparison is recorded and returns from this
    // helper only.
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), AArgs), 0);
}

// A real button press and release at a point of a widget, as a person's click.
void pcClick(QWidget *AWidget, QPoint ALocal = QPoint(-1, -1))
{
    // Any negative x picks the centre, e.g. a 100x30 button is clicked at (49,14).
    if (ALocal.x() < 0)
        ALocal = AWidget->rect().center();
    // xdotool works in screen coordinates, so the local point is mapped to global first.
    const QPoint p = AWidget->mapToGlobal(ALocal);
    // The pointer is moved, left for 0.1 s, then button 1 is pressed and released.
    pcXdo({"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep", "0.1", "click",
           "1"});
    // Apart enough that two clicks never make a double click.
    QTest::qWait(450);
}

QToolButton *fcArrow(TGDSpinEdit *AEdit, Qt::ArrowType AArrow)
{
    // Returns the first child tool button with the wanted arrow, or nullptr when none has it.
    for (QToolButton *button : AEdit->findChildren<QToolButton *>())
        if (button->arrowType() == AArrow)
            return button;
    return nullptr;
}

QString fcXprop(WId AWindow, const QString &AProperty)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {"-id", QString::number(AWindow), AProperty});
    // Waits at most 5 s; whatever standard output arrived is returned trimmed.
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool fcHasHangul(const QString &AText)
{
    // Counts only precomposed Hangul syllables (U+AC00 to U+D7A3), not lone jamo.
    for (QChar ch : AText)
        if (ch.unicode() >= 0xAC00 && ch.unicode() <= 0xD7A3)
            return true;
    return false;
}

// The window with its frame, as the screen shows it. The frame is asked of the window
// manager: Qt may not have heard of it yet for a window just shown.
void pcShot(QWidget *AWindow, const QString &AName)
{
    QDir().mkpath(QStringLiteral(PINARO_SHOTS_DIR));
    QTest::qWait(400);
    // The four numbers after the '=' are split on commas.
    const QStringList lstExtents =
        fcXprop(AWindow->winId(), "_NET_FRAME_EXTENTS").section('=', 1).split(',');
    QCOMPARE(lstExtents.size(), 4); // left, right, top, bottom
    // Grows the client geometry by the frame plus 6 px on every side, e.g. 718x348 with extents
    // 2,2,24,2 becomes 734x386.
    const QRect r =
        AWindow->geometry().adjusted(-lstExtents[0].toInt() - 6, -lstExtents[2].toInt() - 6,
                                     lstExtents[1].toInt() + 6, lstExtents[3].toInt() + 6);
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    QVERIFY(shot.save(QStringLiteral(PINARO_SHOTS_DIR "/") + AName));
}

// Runs AAction once ACondition holds, polling from the event loop, so that it also runs
// inside a modal loop that a click opens.
void pcWhen(QObject *AContext, std::function<bool()> ACondition, std::function<void()> AAction)
{
    // Parented to AContext, so the timer dies with it if the condition never holds.
    auto *timer = new QTimer(AContext);
    QObject::connect(timer, &QTimer::timeout, AContext, [timer, ACondition, AAction] {
        if (!ACondition())
            return;
        // Stopped and deleted before the action, because the action spins its own event loops
        // (waits, pcShot) where the timer would fire again and repeat it.
        timer->stop();
        timer->deleteLater();
        AAction();
    });
    timer->start(50);
}

TfrmAlarm *fcOpenDialog()
{
    // Null when no modal widget is active or it is not a TfrmAlarm.
    return qobject_cast<TfrmAlarm *>(QApplication::activeModalWidget());
}

} // namespace

class TestAlarmDialogX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clickedThroughAndConfirmed();
    void onTopAndCentred();
    void keysActOnTheChosenMode();
    void screenshots();
    void fileDialogSpeaksKorean();

private:
    // Created in initTestCase after the audio sink variable is set, and shared by all tests.
    std::unique_ptr<TNQPlayerEngine> FEngine;
};

void TestAlarmDialogX::initTestCase()
{
    // A skip here skips every test of the class.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X test desktop");
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    auto *qt = new QTranslator(qApp);
    // The file dialog's labels and buttons come from qtbase's Korean translation; without it the
    // last test cannot pass.
    QVERIFY(qt->load(QLocale(QLocale::Korean), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QApplication::installTranslator(qt);
    // Every "now" reads 2010-04-27 10:08:40, which fixes the label texts compared below.
    NQDateTime::setNowSource([] { return cNow; });
    qputenv(TFilterCatalogue::csAudioSinkVariable, "fakesink sync=true");
    // Every message box is answered with 1 without being shown.
    NQMessageBox::setHook([](const QString &, const QString &, unsigned) { return 1; });
    FEngine = std::make_unique<TNQPlayerEngine>();
}

void TestAlarmDialogX::cleanupTestCase()
{
    FEngine.reset();
    NQMessageBox::setHook(nullptr);
    NQDateTime::setNowSource({});
}

void TestAlarmDialogX::clickedThroughAndConfirmed()
{
    QStringList lstSeen;
    // fcExecute below blocks in a modal loop, so the clicks are queued to run inside it; lstSeen
    // is filled there and read once fcExecute returns.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(fcOpenDialog());
        TfrmAlarm *f = fcOpenDialog();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QVERIFY(!f->gdsHour->isEnabled());
        // Clicked 8 px from the left edge at mid height rather than at the centre.
        pcClick(f->grpAlarmType->Button(3), QPoint(8, f->grpAlarmType->Button(3)->height() / 2));
        QTRY_COMPARE(f->grpAlarmType->ItemIndex(), 3);
        QVERIFY(f->gdsHour->isEnabled());
        // From cNow's 10:08, two up-clicks take the hour to 12 and one down-click the minute to 7.
        for (int i = 0; i < 2; ++i)
            pcClick(fcArrow(f->gdsHour, Qt::UpArrow));
        pcClick(fcArrow(f->gdsMinute, Qt::DownArrow));
        QTRY_COMPARE(f->gdsMinute->Value(), 7.0);
        QCOMPARE(f->gdsHour->Value(), 12.0);
        pcClick(f->grpAlarmDisplayType->Button(1),
                QPoint(8, f->grpAlarmDisplayType->Button(1)->height() / 2));
        QTRY_COMPARE(f->grpAlarmDisplayType->ItemIndex(), 1);
        QVERIFY(!f->edtSound->isEnabled());
        pcClick(f->chkUseAlarmSound, QPoint(8, f->chkUseAlarmSound->height() / 2));
        QTRY_VERIFY(f->edtSound->isEnabled());
        // Read before OK, which closes the dialog.
        lstSeen << f->lblAP->text() << f->lblAlarm->text();
        pcShot(f, QStringLiteral("alarm-clicked-through.png"));
        pcClick(f->btnOK);
    });
    TAlarm alarm;
    int nSaves = 0;
    // The save callback counts its calls; exactly one is expected.
    const bool isOK = TfrmAlarm::fcExecute(alarm, FEngine.get(), [&](const TAlarm &) { ++nSaves; });
    QVERIFY(isOK);
    QCOMPARE(nSaves, 1);
    QCOMPARE(lstSeen,
             (QStringList{"오후 12시 7분",
                          "2010년 04월 27일 오후 12시 7분 이후에 매일 알림이 지정되었습니다."}));
    QCOMPARE(alarm.nMode, 3);
    // The date stays cNow's; only the time changed to 12:07.
    QCOMPARE(alarm.dt, NQDateTime::fromQDateTime(QDateTime(cNow.date(), QTime(12, 7))));
    QCOMPARE(alarm.nDisplayType, 1);
    QVERIFY(alarm.isEnableSound);
    QCOMPARE(alarm.strSoundFile, QString());
}

void TestAlarmDialogX::onTopAndCentred()
{
    TfrmAlarm f(FEngine.get());
    TAlarm alarm;
    f.pcFill(alarm);
    f.open();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The window manager has to report the keep-above state.
    QTRY_VERIFY(fcXprop(f.winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"));
    QCOMPARE(f.size(), QSize(718, 348));
    const QPoint screenCentre = f.screen()->availableGeometry().center();
    // The frame's centre must lie within 40 px (Manhattan) of the available area's centre.
    QTRY_VERIFY((f.frameGeometry().center() - screenCentre).manhattanLength() < 40);
    f.reject();
}

// Keys typed right after opening: the focus is on the mode in force, Space keeps it, the arrows
// choose the next or previous one, and Tab leaves the group.
void TestAlarmDialogX::keysActOnTheChosenMode()
{
    TfrmAlarm f(FEngine.get());
    TAlarm alarm;
    alarm.nMode = 3;
    f.pcFill(alarm);
    f.open();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Syncs X input focus to this window so the keys below reach it.
    pcXdo({"windowactivate", "--sync", QString::number(f.winId())});
    TNQRadioGroup *modes = f.grpAlarmType;
    // Filling with nMode 3 puts the first focus on button 3.
    QTRY_COMPARE(QApplication::focusWidget(), modes->Button(3));
    pcXdo({"key", "space"});
    pcXdo({"key", "Down"});
    QTRY_COMPARE(modes->ItemIndex(), 4);
    QCOMPARE(QApplication::focusWidget(), modes->Button(4));
    // Two Ups go from 4 through 3 to 2.
    pcXdo({"key", "Up", "Up"});
    QTRY_COMPARE(modes->ItemIndex(), 2);
    QVERIFY(f.gdsHour->isEnabled());
    pcXdo({"key", "Tab"});
    // Focus has left the group's buttons.
    QTRY_VERIFY(QApplication::focusWidget() &&
                QApplication::focusWidget()->parentWidget() != modes);
    pcXdo({"key", "shift+Tab"});
    // Back-tab returns to the checked button 2, not the group's first.
    QTRY_COMPARE(QApplication::focusWidget(), modes->Button(2));
    f.reject();
}

void TestAlarmDialogX::screenshots()
{
    {
        TfrmAlarm f(FEngine.get());
        TAlarm alarm;
        f.pcFill(alarm);
        f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        pcShot(&f, QStringLiteral("alarm-mode0.png"));
        f.reject();
    }
    TfrmAlarm f(FEngine.get());
    TAlarm alarm;
    alarm.nMode = 3;
    alarm.dt = NQDateTime::fromQDateTime(QDateTime(QDate(2010, 5, 5), QTime(7, 30)));
    alarm.nDisplayType = 1;
    alarm.isEnableSound = true;
    // A Korean path with a space shows how the field renders it.
    alarm.strSoundFile = QStringLiteral("/home/user/음악/아침 종소리.mp3");
    f.pcFill(alarm);
    f.open();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Sound on enables the volume control.
    QVERIFY(f.edtSoundVolumn->isEnabled());
    pcShot(&f, QStringLiteral("alarm-mode3.png"));
    f.reject();
}

void TestAlarmDialogX::fileDialogSpeaksKorean()
{
    TfrmAlarm f(FEngine.get());
    TAlarm alarm;
    alarm.nMode = 1;
    alarm.isEnableSound = true;
    f.pcFill(alarm);
    f.open();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QStringList lstTexts;
    // Armed before the click, since the file dialog's modal loop starts inside pcClick's wait and
    // only timers run there.
    pcWhen(
        &f, [&] { return f.od() && f.od()->isVisible(); },
        [&] {
            QFileDialog *od = f.od();
            QVERIFY(QTest::qWaitForWindowExposed(od));
            for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                if (auto *label = od->findChild<QLabel *>(name))
                    lstTexts << label->text();
            if (auto *box = od->findChild<QDialogButtonBox *>("buttonBox"))
                for (QAbstractButton *button : box->buttons())
                    lstTexts << button->text();
            pcShot(od, QStringLiteral("alarm-file-dialog.png"));
            od->reject();
        });
    pcClick(f.btnSound);
    // Missing labels or buttons are skipped, so five texts means all three labels and two buttons
    // were found.
    QTRY_COMPARE(lstTexts.size(), 5);
    for (const QString &text : lstTexts)
        QVERIFY2(fcHasHangul(text), qPrintable(text));
    f.reject();
}

QTEST_MAIN(TestAlarmDialogX)
#include "tst_alarmdialog_x.moc"

// An alarm set and answered as a person does it, in the test desktop: Ctrl+Alt+A on a memo,
// "한번만 알림" and the minute set with the mouse and keys, "확인"; the memo is hidden; at that
// minute (a set clock) it comes back and blinks; a click ends it.
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TNQRadioGroup.h"
#include "TGDSpinEdit.h"
#include "TfrmAlarm.h"
#include "TNQBlinkLabel.h"
#include "TNQFramePanel.h"
#include "TNQRichEdit.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TNQPlayerEngine.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "NQTestDialogs.h"
#include "NQTestFiles.h"
#include "TMockClock.h"

namespace {
void xdotool(const QStringList &AArgs)
{
    QProcess::execute("xdotool", AArgs);
}

void clickOn(QWidget *AWidget, QPoint AAt = {})
{
    if (AAt.isNull())
        AAt = AWidget->rect().center();
    const QPoint global = AWidget->mapToGlobal(AAt);
    xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
    xdotool({"click", "1"});
}

void shot(const QString &AName)
{
    QDir().mkpath("shots");
    QProcess::execute("import", {"-window", "root", "shots/" + AName});
}

const QDateTime cRingTime(QDate(2026, 12, 14), QTime(9, 1, 0));

// The modal dialogs a ringing memo must leave in reach.
enum TDialog
{
    kAlarmDialog,
    kMessageBox,
    kMemoDialog
};

// The program over a private data directory with one memo shown, its FormInfo as given, and
// an alarm set for cRingTime that blinks the memo; AOthers adds memo elements after it.
struct TRingingProgram
{
    explicit TRingingProgram(const QByteArray &AFormInfo, const QByteArray &AOthers = {})
    {
        QDir().mkpath(FDir.filePath("data"));
        qputenv("PINARO_DATA_DIR", FDir.filePath("data").toUtf8());
        NQPaths::resetDataDirectory();
        NQTestFiles::writeFile(
            FDir.filePath("data/nqmemo.xml"),
            "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"약 먹기\" "
            "Visible=\"true\"><FormInfo " +
                AFormInfo + "/></Memo>" + AOthers + "</MemoList>");
        main = std::make_unique<TfrmMain>();
        main->FormCreate();
        TAlarm &alarm = main->Memo(0)->mi->Alarm;
        alarm.nMode = 1;
        alarm.dt = NQDateTime::fromQDateTime(cRingTime);
        alarm.nDisplayType = 0;
    }
    TfrmMemo *memo() { return main->Memo(0)->frmMemo; }
    void ring()
    {
        clock.set(cRingTime);
        main->tmrCheckAlarmTimer();
    }

    QTemporaryDir FDir;
    TMockClock clock{cRingTime.addSecs(-20)};
    TNQPlayerEngine engine;
    std::unique_ptr<TfrmMain> main;
};

// Top-level windows from the bottom of the stack up, as the window manager keeps them.
QStringList stacking()
{
    QProcess p;
    p.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    p.waitForFinished(5000);
    QStringList ids;
    for (const QString &id :
         QString::fromUtf8(p.readAllStandardOutput()).section('#', 1).split(','))
        ids << QString::number(id.trimmed().toULongLong(nullptr, 16));
    return ids;
}

bool isAbove(QWidget *AUpper, QWidget *ALower)
{
    const QStringList ids = stacking();
    const int upper = ids.indexOf(QString::number(AUpper->winId()));
    return upper >= 0 && upper > ids.indexOf(QString::number(ALower->winId()));
}
} // namespace

class TestAlarmX : public QObject
{
    Q_OBJECT
private slots:
    void setAnswerAndStop();
    void titleBarOfRingingMemoIsCentred();
    void ringingMemoLeavesModalDialogsInReach_data();
    void ringingMemoLeavesModalDialogsInReach();
};

void TestAlarmX::setAnswerAndStop()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("data"));
    qputenv("PINARO_DATA_DIR", dir.filePath("data").toUtf8());
    NQPaths::resetDataDirectory();
    NQMessageBox::setHook([](const QString &, const QString &, unsigned) { return 1; });
    const QString list = dir.filePath("data/nqmemo.xml");
    NQTestFiles::writeFile(list, "<MemoList><Memo CreateDateTime=\"100000000001\" "
                                 "Caption=\"약 먹기\" Visible=\"true\"><FormInfo Left=\"400\" "
                                 "Top=\"250\" Width=\"300\" Height=\"180\" TitleBarOnTop=\"true\"/>"
                                 "</Memo></MemoList>");
    TMockClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0, 40)));
    TNQPlayerEngine engine;
    TfrmMain main;
    main.FormCreate();
    TfrmMemo *memo = main.Memo(0)->frmMemo;
    QVERIFY(QTest::qWaitForWindowExposed(memo));
    xdotool({"windowactivate", "--sync", QString::number(memo->winId())});

    // The dialog is modal: what the person does in it runs from the dialog's own loop.
    bool isDone = false;
    QTimer::singleShot(300, [&] {
        auto *dialog = qobject_cast<TfrmAlarm *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QTest::qWait(300);
        clickOn(dialog->grpAlarmType->Button(1));        // 한번만 알림
        clickOn(dialog->grpAlarmDisplayType->Button(0)); // 깜박임
        clickOn(dialog->gdsMinute, QPoint(10, dialog->gdsMinute->height() / 2));
        xdotool({"key", "ctrl+a"});
        xdotool({"type", "1"}); // 9:00 becomes 9:01
        xdotool({"key", "Tab"});
        QTest::qWait(300);
        shot("alarm-dialog-set.png");
        clickOn(dialog->btnOK);
        isDone = true;
    });
    xdotool({"key", "ctrl+alt+a"});
    QTRY_VERIFY_WITH_TIMEOUT(isDone, 10000);
    const TAlarm &alarm = main.Memo(0)->mi->Alarm;
    QTRY_COMPARE(alarm.nMode, 1);
    QCOMPARE(NQDateTime::toQDateTime(alarm.dt), QDateTime(QDate(2026, 12, 14), QTime(9, 1)));
    QCOMPARE(alarm.nDisplayType, 0);
    QVERIFY(NQTestFiles::readAll(list).contains(
        QStringLiteral("AlarmDateTime=\"2026-12-14 오전 9:01:00\"").toUtf8()));

    xdotool({"key", "ctrl+w"}); // hidden
    QTRY_VERIFY(!main.Memo(0)->frmMemo);

    clock.set(QDateTime(QDate(2026, 12, 14), QTime(9, 1, 0)));
    main.tmrCheckAlarmTimer();
    memo = main.Memo(0)->frmMemo;
    QVERIFY(memo && memo->IsAlarmSignalling());
    // It blinks: hidden and shown in turn, on top.
    QTRY_VERIFY_WITH_TIMEOUT(!memo->isVisible(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(memo->isVisible(), 3000);
    QTest::qWait(200);
    shot("alarm-ringing.png");
    QVERIFY(memo->fcIsOnTop());
    clickOn(memo->rve(), QPoint(40, 40));
    QTRY_VERIFY(!memo->IsAlarmSignalling());
    QVERIFY(memo->isVisible());
    QVERIFY(!memo->fcIsOnTop());
    NQMessageBox::setHook(nullptr);
}

// The bar an alarm brings out over a memo whose title bar floats: the window's width less 40,
// centred over the text, its title centred in it, from the first ring on.
void TestAlarmX::titleBarOfRingingMemoIsCentred()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    TRingingProgram program("Left=\"300\" Top=\"200\" Width=\"407\" Height=\"220\" "
                            "TitleBarOnTop=\"false\"");
    TfrmMemo *memo = program.memo();
    QVERIFY(QTest::qWaitForWindowExposed(memo));
    QVERIFY(!memo->pnlMove()->isVisible());
    program.ring();
    QVERIFY(memo->IsAlarmSignalling());
    QTRY_VERIFY(memo->isVisible() && memo->pnlMove()->isVisible());
    shot("alarm-title-bar.png");
    const QRect bar(memo->pnlMove()->mapTo(memo, QPoint(0, 0)), memo->pnlMove()->size());
    QCOMPARE(bar.width(), 407 - 40);
    QCOMPARE(bar.top(), 0);
    QVERIFY2(qAbs(bar.center().x() - memo->rve()->geometry().center().x()) <= 1,
             qPrintable(QStringLiteral("bar %1..%2").arg(bar.left()).arg(bar.right())));
    QCOMPARE(memo->lblMove()->geometry(), memo->pnlMove()->rect());
    clickOn(memo->rve(), QPoint(40, 100));
    QTRY_VERIFY(!memo->IsAlarmSignalling());
}

void TestAlarmX::ringingMemoLeavesModalDialogsInReach_data()
{
    QTest::addColumn<int>("nDialog");
    QTest::newRow("alarm dialog") << int(kAlarmDialog);
    QTest::newRow("message box") << int(kMessageBox);
    QTest::newRow("dialog of another memo") << int(kMemoDialog);
}

// A hidden memo that starts ringing while a modal dialog is open comes out under the dialog, and
// stays under it each time it blinks back: the dialog's button is clicked with the pointer where
// the memo lies, then the memo. The window manager keeps a dialog of the program as a whole above
// the program's windows by itself, but a dialog opened from a memo belongs to that memo only.
void TestAlarmX::ringingMemoLeavesModalDialogsInReach()
{
    QFETCH(int, nDialog);
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    NQMessageBox::setHook(nullptr); // a real box
    // Over the middle of the screen, where the dialogs open; the other memo at the left, its
    // dialog opening beside it, over the ringing memo.
    TRingingProgram program("Left=\"250\" Top=\"150\" Width=\"750\" Height=\"500\"",
                            "<Memo CreateDateTime=\"100000000002\" Caption=\"표\" "
                            "Visible=\"true\"><FormInfo Left=\"10\" Top=\"200\" Width=\"220\" "
                            "Height=\"180\"/></Memo>");
    QVERIFY(QTest::qWaitForWindowExposed(program.memo()));
    TfrmMemo *other = program.main->Memo(1)->frmMemo;
    QVERIFY(other && QTest::qWaitForWindowExposed(other));
    program.memo()->close(); // hidden
    QTRY_VERIFY(!program.memo());
    TfrmMemo *memo = nullptr;

    bool isReachable = false;
    bool isDone = false;
    // Run from the dialog's own loop; whatever a check says, the dialog is closed after it.
    const auto answer = [&](QDialog *dialog) {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QPushButton *button = nullptr;
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("확인"))
                button = b;
        QVERIFY(button);
        program.ring();
        memo = program.memo();
        QVERIFY(memo && memo->IsAlarmSignalling());
        QVERIFY(memo->geometry().contains(button->mapToGlobal(button->rect().center())));
        // Blinking: gone, then back at the top of its band.
        QTRY_VERIFY_WITH_TIMEOUT(!memo->isVisible(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(memo->isVisible(), 3000);
        QTRY_VERIFY(isAbove(dialog, memo));
        shot(QStringLiteral("alarm-over-%1.png").arg(nDialog));
        clickOn(button);
        // Waited for by hand: a failing check here would leave the dialog open for good.
        QDeadlineTimer deadline(3000);
        while (dialog->isVisible() && !deadline.hasExpired())
            QTest::qWait(20);
        isReachable = !dialog->isVisible();
    };
    NQTestDialogs::onNextDialog([&](QDialog *ADialog) {
        answer(ADialog);
        ADialog->reject();
        isDone = true;
    });
    if (nDialog == kMemoDialog) {
        // "테이블 삽입" from the other memo's keys.
        xdotool({"windowactivate", "--sync", QString::number(other->winId())});
        xdotool({"key", "ctrl+t"});
        QTRY_VERIFY_WITH_TIMEOUT(isDone, 20000);
    } else if (nDialog == kMessageBox) {
        NQMessageBox::MessageBoxNQ(QStringLiteral("알림소리 파일을 재생 할 수 없습니다."),
                                   QStringLiteral("알람 재생 에러"),
                                   NQMessageBox::MB_OK | NQMessageBox::MB_ICONERROR |
                                       NQMessageBox::MB_TOPMOST);
    } else {
        TAlarm alarm;
        TfrmAlarm::fcExecute(alarm, &program.engine, {});
    }
    QVERIFY(memo);
    QVERIFY2(isReachable, "the click on the dialog's button did not reach it");
    QVERIFY(memo->IsAlarmSignalling());
    QTRY_VERIFY_WITH_TIMEOUT(memo->isVisible(), 3000);
    clickOn(memo->rve(), QPoint(40, 100));
    QTRY_VERIFY(!memo->IsAlarmSignalling());
}

QTEST_MAIN(TestAlarmX)
#include "tst_alarm_x.moc"

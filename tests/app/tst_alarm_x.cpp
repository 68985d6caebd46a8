// An alarm set and answered as a person does it, in the test desktop: Ctrl+Alt+A on a memo,
// "한번만 알림" and the minute set with the mouse and keys, "확인"; the memo is hidden; at that
// minute (a set clock) it comes back and blinks; a click ends it.
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TNQRadioGroup.h"
#include "TGDSpinEdit.h"
#include "TfrmAlarm.h"
#include "TNQRichEdit.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TNQPlayerEngine.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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
} // namespace

class TestAlarmX : public QObject
{
    Q_OBJECT
private slots:
    void setAnswerAndStop();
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

QTEST_MAIN(TestAlarmX)
#include "tst_alarm_x.moc"

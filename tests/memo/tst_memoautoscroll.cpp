// Auto-scroll of a memo on a real long document: each mode's tick, the sign of the step, the
// stop at a zero interval; ticks are driven one by one, and once by the real timer.
#include "TMemoAutoScroll.h"
#include "TMemoPopupMenu.h"
#include "TNQRichEdit.h"

#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {
// The bar position at which a tick starts: 0, the bar's maximum, or 400 as a point in the middle.
enum TStart
{
    stTop,
    stMiddle,
    stEnd
};
} // namespace

// TMemoAutoScroll is wired to four controls of the popup menu: the on/off action, the interval
// spin box, the step spin box and the mode combo box. The test works those controls and calls
// tmrAutoScrollTimer directly, so each tick is synchronous.
class TestMemoAutoScroll : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tick_data();
    void tick();
    void upAndDownStartsAtTopByTurningTwice();
    void modeChangeMakesStepPositive_data();
    void modeChangeMakesStepPositive();
    void zeroIntervalStops();
    void runsByItselfToTheEndAndStops();

private:
    QScrollBar *bar() const { return Frve->verticalScrollBar(); }
    // The step is read back from the spin box because a tick or a change of mode can change its
    // sign.
    int step() const { return FMenu->edtAutoScollRange->value(); }

    std::unique_ptr<QWidget> FWindow;
    TNQRichEdit *Frve = nullptr;
    TMemoPopupMenu *FMenu = nullptr;
    TMemoAutoScroll *FScroll = nullptr;
};

void TestMemoAutoScroll::init()
{
    FWindow = std::make_unique<QWidget>();
    FWindow->resize(240, 160);
    Frve = new TNQRichEdit(FWindow.get());
    Frve->setGeometry(0, 0, 240, 160);
    QStringList lines;
    // 120 lines in a 160-pixel-high editor give a scroll range well past the 400 used as the
    // middle.
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("%1번째 줄: 자동으로 넘어가는 글").arg(i);
    Frve->setPlainText(lines.join('\n'));
    FMenu = new TMemoPopupMenu(FWindow.get());
    FScroll =
        new TMemoAutoScroll(FWindow.get(), Frve, FMenu->mnuUseAutoScroll, FMenu->edtAutoScrollTimer,
                            FMenu->edtAutoScollRange, FMenu->cboAutoScollMode);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    // Polls because the document's layout, and with it the bar's maximum, can settle after the
    // window is exposed.
    QTRY_VERIFY(bar()->maximum() > 1000);
}

void TestMemoAutoScroll::cleanup()
{
    FWindow.reset();
}

void TestMemoAutoScroll::tick_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("moved"); // by one tick, from the start position
    QTest::addColumn<int>("rangeAfter");
    QTest::addColumn<bool>("stillOn");
    // An example row, "up and down: turns at the end": starting at the maximum with step 10, the
    // tick flips the step to -10 and moves up to maximum - 10.
    QTest::newRow("down: scrolls by the step") << 0 << int(stMiddle) << 10 << 10 << 10 << true;
    QTest::newRow("down: at the end stops and unchecks")
        << 0 << int(stEnd) << 10 << 0 << 10 << false;
    // INT_MIN marks a jump: the bar is expected at the step value itself, here 10, not at the
    // start position plus a difference.
    QTest::newRow("down again: at the end back to the top")
        << 1 << int(stEnd) << 10 << INT_MIN << 10 << true;
    QTest::newRow("up and down: turns at the end") << 2 << int(stEnd) << 10 << -10 << -10 << true;
    QTest::newRow("up and down: going up") << 2 << int(stMiddle) << -7 << -7 << -7 << true;
    QTest::newRow("up and down: turns at the top") << 2 << int(stTop) << -7 << 7 << 7 << true;
    // Index -1 leaves the combo box with no mode, and the tick is expected to move nothing.
    QTest::newRow("no mode selected: nothing") << -1 << int(stMiddle) << 10 << 0 << 10 << true;
}

void TestMemoAutoScroll::tick()
{
    QFETCH(int, mode);
    QFETCH(int, start);
    QFETCH(int, range);
    QFETCH(int, moved);
    QFETCH(int, rangeAfter);
    QFETCH(bool, stillOn);
    {
        // Signals are blocked so that choosing a mode keeps a negative step such as -7;
        // modeChangeMakesStepPositive shows that an unblocked change to mode 0 or 1 turns it
        // positive.
        const QSignalBlocker block(FMenu->cboAutoScollMode); // as stored, sign and all
        FMenu->cboAutoScollMode->setCurrentIndex(mode);
    }
    FMenu->edtAutoScollRange->setValue(range);
    // Trigger toggles the unchecked action on, which is expected to start the scrolling.
    FMenu->mnuUseAutoScroll->trigger();
    QVERIFY(FScroll->IsRunning());
    const int from = start == stTop ? 0 : start == stEnd ? bar()->maximum() : 400;
    bar()->setValue(from);
    FScroll->tmrAutoScrollTimer();
    // INT_MIN: jumped to the top first, then scrolled by the step.
    QCOMPARE(bar()->value(), moved == INT_MIN ? range : from + moved);
    QCOMPARE(step(), rangeAfter);
    QCOMPARE(FMenu->mnuUseAutoScroll->isChecked(), stillOn);
    QCOMPARE(FScroll->IsRunning(), stillOn);
}

void TestMemoAutoScroll::upAndDownStartsAtTopByTurningTwice()
{
    // Auto-scroll is never switched on here; only the tick slot itself is exercised.
    FMenu->cboAutoScollMode->setCurrentIndex(2);
    FMenu->edtAutoScollRange->setValue(10);
    bar()->setValue(0);
    FScroll->tmrAutoScrollTimer();
    // Traced with step 10 at the top: the first tick flips the step to -10 and cannot move up, the
    // second flips it back to 10 and moves to 10, and the third moves on to 20.
    QCOMPARE(step(), -10); // at the top: turned, and up is nowhere to go
    QCOMPARE(bar()->value(), 0);
    FScroll->tmrAutoScrollTimer();
    QCOMPARE(step(), 10); // still at the top: turned again, and now down
    QCOMPARE(bar()->value(), 10);
    FScroll->tmrAutoScrollTimer();
    QCOMPARE(step(), 10);
    QCOMPARE(bar()->value(), 20);
}

void TestMemoAutoScroll::modeChangeMakesStepPositive_data()
{
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("range");
    QTest::newRow("to down") << 0 << 12;
    QTest::newRow("to down again") << 1 << 12;
}

void TestMemoAutoScroll::modeChangeMakesStepPositive()
{
    QFETCH(int, to);
    QFETCH(int, range);
    FMenu->cboAutoScollMode->setCurrentIndex(2);
    // The step spin box accepts negative values, which is how the up-and-down mode stores the
    // direction.
    FMenu->edtAutoScollRange->setValue(-12);
    FMenu->cboAutoScollMode->setCurrentIndex(to);
    QCOMPARE(step(), range);
    FMenu->cboAutoScollMode->setCurrentIndex(2); // up and down keeps whatever sign it has
    FMenu->edtAutoScollRange->setValue(-5);
    // Choosing the index that is already selected makes QComboBox report no change, so the -5 set
    // just before stays untouched.
    FMenu->cboAutoScollMode->setCurrentIndex(2);
    QCOMPARE(step(), -5);
}

void TestMemoAutoScroll::zeroIntervalStops()
{
    FMenu->edtAutoScrollTimer->setValue(300);
    // The interval set beforehand becomes the timer's interval once the action is switched on.
    FMenu->mnuUseAutoScroll->trigger();
    QVERIFY(FScroll->IsRunning());
    QCOMPARE(FScroll->tmrAutoScroll()->interval(), 300);
    // A zero interval halts the timer but leaves the action checked, and a later non-zero interval
    // resumes it.
    FMenu->edtAutoScrollTimer->setValue(0); // no pause at all is no speed: it rests
    QVERIFY(!FScroll->IsRunning());
    QVERIFY(FMenu->mnuUseAutoScroll->isChecked());
    FMenu->edtAutoScrollTimer->setValue(200);
    QVERIFY(FScroll->IsRunning());
    FMenu->mnuUseAutoScroll->trigger();
    QVERIFY(!FScroll->IsRunning());
    // Once the action is switched off, changing the interval alone leaves the scrolling stopped.
    FMenu->edtAutoScrollTimer->setValue(500); // a new speed does not switch it on
    QVERIFY(!FScroll->IsRunning());
}

void TestMemoAutoScroll::runsByItselfToTheEndAndStops()
{
    FMenu->cboAutoScollMode->setCurrentIndex(0);
    FMenu->edtAutoScollRange->setValue(120);
    // Steps of 120 every 20 ms on the real timer reach the end well within the 10 s wait; at the
    // end, down mode unchecks the action, as in the tick rows.
    FMenu->edtAutoScrollTimer->setValue(20);
    FMenu->mnuUseAutoScroll->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!FMenu->mnuUseAutoScroll->isChecked(), 10000);
    QCOMPARE(bar()->value(), bar()->maximum());
    QVERIFY(!FScroll->IsRunning());
}

QTEST_MAIN(TestMemoAutoScroll)
#include "tst_memoautoscroll.moc"

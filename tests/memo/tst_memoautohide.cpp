// The auto-hide rule of a memo: which pointer moves send it away, and the rectangle test
// that brings it back, edges included.
#include "TMemoAutoHide.h"

#include <QAction>
#include <QCursor>
#include <QTest>
#include <QTimer>
#include <QWidget>

class TestMemoAutoHide : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pointerMoveOverTheMemo_data();
    void pointerMoveOverTheMemo();
    void comesBackOnlyOffItsPlace_data();
    void comesBackOnlyOffItsPlace();
    void switchedOffWhileAwayComesBack();

private:
    std::unique_ptr<QWidget> FWindow;
    QAction *FmnuAutoHide = nullptr;
    TMemoAutoHide *FAutoHide = nullptr;
};

void TestMemoAutoHide::init()
{
    // A frameless tool window placed at 100,100 and sized 200 by 150, so its edges lie at x 100
    // and 300 and at y 100 and 250; comesBackOnlyOffItsPlace tests points against exactly these
    // numbers.
    FWindow = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    FWindow->setGeometry(100, 100, 200, 150);
    // The action and the auto-hide object are children of FWindow, so resetting FWindow in cleanup
    // deletes all three, and the raw pointers are valid only between init and cleanup.
    FmnuAutoHide = new QAction(FWindow.get());
    FmnuAutoHide->setCheckable(true);
    // Auto-hide starts switched on in every case, so a single plain check already hides the
    // window.
    FmnuAutoHide->setChecked(true);
    FAutoHide = new TMemoAutoHide(FWindow.get(), nullptr, FmnuAutoHide);
    FWindow->show();
    // Waits until the window is really mapped, so that isVisible reflects showing and hiding.
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void TestMemoAutoHide::cleanup()
{
    FWindow.reset();
}

void TestMemoAutoHide::pointerMoveOverTheMemo_data()
{
    // The flags are stored as plain ints and cast back to their Qt flag types in the test.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("shown");
    QTest::newRow("plain move") << 0 << 0 << false;
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << 0 << true;
    QTest::newRow("Ctrl with the right button")
        << int(Qt::ControlModifier) << int(Qt::RightButton) << true;
    QTest::newRow("Ctrl and Shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << false;
    QTest::newRow("Shift") << int(Qt::ShiftModifier) << 0 << false;
    QTest::newRow("right button alone") << 0 << int(Qt::RightButton) << false;
    QTest::newRow("Ctrl with the middle button")
        << int(Qt::ControlModifier) << int(Qt::MiddleButton) << false;
    // Dragging the memo or selecting its text: it must not vanish from under the pointer.
    QTest::newRow("left button held") << 0 << int(Qt::LeftButton) << true;
}

void TestMemoAutoHide::pointerMoveOverTheMemo()
{
    QFETCH(int, modifiers);
    QFETCH(int, buttons);
    QFETCH(bool, shown);
    // The check is called directly with the given keys and buttons, in place of a real pointer
    // move.
    FAutoHide->pcAutoHideCheck(Qt::KeyboardModifiers(modifiers), Qt::MouseButtons(buttons));
    QCOMPARE(FWindow->isVisible(), shown);
    QCOMPARE(FAutoHide->IsWaiting(), !shown);
    QCOMPARE(FAutoHide->tmrVisible()->interval(), 100);

    FmnuAutoHide->setChecked(false); // off: moves do nothing
    FWindow->show();
    // Stops any timer the first half started, so the call with auto-hide off is the only thing
    // that decides the outcome.
    FAutoHide->tmrVisible()->stop();
    FAutoHide->pcAutoHideCheck({}, {});
    QVERIFY(FWindow->isVisible());
    QVERIFY(!FAutoHide->IsWaiting());
}

// A point on an edge counts as the memo's place: 300 = 100 + 200 on the right and 250 = 100 + 150
// at the bottom keep it hidden, while 301 or 99 brings it back.
void TestMemoAutoHide::comesBackOnlyOffItsPlace_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("shown");
    QTest::newRow("inside") << QPoint(150, 150) << false;
    QTest::newRow("left edge") << QPoint(100, 150) << false;
    QTest::newRow("right edge (left + width)") << QPoint(300, 150) << false;
    QTest::newRow("bottom edge (top + height)") << QPoint(150, 250) << false;
    QTest::newRow("one past the right") << QPoint(301, 150) << true;
    QTest::newRow("one above") << QPoint(150, 99) << true;
    QTest::newRow("far away") << QPoint(700, 500) << true;
}

void TestMemoAutoHide::comesBackOnlyOffItsPlace()
{
    QFETCH(QPoint, pointer);
    QFETCH(bool, shown);
    FAutoHide->pcAutoHideCheck({}, {});
    QVERIFY(!FWindow->isVisible());
    QCursor::setPos(pointer);
    // Confirms the platform really moved the pointer; otherwise the tick would be tested at the
    // wrong point.
    QCOMPARE(QCursor::pos(), pointer);
    // Runs the timer's slot once instead of waiting 100 ms for it.
    FAutoHide->tmrVisibleTimer();
    QCOMPARE(FWindow->isVisible(), shown);
    QCOMPARE(FAutoHide->IsWaiting(), !shown);
    // Hiding and showing the window leave its place and size as they were.
    QCOMPARE(FWindow->geometry(), QRect(100, 100, 200, 150));
}

void TestMemoAutoHide::switchedOffWhileAwayComesBack()
{
    // The pointer stays over the memo, so only switching auto-hide off can bring the window back.
    QCursor::setPos(150, 150);
    FAutoHide->pcAutoHideCheck({}, {});
    QVERIFY(!FWindow->isVisible());
    FmnuAutoHide->trigger(); // unchecks
    QVERIFY(FWindow->isVisible());
    QVERIFY(!FAutoHide->IsWaiting());
}

QTEST_MAIN(TestMemoAutoHide)
#include "tst_memoautohide.moc"

// A magnetic window of its own in the test desktop, moved and sized through the X server:
// the client area drags it and snaps it, a corner sizes it at its aspect ratio, the borders
// show sizing cursors.
#include "TMagneticDrag.h"
#include "TMagneticForm.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "NQTestX11.h"

namespace {
using NQTestX11::xdotool;

// Moves in about 4 pixel steps along the longer axis, so the window sees a stream of motion
// events: 40 pixels give 10 steps, and zero distance still gives one; d * i / steps puts the last
// step exactly on ATo.
bool glide(const QPoint &AFrom, const QPoint &ATo)
{
    const QPoint d = ATo - AFrom;
    const int steps = qMax(1, qMax(qAbs(d.x()), qAbs(d.y())) / 4);
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = AFrom + d * i / steps;
        if (!xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}))
            return false;
    }
    return true;
}

// Moves and presses button 1 in a single xdotool call, so no motion comes in between.
bool press(const QPoint &AAt)
{
    return xdotool(
        {"mousemove", QString::number(AAt.x()), QString::number(AAt.y()), "mousedown", "1"});
}
} // namespace

class TestMagneticDrag : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clientAreaDragsAndSnaps();
    void cornerKeepsTheAspectRatio();
    void edgeSizesFreelyAndShowsItsCursor();
    void disabledLeavesThePointerAlone();

private:
    std::unique_ptr<QWidget> FWindow;
    TMagneticForm *Fmf = nullptr;
};

void TestMagneticDrag::initTestCase()
{
    // xdotool drives the X server, so any other platform skips the whole class.
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
}

void TestMagneticDrag::init()
{
    // Frameless, so the client area drags the window, which clientAreaDragsAndSnaps checks first.
    FWindow = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    FWindow->setMinimumSize(60, 40);
    FWindow->setGeometry(400, 300, 200, 100);
    FWindow->setStyleSheet("background: #d4ff00");
    Fmf = new TMagneticForm(FWindow.get());
    // A margin of 10 on every side: the window snaps once an edge comes within 10 pixels of a
    // work-area edge.
    Fmf->Margin().SetAll(10);
    Fmf->Resize().SetEnabled(true);
    Fmf->SetEnable(true);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    // The window manager places the window asynchronously; the test waits until it stands where it
    // was asked.
    QTRY_COMPARE(FWindow->pos(), QPoint(400, 300));
}

void TestMagneticDrag::cleanup()
{
    // Releases the button even when a test failed mid-drag, so the next test does not start with
    // it held.
    xdotool({"mouseup", "1"});
    FWindow.reset();
}

void TestMagneticDrag::clientAreaDragsAndSnaps()
{
    QVERIFY(Fmf->AlwaysMoveable()); // a frameless window drags by its client area
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint grab = FWindow->mapToGlobal(QPoint(100, 50));
    QVERIFY(press(grab));
    QTRY_VERIFY(Fmf->IsDragging());
    // StartPos is the grab point in client coordinates, the very point pressed.
    QCOMPARE(Fmf->StartPos, QPoint(100, 50));
    // Toward the right edge until the window is 6 pixels from it.
    const QPoint near(work.right() + 1 - 200 - 6 + 100, grab.y() + 30);
    QVERIFY(glide(grab, near));
    QTRY_COMPARE(FWindow->geometry().right(), work.right());
    // The pointer moved 30 down from y 300 and no horizontal edge is near, so y just follows.
    QCOMPARE(FWindow->y(), 330);
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_VERIFY(!Fmf->IsDragging());
    // Release keeps the snapped place.
    QCOMPARE(FWindow->geometry().right(), work.right());
}

void TestMagneticDrag::cornerKeepsTheAspectRatio()
{
    TRatio &ratio = Fmf->Resize().Ratio();
    // 200 / 100 = 2.
    QCOMPARE(ratio.AspectRatio(), 2.0f); // taken from the window's size
    ratio.SetEnabled(true);
    // (198, 98) lies in the 5 pixel border at both the right and the bottom, so it grabs the
    // bottom-right corner.
    const QPoint corner = FWindow->mapToGlobal(QPoint(198, 98));
    QVERIFY(press(corner));
    QTRY_VERIFY(Fmf->IsDragging());
    QVERIFY(glide(corner, corner + QPoint(10, 40)));
    QTRY_COMPARE(FWindow->height(), 140);
    // Height 100 + 40 = 140, and the ratio 2 makes the width 280 rather than the pointer's 210.
    QCOMPARE(FWindow->width(), 280); // follows the height, not the pointer
    // Sizing from the bottom-right corner leaves the top-left where it was.
    QCOMPARE(FWindow->pos(), QPoint(400, 300));
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_VERIFY(!Fmf->IsDragging());
}

void TestMagneticDrag::edgeSizesFreelyAndShowsItsCursor()
{
    Fmf->Resize().Ratio().SetEnabled(true);
    // x 197 is in the right border and y 50 is far from the top and bottom, so only the right edge
    // is hit.
    const QPoint edge = FWindow->mapToGlobal(QPoint(197, 50));
    // Starting 20 pixels inside and then moving onto the border gives a motion event that sets the
    // cursor.
    QVERIFY(xdotool({"mousemove", QString::number(edge.x() - 20), QString::number(edge.y())}));
    QVERIFY(xdotool({"mousemove", QString::number(edge.x()), QString::number(edge.y())}));
    QTRY_COMPARE(FWindow->cursor().shape(), Qt::SizeHorCursor);
    QVERIFY(xdotool({"mousedown", "1"}));
    QTRY_VERIFY(Fmf->IsDragging());
    QVERIFY(glide(edge, edge + QPoint(50, 30)));
    // 200 + 50 = 250; the 30 pixels down are dropped, since the right edge sizes only the width.
    QTRY_COMPARE(FWindow->width(), 250);
    QCOMPARE(FWindow->height(), 100); // the right edge alone leaves the ratio free
    // Escape puts the size back.
    QVERIFY(xdotool({"key", "Escape"}));
    QTRY_VERIFY(!Fmf->IsDragging());
    // Escape restores the size from before the drag.
    QTRY_COMPARE(FWindow->size(), QSize(200, 100));
}

void TestMagneticDrag::disabledLeavesThePointerAlone()
{
    // The form stays on the window but disabled.
    Fmf->SetEnable(false);
    const QPoint grab = FWindow->mapToGlobal(QPoint(100, 50));
    QVERIFY(press(grab));
    QVERIFY(glide(grab, grab + QPoint(-40, 0)));
    QVERIFY(!Fmf->IsDragging());
    QCOMPARE(FWindow->pos(), QPoint(400, 300));
    // No drag step was counted at all.
    QCOMPARE(Fmf->Drag()->StepCount(), 0);
}

QTEST_MAIN(TestMagneticDrag)
#include "tst_magneticdrag.moc"

// A memo moved in the test desktop, driven through the X server as a person would: snapping to
// the work area's edges and pulling away, ending a drag by key, lost grab or hiding, dragging
// from the text, panels and a second monitor, and where new memos are placed.
#include "TMagneticDrag.h"
#include "TMagneticForm.h"
#include "TMemoDragMove.h"
#include "TMemoPopupMenu.h"
#include "TMemoXFixture.h"
#include "TNQFramePanel.h"
#include "TNQRichEdit.h"
#include "TfrmMemo.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "NQTestFiles.h"
#include "NQTestX11.h"

// After Qt's headers: Xlib's macros clash with them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
using NQTestX11::xdotool;

QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A dock window that reserves a strip of the screen, as a panel does.
class TStrutPanel
{
public:
    TStrutPanel(int ALeft, int AHeight)
    {
        FDisplay = XOpenDisplay(nullptr);
        if (!FDisplay)
            return;
        FWindow = XCreateSimpleWindow(FDisplay, DefaultRootWindow(FDisplay), 0, 0, ALeft, AHeight,
                                      0, 0, 0x404040);
        const Atom type = XInternAtom(FDisplay, "_NET_WM_WINDOW_TYPE", False);
        const Atom dock = XInternAtom(FDisplay, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(FDisplay, FWindow, type, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&dock), 1);
        long strut[12] = {ALeft, 0, 0, 0, 0, AHeight - 1, 0, 0, 0, 0, 0, 0};
        XChangeProperty(FDisplay, FWindow, XInternAtom(FDisplay, "_NET_WM_STRUT_PARTIAL", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(strut), 12);
        XChangeProperty(FDisplay, FWindow, XInternAtom(FDisplay, "_NET_WM_STRUT", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(strut), 4);
        XMapWindow(FDisplay, FWindow);
        XFlush(FDisplay);
    }
    ~TStrutPanel()
    {
        if (!FDisplay)
            return;
        XDestroyWindow(FDisplay, FWindow);
        XCloseDisplay(FDisplay);
    }
    TStrutPanel(const TStrutPanel &) = delete;
    TStrutPanel &operator=(const TStrutPanel &) = delete;

private:
    Display *FDisplay = nullptr;
    Window FWindow = 0;
};
} // namespace

class TestMemoDrag : public TMemoXFixture
{
    Q_OBJECT
private slots:
    void newMemosDoNotCoverEachOther();
    void dragSnapsToEdgeAndPullsAway();
    void escapeTakesTheMemoBack();
    void lostGrabEndsTheDrag();
    void ctrlAltDragFromTheTextSnapsToo();
    void doubleClickStillRollsUpWithSnapping();
    void withoutSnappingTheWindowManagerMoves();
    void titleEdgeResizeLeavesNoMoveBehind_data();
    void titleEdgeResizeLeavesNoMoveBehind();
    void panelIsOutsideTheWorkArea();
    void secondMonitorSnapsOnlyToPrimaryLines();

private:
    QPoint grabPoint(TfrmMemo *AMemo) const { return AMemo->mapToGlobal(QPoint(120, 8)); }
};

void TestMemoDrag::newMemosDoNotCoverEachOther()
{
    start({});
    FMain->pcNewMemo();
    FMain->pcNewMemo();
    FMain->pcNewMemo();
    QCOMPARE(FMain->MemoCount(), 3);
    QList<QPoint> places;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(QTest::qWaitForWindowExposed(memoAt(i)));
        places << memoAt(i)->pos();
    }
    const QPoint step(TfrmMemo::kTitleHeight, TfrmMemo::kTitleHeight);
    QCOMPARE(places.at(1), places.at(0) + step);
    QCOMPARE(places.at(2), places.at(1) + step);
}

void TestMemoDrag::dragSnapsToEdgeAndPullsAway()
{
    TfrmMemo *m = start(memo(
        1, "자석 메모",
        R"(Left="300" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    m->rve()->setPlainText(QStringLiteral("끌어서 화면 가장자리에 붙이기"));
    QVERIFY(m->mf()->Enable());
    const QRect work = workArea();
    const QPoint grab = grabPoint(m);
    const QPoint offset = grab - m->pos();
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    // To 8 pixels from the work area's left edge, button held: the memo jumps flush.
    const QPoint near(work.left() + 8 + offset.x(), grab.y());
    QVERIFY(glide(grab, near));
    QTRY_VERIFY(m->mf()->IsDragging());
    QTRY_COMPARE(m->x(), work.left());
    QCOMPARE(m->mf()->StartPos, offset);
    QCOMPARE(m->mf()->WorkArea, work);
    // Pulling back to the right: caught up to 20 pixels from the grab point, then it follows.
    for (int pulled = 2; pulled <= 30; pulled += 2) {
        QVERIFY(pointerTo(near + QPoint(pulled, 0)));
        const int expected = 8 + pulled > 20 ? work.left() + 8 + pulled : work.left();
        QTRY_COMPARE(m->x(), expected);
    }
    // Into the top-left corner, then let go: the memo stays flush with both edges.
    const QPoint corner(work.left() + 6 + offset.x(), work.top() + 6 + offset.y());
    QVERIFY(glide(near + QPoint(30, 0), corner));
    QTRY_COMPARE(m->pos(), work.topLeft());
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_VERIFY(!m->mf()->IsDragging());
    QCOMPARE(m->pos(), work.topLeft());
    QVERIFY(m->mf()->Drag()->StepCount() > 10);
    shot("memo-snapped.png");
    // The place is kept as the memo's own once it has settled.
    QTRY_VERIFY_WITH_TIMEOUT(
        NQTestFiles::readAll(data("nqmemo.xml"))
            .contains(QByteArray("Left=\"") + QByteArray::number(m->x()) + "\""),
        5000);
}

void TestMemoDrag::escapeTakesTheMemoBack()
{
    TfrmMemo *m = start(memo(
        1, "돌아가는 메모",
        R"(Left="400" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    const QPoint before = m->pos();
    const QPoint grab = grabPoint(m);
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    QVERIFY(glide(grab, grab + QPoint(-80, 60)));
    QTRY_COMPARE(m->pos(), before + QPoint(-80, 60));
    QVERIFY(xdotool({"key", "Escape"}));
    QTRY_VERIFY(!m->mf()->IsDragging());
    QTRY_COMPARE(m->pos(), before);
    // The rest of the gesture moves nothing.
    QVERIFY(glide(grab + QPoint(-80, 60), grab + QPoint(-120, 60)));
    QVERIFY(xdotool({"mouseup", "1"}));
    QTest::qWait(200);
    QCOMPARE(m->pos(), before);
}

void TestMemoDrag::lostGrabEndsTheDrag()
{
    TfrmMemo *m = start(memo(
        1, "놓친 메모",
        R"(Left="400" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    const QPoint grab = grabPoint(m);
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    QVERIFY(glide(grab, grab + QPoint(40, 0)));
    QTRY_VERIFY(m->mf()->IsDragging());
    // Another window of the program takes the pointer (its menu, by a key): the drag is over
    // and the memo stays where it is.
    m->popMemo()->popup(QPoint(100, 100));
    QTRY_VERIFY(!m->mf()->IsDragging());
    const QPoint stopped = m->pos();
    m->popMemo()->close();
    QVERIFY(glide(grab + QPoint(40, 0), grab + QPoint(80, 0)));
    QVERIFY(xdotool({"mouseup", "1"}));
    QTest::qWait(200);
    QCOMPARE(m->pos(), stopped);

    // The memo hidden in the middle of a drag (an alarm's blinking does that).
    QVERIFY(xdotool({"mousemove", QString::number(grabPoint(m).x()),
                     QString::number(grabPoint(m).y()), "mousedown", "1"}));
    QVERIFY(glide(grabPoint(m), grabPoint(m) + QPoint(0, 40)));
    QTRY_VERIFY(m->mf()->IsDragging());
    m->hide();
    QVERIFY(!m->mf()->IsDragging());
    QVERIFY(xdotool({"mouseup", "1"}));
    QVERIFY(!QWidget::mouseGrabber());
    QVERIFY(!QWidget::keyboardGrabber());
}

void TestMemoDrag::ctrlAltDragFromTheTextSnapsToo()
{
    TfrmMemo *m = start(memo(1, "글에서 끄는 메모",
                             R"(Left="400" Top="300" Width="260" Height="180" Magnetic="true")"));
    m->rve()->setPlainText(QStringLiteral("Ctrl+Alt 를 누르고 글에서 끌기"));
    const QRect work = workArea();
    const QPoint grab = m->mapToGlobal(QPoint(130, 100));
    const QPoint offset = grab - m->pos();
    QVERIFY(xdotool({"mousemove", QString::number(grab.x()), QString::number(grab.y()), "keydown",
                     "ctrl+alt", "mousedown", "1"}));
    const QPoint bottom(grab.x(), work.bottom() + 1 - m->height() + offset.y() - 7);
    QVERIFY(glide(grab, bottom));
    QVERIFY(xdotool({"mouseup", "1", "keyup", "ctrl+alt"}));
    QTRY_VERIFY(!m->mf()->IsDragging());
    QCOMPARE(m->y() + m->height(), work.bottom() + 1); // flush with the bottom edge
    QVERIFY(!m->rve()->textCursor().hasSelection());   // the drag selected no text
}

void TestMemoDrag::doubleClickStillRollsUpWithSnapping()
{
    TfrmMemo *m = start(memo(
        1, "말리는 메모",
        R"(Left="400" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    const QPoint before = m->pos();
    const QPoint title = grabPoint(m);
    QVERIFY(xdotool({"mousemove", QString::number(title.x()), QString::number(title.y()), "click",
                     "--repeat", "2", "--delay", "120", "1"}));
    QTRY_VERIFY(m->MiniMode());
    QCOMPARE(m->pos(), before);
    QCOMPARE(m->mf()->Drag()->StepCount(), 0);
}

void TestMemoDrag::titleEdgeResizeLeavesNoMoveBehind_data()
{
    QTest::addColumn<bool>("magnetic");
    QTest::addColumn<QPoint>("press"); // in the title bar, within 5 pixels of the top
    QTest::addColumn<QPoint>("pull");
    for (const bool magnetic : {false, true}) {
        const char *snap = magnetic ? " with snapping" : "";
        QTest::addRow("top edge%s", snap) << magnetic << QPoint(120, 2) << QPoint(0, -40);
        QTest::addRow("top-left corner%s", snap) << magnetic << QPoint(2, 2) << QPoint(-30, -40);
    }
}

// A resize from the title bar's top edge ends with the release; the memo does not then follow
// the pointer, nor move on the release.
void TestMemoDrag::titleEdgeResizeLeavesNoMoveBehind()
{
    QFETCH(bool, magnetic);
    QFETCH(QPoint, press);
    QFETCH(QPoint, pull);
    TfrmMemo *m = start(memo(1, "위 가장자리",
                             QStringLiteral(R"(Left="400" Top="300" Width="260" Height="180" )"
                                            R"(TitleBarOnTop="true" Magnetic="%1")")
                                 .arg(magnetic ? "true" : "false")));
    QVERIFY(m->pnlMove()->isVisible());
    const QRect before = m->geometry();
    const QPoint from = m->mapToGlobal(press);
    QVERIFY(xdotool(
        {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"}));
    QVERIFY(glide(from, from + pull));
    QVERIFY(xdotool({"mouseup", "1"}));
    const QRect resized = before.adjusted(pull.x(), pull.y(), 0, 0);
    QTRY_COMPARE(m->geometry(), resized);

    // The pointer wanders off with no button held.
    QVERIFY(glide(from + pull, from + QPoint(150, 90)));
    QTest::qWait(400); // proving that the memo stays where the resize left it
    QCOMPARE(m->geometry(), resized);
    QCOMPARE(m->DragMove()->MoveCount(), 0);
    QVERIFY(!m->mf()->IsDragging());
}

void TestMemoDrag::withoutSnappingTheWindowManagerMoves()
{
    TfrmMemo *m = start(memo(
        1, "보통 메모", R"(Left="400" Top="300" Width="260" Height="180" TitleBarOnTop="true")"));
    QVERIFY(!m->mf()->Enable());
    const int moves = m->DragMove()->MoveCount();
    const QPoint before = m->pos();
    const QPoint grab = grabPoint(m);
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    QVERIFY(glide(grab, grab + QPoint(-60, -40)));
    // The point pressed stays under the pointer: the move does not trail by the distance the
    // pointer went before it started. The window manager tells the window where it is only at
    // the release, so ask the X server meanwhile.
    const QString window = QString::number(m->windowHandle()->winId());
    QTRY_COMPARE(NQTestX11::windowGeometry(window).topLeft(), before + QPoint(-60, -40));
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_COMPARE(m->pos(), before + QPoint(-60, -40));
    QCOMPARE(m->DragMove()->MoveCount(), moves + 1);
    QCOMPARE(m->mf()->Drag()->StepCount(), 0); // our loop never ran

    // The menu item switches snapping, and is saved with the memo.
    m->popMemo()->mnuMagnetic->trigger();
    QVERIFY(m->mf()->Enable());
    m->Save();
    QVERIFY(NQTestFiles::readAll(data("nqmemo.xml")).contains("Magnetic=\"true\""));
}

void TestMemoDrag::panelIsOutsideTheWorkArea()
{
    TfrmMemo *m = start(memo(
        1, "패널 옆 메모",
        R"(Left="400" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    TStrutPanel panel(64, QGuiApplication::primaryScreen()->geometry().height());
    QTRY_COMPARE(workArea().left(), 64);
    const QPoint grab = grabPoint(m);
    const QPoint offset = grab - m->pos();
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    QVERIFY(glide(grab, QPoint(64 + 7 + offset.x(), grab.y())));
    QTRY_COMPARE(m->x(), 64);
    QCOMPARE(m->mf()->WorkArea.left(), 64);
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_VERIFY(!m->mf()->IsDragging());
    QCOMPARE(m->x(), 64);
}

void TestMemoDrag::secondMonitorSnapsOnlyToPrimaryLines()
{
    // The test screen split into two monitors side by side, the left one primary.
    const auto xrandr = [](const QStringList &AArgs) {
        return QProcess::execute("xrandr", AArgs) == 0;
    };
    const QSize full = QGuiApplication::primaryScreen()->geometry().size();
    const QString half = QStringLiteral("%1/169x%2/212").arg(full.width() / 2).arg(full.height());
    if (!xrandr({"--setmonitor", "*LEFT", half + "+0+0", "screen"}) ||
        !xrandr({"--setmonitor", "RIGHT", half + QStringLiteral("+%1+0").arg(full.width() / 2),
                 "none"}))
        QSKIP("the X server cannot split its screen into monitors");
    const struct TRestore
    {
        ~TRestore()
        {
            QProcess::execute("xrandr", {"--delmonitor", "LEFT"});
            QProcess::execute("xrandr", {"--delmonitor", "RIGHT"});
            QTRY_COMPARE(QGuiApplication::screens().size(), 1);
        }
    } restore;
    QTRY_COMPARE(QGuiApplication::screens().size(), 2);
    const int seam = full.width() / 2;
    QTRY_COMPARE(workArea().right(), seam - 1);

    TfrmMemo *m = start(memo(
        1, "둘째 화면 메모",
        R"(Left="900" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    const QPoint grab = grabPoint(m);
    const QPoint offset = grab - m->pos();
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    // Its left edge 5 pixels right of the second monitor's edge: that edge does not attract.
    const QPoint nearSeam(seam + 5 + offset.x(), grab.y());
    QVERIFY(glide(grab, nearSeam));
    QTRY_COMPARE(m->x(), seam + 5);
    QCOMPARE(m->mf()->WorkArea, workArea());
    // Its right edge 5 pixels short of the second monitor's right edge: nor does that one.
    const QPoint nearRight(full.width() - 5 - m->width() + offset.x(), grab.y());
    QVERIFY(glide(nearSeam, nearRight));
    QTRY_COMPARE(m->x(), full.width() - 5 - m->width());
    // The primary work area's top line runs on: near it, the memo snaps up.
    const QPoint nearTop(nearRight.x(), 6 + offset.y());
    QVERIFY(glide(nearRight, nearTop));
    QTRY_COMPARE(m->y(), 0);
    QCOMPARE(m->x(), full.width() - 5 - m->width());
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_VERIFY(!m->mf()->IsDragging());
}

QTEST_MAIN(TestMemoDrag)
#include "tst_memodrag.moc"

// The snapping rules, the hit test and the aspect sizing of a magnetic window, on plain
// rectangles (no window needed), with the margins a memo uses.
#include "TMagneticForm.h"

#include <QTest>
#include <QWidget>

namespace {
// A work area that does not start at the origin, as with a panel on the left and on top.
const QRect kWork(40, 20, 1200, 760);
// Every moved rectangle is 200 x 100, so within kWork flush right is x 1000 and flush bottom is y
// 660, relative to its corner.
const QSize kSize(200, 100);

// An enabled form without a window; the work area is given directly, and StartPos lets moveTo
// place the cursor where the grab would put it.
std::unique_ptr<TMagneticForm> memoMagnet()
{
    auto mf = std::make_unique<TMagneticForm>(nullptr);
    mf->Margin().SetAll(10);
    mf->SetEnable(true);
    mf->WorkArea = kWork;
    mf->StartPos = QPoint(50, 8); // grabbed on the title bar
    return mf;
}

// A move proposed by the pointer itself: the cursor sits at the grab point of the rectangle.
QRect moveTo(TMagneticForm &AMf, const QPoint &ATopLeft)
{
    QRect r(ATopLeft, kSize);
    // pcMoving changes r in place; the cursor matches the proposal, so the pointer never pulls the
    // window out of a snap.
    AMf.pcMoving(r, ATopLeft + AMf.StartPos);
    return r;
}
} // namespace

class TestMagneticForm : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void ratioSetters();
    void edgesSnapWithinMargins_data();
    void edgesSnapWithinMargins();
    void releaseByPointerDistance_data();
    void releaseByPointerDistance();
    void bottomReleasedByTopMargins_data();
    void bottomReleasedByTopMargins();
    void windowNarrowerThanWorkAreaEndsRight();
    void disabledLeavesEverything();
    void secondScreenSnapsToPrimaryLines_data();
    void secondScreenSnapsToPrimaryLines();
    void hitTest_data();
    void hitTest();
    void aspectSizing_data();
    void aspectSizing();
    void onMovingSeesSnappedRectangle();
};

void TestMagneticForm::defaults()
{
    TMagneticForm mf(nullptr);
    QVERIFY(!mf.Enable());
    QVERIFY(!mf.AlwaysOnScreen());
    QVERIFY(!mf.AlwaysMoveable());
    QVERIFY(mf.Margin().Enabled());
    for (int v : {mf.Margin().LeftMin(), mf.Margin().LeftMax(), mf.Margin().TopMin(),
                  mf.Margin().TopMax(), mf.Margin().RightMin(), mf.Margin().RightMax(),
                  mf.Margin().BottomMin(), mf.Margin().BottomMax()})
        QCOMPARE(v, 30);
    QVERIFY(!mf.Resize().Enabled());
    QCOMPARE(mf.Resize().BorderWidth(), 5);
    QVERIFY(!mf.Resize().Ratio().Enabled());
    QCOMPARE(mf.Resize().Ratio().AspectRatio(), 0.0f);

    // On a window: the ratio takes the window's size, a frameless window drags by its client.
    QWidget frameless(nullptr, Qt::FramelessWindowHint);
    frameless.resize(300, 150);
    TMagneticForm onWindow(&frameless);
    // The ratio takes 300 x 150 from the window, giving 2.
    QCOMPARE(onWindow.Resize().Ratio().Width(), 300);
    QCOMPARE(onWindow.Resize().Ratio().Height(), 150);
    QCOMPARE(onWindow.Resize().Ratio().AspectRatio(), 2.0f);
    QVERIFY(onWindow.AlwaysMoveable());
    QWidget framed;
    // A window with a frame does not drag by its client area.
    QVERIFY(!TMagneticForm(&framed).AlwaysMoveable());
}

void TestMagneticForm::ratioSetters()
{
    TRatio r;
    // The ratio stays 0 while either side is 0.
    r.SetWidth(100); // no height yet: no ratio
    QCOMPARE(r.AspectRatio(), 0.0f);
    r.SetHeight(50);
    QCOMPARE(r.AspectRatio(), 2.0f);
    r.SetWidth(150);
    // 150 / 50 = 3.
    QCOMPARE(r.AspectRatio(), 3.0f);
    r.SetHeight(0);
    QCOMPARE(r.AspectRatio(), 0.0f);
    // As a stored form sets them: width, height, then the ratio, which stays.
    r.SetWidth(100);
    r.SetHeight(71);
    // 100 / 1.40689659 is about 71.08, which rounds to 71, so the height stays.
    r.SetAspectRatio(1.40689659118652f);
    QCOMPARE(r.Width(), 100);
    QCOMPARE(r.Height(), 71);
    // The stored ratio is kept as given, not recomputed as 100 / 71.
    QCOMPARE(r.AspectRatio(), 1.40689659118652f);
    r.SetAspectRatio(0.8f); // 100 / 0.8 = 125
    QCOMPARE(r.Height(), 125);
    // A ratio of 0 sets the height to 0 and keeps the width.
    r.SetAspectRatio(0);
    QCOMPARE(r.Width(), 100);
    QCOMPARE(r.Height(), 0);
}

void TestMagneticForm::edgesSnapWithinMargins_data()
{
    QTest::addColumn<QPoint>("proposed"); // relative to the work area's corner
    QTest::addColumn<QPoint>("result");
    const int right = kWork.width() - kSize.width();    // flush right, relative
    const int bottom = kWork.height() - kSize.height(); // flush bottom, relative
    // With the margin of 10, 9 pixels from an edge snaps and 10 stays, on either side of it.
    QTest::newRow("left 9 inside snaps") << QPoint(9, 300) << QPoint(0, 300);
    QTest::newRow("left 10 inside stays") << QPoint(10, 300) << QPoint(10, 300);
    QTest::newRow("left 9 outside snaps") << QPoint(-9, 300) << QPoint(0, 300);
    QTest::newRow("left 10 outside stays") << QPoint(-10, 300) << QPoint(-10, 300);
    QTest::newRow("top 9 inside snaps") << QPoint(400, 9) << QPoint(400, 0);
    QTest::newRow("top 10 inside stays") << QPoint(400, 10) << QPoint(400, 10);
    QTest::newRow("top 9 outside snaps") << QPoint(400, -9) << QPoint(400, 0);
    QTest::newRow("top 10 outside stays") << QPoint(400, -10) << QPoint(400, -10);
    QTest::newRow("right 9 inside snaps") << QPoint(right - 9, 300) << QPoint(right, 300);
    QTest::newRow("right 10 inside stays") << QPoint(right - 10, 300) << QPoint(right - 10, 300);
    QTest::newRow("right 9 outside snaps") << QPoint(right + 9, 300) << QPoint(right, 300);
    QTest::newRow("right 10 outside stays") << QPoint(right + 10, 300) << QPoint(right + 10, 300);
    QTest::newRow("bottom 9 inside snaps") << QPoint(400, bottom - 9) << QPoint(400, bottom);
    QTest::newRow("bottom 10 outside stays")
        << QPoint(400, bottom + 10) << QPoint(400, bottom + 10);
    // (-4, 7) is within the margin on both axes, so both snap.
    QTest::newRow("corner snaps on both axes") << QPoint(-4, 7) << QPoint(0, 0);
    QTest::newRow("middle untouched") << QPoint(500, 300) << QPoint(500, 300);
}

void TestMagneticForm::edgesSnapWithinMargins()
{
    QFETCH(QPoint, proposed);
    QFETCH(QPoint, result);
    auto mf = memoMagnet();
    // The rows are relative; kWork's corner (40, 20) is added here and taken off again below.
    const QRect r = moveTo(*mf, kWork.topLeft() + proposed);
    QCOMPARE(r.topLeft() - kWork.topLeft(), result);
    // Snapping only moves the rectangle, never sizes it.
    QCOMPARE(r.size(), kSize);
}

void TestMagneticForm::releaseByPointerDistance_data()
{
    // The window sits flush left; the system proposes it one pixel further each step, while
    // the pointer has moved this far from the grab point.
    QTest::addColumn<int>("pointer");
    QTest::addColumn<int>("left"); // relative to the work area
    // With margins of 10, up to 20 pixels of pointer travel keep the window flush; at 21 it jumps
    // to where the pointer puts it.
    QTest::newRow("20 right: still caught") << 20 << 0;
    QTest::newRow("21 right: follows") << 21 << 21;
    QTest::newRow("20 left: still caught") << -20 << 0;
    QTest::newRow("21 left: follows") << -21 << -21;
}

void TestMagneticForm::releaseByPointerDistance()
{
    QFETCH(int, pointer);
    QFETCH(int, left);
    auto mf = memoMagnet();
    const QPoint snapped(kWork.left(), kWork.top() + 300);
    // The system proposes the window one pixel past flush, toward the side the pointer moved.
    QRect r(snapped + QPoint(pointer > 0 ? 1 : -1, 0), kSize);
    // The cursor is the grab point of the flush window moved by pointer pixels.
    mf->pcMoving(r, snapped + mf->StartPos + QPoint(pointer, 0));
    QCOMPARE(r.left() - kWork.left(), left);
    QCOMPARE(r.top(), snapped.y());
    QCOMPARE(r.size(), kSize);
}

void TestMagneticForm::bottomReleasedByTopMargins_data()
{
    QTest::addColumn<int>("pointer"); // vertical distance from the grab point
    QTest::addColumn<bool>("released");
    QTest::newRow("20 down (2 x TopMax): caught") << 20 << false;
    QTest::newRow("21 down: released") << 21 << true;
    QTest::newRow("20 up (2 x TopMin): caught") << -20 << false;
    QTest::newRow("21 up: released") << -21 << true;
}

void TestMagneticForm::bottomReleasedByTopMargins()
{
    QFETCH(int, pointer);
    QFETCH(bool, released);
    auto mf = memoMagnet();
    // Wide bottom margins: only the top ones may decide the release.
    mf->Margin().SetBottomMin(60);
    mf->Margin().SetBottomMax(60);
    // 20 + 760 - 100 = 680, the top of a window flush with the bottom.
    const int flush = kWork.top() + kWork.height() - kSize.height();
    const QPoint snapped(kWork.left() + 400, flush);
    QRect r(snapped + QPoint(0, pointer > 0 ? 1 : -1), kSize);
    const QPoint cursor = snapped + mf->StartPos + QPoint(0, pointer);
    mf->pcMoving(r, cursor);
    // Released, the top follows the cursor, flush + pointer; caught, it stays at 680.
    QCOMPARE(r.top(), released ? cursor.y() - mf->StartPos.y() : flush);
}

void TestMagneticForm::windowNarrowerThanWorkAreaEndsRight()
{
    auto mf = memoMagnet();
    // Width 1195 with left 43 puts the right edge at 1237, 3 pixels in on the left and 2 on the
    // right; the right edge wins, giving left 45 and right 1239.
    QRect r(kWork.left() + 3, kWork.top() + 300, kWork.width() - 5, 100);
    mf->pcMoving(r, r.topLeft() + mf->StartPos);
    QCOMPARE(r.left(), kWork.left() + 5);
    QCOMPARE(r.right(), kWork.right());
    QCOMPARE(r.width(), kWork.width() - 5);
}

void TestMagneticForm::disabledLeavesEverything()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(300, 200, 200, 100);
    TMagneticForm mf(&window);
    mf.Margin().SetAll(10);
    mf.StartPos = QPoint(7, 7);
    mf.WorkArea = kWork;
    QRect r(kWork.topLeft() + QPoint(3, 3), kSize);
    // Disabled: the rectangle stays 3 pixels from the corner although the margin is 10.
    mf.pcMoving(r, r.topLeft() + QPoint(50, 8));
    QCOMPARE(r.topLeft(), kWork.topLeft() + QPoint(3, 3));
    // Global (350, 250) is client (50, 50) of the window at (300, 200); disabled, the code stays
    // HTCLIENT and StartPos and WorkArea are left as set.
    QCOMPARE(mf.fcFormHitTest(QPoint(350, 250)), int(TMagneticForm::HTCLIENT));
    QCOMPARE(mf.StartPos, QPoint(7, 7));
    QCOMPARE(mf.WorkArea, kWork);

    mf.SetEnable(true); // the same hit test now records the grab point
    // Frameless, the client area becomes a caption, and the hit test records the grab point and
    // takes the primary work area.
    QCOMPARE(mf.fcFormHitTest(QPoint(350, 250)), int(TMagneticForm::HTCAPTION));
    QCOMPARE(mf.StartPos, QPoint(50, 50));
    QCOMPARE(mf.WorkArea, TMagneticForm::fcPrimaryWorkArea());
}

void TestMagneticForm::secondScreenSnapsToPrimaryLines_data()
{
    // The primary screen is 1280 x 800 at the origin; a second one stands to its right.
    QTest::addColumn<QPoint>("proposed");
    QTest::addColumn<QPoint>("result");
    // Lines come only from WorkArea, 1280 x 800: x 1285 is far from both flush positions 0 and
    // 1080, so it stays.
    QTest::newRow("near the second screen's left edge: stays")
        << QPoint(1285, 300) << QPoint(1285, 300);
    QTest::newRow("near the primary top line: snaps to it") << QPoint(1500, 6) << QPoint(1500, 0);
    // Flush bottom is 800 - 100 = 700, and 705 is 5 past it.
    QTest::newRow("near the primary bottom line: snaps to it")
        << QPoint(1500, 705) << QPoint(1500, 700);
    // 920 is 220 past the bottom line, well beyond the margin.
    QTest::newRow("near the second screen's bottom: stays")
        << QPoint(1500, 920) << QPoint(1500, 920);
}

void TestMagneticForm::secondScreenSnapsToPrimaryLines()
{
    QFETCH(QPoint, proposed);
    QFETCH(QPoint, result);
    auto mf = memoMagnet();
    mf->WorkArea = QRect(0, 0, 1280, 800);
    QCOMPARE(moveTo(*mf, proposed).topLeft(), result);
}

void TestMagneticForm::hitTest_data()
{
    QTest::addColumn<bool>("resize");
    QTest::addColumn<bool>("moveable");
    // With the default border width of 5, x 195 to 199 is the right border.
    QTest::addColumn<QPoint>("point"); // client coordinates of a 200 x 200 window
    QTest::addColumn<int>("code");
    using M = TMagneticForm;
    // 200 - 5 = 195, the first column of the right border.
    QTest::newRow("x 195 is right") << true << false << QPoint(195, 100) << int(M::HTRIGHT);
    QTest::newRow("x 194 is not") << true << false << QPoint(194, 100) << int(M::HTCLIENT);
    QTest::newRow("y 4 is top") << true << false << QPoint(100, 4) << int(M::HTTOP);
    QTest::newRow("y 5 is not") << true << false << QPoint(100, 5) << int(M::HTCLIENT);
    QTest::newRow("x 4 is left") << true << false << QPoint(4, 100) << int(M::HTLEFT);
    // The bottom border starts one pixel further out than the right one: y 196, where x starts at
    // 195.
    QTest::newRow("y 196 is bottom") << true << false << QPoint(100, 196) << int(M::HTBOTTOM);
    QTest::newRow("y 195 is not") << true << false << QPoint(100, 195) << int(M::HTCLIENT);
    QTest::newRow("top left") << true << false << QPoint(0, 0) << int(M::HTTOPLEFT);
    QTest::newRow("bottom left") << true << false << QPoint(2, 199) << int(M::HTBOTTOMLEFT);
    QTest::newRow("top right") << true << false << QPoint(199, 1) << int(M::HTTOPRIGHT);
    QTest::newRow("bottom right") << true << false << QPoint(197, 198) << int(M::HTBOTTOMRIGHT);
    QTest::newRow("client drags") << true << true << QPoint(100, 100) << int(M::HTCAPTION);
    // The borders are tested before dragging, so sizing wins on them.
    QTest::newRow("border wins over dragging")
        << true << true << QPoint(198, 100) << int(M::HTRIGHT);
    QTest::newRow("no sizing: border is client")
        << false << false << QPoint(198, 100) << int(M::HTCLIENT);
    // Without sizing even the corner pixel drags.
    QTest::newRow("no sizing, moveable") << false << true << QPoint(0, 0) << int(M::HTCAPTION);
}

void TestMagneticForm::hitTest()
{
    QFETCH(bool, resize);
    QFETCH(bool, moveable);
    QFETCH(QPoint, point);
    QFETCH(int, code);
    TMagneticForm mf(nullptr);
    mf.Resize().SetEnabled(resize);
    mf.SetAlwaysMoveable(moveable);
    // The third argument is the code the system gave; the rows pass HTCLIENT.
    QCOMPARE(mf.fcHitTest(point, QSize(200, 200), TMagneticForm::HTCLIENT), code);
    // A code other than the client's is only changed by the borders.
    if (!resize)
        QCOMPARE(mf.fcHitTest(point, QSize(200, 200), TMagneticForm::HTNOWHERE),
                 int(TMagneticForm::HTNOWHERE));
}

void TestMagneticForm::aspectSizing_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<QRect>("proposed");
    QTest::addColumn<QRect>("result");
    using M = TMagneticForm;
    // Corners take the width from the height: 71 x 1.40689659 is about 99.9, so 100.
    QTest::newRow("bottom-right to 71 high: 100 wide")
        << int(M::WMSZ_BOTTOMRIGHT) << QRect(10, 10, 180, 71) << QRect(10, 10, 100, 71);
    QTest::newRow("top-right") << int(M::WMSZ_TOPRIGHT) << QRect(10, 10, 30, 71)
                               << QRect(10, 10, 100, 71);
    // Width 180 becomes 100, and left moves from 50 to 130 so the right edge stays at 229.
    QTest::newRow("top-left keeps the right edge")
        << int(M::WMSZ_TOPLEFT) << QRect(50, 10, 180, 71) << QRect(130, 10, 100, 71);
    // 142 x 1.40689659 is about 199.8, so 200 wide; the right edge stays at 229, putting left at
    // 30.
    QTest::newRow("bottom-left") << int(M::WMSZ_BOTTOMLEFT) << QRect(50, 10, 180, 142)
                                 << QRect(30, 10, 200, 142);
    // A side edge alone leaves the proposal as it is.
    QTest::newRow("right edge alone is free")
        << int(M::WMSZ_RIGHT) << QRect(10, 10, 180, 71) << QRect(10, 10, 180, 71);
    QTest::newRow("bottom edge alone is free")
        << int(M::WMSZ_BOTTOM) << QRect(10, 10, 180, 30) << QRect(10, 10, 180, 30);
}

void TestMagneticForm::aspectSizing()
{
    QFETCH(int, edge);
    QFETCH(QRect, proposed);
    QFETCH(QRect, result);
    TMagneticForm mf(nullptr);
    mf.SetEnable(true);
    mf.Resize().Ratio().SetAspectRatio(1.40689659118652f);
    QRect r = proposed;
    // The form is enabled but the ratio is not, and that alone leaves r untouched.
    mf.pcSizing(edge, r); // ratio not enabled yet: nothing
    QCOMPARE(r, proposed);
    mf.Resize().Ratio().SetEnabled(true);
    mf.pcSizing(edge, r);
    QCOMPARE(r, result);
    // Halves go to the even neighbour: ratio 2.5 x 3 = 7.5 gives 8, x 5 = 12.5 gives 12.
    mf.Resize().Ratio().SetAspectRatio(2.5f);
    QRect half(0, 0, 1, 3);
    mf.pcSizing(TMagneticForm::WMSZ_BOTTOMRIGHT, half);
    // 1 wide proposed becomes 8, from the height 3 alone.
    QCOMPARE(half.width(), 8);
    half = QRect(0, 0, 1, 5);
    mf.pcSizing(TMagneticForm::WMSZ_BOTTOMRIGHT, half);
    QCOMPARE(half.width(), 12);
}

void TestMagneticForm::onMovingSeesSnappedRectangle()
{
    auto mf = memoMagnet();
    QRect seen;
    // The callback gets the rectangle after snapping, by reference, so a change it makes is what
    // pcMoving leaves in r.
    mf->SetOnMoving([&seen](QObject *, QRect &ARect) {
        seen = ARect;
        ARect.translate(0, 1); // a host may still adjust it
    });
    // 5 pixels from the left snaps to 0; the callback then moves it 1 down, to 301.
    const QRect r = moveTo(*mf, kWork.topLeft() + QPoint(5, 300));
    QCOMPARE(seen.topLeft(), kWork.topLeft() + QPoint(0, 300));
    QCOMPARE(r.topLeft(), kWork.topLeft() + QPoint(0, 301));
}

QTEST_MAIN(TestMagneticForm)
#include "tst_magneticform.moc"

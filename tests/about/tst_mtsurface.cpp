// The animated surface itself: when its effect settings are drawn, its items (labels and
// buttons) with their alignment, hit test and pictures, the frame pipeline and its seed, resizing,
// its timers and the skin shown when the animation is off.
#include "NQTestImages.h"
#include "TmtAnimationState.h"
#include "TmtRandom.h"
#include "TmtVisualization.h"
#include "TmtVisualizationButtonItem.h"
#include "TmtVisualizationCollection.h"
#include "TmtVisualizationLabelItem.h"
#include "mtWarp.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

// Registering TmtVisualizationAlign as a metatype lets labelAlignment_data use it as a column type
// and labelAlignment read it back with QFETCH.
Q_DECLARE_METATYPE(TmtVisualizationAlign)

using namespace NQTestImages;

namespace {
// A shown surface with its first paint done and its timers held still, so that a test steps
// it by hand.
void freeze(TmtVisualization &ASurface)
{
    // The render, draw and colour timers are stopped so that only the test's own calls to
    // pcEffectsStep, pcColorDrift and pcRenderFrame move the surface. A tick between taking a
    // snapshot and comparing against it would otherwise change the buffers.
    for (QTimer *t : {ASurface.RenderTimer(), ASurface.tmrDraw(), ASurface.ColorTimer()})
        t->stop();
}

// The surface is resized before show() so that its first exposure already has the wanted size.
// QTRY_VERIFY then runs the event loop until the first load has finished.
void showSurface(TmtVisualization &ASurface, int AW, int AH)
{
    ASurface.resize(AW, AH);
    ASurface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ASurface));
    QTRY_VERIFY(ASurface.isEndLoading());
}
} // namespace

// Each private slot is one test case run by QTEST_MAIN. A slot ending in _data supplies the rows
// for the slot of the same name, and labelAlignment runs once per row.
class TestMtSurface : public QObject
{
    Q_OBJECT
private slots:
    void effectSettingsEverySecondBuild();
    void labelAlignment_data();
    void labelAlignment();
    void edgeHitsNothing();
    void framesOnlyWarpWithoutEffects();
    void sameSeedSameFrames();
    void resizeRecentres();
    void timersOnlyWhileShown();
    void buttonStatesAndPictures();
    void skinWhenAnimationOff();
};

// The global generator is seeded so the effects drawn here are the same on every run. Each build
// of the field flips CurrentMap. The effect settings are drawn only on the build that turns the
// flag back on (the second one here), and the build after that keeps them unchanged.
void TestMtSurface::effectSettingsEverySecondBuild()
{
    TmtRandom::Global().pcSeed(1);
    TmtVisualization surface;
    surface.resize(40, 30);
    QVERIFY(surface.CurrentMap());
    surface.setEnabledVisualization(true); // builds the field: the flag turns
    QVERIFY(!surface.CurrentMap());
    QCOMPARE(surface.State().p3, 0.0);
    surface.setMovementType(elMovement8); // second build: new effects first
    QVERIFY(surface.CurrentMap());
    const double p3 = surface.State().p3;
    QVERIFY(p3 > 0);
    // A tolerance is used instead of QCOMPARE because p1 + p3 is a floating-point sum that need
    // only equal 1 up to rounding.
    QVERIFY(std::abs(surface.State().p1 + p3 - 1) < 1e-15);
    QVERIFY(surface.State().delta <= 0);
    surface.setMovementType(elMovement2); // third build: effects kept
    QCOMPARE(surface.State().p3, p3);
    QVERIFY(!surface.CurrentMap());
}

// Every design position is taken at a surface width of 235. A right-aligned label keeps its right
// margin, so 235 - (200 + 20) = 15, and at 300 wide its left is 300 - 15 - 20 = 265; the offset is
// then added (200 - 5 = 195). A left-aligned label ignores both the offset and the width. The two
// centred rows with odd half-widths expect 33 and 74.
void TestMtSurface::labelAlignment_data()
{
    QTest::addColumn<TmtVisualizationAlign>("align");
    QTest::addColumn<int>("designLeft");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("surfaceWidth");
    QTest::addColumn<int>("left");
    QTest::newRow("centred full width keeps 0") << mtAlCenter << 0 << 235 << 0 << 235 << 0;
    QTest::newRow("centred wider surface") << mtAlCenter << 0 << 235 << 0 << 300 << 33;
    QTest::newRow("centred with offset") << mtAlCenter << 0 << 100 << 7 << 235 << 74;
    QTest::newRow("right keeps its margin") << mtALRight << 200 << 20 << 0 << 300 << 265;
    QTest::newRow("right with offset") << mtALRight << 200 << 20 << -5 << 235 << 195;
    QTest::newRow("left unchanged") << mtALLeft << 12 << 20 << 9 << 300 << 12;
}

void TestMtSurface::labelAlignment()
{
    QFETCH(TmtVisualizationAlign, align);
    QFETCH(int, designLeft);
    QFETCH(int, width);
    QFETCH(int, offset);
    QFETCH(int, surfaceWidth);
    QFETCH(int, left);
    TmtVisualization surface;
    surface.resize(235, 153);
    TmtVisualizationLabelItem *label = surface.AddLabel();
    label->setAlign(align);
    label->setAlignOffSet(offset);
    label->setLeft(designLeft); // the design position is taken at 235 wide
    label->setWidth(width);
    label->setHeight(20);
    // This resize happens before show() and, per the comment below, only reaches the label's
    // layout once the surface is shown.
    surface.resize(surfaceWidth, 153);
    surface.show(); // the resize reaches the surface
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    // Top was never set, so ItemRect keeps y = 0 and the label's own width and height; only the
    // left edge moves.
    QCOMPARE(label->Left(), left);
    QCOMPARE(label->ItemRect(), QRect(left, 0, width, 20));
}

// The label spans (10, 100) to (60, 120). Its border pixels are not hits, so each of the five
// outside clicks goes to the surface's OnClick. The two points one pixel inside reach only the
// label's OnClick, which is why the surface count stays at 5. A label that is disabled or hidden
// is never hit.
void TestMtSurface::edgeHitsNothing()
{
    TmtVisualization surface;
    surface.setEnabledCaptionMove(false);
    showSurface(surface, 235, 153);
    TmtVisualizationLabelItem *label = surface.AddLabel();
    label->setLeft(10);
    label->setTop(100);
    label->setWidth(50);
    label->setHeight(20);
    label->setVisible(true);
    QSignalSpy labelClicks(label, &TmtVisualizationItem::OnClick);
    QSignalSpy surfaceClicks(&surface, &TmtVisualization::OnClick);
    // Edges and corners of (10, 100)-(60, 120) are outside; one pixel in is inside.
    const QList<QPoint> outside = {{10, 110}, {60, 110}, {30, 100}, {30, 120}, {10, 100}};
    for (const QPoint &p : outside) {
        // The failure message names the point that was wrongly taken as a hit.
        QVERIFY2(!label->fcHitTest(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        QTest::mouseClick(&surface, Qt::LeftButton, {}, p);
    }
    QCOMPARE(labelClicks.count(), 0);
    QCOMPARE(surfaceClicks.count(), outside.size());
    for (const QPoint &p : {QPoint(11, 101), QPoint(59, 119)}) {
        QVERIFY(label->fcHitTest(p));
        QTest::mouseClick(&surface, Qt::LeftButton, {}, p);
    }
    QCOMPARE(labelClicks.count(), 2);
    QCOMPARE(surfaceClicks.count(), outside.size());
    label->setEnabled(false);
    QVERIFY(!label->fcHitTest({30, 110}));
    label->setEnabled(true);
    label->setVisible(false);
    QVERIFY(!label->fcHitTest({30, 110}));
}

void TestMtSurface::framesOnlyWarpWithoutEffects()
{
    // Before any effect settings are drawn every chance is 0 and the feedback parameters
    // leave a frame alone: a frame is exactly the warp of the one before.
    TmtRandom::Global().pcSeed(42);
    TmtVisualization surface;
    showSurface(surface, 120, 80);
    surface.setEnabledVisualization(true);
    freeze(surface);
    const TmtAnimationState &s = surface.State();
    // All four chances summing to 0 confirms that no effect settings have been drawn yet.
    QCOMPARE(s.p1 + s.p2 + s.p3 + s.p4, 0.0);
    // The text gives the buffer uneven content; a warp of a uniform black frame could not show
    // that anything moved.
    surface.TextOut(20, 20, QStringLiteral("Pinaro"), kWhite, 24);
    for (int frame = 0; frame < 5; ++frame) {
        // copy() makes a deep copy, so later drawing into the implicitly shared buffer cannot
        // alter this snapshot.
        const QImage before = surface.Buffers(surface.CurrentBuffer()).copy();
        surface.pcEffectsStep();
        surface.pcColorDrift();
        // The effects step and the colour drift must leave the current buffer exactly as it was;
        // only pcRenderFrame draws.
        QCOMPARE(surface.Buffers(surface.CurrentBuffer()), before);
        surface.pcRenderFrame();
        QImage expected = filled(120, 80, kBlack);
        // The expected frame is built independently: the previous frame is warped through the
        // surface's own vector map into a black image, with TmtVisualization::kOuterColor as the
        // outer colour.
        mtWarp::pcWarp(before, expected, surface.VectorMap(), 0, 0, TmtVisualization::kOuterColor);
        QCOMPARE(surface.Buffers(surface.CurrentBuffer()), expected);
        QVERIFY(expected != before); // it did move
    }
}

// The generator is reseeded before each surface is built. The colour drift runs on frames 0, 10,
// 20 and 30, and a frame is kept when frame % 8 == 7, i.e. frames 7, 15, 23, 31 and 39, which
// gives five images per film.
void TestMtSurface::sameSeedSameFrames()
{
    // One seed, one film: two surfaces run from the same seed draw the same frames.
    QList<QImage> films[2];
    for (QList<QImage> &film : films) {
        TmtRandom::Global().pcSeed(2024);
        TmtVisualization surface;
        showSurface(surface, 235, 153);
        surface.setEnabledVisualization(true);
        freeze(surface);
        surface.setMovementType(elMovement8);
        for (int frame = 0; frame < 40; ++frame) {
            surface.pcEffectsStep();
            if (frame % 10 == 0)
                surface.pcColorDrift();
            surface.pcRenderFrame();
            if (frame % 8 == 7)
                film << surface.bmpBack().copy();
        }
    }
    QCOMPARE(films[0].size(), 5);
    for (int i = 0; i < films[0].size(); ++i)
        QCOMPARE(films[0][i], films[1][i]);
    // Comparing the first and last kept frames shows the film actually changes, so equality
    // between the two films is not just two still pictures.
    QVERIFY(films[0].first() != films[0].last());
}

// Setting p1 to 1 makes the wander points move. After 30 steps at least one of the first two has
// left the centre of the 235x153 surface, (117, 76). After resizing to 300x201 the expected centre
// is (149, 100). At both sizes the centres equal (width - 1) div 2 and (height - 1) div 2.
void TestMtSurface::resizeRecentres()
{
    TmtRandom::Global().pcSeed(9);
    TmtVisualization surface;
    showSurface(surface, 235, 153);
    surface.setEnabledVisualization(true);
    freeze(surface);
    surface.setMovementType(elMovement8);
    surface.State().p1 = 1;
    for (int i = 0; i < 30; ++i)
        surface.pcEffectsStep();
    QVERIFY(surface.LastPoint(0).now != QPoint(117, 76) ||
            surface.LastPoint(1).now != QPoint(117, 76));
    surface.resize(300, 201);
    // A resize of a shown widget is handled through events, so the test waits until the back
    // buffer has the new size before checking the state.
    QTRY_COMPARE(surface.bmpBack().size(), QSize(300, 201));
    const TmtAnimationState &s = surface.State();
    QCOMPARE(s.cx, 149);
    QCOMPARE(s.cy, 100);
    QCOMPARE(s.rho, 50.25);
    QCOMPARE(s.mx, 0.0);
    // Every wander point, both its now and before positions, is reset to the new centre. The
    // vector map and both buffers must also take the new size.
    for (int i = 0; i < TmtAnimationState::kWanderPoints; ++i) {
        QCOMPARE(surface.LastPoint(i).now, QPoint(149, 100));
        QCOMPARE(surface.LastPoint(i).before, QPoint(149, 100));
    }
    QCOMPARE(surface.VectorMap().Width(), 300);
    QCOMPARE(surface.Buffers(0).size(), QSize(300, 201));
    QCOMPARE(surface.Buffers(1).size(), QSize(300, 201));
}

// Turning on the visualization while the surface is hidden starts no timer. Showing it starts the
// render, draw and colour timers but not the FPS timer. setRenderInterval changes the render and
// draw timers together. Hiding the surface, or turning the visualization off while it is shown,
// stops every timer.
void TestMtSurface::timersOnlyWhileShown()
{
    TmtVisualization surface;
    surface.resize(50, 40);
    surface.setEnabledVisualization(true);
    QVERIFY(!surface.fcAnyTimerActive()); // not shown yet
    surface.show();
    QVERIFY(surface.RenderTimer()->isActive() && surface.tmrDraw()->isActive() &&
            surface.ColorTimer()->isActive());
    QVERIFY(!surface.FPSTimer()->isActive());
    QCOMPARE(surface.RenderTimer()->interval(), 30);
    surface.setRenderInterval(45);
    QCOMPARE(surface.RenderTimer()->interval(), 45);
    QCOMPARE(surface.tmrDraw()->interval(), 45);
    surface.hide();
    QVERIFY(!surface.fcAnyTimerActive());
    surface.show();
    QVERIFY(surface.tmrDraw()->isActive());
    surface.setEnabledVisualization(false);
    QVERIFY(!surface.fcAnyTimerActive());
}

// Without an explicit size the button takes it from the normal picture, 10x8 at (20, 30). The
// state picture follows this precedence as tested: checked, then overridden by mouse down, then by
// mouse over, and disabled above all of them.
void TestMtSurface::buttonStatesAndPictures()
{
    TmtVisualization surface;
    showSurface(surface, 100, 60);
    TmtVisualizationButtonItem *button = surface.AddButton();
    QImage normal(10, 8, QImage::Format_ARGB32);
    normal.fill(qRgb(255, 0, 0));
    QImage hover = normal;
    hover.fill(qRgb(0, 255, 0));
    QImage alpha(10, 8, QImage::Format_Grayscale8);
    alpha.fill(128);
    button->setPicture(TmtVisualizationButtonItem::PictureNormal, normal);
    button->setPicture(TmtVisualizationButtonItem::PictureOnMouse, hover);
    button->setAlphaPicture(TmtVisualizationButtonItem::PictureOnMouse, alpha);
    button->setLeft(20);
    button->setTop(30);
    button->setVisible(true);
    QCOMPARE(button->ItemRect(), QRect(20, 30, 10, 8)); // the picture's size

    using P = TmtVisualizationButtonItem;
    QCOMPARE(button->fcStatePicture(), P::PictureNormal);
    button->setButtonType(mtButtonCheck);
    button->setButtonCheckState(true);
    QCOMPARE(button->fcStatePicture(), P::PictureChecked);
    button->setMouseAction(mtMouseDown);
    QCOMPARE(button->fcStatePicture(), P::PictureDown);
    button->setMouseAction(mtMouseOver);
    QCOMPARE(button->fcStatePicture(), P::PictureOnMouse);
    button->setEnabled(false);
    QCOMPARE(button->fcStatePicture(), P::PictureDisabled);
    // No disabled picture: the normal one stands in.
    QCOMPARE(button->fcDrawnPicture().pixel(0, 0), qRgb(255, 0, 0));
    // The button is enabled again so that the render below draws the hover picture, not the
    // disabled state.
    button->setEnabled(true);

    // Hovered: green at half opacity (alpha companion) over the black picture.
    surface.pcRenderFrame();
    // Green at full intensity with a grey alpha of 128 over black is expected to give 128 in the
    // green channel. One pixel to the left of the button the black surface remains.
    QCOMPARE(pixel(surface.bmpBack(), 25, 33), qRgb(0, 128, 0));
    QCOMPARE(pixel(surface.bmpBack(), 19, 33), kBlack);
    button->setMouseAction(mtMouseNormal);
    button->setButtonCheckState(false);
    button->setBlend(mtVBSoft);
    surface.pcRenderFrame();
    // In the normal state with the soft blend, the red picture is expected at 127 over black.
    QCOMPARE(pixel(surface.bmpBack(), 25, 33), qRgb(127, 0, 0));
}

void TestMtSurface::skinWhenAnimationOff()
{
    // Left part stretched to s = (width - centre width) div 2, centre at s, right part to the
    // edge, corners over both ends.
    TmtVisualization surface;
    showSurface(surface, 101, 20);
    const auto solid = [](int AW, int AH, QRgb AColor) {
        QImage image(AW, AH, QImage::Format_ARGB32);
        image.fill(AColor);
        return image;
    };
    surface.setSkinBitmapLeft(solid(3, 10, qRgb(255, 0, 0)));
    surface.setSkinBitmapCenter(solid(21, 10, qRgb(0, 255, 0)));
    surface.setSkinBitmapRight(solid(3, 10, qRgb(0, 0, 255)));
    surface.setSkinBitmapLeftCorner(solid(2, 4, kWhite));
    surface.setSkinBitmapRightCorner(solid(2, 4, qRgb(255, 255, 0)));
    // Visualization was never turned on, so this render draws the skin. With a width of 101 and a
    // centre of 21 pixels: left 0..39, centre 40..60, right 61..100. The 2x4 corners are painted
    // last, over the top rows at both ends.
    surface.pcRenderFrame();
    const QImage &back = surface.bmpBack();
    QCOMPARE(pixel(back, 39, 8), qRgb(255, 0, 0)); // s = 40
    QCOMPARE(pixel(back, 40, 8), qRgb(0, 255, 0));
    QCOMPARE(pixel(back, 60, 8), qRgb(0, 255, 0));
    QCOMPARE(pixel(back, 61, 8), qRgb(0, 0, 255));
    QCOMPARE(pixel(back, 100, 8), qRgb(0, 0, 255));
    QCOMPARE(pixel(back, 1, 1), kWhite);
    QCOMPARE(pixel(back, 99, 1), qRgb(255, 255, 0));
    // The skin is 10 rows tall, so row 15 shows the black picture beneath it.
    QCOMPARE(pixel(back, 50, 15), kBlack); // below the skin: the picture
}

// The Q_OBJECT class is defined in this .cpp file, so its moc output is included right after
// QTEST_MAIN.
QTEST_MAIN(TestMtSurface)
#include "tst_mtsurface.moc"

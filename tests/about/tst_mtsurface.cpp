// The animated surface's arithmetic without a screen: movement formulas, fixed-point field,
// warp, colours, blobs, feedback, drift, effects, items and the frame pipeline.
#include "TmtAnimationState.h"
#include "TmtRandom.h"
#include "TmtVectorMap.h"
#include "TmtVisualization.h"
#include "TmtVisualizationButtonItem.h"
#include "TmtVisualizationCollection.h"
#include "TmtVisualizationLabelItem.h"
#include "mtColorMath.h"
#include "mtEffects.h"
#include "mtFeedback.h"
#include "mtMovement.h"
#include "NQRound.h"
#include "mtWarp.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <numbers>

Q_DECLARE_METATYPE(TMovementElement)
Q_DECLARE_METATYPE(TmtColorAlgebraReg)
Q_DECLARE_METATYPE(TmtBlendReg)
Q_DECLARE_METATYPE(TmtVisualizationAlign)

namespace {
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

QImage filled(int AW, int AH, QRgb AColor)
{
    QImage image(AW, AH, QImage::Format_ARGB32_Premultiplied);
    image.fill(AColor);
    return image;
}

QRgb pixel(const QImage &AImage, int AX, int AY)
{
    return AImage.pixel(AX, AY) | 0xFF000000;
}

TmtVectorMap uniformMap(int AW, int AH, double ADx, double ADy)
{
    TmtVectorMap map;
    map.pcResize(AW, AH);
    map.pcFill({TmtVectorMap::fcToFixed(ADx), TmtVectorMap::fcToFixed(ADy)});
    return map;
}

// A shown surface with its first paint done and its timers held still, so that a test steps
// it by hand.
void freeze(TmtVisualization &ASurface)
{
    for (QTimer *t : {ASurface.RenderTimer(), ASurface.tmrDraw(), ASurface.ColorTimer()})
        t->stop();
}

void showSurface(TmtVisualization &ASurface, int AW, int AH)
{
    ASurface.resize(AW, AH);
    ASurface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ASurface));
    QTRY_VERIFY(ASurface.isEndLoading());
}
} // namespace

class TestMtSurface : public QObject
{
    Q_OBJECT
private slots:
    void roundHalfEven_data();
    void roundHalfEven();
    void movementFormulas_data();
    void movementFormulas();
    void fixedPoint();
    void fieldFollowsFormula();
    void warpMovesBrightPixel_data();
    void warpMovesBrightPixel();
    void warpOuterColor();
    void hslColours_data();
    void hslColours();
    void colourAlgebra_data();
    void colourAlgebra();
    void buttonBlend();
    void blobOpacity_data();
    void blobOpacity();
    void softBlobDrawn();
    void feedback();
    void colourDriftBounces();
    void wanderingAndOrbitStayBounded();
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

void TestMtSurface::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("10.5 down to even") << 10.5 << 10;
    QTest::newRow("11.5 up to even") << 11.5 << 12;
    QTest::newRow("-0.5 to zero") << -0.5 << 0;
    QTest::newRow("-1.5 to -2") << -1.5 << -2;
    QTest::newRow("10.4999") << 10.4999 << 10;
    QTest::newRow("9.92 up") << 9.92 << 10;
}

void TestMtSurface::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(fcRoundHalfEven(value), expected);
}

void TestMtSurface::movementFormulas_data()
{
    // Worked out by tests/about/movement_table.py, an independent transcription of the
    // formulas; the last rows sit where truncation and rounding decide the result.
    struct TRow
    {
        TMovementElement type;
        double x, y, rnd, x1, y1;
    };
    const TRow rows[] = {
#include "movement_rows.inc"
    };
    QTest::addColumn<TMovementElement>("type");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("rnd");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    for (const TRow &r : rows)
        QTest::addRow("type %d at (%g, %g)", int(r.type), r.x, r.y)
            << r.type << r.x << r.y << r.rnd << r.x1 << r.y1;
}

void TestMtSurface::movementFormulas()
{
    QFETCH(TMovementElement, type);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, rnd);
    QFETCH(double, x1);
    QFETCH(double, y1);
    const QPointF p = mtMovement::fcMovedPoint(type, x, y, rnd);
    QVERIFY2(std::abs(p.x() - x1) < 1e-12, qPrintable(QString::number(p.x(), 'g', 15)));
    QVERIFY2(std::abs(p.y() - y1) < 1e-12, qPrintable(QString::number(p.y(), 'g', 15)));
}

void TestMtSurface::fixedPoint()
{
    QCOMPARE(TmtVectorMap::fcToFixed(0.5), 32768);
    QCOMPARE(TmtVectorMap::fcToFixed(-1.25), -81920);
    QCOMPARE(TmtVectorMap::fcToFixed(0.5 / 65536), 0); // half a unit: to even (0)
    QCOMPARE(TmtVectorMap::fcToFixed(1.5 / 65536), 2); // to even (2)
    QCOMPARE(TmtVectorMap::fcToFixed(1.4 / 65536), 1);
}

void TestMtSurface::fieldFollowsFormula()
{
    // Each vector is the formula's pixel offset plus a jitter below 1/16 pixel.
    constexpr int W = 21, H = 13;
    const double rnd = 0.4;
    TmtRandom random(11);
    TmtVectorMap map;
    map.pcBuild(W, H, elMovement8, rnd, random);
    int jittered = 0;
    for (int row = 0; row < H; ++row)
        for (int col = 0; col < W; ++col) {
            const QPointF p = mtMovement::fcMovedPoint(elMovement8, 2.0 * col / (W - 1) - 1,
                                                       2.0 * row / (H - 1) - 1, rnd);
            const double ex = (p.x() + 1) * (W - 1) / 2 - col;
            const double ey = (p.y() + 1) * (H - 1) / 2 - row;
            const double vx = map.At(col, row).x / 65536.0;
            const double vy = map.At(col, row).y / 65536.0;
            QVERIFY(std::abs(vx - ex) <= 1.0 / 16 + 1.0 / 65536);
            QVERIFY(std::abs(vy - ey) <= 1.0 / 16 + 1.0 / 65536);
            jittered += std::abs(vx - ex) > 1e-4;
        }
    QVERIFY(jittered > W * H / 2);

    TmtRandom again(11);
    TmtVectorMap twin;
    twin.pcBuild(W, H, elMovement8, rnd, again);
    for (int row = 0; row < H; ++row)
        for (int col = 0; col < W; ++col)
            QVERIFY(twin.At(col, row).x == map.At(col, row).x &&
                    twin.At(col, row).y == map.At(col, row).y);
}

void TestMtSurface::warpMovesBrightPixel_data()
{
    // A white pixel at (4, 4) on black. Each pixel is taken from its own place plus the
    // displacement minus the mouse offset, so the picture moves by minus that amount; a
    // fraction spreads the pixel by the bilinear weights (1/256 steps, rounded).
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("mx");
    QTest::addColumn<QList<int>>("expected"); // x, y, value triples; every other pixel is 0
    QTest::newRow("whole pixels") << 2.0 << 1.0 << 0.0 << QList<int>{2, 3, 255};
    QTest::newRow("mouse offset") << 2.0 << 1.0 << 1.0 << QList<int>{3, 3, 255};
    // Sampled at (col - 0.5, row - 0.25): weights 128*192, 128*192, 128*64, 128*64 of 65536.
    QTest::newRow("half and quarter")
        << -0.5 << -0.25 << 0.0 << QList<int>{4, 4, 96, 5, 4, 96, 4, 5, 32, 5, 5, 32};
    // Below 1/256 pixel the warp does not see it.
    QTest::newRow("below resolution") << 0.003 << 0.0 << 0.0 << QList<int>{4, 4, 255};
}

void TestMtSurface::warpMovesBrightPixel()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(double, mx);
    QFETCH(QList<int>, expected);
    QImage src = filled(10, 10, kBlack);
    src.setPixel(4, 4, kWhite);
    QImage dst = filled(10, 10, 0xFF123456);
    mtWarp::pcWarp(src, dst, uniformMap(10, 10, dx, dy), mx, 0, kBlack);
    QImage want = filled(10, 10, kBlack);
    for (int i = 0; i + 2 < expected.size(); i += 3)
        want.setPixel(expected[i], expected[i + 1],
                      qRgb(expected[i + 2], expected[i + 2], expected[i + 2]));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            QVERIFY2(pixel(dst, x, y) == pixel(want, x, y),
                     qPrintable(
                         QStringLiteral("(%1,%2): %3").arg(x).arg(y).arg(qRed(pixel(dst, x, y)))));
}

void TestMtSurface::warpOuterColor()
{
    // Reaching past the left edge brings in the outer colour, half of it at half a pixel.
    const QImage src = filled(6, 4, kWhite);
    QImage dst = filled(6, 4, kWhite);
    mtWarp::pcWarp(src, dst, uniformMap(6, 4, -1, 0), 0, 0, 0xFF0000FF);
    QCOMPARE(pixel(dst, 0, 2), QRgb(0xFF0000FF));
    QCOMPARE(pixel(dst, 1, 2), kWhite);
    mtWarp::pcWarp(src, dst, uniformMap(6, 4, -0.5, 0), 0, 0, kBlack);
    QCOMPARE(pixel(dst, 0, 1), qRgb(128, 128, 128));
    QCOMPARE(pixel(dst, 5, 3), kWhite);
    // Reaching down past the bottom row does the same.
    mtWarp::pcWarp(src, dst, uniformMap(6, 4, 0, 0.5), 0, 0, kBlack);
    QCOMPARE(pixel(dst, 2, 3), qRgb(128, 128, 128));
    QCOMPARE(pixel(dst, 2, 2), kWhite);
}

void TestMtSurface::hslColours_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("l");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("red") << 0.0 << 1.0 << 0.5 << qRgb(255, 0, 0);
    QTest::newRow("green") << 1.0 / 3 << 1.0 << 0.5 << qRgb(0, 255, 0);
    QTest::newRow("blue") << 2.0 / 3 << 1.0 << 0.5 << qRgb(0, 0, 255);
    QTest::newRow("hue wraps") << 4.0 / 3 << 1.0 << 0.5 << qRgb(0, 255, 0);
    QTest::newRow("negative hue wraps") << -1.0 / 3 << 1.0 << 0.5 << qRgb(0, 0, 255);
    QTest::newRow("lightness 0 is black") << 0.3 << 0.6 << 0.0 << qRgb(0, 0, 0);
    QTest::newRow("lightness 1 is white") << 0.3 << 0.6 << 1.0 << qRgb(255, 255, 255);
    QTest::newRow("grey") << 0.7 << 0.0 << 0.5 << qRgb(128, 128, 128);
    QTest::newRow("pale orange") << 1.0 / 12 << 0.5 << 0.75 << qRgb(223, 191, 159);
    QTest::newRow("saturation clamped") << 0.0 << 1.7 << 0.5 << qRgb(255, 0, 0);
}

void TestMtSurface::hslColours()
{
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, l);
    QFETCH(QRgb, expected);
    QCOMPARE(mtColorMath::fcHSLToRGB(h, s, l), expected);
}

void TestMtSurface::colourAlgebra_data()
{
    // Picture (200, 100, 0) over background (100, 150, 255).
    QTest::addColumn<TmtColorAlgebraReg>("reg");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("add") << mtColorAdd << qRgb(255, 250, 255);
    QTest::newRow("sub") << mtColorSub << qRgb(0, 50, 255);
    QTest::newRow("div") << mtColorDiv << qRgb(127, 255, 255);
    QTest::newRow("modulate") << mtColorModulate << qRgb(78, 59, 0);
    QTest::newRow("max") << mtColorMax << qRgb(200, 150, 255);
    QTest::newRow("min") << mtColorMin << qRgb(100, 100, 0);
    QTest::newRow("difference") << mtColorDifference << qRgb(100, 50, 255);
    QTest::newRow("average") << mtColorAverage << qRgb(150, 125, 127);
    QTest::newRow("exclusion") << mtColorExclusion << qRgb(143, 132, 255);
}

void TestMtSurface::colourAlgebra()
{
    QFETCH(TmtColorAlgebraReg, reg);
    QFETCH(QRgb, expected);
    QCOMPARE(mtColorMath::fcColorAlgebra(reg, qRgb(200, 100, 0), qRgb(100, 150, 255)), expected);
}

void TestMtSurface::buttonBlend()
{
    using mtColorMath::fcBlendButtonPixel;
    const QRgb back = qRgb(0, 100, 200);
    const QRgb opaque = qRgb(255, 0, 100);
    const QRgb half = qRgba(255, 0, 100, 128);
    QCOMPARE(fcBlendButtonPixel(mtVBBlend, mtColorAdd, opaque, back, 255), opaque);
    QCOMPARE(fcBlendButtonPixel(mtVBBlend, mtColorAdd, half, back, 255), qRgb(128, 50, 150));
    QCOMPARE(fcBlendButtonPixel(mtVBBlend, mtColorAdd, opaque, back, 0), back);
    QCOMPARE(fcBlendButtonPixel(mtVBSoft, mtColorAdd, opaque, back, 255), qRgb(127, 50, 150));
    QCOMPARE(fcBlendButtonPixel(mtVBColor, mtColorAdd, opaque, back, 255), qRgb(255, 100, 255));
    QCOMPARE(fcBlendButtonPixel(mtVBColor, mtColorMin, opaque, back, 255), qRgb(0, 0, 100));
}

void TestMtSurface::blobOpacity_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<int>("expected");
    // Side 5: weights 0, 1/2, 1, 1/2, 0; opacity = floor(255 * 255 * wi * wj / 256).
    QTest::newRow("5 centre") << 5 << 2 << 2 << 254;
    QTest::newRow("5 half") << 5 << 1 << 2 << 127;
    QTest::newRow("5 quarter") << 5 << 1 << 3 << 63;
    QTest::newRow("5 edge") << 5 << 0 << 2 << 0;
    QTest::newRow("3 centre") << 3 << 1 << 1 << 254;
    // Side 1 divides by 1: its one pixel sits at the edge of the cosine.
    QTest::newRow("1 only") << 1 << 0 << 0 << 0;
    QTest::newRow("2 both edges") << 2 << 1 << 1 << 0;
    // Side 4: w(1) = (1 - cos(2pi/3)) / 2 = 3/4.
    QTest::newRow("4 inner") << 4 << 1 << 2 << 142;
}

void TestMtSurface::blobOpacity()
{
    QFETCH(int, n);
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(int, expected);
    QCOMPARE(mtEffects::fcBlobOpacity(n, i, j), expected);
}

void TestMtSurface::softBlobDrawn()
{
    // Side 5 around (5, 5) covers (3..7, 3..7); the middle gets 254/255 of the colour.
    QImage image = filled(11, 11, kBlack);
    mtEffects::pcSoftBlob(image, {5, 5}, 5, kWhite, false);
    QCOMPARE(pixel(image, 5, 5), qRgb(254, 254, 254));
    QCOMPARE(pixel(image, 4, 5), qRgb(127, 127, 127));
    QCOMPARE(pixel(image, 3, 5), kBlack);
    QCOMPARE(pixel(image, 8, 5), kBlack);
    // Combined, the colour is added to what lies below first.
    QImage grey = filled(11, 11, qRgb(100, 100, 100));
    mtEffects::pcSoftBlob(grey, {5, 5}, 5, qRgb(100, 0, 200), true);
    QCOMPARE(pixel(grey, 5, 5), qRgb(200, 100, 254));
    // Partly outside the picture: clipped, not wrapped.
    QImage corner = filled(11, 11, kBlack);
    mtEffects::pcSoftBlob(corner, {0, 0}, 5, kWhite, false);
    QCOMPARE(pixel(corner, 0, 0), qRgb(254, 254, 254));
    QCOMPARE(pixel(corner, 10, 10), kBlack);
}

void TestMtSurface::feedback()
{
    TmtAnimationState s;
    QImage cur = filled(2, 1, qRgb(200, 100, 40));
    const QImage prev = filled(2, 1, qRgb(100, 50, 20));
    mtFeedback::pcFeedback(cur, prev, s); // every parameter 0: nothing changes
    QCOMPARE(pixel(cur, 0, 0), qRgb(200, 100, 40));

    s.alpha = 255; // fully the mean of both frames
    mtFeedback::pcFeedback(cur, prev, s);
    QCOMPARE(pixel(cur, 0, 0), qRgb(150, 75, 30));

    s.delta = -10; // the mean lowered by 10, then the pixel fades by 64/256
    s.gamma = 64;
    cur = filled(1, 1, qRgb(200, 100, 40));
    mtFeedback::pcFeedback(cur, prev, s);
    QCOMPARE(pixel(cur, 0, 0), qRgb(105, 49, 15));

    s = TmtAnimationState{}; // contrast: mean sum 765 - 382 = 383, times 32 / 1024 = +11
    s.alpha = 255;
    s.beta = 32;
    cur = filled(1, 1, kWhite);
    mtFeedback::pcFeedback(cur, filled(1, 1, kWhite), s);
    QCOMPARE(pixel(cur, 0, 0), kWhite);
    cur = filled(1, 1, qRgb(10, 10, 10));
    mtFeedback::pcFeedback(cur, filled(1, 1, qRgb(10, 10, 10)), s); // 30 - 382: -10
    QCOMPARE(pixel(cur, 0, 0), qRgb(0, 0, 0));
}

void TestMtSurface::colourDriftBounces()
{
    // Hue at its top and saturation at its bottom, both stepping outwards: any draw above 0.15
    // carries them over, and they must stop at the bound and turn. The twin generator tells
    // which numbers the drift will draw; the first seed whose first two draws exceed 0.15.
    std::uint64_t seed = 1;
    for (;; ++seed) {
        TmtRandom probe(seed);
        if (probe.fcRandom() > 0.15 && probe.fcRandom() > 0.15)
            break;
    }
    TmtRandom random(seed), twin(seed);
    TmtAnimationState s;
    s.H = 1;
    s.stepH = 0.1;
    s.S = 0.25;
    s.stepS = -0.1;
    s.L = 0.5;
    s.stepL = 0.1;
    twin.fcRandom();
    twin.fcRandom();
    const double rL = twin.fcRandom();
    const double rnd = twin.fcRandom();
    mtEffects::pcColorDrift(s, random);
    QCOMPARE(s.H, 1.0);
    QCOMPARE(s.stepH, -0.1);
    QCOMPARE(s.S, 0.25);
    QCOMPARE(s.stepS, 0.1);
    QCOMPARE(s.L, 0.5 + (rL - 0.15) * 0.1);
    QCOMPARE(s.stepL, 0.1);
    QCOMPARE(s.rnd, rnd);

    for (int i = 0; i < 20000; ++i) {
        mtEffects::pcColorDrift(s, random);
        QVERIFY(s.H >= 0 && s.H <= 1 && s.S >= 0.25 && s.S <= 0.75 && s.L >= 0 && s.L <= 1);
        QVERIFY(s.rnd >= 0 && s.rnd < 1);
    }
}

void TestMtSurface::wanderingAndOrbitStayBounded()
{
    TmtRandom random(3);
    TmtAnimationState s;
    s.pcRecentre(235, 153);
    s.p1 = 1; // lines and the orbit every step, nothing else
    s.p2 = 1;
    QImage image = filled(235, 153, kBlack);
    const double rhoLimit = std::max(s.rho, double(std::min(s.cx, s.cy))) + s.rhoStep;
    for (int step = 0; step < 2000; ++step) {
        const auto before = s.points;
        mtEffects::pcEffectsStep(image, s, random);
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            const QPoint p = s.points[i].now;
            QVERIFY(p.x() >= s.cx - 60 && p.x() <= s.cx + 80);
            QVERIFY(p.y() >= s.cy - 40 && p.y() <= s.cy + 60);
            QVERIFY(std::abs(p.x() - before[i].now.x()) <= 3);
            QCOMPARE(s.points[i].before, before[i].now);
        }
        QVERIFY(std::abs(s.rho) <= rhoLimit);
        QVERIFY(s.theta >= -0.2 && s.theta <= 2 * std::numbers::pi + 0.2);
    }
    // The lines left their colours behind.
    QVERIFY(image != filled(235, 153, kBlack));
}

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
    QVERIFY(std::abs(surface.State().p1 + p3 - 1) < 1e-15);
    QVERIFY(surface.State().delta <= 0);
    surface.setMovementType(elMovement2); // third build: effects kept
    QCOMPARE(surface.State().p3, p3);
    QVERIFY(!surface.CurrentMap());
}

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
    surface.resize(surfaceWidth, 153);
    surface.show(); // the resize reaches the surface
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    QCOMPARE(label->Left(), left);
    QCOMPARE(label->ItemRect(), QRect(left, 0, width, 20));
}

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
    QCOMPARE(s.p1 + s.p2 + s.p3 + s.p4, 0.0);
    surface.TextOut(20, 20, QStringLiteral("Pinaro"), kWhite, 24);
    for (int frame = 0; frame < 5; ++frame) {
        const QImage before = surface.Buffers(surface.CurrentBuffer()).copy();
        surface.pcEffectsStep();
        surface.pcColorDrift();
        QCOMPARE(surface.Buffers(surface.CurrentBuffer()), before);
        surface.pcRenderFrame();
        QImage expected = filled(120, 80, kBlack);
        mtWarp::pcWarp(before, expected, surface.VectorMap(), 0, 0, TmtVisualization::kOuterColor);
        QCOMPARE(surface.Buffers(surface.CurrentBuffer()), expected);
        QVERIFY(expected != before); // it did move
    }
}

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
    QVERIFY(films[0].first() != films[0].last());
}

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
    QTRY_COMPARE(surface.bmpBack().size(), QSize(300, 201));
    const TmtAnimationState &s = surface.State();
    QCOMPARE(s.cx, 149);
    QCOMPARE(s.cy, 100);
    QCOMPARE(s.rho, 50.25);
    QCOMPARE(s.mx, 0.0);
    for (int i = 0; i < TmtAnimationState::kWanderPoints; ++i) {
        QCOMPARE(surface.LastPoint(i).now, QPoint(149, 100));
        QCOMPARE(surface.LastPoint(i).before, QPoint(149, 100));
    }
    QCOMPARE(surface.VectorMap().Width(), 300);
    QCOMPARE(surface.Buffers(0).size(), QSize(300, 201));
    QCOMPARE(surface.Buffers(1).size(), QSize(300, 201));
}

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
    button->setEnabled(true);

    // Hovered: green at half opacity (alpha companion) over the black picture.
    surface.pcRenderFrame();
    QCOMPARE(pixel(surface.bmpBack(), 25, 33), qRgb(0, 128, 0));
    QCOMPARE(pixel(surface.bmpBack(), 19, 33), kBlack);
    button->setMouseAction(mtMouseNormal);
    button->setButtonCheckState(false);
    button->setBlend(mtVBSoft);
    surface.pcRenderFrame();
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
    surface.pcRenderFrame();
    const QImage &back = surface.bmpBack();
    QCOMPARE(pixel(back, 39, 8), qRgb(255, 0, 0)); // s = 40
    QCOMPARE(pixel(back, 40, 8), qRgb(0, 255, 0));
    QCOMPARE(pixel(back, 60, 8), qRgb(0, 255, 0));
    QCOMPARE(pixel(back, 61, 8), qRgb(0, 0, 255));
    QCOMPARE(pixel(back, 100, 8), qRgb(0, 0, 255));
    QCOMPARE(pixel(back, 1, 1), kWhite);
    QCOMPARE(pixel(back, 99, 1), qRgb(255, 255, 0));
    QCOMPARE(pixel(back, 50, 15), kBlack); // below the skin: the picture
}

QTEST_MAIN(TestMtSurface)
#include "tst_mtsurface.moc"

// The animated surface's colour and effect arithmetic without a screen: HSL colours, colour
// algebra, button blending, soft blobs, feedback between frames, colour drift and the wandering
// lines and orbit.
#include "NQTestImages.h"
#include "TmtAnimationState.h"
#include "TmtRandom.h"
#include "mtColorMath.h"
#include "mtEffects.h"
#include "mtFeedback.h"

#include <QTest>

#include <cmath>
#include <numbers>

Q_DECLARE_METATYPE(TmtColorAlgebraReg)
Q_DECLARE_METATYPE(TmtBlendReg)

using namespace NQTestImages;

class TestMtEffects : public QObject
{
    Q_OBJECT
private slots:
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
};

void TestMtEffects::hslColours_data()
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

void TestMtEffects::hslColours()
{
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, l);
    QFETCH(QRgb, expected);
    QCOMPARE(mtColorMath::fcHSLToRGB(h, s, l), expected);
}

void TestMtEffects::colourAlgebra_data()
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

void TestMtEffects::colourAlgebra()
{
    QFETCH(TmtColorAlgebraReg, reg);
    QFETCH(QRgb, expected);
    QCOMPARE(mtColorMath::fcColorAlgebra(reg, qRgb(200, 100, 0), qRgb(100, 150, 255)), expected);
}

void TestMtEffects::buttonBlend()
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

void TestMtEffects::blobOpacity_data()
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

void TestMtEffects::blobOpacity()
{
    QFETCH(int, n);
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(int, expected);
    QCOMPARE(mtEffects::fcBlobOpacity(n, i, j), expected);
}

void TestMtEffects::softBlobDrawn()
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

void TestMtEffects::feedback()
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

void TestMtEffects::colourDriftBounces()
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

void TestMtEffects::wanderingAndOrbitStayBounded()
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

QTEST_MAIN(TestMtEffects)
#include "tst_mteffects.moc"

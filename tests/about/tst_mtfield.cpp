// The animated surface's movement field without a screen: half-even rounding, the movement
// formulas, the fixed-point field built from them, and the warp that moves a picture along it.
#include "NQRound.h"
#include "NQTestImages.h"
#include "TmtRandom.h"
#include "TmtVectorMap.h"
#include "mtMovement.h"
#include "mtWarp.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(TMovementElement)

using namespace NQTestImages;

namespace {
TmtVectorMap uniformMap(int AW, int AH, double ADx, double ADy)
{
    TmtVectorMap map;
    map.pcResize(AW, AH);
    map.pcFill({TmtVectorMap::fcToFixed(ADx), TmtVectorMap::fcToFixed(ADy)});
    return map;
}
} // namespace

class TestMtField : public QObject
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
};

void TestMtField::roundHalfEven_data()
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

void TestMtField::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(fcRoundHalfEven(value), expected);
}

void TestMtField::movementFormulas_data()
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

void TestMtField::movementFormulas()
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

void TestMtField::fixedPoint()
{
    QCOMPARE(TmtVectorMap::fcToFixed(0.5), 32768);
    QCOMPARE(TmtVectorMap::fcToFixed(-1.25), -81920);
    QCOMPARE(TmtVectorMap::fcToFixed(0.5 / 65536), 0); // half a unit: to even (0)
    QCOMPARE(TmtVectorMap::fcToFixed(1.5 / 65536), 2); // to even (2)
    QCOMPARE(TmtVectorMap::fcToFixed(1.4 / 65536), 1);
}

void TestMtField::fieldFollowsFormula()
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

void TestMtField::warpMovesBrightPixel_data()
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

void TestMtField::warpMovesBrightPixel()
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

void TestMtField::warpOuterColor()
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

QTEST_MAIN(TestMtField)
#include "tst_mtfield.moc"

/*
 * Checks TNQClock's geometry and drawing without painting the widget itself. fcRadius, fcCenter
 * and fcDialPoint give the dial's size and positions, fcStrokes lists the line segments for given
 * hand values, and pcClock draws them into any QPainter. fcDialogClock makes a 161 by 166 clock
 * with both kinds of dots, the second hand and the alarm hand shown, and fcRender paints it onto a
 * white image for pixel checks. The stroke tests filter fcStrokes by kind and compare end points,
 * widths, counts and order.
 */
#include "TNQClock.h"

#include <QImage>
#include <QPainter>
#include <QTest>

// Lets the enum be used as the type of a QTest data column.
Q_DECLARE_METATYPE(TNQClock::TStroke::TKind)

namespace {

// The alarm dialog's clock: 161 by 166, every extra shown.
std::unique_ptr<TNQClock> fcDialogClock()
{
    auto clock = std::make_unique<TNQClock>();
    // The smaller side, 161, sets the radius to 80.5.
    clock->resize(161, 166);
    clock->setPointOneMinute(true);
    clock->setPointFiveMinute(true);
    clock->setVisibleSecond(true);
    clock->setVisibleAlarm(true);
    return clock;
}

QImage fcRender(TNQClock &AClock)
{
    QImage image(AClock.size(), QImage::Format_RGB32);
    // The image is filled white, so any pixel the clock leaves alone reads back as white.
    image.fill(Qt::white);
    QPainter painter(&image);
    // pcClock takes the values as arguments, so the clock's own current values are passed in.
    AClock.pcClock(painter, AClock.Hour(), AClock.Minute(), AClock.Second(), AClock.AlarmHour(),
                   AClock.AlarmMinute());
    return image;
}

} // namespace

class TestNQClock : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void geometry();
    void handEnds_data();
    void handEnds();
    void optionalHands();
    void pixels();
};

void TestNQClock::defaults()
{
    TNQClock clock;
    QCOMPARE(clock.Hour(), 0);
    QVERIFY(!clock.PointOneMinute());
    QVERIFY(!clock.PointFiveMinute());
    QVERIFY(clock.VisibleSecond());
    QVERIFY(!clock.VisibleAlarm());
    // Default colours: hour red, minute blue, second magenta, alarm yellow, one-minute dots black,
    // five-minute dots green.
    QCOMPARE(clock.ColorHour(), QColor(255, 0, 0));
    QCOMPARE(clock.ColorMinute(), QColor(0, 0, 255));
    QCOMPARE(clock.ColorSecond(), QColor(255, 0, 255));
    QCOMPARE(clock.ColorAlarm(), QColor(255, 255, 0));
    QCOMPARE(clock.Color1Point(), QColor(0, 0, 0));
    QCOMPARE(clock.Color5Point(), QColor(0, 255, 0));
}

void TestNQClock::geometry()
{
    auto clock = fcDialogClock();
    // The radius is half the smaller side; the centre is its integer part, (80, 80).
    QCOMPARE(clock->fcRadius(), 80.5);
    QCOMPARE(clock->fcCenter(), QPoint(80, 80));
    // Dots at length 70.5: twelve and three o'clock.
    QCOMPARE(clock->fcDialPoint(0, 70.5), QPoint(80, 10));
    // Points are placed from the exact centre, 80.5, and rounded: 80.5 + 70.5 = 151 at three
    // o'clock, and 80.5 - 70.5 = 10 at twelve.
    QCOMPARE(clock->fcDialPoint(15, 70.5), QPoint(151, 80));
    QCOMPARE(clock->fcDialPoint(30, 70.5), QPoint(80, 151));

    // A wider than high control draws in the square at its top left.
    clock->resize(200, 100);
    // The height of 100 sets the radius, so the centre is (50, 50).
    QCOMPARE(clock->fcCenter(), QPoint(50, 50));
    // X and Y move the dial points but not the centre.
    clock->setX(5);
    clock->setY(-3);
    // Three o'clock at length 40 is (90, 50), which X of 5 and Y of -3 shift to (95, 47).
    QCOMPARE(clock->fcDialPoint(15, 40), QPoint(95, 47));
    QCOMPARE(clock->fcCenter(), QPoint(50, 50));
}

void TestNQClock::handEnds_data()
{
    QTest::addColumn<int>("hh");
    QTest::addColumn<int>("mm");
    QTest::addColumn<int>("ss");
    QTest::addColumn<int>("ah");
    QTest::addColumn<int>("am");
    QTest::addColumn<TNQClock::TStroke::TKind>("kind");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QPoint>("tail");

    using K = TNQClock::TStroke;
    // Lengths for r = 80.5: hour and alarm 48.3, minute 68.425, second 72.45, tails 16.1.
    QTest::newRow("3:00 hour at 15")
        << 3 << 0 << 0 << 0 << 0 << K::Hour << QPoint(129, 80) << QPoint(64, 80);
    // Ends are worked out from the exact centre, 80.5, and rounded: the minute tip is 80.5 -
    // 68.425 = 12.075, giving 12, and the tail is 80.5 + 16.1 = 96.6, giving 97.
    QTest::newRow("3:00 minute at 0")
        << 3 << 0 << 0 << 0 << 0 << K::Minute << QPoint(80, 12) << QPoint(80, 97);
    QTest::newRow("3:00 second at 0")
        << 3 << 0 << 0 << 0 << 0 << K::Second << QPoint(80, 8) << QPoint(80, 97);
    // The hour position is the hour mod 12 times 5, plus minutes / 12: 3:11 gives 15, 3:12 gives
    // 16, and 3:30 and 15:30 both give 17.
    QTest::newRow("3:11 hour still 15")
        << 3 << 11 << 0 << 0 << 0 << K::Hour << QPoint(129, 80) << QPoint(64, 80);
    QTest::newRow("3:12 hour at 16")
        << 3 << 12 << 0 << 0 << 0 << K::Hour << QPoint(129, 86) << QPoint(64, 79);
    QTest::newRow("3:30 hour at 17")
        << 3 << 30 << 0 << 0 << 0 << K::Hour << QPoint(128, 91) << QPoint(65, 77);
    QTest::newRow("15:30 hour as 3:30")
        << 15 << 30 << 0 << 0 << 0 << K::Hour << QPoint(128, 91) << QPoint(65, 77);
    QTest::newRow("15:30 minute at 30")
        << 15 << 30 << 0 << 0 << 0 << K::Minute << QPoint(80, 149) << QPoint(80, 64);
    QTest::newRow("second at 15") << 0 << 0 << 15 << 0 << 0 << K::Second << QPoint(153, 80)
                                  << QPoint(64, 80);
    // An alarm at 7:45 sits at position 35 + 45 / 12 = 38, at the hour hand's length of 48.3.
    QTest::newRow("alarm 7:45") << 10 << 10 << 30 << 7 << 45 << K::Alarm << QPoint(45, 113)
                                << QPoint(92, 70);
}

void TestNQClock::handEnds()
{
    QFETCH(int, hh);
    QFETCH(int, mm);
    QFETCH(int, ss);
    QFETCH(int, ah);
    QFETCH(int, am);
    QFETCH(TNQClock::TStroke::TKind, kind);
    QFETCH(QPoint, end);
    QFETCH(QPoint, tail);

    auto clock = fcDialogClock();
    QVector<TNQClock::TStroke> hand;
    for (const auto &s : clock->fcStrokes(hh, mm, ss, ah, am))
        if (s.kind == kind)
            hand.append(s);
    // Each hand is two strokes, the tip first and then the tail, both drawn from the integer
    // centre.
    QCOMPARE(hand.size(), 2);
    QCOMPARE(hand[0].from, QPoint(80, 80));
    QCOMPARE(hand[0].to, end);
    QCOMPARE(hand[1].from, QPoint(80, 80));
    QCOMPARE(hand[1].to, tail);
    // The second hand is 1 pixel wide; the other hands are 2.
    QCOMPARE(hand[0].width, kind == TNQClock::TStroke::Second ? 1 : 2);
}

void TestNQClock::optionalHands()
{
    TNQClock clock;
    clock.resize(161, 166);
    QVector<TNQClock::TStroke::TKind> kinds;
    for (const auto &s : clock.fcStrokes(1, 2, 3, 4, 5))
        kinds.append(s.kind);
    // Defaults: no dots, no alarm; second hand shown. Drawing order is fixed.
    using K = TNQClock::TStroke;
    // The defaults draw no dots and no alarm but do draw the second hand, and the hands always
    // come in this order.
    QCOMPARE(kinds,
             (QVector<K::TKind>{K::Hour, K::Hour, K::Minute, K::Minute, K::Second, K::Second}));

    auto full = fcDialogClock();
    int dots1 = 0, dots5 = 0;
    for (const auto &s : full->fcStrokes(1, 2, 3, 4, 5)) {
        dots1 += s.kind == K::Dot1;
        dots5 += s.kind == K::Dot5;
    }
    // One-minute dots come at all 60 positions, including the 12 that also get a five-minute dot.
    QCOMPARE(dots1, 60);
    QCOMPARE(dots5, 12);
}

void TestNQClock::pixels()
{
    auto clock = fcDialogClock();
    clock->setHour(3);
    clock->setMinute(0);
    clock->setSecond(0);
    clock->setAlarmHour(7);
    clock->setAlarmMinute(30); // position 37
    const QImage image = fcRender(*clock);
    // This pixel lies on the hour hand, which points at three o'clock.
    QCOMPARE(image.pixelColor(110, 80), QColor(255, 0, 0));  // hour hand
    // The drawing order puts the second hand over the minute hand at twelve.
    QCOMPARE(image.pixelColor(80, 40), QColor(255, 0, 255)); // second hand over minute
    // The five-minute dot is drawn after the one-minute dot at the same spot.
    QCOMPARE(image.pixelColor(151, 80), QColor(0, 255, 0));  // five-minute dot over the small one
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));     // no background of its own

    clock->setVisibleSecond(false);
    // With the second hand hidden, the minute hand's blue shows at the same pixel.
    QCOMPARE(fcRender(*clock).pixelColor(80, 40), QColor(0, 0, 255));
}

QTEST_MAIN(TestNQClock)
#include "tst_nqclock.moc"

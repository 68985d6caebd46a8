// How the Activate calls of a StatusNotifierItem host become clicks and double clicks.
#include "TActivateClickTracker.h"

#include <QTest>

using TKind = TActivateClickTracker::TKind;
// These declarations let QTest data columns carry these list types.
Q_DECLARE_METATYPE(QList<qint64>)
Q_DECLARE_METATYPE(QList<TKind>)

class TestActivateClicks : public QObject
{
    Q_OBJECT
private slots:
    void tstSeries_data();
    void tstSeries();
};

void TestActivateClicks::tstSeries_data()
{
    QTest::addColumn<QList<qint64>>("times"); // milliseconds of each Activate
    QTest::addColumn<QList<TKind>>("kinds");
    // Short names keep each row on one line.
    const TKind C = TKind::Click, D = TKind::DoubleClick, S = TKind::Swallowed;
    // interval 400 ms throughout
    QTest::newRow("one") << QList<qint64>{0} << QList<TKind>{C};
    QTest::newRow("double") << QList<qint64>{0, 150} << QList<TKind>{C, D};
    QTest::newRow("just inside") << QList<qint64>{0, 399} << QList<TKind>{C, D};
    // Only a second Activate fewer than 400 ms after the first counts as a double: 399 does, 400
    // does not.
    QTest::newRow("interval apart") << QList<qint64>{0, 400} << QList<TKind>{C, C};
    QTest::newRow("slow clicks") << QList<qint64>{0, 500, 1000} << QList<TKind>{C, C, C};
    // GTK hosts: press, press and double press reported one after another
    QTest::newRow("double press twice") << QList<qint64>{0, 150, 151} << QList<TKind>{C, D, S};
    QTest::newRow("triple") << QList<qint64>{0, 150, 300} << QList<TKind>{C, D, S};
    QTest::newRow("two doubles") << QList<qint64>{0, 150, 700, 850} << QList<TKind>{C, D, C, D};
    // 551 is 401 ms after the double at 150, one past the interval, so it is a new click; in the
    // triple row 300 is only 150 after it and is swallowed.
    QTest::newRow("click after a double") << QList<qint64>{0, 150, 551} << QList<TKind>{C, D, C};
}

void TestActivateClicks::tstSeries()
{
    QFETCH(QList<qint64>, times);
    QFETCH(QList<TKind>, kinds);
    // A fresh tracker per row, so no earlier Activate leaks into the series; each call passes the
    // time and the 400 ms interval.
    TActivateClickTracker tracker;
    for (int i = 0; i < times.size(); ++i)
        QVERIFY2(tracker.fcActivate(times.at(i), 400) == kinds.at(i),
                 qPrintable(QStringLiteral("activation %1").arg(i)));
}

QTEST_MAIN(TestActivateClicks)
#include "tst_activateclicks.moc"

/*
 * Data-driven Qt tests fix the behaviour of three string helpers: the boolean text conversions,
 * fcCutString's truncation with an ellipsis, and the case-insensitive lookups of TNQValueList.
 * Each test slot pairs with a _data slot whose rows QTest runs one at a time. QFETCH reads a row's
 * columns by the names given to addColumn, so a column's name and type must match in both places.
 */
#include "NQStringUtil.h"
#include "TNQValueList.h"

#include <QTest>

class TestStringUtil : public QObject
{
    Q_OBJECT
private slots:
    void boolForms_data();
    void boolForms();
    void cutString_data();
    void cutString();
    void valueList_data();
    void valueList();
};

void TestStringUtil::boolForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("tRuE") << "tRuE" << true;
    // Only some letter case of "true" reads as true. "1", "yes", a leading space and the empty
    // string all read as false.
    QTest::newRow("1 is not true") << "1" << false;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("padded") << " true" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("false") << "false" << false;
}

void TestStringUtil::boolForms()
{
    QFETCH(QString, text);
    QFETCH(bool, value);
    QCOMPARE(fcStrToBool(text), value);
    // The reverse direction always writes lowercase, so the row "TRUE" expects "true" back, not
    // its own spelling.
    QCOMPARE(fcBoolToStr(value), value ? QStringLiteral("true") : QStringLiteral("false"));
}

void TestStringUtil::cutString_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one emoji, two code units
    QTest::newRow("shorter") << 30 << "새메모"
                             << "새메모";
    QTest::newRow("exactly n") << 3 << "abc"
                               << "abc";
    QTest::newRow("longer") << 3 << "abcd"
                            << "abc...";
    // With 31 characters and a limit of 30, the result is 30 characters plus "...", or 33, so the
    // result can be longer than the input.
    QTest::newRow("31 of 30") << 30 << QString(31, QLatin1Char('x'))
                              << QString(30, QLatin1Char('x')) + "...";
    // n counts UTF-16 code units. With n = 3 the cut would fall between the two units of the emoji
    // after "ab", so the expected text keeps the whole pair (four units) before the ellipsis: a
    // pair is never split.
    QTest::newRow("pair kept whole") << 3 << "ab" + smile + "cd"
                                     << "ab" + smile + "...";
    // Here the emoji fills units 0 and 1, so n = 3 takes it and "b" and cuts cleanly after them.
    QTest::newRow("pair before cut") << 3 << smile + "bcd" << smile + "b...";
    // Four units fit n = 4 exactly, and no ellipsis is added when nothing is removed, as in the
    // "exactly n" row.
    QTest::newRow("pair ends at n") << 4 << "ab" + smile << "ab" + smile;
    // n = 0 keeps no text but still appends the ellipsis to a non-empty string.
    QTest::newRow("zero") << 0 << "a"
                          << "...";
    QTest::newRow("korean") << 5 << "가나다라마바사"
                            << "가나다라마...";
}

void TestStringUtil::cutString()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(fcCutString(n, text), expected);
}

void TestStringUtil::valueList_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");
    // Integer accepts plain decimal text only. An empty, suffixed or hexadecimal value falls back
    // to the default passed in (100 here), and Boolean is true only in the TRUE row.
    QTest::newRow("number") << "42" << 42 << false;
    QTest::newRow("negative") << "-7" << -7 << false;
    QTest::newRow("empty is missing") << "" << 100 << false;
    QTest::newRow("not a number") << "12px" << 100 << false;
    QTest::newRow("hex is not decimal") << "0x10" << 100 << false;
    QTest::newRow("true") << "TRUE" << 100 << true;
    QTest::newRow("colour") << "16777215" << 16777215 << false;
}

void TestStringUtil::valueList()
{
    QFETCH(QString, stored);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    TNQValueList list;
    // An earlier entry with another key means the lookup must search past the first entry rather
    // than simply returning it.
    list.Add("Other", "1");
    list.Add("wIdTh", stored);
    // The key is stored as "wIdTh" and read as "Width", "WIDTH" and "width", so lookups ignore the
    // case of the key.
    QCOMPARE(list.Values("Width"), stored);
    QCOMPARE(list.Integer("WIDTH", 100), integer);
    QCOMPARE(list.Boolean("width"), boolean);
    // A missing key gives a null QString from Values and the caller's default, 5, from Integer.
    QCOMPARE(list.Values("Missing"), QString());
    QCOMPARE(list.Integer("Missing", 5), 5);
}

QTEST_GUILESS_MAIN(TestStringUtil)
#include "tst_stringutil.moc"

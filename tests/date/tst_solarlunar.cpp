/*
 * Tests the solar-to-lunar conversion and the holiday lookup built on LunarMonthTable, which has
 * one row per lunar year from 1881. tableInvariants checks the table's shape and totals. The
 * data-driven pairs check chosen conversions, refusal outside the covered range, the first and
 * last days of leap months, holiday codes and names, and the dates of the corrected years.
 * everyDayIsContinuous walks every covered solar day and requires each lunar date to follow from
 * the one before. It also requires the number of leap months entered to equal the number of rows
 * that declare one.
 */
#include "SolarLunar.h"

#include <QTest>

class TestSolarLunar : public QObject
{
    Q_OBJECT

private slots:
    void tableInvariants();
    void conversion_data();
    void conversion();
    void outOfRange_data();
    void outOfRange();
    void leapMonthBoundaries_data();
    void leapMonthBoundaries();
    void holidays_data();
    void holidays();
    void correctedYears_data();
    void correctedYears();
    void everyDayIsContinuous();
};

void TestSolarLunar::tableInvariants()
{
    // 163 rows cover the lunar years 1881 to 2043, with the year of row i being 1881 + i.
    QCOMPARE(int(LunarMonthTable.size()), 163);
    int total = 0;
    for (int i = 0; i < int(LunarMonthTable.size()); ++i) {
        const TLunarYearRow &row = LunarMonthTable[i];
        const QString year = QString::number(1881 + i);
        int leaps = 0;
        int leapPos = -1;
        int len = 0;
        // Each row holds 13 codes from 0 to 4: 0 marks an unused slot, which is allowed only in
        // the thirteenth place, and 3 or 4 marks the leap month.
        for (int j = 0; j < 13; ++j) {
            const int v = row[j];
            QVERIFY2(v <= 4, qPrintable(year));
            if (j < 12)
                QVERIFY2(v != 0, qPrintable(year));
            if (v >= 3) {
                ++leaps;
                leapPos = j;
            }
            // An odd code (1 or 3) gives a 29-day month, an even code (2 or 4) gives 30 days, and
            // 0 adds nothing.
            len += v == 0 ? 0 : (v % 2 ? 29 : 30);
        }
        // A row has a leap month exactly when its thirteenth slot is used, and then exactly one.
        QVERIFY2(leaps == (row[12] != 0 ? 1 : 0), qPrintable(year));
        // A leap month follows the month it repeats, so it is never first.
        if (leaps)
            QVERIFY2(leapPos >= 1 && row[leapPos - 1] <= 2, qPrintable(year));
        // Twelve months of 29 or 30 days give 348 to 360 days, and thirteen give 377 to 390. The
        // bound of 353 to 385 rejects the extremes of both ranges.
        QVERIFY2(len >= 353 && len <= 385, qPrintable(year + " " + QString::number(len)));
        total += len;
    }
    // The sum over all rows pins the whole table, so a changed month length fails here even if its
    // row stays within the bounds above.
    QCOMPARE(total, 59534);
    // The first row as the calendar of 1881 has it: leap 7th month of 29 days.
    const TLunarYearRow first = {1, 2, 1, 2, 1, 2, 2, 3, 2, 2, 1, 2, 1};
    QCOMPARE(LunarMonthTable[0], first);
}

void TestSolarLunar::conversion_data()
{
    QTest::addColumn<QDate>("solar");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("leap");

    // The table's first day: solar 1881-01-30 is lunar 1881, month 1, day 1.
    QTest::newRow("first day") << QDate(1881, 1, 30) << 1881 << 1 << 1 << false;
    QTest::newRow("seollal 2010") << QDate(2010, 2, 14) << 2010 << 1 << 1 << false;
    QTest::newRow("buddha 2010") << QDate(2010, 5, 21) << 2010 << 4 << 8 << false;
    QTest::newRow("chuseok 2010") << QDate(2010, 9, 22) << 2010 << 8 << 15 << false;
    QTest::newRow("2020 ordinary 4th") << QDate(2020, 4, 30) << 2020 << 4 << 8 << false;
    // The same lunar month and day fall a month apart in 2020: the later date is in the repeated
    // month and differs only by the leap flag.
    QTest::newRow("2020 leap 4th") << QDate(2020, 5, 30) << 2020 << 4 << 8 << true;
    QTest::newRow("2009 chuseok") << QDate(2009, 10, 3) << 2009 << 8 << 15 << false;
    QTest::newRow("2025 buddha") << QDate(2025, 5, 5) << 2025 << 4 << 8 << false;
    // The last covered solar day. outOfRange shows that the next day, 2044-01-01, is refused.
    QTest::newRow("last day") << QDate(2043, 12, 31) << 2043 << 12 << 1 << false;
    QTest::newRow("2017 leap 5th") << QDate(2017, 6, 24) << 2017 << 5 << 1 << true;
    QTest::newRow("new year's eve 1999") << QDate(1999, 12, 31) << 1999 << 11 << 24 << false;
}

void TestSolarLunar::conversion()
{
    QFETCH(QDate, solar);
    std::uint16_t y = 0, m = 0, d = 0;
    bool leap = !QTest::currentDataTag();
    QVERIFY(SolarToLunar(solar, y, m, d, leap));
    QTEST(int(y), "year");
    QTEST(int(m), "month");
    QTEST(int(d), "day");
    QTEST(leap, "leap");

    // A time of day does not matter.
    std::uint16_t y2 = 0, m2 = 0, d2 = 0;
    bool leap2 = false;
    // The same date given as a date-time one minute before midnight must give the same lunar day.
    QVERIFY(SolarToLunar(NQDateTime::fromQDateTime(QDateTime(solar, QTime(23, 59))), y2, m2, d2,
                         leap2));
    QCOMPARE(d2, d);
}

void TestSolarLunar::outOfRange_data()
{
    QTest::addColumn<QDate>("solar");
    QTest::newRow("1880-12-31") << QDate(1880, 12, 31);
    // Solar days of January 1881 before the 30th still belong to lunar 1880, which the table
    // lacks, so they are refused just like 1880-12-31.
    QTest::newRow("1881-01-01 (lunar 1880)") << QDate(1881, 1, 1);
    QTest::newRow("1881-01-29 (lunar 1880)") << QDate(1881, 1, 29);
    QTest::newRow("2044-01-01") << QDate(2044, 1, 1);
    QTest::newRow("invalid") << QDate();
}

void TestSolarLunar::outOfRange()
{
    QFETCH(QDate, solar);
    // The outputs are preset to 7 and true, so the checks below show that a refused date leaves
    // every out-parameter untouched.
    std::uint16_t y = 7, m = 7, d = 7;
    bool leap = true;
    QVERIFY(!SolarToLunar(solar, y, m, d, leap));
    QCOMPARE(y, 7);
    QCOMPARE(m, 7);
    QCOMPARE(d, 7);
    QCOMPARE(leap, true);
}

// First and last day of the leap month and the days around it, from the official calendar.
void TestSolarLunar::leapMonthBoundaries_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");

    // Each row gives the solar first and last days of a leap month, its lunar year and the month
    // number it repeats.
    QTest::newRow("1881 leap 7") << QDate(1881, 8, 25) << QDate(1881, 9, 22) << 1881 << 7;
    QTest::newRow("1919 leap 7") << QDate(1919, 8, 26) << QDate(1919, 9, 23) << 1919 << 7;
    QTest::newRow("1955 leap 3") << QDate(1955, 4, 22) << QDate(1955, 5, 21) << 1955 << 3;
    QTest::newRow("1987 leap 6") << QDate(1987, 7, 26) << QDate(1987, 8, 23) << 1987 << 6;
    QTest::newRow("2020 leap 4") << QDate(2020, 5, 23) << QDate(2020, 6, 20) << 2020 << 4;
    QTest::newRow("2023 leap 2") << QDate(2023, 3, 22) << QDate(2023, 4, 19) << 2023 << 2;
    QTest::newRow("2033 leap 11") << QDate(2033, 12, 22) << QDate(2034, 1, 19) << 2033 << 11;
    QTest::newRow("2042 leap 2") << QDate(2042, 3, 22) << QDate(2042, 4, 19) << 2042 << 2;
}

void TestSolarLunar::leapMonthBoundaries()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(int, year);
    QFETCH(int, month);
    std::uint16_t y, m, d;
    bool leap;

    // The day before the leap month is the last day of the ordinary month it repeats: the same
    // number, day 29 or 30, and no leap flag.
    QVERIFY(SolarToLunar(first.addDays(-1), y, m, d, leap));
    QCOMPARE(int(y), year);
    QCOMPARE(int(m), month);
    QVERIFY(!leap);
    QVERIFY(d >= 29);

    QVERIFY(SolarToLunar(first, y, m, d, leap));
    QCOMPARE(int(y), year);
    QCOMPARE(int(m), month);
    QCOMPARE(int(d), 1);
    QVERIFY(leap);

    QVERIFY(SolarToLunar(last, y, m, d, leap));
    QCOMPARE(int(m), month);
    // The last day's lunar day equals the month's length. For 1881, 08-25 to 09-22 is 28 days
    // apart, plus one gives 29, which matches code 3 in the table's first row.
    QCOMPARE(int(d), int(first.daysTo(last)) + 1);
    QVERIFY(leap);

    // For the 2033 row the next day, 2034-01-20, must be lunar 2033, month 12, day 1: the lunar
    // year does not change with the solar one.
    QVERIFY(SolarToLunar(last.addDays(1), y, m, d, leap));
    QCOMPARE(int(y), year);
    QCOMPARE(int(m), month + 1);
    QCOMPARE(int(d), 1);
    QVERIFY(!leap);
}

void TestSolarLunar::holidays_data()
{
    QTest::addColumn<QDate>("solar");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");

    // In these rows, codes 1 to 10 are fixed solar dates, 20 to 22 are lunar ones, and 0 is an
    // ordinary day.
    QTest::newRow("first lunar day") << QDate(1881, 1, 30) << 20 << "설날";
    QTest::newRow("seollal") << QDate(2010, 2, 14) << 20 << "설날";
    QTest::newRow("buddha") << QDate(2010, 5, 21) << 21 << "부처님 오신날";
    QTest::newRow("chuseok") << QDate(2010, 9, 22) << 22 << "추석";
    QTest::newRow("buddha ordinary") << QDate(2020, 4, 30) << 21 << "부처님 오신날";
    // Lunar 4/8 in the repeated fourth month of 2020 still gives the code for Buddha's birthday.
    QTest::newRow("buddha in leap month") << QDate(2020, 5, 30) << 21 << "부처님 오신날";
    // When a fixed solar holiday falls on a lunar one, the solar code is returned.
    QTest::newRow("solar wins over chuseok") << QDate(2009, 10, 3) << 9 << "개천절";
    QTest::newRow("solar wins over buddha") << QDate(2025, 5, 5) << 5 << "어린이 날";
    // Solar holidays are found outside the lunar table, in both 2044 and 1880, while a lunar date
    // there gives 0.
    QTest::newRow("new year outside range") << QDate(2044, 1, 1) << 1 << "신정";
    QTest::newRow("1880 christmas") << QDate(1880, 12, 25) << 10 << "크리스마스";
    QTest::newRow("1881-01-01") << QDate(1881, 1, 1) << 1 << "신정";
    QTest::newRow("3.1") << QDate(2010, 3, 1) << 2 << "3.1절";
    // Codes 3 and 7 are still returned, but their name is empty.
    QTest::newRow("arbor day unnamed") << QDate(2010, 4, 5) << 3 << "";
    QTest::newRow("labour day") << QDate(2010, 5, 1) << 4 << "근로자의 날";
    QTest::newRow("memorial") << QDate(2010, 6, 6) << 6 << "현충일";
    QTest::newRow("constitution unnamed") << QDate(2010, 7, 17) << 7 << "";
    QTest::newRow("liberation") << QDate(2010, 8, 15) << 8 << "광복절";
    QTest::newRow("ordinary day") << QDate(2010, 2, 15) << 0 << "";
    QTest::newRow("lunar holiday outside range") << QDate(2044, 1, 30) << 0 << "";
}

void TestSolarLunar::holidays()
{
    QFETCH(QDate, solar);
    const std::uint8_t code = GetHolidayCode(
        std::uint16_t(solar.year()), std::uint16_t(solar.month()), std::uint16_t(solar.day()));
    QTEST(int(code), "code");
    QTEST(GetHolidayName(code), "name");
}

// Years whose rows were corrected: the official dates of Seollal, Buddha's birthday and
// Chuseok (a solar holiday on the same day wins).
void TestSolarLunar::correctedYears_data()
{
    QTest::addColumn<QDate>("seollal");
    QTest::addColumn<QDate>("buddha");
    QTest::addColumn<QDate>("chuseok");

    QTest::newRow("1965") << QDate(1965, 2, 2) << QDate(1965, 5, 8) << QDate(1965, 9, 10);
    QTest::newRow("1966") << QDate(1966, 1, 22) << QDate(1966, 5, 27) << QDate(1966, 9, 29);
    QTest::newRow("1990") << QDate(1990, 1, 27) << QDate(1990, 5, 2) << QDate(1990, 10, 3);
    QTest::newRow("2004") << QDate(2004, 1, 22) << QDate(2004, 5, 26) << QDate(2004, 9, 28);
    QTest::newRow("2005") << QDate(2005, 2, 9) << QDate(2005, 5, 15) << QDate(2005, 9, 18);
    QTest::newRow("2006") << QDate(2006, 1, 29) << QDate(2006, 5, 5) << QDate(2006, 10, 6);
    QTest::newRow("2015") << QDate(2015, 2, 19) << QDate(2015, 5, 25) << QDate(2015, 9, 27);
    QTest::newRow("2016") << QDate(2016, 2, 8) << QDate(2016, 5, 14) << QDate(2016, 9, 15);
    QTest::newRow("2017") << QDate(2017, 1, 28) << QDate(2017, 5, 3) << QDate(2017, 10, 4);
    QTest::newRow("2033") << QDate(2033, 1, 31) << QDate(2033, 5, 6) << QDate(2033, 9, 8);
    QTest::newRow("2036") << QDate(2036, 1, 28) << QDate(2036, 5, 3) << QDate(2036, 10, 4);
    QTest::newRow("2042") << QDate(2042, 1, 22) << QDate(2042, 5, 26) << QDate(2042, 9, 28);
}

void TestSolarLunar::correctedYears()
{
    QFETCH(QDate, seollal);
    QFETCH(QDate, buddha);
    QFETCH(QDate, chuseok);
    const auto code = [](const QDate &d) {
        return int(GetHolidayCode(std::uint16_t(d.year()), std::uint16_t(d.month()),
                                  std::uint16_t(d.day())));
    };
    // 2044 lies outside the lunar table, so only the fixed solar holidays count there.
    const auto expect = [](const QDate &d, int lunarCode) {
        const int solar =
            int(GetHolidayCode(2044, std::uint16_t(d.month()), std::uint16_t(d.day())));
        // A non-zero code for the same month and day in 2044 can only be a solar holiday, and it
        // wins. For 1990, Chuseok on 10-03 therefore expects code 9 rather than 22.
        return solar ? solar : lunarCode;
    };
    QCOMPARE(code(seollal), expect(seollal, 20));
    // The days on either side must give 0 (or their solar code), so a row shifted by one day fails
    // here.
    QCOMPARE(code(seollal.addDays(-1)), expect(seollal.addDays(-1), 0));
    QCOMPARE(code(seollal.addDays(1)), expect(seollal.addDays(1), 0));
    QCOMPARE(code(buddha), expect(buddha, 21));
    QCOMPARE(code(chuseok), expect(chuseok, 22));
    QCOMPARE(code(chuseok.addDays(-1)), expect(chuseok.addDays(-1), 0));
    QCOMPARE(code(chuseok.addDays(1)), expect(chuseok.addDays(1), 0));

    std::uint16_t y, m, d;
    bool leap;
    // Chuseok must still convert to the ordinary 8th month, day 15, even where its holiday code is
    // a solar one.
    QVERIFY(SolarToLunar(chuseok, y, m, d, leap));
    QCOMPARE(int(m), 8);
    QCOMPARE(int(d), 15);
    QVERIFY(!leap);
}

// Day by day the lunar date moves on by one day or starts a new month after day 29 or 30.
void TestSolarLunar::everyDayIsContinuous()
{
    // Starts at the table's first day and compares each following day with the lunar date of the
    // day before.
    QDate day(1881, 1, 30);
    std::uint16_t py, pm, pd;
    bool pleap;
    QVERIFY(SolarToLunar(day, py, pm, pd, pleap));
    int leapMonths = 0;
    for (day = day.addDays(1); day <= QDate(2043, 12, 31); day = day.addDays(1)) {
        std::uint16_t y, m, d;
        bool leap;
        QVERIFY(SolarToLunar(day, y, m, d, leap));
        if (d == pd + 1) {
            QVERIFY(y == py && m == pm && leap == pleap);
        } else {
            // Anything other than the next day number must be day 1 of a new month, and is allowed
            // only right after day 29 or 30.
            QVERIFY2(d == 1 && (pd == 29 || pd == 30), qPrintable(day.toString(Qt::ISODate)));
            if (leap) {
                // A leap month repeats the previous month's number and never directly follows
                // another leap month.
                QVERIFY(m == pm && !pleap);
                ++leapMonths;
            } else if (m == 1) {
                // Month 1 comes only after month 12 and raises the year by one. Any other new
                // month raises the number by one within the same year.
                QVERIFY(pm == 12 && y == py + 1);
            } else {
                QVERIFY(m == pm + 1 && y == py);
            }
        }
        py = y, pm = m, pd = d, pleap = leap;
    }
    int rowsWithLeap = 0;
    for (const TLunarYearRow &row : LunarMonthTable)
        rowsWithLeap += row[12] != 0;
    // Every leap month declared in the table must be entered exactly once during the walk, neither
    // skipped nor entered twice.
    QCOMPARE(leapMonths, rowsWithLeap);
}

QTEST_APPLESS_MAIN(TestSolarLunar)
#include "tst_solarlunar.moc"

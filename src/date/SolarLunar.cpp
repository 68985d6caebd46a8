/*
 * Converts Gregorian dates to lunar ones and names holidays. Each lunar year is a row of 13 digit
 * codes, parsed at compile time. The codes give month lengths, which cYearStarts adds up into the
 * day each year begins, counting 1881-01-30 as day 1. SolarToLunar turns a date into that day
 * count, finds its year by binary search over the starts, then walks the year's months.
 * GetHolidayCode checks fixed solar dates first and only then converts, and GetHolidayName turns
 * the code into display text.
 */
#include "SolarLunar.h"

#include <algorithm>
#include <string_view>

namespace {

// Rows checked against the official Korean calendar; the years 1965, 1966, 1990, 2004, 2005,
// 2006, 2015, 2016, 2017, 2033, 2036 and 2042 differ from older published tables, which put
// some New Year and Chuseok days on the wrong date.
constexpr std::string_view cRows[LunarYearCount] = {
    "1212122322121", "1212121221220", "1121121222120", "2112132122122", "2112112121220", // 1881
    "2121211212120", "2212321121212", "2122121121210", "2122121212120", "1232122121212", // 1886
    "1212121221220", "1121123221222", "1121121212220", "1212112121220", "2121231212121", // 1891
    "2221211212120", "1221212121210", "2123221212121", "2121212212120", "1211212232212", // 1896
    "1211212122210", "2121121212220", "1212132112212", "2212112112210", "2212211212120", // 1901
    "1221412121212", "1212122121210", "2112212122120", "1231212122212", "1211212122210", // 1906
    "2121123122122", "2121121122120", "2212112112120", "2212231212112", "2122121212120", // 1911
    "1212122121210", "2132122122121", "2112121222120", "1211212322122", "1211211221220", // 1916
    "2121121121220", "2122132112122", "1221212121120", "2121221212110", "2122321221212", // 1921
    "1121212212210", "2112121221220", "1231211221222", "1211211212220", "1221123121221", // 1926
    "2221121121210", "2221212112120", "1221241212112", "1212212212120", "1121212212210", // 1931
    "2114121212221", "2112112122210", "2211211412212", "2211211212120", "2212121121210", // 1936
    "2212214112121", "2122122121120", "1212122122120", "1121412122122", "1121121222120", // 1941
    "2112112122120", "2231211212122", "2121211212120", "2212121321212", "2122121121210", // 1946
    "2122121212120", "1212142121212", "1211221221220", "1121121221220", "2114112121222", // 1951
    "1212112121220", "2121211232122", "1221211212120", "1221212121210", "2121223212121", // 1956
    "2121212212120", "1211212212210", "2121321212221", "2121121212220", "1212112112220", // 1961
    "1223211211221", "2212211212120", "1221212321212", "1212122121210", "2112212122120", // 1966
    "1211232122212", "1211212122210", "2121121122210", "2212312112212", "2212112112120", // 1971
    "2212121232112", "2122121212110", "2212122121210", "2112124122121", "2112121221220", // 1976
    "1211211221220", "2121321122122", "2121121121220", "2122112112322", "1221212112120", // 1981
    "1221221212110", "2122123221212", "1121212212210", "2112121221220", "1211231221222", // 1986
    "1211211212220", "1221121121220", "1223212112121", "2221212112120", "1221221232112", // 1991
    "1212212122120", "1121212212210", "2112132212221", "2112112122210", "2211211212210", // 1996
    "2221321121212", "2212121121210", "2212212112120", "1232212121212", "1212122122110", // 2001
    "2121212322122", "1121121222120", "2112112122120", "2211231212122", "2121211212120", // 2006
    "2122121121210", "2124212112121", "2122121212120", "1212121223212", "1211212221210", // 2011
    "2121121221220", "1212132121222", "1212112121220", "2121211212120", "2122321121212", // 2016
    "1221212121210", "2121221212120", "1232121221212", "1211212212210", "2121123212221", // 2021
    "2121121212220", "1212112112220", "1221231211221", "2212211211220", "1212212121210", // 2026
    "2123212212121", "2112122122120", "1211212122232", "1211212122210", "2121121122120", // 2031
    "2212114112212", "2212112112120", "2212121211210", "2212232121211", "2122122121210", // 2036
    "2112122122120", "1231212122122", "1211211221220",                                   // 2041
};

// Each character minus '0' becomes one month code, so every row must hold exactly 13 digits.
// Column 12 is the thirteenth month and holds 0 in twelve-month years.
constexpr std::array<TLunarYearRow, LunarYearCount> fcParseRows()
{
    std::array<TLunarYearRow, LunarYearCount> table{};
    for (int i = 0; i < LunarYearCount; ++i)
        for (int j = 0; j < 13; ++j)
            table[i][j] = std::uint8_t(cRows[i][j] - '0');
    return table;
}

// Codes 1 and 3 are 29 days, and 2 and 4 are 30 days; SolarToLunar treats 1 and 2 as regular
// months and 3 and 4 as leap ones. Any other code, the 0 in column 12 included, adds no days.
constexpr int fcMonthLength(std::uint8_t AValue)
{
    switch (AValue) {
    case 1:
    case 3:
        return 29;
    case 2:
    case 4:
        return 30;
    default:
        return 0;
    }
}

constexpr std::array<TLunarYearRow, LunarYearCount> cTable = fcParseRows();

// Day (1-based, counted from 1881-01-30) on which each lunar year begins.
constexpr std::array<int, LunarYearCount + 1> fcYearStarts()
{
    std::array<int, LunarYearCount + 1> starts{};
    // Day 1 is 1881-01-30, so starts[i + 1] is starts[i] plus year i's length, and the extra last
    // entry is the first day past the table.
    starts[0] = 1;
    for (int i = 0; i < LunarYearCount; ++i) {
        int len = 0;
        for (std::uint8_t v : cTable[i])
            len += fcMonthLength(v);
        starts[i + 1] = starts[i] + len;
    }
    return starts;
}

constexpr std::array<int, LunarYearCount + 1> cYearStarts = fcYearStarts();
// Guards edits to cRows: a single changed month length shifts this total and stops the build.
static_assert(cYearStarts[LunarYearCount] - 1 == 59534, "the lunar years must cover 59534 days");

constexpr bool fcIsLeapYear(int AYear)
{
    return (AYear % 4 == 0 && AYear % 100 != 0) || AYear % 400 == 0;
}

// Day number in the proleptic Gregorian calendar with 0001-01-01 as day 1: whole years before y,
// then whole months before m, then d. For 1881-01-30 it is 1880 × 365 + 470 − 18 + 4 = 686656,
// plus 30 gives 686686, which the assert below ties to LunarBaseDayNumber.
constexpr int fcDayNumber(int y, int m, int d)
{
    constexpr int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int n = (y - 1) * 365 + (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400;
    for (int i = 0; i < m - 1; ++i)
        n += monthDays[i] + (i == 1 && fcIsLeapYear(y) ? 1 : 0);
    return n + d;
}
static_assert(fcDayNumber(1881, 1, 30) == LunarBaseDayNumber);

struct TFixedHoliday
{
    std::uint16_t month;
    std::uint16_t day;
    std::uint8_t code;
};

// Matched by month and day alone, before any lunar conversion, so these hold in every year and win
// over a lunar holiday on the same date.
constexpr TFixedHoliday cSolarHolidays[] = {
    {1, 1, HolidayNewYear},          {3, 1, HolidayIndependenceMovement},
    {4, 5, HolidayArborDay},         {5, 1, HolidayLabourDay},
    {5, 5, HolidayChildrensDay},     {6, 6, HolidayMemorialDay},
    {7, 17, HolidayConstitutionDay}, {8, 15, HolidayLiberationDay},
    {10, 3, HolidayFoundationDay},   {12, 25, HolidayChristmas},
};

} // namespace

// Copy of the parsed rows for other code; the functions here read cTable directly.
const std::array<TLunarYearRow, LunarYearCount> LunarMonthTable = cTable;

bool SolarToLunar(const QDate &ADate, std::uint16_t &AYear, std::uint16_t &AMonth,
                  std::uint16_t &ADay, bool &AisLeap)
{
    // Invalid dates and years outside LunarFirstYear..LunarLastYear give false with the outputs
    // untouched.
    if (!ADate.isValid())
        return false;
    const int y = ADate.year();
    if (y < LunarFirstYear || y > LunarLastYear)
        return false;
    // t is the 1-based day within the table: 1881-01-30 gives 686686 − LunarBaseDayNumber + 1 = 1.
    int t = fcDayNumber(y, ADate.month(), ADate.day()) - LunarBaseDayNumber + 1;
    // 1881-01-01..29 still belong to lunar 1880, which the table does not hold.
    if (t < 1)
        return false;

    // The last year whose first day is not after t.
    const int i =
        int(std::upper_bound(cYearStarts.begin(), cYearStarts.end() - 1, t) - cYearStarts.begin()) -
        1;
    // Now t is the day within lunar year i, again counted from 1; for t = 1, i is 0 and t stays 1.
    t -= cYearStarts[i] - 1;

    const TLunarYearRow &row = cTable[i];
    const int months = row[12] != 0 ? 13 : 12;
    int c = 0;
    int j = 0;
    // Subtracts month lengths until t fits. c counts regular months up to and including the
    // current one, so a leap month carries the number of the regular month before it. With codes
    // 1, 2 and t = 40: 40 exceeds 29, leaving 11, which fits the 30-day second month, giving month
    // 2 day 11.
    for (; j < months; ++j) {
        const std::uint8_t v = row[j];
        if (v == 1 || v == 2)
            ++c;
        const int len = fcMonthLength(v);
        if (len >= t)
            break;
        t -= len;
    }
    AYear = std::uint16_t(LunarFirstYear + i);
    AMonth = std::uint16_t(c);
    ADay = std::uint16_t(t);
    // A leap month is reported only in thirteen-month years.
    AisLeap = months == 13 && (row[j] == 3 || row[j] == 4);
    return true;
}

bool SolarToLunar(TDateTime ADate, std::uint16_t &AYear, std::uint16_t &AMonth, std::uint16_t &ADay,
                  bool &AisLeap)
{
    return SolarToLunar(NQDateTime::toDate(ADate), AYear, AMonth, ADay, AisLeap);
}

std::uint8_t GetHolidayCode(std::uint16_t AYear, std::uint16_t AMonth, std::uint16_t ADay)
{
    for (const TFixedHoliday &h : cSolarHolidays)
        if (h.month == AMonth && h.day == ADay)
            return h.code;

    // Without a valid date in the table's range the conversion fails and the code is 0.
    std::uint16_t ly = 0, lm = 0, ld = 0;
    bool isLeap = false;
    if (!SolarToLunar(QDate(AYear, AMonth, ADay), ly, lm, ld, isLeap))
        return 0;
    // A leap 4th or 8th month counts as well.
    if (lm == 1 && ld == 1)
        return HolidayLunarNewYear;
    if (lm == 4 && ld == 8)
        return HolidayBuddhasBirthday;
    if (lm == 8 && ld == 15)
        return HolidayChuseok;
    return 0;
}

// Code 0 and codes without a case here, such as HolidayArborDay, give an empty string, which
// GetHolidayMonthInfo shows as a plain day.
QString GetHolidayName(std::uint8_t ACode)
{
    switch (ACode) {
    case HolidayNewYear:
        return QStringLiteral("신정");
    case HolidayIndependenceMovement:
        return QStringLiteral("3.1절");
    case HolidayLabourDay:
        return QStringLiteral("근로자의 날");
    case HolidayChildrensDay:
        return QStringLiteral("어린이 날");
    case HolidayMemorialDay:
        return QStringLiteral("현충일");
    case HolidayLiberationDay:
        return QStringLiteral("광복절");
    case HolidayFoundationDay:
        return QStringLiteral("개천절");
    case HolidayChristmas:
        return QStringLiteral("크리스마스");
    case HolidayLunarNewYear:
        return QStringLiteral("설날");
    case HolidayBuddhasBirthday:
        return QStringLiteral("부처님 오신날");
    case HolidayChuseok:
        return QStringLiteral("추석");
    default:
        return QString();
    }
}

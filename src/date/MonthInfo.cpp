/*
 * Fills one month's arrays day by day from the holiday code and name in SolarLunar; a day is bold
 * exactly when its name is non-empty.
 */
#include "MonthInfo.h"

#include "SolarLunar.h"

void GetHolidayMonthInfo(TDateTime dt, TBoldDaysArray &BoldDaysArray, TBoldTextArray &BoldTextArray)
{
    const QDate date = NQDateTime::toDate(dt);
    if (!date.isValid())
        return;
    for (int day = 1; day <= 31; ++day) {
        // Days the month does not have keep what they held.
        if (!QDate::isValid(date.year(), date.month(), day))
            continue;
        const QString text = GetHolidayName(GetHolidayCode(
            std::uint16_t(date.year()), std::uint16_t(date.month()), std::uint16_t(day)));
        // Entry day - 1: day 1 lands in entry 0 and day 31 in entry 30.
        BoldTextArray[day - 1] = text;
        BoldDaysArray[day - 1] = !text.isEmpty();
    }
}

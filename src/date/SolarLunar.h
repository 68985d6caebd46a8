#pragma once

#include "TDateTime.h"

#include <QString>

#include <array>
#include <cstdint>

// Korean lunar calendar for the lunar years 1881 to 2043 and the Korean public holidays.
//
// Each row describes one lunar year, one byte per month in calendar order:
// 0 = no month (13th position of a 12-month year), 1/2 = ordinary month of 29/30 days,
// 3/4 = leap month of 29/30 days.

inline constexpr int LunarFirstYear = 1881;
inline constexpr int LunarLastYear = 2043;
inline constexpr int LunarYearCount = LunarLastYear - LunarFirstYear + 1;
inline constexpr int LunarBaseDayNumber = 686686; // 1881-01-30 with 0001-01-01 as day 1

using TLunarYearRow = std::array<std::uint8_t, 13>;
extern const std::array<TLunarYearRow, LunarYearCount> LunarMonthTable;

// Holiday codes returned by GetHolidayCode (0 = no holiday).
enum : std::uint8_t
{
    HolidayNewYear = 1,
    HolidayIndependenceMovement = 2,
    HolidayArborDay = 3,
    HolidayLabourDay = 4,
    HolidayChildrensDay = 5,
    HolidayMemorialDay = 6,
    HolidayConstitutionDay = 7,
    HolidayLiberationDay = 8,
    HolidayFoundationDay = 9,
    HolidayChristmas = 10,
    HolidayLunarNewYear = 20,
    HolidayBuddhasBirthday = 21,
    HolidayChuseok = 22,
};

// Converts a solar date to the lunar calendar. Returns false and leaves the outputs alone for
// dates before lunar 1881-01-01 (solar 1881-01-30) or after solar 2043-12-31, and for
// invalid dates.
bool SolarToLunar(const QDate &ADate, std::uint16_t &AYear, std::uint16_t &AMonth,
                  std::uint16_t &ADay, bool &AisLeap);
// The time of day of ADate is ignored.
bool SolarToLunar(TDateTime ADate, std::uint16_t &AYear, std::uint16_t &AMonth, std::uint16_t &ADay,
                  bool &AisLeap);

std::uint8_t GetHolidayCode(std::uint16_t AYear, std::uint16_t AMonth, std::uint16_t ADay);
QString GetHolidayName(std::uint8_t ACode);

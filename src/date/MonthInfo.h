#pragma once

#include "TDateTime.h"

#include <QString>

#include <array>
#include <functional>

// Per-day facts of one month; entry 0 stands for day 1.
using TBoldDaysArray = std::array<bool, 31>;
using TBoldTextArray = std::array<QString, 31>;

// Fills, for the month of the given date, which days are bold and which text each day carries.
using GetMonthInfoFunc =
    std::function<void(TDateTime dt, TBoldDaysArray &BoldDaysArray, TBoldTextArray &BoldTextArray)>;

// The default provider: Korean public holidays, bold exactly when they have a name.
void GetHolidayMonthInfo(TDateTime dt, TBoldDaysArray &BoldDaysArray,
                         TBoldTextArray &BoldTextArray);

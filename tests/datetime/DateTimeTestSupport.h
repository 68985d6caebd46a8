#pragma once

#include "TDateTime.h"

#include <QLocale>

// Korean locale and a fixed "now" (2010-02-10 09:00) for the calendar tests.
inline void pcPinKoreanCalendar()
{
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    NQDateTime::setNowSource([] { return QDateTime(QDate(2010, 2, 10), QTime(9, 0)); });
}

inline TDateTime fcDay(int y, int m, int d)
{
    return NQDateTime::fromDate(QDate(y, m, d));
}

inline QDate fcQDate(TDateTime AValue)
{
    return NQDateTime::toDate(AValue);
}

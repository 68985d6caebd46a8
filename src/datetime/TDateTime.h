#pragma once

#include <QDateTime>

// Dates and times as days since 1899-12-30 (local time), the fraction being the time of day.
using TDateTime = double;

namespace NQDateTime {

inline const QDate &epochDate()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

inline TDateTime fromDate(const QDate &ADate)
{
    return double(epochDate().daysTo(ADate));
}

inline TDateTime fromQDateTime(const QDateTime &AValue)
{
    const QTime t = AValue.time();
    return fromDate(AValue.date()) + double(t.msecsSinceStartOfDay()) / 86400000.0;
}

// Negative values count days back with a positive time fraction, as the original type does.
inline QDate toDate(TDateTime AValue)
{
    return epochDate().addDays(qint64(AValue));
}

inline QDateTime toQDateTime(TDateTime AValue)
{
    const qint64 days = qint64(AValue);
    double frac = AValue - double(days);
    if (frac < 0)
        frac = -frac;
    const int ms = qBound(0, int(frac * 86400000.0 + 0.5), 86399999);
    return QDateTime(epochDate().addDays(days), QTime::fromMSecsSinceStartOfDay(ms));
}

inline TDateTime now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

} // namespace NQDateTime

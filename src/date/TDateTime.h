#pragma once

#include <QDateTime>

#include <cmath>
#include <functional>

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
    const double days = fromDate(AValue.date());
    const double frac = double(AValue.time().msecsSinceStartOfDay()) / 86400000.0;
    // Before the epoch the fraction still counts forward in the day, away from zero.
    return days < 0 ? days - frac : days + frac;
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

// The source of "now": the system clock unless a test or host installs another one.
using TNowFunction = std::function<QDateTime()>;

inline TNowFunction &nowSource()
{
    static TNowFunction source;
    return source;
}

// An empty function restores the system clock.
inline void setNowSource(TNowFunction ASource)
{
    nowSource() = std::move(ASource);
}

inline QDateTime currentDateTime()
{
    const TNowFunction &source = nowSource();
    return source ? source() : QDateTime::currentDateTime();
}

inline TDateTime now()
{
    return fromQDateTime(currentDateTime());
}

// The whole day of a value: its day count truncated toward zero.
inline TDateTime wholeDay(TDateTime AValue)
{
    return std::trunc(AValue);
}

} // namespace NQDateTime

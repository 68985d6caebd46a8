#pragma once

#include "TDateTime.h"

#include <QString>

// A memo's alarm. A new registry entry starts with every field zero or empty.
struct TAlarm
{
    int nMode = 0;
    TDateTime dt = 0;
    int nDisplayType = 0;
    bool isEnableSound = false;
    QString strSoundFile;
};

namespace NQAlarmText {

// The stored form of an alarm time, the same on every machine: the Korean regional short date
// and long time ("2010-04-27 오후 3:25:00"); the time is left out at exactly midnight.
QString fcDateTimeToStr(TDateTime ADateTime);
// Reads that form (also with a 24-hour time or AM/PM), and the machine's regional form that
// earlier builds wrote; false when it cannot.
bool fcStrToDateTime(const QString &AText, TDateTime &AResult_ref);

} // namespace NQAlarmText

namespace NQAlarmCheck {

// Whether the alarm rings in the minute of ANow (seconds take no part): the fields its mode
// compares agree, and for the repeating modes that minute is not before the alarm's own.
bool fcIsDue(const TAlarm &AAlarm, const QDateTime &ANow);

} // namespace NQAlarmCheck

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

// The stored form of an alarm time: the regional short date, a blank and the long time;
// the time is left out at exactly midnight.
QString fcDateTimeToStr(TDateTime ADateTime);
// Reads that form back with the current regional formats; false when it cannot.
bool fcStrToDateTime(const QString &AText, TDateTime &AResult_ref);

} // namespace NQAlarmText

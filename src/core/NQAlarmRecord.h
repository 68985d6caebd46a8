#pragma once

#include "TAlarm.h"

#include <QDomElement>

// A memo's alarm as the list document carries it: the AlarmInfo child of the memo's element.
namespace NQAlarmRecord {

// Writes the alarm into AxmlMemo's AlarmInfo, adding that element when missing.
void pcWrite(const TAlarm &AAlarm, QDomElement AxmlMemo);
// Reads AxmlMemo's AlarmInfo; without one the record is left as it is. A time that cannot be
// read switches the alarm off rather than ringing at a guessed time.
void pcRead(const QDomElement &AxmlMemo, TAlarm &AAlarm_ref);

} // namespace NQAlarmRecord

#pragma once

#include <QDate>
#include <QString>

// The alarm dialog's texts: the time as the user reads it and the one-line summary.
namespace NQAlarmSummary {

constexpr int ciModeCount = 7; // "알림 사용 안함" to "매년 알림"

// "오전 12시 5분" for 0:05, "오후 12시 30분" for 12:30.
QString fcTimeText(int AnHour, int AnMinute);
// The summary line of a mode for a date and a time text (fcTimeText); a mode outside 1 to 6
// has no alarm.
QString fcSummaryText(int AnMode, const QDate &ADate, const QString &AstrTime);

} // namespace NQAlarmSummary

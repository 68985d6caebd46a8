/*
 * Builds the alarm dialog's Korean texts from plain numbers, with no locale lookup. One is a
 * 12-hour time with a morning or afternoon word. The other is a summary sentence made of a
 * zero-padded date, that time text and a tail chosen by mode.
 */
#include "NQAlarmSummary.h"

namespace NQAlarmSummary {

QString fcTimeText(int AnHour, int AnMinute)
{
    const bool isAfternoon = AnHour >= 12;
    int nHour = isAfternoon ? AnHour - 12 : AnHour;
    // Hours 1 to 11 keep their number, and 13 becomes 1 in the afternoon.
    if (nHour == 0)
        nHour = 12;
    return QStringLiteral("%1 %2시 %3분")
        .arg(isAfternoon ? QStringLiteral("오후") : QStringLiteral("오전"))
        .arg(nHour)
        .arg(AnMinute);
}

QString fcSummaryText(int AnMode, const QDate &ADate, const QString &AstrTime)
{
    static const char *const cTails[ciModeCount] = {
        nullptr,
        "에 한번만 알림이 지정되었습니다.",
        " 이후에 매시간 알림이 지정되었습니다.",
        " 이후에 매일 알림이 지정되었습니다.",
        " 이후에 매주 알림이 지정되었습니다.",
        " 이후에 매월 알림이 지정되었습니다.",
        " 이후에 매년 알림이 지정되었습니다.",
    };
    // This guard means the null first entry of cTails is never read, whether for mode 0 or for any
    // value out of range.
    if (AnMode < 1 || AnMode >= ciModeCount)
        return QStringLiteral("알림 기능이 지정되지 않았습니다.");
    // Fixed Korean pattern, whatever the regional settings say.
    const QString strDate = QStringLiteral("%1년 %2월 %3일 ")
                                .arg(ADate.year(), 4, 10, QLatin1Char('0'))
                                .arg(ADate.month(), 2, 10, QLatin1Char('0'))
                                .arg(ADate.day(), 2, 10, QLatin1Char('0'));
    return strDate + AstrTime + QString::fromUtf8(cTails[AnMode]);
}

} // namespace NQAlarmSummary

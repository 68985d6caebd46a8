#include "TAlarm.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// Qt's long time format carries a time-zone name the regional time format does not have.
QString longTimeFormat()
{
    QString fmt = QLocale::system().timeFormat(QLocale::LongFormat);
    fmt.remove(QLatin1Char('t'));
    return fmt.trimmed();
}

// A two-digit year would read back as 19xx, so the stored form always carries four digits.
QString shortDateFormat()
{
    QString fmt = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!fmt.contains(QLatin1String("yyyy")))
        fmt.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return fmt;
}
} // namespace

namespace {
const QString kAm = QStringLiteral("오전");
const QString kPm = QStringLiteral("오후");

// "2010-04-27", "2010-04-27 오후 3:25:00", "2010-04-27 15:25:00", "2010-04-27 3:25:00 PM".
bool readKoreanForm(const QString &AText, QDateTime &AResult_ref)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})[-./](\\d{1,2})[-./](\\d{1,2})\\.?"
                       "(?:\\s+(오전|오후|AM|PM)?\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*("
                       "오전|오후|AM|PM)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(AText);
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return false;
    int hour = m.captured(5).toInt();
    const QString half = (m.captured(4) + m.captured(8)).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return false;
        const bool isPm = half == kPm || half == QLatin1String("PM");
        hour = hour % 12 + (isPm ? 12 : 0);
    }
    const QTime time(hour, m.captured(6).toInt(), m.captured(7).toInt());
    if (!m.captured(5).isEmpty() && !time.isValid())
        return false;
    AResult_ref = QDateTime(date, m.captured(5).isEmpty() ? QTime(0, 0) : time);
    return true;
}
} // namespace

namespace NQAlarmText {

// One form on every machine: the Korean regional short date and long time, which is also
// what lists from the original program hold. Midnight leaves the time out, as that did.
QString fcDateTimeToStr(TDateTime ADateTime)
{
    const QDateTime value = NQDateTime::toQDateTime(ADateTime);
    QString text = value.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QTime time = value.time();
    if (time != QTime(0, 0)) {
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        text += QStringLiteral(" %1 %2:%3:%4")
                    .arg(time.hour() < 12 ? kAm : kPm)
                    .arg(hour12)
                    .arg(time.minute(), 2, 10, QLatin1Char('0'))
                    .arg(time.second(), 2, 10, QLatin1Char('0'));
    }
    return text;
}

bool fcStrToDateTime(const QString &AText, TDateTime &AResult_ref)
{
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return false;
    QDateTime korean;
    if (readKoreanForm(text, korean)) {
        AResult_ref = NQDateTime::fromQDateTime(korean);
        return true;
    }
    // Lists written by earlier builds of this program used the machine's regional formats.
    const QLocale locale = QLocale::system();
    const QDateTime both =
        locale.toDateTime(text, shortDateFormat() + QLatin1Char(' ') + longTimeFormat());
    if (both.isValid()) {
        AResult_ref = NQDateTime::fromQDateTime(both);
        return true;
    }
    const QDate date = locale.toDate(text, shortDateFormat());
    if (date.isValid()) {
        AResult_ref = NQDateTime::fromDate(date);
        return true;
    }
    return false;
}

} // namespace NQAlarmText

namespace NQAlarmCheck {

namespace {
QDateTime wholeMinute(const QDateTime &AValue)
{
    const QTime t = AValue.time();
    return QDateTime(AValue.date(), QTime(t.hour(), t.minute()));
}
} // namespace

bool fcIsDue(const TAlarm &AAlarm, const QDateTime &ANow)
{
    const QDateTime now = wholeMinute(ANow);
    const QDateTime at = wholeMinute(NQDateTime::toQDateTime(AAlarm.dt));
    const bool isMinute = now.time().minute() == at.time().minute();
    const bool isHourMinute = isMinute && now.time().hour() == at.time().hour();
    // Comparing single fields here would skip, say, a daily alarm from 1 to 26 May when it
    // was set on 27 April; the whole date and time says whether it has begun.
    const bool hasBegun = now >= at;
    const QDate n = now.date();
    const QDate a = at.date();
    switch (AAlarm.nMode) {
    case 1:
        return n == a && isHourMinute;
    case 2:
        return isMinute && hasBegun;
    case 3:
        return isHourMinute && hasBegun;
    case 4:
        return n.dayOfWeek() == a.dayOfWeek() && isHourMinute && hasBegun;
    case 5:
        return n.day() == a.day() && isHourMinute && hasBegun;
    case 6:
        return n.month() == a.month() && n.day() == a.day() && isHourMinute && hasBegun;
    default:
        return false;
    }
}

} // namespace NQAlarmCheck

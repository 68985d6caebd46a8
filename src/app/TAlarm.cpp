#include "TAlarm.h"

#include <QLocale>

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

namespace NQAlarmText {

QString fcDateTimeToStr(TDateTime ADateTime)
{
    const QDateTime value = NQDateTime::toQDateTime(ADateTime);
    const QLocale locale = QLocale::system();
    QString text = locale.toString(value.date(), shortDateFormat());
    if (value.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(value.time(), longTimeFormat());
    return text;
}

bool fcStrToDateTime(const QString &AText, TDateTime &AResult_ref)
{
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return false;
    const QLocale locale = QLocale::system();
    const QDateTime both = locale.toDateTime(text, shortDateFormat() + QLatin1Char(' ') +
                                                       longTimeFormat());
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

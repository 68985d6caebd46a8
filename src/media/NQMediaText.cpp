/*
 * Free-standing text helpers for the media engine; each function works on its argument alone and
 * keeps no state.
 */
#include "NQMediaText.h"

#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace NQMediaText {

QString ExtractFileExt(const QString &AsFileName)
{
    // Only a dot after the last slash counts: "dir.v1/readme" gives "" and "a/b.tar.gz" gives
    // ".gz". When neither character occurs, both indexes are -1 and the result is empty.
    const int iDot = AsFileName.lastIndexOf(QLatin1Char('.'));
    const int iSep = AsFileName.lastIndexOf(QLatin1Char('/'));
    return iDot > iSep ? AsFileName.mid(iDot) : QString();
}

QStringList SplitCommaText(const QString &AsText)
{
    QStringList lst;
    int i = 0;
    const int n = AsText.size();
    // Every character at or below a space, control characters included, counts as blank.
    auto skipBlanks = [&] {
        while (i < n && AsText.at(i) <= QLatin1Char(' '))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString strItem;
        if (AsText.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (AsText.at(i) == QLatin1Char('"')) {
                    // A doubled quote inside a quoted item yields one literal quote, so "a""b"
                    // gives a"b.
                    if (i + 1 < n && AsText.at(i + 1) == QLatin1Char('"')) {
                        strItem += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                strItem += AsText.at(i++);
            }
        } else {
            // An unquoted item ends at the first blank or comma, so "a b" gives two items and
            // "a,,b" gives a, an empty item, and b.
            while (i < n && AsText.at(i) > QLatin1Char(' ') && AsText.at(i) != QLatin1Char(','))
                strItem += AsText.at(i++);
        }
        lst.append(strItem);
        skipBlanks();
        if (i < n && AsText.at(i) == QLatin1Char(',')) {
            ++i;
            skipBlanks();
            // A trailing comma adds one empty item: "a," gives "a" and "". Empty or all-blank
            // input gives an empty list.
            if (i == n)
                lst.append(QString());
        }
    }
    return lst;
}

QString FloatToStr(double AdbValue)
{
    // The default locale decides the decimal separator; 'g' with precision 15 keeps up to 15
    // significant digits and drops trailing zeros.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(AdbValue, 'g', 15);
}

QString FileURI(const QString &AsURL)
{
    return AsURL.contains(QStringLiteral("://"))
               ? AsURL
               : QUrl::fromLocalFile(QFileInfo(AsURL).absoluteFilePath()).toString();
}

} // namespace NQMediaText

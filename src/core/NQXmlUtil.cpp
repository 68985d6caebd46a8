/*
 * Filters text down to the characters XML 1.0 allows and sets, removes and reads element
 * attributes whose names are matched without regard to letter case. Text is walked by code point,
 * so a proper surrogate pair is judged as one character and a lone surrogate is judged, and
 * dropped, by itself. Setting an attribute first deletes its other spellings, then stores the
 * filtered value.
 */
#include "NQXmlUtil.h"

#include <QDomNamedNodeMap>
#include <QStringList>

namespace {
bool isXmlChar(char32_t ACode)
{
    // Below 0x20, only tab, line feed and carriage return pass.
    if (ACode < 0x20)
        return ACode == 0x09 || ACode == 0x0A || ACode == 0x0D;
    // Paired surrogates arrive already combined, so any code in this range is a lone one.
    if (ACode >= 0xD800 && ACode <= 0xDFFF)
        return false; // a surrogate that is not part of a pair
    return ACode != 0xFFFE && ACode != 0xFFFF;
}

// Calls AVisit for every code point; an unpaired surrogate comes as itself.
template <typename F> void forEachCodePoint(const QString &AText, F AVisit)
{
    const qsizetype n = AText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = AText.at(i);
        // A low surrogate before a high one, or a high one at the end, is visited alone with
        // length 1.
        if (c.isHighSurrogate() && i + 1 < n && AText.at(i + 1).isLowSurrogate()) {
            AVisit(QChar::surrogateToUcs4(c, AText.at(i + 1)), i, 2);
            ++i;
        } else {
            AVisit(char32_t(c.unicode()), i, 1);
        }
    }
}
} // namespace

namespace NQXmlUtil {

bool fcIsXmlSafe(const QString &AText)
{
    // There is no early exit: the scan runs to the end, but the result stays false after the first
    // bad character.
    bool isSafe = true;
    forEachCodePoint(AText,
                     [&](char32_t ACode, qsizetype, int) { isSafe = isSafe && isXmlChar(ACode); });
    return isSafe;
}

QString fcXmlSafe(const QString &AText)
{
    if (fcIsXmlSafe(AText))
        return AText;
    QString out;
    out.reserve(AText.size());
    forEachCodePoint(AText, [&](char32_t ACode, qsizetype AIndex, int ALength) {
        // Copying the original units keeps a pair whole; for example, "a", U+0001, "b" becomes
        // "ab".
        if (isXmlChar(ACode))
            out.append(AText.mid(AIndex, ALength));
    });
    return out;
}

namespace {
// The names of the element's attributes that equal AName but for letter case.
QStringList fcSpellings(const QDomElement &AElement, const QString &AName)
{
    const QDomNamedNodeMap attrs = AElement.attributes();
    QStringList names;
    for (int i = 0; i < attrs.count(); ++i) {
        const QString name = attrs.item(i).nodeName();
        // The exact spelling matches as well; pcSetAttribute keeps it and pcRemoveAttribute drops
        // it.
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            names.append(name);
    }
    return names;
}
} // namespace

void pcSetAttribute(QDomElement &AElement, const QString &AName, const QString &AValue)
{
    // Example: with "visible" and "VISIBLE" present, setting "Visible" removes both, then adds
    // "Visible".
    for (const QString &name : fcSpellings(AElement, AName))
        if (name != AName)
            AElement.removeAttribute(name);
    AElement.setAttribute(AName, fcXmlSafe(AValue));
}

void pcRemoveAttribute(QDomElement &AElement, const QString &AName)
{
    for (const QString &name : fcSpellings(AElement, AName))
        AElement.removeAttribute(name);
}

void pcSetAttribute(QDomElement &AElement, const QString &AName, int AValue)
{
    pcSetAttribute(AElement, AName, QString::number(AValue));
}

TNQValueList fcAttributes(const QDomElement &AElement)
{
    TNQValueList values;
    const QDomNamedNodeMap attrs = AElement.attributes();
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        // All attributes are taken, including those of other programs and every spelling of a
        // name.
        values.Add(a.name(), a.value());
    }
    return values;
}

} // namespace NQXmlUtil

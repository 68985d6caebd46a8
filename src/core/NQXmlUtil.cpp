#include "NQXmlUtil.h"

#include <QDomNamedNodeMap>
#include <QStringList>

namespace {
bool isXmlChar(char32_t ACode)
{
    if (ACode < 0x20)
        return ACode == 0x09 || ACode == 0x0A || ACode == 0x0D;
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
        if (isXmlChar(ACode))
            out.append(AText.mid(AIndex, ALength));
    });
    return out;
}

void pcSetAttribute(QDomElement &AElement, const QString &AName, const QString &AValue)
{
    const QDomNamedNodeMap attrs = AElement.attributes();
    QStringList others;
    for (int i = 0; i < attrs.count(); ++i) {
        const QString name = attrs.item(i).nodeName();
        if (name != AName && name.compare(AName, Qt::CaseInsensitive) == 0)
            others.append(name);
    }
    for (const QString &name : std::as_const(others))
        AElement.removeAttribute(name);
    AElement.setAttribute(AName, fcXmlSafe(AValue));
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
        values.Add(a.name(), a.value());
    }
    return values;
}

} // namespace NQXmlUtil

#pragma once

#include "TNQValueList.h"

#include <QDomElement>
#include <QString>

// What the program writes into the list document goes through here, so that the file it
// writes can always be read back.
namespace NQXmlUtil {

// The text without the characters XML 1.0 cannot hold: control characters other than tab,
// line feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF.
QString fcXmlSafe(const QString &AText);
bool fcIsXmlSafe(const QString &AText);

// Sets an attribute under the program's own spelling. The list is read without regard to
// letter case, so other spellings of the name are removed: otherwise an old "visible" would
// stay beside the new "Visible", and which one a later read found would be chance.
void pcSetAttribute(QDomElement &AElement, const QString &AName, const QString &AValue);
void pcSetAttribute(QDomElement &AElement, const QString &AName, int AValue);
// The same for the program's own names, written as plain literals.
inline void pcSetAttribute(QDomElement &AElement, const char *AName, const QString &AValue)
{
    pcSetAttribute(AElement, QString::fromLatin1(AName), AValue);
}
inline void pcSetAttribute(QDomElement &AElement, const char *AName, int AValue)
{
    pcSetAttribute(AElement, QString::fromLatin1(AName), AValue);
}
// Removes the attribute in every spelling of its name.
void pcRemoveAttribute(QDomElement &AElement, const QString &AName);

// The element's attributes as they stand, for lookups that ignore letter case.
TNQValueList fcAttributes(const QDomElement &AElement);

} // namespace NQXmlUtil

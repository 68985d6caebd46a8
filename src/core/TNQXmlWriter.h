#pragma once

#include <QByteArray>

class QDomDocument;

// Writes the memo list with a stable layout: attributes in the order the program writes them
// (unknown ones after, by name), so that an unchanged document always gives the same bytes.
namespace TNQXmlWriter {

QByteArray fcToBytes(const QDomDocument &ADocument);

} // namespace TNQXmlWriter

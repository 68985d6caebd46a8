#include "TNQXmlWriter.h"

#include "NQListNames.h"
#include "NQXmlUtil.h"

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QXmlStreamReader>

#include <algorithm>

namespace {
// Indentation stops growing here: a deeply nested list would otherwise be written back with
// the square of its depth in blanks.
constexpr int kMaxIndent = 16;

struct TKnownName
{
    QString name;
    QByteArray utf8;
};
using TKnownNames = QList<TKnownName>;

TKnownNames names(std::span<const QLatin1String> AOrder)
{
    TKnownNames list;
    for (const QLatin1String n : AOrder)
        list.append({QString(n), QByteArray(n.data(), n.size())});
    return list;
}

// The order in which the program's own elements carry their attributes, converted once.
const TKnownNames &knownOrder(const QString &ATagName)
{
    static const QHash<QString, TKnownNames> known = [] {
        QHash<QString, TKnownNames> all;
        for (const NQListNames::TElement &element : NQListNames::kElements)
            all.insert(QString(element.tag), names(element.order));
        return all;
    }();
    static const TKnownNames none;
    const auto found = known.constFind(ATagName);
    return found == known.constEnd() ? none : *found;
}

// Appends text with the characters XML reserves escaped; attribute values also keep their
// quotes and line breaks.
void appendEscaped(QByteArray &AOut, const QString &AText, bool AisAttribute)
{
    const QByteArray utf8 = NQXmlUtil::fcXmlSafe(AText).toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&':
            AOut += "&amp;";
            break;
        case '<':
            AOut += "&lt;";
            break;
        case '>':
            AOut += "&gt;";
            break;
        case '"':
            AOut += AisAttribute ? "&quot;" : "\"";
            break;
        case '\n':
            AOut += AisAttribute ? "&#10;" : "\n";
            break;
        case '\r':
            AOut += "&#13;";
            break;
        case '\t':
            AOut += AisAttribute ? "&#9;" : "\t";
            break;
        default:
            AOut += c;
        }
    }
}

void appendAttribute(QByteArray &AOut, const QByteArray &AName, const QString &AValue)
{
    AOut += ' ';
    AOut += AName;
    AOut += "=\"";
    appendEscaped(AOut, AValue, true);
    AOut += '"';
}

void writeAttributes(QByteArray &AOut, const QDomElement &AElement)
{
    // Looking the program's own names up is cheap; walking the map by index is quadratic,
    // so it is done only for elements that carry attributes of others.
    const QDomNamedNodeMap attrs = AElement.attributes();
    const int total = attrs.count();
    int written = 0;
    const TKnownNames &known = knownOrder(AElement.tagName());
    for (const TKnownName &k : known) {
        if (written == total)
            return;
        if (!AElement.hasAttribute(k.name))
            continue;
        appendAttribute(AOut, k.utf8, AElement.attribute(k.name));
        ++written;
    }
    if (written == total)
        return;
    QList<QDomAttr> others;
    for (int i = 0; i < total; ++i) {
        const QDomAttr attr = attrs.item(i).toAttr();
        if (std::none_of(known.begin(), known.end(),
                         [&](const TKnownName &k) { return k.name == attr.name(); }))
            others.append(attr);
    }
    std::sort(others.begin(), others.end(),
              [](const QDomAttr &a, const QDomAttr &b) { return a.name() < b.name(); });
    for (const QDomAttr &attr : others)
        appendAttribute(AOut, attr.name().toUtf8(), attr.value());
}

// A comment may not hold "--" nor end in "-".
QByteArray safeComment(const QString &AText)
{
    QString text = NQXmlUtil::fcXmlSafe(AText);
    while (text.contains(QLatin1String("--")))
        text.replace(QLatin1String("--"), QLatin1String("- -"));
    if (text.endsWith(QLatin1Char('-')))
        text += QLatin1Char(' ');
    return text.toUtf8();
}

// The instruction as written, or empty when the reader would not give it back as it is: the
// reader lets some targets that are no XML name through when no data follows them ("<?{x?>"),
// but refuses the same target followed by a blank, and the file would then not load at all.
QByteArray fcInstructionText(const QDomProcessingInstruction &APi)
{
    const QString target = APi.target();
    if (target.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return {}; // the declaration, written at the top
    const QString data =
        NQXmlUtil::fcXmlSafe(APi.data()).replace(QLatin1String("?>"), QLatin1String("? >"));
    const QByteArray text = QStringLiteral("<?%1 %2?>").arg(target, data).toUtf8();
    QXmlStreamReader reader(text + "<r/>");
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::ProcessingInstruction) {
    }
    if (reader.hasError() || reader.processingInstructionTarget() != target ||
        reader.processingInstructionData() != data)
        return {};
    return text;
}

bool hasText(const QDomNode &ANode)
{
    for (QDomNode child = ANode.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.isText() || child.isCDATASection())
            return true;
    return false;
}

// Elements holding only elements are indented one blank per level; an element with text
// inside is written on one line so that its text comes back exactly as it was.
void writeNode(QByteArray &AOut, const QDomNode &ANode, int ALevel, bool AisInline)
{
    const auto newLine = [&] {
        if (AisInline)
            return;
        AOut += '\n';
        AOut += QByteArray(std::min(ALevel, kMaxIndent), ' ');
    };
    switch (ANode.nodeType()) {
    case QDomNode::ElementNode: {
        const QDomElement element = ANode.toElement();
        newLine();
        AOut += '<';
        AOut += element.tagName().toUtf8();
        writeAttributes(AOut, element);
        if (!element.hasChildNodes()) {
            AOut += "/>";
            break;
        }
        AOut += '>';
        const bool isInline = AisInline || hasText(element);
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
            writeNode(AOut, child, ALevel + 1, isInline);
        if (!isInline) {
            AOut += '\n';
            AOut += QByteArray(std::min(ALevel, kMaxIndent), ' ');
        }
        AOut += "</";
        AOut += element.tagName().toUtf8();
        AOut += '>';
        break;
    }
    case QDomNode::TextNode:
        appendEscaped(AOut, ANode.nodeValue(), false);
        break;
    case QDomNode::CDATASectionNode:
        AOut += "<![CDATA[";
        // A "]]>" inside would end the section early: split it across two sections.
        AOut += NQXmlUtil::fcXmlSafe(ANode.nodeValue())
                    .replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"))
                    .toUtf8();
        AOut += "]]>";
        break;
    case QDomNode::CommentNode:
        newLine();
        AOut += "<!--";
        AOut += safeComment(ANode.nodeValue());
        AOut += "-->";
        break;
    case QDomNode::ProcessingInstructionNode: {
        const QByteArray text = fcInstructionText(ANode.toProcessingInstruction());
        if (text.isEmpty())
            break;
        newLine();
        AOut += text;
        break;
    }
    default:
        break;
    }
}
} // namespace

namespace TNQXmlWriter {

QByteArray fcToBytes(const QDomDocument &ADocument)
{
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    bytes.reserve(64 * 1024);
    for (QDomNode node = ADocument.firstChild(); !node.isNull(); node = node.nextSibling())
        writeNode(bytes, node, 0, false);
    bytes += '\n';
    return bytes;
}

} // namespace TNQXmlWriter

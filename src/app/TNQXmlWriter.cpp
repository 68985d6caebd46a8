/*
 * Writes a DOM document out as indented XML bytes, with each element's attributes in a fixed order
 * rather than the order the DOM's attribute map happens to hold. fcToBytes walks the document's
 * top-level nodes and hands each to writeNode, which recurses through children. writeNode calls
 * writeAttributes for each element: the program's own names go first in knownOrder's sequence,
 * then any other attributes sorted by name.
 */
#include "TNQXmlWriter.h"

#include <QBuffer>
#include <QDomDocument>
#include <QStringList>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {
// The order in which the program's own elements carry their attributes.
const QStringList &knownOrder()
{
    // Built once on the first call and shared by every later call.
    static const QStringList order = {
        // Memo
        QStringLiteral("CreateDateTime"), QStringLiteral("Caption"), QStringLiteral("Visible"),
        QStringLiteral("Trans"),
        // FormInfo
        QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
        QStringLiteral("Height"), QStringLiteral("AlphaBlendValue"),
        QStringLiteral("AutoScrollTimer"), QStringLiteral("AutoScrollRange"),
        QStringLiteral("AutoScrollMode"), QStringLiteral("Color"), QStringLiteral("OuterLineMode"),
        QStringLiteral("OuterColor"), QStringLiteral("Stay"), QStringLiteral("TitleBarOnTop"),
        QStringLiteral("AutoHide"), QStringLiteral("MiniMode"), QStringLiteral("AlphaBlend"),
        QStringLiteral("AutoScroll"), QStringLiteral("Magnetic"),
        QStringLiteral("VerticalScrollerBar"), QStringLiteral("ReadOnly"),
        QStringLiteral("VerticalScrollerPos"), QStringLiteral("HorizontalScrollerPos"),
        QStringLiteral("FileName"),
        // AlarmInfo
        QStringLiteral("AlarmMode"), QStringLiteral("AlarmDateTime"),
        QStringLiteral("AlarmDisplayType"), QStringLiteral("SoundEnable"),
        QStringLiteral("SoundFile")};
    return order;
}

void writeAttributes(QXmlStreamWriter &AWriter, const QDomElement &AElement)
{
    // Looking the program's own names up is cheap; walking the map by index is quadratic,
    // so it is done only for elements that carry attributes of others.
    const QDomNamedNodeMap attrs = AElement.attributes();
    const int total = attrs.count();
    int written = 0;
    // Stops as soon as every attribute is out, so an element holding only known names never
    // reaches the index walk below.
    for (const QString &name : knownOrder()) {
        if (written == total)
            return;
        if (!AElement.hasAttribute(name))
            continue;
        AWriter.writeAttribute(name, AElement.attribute(name));
        ++written;
    }
    if (written == total)
        return;
    // Only unknown names are collected here, since the known ones were already written. Example:
    // attributes Top, Zed, Left come out as Left, Top, Zed.
    QList<QDomAttr> others;
    for (int i = 0; i < total; ++i) {
        const QDomAttr attr = attrs.item(i).toAttr();
        if (!knownOrder().contains(attr.name()))
            others.append(attr);
    }
    // Sorting by name gives the foreign attributes a fixed order too.
    std::sort(others.begin(), others.end(),
              [](const QDomAttr &a, const QDomAttr &b) { return a.name() < b.name(); });
    for (const QDomAttr &attr : others)
        AWriter.writeAttribute(attr.name(), attr.value());
}

void writeNode(QXmlStreamWriter &AWriter, const QDomNode &ANode)
{
    switch (ANode.nodeType()) {
    case QDomNode::ElementNode: {
        const QDomElement element = ANode.toElement();
        // A childless element is written self-closing. In both branches the attributes must follow
        // right after the element is opened, because the writer attaches them to the element it
        // has just opened.
        if (!element.hasChildNodes()) {
            AWriter.writeEmptyElement(element.tagName());
            writeAttributes(AWriter, element);
            break;
        }
        AWriter.writeStartElement(element.tagName());
        writeAttributes(AWriter, element);
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
            writeNode(AWriter, child);
        AWriter.writeEndElement();
        break;
    }
    case QDomNode::TextNode:
        AWriter.writeCharacters(ANode.nodeValue());
        break;
    case QDomNode::CDATASectionNode:
        AWriter.writeCDATA(ANode.nodeValue());
        break;
    case QDomNode::CommentNode:
        AWriter.writeComment(ANode.nodeValue());
        break;
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction pi = ANode.toProcessingInstruction();
        // The source's own xml declaration is skipped because writeStartDocument has already
        // written one.
        if (pi.target().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
            AWriter.writeProcessingInstruction(pi.target(), pi.data());
        break;
    }
    // Any other node type, such as a document type, is left out of the output.
    default:
        break;
    }
}
} // namespace

namespace TNQXmlWriter {

QByteArray fcToBytes(const QDomDocument &ADocument)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    // Indents each nesting level by one space.
    writer.setAutoFormattingIndent(1);
    writer.writeStartDocument();
    for (QDomNode node = ADocument.firstChild(); !node.isNull(); node = node.nextSibling())
        writeNode(writer, node);
    writer.writeEndDocument();
    return bytes;
}

} // namespace TNQXmlWriter

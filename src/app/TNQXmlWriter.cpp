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

int rank(const QString &AName)
{
    const int at = int(knownOrder().indexOf(AName));
    return at < 0 ? int(knownOrder().size()) : at;
}

void writeAttributes(QXmlStreamWriter &AWriter, const QDomElement &AElement)
{
    const QDomNamedNodeMap attrs = AElement.attributes();
    QList<QDomAttr> list;
    for (int i = 0; i < attrs.count(); ++i)
        list.append(attrs.item(i).toAttr());
    std::sort(list.begin(), list.end(), [](const QDomAttr &a, const QDomAttr &b) {
        const int ra = rank(a.name());
        const int rb = rank(b.name());
        return ra != rb ? ra < rb : a.name() < b.name();
    });
    for (const QDomAttr &attr : list)
        AWriter.writeAttribute(attr.name(), attr.value());
}

void writeNode(QXmlStreamWriter &AWriter, const QDomNode &ANode)
{
    switch (ANode.nodeType()) {
    case QDomNode::ElementNode: {
        const QDomElement element = ANode.toElement();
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
        if (pi.target().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
            AWriter.writeProcessingInstruction(pi.target(), pi.data());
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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writer.writeStartDocument();
    for (QDomNode node = ADocument.firstChild(); !node.isNull(); node = node.nextSibling())
        writeNode(writer, node);
    writer.writeEndDocument();
    return bytes;
}

} // namespace TNQXmlWriter

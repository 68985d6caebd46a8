// Prints what a content file holds (blocks, fragments, tables, frames, and every format property)
// for looking into fuzz findings: dump_content_file <file.dat>. The header's length and checksum
// are made to match first, as the fuzz target does.
#include "TNQMemoDocumentFile.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>

namespace {
// Prints the format's type and object index, then every property as its id in hex with its value.
void pcDumpFormat(const char *AWhat, const QTextFormat &AFormat)
{
    qInfo().noquote() << AWhat << "type" << AFormat.type() << "index" << AFormat.objectIndex();
    const QMap<int, QVariant> props = AFormat.properties();
    for (auto it = props.constBegin(); it != props.constEnd(); ++it)
        qInfo().noquote() << "   " << Qt::hex << Qt::showbase << it.key() << Qt::dec << it.value();
}
} // namespace

int main(int argc, char *argv[])
{
    // Set before the QGuiApplication is created, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dump_content_file <file.dat>\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QByteArray data = file.readAll();
    // The 28-byte header holds the body length as 8 little-endian bytes at offset 16 and the
    // CRC-32 of the body (from byte 28) as 4 bytes at 24. A 100-byte file gets length 72. Shorter
    // files reach the loader unchanged.
    if (data.size() >= 28) {
        const quint64 nLength = quint64(data.size() - 28);
        for (int i = 0; i < 8; ++i)
            data[16 + i] = char((nLength >> (8 * i)) & 0xFF);
        const quint32 nCrc = TNQMemoDocumentFile::fcChecksum(QByteArrayView(data).sliced(28));
        for (int i = 0; i < 4; ++i)
            data[24 + i] = char((nCrc >> (8 * i)) & 0xFF);
    }
    QTextDocument doc;
    // On a load failure it prints the loader's message and exits with 1, the same code as an
    // unreadable file; a wrong argument count gives 2.
    const TNQMemoFileResult result = TNQMemoDocumentFile::fcLoadFromBytes(&doc, data);
    if (!result) {
        std::printf("not loaded: %s\n", qPrintable(result.strError));
        return 1;
    }
    qInfo() << "margin" << doc.documentMargin() << "indent" << doc.indentWidth() << "characters"
            << doc.characterCount() << "blocks" << doc.blockCount();
    // Formats are listed by index, the numbers each block and fragment line below refers to.
    const QList<QTextFormat> formats = doc.allFormats();
    for (int i = 0; i < formats.size(); ++i)
        pcDumpFormat(qPrintable(QStringLiteral("format %1").arg(i)), formats.at(i));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        qInfo() << "block" << b.blockNumber() << "format" << b.blockFormatIndex() << "char"
                << b.charFormatIndex() << "length" << b.length();
        // Each fragment shows at most its first 40 characters.
        for (auto it = b.begin(); !it.atEnd(); ++it)
            qInfo() << "   fragment format" << it.fragment().charFormatIndex()
                    << it.fragment().text().left(40);
    }
    return 0;
}

/*
 * Finds the version block built into an executable and formats it as four dotted numbers.
 * readFromFile first walks the ELF section headers for the named section, reading only a few small
 * structures. When that gives nothing, it reads the whole file and scans for the marker, checking
 * the signature at each hit. Both paths compare against marker(), which is built at run time by
 * reversing a literal, so the reader's own bytes hold no copy of the marker for the scan to match.
 */
#include "NQVersionBlock.h"

#include <QFile>

#include <elf.h>

#include <algorithm>
#include <cstring>

namespace {
QByteArray marker()
{
    // Reversed on purpose: see the header.
    QByteArray m("\x02NOISREV-ORANIP\x01", 16);
    std::reverse(m.begin(), m.end());
    return m;
}
QString formatBlock(const TNQVersionBlock &ABlock)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ABlock.Major)
        .arg(ABlock.Minor)
        .arg(ABlock.Release)
        .arg(ABlock.Build);
}

// Reads sizeof(T) raw bytes at AOffset. A failed seek or a short read gives false, so a truncated
// file ends the parse.
template <typename T> bool readAt(QFile &AFile, qint64 AOffset, T &AValue_ref)
{
    return AFile.seek(AOffset) &&
           AFile.read(reinterpret_cast<char *>(&AValue_ref), sizeof(T)) == qint64(sizeof(T));
}

// Reads the block straight from its section of a 64-bit ELF file: a few hundred bytes instead
// of the whole executable, which matters at start-up. Empty text when the file is not such.
QString readFromElfSection(QFile &AFile)
{
    Elf64_Ehdr header{};
    // Rejects a file that is not 64-bit ELF, whose section headers have another size, or whose
    // section-name table index lies past the section count.
    if (!readAt(AFile, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum)
        return QString();
    Elf64_Shdr names{};
    if (!readAt(AFile, qint64(header.e_shoff + header.e_shstrndx * sizeof(Elf64_Shdr)), names))
        return QString();
    for (int i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section{};
        if (!readAt(AFile, qint64(header.e_shoff + i * sizeof(Elf64_Shdr)), section))
            return QString();
        // The last byte stays zero, so strcmp stays inside the buffer. A name longer than 31 bytes
        // is cut short and does not match.
        char name[32] = {};
        if (!AFile.seek(qint64(names.sh_offset + section.sh_name)) ||
            AFile.read(name, sizeof name - 1) <= 0 || std::strcmp(name, ".pinaro_version") != 0)
            continue;
        TNQVersionBlock block{};
        // A section with the right name that is too small, or has the wrong marker or signature,
        // ends the walk with empty text. readFromFile then falls back to the full scan.
        if (section.sh_size < sizeof block || !readAt(AFile, qint64(section.sh_offset), block) ||
            std::memcmp(block.Marker, marker().constData(), sizeof block.Marker) != 0 ||
            block.Signature != NQVersionBlock::kSignature)
            return QString();
        return formatBlock(block);
    }
    return QString();
}
} // namespace

namespace NQVersionBlock {

QString readFromFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString fromSection = readFromElfSection(file);
    if (!fromSection.isEmpty())
        return fromSection;
    // The section walk moved the file position, so the fallback reads from the start.
    file.seek(0);
    const QByteArray data = file.readAll();
    const QByteArray m = marker();
    // Each match is tried in turn. A match too close to the end to hold a whole block stops the
    // scan. A wrong signature moves on to the next match, searched from one byte further on.
    for (qsizetype at = data.indexOf(m); at >= 0; at = data.indexOf(m, at + 1)) {
        if (at + qsizetype(sizeof(TNQVersionBlock)) > data.size())
            break;
        TNQVersionBlock block;
        std::memcpy(&block, data.constData() + at, sizeof block);
        if (block.Signature != kSignature)
            continue;
        return formatBlock(block);
    }
    return QString();
}

} // namespace NQVersionBlock

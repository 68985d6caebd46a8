/*
 * Encodes values as little-endian bytes appended to FData, whatever the host byte order. Wider
 * values go through qToLittleEndian, and a double goes through its bit pattern. Lengths and
 * placeholders are u32, and pcPatchU32 overwrites one in place later.
 */
#include "TNQByteWriter.h"

#include <QtEndian>
#include <cstring>

void TNQByteWriter::pcWriteU16(quint16 AValue)
{
    const quint16 n = qToLittleEndian(AValue);
    FData.append(reinterpret_cast<const char *>(&n), sizeof n);
}

void TNQByteWriter::pcWriteU32(quint32 AValue)
{
    const quint32 n = qToLittleEndian(AValue);
    FData.append(reinterpret_cast<const char *>(&n), sizeof n);
}

void TNQByteWriter::pcWriteU64(quint64 AValue)
{
    const quint64 n = qToLittleEndian(AValue);
    FData.append(reinterpret_cast<const char *>(&n), sizeof n);
}

void TNQByteWriter::pcWriteDouble(double AValue)
{
    quint64 nBits = 0;
    // Copies the double's bits into a u64, so the value travels exactly.
    // TNQByteReader::fcReadDouble copies them back the same way.
    std::memcpy(&nBits, &AValue, sizeof nBits);
    pcWriteU64(nBits);
}

void TNQByteWriter::pcWriteBytes(const QByteArray &AData)
{
    pcWriteU32(quint32(AData.size()));
    FData.append(AData);
}

void TNQByteWriter::pcWriteString(const QString &AValue)
{
    // The prefix counts UTF-16 code units, not bytes, which is what fcReadString reads back. On a
    // little-endian host the units are appended as they are; otherwise each one is swapped through
    // pcWriteU16.
    pcWriteU32(quint32(AValue.size()));
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        FData.append(reinterpret_cast<const char *>(AValue.utf16()), AValue.size() * 2);
    } else {
        for (QChar ch : AValue)
            pcWriteU16(ch.unicode());
    }
}

// APosition must point at four bytes that were already written, such as a placeholder from
// pcWriteU32. The bytes are overwritten in place and FData does not grow.
void TNQByteWriter::pcPatchU32(qsizetype APosition, quint32 AValue)
{
    const quint32 n = qToLittleEndian(AValue);
    std::memcpy(FData.data() + APosition, &n, sizeof n);
}

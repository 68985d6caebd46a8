/*
 * Reads little-endian values, as TNQByteWriter lays them out, from a byte view. fcTake is the
 * single place that checks bounds and moves FnPos, and every typed read goes through it. The
 * length-prefixed reads use fcReadCount, so a length larger than the bytes left fails before
 * anything is copied.
 */
#include "TNQByteReader.h"

#include <QtEndian>
#include <cstring>

bool TNQByteReader::fcTake(void *ATarget, qsizetype ALength)
{
    // After one failure, every later call lands here too, so FisOK stays false. The target is
    // zeroed, which is why each typed read then returns 0.
    if (!FisOK || ALength < 0 || FData.size() - FnPos < ALength) {
        FisOK = false;
        std::memset(ATarget, 0, size_t(qMax<qsizetype>(ALength, 0)));
        return false;
    }
    std::memcpy(ATarget, FData.data() + FnPos, size_t(ALength));
    FnPos += ALength;
    return true;
}

quint8 TNQByteReader::fcReadU8()
{
    quint8 n = 0;
    fcTake(&n, sizeof n);
    return n;
}

quint16 TNQByteReader::fcReadU16()
{
    quint16 n = 0;
    fcTake(&n, sizeof n);
    return qFromLittleEndian(n);
}

quint32 TNQByteReader::fcReadU32()
{
    quint32 n = 0;
    fcTake(&n, sizeof n);
    return qFromLittleEndian(n);
}

quint64 TNQByteReader::fcReadU64()
{
    quint64 n = 0;
    fcTake(&n, sizeof n);
    return qFromLittleEndian(n);
}

double TNQByteReader::fcReadDouble()
{
    const quint64 nBits = fcReadU64();
    double d = 0;
    std::memcpy(&d, &nBits, sizeof d);
    return d;
}

QByteArray TNQByteReader::fcReadBytes()
{
    // A minimum item size of 1 makes the count check require that many bytes to remain, so the
    // copy below stays inside FData.
    const quint32 nLength = fcReadCount(1);
    if (!FisOK)
        return {};
    QByteArray data(FData.data() + FnPos, qsizetype(nLength));
    FnPos += nLength;
    return data;
}

QString TNQByteReader::fcReadString()
{
    // Each UTF-16 code unit takes 2 bytes. The count check guarantees nLength * 2 bytes remain
    // before the memcpy.
    const quint32 nLength = fcReadCount(2);
    if (!FisOK)
        return {};
    QString str(qsizetype(nLength), Qt::Uninitialized);
    std::memcpy(str.data(), FData.data() + FnPos, size_t(nLength) * 2);
    FnPos += qsizetype(nLength) * 2;
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        for (QChar &ch : str)
            ch = QChar(qFromLittleEndian(ch.unicode()));
    }
    return str;
}

bool TNQByteReader::fcSkipString()
{
    const quint32 nLength = fcReadCount(2);
    if (!FisOK)
        return false;
    FnPos += qsizetype(nLength) * 2;
    return true;
}

quint32 TNQByteReader::fcReadCount(qsizetype AnMinItemSize)
{
    const quint32 nCount = fcReadU32();
    // Floor division of the remaining bytes by the item size. Example: 10 bytes left with items of
    // at least 4 bytes allows 10 / 4 = 2, so a count of 3 fails.
    if (FisOK && qsizetype(nCount) > (FData.size() - FnPos) / qMax<qsizetype>(AnMinItemSize, 1))
        FisOK = false;
    return FisOK ? nCount : 0;
}

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Appends little-endian values to a growing buffer. Counts that are only known after
// their items are written get a placeholder and are patched later.
class TNQByteWriter
{
public:
    TNQByteWriter() = default;

    void pcWriteU8(quint8 AValue) { FData.append(char(AValue)); }
    void pcWriteU16(quint16 AValue);
    void pcWriteU32(quint32 AValue);
    void pcWriteI32(qint32 AValue) { pcWriteU32(quint32(AValue)); }
    void pcWriteU64(quint64 AValue);
    void pcWriteI64(qint64 AValue) { pcWriteU64(quint64(AValue)); }
    void pcWriteDouble(double AValue);
    void pcWriteBytes(const QByteArray &AData); // length-prefixed
    void pcWriteString(const QString &AValue);  // UTF-16 code units, length-prefixed
    void pcWriteRaw(const char *AData, qsizetype ALength) { FData.append(AData, ALength); }

    qsizetype fcSize() const { return FData.size(); }
    void pcTruncate(qsizetype ASize) { FData.truncate(ASize); }
    void pcPatchU32(qsizetype APosition, quint32 AValue);
    void pcReserve(qsizetype ASize) { FData.reserve(ASize); }

    const QByteArray &fcData() const { return FData; }
    QByteArray fcTake() { return std::move(FData); }

private:
    QByteArray FData;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Reads what TNQByteWriter wrote from untrusted bytes. Every read is checked against the
// bytes that remain; the first failure latches fcOK() to false and later reads return 0.
class TNQByteReader
{
public:
    explicit TNQByteReader(QByteArrayView AData) : FData(AData) {}

    quint8 fcReadU8();
    quint16 fcReadU16();
    quint32 fcReadU32();
    qint32 fcReadI32() { return qint32(fcReadU32()); }
    quint64 fcReadU64();
    qint64 fcReadI64() { return qint64(fcReadU64()); }
    double fcReadDouble();
    QByteArray fcReadBytes();
    QString fcReadString();
    bool fcSkipString(); // for a validating pass that needs no copy

    // A count of items each at least AnMinItemSize bytes long; fails when the remaining
    // bytes cannot hold that many.
    quint32 fcReadCount(qsizetype AnMinItemSize);

    bool fcOK() const { return FisOK; }
    void pcFail() { FisOK = false; }
    qsizetype fcRemaining() const { return FisOK ? FData.size() - FnPos : 0; }
    bool fcAtEnd() const { return FisOK && FnPos == FData.size(); }

private:
    bool fcTake(void *ATarget, qsizetype ALength);

    QByteArrayView FData;
    qsizetype FnPos = 0;
    bool FisOK = true;
};

/*
 * Saves a QTextDocument to the memo content format and loads it back, with a header that lets a
 * file be checked before any decoding. Saving writes the body through TNQDocumentWriter, then a
 * header of magic, version, flags, body length and the body's CRC-32 in front of it. Loading runs
 * fcCheckBytes, reads the body once with no document to validate it, then once more into the
 * document, so a bad body leaves the document untouched. The file functions wrap the byte
 * functions with an atomic write or a whole-file read.
 */
#include "TNQMemoDocumentFile.h"

#include "NQMemoFileFormat.h"
#include "NQSafeFile.h"
#include "TNQByteReader.h"
#include "TNQByteWriter.h"
#include "TNQDocumentReader.h"
#include "TNQDocumentWriter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QUrl>

#include <array>
#include <cstring>

using namespace NQMemoFileFormat;

namespace {

// Builds the lookup table for the reflected CRC-32 that fcChecksum uses: entry i is byte value i
// run through eight shift steps, each folding in the polynomial when the low bit is set.
std::array<quint32, 256> fcCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

struct THeader
{
    quint32 nVersion = 0;
    quint64 nBodyLength = 0;
    quint32 nChecksum = 0;
};

} // namespace

QString TNQMemoDocumentFile::fcReadError()
{
    return QStringLiteral("메모 내용 파일을 읽을 수 없습니다. 파일이 손상되었거나 메모 내용 "
                          "파일이 아닙니다.");
}

QString TNQMemoDocumentFile::fcOpenError()
{
    return QStringLiteral("메모 내용 파일을 열 수 없습니다.");
}

QString TNQMemoDocumentFile::fcNewerVersionError()
{
    return QStringLiteral("이 메모 내용 파일은 더 새로운 버전의 프로그램에서 저장되어 읽을 수 "
                          "없습니다.");
}

QString TNQMemoDocumentFile::fcWriteError()
{
    return QStringLiteral("메모 내용 파일을 저장할 수 없습니다.");
}

QByteArray TNQMemoDocumentFile::fcPictureBytes(const QTextDocument *ADocument,
                                               const QString &AstrName)
{
    return TNQDocumentWriter(ADocument).fcPictureBytesOf(AstrName);
}

quint32 TNQMemoDocumentFile::fcChecksum(QByteArrayView AData)
{
    static const std::array<quint32, 256> table = fcCrcTable();
    // Starts at all ones and is inverted at the end, so empty data gives a checksum of 0.
    quint32 c = 0xFFFFFFFFu;
    for (char ch : AData)
        c = table[(c ^ quint8(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray TNQMemoDocumentFile::fcSaveToBytes(const QTextDocument *ADocument)
{
    const QByteArray body = TNQDocumentWriter(ADocument).fcBody();
    TNQByteWriter file;
    file.pcReserve(nHeaderSize + body.size());
    file.pcWriteRaw(arrMagic, sizeof arrMagic);
    file.pcWriteU32(nFormatVersion);
    // The flags word is always written as 0; fcCheckBytes reads it and ignores it.
    file.pcWriteU32(0);
    file.pcWriteU64(quint64(body.size()));
    // The checksum covers the body only; the header is checked by its magic, version and length.
    file.pcWriteU32(fcChecksum(body));
    file.pcWriteRaw(body.constData(), body.size());
    return file.fcTake();
}

TNQMemoFileResult TNQMemoDocumentFile::fcCheckBytes(const QByteArray &AData)
{
    TNQByteReader header(AData);
    char arrFound[sizeof arrMagic] = {};
    for (char &ch : arrFound)
        ch = char(header.fcReadU8());
    THeader head;
    head.nVersion = header.fcReadU32();
    header.fcReadU32(); // flags: none defined yet
    head.nBodyLength = header.fcReadU64();
    head.nChecksum = header.fcReadU32();
    if (!header.fcOK() || std::memcmp(arrFound, arrMagic, sizeof arrMagic) != 0 ||
        head.nVersion == 0)
        return {false, fcReadError()};
    if (head.nVersion > nFormatVersion)
        return {false, fcNewerVersionError()};
    // The declared length must equal the bytes after the header exactly, so both a cut-off file
    // and trailing bytes fail.
    if (head.nBodyLength != quint64(AData.size() - nHeaderSize))
        return {false, fcReadError()};
    if (fcChecksum(QByteArrayView(AData).sliced(nHeaderSize)) != head.nChecksum)
        return {false, fcReadError()};
    return {true, {}};
}

TNQMemoFileResult TNQMemoDocumentFile::fcLoadFromBytes(QTextDocument *ADocument,
                                                       const QByteArray &AData)
{
    if (const TNQMemoFileResult check = fcCheckBytes(AData); !check)
        return check;
    const QByteArrayView body = QByteArrayView(AData).sliced(nHeaderSize);
    // This first pass has no document and only validates; the document is touched only when it
    // succeeds, so a bad body never leaves it half replaced.
    if (!TNQDocumentReader(body, nullptr).fcRead())
        return {false, fcReadError()};

    // The undo setting is taken before the real read and set back after it, so the document keeps
    // the setting it had.
    const bool isUndo = ADocument->isUndoRedoEnabled();
    TNQDocumentReader(body, ADocument).fcRead();
    ADocument->setUndoRedoEnabled(isUndo);
    ADocument->setModified(false);
    return {true, {}};
}

TNQMemoFileResult TNQMemoDocumentFile::fcSaveToFile(const QTextDocument *ADocument,
                                                    const QString &AstrFileName)
{
    if (!NQSafeFile::fcWriteAtomically(AstrFileName, fcSaveToBytes(ADocument)))
        return {false, fcWriteError()};
    return {true, {}};
}

TNQMemoFileResult TNQMemoDocumentFile::fcLoadFromFile(QTextDocument *ADocument,
                                                      const QString &AstrFileName)
{
    QFile file(AstrFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {false, fcOpenError()};
    const QByteArray data = file.readAll();
    // A read failure after a successful open is caught here, so partial bytes are not passed on to
    // decoding.
    if (file.error() != QFile::NoError)
        return {false, fcOpenError()};
    return fcLoadFromBytes(ADocument, data);
}

QString TNQMemoDocumentFile::fcAddImage(QTextDocument *ADocument, const QByteArray &AEncoded)
{
    const QImage image = QImage::fromData(AEncoded);
    if (image.isNull())
        return {};
    // The name is the SHA-1 of the encoded bytes, so the same picture added twice gets the same
    // name and the same resource.
    const QString strName =
        strImageScheme +
        QString::fromLatin1(QCryptographicHash::hash(AEncoded, QCryptographicHash::Sha1).toHex());
    ADocument->addResource(QTextDocument::ImageResource, QUrl(strName), image);
    pcRememberImageBytes(ADocument, strName, image.cacheKey(), AEncoded);
    return strName;
}

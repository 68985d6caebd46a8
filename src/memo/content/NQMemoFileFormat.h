#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTextDocument>
#include <QVariant>

#include "TNQMemoDocumentFile.h"

// What the content file's writer and reader share: its layout's constants and the bookkeeping
// of a picture's encoded bytes. See TNQMemoDocumentFile.h for the layout.
namespace NQMemoFileFormat {

inline constexpr char arrMagic[8] = {'P', 'i', 'n', 'a', 'r', 'o', 'M', 'D'};
inline constexpr qsizetype nHeaderSize = 8 + 4 + 4 + 8 + 4;
inline constexpr int nMaxFrameDepth = 32;
inline constexpr quint32 nMaxTableColumns = TNQMemoDocumentFile::nMaxTableColumns;
inline constexpr quint64 nMaxTableCells = TNQMemoDocumentFile::nMaxTableCells;
inline constexpr quint32 nNoFormat = 0xFFFFFFFF;
inline constexpr double nMaxLayoutValue = 1000000;

// Minimal encoded sizes, used to bound counts by the bytes that remain.
inline constexpr qsizetype nMinPropertySize = 4 + 2;
inline constexpr qsizetype nMinFormatSize = 4 + 4;
inline constexpr qsizetype nMinItemSize = 1 + 4 + 1 + 4;
inline constexpr qsizetype nMinFragmentSize = 4 + 4;
inline constexpr qsizetype nMinCellSize = 5 * 4 + 4;

enum TItemTag : quint8
{
    itemBlock = 0,
    itemFrame = 1
};
enum TFrameKind : quint8
{
    frameFrame = 0,
    frameTable = 1
};

// Cache key of a picture that was read from a file but not decoded yet.
inline constexpr qint64 nNotDecoded = 0;
inline const char *const strImageBytesProperty = "_pinaro_image_bytes";
inline const QString strImageScheme = QStringLiteral("pinaro-image:");
inline const QString strKeyDocumentMargin = QStringLiteral("DocumentMargin");
inline const QString strKeyIndentWidth = QStringLiteral("IndentWidth");

// The encoded bytes of each picture resource, remembered with the QImage cache key they
// belong to, so that saving does not re-encode an unchanged picture. Kept on the document
// itself so that it lives and dies with it.
inline QVariantHash fcImageBytes(const QTextDocument *ADocument)
{
    return ADocument->property(strImageBytesProperty).toHash();
}

inline void pcRememberImageBytes(QTextDocument *ADocument, const QString &AstrName, qint64 AnKey,
                                 const QByteArray &ABytes)
{
    QVariantHash hash = fcImageBytes(ADocument);
    hash.insert(AstrName, QVariantList{AnKey, ABytes});
    ADocument->setProperty(strImageBytesProperty, hash);
}

inline QByteArray fcEncodePng(const QImage &AImage)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, "PNG");
    return png;
}

} // namespace NQMemoFileFormat

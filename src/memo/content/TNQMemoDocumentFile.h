#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Outcome of reading or writing a content file; strError is a Korean text for the user.
struct TNQMemoFileResult
{
    bool isOK = false;
    QString strError;

    explicit operator bool() const { return isOK; }
};

// The memo's content file (".dat"): everything a memo editor's QTextDocument holds, in a
// versioned binary format of our own. Layout, all numbers little-endian:
//
//   header   "PinaroMD" (8 bytes), u32 version, u32 flags (0), u64 body length,
//            u32 CRC-32 of the body
//   body     document properties: u32 n, n x (string key, value)
//            formats:   u32 n, n x (i32 QTextFormat type, u32 m, m x (i32 property id, value))
//            pictures:  u32 n, n x (string resource name, u8 kind 0, bytes)
//            lists:     u32 n, n x (u32 list format)
//            root frame (below)
//   frame    u32 frame format, u8 kind: 0 frame, 1 table
//            frame: items;  table: u32 rows, u32 columns, u32 n,
//                   n x (u32 row, u32 column, u32 row span, u32 column span, u32 cell format,
//                        items)   for the cells that start at that row and column
//   items    u32 n, n x (u8 0 + block | u8 1 + frame)
//   block    u32 block format, u32 block char format, i32 list (-1 none),
//            u32 n, n x (u32 char format, string text)
//   string   u32 UTF-16 code units, then the units;  bytes: u32 length, then the bytes
//   value    u8 type tag, then the value (see TNQFormatValueCodec)
//
// Formats are stored once and referred to by their place in the format table. Pictures
// keep the encoded bytes they were inserted with (see fcAddImage) or are stored as PNG.
// Loading decodes pictures only when first used, through the document's resource
// provider (which loading sets); add pictures through fcAddImage.
// Document background and margins live in the root frame format (see TNQDocumentBackground).
class TNQMemoDocumentFile
{
public:
    static constexpr quint32 nFormatVersion = 1;
    // The largest table a content file holds. Laying out and painting a table costs some
    // 50 ms per thousand cells, and merging the cells of a tall table grows with the square
    // of its rows: a hundred thousand cells keep the worst file to seconds, where a million
    // let a 1 KB file freeze a memo for minutes.
    static constexpr quint32 nMaxTableColumns = 1000;
    static constexpr quint64 nMaxTableCells = 100000;

    static TNQMemoFileResult fcSaveToFile(const QTextDocument *ADocument,
                                          const QString &AstrFileName);
    static TNQMemoFileResult fcLoadFromFile(QTextDocument *ADocument, const QString &AstrFileName);

    static QByteArray fcSaveToBytes(const QTextDocument *ADocument);
    // The document is changed only when the whole content is valid; then it is replaced,
    // its undo history cleared and its modified flag reset.
    static TNQMemoFileResult fcLoadFromBytes(QTextDocument *ADocument, const QByteArray &AData);
    // Whether the bytes are a whole content file of a version this build reads (header and
    // checksum), without decoding the document.
    static TNQMemoFileResult fcCheckBytes(const QByteArray &AData);

    // Adds a picture to the document's resources under a name derived from its bytes and
    // returns that name for a QTextImageFormat (empty when the bytes are no picture). The
    // encoded bytes are what the content file keeps, so a JPEG is not re-encoded.
    static QString fcAddImage(QTextDocument *ADocument, const QByteArray &AEncoded);

    // The encoded bytes the content file keeps for a picture resource (PNG when it has none),
    // so that a picture can travel to another document unchanged; empty when it is no picture.
    static QByteArray fcPictureBytes(const QTextDocument *ADocument, const QString &AstrName);

    // CRC-32 (IEEE) as used in the header.
    static quint32 fcChecksum(QByteArrayView AData);

    static QString fcReadError();
    static QString fcOpenError();
    static QString fcNewerVersionError();
    static QString fcWriteError();
};

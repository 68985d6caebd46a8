#include "TNQMemoDocumentFile.h"

#include "NQSafeFile.h"

#include "TNQByteReader.h"
#include "TNQByteWriter.h"
#include "TNQFormatValueCodec.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr char arrMagic[8] = {'P', 'i', 'n', 'a', 'r', 'o', 'M', 'D'};
constexpr qsizetype nHeaderSize = 8 + 4 + 4 + 8 + 4;
constexpr int nMaxFrameDepth = 32;
constexpr quint32 nMaxTableColumns = TNQMemoDocumentFile::nMaxTableColumns;
constexpr quint64 nMaxTableCells = TNQMemoDocumentFile::nMaxTableCells;
constexpr quint32 nNoFormat = 0xFFFFFFFF;
constexpr double nMaxLayoutValue = 1000000;

// Minimal encoded sizes, used to bound counts by the bytes that remain.
constexpr qsizetype nMinPropertySize = 4 + 2;
constexpr qsizetype nMinFormatSize = 4 + 4;
constexpr qsizetype nMinItemSize = 1 + 4 + 1 + 4;
constexpr qsizetype nMinFragmentSize = 4 + 4;
constexpr qsizetype nMinCellSize = 5 * 4 + 4;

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
constexpr qint64 nNotDecoded = 0;
const char *const strImageBytesProperty = "_pinaro_image_bytes";
const QString strImageScheme = QStringLiteral("pinaro-image:");
const QString strKeyDocumentMargin = QStringLiteral("DocumentMargin");
const QString strKeyIndentWidth = QStringLiteral("IndentWidth");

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

// The encoded bytes of each picture resource, remembered with the QImage cache key they
// belong to, so that saving does not re-encode an unchanged picture. Kept on the document
// itself so that it lives and dies with it.
QVariantHash fcImageBytes(const QTextDocument *ADocument)
{
    return ADocument->property(strImageBytesProperty).toHash();
}

void pcRememberImageBytes(QTextDocument *ADocument, const QString &AstrName, qint64 AnKey,
                          const QByteArray &ABytes)
{
    QVariantHash hash = fcImageBytes(ADocument);
    hash.insert(AstrName, QVariantList{AnKey, ABytes});
    ADocument->setProperty(strImageBytesProperty, hash);
}

QByteArray fcEncodePng(const QImage &AImage)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, "PNG");
    return png;
}

// ---------------------------------------------------------------------------------------
// Saving

class TDocumentWriter
{
public:
    explicit TDocumentWriter(const QTextDocument *ADocument)
        : FDocument(ADocument), FAllFormats(fcAllFormats(ADocument))
    {
    }

    QByteArray fcBody()
    {
        TNQByteWriter tree;
        tree.pcReserve(FDocument->characterCount() * 2 + 4096);
        pcWriteFrame(tree, FDocument->rootFrame());

        // List formats join the format table before it is written.
        QList<quint32> lstListFormats;
        for (const QTextList *list : std::as_const(FLists))
            lstListFormats.append(fcFormatId(list->formatIndex()));

        TNQByteWriter body;
        body.pcReserve(tree.fcSize() + 65536);
        pcWriteProperties(body);
        pcWriteFormats(body);
        pcWritePictures(body);
        body.pcWriteU32(quint32(lstListFormats.size()));
        for (quint32 nId : std::as_const(lstListFormats))
            body.pcWriteU32(nId);
        body.pcWriteRaw(tree.fcData().constData(), tree.fcSize());
        return body.fcTake();
    }

    QByteArray fcPictureBytesOf(const QString &AstrName)
    {
        return fcPictureBytes(AstrName, fcImageBytes(FDocument));
    }

private:
    static QList<QTextFormat> fcAllFormats(const QTextDocument *ADocument)
    {
        // The root frame, and with it its format, is made on first use.
        ADocument->rootFrame();
        return ADocument->allFormats();
    }

    quint32 fcFormatId(int AnIndex)
    {
        if (AnIndex < 0 || AnIndex >= FAllFormats.size())
            return nNoFormat;
        auto it = FFormatIds.constFind(AnIndex);
        if (it != FFormatIds.constEnd())
            return *it;
        const auto nId = quint32(FFormatOrder.size());
        FFormatIds.insert(AnIndex, nId);
        FFormatOrder.append(AnIndex);
        return nId;
    }

    qint32 fcListId(QTextList *AList)
    {
        if (AList == nullptr)
            return -1;
        auto it = FListIds.constFind(AList);
        if (it != FListIds.constEnd())
            return *it;
        const auto nId = qint32(FLists.size());
        FListIds.insert(AList, nId);
        FLists.append(AList);
        return nId;
    }

    void pcWriteFrame(TNQByteWriter &AWriter, QTextFrame *AFrame)
    {
        AWriter.pcWriteU32(fcFormatId(AFrame->formatIndex()));
        auto *table = qobject_cast<QTextTable *>(AFrame);
        if (table == nullptr) {
            AWriter.pcWriteU8(frameFrame);
            pcWriteItems(AWriter, AFrame->begin(), AFrame->end());
            return;
        }
        AWriter.pcWriteU8(frameTable);
        AWriter.pcWriteU32(quint32(table->rows()));
        AWriter.pcWriteU32(quint32(table->columns()));
        const qsizetype nCountAt = AWriter.fcSize();
        AWriter.pcWriteU32(0);
        quint32 nCells = 0;
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                AWriter.pcWriteU32(quint32(r));
                AWriter.pcWriteU32(quint32(c));
                AWriter.pcWriteU32(quint32(cell.rowSpan()));
                AWriter.pcWriteU32(quint32(cell.columnSpan()));
                AWriter.pcWriteU32(fcFormatId(cell.tableCellFormatIndex()));
                pcWriteItems(AWriter, cell.begin(), cell.end());
                ++nCells;
            }
        }
        AWriter.pcPatchU32(nCountAt, nCells);
    }

    void pcWriteItems(TNQByteWriter &AWriter, QTextFrame::iterator AIt, QTextFrame::iterator AEnd)
    {
        const qsizetype nCountAt = AWriter.fcSize();
        AWriter.pcWriteU32(0);
        quint32 nItems = 0;
        for (; AIt != AEnd; ++AIt, ++nItems) {
            if (QTextFrame *frame = AIt.currentFrame()) {
                AWriter.pcWriteU8(itemFrame);
                pcWriteFrame(AWriter, frame);
            } else {
                AWriter.pcWriteU8(itemBlock);
                pcWriteBlock(AWriter, AIt.currentBlock());
            }
        }
        AWriter.pcPatchU32(nCountAt, nItems);
    }

    void pcWriteBlock(TNQByteWriter &AWriter, const QTextBlock &ABlock)
    {
        AWriter.pcWriteU32(fcFormatId(ABlock.blockFormatIndex()));
        AWriter.pcWriteU32(fcFormatId(ABlock.charFormatIndex()));
        AWriter.pcWriteI32(fcListId(ABlock.textList()));
        const qsizetype nCountAt = AWriter.fcSize();
        AWriter.pcWriteU32(0);
        quint32 nFragments = 0;
        for (auto it = ABlock.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            AWriter.pcWriteU32(fcFormatId(fragment.charFormatIndex()));
            AWriter.pcWriteString(fragment.text());
            ++nFragments;
        }
        AWriter.pcPatchU32(nCountAt, nFragments);
    }

    void pcWriteProperties(TNQByteWriter &AWriter) const
    {
        AWriter.pcWriteU32(2);
        AWriter.pcWriteString(strKeyDocumentMargin);
        TNQFormatValueCodec::fcWrite(AWriter, QVariant(double(FDocument->documentMargin())));
        AWriter.pcWriteString(strKeyIndentWidth);
        TNQFormatValueCodec::fcWrite(AWriter, QVariant(double(FDocument->indentWidth())));
    }

    void pcWriteFormats(TNQByteWriter &AWriter)
    {
        AWriter.pcWriteU32(quint32(FFormatOrder.size()));
        for (int nIndex : std::as_const(FFormatOrder)) {
            const QTextFormat &fmt = FAllFormats.at(nIndex);
            AWriter.pcWriteI32(fmt.type());
            const QMap<int, QVariant> props = fmt.properties();
            const qsizetype nCountAt = AWriter.fcSize();
            AWriter.pcWriteU32(0);
            quint32 nProps = 0;
            for (auto it = props.constBegin(); it != props.constEnd(); ++it) {
                // Object indices tie formats to this document's objects; loading rebuilds them.
                if (it.key() == QTextFormat::ObjectIndex)
                    continue;
                const qsizetype nStart = AWriter.fcSize();
                AWriter.pcWriteI32(it.key());
                if (TNQFormatValueCodec::fcWrite(AWriter, it.value()))
                    ++nProps;
                else
                    AWriter.pcTruncate(nStart);
            }
            AWriter.pcPatchU32(nCountAt, nProps);
            pcCollectPictureNames(fmt);
        }
    }

    void pcCollectPictureNames(const QTextFormat &AFormat)
    {
        if (AFormat.isImageFormat())
            pcAddPictureName(AFormat.toImageFormat().name());
        if (AFormat.hasProperty(QTextFormat::BackgroundImageUrl))
            pcAddPictureName(AFormat.stringProperty(QTextFormat::BackgroundImageUrl));
    }

    void pcAddPictureName(const QString &AstrName)
    {
        if (!AstrName.isEmpty() && !FPictureNames.contains(AstrName))
            FPictureNames.append(AstrName);
    }

    void pcWritePictures(TNQByteWriter &AWriter)
    {
        const qsizetype nCountAt = AWriter.fcSize();
        AWriter.pcWriteU32(0);
        quint32 nPictures = 0;
        const QVariantHash known = fcImageBytes(FDocument);
        for (const QString &strName : std::as_const(FPictureNames)) {
            const QByteArray bytes = fcPictureBytes(strName, known);
            if (bytes.isEmpty())
                continue;
            AWriter.pcWriteString(strName);
            AWriter.pcWriteU8(0);
            AWriter.pcWriteBytes(bytes);
            ++nPictures;
        }
        AWriter.pcPatchU32(nCountAt, nPictures);
    }

    QByteArray fcPictureBytes(const QString &AstrName, const QVariantHash &AKnown)
    {
        const QVariantList known = AKnown.value(AstrName).toList();
        if (known.size() == 2 && known.at(0).toLongLong() == nNotDecoded)
            return known.at(1).toByteArray();
        const QVariant data = FDocument->resource(QTextDocument::ImageResource, QUrl(AstrName));
        if (data.userType() == QMetaType::QByteArray)
            return data.toByteArray();
        QImage image;
        if (data.userType() == QMetaType::QImage)
            image = data.value<QImage>();
        else if (data.userType() == QMetaType::QPixmap)
            image = data.value<QPixmap>().toImage();
        if (image.isNull())
            return {};
        if (known.size() == 2 && known.at(0).toLongLong() == image.cacheKey())
            return known.at(1).toByteArray();
        const QByteArray png = fcEncodePng(image);
        // Only the cache changes: the document's content stays as it was.
        pcRememberImageBytes(const_cast<QTextDocument *>(FDocument), AstrName, image.cacheKey(),
                             png);
        return png;
    }

    const QTextDocument *FDocument;
    const QList<QTextFormat> FAllFormats;
    QHash<int, quint32> FFormatIds;
    QList<int> FFormatOrder;
    QHash<QTextList *, qint32> FListIds;
    QList<QTextList *> FLists;
    QStringList FPictureNames;
};

// ---------------------------------------------------------------------------------------
// Loading: one pass that only checks, then one that builds, over the same bytes, so that
// a bad file leaves the document untouched.

class TDocumentReader
{
public:
    TDocumentReader(QByteArrayView ABody, QTextDocument *ATarget) : FReader(ABody), FTarget(ATarget)
    {
    }

    bool fcRead()
    {
        if (!fcReadProperties() || !fcReadFormats() || !fcReadPictures() || !fcReadLists())
            return false;
        if (FTarget != nullptr)
            pcPrepareTarget();
        QTextCursor cursor;
        if (FTarget != nullptr)
            cursor = QTextCursor(FTarget);
        const quint32 nRootFormat = FReader.fcReadU32();
        const QTextFormat *rootFormat = fcFormat(nRootFormat, QTextFormat::FrameFormat);
        if (rootFormat == nullptr || FReader.fcReadU8() != frameFrame)
            return false;
        if (FTarget != nullptr) {
            FTarget->rootFrame()->setFrameFormat(rootFormat->toFrameFormat());
            cursor.beginEditBlock();
        }
        const bool isOK = fcReadItems(FTarget != nullptr ? &cursor : nullptr, 0, true);
        if (FTarget != nullptr)
            cursor.endEditBlock();
        return isOK && FReader.fcAtEnd();
    }

private:
    const QTextFormat *fcFormat(quint32 AnId, QTextFormat::FormatType AType) const
    {
        if (AnId >= quint32(FFormats.size()) || FFormats.at(AnId).type() != AType)
            return nullptr;
        return &FFormats.at(AnId);
    }

    bool fcReadProperties()
    {
        const quint32 nCount = FReader.fcReadCount(4 + 2);
        for (quint32 i = 0; i < nCount; ++i) {
            const QString strKey = FReader.fcReadString();
            QVariant value;
            if (!TNQFormatValueCodec::fcRead(FReader, value))
                return false;
            if (value.userType() != QMetaType::Double)
                continue;
            if (strKey == strKeyDocumentMargin)
                FdDocumentMargin = value.toDouble();
            else if (strKey == strKeyIndentWidth)
                FdIndentWidth = value.toDouble();
        }
        return FReader.fcOK();
    }

    // Text layout works in fixed point: sizes, spacings and indents far beyond any screen
    // overflow it and can make laying out never end, so such a file counts as damaged.
    // Properties of our own (UserProperty and up) are the editor's business.
    static bool fcIsSane(qint32 AnId, const QVariant &AValue)
    {
        if (AnId >= QTextFormat::UserProperty || AnId < 0)
            return true;
        switch (AValue.userType()) {
        case QMetaType::Int:
            return qAbs(qint64(AValue.toInt())) <= nMaxLayoutValue;
        case QMetaType::Double:
        case QMetaType::Float:
            return fcIsSaneNumber(AValue.toDouble());
        case QMetaType::QTextLength:
            return fcIsSaneNumber(AValue.value<QTextLength>().rawValue());
        case QMetaType::QVariantList: {
            const QVariantList lst = AValue.toList();
            return std::all_of(lst.begin(), lst.end(),
                               [AnId](const QVariant &v) { return fcIsSane(AnId, v); });
        }
        default:
            return true;
        }
    }

    static bool fcIsSaneNumber(double AValue)
    {
        return std::isfinite(AValue) && qAbs(AValue) <= nMaxLayoutValue;
    }

    bool fcReadFormats()
    {
        const quint32 nCount = FReader.fcReadCount(nMinFormatSize);
        FFormats.reserve(nCount);
        for (quint32 i = 0; i < nCount; ++i) {
            const qint32 nType = FReader.fcReadI32();
            if (nType < QTextFormat::BlockFormat || nType > QTextFormat::FrameFormat)
                return false;
            QTextFormat fmt(nType);
            const quint32 nProps = FReader.fcReadCount(nMinPropertySize);
            for (quint32 k = 0; k < nProps; ++k) {
                const qint32 nId = FReader.fcReadI32();
                QVariant value;
                if (!TNQFormatValueCodec::fcRead(FReader, value) || !fcIsSane(nId, value))
                    return false;
                if (nId != QTextFormat::ObjectIndex)
                    fmt.setProperty(nId, value);
            }
            FFormats.append(fmt);
        }
        return FReader.fcOK();
    }

    bool fcReadPictures()
    {
        const quint32 nCount = FReader.fcReadCount(4 + 1 + 4);
        for (quint32 i = 0; i < nCount; ++i) {
            const QString strName = FReader.fcReadString();
            const quint8 nKind = FReader.fcReadU8();
            const QByteArray bytes = FReader.fcReadBytes();
            if (!FReader.fcOK() || nKind != 0)
                return false;
            FPictures.append({strName, bytes});
        }
        return true;
    }

    bool fcReadLists()
    {
        const quint32 nCount = FReader.fcReadCount(4);
        for (quint32 i = 0; i < nCount; ++i) {
            const QTextFormat *fmt = fcFormat(FReader.fcReadU32(), QTextFormat::ListFormat);
            if (fmt == nullptr)
                return false;
            FListFormats.append(fmt->toListFormat());
        }
        FLists.fill(nullptr, FListFormats.size());
        return FReader.fcOK();
    }

    void pcPrepareTarget()
    {
        FTarget->setUndoRedoEnabled(false);
        FTarget->clear();
        FTarget->setProperty(strImageBytesProperty, QVariant());
        if (FdDocumentMargin >= 0)
            FTarget->setDocumentMargin(FdDocumentMargin);
        if (FdIndentWidth >= 0)
            FTarget->setIndentWidth(FdIndentWidth);
        // Pictures are decoded when first shown or measured, not here: decoding a memo's
        // pictures would cost more than reading all of its text.
        QHash<QUrl, QString> hashNames;
        for (const auto &[strName, bytes] : std::as_const(FPictures)) {
            hashNames.insert(QUrl(strName), strName);
            pcRememberImageBytes(FTarget, strName, nNotDecoded, bytes);
        }
        QTextDocument *doc = FTarget;
        FTarget->setResourceProvider([doc, hashNames](const QUrl &AUrl) -> QVariant {
            const auto it = hashNames.constFind(AUrl);
            return it == hashNames.constEnd() ? QVariant() : fcDecodePicture(doc, AUrl, *it);
        });
    }

    // Runs inside QTextDocument::resource(); the result is added as a resource so that
    // it is decoded only once.
    static QVariant fcDecodePicture(QTextDocument *ADocument, const QUrl &AUrl,
                                    const QString &AstrName)
    {
        const QByteArray bytes =
            fcImageBytes(ADocument).value(AstrName).toList().value(1).toByteArray();
        const QImage image = QImage::fromData(bytes);
        if (image.isNull()) {
            // Kept as they came, so that saving again gives the same bytes back.
            ADocument->addResource(QTextDocument::ImageResource, AUrl, bytes);
            return bytes;
        }
        ADocument->addResource(QTextDocument::ImageResource, AUrl, image);
        pcRememberImageBytes(ADocument, AstrName, image.cacheKey(), bytes);
        return image;
    }

    // ACursor is null in the checking pass. AisFrameStart: the cursor stands in the empty
    // block that a new frame or cell starts with.
    bool fcReadItems(QTextCursor *ACursor, int AnDepth, bool AisRoot)
    {
        const quint32 nItems = FReader.fcReadCount(nMinItemSize);
        bool isFresh = true;
        for (quint32 i = 0; i < nItems; ++i) {
            const quint8 nTag = FReader.fcReadU8();
            if (nTag == itemBlock) {
                if (!fcReadBlock(ACursor, isFresh, AisRoot && i == 0))
                    return false;
                isFresh = false;
            } else if (nTag == itemFrame) {
                if (!fcReadFrame(ACursor, AnDepth + 1))
                    return false;
                isFresh = true;
            } else {
                return false;
            }
        }
        return FReader.fcOK();
    }

    bool fcReadBlock(QTextCursor *ACursor, bool AisFresh, bool AisDocumentStart)
    {
        const QTextFormat *blockFormat = fcFormat(FReader.fcReadU32(), QTextFormat::BlockFormat);
        const QTextFormat *charFormat = fcFormat(FReader.fcReadU32(), QTextFormat::CharFormat);
        const qint32 nList = FReader.fcReadI32();
        if (blockFormat == nullptr || charFormat == nullptr || nList < -1 || nList >= FLists.size())
            return false;
        if (ACursor != nullptr) {
            const QTextCharFormat cf = fcTextCharFormat(*charFormat);
            if (!AisFresh) {
                ACursor->insertBlock(blockFormat->toBlockFormat(), cf);
            } else {
                ACursor->setBlockFormat(blockFormat->toBlockFormat());
                // The first block of a cell or frame shares its char format with the cell
                // or frame itself; only the document's first block has its own.
                if (AisDocumentStart)
                    ACursor->setBlockCharFormat(cf);
            }
            if (nList >= 0)
                pcAddToList(*ACursor, nList);
        }
        const quint32 nFragments = FReader.fcReadCount(nMinFragmentSize);
        for (quint32 i = 0; i < nFragments; ++i) {
            const QTextFormat *fmt = fcFormat(FReader.fcReadU32(), QTextFormat::CharFormat);
            if (fmt == nullptr)
                return false;
            if (ACursor == nullptr) {
                if (!FReader.fcSkipString())
                    return false;
                continue;
            }
            ACursor->insertText(FReader.fcReadString(), fcTextCharFormat(*fmt));
        }
        return FReader.fcOK();
    }

    void pcAddToList(QTextCursor &ACursor, qint32 AnList)
    {
        QTextList *&list = FLists[AnList];
        if (list == nullptr)
            list = ACursor.createList(FListFormats.at(AnList));
        else
            list->add(ACursor.block());
    }

    // Text may carry pictures and objects of our own, but never the markers of tables,
    // cells or frames, which only the document's structure may create.
    static QTextCharFormat fcTextCharFormat(const QTextFormat &AFormat)
    {
        QTextCharFormat cf = AFormat.toCharFormat();
        const int nObject = cf.objectType();
        if (nObject != QTextFormat::NoObject && nObject != QTextFormat::ImageObject &&
            nObject < QTextFormat::UserObject)
            cf.clearProperty(QTextFormat::ObjectType);
        return cf;
    }

    bool fcReadFrame(QTextCursor *ACursor, int AnDepth)
    {
        if (AnDepth > nMaxFrameDepth)
            return false;
        const QTextFormat *fmt = fcFormat(FReader.fcReadU32(), QTextFormat::FrameFormat);
        const quint8 nKind = FReader.fcReadU8();
        if (fmt == nullptr || !FReader.fcOK())
            return false;
        if (nKind == frameFrame) {
            QTextFrame *frame = nullptr;
            QTextCursor inner;
            if (ACursor != nullptr) {
                QTextFrameFormat ff = fmt->toFrameFormat();
                ff.clearProperty(QTextFormat::ObjectType);
                frame = ACursor->insertFrame(ff);
                inner = frame->firstCursorPosition();
            }
            if (!fcReadItems(ACursor != nullptr ? &inner : nullptr, AnDepth, false))
                return false;
            if (frame != nullptr)
                ACursor->setPosition(frame->lastPosition() + 1);
            return true;
        }
        if (nKind == frameTable)
            return fcReadTable(ACursor, fmt->toTableFormat(), AnDepth);
        return false;
    }

    bool fcReadTable(QTextCursor *ACursor, QTextTableFormat AFormat, int AnDepth)
    {
        const quint32 nRows = FReader.fcReadU32();
        const quint32 nCols = FReader.fcReadU32();
        if (!FReader.fcOK() || nRows == 0 || nCols == 0 || nCols > nMaxTableColumns ||
            quint64(nRows) * nCols > nMaxTableCells)
            return false;
        QTextTable *table = nullptr;
        if (ACursor != nullptr) {
            AFormat.setObjectType(QTextFormat::TableObject);
            table = ACursor->insertTable(int(nRows), int(nCols), AFormat);
        }
        QList<bool> lstCovered;
        if (ACursor == nullptr)
            lstCovered.fill(false, qsizetype(nRows) * nCols);
        qint64 nLastAnchor = -1;
        const quint32 nCells = FReader.fcReadCount(nMinCellSize);
        for (quint32 i = 0; i < nCells; ++i) {
            const quint32 r = FReader.fcReadU32();
            const quint32 c = FReader.fcReadU32();
            const quint32 nRowSpan = FReader.fcReadU32();
            const quint32 nColSpan = FReader.fcReadU32();
            const QTextFormat *cellFormat = fcFormat(FReader.fcReadU32(), QTextFormat::CharFormat);
            if (!FReader.fcOK() || cellFormat == nullptr || r >= nRows || c >= nCols ||
                nRowSpan == 0 || nColSpan == 0 || nRowSpan > nRows - r || nColSpan > nCols - c)
                return false;
            const qint64 nAnchor = qint64(r) * nCols + c;
            if (nAnchor <= nLastAnchor)
                return false;
            nLastAnchor = nAnchor;
            if (table == nullptr) {
                if (!fcCoverCells(lstCovered, nCols, r, c, nRowSpan, nColSpan))
                    return false;
                if (!fcReadItems(nullptr, AnDepth, false))
                    return false;
                continue;
            }
            if (nRowSpan > 1 || nColSpan > 1)
                table->mergeCells(int(r), int(c), int(nRowSpan), int(nColSpan));
            QTextTableCell cell = table->cellAt(int(r), int(c));
            // A cell never formatted keeps the table's default marker, as it had.
            if (!fcIsPlainCellFormat(*cellFormat))
                cell.setFormat(cellFormat->toCharFormat());
            QTextCursor inner = cell.firstCursorPosition();
            if (!fcReadItems(&inner, AnDepth, false))
                return false;
        }
        if (table != nullptr)
            ACursor->setPosition(table->lastPosition() + 1);
        // A saved table lists every cell; one that lists a few would make the empty rest out of
        // nothing, a huge table from a few bytes.
        if (table == nullptr && lstCovered.contains(false))
            return false;
        return FReader.fcOK();
    }

    static bool fcIsPlainCellFormat(QTextFormat AFormat)
    {
        AFormat.clearProperty(QTextFormat::ObjectType);
        return AFormat.propertyCount() == 0;
    }

    static bool fcCoverCells(QList<bool> &ACovered, quint32 AnCols, quint32 ARow, quint32 ACol,
                             quint32 ARowSpan, quint32 AColSpan)
    {
        for (quint32 r = ARow; r < ARow + ARowSpan; ++r) {
            for (quint32 c = ACol; c < ACol + AColSpan; ++c) {
                bool &isCovered = ACovered[qsizetype(r) * AnCols + c];
                if (isCovered)
                    return false;
                isCovered = true;
            }
        }
        return true;
    }

    TNQByteReader FReader;
    QTextDocument *FTarget;
    double FdDocumentMargin = -1;
    double FdIndentWidth = -1;
    QList<QTextFormat> FFormats;
    QList<std::pair<QString, QByteArray>> FPictures;
    QList<QTextListFormat> FListFormats;
    QList<QTextList *> FLists;
};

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
    return TDocumentWriter(ADocument).fcPictureBytesOf(AstrName);
}

quint32 TNQMemoDocumentFile::fcChecksum(QByteArrayView AData)
{
    static const std::array<quint32, 256> table = fcCrcTable();
    quint32 c = 0xFFFFFFFFu;
    for (char ch : AData)
        c = table[(c ^ quint8(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray TNQMemoDocumentFile::fcSaveToBytes(const QTextDocument *ADocument)
{
    const QByteArray body = TDocumentWriter(ADocument).fcBody();
    TNQByteWriter file;
    file.pcReserve(nHeaderSize + body.size());
    file.pcWriteRaw(arrMagic, sizeof arrMagic);
    file.pcWriteU32(nFormatVersion);
    file.pcWriteU32(0);
    file.pcWriteU64(quint64(body.size()));
    file.pcWriteU32(fcChecksum(body));
    file.pcWriteRaw(body.constData(), body.size());
    return file.fcTake();
}

TNQMemoFileResult TNQMemoDocumentFile::fcLoadFromBytes(QTextDocument *ADocument,
                                                       const QByteArray &AData)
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
    if (head.nBodyLength != quint64(AData.size() - nHeaderSize))
        return {false, fcReadError()};
    const QByteArrayView body = QByteArrayView(AData).sliced(nHeaderSize);
    if (fcChecksum(body) != head.nChecksum)
        return {false, fcReadError()};
    if (!TDocumentReader(body, nullptr).fcRead())
        return {false, fcReadError()};

    const bool isUndo = ADocument->isUndoRedoEnabled();
    TDocumentReader(body, ADocument).fcRead();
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
    if (file.error() != QFile::NoError)
        return {false, fcOpenError()};
    return fcLoadFromBytes(ADocument, data);
}

QString TNQMemoDocumentFile::fcAddImage(QTextDocument *ADocument, const QByteArray &AEncoded)
{
    const QImage image = QImage::fromData(AEncoded);
    if (image.isNull())
        return {};
    const QString strName =
        strImageScheme +
        QString::fromLatin1(QCryptographicHash::hash(AEncoded, QCryptographicHash::Sha1).toHex());
    ADocument->addResource(QTextDocument::ImageResource, QUrl(strName), image);
    pcRememberImageBytes(ADocument, strName, image.cacheKey(), AEncoded);
    return strName;
}

/*
 * Turns a QTextDocument into one byte body in two passes. First the frame tree is written to a
 * scratch buffer. That walk gives each format and list it meets a dense id. The body then holds
 * the document properties, the format table in id order, the pictures those formats name, the list
 * format ids, and finally the scratch tree copied byte for byte. Any count that is only known
 * after its loop is written as a zero placeholder and patched afterwards. Format ids index a
 * snapshot of the document's formats taken in the constructor.
 */
#pragma once

#include "NQMemoFileFormat.h"
#include "TNQByteReader.h"
#include "TNQByteWriter.h"
#include "TNQFormatValueCodec.h"

#include <QCryptographicHash>
#include <QHash>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace NQMemoFileFormat {

// Writes a document as the content file's body: formats and pictures once each, then the
// frame tree that refers to them.
class TNQDocumentWriter
{
public:
    explicit TNQDocumentWriter(const QTextDocument *ADocument)
        : FDocument(ADocument), FAllFormats(fcAllFormats(ADocument))
    {
    }

    // Builds the body; the steps must run in this order. The tree walk assigns the format and list
    // ids, and list formats then add their own ids. The format table can only be written once
    // every id exists. Writing it also fills FPictureNames, so pictures must follow formats.
    QByteArray fcBody()
    {
        TNQByteWriter tree;
        // Reserve sizes are only guesses to cut reallocations; they never change the bytes
        // written.
        tree.pcReserve(FDocument->characterCount() * 2 + 4096);
        pcWriteFrame(tree, FDocument->rootFrame());

        // List formats join the format table before it is written.
        QList<quint32> lstListFormats;
        // FLists is in list-id order, so the nth id written here belongs to list id n as stored in
        // each block.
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

    // Returns the stored bytes for one picture name without building a body, using the same cache
    // and encoding rules as pcWritePictures.
    QByteArray fcPictureBytesOf(const QString &AstrName)
    {
        return fcPictureBytes(AstrName, fcImageBytes(FDocument));
    }

private:
    // Both FAllFormats and the ids built on it depend on the format list returned here, so later
    // changes to the document's formats are not seen.
    static QList<QTextFormat> fcAllFormats(const QTextDocument *ADocument)
    {
        // The root frame, and with it its format, is made on first use.
        ADocument->rootFrame();
        return ADocument->allFormats();
    }

    // Maps a document format index to a dense id in order of first use. For example, indices 5, 2,
    // 5 get ids 0, 1, 0. Negative or out-of-range indices give nNoFormat and reserve no id.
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

    // A block outside any list stores -1. Lists get ids 0, 1, … in the order blocks first refer to
    // them.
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

    // Each frame writes its format id and kind. A plain frame then writes its child items. A table
    // writes rows, columns and a patched count of its cells.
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
                // A spanned cell is returned for every grid position it covers. Only its top-left
                // position writes it. For example, a cell at (0,0) spanning two columns comes back
                // again for (0,1) with column 0 and is skipped there.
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
        // Blocks and nested frames both count as one item. Nested frames recurse through
        // pcWriteFrame, so the tree depth follows the document's frame nesting.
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
            // Invalid fragments are skipped and left out of the patched count, so the count always
            // equals the fragments written.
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
        // This count must match the key/value pairs written below.
        AWriter.pcWriteU32(2);
        AWriter.pcWriteString(strKeyDocumentMargin);
        TNQFormatValueCodec::fcWrite(AWriter, QVariant(double(FDocument->documentMargin())));
        AWriter.pcWriteString(strKeyIndentWidth);
        TNQFormatValueCodec::fcWrite(AWriter, QVariant(double(FDocument->indentWidth())));
    }

    void pcWriteFormats(TNQByteWriter &AWriter)
    {
        AWriter.pcWriteU32(quint32(FFormatOrder.size()));
        // Written in id order, so the table's nth entry is format id n. This loop does not call
        // fcFormatId, so FFormatOrder cannot grow while it runs.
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
                // When a value cannot be written, the truncate drops its key too, and the property
                // is left out of the count.
                if (TNQFormatValueCodec::fcWrite(AWriter, it.value()))
                    ++nProps;
                else
                    AWriter.pcTruncate(nStart);
            }
            AWriter.pcPatchU32(nCountAt, nProps);
            // Picture names come from the formats, so FPictureNames is only complete once this
            // loop has finished.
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
        // Empty names are ignored and a name seen again is kept once, in order of first sighting.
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
            // Names with no obtainable bytes are left out of the table and out of its count.
            if (bytes.isEmpty())
                continue;
            AWriter.pcWriteString(strName);
            AWriter.pcWriteU8(0);
            AWriter.pcWriteBytes(bytes);
            ++nPictures;
        }
        AWriter.pcPatchU32(nCountAt, nPictures);
    }

    // Tries sources in this order: a cache entry marked nNotDecoded, then raw bytes held as the
    // document resource, then a QImage or QPixmap resource. An image whose cacheKey matches the
    // cache entry reuses the stored PNG. Otherwise the image is encoded again and the result
    // cached under its key. A missing or null image yields an empty array.
    QByteArray fcPictureBytes(const QString &AstrName, const QVariantHash &AKnown)
    {
        const QVariantList known = AKnown.value(AstrName).toList();
        // A cache entry is a two-element list: a key or marker, then the bytes.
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
    // Held const so indices handed out by fcFormatId stay valid for the writer's whole life.
    const QList<QTextFormat> FAllFormats;
    QHash<int, quint32> FFormatIds;
    // FFormatIds and FFormatOrder are inverse maps: FFormatOrder[id] gives the document index
    // whose id is id.
    QList<int> FFormatOrder;
    QHash<QTextList *, qint32> FListIds;
    QList<QTextList *> FLists;
    QStringList FPictureNames;
};

} // namespace NQMemoFileFormat

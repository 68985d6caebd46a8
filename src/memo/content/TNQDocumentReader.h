/*
 * Rebuilds a QTextDocument from a content file body. Sections are read in a fixed order: document
 * properties, the format table, pictures, lists, then the root frame and its items. Later sections
 * refer to earlier ones by index into FFormats or FLists. Items recurse through fcReadItems,
 * fcReadBlock, fcReadFrame and fcReadTable. A null target makes every step only validate and
 * advance; a document target gets cleared and filled through a QTextCursor. Pictures stay encoded,
 * and a resource provider decodes each one when it is first needed.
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

// Reads a content file's body: one pass that only checks, then one that builds, over the
// same bytes, so that a bad file leaves the document untouched.
class TNQDocumentReader
{
public:
    // A null ATarget gives the checking pass. ABody is only viewed, so its bytes must outlive the
    // reader.
    TNQDocumentReader(QByteArrayView ABody, QTextDocument *ATarget)
        : FReader(ABody), FTarget(ATarget)
    {
    }

    bool fcRead()
    {
        // These header sections are read in both passes, because the items refer to them. The
        // target is cleared only after all of them passed.
        if (!fcReadProperties() || !fcReadFormats() || !fcReadPictures() || !fcReadLists())
            return false;
        if (FTarget != nullptr)
            pcPrepareTarget();
        QTextCursor cursor;
        if (FTarget != nullptr)
            cursor = QTextCursor(FTarget);
        const quint32 nRootFormat = FReader.fcReadU32();
        const QTextFormat *rootFormat = fcFormat(nRootFormat, QTextFormat::FrameFormat);
        // The root must name a frame format and be a plain frame; a table as root is refused.
        if (rootFormat == nullptr || FReader.fcReadU8() != frameFrame)
            return false;
        if (FTarget != nullptr) {
            FTarget->rootFrame()->setFrameFormat(rootFormat->toFrameFormat());
            cursor.beginEditBlock();
        }
        // Only the root's items pass true, so only the very first block of the document gets its
        // own char format.
        const bool isOK = fcReadItems(FTarget != nullptr ? &cursor : nullptr, 0, true);
        if (FTarget != nullptr)
            cursor.endEditBlock();
        // Trailing bytes after the root items count as a damaged file.
        return isOK && FReader.fcAtEnd();
    }

private:
    const QTextFormat *fcFormat(quint32 AnId, QTextFormat::FormatType AType) const
    {
        // An index past the table and a format of the wrong type both give null. So a block cannot
        // use a char format, and a list cannot use a block format. The returned pointer stays
        // valid because FFormats is not appended to after fcReadFormats.
        if (AnId >= quint32(FFormats.size()) || FFormats.at(AnId).type() != AType)
            return nullptr;
        return &FFormats.at(AnId);
    }

    bool fcReadProperties()
    {
        // Unknown keys and non-double values are skipped rather than refused. The fields keep -1
        // for absent values, which pcPrepareTarget treats as unset.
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
            // Widening to 64 bits before qAbs keeps the most negative int from overflowing.
            // Example: 1000000 passes, 1000001 fails.
            return qAbs(qint64(AValue.toInt())) <= nMaxLayoutValue;
        case QMetaType::Double:
        case QMetaType::Float:
            return fcIsSaneNumber(AValue.toDouble());
        case QMetaType::QTextLength:
            return fcIsSaneNumber(AValue.value<QTextLength>().rawValue());
        case QMetaType::QVariantList: {
            // Each element of a list is checked with the list's own property id, recursing into
            // nested lists.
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
        // NaN and the infinities fail, as does any magnitude above nMaxLayoutValue, for example
        // 1e7.
        return std::isfinite(AValue) && qAbs(AValue) <= nMaxLayoutValue;
    }

    bool fcReadFormats()
    {
        const quint32 nCount = FReader.fcReadCount(nMinFormatSize);
        // nCount is already bounded by the remaining bytes divided by nMinFormatSize, so this
        // reservation is at most a fraction of the input's size.
        FFormats.reserve(nCount);
        for (quint32 i = 0; i < nCount; ++i) {
            const qint32 nType = FReader.fcReadI32();
            // Type codes outside the range from BlockFormat to FrameFormat are refused before a
            // QTextFormat is made from them.
            if (nType < QTextFormat::BlockFormat || nType > QTextFormat::FrameFormat)
                return false;
            QTextFormat fmt(nType);
            const quint32 nProps = FReader.fcReadCount(nMinPropertySize);
            for (quint32 k = 0; k < nProps; ++k) {
                const qint32 nId = FReader.fcReadI32();
                QVariant value;
                if (!TNQFormatValueCodec::fcRead(FReader, value) || !fcIsSane(nId, value))
                    return false;
                // ObjectIndex ties a format to a text object in its document's object table. It is
                // dropped so that only the structure read below creates objects.
                if (nId != QTextFormat::ObjectIndex)
                    fmt.setProperty(nId, value);
            }
            FFormats.append(fmt);
        }
        return FReader.fcOK();
    }

    bool fcReadPictures()
    {
        // Minimal entry: a name's length, the kind byte and the bytes' length. Only kind 0 is
        // accepted.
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
        // One slot per stored list. Each slot stays null until the first block that joins that
        // list creates it in pcAddToList.
        FLists.fill(nullptr, FListFormats.size());
        return FReader.fcOK();
    }

    void pcPrepareTarget()
    {
        // Turning undo off drops the old history, and the clearing and loading below leave no undo
        // steps. Resetting the image-bytes property discards the old document's remembered picture
        // bytes.
        FTarget->setUndoRedoEnabled(false);
        FTarget->clear();
        FTarget->setProperty(strImageBytesProperty, QVariant());
        // Negative means the file gave no value, so the document's current setting stays.
        if (FdDocumentMargin >= 0)
            FTarget->setDocumentMargin(FdDocumentMargin);
        if (FdIndentWidth >= 0)
            FTarget->setIndentWidth(FdIndentWidth);
        // Pictures are decoded when first shown or measured, not here: decoding a memo's
        // pictures would cost more than reading all of its text.
        QHash<QUrl, QString> hashNames;
        // Each name is remembered with nNotDecoded as its key. If a name repeats, the later bytes
        // replace the earlier ones in both hashes.
        for (const auto &[strName, bytes] : std::as_const(FPictures)) {
            hashNames.insert(QUrl(strName), strName);
            pcRememberImageBytes(FTarget, strName, nNotDecoded, bytes);
        }
        QTextDocument *doc = FTarget;
        // The lambda captures the name map and the document by value. URLs not listed in the file
        // get an invalid QVariant.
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
        // An entry is stored as [cache key, bytes], so position 1 holds the bytes. An unknown name
        // yields empty bytes, which decode to a null image.
        const QByteArray bytes =
            fcImageBytes(ADocument).value(AstrName).toList().value(1).toByteArray();
        const QImage image = QImage::fromData(bytes);
        if (image.isNull()) {
            // Kept as they came, so that saving again gives the same bytes back.
            ADocument->addResource(QTextDocument::ImageResource, AUrl, bytes);
            return bytes;
        }
        // The entry is stored again with the decoded image's cache key in place of nNotDecoded.
        // Saving can then recognise that these bytes still belong to this unchanged image.
        ADocument->addResource(QTextDocument::ImageResource, AUrl, image);
        pcRememberImageBytes(ADocument, AstrName, image.cacheKey(), bytes);
        return image;
    }

    // ACursor is null in the checking pass. AisFrameStart: the cursor stands in the empty
    // block that a new frame or cell starts with.
    bool fcReadItems(QTextCursor *ACursor, int AnDepth, bool AisRoot)
    {
        const quint32 nItems = FReader.fcReadCount(nMinItemSize);
        // isFresh is true while the cursor stands in an empty block that was not yet used: at the
        // start of the document, a frame or a cell, and after each frame. Example: items [block,
        // frame, block]. The first block fills the initial empty block, and the second fills the
        // empty block that follows the frame instead of adding another.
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
        // -1 means the block is in no list; any other value must index a list read in fcReadLists.
        if (blockFormat == nullptr || charFormat == nullptr || nList < -1 || nList >= FLists.size())
            return false;
        if (ACursor != nullptr) {
            const QTextCharFormat cf = fcTextCharFormat(*charFormat);
            // A fresh block is reused with the stored block format, so no extra empty block is
            // left behind. Any other block is inserted with both formats.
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
            // The checking pass skips the text without copying it. fcSkipString still fails when
            // the length exceeds the remaining bytes.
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
        // The first block carrying a list index creates the QTextList with the stored format, and
        // later blocks join it. Blocks of one list need not be next to each other.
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
        // Image objects and object types from UserObject up are kept. Lower ones, such as table or
        // cell markers, lose their object type.
        if (nObject != QTextFormat::NoObject && nObject != QTextFormat::ImageObject &&
            nObject < QTextFormat::UserObject)
            cf.clearProperty(QTextFormat::ObjectType);
        return cf;
    }

    bool fcReadFrame(QTextCursor *ACursor, int AnDepth)
    {
        // Root items are at depth 0 and each frame or table adds one, so at most nMaxFrameDepth
        // levels nest. A table passes its own depth to its cells, so a frame inside a cell counts
        // one more.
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
                // Any object type from the file is removed, so a format saved with a table's
                // object type still becomes a plain frame.
                ff.clearProperty(QTextFormat::ObjectType);
                frame = ACursor->insertFrame(ff);
                inner = frame->firstCursorPosition();
            }
            if (!fcReadItems(ACursor != nullptr ? &inner : nullptr, AnDepth, false))
                return false;
            // One past the frame's last position is the block after the frame. fcReadItems treats
            // that block as fresh.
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
        // The product is taken in 64 bits so that a large row and column count cannot wrap past
        // nMaxTableCells.
        if (!FReader.fcOK() || nRows == 0 || nCols == 0 || nCols > nMaxTableColumns ||
            quint64(nRows) * nCols > nMaxTableCells)
            return false;
        QTextTable *table = nullptr;
        if (ACursor != nullptr) {
            AFormat.setObjectType(QTextFormat::TableObject);
            table = ACursor->insertTable(int(nRows), int(nCols), AFormat);
        }
        QList<bool> lstCovered;
        // Only the checking pass tracks coverage, with one flag per cell in row-major order.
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
            // The spans are compared by subtraction so that r + span cannot overflow; r < nRows
            // keeps nRows - r at least 1. Example: 3 rows, r = 2, a row span of 2 exceeds 3 - 2 =
            // 1 and fails.
            if (!FReader.fcOK() || cellFormat == nullptr || r >= nRows || c >= nCols ||
                nRowSpan == 0 || nColSpan == 0 || nRowSpan > nRows - r || nColSpan > nCols - c)
                return false;
            const qint64 nAnchor = qint64(r) * nCols + c;
            // Anchors must strictly increase in row-major order. In a 2×3 table, (0,2) is 2 and
            // (1,0) is 3, so going back or naming a cell twice fails.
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
            // Both passes read the same bytes, so by the building pass fcCoverCells has already
            // refused overlapping spans, and these merges never overlap.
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
        // Moves the cursor into the block after the table, as fcReadFrame does after a frame.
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
        // AFormat is a copy, so clearing the object type leaves the stored format untouched. A
        // cell format that holds nothing but the object type counts as plain.
        AFormat.clearProperty(QTextFormat::ObjectType);
        return AFormat.propertyCount() == 0;
    }

    static bool fcCoverCells(QList<bool> &ACovered, quint32 AnCols, quint32 ARow, quint32 ACol,
                             quint32 ARowSpan, quint32 AColSpan)
    {
        // Example: a 2×2 table with (0,0) spanning 1×2 covers flags 0 and 1, and then (1,0) and
        // (1,1) cover flags 2 and 3. If a cell at (0,1) came next, its anchor 1 would pass the
        // order check, but flag 1 is already set, so it fails here.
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
    // Indexes into this table come from the file. Pointers handed out by fcFormat point into it.
    QList<QTextFormat> FFormats;
    QList<std::pair<QString, QByteArray>> FPictures;
    QList<QTextListFormat> FListFormats;
    // The lists created in the target document, one per entry of FListFormats; null until used.
    QList<QTextList *> FLists;
};

} // namespace NQMemoFileFormat

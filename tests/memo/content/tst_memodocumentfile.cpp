/*
 * Tests that the memo file format turns a QTextDocument into bytes and back without losing
 * structure, formats, pictures or document settings, and that it refuses damaged input.
 * pcBuildRichDocument builds one document holding every kind of content. Each round-trip test
 * saves it with fcSaved, loads the bytes into a second document and compares the two through
 * TStructure, which flattens a document into an ordered list of kind, text and format entries. The
 * failure tests edit bytes of a saved file. They call fcWithChecksum to recompute the checksum
 * over everything after the 28-byte header, so that the body parser, not the checksum check,
 * decides the result. The last test checks that TNQUnfilledRoot leaves the document, its undo
 * history and its saved bytes unchanged.
 */
#include "TNQDocumentBackground.h"
#include "TNQMemoDocumentFile.h"
#include "TNQUnfilledRoot.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// One entry of a document's structure: what it is, its text, and the format it carries.
struct TEntry
{
    // Holds the kind plus its details, such as "text " followed by the fragment's text or "cell
    // 0,0 span 2x2", so a single string compare checks kind, position, spans and text together.
    QString strWhat;
    QTextFormat fmt;
};

// Takes the format by value and drops ObjectIndex, which ties a frame or list format to its object
// within one document. The index can differ between two documents with the same content, so
// keeping it would make entries from different documents unequal.
QTextFormat fcWithoutObjectIndex(QTextFormat AFormat)
{
    AFormat.clearProperty(QTextFormat::ObjectIndex);
    return AFormat;
}

// Walks a document in order: the root frame's format, then for each block its block format,
// possibly its char format, its list and each fragment. Frames and tables recurse, so nested
// content appears in place, and two documents compare entry by entry.
class TStructure
{
public:
    explicit TStructure(const QTextDocument *ADoc)
    {
        pcAdd("root", ADoc->rootFrame()->frameFormat());
        pcItems(ADoc->rootFrame()->begin(), ADoc->rootFrame()->end(), true);
    }
    // Filled once by the constructor; callers only read it.
    QList<TEntry> lst;

private:
    void pcAdd(const QString &AWhat, const QTextFormat &AFormat)
    {
        lst.append({AWhat, fcWithoutObjectIndex(AFormat)});
    }

    // Records a "block char" entry only for the root's first block, or for a block whose previous
    // sibling in the same frame was also a block. In a cell, the first block is skipped and the
    // second is recorded. A block right after a table or frame is skipped.
    void pcItems(QTextFrame::iterator AIt, QTextFrame::iterator AEnd, bool AisRoot)
    {
        bool isFirst = true;
        bool isAfterFrame = false;
        for (; AIt != AEnd; ++AIt) {
            if (QTextFrame *frame = AIt.currentFrame()) {
                pcFrame(frame);
                isAfterFrame = true;
            } else {
                const QTextBlock block = AIt.currentBlock();
                pcAdd("block", block.blockFormat());
                // A block that opens a cell or frame, or follows one, shares its char
                // format with that cell's or frame's marker.
                if ((isFirst && AisRoot) || (!isFirst && !isAfterFrame))
                    pcAdd("block char", block.charFormat());
                if (QTextList *list = block.textList()) {
                    // Numbers each list by its first appearance, so lists are matched across
                    // documents by order and not by pointer: the bullets become "list 0" and the
                    // numbered list "list 1".
                    if (!FLists.contains(list))
                        FLists.append(list);
                    pcAdd(QStringLiteral("list %1").arg(FLists.indexOf(list)), list->format());
                }
                // Each fragment is a run of characters sharing one char format, so every run with
                // its own format, and every image, gets its own "text" entry.
                for (auto f = block.begin(); !f.atEnd(); ++f)
                    pcAdd("text " + f.fragment().text(), f.fragment().charFormat());
                isAfterFrame = false;
            }
            isFirst = false;
        }
    }

    // A plain frame records its format and recurses. A table records its size and format, then
    // visits its cells row by row.
    void pcFrame(QTextFrame *AFrame)
    {
        auto *table = qobject_cast<QTextTable *>(AFrame);
        if (table == nullptr) {
            pcAdd("frame", AFrame->frameFormat());
            pcItems(AFrame->begin(), AFrame->end(), false);
            return;
        }
        pcAdd(QStringLiteral("table %1x%2").arg(table->rows()).arg(table->columns()),
              table->format());
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // cellAt reports the spanning cell for every position a merge covers, so only the
                // top-left position is kept. After mergeCells(0, 0, 2, 2), cellAt(1, 1) reports
                // row 0 and column 0 and is skipped, and cell 0,0 is listed once with span 2x2.
                if (cell.row() != r || cell.column() != c)
                    continue;
                pcAdd(QStringLiteral("cell %1,%2 span %3x%4")
                          .arg(r)
                          .arg(c)
                          .arg(cell.rowSpan())
                          .arg(cell.columnSpan()),
                      cell.format());
                pcItems(cell.begin(), cell.end(), false);
            }
        }
    }

    // Lists met so far, in order; an entry's list number is its index here.
    QList<QTextList *> FLists;
};

// Writes the kind, format type and property map through QDebug into a string, for the failure
// message only.
QString fcDescribe(const TEntry &AEntry)
{
    QString str;
    QDebug(&str) << AEntry.strWhat << AEntry.fmt.type() << AEntry.fmt.properties();
    return str;
}

// Checks pairs up to the shorter length so the first differing entry is reported with both
// descriptions. The size check after the loop catches entries missing or added at the end.
void pcCompareStructure(const QTextDocument *AExpected, const QTextDocument *AActual)
{
    const QList<TEntry> lstExpected = TStructure(AExpected).lst;
    const QList<TEntry> lstActual = TStructure(AActual).lst;
    for (qsizetype i = 0; i < qMin(lstExpected.size(), lstActual.size()); ++i) {
        const TEntry &e = lstExpected.at(i);
        const TEntry &a = lstActual.at(i);
        // Formats equal by their property maps: QTextFormat's own == also compares the
        // order in which properties were set.
        QVERIFY2(e.strWhat == a.strWhat && e.fmt.type() == a.fmt.type() &&
                     e.fmt.properties() == a.fmt.properties(),
                 qPrintable(QStringLiteral("entry %1\nexpected %2\nactual   %3")
                                .arg(i)
                                .arg(fcDescribe(e), fcDescribe(a))));
    }
    QCOMPARE(lstActual.size(), lstExpected.size());
}

// Fills the image and paints its top-left quarter black so the pixels are not uniform. For 16x16
// yellow that is an 8x8 black square. Returns the encoded PNG bytes.
QByteArray fcPng(const QColor &AColor, QSize ASize)
{
    QImage image(ASize, QImage::Format_ARGB32);
    image.fill(AColor);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), ASize / 2), Qt::black);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A 40x30 solid image saved as JPEG at quality 70. roundTripKeepsPicturesAndDocumentSettings calls
// it a second time and searches a saved file for the result, so it relies on the same input
// encoding to the same bytes.
QByteArray fcJpeg()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 70);
    return bytes;
}

// Height is always half the width, so a width of 20 gives 20x10. The name must match a resource
// the document can resolve.
void pcInsertImage(QTextCursor &ACursor, const QString &AstrName, double AWidth)
{
    QTextImageFormat image;
    image.setName(AstrName);
    image.setWidth(AWidth);
    image.setHeight(AWidth / 2);
    image.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    ACursor.insertImage(image);
}

// A memo that uses every kind of content the editor offers.
void pcBuildRichDocument(QTextDocument *ADoc)
{
    // Document-wide settings come first. roundTripKeepsPicturesAndDocumentSettings checks each
    // value after loading: margin 7, indent 33, the colour, the picture and margins 11, 12, 13 and
    // 14.
    ADoc->setDocumentMargin(7);
    ADoc->setIndentWidth(33);
    TNQDocumentBackground::pcSetColor(ADoc, QColor(0xD4, 0xFF, 0x00));
    QVERIFY(TNQDocumentBackground::pcSetPicture(ADoc, fcPng(Qt::yellow, {16, 16})));
    TNQDocumentBackground::pcSetMargins(ADoc, QMarginsF(11, 12, 13, 14));

    QTextCursor cursor(ADoc);
    // The first paragraph carries alignment, margins, indent, proportional line height, background
    // and two tab stops, one of them a delimiter tab on a comma.
    QTextBlockFormat first;
    first.setAlignment(Qt::AlignHCenter);
    first.setLeftMargin(10);
    first.setRightMargin(4);
    first.setTextIndent(12);
    first.setTopMargin(3);
    first.setBottomMargin(5);
    first.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    first.setBackground(QColor(250, 240, 230));
    first.setTabPositions({QTextOption::Tab(40, QTextOption::RightTab),
                           QTextOption::Tab(80, QTextOption::DelimiterTab, QChar(','))});
    cursor.setBlockFormat(first);
    QTextCharFormat firstChar;
    firstChar.setFontPointSize(13);
    // Sets the block's own char format, which TStructure records as "block char" because this is
    // the root's first block.
    cursor.setBlockCharFormat(firstChar);

    // Reused for the merged table cell, so the same property set is checked in two places.
    QTextCharFormat rich;
    rich.setFontFamilies({QStringLiteral("NanumGothic"), QStringLiteral("DejaVu Sans")});
    rich.setFontPointSize(14.5);
    rich.setFontWeight(QFont::Bold);
    rich.setFontItalic(true);
    rich.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    rich.setUnderlineColor(Qt::red);
    rich.setFontStrikeOut(true);
    rich.setFontOverline(true);
    rich.setFontCapitalization(QFont::AllUppercase);
    rich.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    rich.setFontLetterSpacing(1.5);
    rich.setForeground(QColor(10, 20, 30));
    rich.setBackground(QColor(200, 210, 220, 128));
    // Each insertText with a different format starts a new fragment, giving one "text" entry per
    // run in the structure.
    cursor.insertText(QStringLiteral("굵은 글씨 bold "), rich);
    QTextCharFormat super;
    super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("위첨자"), super);
    QTextCharFormat sub;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    sub.setFontUnderline(true);
    cursor.insertText(QStringLiteral("아래첨자"), sub);
    QTextCharFormat gradient;
    QLinearGradient lg(0, 0, 10, 10);
    lg.setColorAt(0, Qt::red);
    lg.setColorAt(1, Qt::blue);
    gradient.setForeground(QBrush(lg));
    gradient.setTextOutline(QPen(Qt::green, 0.5, Qt::DashLine));
    // A gradient brush and a dashed outline pen test how brushes and pens are written.
    cursor.insertText(QStringLiteral(" 무지개"), gradient);

    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/메모?q=1"));
    link.setAnchorNames({QStringLiteral("top")});
    link.setForeground(Qt::blue);
    link.setFontUnderline(true);
    cursor.insertText(QStringLiteral("링크"), link);
    cursor.insertText(QStringLiteral(" 그림: "), QTextCharFormat());
    // fcAddImage registers the bytes with the document and returns the name the image format must
    // use.
    pcInsertImage(cursor, TNQMemoDocumentFile::fcAddImage(ADoc, fcPng(Qt::red, {20, 10})), 20);
    pcInsertImage(cursor, TNQMemoDocumentFile::fcAddImage(ADoc, fcJpeg()), 40);
    // A picture that arrived as a QImage (pasted) and one kept as encoded bytes.
    QImage pasted(8, 8, QImage::Format_ARGB32);
    pasted.fill(Qt::magenta);
    // Registered as a QImage, while the next resource is registered as encoded bytes; both are
    // found by the URL matching the image name.
    ADoc->addResource(QTextDocument::ImageResource, QUrl("dropped_image_1"), pasted);
    pcInsertImage(cursor, "dropped_image_1", 8);
    ADoc->addResource(QTextDocument::ImageResource, QUrl("raw.png"), fcPng(Qt::cyan, {6, 6}));
    pcInsertImage(cursor, "raw.png", 6);

    // Bullets, then a numbered list with prefix and suffix.
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    // insertList makes a new block the first item. insertBlock keeps that block's list, so "둘째"
    // joins the bullets, and the second insertList starts a separate numbered list.
    cursor.insertList(bullets);
    cursor.insertText(QStringLiteral("첫째"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("둘째"));
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListUpperRoman);
    numbers.setIndent(2);
    numbers.setNumberPrefix(QStringLiteral("("));
    numbers.setNumberSuffix(QStringLiteral(")"));
    cursor.insertList(numbers);
    cursor.insertText(QStringLiteral("하나"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("둘"));

    // Horizontal line, page break, right-to-left paragraph.
    QTextBlockFormat line;
    // An empty block carrying a full-width trailing ruler, followed by a page-break block, so both
    // block-only properties appear in the file.
    line.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertBlock(line);
    QTextBlockFormat pageBreak;
    pageBreak.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(pageBreak);
    cursor.insertText(QStringLiteral("새 페이지"));
    QTextBlockFormat rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    rtl.setAlignment(Qt::AlignRight);
    cursor.insertBlock(rtl);
    // Mixes two right-to-left scripts with an emoji stored as a surrogate pair.
    cursor.insertText(QStringLiteral("مرحبا بالعالم 😀 שלום"));

    // A table with merged cells, cell borders, alignment, padding and colours.
    QTextTableFormat tableFormat;
    tableFormat.setBorder(1.5);
    tableFormat.setBorderBrush(Qt::darkGreen);
    tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
    tableFormat.setCellPadding(3);
    tableFormat.setCellSpacing(0);
    tableFormat.setBorderCollapse(true);
    tableFormat.setAlignment(Qt::AlignLeft);
    tableFormat.setBackground(QColor(240, 240, 255));
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 80),
                                           QTextLength(QTextLength::PercentageLength, 30),
                                           QTextLength(QTextLength::VariableLength, 0)});
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 90));
    // Four rows and three columns. The first merge joins rows 0 to 1 and columns 0 to 1 into one
    // 2x2 cell. The second joins columns 1 to 2 of row 3.
    QTextTable *table = cursor.insertTable(4, 3, tableFormat);
    table->mergeCells(0, 0, 2, 2);
    table->mergeCells(3, 1, 1, 2);
    QTextTableCellFormat cellFormat;
    cellFormat.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cellFormat.setBackground(QColor(255, 220, 220));
    cellFormat.setTopBorder(2);
    cellFormat.setTopBorderBrush(Qt::red);
    cellFormat.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    cellFormat.setLeftBorder(0);
    cellFormat.setLeftPadding(6);
    cellFormat.setBottomPadding(2);
    // Applied to the merged cell, so the file must keep a cell format on a cell that spans several
    // positions.
    table->cellAt(0, 0).setFormat(cellFormat);
    QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
    cell.insertText(QStringLiteral("합친 칸"), rich);
    cell.insertBlock();
    cell.insertText(QStringLiteral("둘째 줄"));
    QTextTableCellFormat bottom;
    bottom.setVerticalAlignment(QTextCharFormat::AlignBottom);
    bottom.setBackground(Qt::lightGray);
    table->cellAt(3, 1).setFormat(bottom);
    table->cellAt(3, 1).firstCursorPosition().insertText(QStringLiteral("아래 합침"));
    // A table inside a cell.
    QTextCursor inner = table->cellAt(2, 2).firstCursorPosition();
    inner.insertText(QStringLiteral("안쪽 표 앞"));
    QTextTable *nested = inner.insertTable(2, 2);
    nested->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("깊은 칸"));
    table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("1,2"));

    // insertTable leaves the cursor inside the table. One past the table's last position is the
    // block after it, where the text continues at root level.
    cursor.setPosition(table->lastPosition() + 1);
    cursor.insertText(QStringLiteral("표 다음 "), QTextCharFormat());
    QTextFrameFormat box;
    box.setBorder(2);
    box.setPadding(4);
    box.setBackground(QColor(230, 255, 230));
    QTextFrame *frame = cursor.insertFrame(box);
    QTextCursor inFrame = frame->firstCursorPosition();
    inFrame.insertText(QStringLiteral("틀 안의 글"));
    // The frame is left the same way as the table, so the closing text lands in the block after
    // it.
    cursor.setPosition(frame->lastPosition() + 1);
    cursor.insertText(QStringLiteral("끝 🎉"));
}

QByteArray fcSaved(const QTextDocument &ADoc)
{
    return TNQMemoDocumentFile::fcSaveToBytes(&ADoc);
}

// The checksum covers every byte after the 28-byte header and is stored in the header's last four
// bytes, 24 to 27, lowest byte first. A checksum of 0x12345678 is written as 78 56 34 12. The
// array is taken by value and the patched copy is returned.
QByteArray fcWithChecksum(QByteArray AData)
{
    constexpr qsizetype nHeader = 28;
    const quint32 nCrc = TNQMemoDocumentFile::fcChecksum(QByteArrayView(AData).sliced(nHeader));
    for (int i = 0; i < 4; ++i)
        AData[nHeader - 4 + i] = char((nCrc >> (8 * i)) & 0xFF);
    return AData;
}

} // namespace

class TestMemoDocumentFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsStructureAndFormats();
    void roundTripKeepsPicturesAndDocumentSettings();
    void savingAgainGivesTheSameBytes();
    void scriptsSurvive_data();
    void scriptsSurvive();
    void emptyDocument();
    void badFilesFail_data();
    void badFilesFail();
    void truncatedFilesFail();
    void corruptBodiesNeverCrash();
    void failedLoadLeavesDocumentAlone();
    void fileSaveIsAtomicAndReportsErrors();
    void paintingWithoutTheColourChangesNothing();
};

// The target already holds text, so passing shows that loading replaces content. Afterwards the
// loaded document must be unmodified and have no undo history.
void TestMemoDocumentFile::roundTripKeepsStructureAndFormats()
{
    QTextDocument original;
    pcBuildRichDocument(&original);
    const QByteArray data = fcSaved(original);

    QTextDocument loaded;
    loaded.setPlainText(QStringLiteral("old text"));
    const TNQMemoFileResult result = TNQMemoDocumentFile::fcLoadFromBytes(&loaded, data);
    QVERIFY2(result.isOK, qPrintable(result.strError));
    QCOMPARE(loaded.toPlainText(), original.toPlainText());
    pcCompareStructure(&original, &loaded);
    QVERIFY(!loaded.isModified());
    QVERIFY(!loaded.isUndoAvailable());
}

void TestMemoDocumentFile::roundTripKeepsPicturesAndDocumentSettings()
{
    QTextDocument original;
    pcBuildRichDocument(&original);
    QTextDocument loaded;
    QVERIFY(TNQMemoDocumentFile::fcLoadFromBytes(&loaded, fcSaved(original)).isOK);

    QCOMPARE(loaded.documentMargin(), 7.0);
    QCOMPARE(loaded.indentWidth(), 33.0);
    QCOMPARE(TNQDocumentBackground::fcColor(&loaded), QColor(0xD4, 0xFF, 0x00));
    QCOMPARE(TNQDocumentBackground::fcMargins(&loaded), QMarginsF(11, 12, 13, 14));
    QVERIFY(!TNQDocumentBackground::fcPicture(&loaded).isNull());
    QCOMPARE(TNQDocumentBackground::fcPicture(&loaded),
             TNQDocumentBackground::fcPicture(&original));

    // Every picture the text shows is there with the same pixels.
    int nPictures = 0;
    // QTextDocument's block order includes blocks inside tables and frames, so pictures anywhere
    // in the document are found.
    for (QTextBlock b = original.begin(); b != original.end(); b = b.next()) {
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextCharFormat cf = f.fragment().charFormat();
            if (!cf.isImageFormat())
                continue;
            const QString strName = cf.toImageFormat().name();
            const QImage expected = TNQDocumentBackground::fcResourceImage(&original, strName);
            QVERIFY(!expected.isNull());
            // Converted to the expected pixel format so that only pixels are compared, not how the
            // loaded image is stored.
            QCOMPARE(TNQDocumentBackground::fcResourceImage(&loaded, strName)
                         .convertToFormat(expected.format()),
                     expected);
            ++nPictures;
        }
    }
    // Four pictures: two added through fcAddImage, the pasted QImage and the raw PNG bytes.
    QCOMPARE(nPictures, 4);

    // A JPEG inserted through fcAddImage keeps its own bytes in the file.
    const QByteArray jpeg = fcJpeg();
    // The bytes are searched in a second save, made after a reload, so they must have survived one
    // full load and save cycle without being re-encoded.
    QVERIFY(fcSaved(loaded).contains(jpeg));
}

// Byte-identical output means writing is deterministic and loading keeps everything the writer
// emits.
void TestMemoDocumentFile::savingAgainGivesTheSameBytes()
{
    QTextDocument original;
    pcBuildRichDocument(&original);
    const QByteArray first = fcSaved(original);
    QTextDocument loaded;
    QVERIFY(TNQMemoDocumentFile::fcLoadFromBytes(&loaded, first).isOK);
    QCOMPARE(fcSaved(loaded), first);
}

void TestMemoDocumentFile::scriptsSurvive_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("korean") << QStringLiteral("가나다라 마바사 아자차카타파하 똠방각하");
    QTest::newRow("emoji surrogates") << QStringLiteral("😀👍🏽👨‍👩‍👧 끝");
    QTest::newRow("right to left") << QStringLiteral("עברית والعربية mixed 123");
    // Conjoining jamo and a combining accent must stay as separate code points and not be merged
    // into one character.
    QTest::newRow("combining jamo") << QStringLiteral("\u1100\u1161\u11A8 e\u0301");
    QTest::newRow("line separator") << QStringLiteral("첫 줄\u2028둘째 줄");
    QTest::newRow("tab and nbsp") << QStringLiteral("a\tb\u00A0c");
}

// The text is written twice, plain and then bold in a second block, so both default and formatted
// fragments are checked.
void TestMemoDocumentFile::scriptsSurvive()
{
    QFETCH(QString, text);
    QTextDocument original;
    QTextCursor cursor(&original);
    cursor.insertText(text);
    cursor.insertBlock();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(text, bold);
    QTextDocument loaded;
    QVERIFY(TNQMemoDocumentFile::fcLoadFromBytes(&loaded, fcSaved(original)).isOK);
    QCOMPARE(loaded.toPlainText(), original.toPlainText());
    // toPlainText turns the line separator and non-breaking space into ordinary characters, while
    // toRawText keeps them, so this compare checks the exact characters.
    QCOMPARE(loaded.toRawText(), original.toRawText());
    pcCompareStructure(&original, &loaded);
}

void TestMemoDocumentFile::emptyDocument()
{
    QTextDocument original;
    QTextDocument loaded;
    loaded.setPlainText(QStringLiteral("지워질 글"));
    QVERIFY(TNQMemoDocumentFile::fcLoadFromBytes(&loaded, fcSaved(original)).isOK);
    QVERIFY(loaded.isEmpty());
    // A QTextDocument always has one block, so an empty load must leave exactly one empty block
    // and remove the old text.
    QCOMPARE(loaded.blockCount(), 1);
}

// Each row damages a good file. Every case expects the generic read error except the newer
// version, which has its own message.
void TestMemoDocumentFile::badFilesFail_data()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("정상 메모"));
    const QByteArray good = fcSaved(doc);

    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    const QString strRead = TNQMemoDocumentFile::fcReadError();
    QTest::newRow("empty") << QByteArray() << strRead;
    QTest::newRow("text file") << QByteArray("hello, this is not a memo file at all") << strRead;
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QTest::newRow("bad magic") << badMagic << strRead;
    QByteArray zeroVersion = good;
    // Byte 8 holds the format version, as the next row shows by writing nFormatVersion + 1 there.
    // Version 0 is refused.
    zeroVersion[8] = 0;
    QTest::newRow("version 0") << zeroVersion << strRead;
    QByteArray newer = good;
    newer[8] = char(TNQMemoDocumentFile::nFormatVersion + 1);
    QTest::newRow("newer version") << newer << TNQMemoDocumentFile::fcNewerVersionError();
    QTest::newRow("extra bytes") << good + QByteArray("x") << strRead;
    QByteArray flipped = good;
    // Flips one bit near the end of the body without fixing the checksum, so the checksum check
    // must catch it.
    flipped[flipped.size() - 3] = char(flipped.at(flipped.size() - 3) ^ 0x40);
    QTest::newRow("flipped body bit") << flipped << strRead;
    QByteArray hugeLength = good;
    // truncatedFilesFail writes the body length into bytes 16 to 23 lowest byte first. Putting
    // 0x7F in byte 23 makes that length enormous.
    hugeLength[16 + 7] = char(0x7F);
    QTest::newRow("huge body length") << hugeLength << strRead;
    // Checksum made to match, so that the body itself is judged.
    QByteArray hugeCount = good;
    // Overwrites the first four body bytes with 0xFF. The checksum is then recomputed so only the
    // parser can reject the file.
    for (int i = 28; i < 32; ++i)
        hugeCount[i] = char(0xFF);
    QTest::newRow("huge property count") << fcWithChecksum(hugeCount) << strRead;
    QTest::newRow("trailing garbage in body")
        << fcWithChecksum(good + QByteArray(9, '\1')) << strRead;

    // A brush whose style number lies outside Qt::BrushStyle.
    QTextDocument brushDoc;
    QTextCharFormat dense;
    dense.setBackground(QBrush(QColor(1, 2, 3), Qt::Dense4Pattern));
    QTextCursor(&brushDoc).insertText(QStringLiteral("배경"), dense);
    // Brush tag, style, colour valid, red 1, green 2, blue 3, alpha 255 (16 bits each).
    const QByteArray brush("\x0b\x05\x01\x01\x01\x02\x02\x03\x03\xff\xff", 11);
    QByteArray badStyle = fcSaved(brushDoc);
    // Exactly one match is required so that the patch below lands on the brush and nowhere else.
    QCOMPARE(badStyle.count(brush), 1);
    // Replaces the byte after the tag with 200 and leaves the rest of the brush intact.
    badStyle[badStyle.indexOf(brush) + 1] = char(200);
    QTest::newRow("brush style out of range") << fcWithChecksum(badStyle) << strRead;

    // A table that lists fewer cells than its rows and columns hold: a few bytes would
    // otherwise make a table of any size, and freeze the memo while it is laid out.
    QTextDocument tableDoc;
    QTextCursor(&tableDoc).insertTable(1, 2);
    // Table kind, 1 row, 2 columns, 2 cells.
    const QByteArray table("\x01\x01\0\0\0\x02\0\0\0\x02\0\0\0", 13);
    const QByteArray tableFile = fcSaved(tableDoc);
    QCOMPARE(tableFile.count(table), 1);
    // The first four-byte field after the kind byte is patched, lowest byte first. 50000 is
    // 0xC350, written as 50 C3 00 00.
    for (const quint32 nRows : {2u, 50000u}) {
        QByteArray moreRows = tableFile;
        const qsizetype nAt = moreRows.indexOf(table) + 1;
        for (int i = 0; i < 4; ++i)
            moreRows[nAt + i] = char((nRows >> (8 * i)) & 0xFF);
        QTest::addRow("table of %u rows listing 2 cells", nRows)
            << fcWithChecksum(moreRows) << strRead;
    }
}

// Checks both that the load fails and that it gives the exact expected message.
void TestMemoDocumentFile::badFilesFail()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    QTextDocument doc;
    const TNQMemoFileResult result = TNQMemoDocumentFile::fcLoadFromBytes(&doc, data);
    QVERIFY(!result.isOK);
    QCOMPARE(result.strError, error);
}

void TestMemoDocumentFile::truncatedFilesFail()
{
    QTextDocument original;
    pcBuildRichDocument(&original);
    const QByteArray data = fcSaved(original);
    QTextDocument doc;
    // Every cut point, judged by the header and by the body parser alone.
    for (qsizetype n = 0; n < data.size(); n += qMax<qsizetype>(1, n / 64)) {
        const QByteArray cut = data.left(n);
        QVERIFY2(!TNQMemoDocumentFile::fcLoadFromBytes(&doc, cut).isOK,
                 qPrintable(QString::number(n)));
        // For cuts inside the body, the length field is set to n - 28 and the checksum is
        // refreshed, so only the parser can notice the missing end. A cut at 100 records a length
        // of 72.
        if (n > 28) {
            QByteArray patched = fcWithChecksum(cut);
            const quint64 nLength = quint64(n - 28);
            for (int i = 0; i < 8; ++i)
                patched[16 + i] = char((nLength >> (8 * i)) & 0xFF);
            QVERIFY2(!TNQMemoDocumentFile::fcLoadFromBytes(&doc, fcWithChecksum(patched)).isOK,
                     qPrintable(QString::number(n)));
        }
    }
}

void TestMemoDocumentFile::corruptBodiesNeverCrash()
{
    QTextDocument original;
    pcBuildRichDocument(&original);
    const QByteArray data = fcSaved(original);
    // A fixed seed makes every run flip the same bytes, so a failure can be reproduced.
    QRandomGenerator random(20261213);
    int nLoaded = 0;
    constexpr int nRounds = 400;
    for (int i = 0; i < nRounds; ++i) {
        QByteArray bad = data;
        const int nFlips = 1 + random.bounded(4);
        for (int k = 0; k < nFlips; ++k) {
            // Positions start at 28 so the header stays intact, and the checksum is refreshed
            // below, so each change reaches the body parser.
            const auto nAt = 28 + random.bounded(qint64(bad.size() - 28));
            bad[nAt] = char(random.bounded(256));
        }
        QTextDocument doc;
        // Whatever the parser accepts must be a document that can be laid out.
        if (TNQMemoDocumentFile::fcLoadFromBytes(&doc, fcWithChecksum(bad)).isOK) {
            // Giving a width and asking for the size forces a full layout, which must finish
            // without crashing.
            doc.setTextWidth(300);
            doc.size();
            QVERIFY(doc.blockCount() >= 1);
            ++nLoaded;
        }
    }
    // Only reported: how many changed bodies still parse does not affect the result.
    qInfo() << "corrupt bodies accepted:" << nLoaded << "of" << nRounds;
}

void TestMemoDocumentFile::failedLoadLeavesDocumentAlone()
{
    QTextDocument original;
    pcBuildRichDocument(&original);
    QByteArray data = fcSaved(original);
    data.chop(5);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("그대로 남을 글"));
    // The last five bytes are cut off and the checksum is refreshed. The failed load must leave
    // the earlier text in place.
    QVERIFY(!TNQMemoDocumentFile::fcLoadFromBytes(&doc, fcWithChecksum(data)).isOK);
    QCOMPARE(doc.toPlainText(), QStringLiteral("그대로 남을 글"));
}

void TestMemoDocumentFile::fileSaveIsAtomicAndReportsErrors()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strFile = dir.filePath(QStringLiteral("261213101500.dat"));
    QTextDocument doc;
    pcBuildRichDocument(&doc);
    QVERIFY(TNQMemoDocumentFile::fcSaveToFile(&doc, strFile).isOK);
    QTextDocument loaded;
    QVERIFY(TNQMemoDocumentFile::fcLoadFromFile(&loaded, strFile).isOK);
    pcCompareStructure(&doc, &loaded);
    // The save must leave only the target file in the folder, with no temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"261213101500.dat"});

    // A missing file gives the open error, while an unwritable path below gives the write error.
    const TNQMemoFileResult missing =
        TNQMemoDocumentFile::fcLoadFromFile(&loaded, dir.filePath(QStringLiteral("none.dat")));
    QVERIFY(!missing.isOK);
    QCOMPARE(missing.strError, TNQMemoDocumentFile::fcOpenError());

    const TNQMemoFileResult unwritable = TNQMemoDocumentFile::fcSaveToFile(
        &doc, dir.filePath(QStringLiteral("no/such/folder/x.dat")));
    QVERIFY(!unwritable.isOK);
    QCOMPARE(unwritable.strError, TNQMemoDocumentFile::fcWriteError());
}

// The editor paints over a background picture with the root frame's colour left out: the
// document, its undo history and its file stay as they were, and the colour is back after.
void TestMemoDocumentFile::paintingWithoutTheColourChangesNothing()
{
    QTextDocument doc;
    pcBuildRichDocument(&doc);
    // The colour is set after building, and the modified flag is cleared so that any change made
    // while painting would show.
    const QColor colour(255, 236, 150);
    TNQDocumentBackground::pcSetColor(&doc, colour);
    doc.setModified(false);
    const QByteArray before = fcSaved(doc);
    const int nUndo = doc.availableUndoSteps();
    QSignalSpy changes(&doc, &QTextDocument::contentsChange);
    {
        // Scoped so its destructor runs before the checks below, which confirm the colour was
        // restored and nothing was recorded.
        const TNQUnfilledRoot unfilled(&doc);
#ifdef PINARO_LINEAR_LISTS
        QVERIFY(unfilled.fcIsActive());
        QCOMPARE(doc.rootFrame()->frameFormat().background().style(), Qt::NoBrush);
#endif
        // While the colour is left out, the root frame's left margin still equals the background's
        // left margin.
        QCOMPARE(doc.rootFrame()->frameFormat().leftMargin(),
                 TNQDocumentBackground::fcMargins(&doc).left());
    }
    QCOMPARE(TNQDocumentBackground::fcColor(&doc), colour);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(doc.availableUndoSteps(), nUndo);
    QVERIFY(!doc.isModified());
    QCOMPARE(fcSaved(doc), before);
}

QTEST_MAIN(TestMemoDocumentFile)
#include "tst_memodocumentfile.moc"

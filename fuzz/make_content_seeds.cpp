// Writes the content-file seeds of fuzz/corpus/memocontent with the program's own writer: small
// memos, each showing one kind of content the editor keeps (Korean text, rich formats, lists,
// tables, pictures, background). Run by hand: make_content_seeds <folder>.
#include "TNQDocumentBackground.h"
#include "TNQMemoDocumentFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cstdio>
#include <functional>

namespace {
// Encodes a square RGB32 image of one colour, with a black top-left pixel, in the given format at
// quality 50.
QByteArray fcPicture(const QColor &AColor, int AnSize, const char *AFormat)
{
    QImage image(AnSize, AnSize, QImage::Format_RGB32);
    image.fill(AColor);
    image.setPixelColor(0, 0, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, AFormat, 50);
    return bytes;
}

void pcInsertPicture(QTextDocument *ADoc, QTextCursor &ACursor, const QByteArray &AEncoded)
{
    QTextImageFormat image;
    // fcAddImage takes the encoded bytes and returns the resource name the image format refers to.
    // The 16 by 12 set here is the drawn size, independent of the picture's pixel size.
    image.setName(TNQMemoDocumentFile::fcAddImage(ADoc, AEncoded));
    image.setWidth(16);
    image.setHeight(12);
    ACursor.insertImage(image);
}

void pcTemplate(QTextDocument *ADoc)
{
    // A pale yellow background and one 9-point 굴림 line; fuzz_memolist copies this seed in as
    // Default.dat.
    TNQDocumentBackground::pcSetColor(ADoc, QColor(255, 255, 200));
    QTextCursor cursor(ADoc);
    QTextCharFormat fmt;
    fmt.setFontFamilies({QStringLiteral("굴림")});
    fmt.setFontPointSize(9);
    cursor.insertText(QStringLiteral("기본 메모"), fmt);
}

void pcPlainKorean(QTextDocument *ADoc)
{
    QTextCursor cursor(ADoc);
    // Holds a tab, an emoji outside the BMP (a surrogate pair in UTF-16), conjoining Hangul jamo
    // (initial, vowel, final), e with a combining acute accent, and a U+2028 line separator inside
    // one block.
    cursor.insertText(QStringLiteral("장보기: 우유, 두부, 김치\n\t회의 오후 3시 😀\n"
                                     "\u1100\u1161\u11A8 조합형 e\u0301 \u2028줄"));
}

void pcRichFormats(QTextDocument *ADoc)
{
    QTextCursor cursor(ADoc);
    QTextBlockFormat block;
    // Block properties: justified text, 150% proportional line height, a right tab at 40, a tab
    // aligned on ',' at 80, and a 10-unit first-line indent.
    block.setAlignment(Qt::AlignJustify);
    block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    block.setTabPositions({QTextOption::Tab(40, QTextOption::RightTab),
                           QTextOption::Tab(80, QTextOption::DelimiterTab, QChar(','))});
    block.setTextIndent(10);
    cursor.setBlockFormat(block);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontItalic(true);
    bold.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    bold.setUnderlineColor(Qt::red);
    bold.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    bold.setFontLetterSpacing(1.5);
    cursor.insertText(QStringLiteral("굵은 기울임 "), bold);
    QTextCharFormat gradient;
    // A gradient brush, a custom-dashed pen and a pattern brush, so brushes and pens other than a
    // plain colour reach the writer.
    QLinearGradient lg(0, 0, 10, 10);
    lg.setColorAt(0, Qt::red);
    lg.setColorAt(1, Qt::blue);
    gradient.setForeground(QBrush(lg));
    QPen outline(Qt::green, 0.5, Qt::CustomDashLine);
    outline.setDashPattern({1, 2, 3, 4});
    gradient.setTextOutline(outline);
    gradient.setBackground(QBrush(Qt::yellow, Qt::Dense4Pattern));
    cursor.insertText(QStringLiteral("무지개 "), gradient);
    QTextCharFormat super;
    super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("위"), super);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/메모"));
    link.setForeground(Qt::blue);
    cursor.insertText(QStringLiteral("링크"), link);
    QTextBlockFormat rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    // A second block laid out right to left, holding Hebrew and Arabic.
    cursor.insertBlock(rtl);
    cursor.insertText(QStringLiteral("שלום مرحبا"));
}

void pcListsAndFrame(QTextDocument *ADoc)
{
    QTextCursor cursor(ADoc);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.insertList(bullets);
    cursor.insertText(QStringLiteral("첫째"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("둘째"));
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListUpperRoman);
    numbers.setIndent(2);
    numbers.setNumberPrefix(QStringLiteral("("));
    numbers.setNumberSuffix(QStringLiteral(")"));
    // Starts a new block in a second list: indent 2, upper Roman numbers between ( and ).
    cursor.insertList(numbers);
    cursor.insertText(QStringLiteral("하나"));
    QTextBlockFormat line;
    // A block carrying a horizontal rule at 100% of the width.
    line.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertBlock(line);
    QTextFrameFormat box;
    box.setBorder(2);
    box.setPadding(4);
    box.setBorderStyle(QTextFrameFormat::BorderStyle_Dotted);
    box.setBackground(QColor(230, 255, 230));
    QTextFrame *frame = cursor.insertFrame(box);
    frame->firstCursorPosition().insertText(QStringLiteral("틀 안의 글"));
    // One past the frame's last position is the block after the frame, so 끝 lands outside it; the
    // table below is left the same way.
    cursor.setPosition(frame->lastPosition() + 1);
    cursor.insertText(QStringLiteral("끝"));
}

void pcKoreanTablePicture(QTextDocument *ADoc)
{
    QTextCursor cursor(ADoc);
    cursor.insertText(QStringLiteral("표와 그림 "));
    pcInsertPicture(ADoc, cursor, fcPicture(Qt::red, 4, "PNG"));
    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    tableFormat.setCellPadding(2);
    // The three columns use each width type: fixed 40, 30 percent, and variable.
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 40),
                                           QTextLength(QTextLength::PercentageLength, 30),
                                           QTextLength(QTextLength::VariableLength, 0)});
    QTextTable *table = cursor.insertTable(3, 3, tableFormat);
    // Merges the top-left 2 by 2 cells into one, so cells (0,1), (1,0) and (1,1) are covered and
    // the text goes into (0,0).
    table->mergeCells(0, 0, 2, 2);
    QTextTableCellFormat cell;
    cell.setBackground(QColor(255, 220, 220));
    cell.setTopBorder(2);
    cell.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    table->cellAt(0, 0).setFormat(cell);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("합친 칸"));
    table->cellAt(2, 2).firstCursorPosition().insertText(QStringLiteral("끝 칸"));
    cursor.setPosition(table->lastPosition() + 1);
    cursor.insertText(QStringLiteral("표 다음"));
}

void pcNestedTable(QTextDocument *ADoc)
{
    QTextCursor cursor(ADoc);
    QTextTable *outer = cursor.insertTable(2, 2);
    QTextCursor inner = outer->cellAt(1, 1).firstCursorPosition();
    inner.insertText(QStringLiteral("안쪽 표 앞"));
    // A 2-by-1 table inside cell (1,1) of the outer one, placed after text in that cell.
    QTextTable *nested = inner.insertTable(2, 1);
    nested->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("깊은 칸"));
}

void pcBackgroundPicture(QTextDocument *ADoc)
{
    // Document margin, indent width and the four background margins all get distinct values.
    ADoc->setDocumentMargin(7);
    ADoc->setIndentWidth(33);
    TNQDocumentBackground::pcSetColor(ADoc, QColor(0xD4, 0xFF, 0x00));
    TNQDocumentBackground::pcSetPicture(ADoc, fcPicture(Qt::yellow, 4, "PNG"));
    TNQDocumentBackground::pcSetMargins(ADoc, QMarginsF(11, 12, 13, 14));
    QTextCursor cursor(ADoc);
    cursor.insertText(QStringLiteral("배경 그림"));
}

void pcJpegPicture(QTextDocument *ADoc)
{
    QTextCursor cursor(ADoc);
    cursor.insertText(QStringLiteral("사진 "));
    pcInsertPicture(ADoc, cursor, fcPicture(QColor(30, 120, 200), 8, "JPG"));
    // A picture pasted as an image (saved as PNG) beside one kept as it came.
    QImage pasted(3, 3, QImage::Format_ARGB32);
    pasted.fill(Qt::magenta);
    // This picture enters as a QImage resource under its own name, not through fcAddImage with
    // encoded bytes.
    ADoc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("dropped_image_1")),
                      pasted);
    QTextImageFormat image;
    image.setName(QStringLiteral("dropped_image_1"));
    cursor.insertImage(image);
}

// A document with no text at all.
void pcEmpty(QTextDocument *) {}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_content_seeds <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Each file name is paired with the function that fills its document; seeds are written in
    // this order.
    const QList<std::pair<const char *, std::function<void(QTextDocument *)>>> seeds = {
        {"template.dat", pcTemplate},
        {"plain-korean.dat", pcPlainKorean},
        {"rich-formats.dat", pcRichFormats},
        {"lists-frame.dat", pcListsAndFrame},
        {"korean-table-picture.dat", pcKoreanTablePicture},
        {"nested-table.dat", pcNestedTable},
        {"background-picture.dat", pcBackgroundPicture},
        {"jpeg-picture.dat", pcJpegPicture},
        {"empty.dat", pcEmpty},
    };
    // Each seed starts from a fresh document. The first failure ends the run with 1, leaving
    // earlier seeds on disk.
    for (const auto &[name, build] : seeds) {
        QTextDocument doc;
        build(&doc);
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        const TNQMemoFileResult result = TNQMemoDocumentFile::fcSaveToFile(&doc, path);
        if (!result) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(result.strError));
            return 1;
        }
        // A seed that does not read back would be no seed.
        QTextDocument check;
        // Reads the file just written into a second document; a failure also exits with 1.
        if (!TNQMemoDocumentFile::fcLoadFromFile(&check, path)) {
            std::fprintf(stderr, "%s does not read back\n", qPrintable(path));
            return 1;
        }
        // Each seed written and read back prints its path.
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

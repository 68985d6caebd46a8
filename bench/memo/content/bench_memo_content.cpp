// Load and save times of a large memo: long Korean text, 20 pictures, a 50 x 10 table.
// Prints figures; the goal is each under 100 ms.
#include "TNQMemoDocumentFile.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <list>

namespace {

constexpr int nRuns = 7;
constexpr int nParagraphs = 5000;
constexpr int nPictures = 20;

// Encodes an 800 x 600 picture as JPEG at quality 85; the background hue depends on the index, and
// the 40 squares are placed with % 760 and % 560, so each 40-pixel square stays inside the
// picture.
QByteArray fcPicture(int AnIndex)
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((AnIndex * 37) % 360, 120, 230));
    QPainter painter(&image);
    for (int i = 0; i < 40; ++i)
        painter.fillRect((i * 53 + AnIndex * 7) % 760, (i * 31) % 560, 40, 40,
                         QColor::fromHsv((i * 23) % 360, 200, 180));
    // Painting is ended before the image is saved, so the encoded bytes include every square.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

void pcBuild(QTextDocument *ADoc)
{
    const QString strLine = QStringLiteral(
        "오늘은 회의가 두 번 있고 저녁에는 장을 봐야 한다. 우유, 달걀, 두부, 김치를 잊지 말 "
        "것. 다음 주 월요일까지 보고서를 마무리하고 팀장님께 메일로 보내기. ");
    QTextCursor cursor(ADoc);
    // The whole build, table included, is one edit block, which endEditBlock closes at the end.
    cursor.beginEditBlock();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat colour;
    colour.setForeground(QColor(200, 30, 30));
    colour.setFontPointSize(12);
    for (int i = 0; i < nParagraphs; ++i) {
        // The first paragraph uses the block the document starts with, so there are exactly
        // nParagraphs blocks before the table.
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("%1. ").arg(i + 1), bold);
        // An empty format is passed so this text does not take on the bold of the number written
        // just before it.
        cursor.insertText(strLine + strLine, QTextCharFormat());
        cursor.insertText(QStringLiteral("중요"), colour);
        cursor.insertText(strLine, QTextCharFormat());
        // nParagraphs / nPictures is 250, so paragraphs 0, 250, ..., 4750 each end with a picture:
        // 20 in all.
        if (i % (nParagraphs / nPictures) == 0) {
            QTextImageFormat image;
            // The name returned for the JPEG bytes becomes the image's name, and the picture is
            // shown 160 wide.
            image.setName(TNQMemoDocumentFile::fcAddImage(ADoc, fcPicture(i)));
            image.setWidth(160);
            cursor.insertImage(image);
        }
    }
    // The table goes into a new block after the last paragraph.
    cursor.insertBlock();
    QTextTable *table = cursor.insertTable(50, 10);
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 10; ++c)
            table->cellAt(r, c).firstCursorPosition().insertText(
                QStringLiteral("%1행 %2열 내용").arg(r + 1).arg(c + 1));
    cursor.endEditBlock();
}

// With 7 runs the sorted list's index 3 is the middle value.
double fcMedianMs(const std::function<void()> &AWork)
{
    QList<double> lst;
    for (int i = 0; i < nRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        AWork();
        lst.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(lst.begin(), lst.end());
    return lst.at(lst.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("bench.dat"));

    QTextDocument doc;
    pcBuild(&doc);
    // A first save, outside the timing, creates the file so its size can be printed.
    TNQMemoDocumentFile::fcSaveToFile(&doc, strFile);
    const qint64 nBytes = QFileInfo(strFile).size();
    std::printf("memo: %d characters, %d blocks, %d pictures, 50x10 table, file %.2f MB\n",
                doc.characterCount(), doc.blockCount(), nPictures, double(nBytes) / 1048576.0);

    const double dSave = fcMedianMs([&] { TNQMemoDocumentFile::fcSaveToFile(&doc, strFile); });
    // Each run loads into a new document; destroying it is not part of the figure.
    std::list<QTextDocument> lstTargets;
    // Every run loads into a new document in the list; a list's earlier elements stay in place as
    // new ones are added.
    const double dLoadPlain = fcMedianMs([&] {
        if (!TNQMemoDocumentFile::fcLoadFromFile(&lstTargets.emplace_back(), strFile).isOK)
            std::printf("load failed\n");
    });
    // All loaded documents are destroyed here, outside the timed work.
    lstTargets.clear();
    QTextEdit edit;
    edit.resize(400, 300);
    const double dLoadEditor = fcMedianMs([&] {
        // Every run loads again into the same editor document, replacing what the previous run
        // loaded.
        if (!TNQMemoDocumentFile::fcLoadFromFile(edit.document(), strFile).isOK)
            std::printf("load failed\n");
    });
    QTextDocument fresh;
    // fresh is loaded once, so the next figure times saving content that came from the file,
    // unlike dSave, whose pictures were inserted as JPEG bytes.
    TNQMemoDocumentFile::fcLoadFromFile(&fresh, strFile);
    const double dSaveLoaded =
        fcMedianMs([&] { TNQMemoDocumentFile::fcSaveToFile(&fresh, strFile); });

    std::printf("save (pictures inserted as JPEG bytes) : %7.1f ms\n", dSave);
    std::printf("save (after loading)                    : %7.1f ms\n", dSaveLoaded);
    std::printf("load into a plain document              : %7.1f ms\n", dLoadPlain);
    std::printf("load into a QTextEdit's document        : %7.1f ms\n", dLoadEditor);
    std::printf("goal: each under 100 ms (median of %d runs)\n", nRuns);
    return 0;
}

// The "삽입" commands on real documents and real files: each command run through its action
// (its dialog answered as a user would), the result saved to a content file and read back.
#include "NQTestDialogs.h"
#include "TNQMemoDocumentFile.h"
#include "NQMessageBox.h"
#include "TRVStyle.h"
#include "TfrmHyperlink.h"
#include "TfrmItemProperties.h"
#include "TfrmSymbol.h"
#include "TrvActionsResource.h"
#include "TrvInsertCommands.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

#include "NQTestFiles.h"

namespace {
using NQTestDialogs::answerNextDialog;
using NQTestDialogs::onNextDialog;

// The next open-file dialog picks APath, typed into its name field as a user would.
void chooseFile(const QString &APath)
{
    // The handler runs on the next dialog opened; a failed QVERIFY leaves only the handler, and
    // the failure is still recorded for the test. It relies on the file dialog having a child line
    // edit named "fileNameEdit" and fails if none is found.
    answerNextDialog([APath](QDialog *ADialog) {
        auto *dialog = qobject_cast<QFileDialog *>(ADialog);
        QVERIFY(dialog);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(APath);
    });
}

// Encodes an AW by AH picture of AColor whose top-left quarter is yellow, so a decoded copy is not
// one flat colour; with the defaults that is a 32 by 24 yellow corner on a 64 by 48 image.
QByteArray imageBytes(const char *AFormat, const QColor &AColor, int AW = 64, int AH = 48)
{
    QImage image(AW, AH, QImage::Format_RGB32);
    image.fill(AColor);
    // The QPainter is a temporary, so painting ends at the end of this statement, before the image
    // is saved.
    QPainter(&image).fillRect(0, 0, AW / 2, AH / 2, Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If the format cannot be written, nothing lands in the buffer; callers such as the JPEG test
    // check the leading bytes to catch that.
    image.save(&buffer, AFormat);
    return bytes;
}

// Every picture of a document: its format.
QList<QTextImageFormat> pictures(const QTextDocument *ADoc)
{
    // Adjacent pictures with the same format merge into one fragment, one character per picture,
    // so each fragment adds its format once for every character it holds; three equal pictures in
    // a row give three entries.
    QList<QTextImageFormat> found;
    for (QTextBlock b = ADoc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i)
                    found << it.fragment().charFormat().toImageFormat();
    return found;
}

// A document saved to a content file and read back as the program does it.
std::unique_ptr<QTextDocument> reloaded(const QTextDocument *ADoc, const QString &APath)
{
    // Either failed step gives nullptr, which the tests check with QVERIFY before use; the same
    // path is overwritten by each call.
    if (!TNQMemoDocumentFile::fcSaveToFile(ADoc, APath))
        return nullptr;
    auto doc = std::make_unique<QTextDocument>();
    if (!TNQMemoDocumentFile::fcLoadFromFile(doc.get(), APath))
        return nullptr;
    return doc;
}

// The links of a document as "text>target", in order.
QStringList links(const QTextDocument *ADoc)
{
    // The part after the last '>' is the target and everything before it the text. A fragment
    // whose target equals the previous entry's is appended to that entry, so "저쪽" in bold followed
    // by " 문서" with the same href yields one "저쪽 문서>href".
    QStringList found;
    for (QTextBlock b = ADoc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isAnchor())
                continue;
            const QString entry = it.fragment().text() + '>' + f.anchorHref();
            // Runs of one link split by format come back as one.
            if (!found.isEmpty() && found.last().section('>', -1) == f.anchorHref())
                found.last() =
                    found.last().section('>', 0, -2) + it.fragment().text() + '>' + f.anchorHref();
            else
                found << entry;
        }
    return found;
}

// Without AAnchor the caret simply sits at APos; with it, the text from AAnchor to APos is
// selected and the caret ends at APos, so placeCaret(e, 3, 1) selects characters 1 and 2 with the
// caret at 3.
void placeCaret(QTextEdit *AEditor, int APos, int AAnchor = -1)
{
    QTextCursor c(AEditor->document());
    c.setPosition(AAnchor < 0 ? APos : AAnchor);
    if (AAnchor >= 0)
        c.setPosition(APos, QTextCursor::KeepAnchor);
    AEditor->setTextCursor(c);
}
} // namespace

// Each test slot gets a fresh temporary folder, action resource and shown editor from init(), and
// cleanup() takes them down again, so no test sees another's document, undo history or captured
// messages.
class TestInsertCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void insertPictureKeepsJpegBytes();
    void insertFile_data();
    void insertFile();
    void badFileChangesNothing_data();
    void badFileChangesNothing();
    void linkInsertedThenEdited();
    void linkOverSelectionWithPicture();
    void horizontalLineShowsAndSurvives();
    void lineAfterLinkStartsPlain();
    void pictureSizeAndAlignSurvive();
    void symbolDialogInserts();
    void propertiesStateFollowsCaret();

private:
    // Every file a test writes or reads lives in this test's temporary folder.
    QString path(const QString &AName) const { return FDir->filePath(AName); }
    // Returns the full path, so a file can be written and handed to chooseFile in one expression.
    QString write(const QString &AName, const QByteArray &ABytes) const
    {
        NQTestFiles::writeFile(path(AName), ABytes);
        return path(AName);
    }

    // Replaced in each init(), which removes the previous test's folder with it.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TrvActionsResource> FrvAR;
    std::unique_ptr<QTextEdit> FEditor;
    // Texts of every message box the code would have shown during the current test, filled by the
    // hook set in init().
    QStringList FMessages;
};

void TestInsertCommands::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    FMessages.clear();
    // The hook answers each box with OK at once, so no modal box blocks the test, and keeps its
    // text for the checks.
    NQMessageBox::setHook([this](const QString &AText, const QString &, unsigned) {
        FMessages << AText;
        return NQMessageBox::IDOK;
    });
    FrvAR = std::make_unique<TrvActionsResource>();
    FrvAR->pcSetShortCut();
    FEditor = std::make_unique<QTextEdit>();
    TRVStyle::pcApplyTo(FEditor.get());
    FEditor->resize(400, 300);
    FEditor->show(); // its width decides how wide a new picture may be shown
    // The editor must really be on screen before the actions are attached, since its shown width
    // affects how a new picture is laid out.
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    // Attached last, after styling and showing, so the actions work on this fully prepared editor.
    FrvAR->SetControl(FEditor.get());
}

void TestInsertCommands::cleanup()
{
    // Detached while the editor still exists, because the editor is destroyed on the next line.
    FrvAR->SetControl(nullptr);
    FEditor.reset();
    FrvAR.reset();
    // The hook captures this, so it is removed together with the rest of the test's fixture.
    NQMessageBox::setHook(nullptr);
}

// ---------------------------------------------------------------- pictures and files

void TestInsertCommands::insertPictureKeepsJpegBytes()
{
    const QByteArray jpeg = imageBytes("JPG", Qt::blue);
    // A JPEG begins with FF D8; this catches an image plugin that wrote nothing or another format.
    QVERIFY(jpeg.startsWith("\xFF\xD8"));
    FEditor->setPlainText("ab");
    // Caret between "a" and "b".
    placeCaret(FEditor.get(), 1);
    chooseFile(write("photo.jpg", jpeg));
    QVERIFY(FrvAR->rvActionInsertPicture1->isEnabled());
    FrvAR->rvActionInsertPicture1->trigger();

    QCOMPARE(pictures(FEditor->document()).size(), 1);
    const QTextImageFormat fmt = pictures(FEditor->document()).first();
    QCOMPARE(fmt.verticalAlignment(), QTextCharFormat::AlignBaseline);
    // A picture is one character, so the caret moves from 1 to 2.
    QCOMPARE(FEditor->textCursor().position(), 2); // the caret after the picture
    const auto back = reloaded(FEditor->document(), path("memo.dat"));
    QVERIFY(back);
    const QList<QTextImageFormat> found = pictures(back.get());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().verticalAlignment(), QTextCharFormat::AlignBaseline);
    // The very bytes of the file: a JPEG is never re-encoded.
    QCOMPARE(TNQMemoDocumentFile::fcPictureBytes(back.get(), found.first().name()), jpeg);
    // One undo step takes it out again.
    FEditor->undo();
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("ab"));
}

void TestInsertCommands::insertFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Only the part between the two markers is compared, trimmed, so paragraph breaks the inserted
    // file brings are ignored.
    QTest::addColumn<QString>("text");     // plain text inserted between "앞" and "뒤"
    QTest::addColumn<int>("nPictures");    // pictures that came along
    QTest::addColumn<QString>("boldWord"); // a word that must come in bold

    const QString korean = QStringLiteral("안녕하세요, 메모입니다.\n둘째 줄 ✓");
    QTest::newRow("UTF-8 text") << "note.txt" << korean.toUtf8() << korean << 0 << "";
    // UTF-16 little-endian with its byte order mark, low byte first: '안' (U+C548) becomes 0x48
    // then 0xC5. Every character of the text fits in one 16-bit unit, so no surrogate pairs are
    // needed.
    QByteArray utf16 = QByteArray("\xFF\xFE");
    for (const QChar c : korean)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QTest::newRow("UTF-16 text with its mark") << "note16.txt" << utf16 << korean << 0 << "";
    QStringEncoder cp949("CP949");
    // The row exists only where Qt's encoder knows CP949; elsewhere it is left out rather than
    // failing.
    if (cp949.isValid()) {
        const QString plainKorean = QStringLiteral("옛날 메모 파일");
        QTest::newRow("Korean code page text")
            << "old.txt" << QByteArray(cp949(plainKorean)) << plainKorean << 0 << "";
    }
    // Not UTF-8 nor the Korean code page: only the page's head can tell.
    QTest::newRow("HTML naming its encoding")
        << "cafe.htm"
        << QByteArray("<html><head><meta charset=\"windows-1252\"></head>"
                      "<body><p><b>caf\xe9</b> cr\xe8me</p></body></html>")
        << QStringLiteral("café crème") << 0 << "café";
    // A name without an extension is still read as plain text.
    QTest::newRow("text of unknown name")
        << "README" << QByteArray("plain words") << "plain words" << 0 << "";
    // "pic.png" is written beside the file by insertFile() before each row, so exactly one of the
    // two pictures has bytes; each picture still puts one U+FFFC into the text, hence two of them.
    QTest::newRow("HTML with a picture beside it")
        << "page.html"
        << QByteArray("<html><body><p>보통 <b>굵게</b></p><p><img src=\"pic.png\"> "
                      "<img src=\"https://example.invalid/x.png\"></p></body></html>")
        << QStringLiteral("보통 굵게\n\uFFFC \uFFFC") << 1 << "굵게";
    QTest::newRow("Markdown") << "notes.md"
                              << QByteArray("# 제목\n\n본문 **강조**\n\n![그림](pic.png)\n")
                              << QStringLiteral("제목\n본문 강조\n\uFFFC") << 1 << "강조";
    // The ".bin" name says nothing, so only the PNG bytes themselves can identify it as a picture.
    QTest::newRow("picture by its contents")
        << "pic.bin" << imageBytes("PNG", Qt::red) << QStringLiteral("\uFFFC") << 1 << "";

    QTextDocument memo;
    QTextCursor c(&memo);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("메모 "));
    c.insertText(QStringLiteral("내용"), bold);
    QTextImageFormat picture;
    // The picture's bytes are registered with the document and the returned name ties the image
    // format to them, as the program's own content file needs.
    picture.setName(TNQMemoDocumentFile::fcAddImage(&memo, imageBytes("PNG", Qt::green)));
    c.insertImage(picture);
    QTest::newRow("the program's own content file")
        << "100000000001.dat" << TNQMemoDocumentFile::fcSaveToBytes(&memo)
        << QStringLiteral("메모 내용\uFFFC") << 1 << "내용";
}

void TestInsertCommands::insertFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, nPictures);
    QFETCH(QString, boldWord);
    // Written before every row so HTML and Markdown find their relative "pic.png" in the same
    // folder.
    write("pic.png", imageBytes("PNG", Qt::darkCyan, 20, 10));
    FEditor->setPlainText(QStringLiteral("앞뒤"));
    placeCaret(FEditor.get(), 1);
    chooseFile(write(name, bytes));
    FrvAR->rvActionInsertFile1->trigger();
    // On failure the message shows every captured box text, joined by '|'.
    QVERIFY2(FMessages.isEmpty(), qPrintable(FMessages.join('|')));

    const auto back = reloaded(FEditor->document(), path("memo.dat"));
    QVERIFY(back);
    QString all = back->toPlainText();
    QVERIFY2(all.startsWith(QStringLiteral("앞")) && all.endsWith(QStringLiteral("뒤")),
             qPrintable(all));
    QCOMPARE(all.mid(1, all.size() - 2).trimmed(), text);
    // Pictures on the web are not fetched: they stay a reference without bytes.
    int nWithBytes = 0;
    // Only pictures whose bytes are stored count; a web reference has a name but no bytes.
    for (const QTextImageFormat &fmt : pictures(back.get()))
        nWithBytes += !TNQMemoDocumentFile::fcPictureBytes(back.get(), fmt.name()).isEmpty();
    QCOMPARE(nWithBytes, nPictures);
    if (!boldWord.isEmpty()) {
        QTextCursor at(back.get());
        // A cursor's format is that of the character before it, so +1 inspects the first character
        // of the bold word; plain-text indexes equal document positions here because each block
        // break is one character in both.
        at.setPosition(all.indexOf(boldWord) + 1);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    }
    // The whole file is one undo step.
    FEditor->undo();
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("앞뒤"));
}

void TestInsertCommands::badFileChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty: the file is not there

    // 4096 bytes with values 0 to 250 that are the same on every run, so a failure can be
    // repeated.
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 7919) % 251);
    QTextDocument memo;
    memo.setPlainText("x");
    const QByteArray memoBytes = TNQMemoDocumentFile::fcSaveToBytes(&memo);
    QTest::newRow("garbage named .dat") << "bad.dat" << garbage;
    // The program's own format with its last three bytes cut off.
    QTest::newRow("content file cut short") << "cut.dat" << memoBytes.left(memoBytes.size() - 3);
    QTest::newRow("binary named .txt") << "bin.txt" << garbage;
    QTest::newRow("rich text of another program")
        << "letter.rtf" << QByteArray("{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 Hello}");
    QTest::newRow("broken picture")
        << "broken.png" << QByteArray("\x89PNG\r\n\x1a\n").append(garbage);
    // No bytes means nothing is written, so the path names a file that is not there.
    QTest::newRow("file gone") << "gone.txt" << QByteArray();
}

void TestInsertCommands::badFileChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    FEditor->setPlainText(QStringLiteral("그대로"));
    placeCaret(FEditor.get(), 3, 1); // a selection, which must survive too
    // Snapshots of content and undo depth, compared after the failed insert to show the document
    // was left untouched.
    const QString html = FEditor->toHtml();
    const int nUndo = FEditor->document()->availableUndoSteps();
    const QString file = bytes.isEmpty() ? path(name) : write(name, bytes);

    QTextCursor cursor = FEditor->textCursor();
    // Called directly, without a dialog; the result is false on failure and its error text must
    // name the file.
    const TrvInsertCommands::TInsertResult result = TrvInsertCommands::fcInsertFile(cursor, file);
    QVERIFY(!result);
    QVERIFY(result.strError.contains(file));
    QCOMPARE(FEditor->toHtml(), html);
    QCOMPARE(FEditor->document()->availableUndoSteps(), nUndo);
    // The selection from 1 to 3 is "대로" and must still be selected.
    QCOMPARE(FEditor->textCursor().selectedText(), QStringLiteral("대로"));

    // The menu run is skipped for the missing-file row.
    if (!bytes.isEmpty()) { // through the menu: the user is told, in Korean
        chooseFile(file);
        FrvAR->rvActionInsertFile1->trigger();
        QCOMPARE(FMessages.size(), 1);
        // The single message must hold at least one Hangul syllable, any character from 가 to 힣.
        QVERIFY(FMessages.first().contains(QRegularExpression(QStringLiteral("[가-힣]"))));
        QCOMPARE(FEditor->toHtml(), html);
    }
}

// ---------------------------------------------------------------- links

void TestInsertCommands::linkInsertedThenEdited()
{
    FEditor->setPlainText(QStringLiteral("자세한 건 여기 보세요"));
    // Positions 6 to 8 are "여기", with the caret left at 8.
    placeCaret(FEditor.get(), 8, 6); // "여기"
    QString shownText;
    answerNextDialog([&shownText](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmHyperlink *>(ADialog);
        QVERIFY(dialog);
        shownText = dialog->edtText->text();
        // Surrounding spaces in the target are expected to be dropped and the inner space kept, as
        // the next comparison shows.
        dialog->edtTarget->setText(QStringLiteral("  https://example.com/a b  "));
    });
    FrvAR->rvActionInsertHyperlink1->trigger();
    QCOMPARE(shownText, QStringLiteral("여기"));
    QCOMPARE(links(FEditor->document()), {QStringLiteral("여기>https://example.com/a b")});
    // Typing after the link is no part of it.
    QCOMPARE(FEditor->textCursor().position(), 8);
    // The "!" goes in at 8, right after the link, and later comparisons show it never became
    // linked text.
    FEditor->textCursor().insertText(QStringLiteral("!"));

    // The caret inside the link: the dialog shows it and edits it.
    placeCaret(FEditor.get(), 7);
    QString shownTarget;
    // The dialog must show the whole link's text and target even though only the caret, not a
    // selection, is inside it.
    answerNextDialog([&](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmHyperlink *>(ADialog);
        shownText = dialog->edtText->text();
        shownTarget = dialog->edtTarget->text();
        dialog->edtText->setText(QStringLiteral("저쪽 문서"));
        dialog->edtTarget->setText(QStringLiteral("https://example.org/"));
    });
    FrvAR->rvActionInsertHyperlink1->trigger();
    QCOMPARE(shownText, QStringLiteral("여기"));
    QCOMPARE(shownTarget, QStringLiteral("https://example.com/a b"));
    // "여기" is replaced by the five-character "저쪽 문서", and the "!" typed earlier stays outside the
    // link.
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("자세한 건 저쪽 문서! 보세요"));
    QCOMPARE(links(FEditor->document()), {QStringLiteral("저쪽 문서>https://example.org/")});
    const auto back = reloaded(FEditor->document(), path("memo.dat"));
    QCOMPARE(links(back.get()), {QStringLiteral("저쪽 문서>https://example.org/")});

    // An emptied target leaves the text, as normal text.
    placeCaret(FEditor.get(), 6); // at the link's start
    answerNextDialog(
        [](QDialog *ADialog) { qobject_cast<TfrmHyperlink *>(ADialog)->edtTarget->clear(); });
    FrvAR->rvActionInsertHyperlink1->trigger();
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("자세한 건 저쪽 문서! 보세요"));
    QVERIFY(links(FEditor->document()).isEmpty());
    QTextCursor at(FEditor->document());
    // Position 8 inspects "쪽", a character of the former link, which must carry text style number
    // 0 again.
    at.setPosition(8);
    QCOMPARE(TRVStyle::fcTextStyleNo(at.charFormat()), 0);

    // Each change was one undo step.
    FEditor->undo();
    // A single undo brings the removed link back, so the removal was one step.
    QCOMPARE(links(FEditor->document()), {QStringLiteral("저쪽 문서>https://example.org/")});
}

void TestInsertCommands::linkOverSelectionWithPicture()
{
    // A selection over two paragraphs and a picture, its text left as shown: the selection
    // itself becomes the link, nothing of it lost.
    FEditor->setPlainText(QStringLiteral("하나\n둘"));
    // "하나\n둘" has its break at 2, so the picture goes at the end of the first paragraph: "하나￼\n둘".
    QTextCursor c(FEditor->document());
    c.setPosition(2);
    QTextImageFormat pic;
    pic.setName(TNQMemoDocumentFile::fcAddImage(FEditor->document(), imageBytes("PNG", Qt::red)));
    c.insertImage(pic);
    // characterCount() includes the document's closing paragraph separator, so minus one is the
    // end of the text; the whole text is selected, from 0.
    placeCaret(FEditor.get(), FEditor->document()->characterCount() - 1, 0);
    QString shown;
    answerNextDialog([&shown](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmHyperlink *>(ADialog);
        shown = dialog->edtText->text();
        dialog->edtTarget->setText(QStringLiteral("mailto:a@example.com"));
    });
    FrvAR->rvActionInsertHyperlink1->trigger();
    // The dialog shows the paragraph break as a space and leaves the picture out.
    QCOMPARE(shown, QStringLiteral("하나 둘"));
    QCOMPARE(pictures(FEditor->document()).size(), 1);
    QCOMPARE(FEditor->document()->blockCount(), 2);
    QTextCursor at(FEditor->document());
    // Positions run 하0 나1 ￼2 break 3 둘4, so 5 inspects "둘", the selection's last character.
    at.setPosition(5);
    QCOMPARE(at.charFormat().anchorHref(), QStringLiteral("mailto:a@example.com"));
}

// ---------------------------------------------------------------- lines and properties

void TestInsertCommands::horizontalLineShowsAndSurvives()
{
    FEditor->setPlainText(QStringLiteral("위쪽아래쪽"));
    // The caret splits "위쪽" from "아래쪽", and the line becomes an empty paragraph of its own between
    // them.
    placeCaret(FEditor.get(), 2);
    FrvAR->rvActionInsertHLine1->trigger();
    QTextDocument *doc = FEditor->document();
    QCOMPARE(doc->blockCount(), 3);
    QCOMPARE(doc->findBlockByNumber(0).text(), QStringLiteral("위쪽"));
    QVERIFY(TrvInsertCommands::fcIsHLine(doc->findBlockByNumber(1).blockFormat()));
    QVERIFY(doc->findBlockByNumber(1).text().isEmpty());
    QVERIFY(!TrvInsertCommands::fcIsHLine(doc->findBlockByNumber(2).blockFormat()));
    QCOMPARE(FEditor->textCursor().block().blockNumber(), 2); // typing goes on below the line

    // Drawn: the document painted as screen and printer do has a dark line across.
    QImage shot(400, 200, QImage::Format_RGB32);
    shot.fill(Qt::white);
    {
        QPainter p(&shot);
        // The text width matches the 400-pixel image, so a line drawn across the full width spans
        // the whole shot.
        doc->setTextWidth(400);
        doc->drawContents(&p);
    }
    const QRectF rule = doc->documentLayout()->blockBoundingRect(doc->findBlockByNumber(1));
    int nDark = 0;
    // Counts pixels darker than gray 200 in each row of the line's paragraph and keeps the highest
    // count; more than 300 of 400 means a dark line runs across most of the width.
    for (int y = int(rule.top()); y <= int(rule.bottom()); ++y) {
        int nRow = 0;
        for (int x = 0; x < shot.width(); ++x)
            nRow += qGray(shot.pixel(x, y)) < 200;
        nDark = qMax(nDark, nRow);
    }
    QVERIFY2(nDark > 300, qPrintable(QString::number(nDark)));

    // Its width through the properties dialog (Alt+Enter), kept in the content file.
    placeCaret(FEditor.get(), doc->findBlockByNumber(1).position());
    QVERIFY(FrvAR->rvActionItemProperties1->isEnabled());
    answerNextDialog([](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmItemProperties *>(ADialog);
        QVERIFY(dialog && dialog->grpLine->isVisibleTo(dialog));
        // A new line is shown at 100, kept as a percentage length.
        QCOMPARE(dialog->edtLineWidth->value(), 100);
        dialog->edtLineWidth->setValue(50);
    });
    FrvAR->rvActionItemProperties1->trigger();
    const auto back = reloaded(doc, path("memo.dat"));
    QVERIFY(back);
    QCOMPARE(back->blockCount(), 3);
    const QTextBlockFormat line = back->findBlockByNumber(1).blockFormat();
    QVERIFY(TrvInsertCommands::fcIsHLine(line));
    QCOMPARE(TrvInsertCommands::fcHLineWidth(line), QTextLength(QTextLength::PercentageLength, 50));
    QCOMPARE(back->toPlainText(), QStringLiteral("위쪽\n\n아래쪽"));
    // Two undos: one for the width change, one for inserting the line.
    FEditor->undo();
    FEditor->undo();
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("위쪽아래쪽"));
}

void TestInsertCommands::lineAfterLinkStartsPlain()
{
    FEditor->setPlainText(QStringLiteral("see "));
    placeCaret(FEditor.get(), 4);
    QTextCursor c = FEditor->textCursor();
    // Puts "here" linked at 4 to 8, after "see ".
    TrvInsertCommands::pcSetLink(c, QStringLiteral("here"), QStringLiteral("https://a.example/"));
    placeCaret(FEditor.get(), 8); // the end, as the End key leaves it: in the link's format
    FrvAR->rvActionInsertHLine1->trigger();
    // Typed after the line and expected plain, so links() still holds "here" alone.
    QTest::keyClicks(FEditor.get(), QStringLiteral("after"));
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("see here\n\nafter"));
    QCOMPARE(links(FEditor->document()), {QStringLiteral("here>https://a.example/")});
}

void TestInsertCommands::pictureSizeAndAlignSurvive()
{
    FEditor->setPlainText(QStringLiteral("xy"));
    placeCaret(FEditor.get(), 1);
    // 80 by 40, so the ratio is 2 to 1.
    chooseFile(write("p.png", imageBytes("PNG", Qt::magenta, 80, 40)));
    FrvAR->rvActionInsertPicture1->trigger();
    // The caret just after the picture is enough to reach it.
    QVERIFY(FrvAR->rvActionItemProperties1->isEnabled());
    QString natural;
    answerNextDialog([&natural](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmItemProperties *>(ADialog);
        QVERIFY(dialog && dialog->grpPicture->isVisibleTo(dialog));
        natural =
            QStringLiteral("%1x%2").arg(dialog->edtWidth->value()).arg(dialog->edtHeight->value());
        dialog->edtWidth->setValue(40); // the ratio is kept: 20 high
        // The third entry of the alignment list is checked to come back as AlignMiddle after
        // saving.
        dialog->cboAlign->setCurrentIndex(2);
    });
    FrvAR->rvActionItemProperties1->trigger();
    QCOMPARE(natural, QStringLiteral("80x40"));
    const auto back = reloaded(FEditor->document(), path("memo.dat"));
    QVERIFY(back);
    const QTextImageFormat fmt = pictures(back.get()).value(0);
    QCOMPARE(fmt.width(), 40.0);
    QCOMPARE(fmt.height(), 20.0);
    QCOMPARE(fmt.verticalAlignment(), QTextCharFormat::AlignMiddle);

    // Back to its own size: no size kept, so the picture shows as it is.
    placeCaret(FEditor.get(), 2, 1);
    answerNextDialog([](QDialog *ADialog) {
        // Restoring the original size clears both width and height, so neither property is stored.
        qobject_cast<TfrmItemProperties *>(ADialog)->btnOriginal->click();
    });
    FrvAR->rvActionItemProperties1->trigger();
    const QTextImageFormat own = pictures(FEditor->document()).value(0);
    QVERIFY(!own.hasProperty(QTextFormat::ImageWidth));
    QVERIFY(!own.hasProperty(QTextFormat::ImageHeight));
}

void TestInsertCommands::propertiesStateFollowsCaret()
{
    FEditor->setPlainText(QStringLiteral("plain"));
    placeCaret(FEditor.get(), 2);
    // Nothing at position 2 of plain text has properties, so the command is off.
    QVERIFY(!FrvAR->rvActionItemProperties1->isEnabled());
    FrvAR->rvActionInsertHLine1->trigger();
    placeCaret(FEditor.get(), FEditor->document()->findBlockByNumber(1).position());
    QVERIFY(FrvAR->rvActionItemProperties1->isEnabled());
    FEditor->setReadOnly(true);
    // The action states are recomputed here, after the editor turned read-only.
    FrvAR->pcUpdateStates();
    QVERIFY(!FrvAR->rvActionItemProperties1->isEnabled());
    QVERIFY(!FrvAR->rvActionInsertSymbol1->isEnabled());
}

// ---------------------------------------------------------------- symbols

void TestInsertCommands::symbolDialogInserts()
{
    // The Korean symbol blocks come first.
    QCOMPARE(TfrmSymbol::Blocks().first().nFirst, char32_t(0x3000));
    // The second block's symbol list is checked to contain "ㄱ".
    QVERIFY(TfrmSymbol::fcSymbols(TfrmSymbol::Blocks().at(1)).contains(QStringLiteral("ㄱ")));

    FEditor->setPlainText(QStringLiteral("가나"));
    placeCaret(FEditor.get(), 1);
    // This handler finishes the dialog itself, by key, mouse or reject, as each of the three runs
    // below does.
    onNextDialog([](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmSymbol *>(ADialog);
        QVERIFY(dialog);
        // Selecting a symbol also switches the block list to the one holding it.
        QVERIFY(dialog->fcSelectSymbol(QStringLiteral("→")));
        QCOMPARE(dialog->cboBlock->currentText(), QStringLiteral("화살표"));
        // Enter on the chosen cell inserts it.
        QTest::keyClick(dialog->grdSymbols, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    FrvAR->rvActionInsertSymbol1->trigger();
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("가→나"));
    // The inserted symbol becomes the first entry of the recent list, which the next dialog shows.
    QCOMPARE(TfrmSymbol::Recent().value(0), QStringLiteral("→"));

    // Next time it is among the recent ones; a double-click inserts it again.
    onNextDialog([](QDialog *ADialog) {
        auto *dialog = qobject_cast<TfrmSymbol *>(ADialog);
        QTableWidgetItem *recent = dialog->grdRecent->item(0, 0);
        QVERIFY(recent);
        QCOMPARE(recent->text(), QStringLiteral("→"));
        const QRect cell = dialog->grdRecent->visualItemRect(recent);
        // As the window system sends it: a click, then the second press as a double-click.
        QTest::mouseClick(dialog->grdRecent->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(dialog->grdRecent->viewport(), Qt::LeftButton, {}, cell.center());
        if (dialog->isVisible())
            dialog->reject(); // keeps the test from hanging on a failure
    });
    FrvAR->rvActionInsertSymbol1->trigger();
    // The caret stayed after the first arrow, so the second one follows it.
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("가→→나"));
    // Cancelled: nothing comes in.
    onNextDialog([](QDialog *ADialog) { ADialog->reject(); });
    FrvAR->rvActionInsertSymbol1->trigger();
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("가→→나"));
}

QTEST_MAIN(TestInsertCommands)
#include "tst_insertcommands.moc"

// The clipboard and links: rich copies between memos, HTML from a browser, a picture alone,
// dropped files, how risky a link's target is, and Ctrl+click on a link.
#include "TMemoActionsFixture.h"

#include "NQMessageBox.h"
#include "NQTestFiles.h"
#include "TNQLinkOpener.h"
#include "TNQMemoDocumentFile.h"
#include "TNQRichClipboard.h"
#include "TRVStyle.h"
#include "TfrmMemo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace {
using NQTestDialogs::answerNextDialog;

// Counts picture characters whose name finds stored bytes in the document, so a picture format
// that arrived without its data is not counted. The fragment's length is added rather than one, so
// two equal pictures in one run count as 2.
int imageCount(const QTextDocument *ADoc)
{
    int n = 0;
    for (QTextBlock b = ADoc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QString name = it.fragment().charFormat().toImageFormat().name();
                if (!TNQMemoDocumentFile::fcPictureBytes(ADoc, name).isEmpty())
                    n += it.fragment().length(); // equal pictures side by side share a run
            }
    return n;
}

// Looks only at the root frame's direct children and counts only tables among them. A table nested
// in a cell is not counted, and neither is a non-table frame such as a bordered box.
int tableCount(const QTextDocument *ADoc)
{
    int n = 0;
    for (QTextFrame *f : ADoc->rootFrame()->childFrames())
        if (qobject_cast<QTextTable *>(f))
            ++n;
    return n;
}
} // namespace

// Each slot works on the fixture's editor FEditor through its action set FrvAR. QtTest runs the
// slots in the order they are declared, and linkRisk_data feeds one row at a time to linkRisk.
class TestClipboardLinks : public TMemoActionsFixture
{
    Q_OBJECT
private slots:
    void copyBetweenMemosKeepsEverything();
    void htmlFromABrowser();
    void pictureAloneOnTheClipboard();
    void droppedPictureFile();
    void linkRisk_data();
    void linkRisk();
    void ctrlClickOpensLink();
};

// ---------------------------------------------------------------- clipboard

void TestClipboardLinks::copyBetweenMemosKeepsEverything()
{
    QTextDocument *doc = FEditor->document();
    QTextCursor c(doc);
    c.insertText("before ", TRVStyle::fcTextFormat(3));
    // The top row is merged into one cell spanning both columns (checked later as columnSpan 2),
    // and only cell (1,1) holds text.
    QTextTable *table = c.insertTable(2, 2);
    table->cellAt(1, 1).firstCursorPosition().insertText("cell");
    table->mergeCells(0, 0, 1, 2);
    // insertTable leaves the cursor inside the first cell, so it is moved past the table before
    // the picture and closing text are added.
    c.movePosition(QTextCursor::End);
    QTextImageFormat image;
    // The picture is registered with the document, and the format refers to it by the returned
    // name; imageCount finds its bytes through that name.
    image.setName(TNQMemoDocumentFile::fcAddImage(doc, pngBytes(Qt::blue)));
    c.insertImage(image);
    c.insertText(" after");
    FEditor->selectAll();
    QCoreApplication::processEvents();
    FrvAR->rvActionCopy1->trigger();

    // The copy must carry three things: the native format for memos, HTML with the picture
    // embedded as a PNG data URL for other programs, and plain text.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasFormat(TNQRichClipboard::strNativeFormat));
    QVERIFY(data->hasHtml() && data->html().contains("data:image/png;base64,"));
    QVERIFY(data->text().startsWith("before "));

    // A second editor with the same clipboard handler is made the actions' target, so the paste
    // lands after its "X" rather than in FEditor.
    TNQRichEdit other;
    other.SetMimeHandler(&FrvAR->Clipboard());
    other.setPlainText("X");
    other.moveCursor(QTextCursor::End);
    FrvAR->SetControl(&other);
    FrvAR->rvActionPaste1->trigger();
    QCOMPARE(tableCount(other.document()), 1);
    QCOMPARE(imageCount(other.document()), 1);
    // The pasted table, picture and text format are checked again after a round trip through the
    // content file, not only in the live document.
    const auto back = reloaded(other.document());
    QCOMPARE(tableCount(back.get()), 1);
    QCOMPARE(imageCount(back.get()), 1);
    // tableCount being 1 guarantees at least one child frame, so first() is the pasted table.
    const auto *pasted = qobject_cast<QTextTable *>(back->rootFrame()->childFrames().first());
    QCOMPARE(pasted->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(pasted->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("cell"));
    QCOMPARE(charAt(back.get(), 1), QStringLiteral("I 10pt Arial fg#800000"));

    // A picture selected alone is a picture for other programs too.
    QTextCursor pic(doc);
    pic.movePosition(QTextCursor::End);
    // From the end, six steps back skip " after". The next step, which keeps the anchor, selects
    // the one character before them, the picture.
    pic.movePosition(QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor, 6);
    pic.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    FEditor->setTextCursor(pic);
    // The actions still point at the second editor, so they are pointed back at FEditor before
    // copying the picture.
    FrvAR->SetControl(FEditor.get());
    QCoreApplication::processEvents();
    FrvAR->rvActionCopy1->trigger();
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
}

void TestClipboardLinks::htmlFromABrowser()
{
    // As a browser puts a selection on the clipboard: a fragment with styles.
    auto *data = new QMimeData;
    // The HTML carries a meta tag and fragment comments around the real content, the way a browser
    // writes a selection.
    data->setHtml("<meta charset='utf-8'><html><body><!--StartFragment-->"
                  "<p style=\"font-family: sans-serif\">Some <b>bold</b> and "
                  "<a href=\"https://example.org/page\">a link</a></p>"
                  "<ul><li>one</li><li>two</li></ul><!--EndFragment--></body></html>");
    data->setText("Some bold and a link\none\ntwo");
    QGuiApplication::clipboard()->setMimeData(data);
    FEditor->clear();
    QCoreApplication::processEvents();
    QVERIFY(FrvAR->rvActionPaste1->isEnabled());
    FrvAR->rvActionPaste1->trigger();
    const auto back = reloaded(FEditor->document());
    const QTextDocument *d = back.get();
    // 'B' in charAt's description marks bold, as in the other tests' expected strings.
    const int bold = d->toPlainText().indexOf("bold");
    QVERIFY(charAt(d, bold).contains('B'));
    QTextCursor link(const_cast<QTextDocument *>(d));
    // A cursor's charFormat is that of the character before it, so one past the start of "a link"
    // reads the link's own first letter.
    link.setPosition(d->toPlainText().indexOf("a link") + 1);
    QCOMPARE(link.charFormat().anchorHref(), QStringLiteral("https://example.org/page"));
    // Each block is one line of toPlainText, so the index of "one" in the split text is its block
    // number. The list must hold both items.
    const QTextBlock one = d->findBlockByNumber(d->toPlainText().split('\n').indexOf("one"));
    QVERIFY(one.textList());
    QCOMPARE(one.textList()->count(), 2);
}

void TestClipboardLinks::pictureAloneOnTheClipboard()
{
    // Only an image is on the clipboard, with no text or HTML, so paste has to be enabled by the
    // picture alone.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QGuiApplication::clipboard()->setImage(image);
    FEditor->setPlainText("x");
    FEditor->moveCursor(QTextCursor::End);
    // The action states are refreshed explicitly before checking that paste is enabled.
    FrvAR->pcUpdateStates();
    QVERIFY(FrvAR->rvActionPaste1->isEnabled());
    QVERIFY(FEditor->canPaste());
    // Ctrl+V goes through the editor itself.
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    QTest::keyClick(FEditor.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(imageCount(FEditor->document()), 1);
    QCOMPARE(imageCount(reloaded(FEditor->document()).get()), 1);
    // Paste special offers it as a picture.
    QGuiApplication::clipboard()->setImage(image);
    QCoreApplication::processEvents();
    QVERIFY(FrvAR->rvActionPasteSpecial1->isEnabled());
    // The dialog handler runs for the next dialog only. The list must offer exactly one form, the
    // picture.
    answerNextDialog([](QDialog *w) {
        auto *list = w->findChild<QListWidget *>();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(),
                 TNQRichClipboard::fcFormCaption(TNQRichClipboard::pfPicture));
    });
    FrvAR->rvActionPasteSpecial1->trigger();
    // The second paste adds a second picture; imageCount counts it even if both share one run.
    QCOMPARE(imageCount(FEditor->document()), 2);
}

void TestClipboardLinks::droppedPictureFile()
{
    // One picture and one non-picture file are dropped together, and each must be handled its own
    // way.
    const QString png = FDir->filePath("drop.png");
    const QString text = FDir->filePath("notes.txt");
    NQTestFiles::writeFile(png, pngBytes(Qt::green));
    NQTestFiles::writeFile(text, "hello");
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    FEditor->setPlainText("drop here");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(png), QUrl::fromLocalFile(text)});
    // The drop point is the caret rectangle at position 0, inside the editor's viewport.
    const QPoint at = FEditor->cursorRect(QTextCursor(FEditor->document())).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FEditor->viewport(), &enter);
    // The enter event must be accepted; the drop is sent directly, so this check alone shows that
    // the editor takes such drags.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FEditor->viewport(), &drop);
    const auto back = reloaded(FEditor->document());
    QCOMPARE(imageCount(back.get()), 1);
    // The other file is a link to it, named after it.
    QVERIFY(back->toPlainText().contains("notes.txt"));
    QTextCursor link(back.get());
    link.setPosition(back->toPlainText().indexOf("notes.txt") + 1);
    // The link's target is the file's URL, and its visible text is the file name.
    QCOMPARE(link.charFormat().anchorHref(), QUrl::fromLocalFile(text).toString());
}

// ---------------------------------------------------------------- links

void TestClipboardLinks::linkRisk_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("risk");
    // An owner-executable script in the temp folder. Its risk must come from the executable bit,
    // unlike the text file below, which has no such bit and counts as safe.
    const QString exe = QDir::temp().filePath("pinaro-link-test.sh");
    NQTestFiles::writeFile(exe, "#!/bin/sh\n");
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString doc = QDir::temp().filePath("pinaro-link-test.txt");
    NQTestFiles::writeFile(doc, "text");
    using L = TNQLinkOpener;
    QTest::newRow("web") << "https://example.org/" << int(L::lkSafe);
    QTest::newRow("bare web address") << "www.example.org" << int(L::lkSafe);
    QTest::newRow("mail") << "mailto:someone@example.org" << int(L::lkSafe);
    QTest::newRow("ftp") << "ftp://example.org/file" << int(L::lkSafe);
    QTest::newRow("a document") << QUrl::fromLocalFile(doc).toString() << int(L::lkSafe);
    QTest::newRow("a folder") << QDir::tempPath() << int(L::lkSafe);
    QTest::newRow("an executable") << QUrl::fromLocalFile(exe).toString() << int(L::lkRunsProgram);
    QTest::newRow("a bare program path") << "/bin/sh" << int(L::lkRunsProgram);
    QTest::newRow("a launcher") << "file:///usr/share/applications/x.desktop"
                                << int(L::lkRunsProgram);
    // No such file exists, so this row is judged by the name alone.
    QTest::newRow("a script by its name") << "file:///tmp/nothing-here.py" << int(L::lkRunsProgram);
    QTest::newRow("another scheme") << "ssh://host" << int(L::lkRunsProgram);
    QTest::newRow("javascript") << "javascript:alert(1)" << int(L::lkRunsProgram);
    // A blank target reads as no link at all rather than as a risk.
    QTest::newRow("nothing") << "  " << int(L::lkNone);
}

void TestClipboardLinks::linkRisk()
{
    QFETCH(QString, target);
    QFETCH(int, risk);
    // The string goes through fcUrl first, as a clicked link would. The enum is compared as an int
    // to match the data column.
    QCOMPARE(int(TNQLinkOpener::fcRisk(TNQLinkOpener::fcUrl(target))), risk);
}

void TestClipboardLinks::ctrlClickOpensLink()
{
    // Runs with a full main window and one memo; the memo's own editor is used here, not FEditor.
    auto main = startWithMemos(1);
    TfrmMemo *memo = main->Memo(0)->frmMemo;
    QTextEdit *editor = memo->rve();
    editor->setHtml("<p><a href='https://example.org/x'>link text</a> and "
                    "<a href='ssh://host/'>program</a></p>");
    memo->show();
    QVERIFY(QTest::qWaitForWindowExposed(memo));
    QTextCursor at(editor->document());
    // Position 3 lies inside "link text".
    at.setPosition(3);
    const QPoint onLink = editor->cursorRect(at).center();
    // A plain click in an editable memo places the caret and opens nothing.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, onLink);
    // The short wait gives a deferred open a chance to happen before checking that none did.
    QTest::qWait(50);
    QVERIFY(FOpened.isEmpty());
    // The caret may land one position either side of 3, depending on which half of the character
    // was hit.
    QVERIFY(qAbs(editor->textCursor().position() - 3) <= 1);
    // Ctrl+click reaches the opener.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier, onLink);
    QTRY_COMPARE(FOpened.size(), 1);
    QCOMPARE(FOpened.first(), QUrl("https://example.org/x"));
    // A target that could run a program asks first; "아니요" opens nothing.
    NQMessageBox::setHook([this](const QString &AText, const QString &, unsigned) {
        FMessages << AText;
        return NQMessageBox::IDNO;
    });
    // Two characters into "program", inside the link whose scheme counts as able to run a program.
    at.setPosition(editor->toPlainText().indexOf("program") + 2);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      editor->cursorRect(at).center());
    QTRY_COMPARE(FMessages.size(), 1);
    QVERIFY(FMessages.first().contains("프로그램을 실행할 수 있습니다"));
    // The wait makes sure nothing opens late after the refusal; the count must stay at 1.
    QTest::qWait(50);
    QCOMPARE(FOpened.size(), 1);
    // A read-only memo follows links on a plain click.
    editor->setReadOnly(true);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, onLink);
    // Now a plain click on the first link opens it, raising the count to 2.
    QTRY_COMPARE(FOpened.size(), 2);
}

QTEST_MAIN(TestClipboardLinks)
#include "tst_clipboardlinks.moc"

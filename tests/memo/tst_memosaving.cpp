// A memo window's list entry and content file: what is read from the list and written back,
// when a change is saved (keys, other edits, moves, the menu), the template for new memos, and
// content that cannot be read or written (a path in a file name, a damaged file, a full disk).
#include "TMemoPopupMenu.h"
#include "TMemoStorage.h"
#include "TMemoWindowFixture.h"
#include "TNQMemoDocumentFile.h"
#include "TNQRichEdit.h"
#include "TNQVersionStore.h"
#include "TfrmMemo.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTextDocument>

#include "NQTestFiles.h"
#include "NQTestTimers.h"
#include "TMockClock.h"

namespace {
using NQTestFiles::readAll;
using NQTestFiles::writeFile;
using NQTestTimers::fire;

// The plain text of a content file as the program would load it.
QString storedText(const QString &APath)
{
    // Loads through the same reader as the program; a file that cannot be loaded gives an empty
    // string, so a missing file and an empty memo compare alike.
    QTextDocument doc;
    return TNQMemoDocumentFile::fcLoadFromFile(&doc, APath) ? doc.toPlainText() : QString();
}
} // namespace

class TestMemoSaving : public TMemoWindowFixture
{
    Q_OBJECT
private slots:
    void loadAndSave_data();
    void loadAndSave();
    void keyPressArmsOneSave();
    void keyPressSavesOnTheRealClock();
    void everyChangeOfTheTextIsSaved_data();
    void everyChangeOfTheTextIsSaved();
    void placeTitleAndOptionsAreSaved();
    void closingFromMenuLeavesShowCaption();
    void newMemoFromTemplate();
    void contentRoundTripThroughWindow();
    void fileNameStaysInDataDirectory_data();
    void fileNameStaysInDataDirectory();
    void unreadableContentIsKeptAside();
    void lostScreenPositionComesBack();
    void fullDiskKeepsOldContent();
    void keepsOneVersionPerTypingSession();
};

void TestMemoSaving::loadAndSave_data()
{
    // Each row is a FormInfo attribute string, the window size expected after loading, the menu
    // items that must be checked, and name=value pairs the saved FormInfo must hold; a pair with
    // nothing after '=' means that attribute must be absent in every spelling.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("checked"); // menu items checked after loading
    QTest::addColumn<QStringList>("saved");   // attribute=value expected after a save

    // With no attributes at all the memo opens at 100 x 70 at the origin, fully opaque, with every
    // option off.
    QTest::newRow("defaults") << QByteArray("") << QSize(100, 70) << QStringList{}
                              << QStringList{"Left=0",
                                             "Top=0",
                                             "Width=100",
                                             "Height=70",
                                             "AlphaBlendValue=255",
                                             "AutoScrollTimer=1000",
                                             "AutoScrollRange=10",
                                             "AutoScrollMode=2",
                                             "OuterLineMode=0",
                                             "OuterColor=0",
                                             "TitleBarOnTop=false",
                                             "MiniMode=false",
                                             "AlphaBlend=false",
                                             "ReadOnly=false"};
    // The window shrinks to the 50 x 30 tab, yet the stored size stays 300 x 200 so that unrolling
    // can restore it.
    QTest::newRow("rolled up keeps its size")
        << QByteArray("Width=\"300\" Height=\"200\" MiniMode=\"true\" TitleBarOnTop=\"true\"")
        << QSize(50, 30) << QStringList{"mnuTitleOnTop"}
        << QStringList{"Width=300", "Height=200", "MiniMode=true"};
    // The value must match OnTop exactly: 'onTop' counts as no stay mode, so no stay item is
    // checked and the saved entry drops Stay altogether.
    QTest::newRow("stay neither leaves no stacking behind") // "Stay=": no such attribute
        << QByteArray("Width=\"120\" Height=\"90\" Stay=\"onTop\"") << QSize(120, 90)
        << QStringList{} << QStringList{"Stay="};
    QTest::newRow("stay on bottom")
        << QByteArray("Width=\"120\" Height=\"90\" Stay=\"OnBottom\"") << QSize(120, 90)
        << QStringList{"mnuAlwayStayOnBottom"} << QStringList{"Stay=OnBottom"};
    // Mode 3 matches none of the three outline items, so all of them stay unchecked, yet the value
    // is written back unchanged.
    QTest::newRow("outline 3 is kept and unchecked")
        << QByteArray("Width=\"120\" Height=\"90\" OuterLineMode=\"3\"") << QSize(120, 90)
        << QStringList{} << QStringList{"OuterLineMode=3"};
    // Boolean values are read without regard to case, and the lower-case alphablendvalue is read
    // and written back as AlphaBlendValue, in that one spelling.
    QTest::newRow("TRUE in capitals")
        << QByteArray("Width=\"120\" Height=\"90\" AlphaBlend=\"TRUE\" "
                      "ReadOnly=\"True\" alphablendvalue=\"99\"")
        << QSize(120, 90) << QStringList{"mnuUseAlphaBlend", "mnuReadOnly"}
        << QStringList{"AlphaBlend=true", "ReadOnly=true", "AlphaBlendValue=99"};
    QTest::newRow("nearly invisible is raised to the least the menu offers")
        << QByteArray("Width=\"120\" Height=\"90\" AlphaBlend=\"true\" AlphaBlendValue=\"3\"")
        << QSize(120, 90) << QStringList{"mnuUseAlphaBlend"} << QStringList{"AlphaBlendValue=10"};
    // Only the word true counts: '1' reads as false.
    QTest::newRow("1 is not true")
        << QByteArray("Width=\"120\" Height=\"90\" AlphaBlend=\"1\"") << QSize(120, 90)
        << QStringList{} << QStringList{"AlphaBlend=false"};
    // Width 'wide' and an empty Height fall back to 100 and 70, and '1e3' is not read as an
    // integer, so the timer falls back to 1000; the valid attributes of the same entry still load.
    QTest::newRow("bad numbers fall back")
        << QByteArray("Width=\"wide\" Height=\"\" AutoScrollTimer=\"1e3\" OuterLineMode=\"2\" "
                      "OuterColor=\"255\" VerticalScrollerBar=\"true\"")
        << QSize(100, 70) << QStringList{"mnuOuterRB", "mnuViewVerticalScrollbar"}
        << QStringList{"Width=100", "AutoScrollTimer=1000", "OuterLineMode=2", "OuterColor=255",
                       "VerticalScrollerBar=true"};
    QTest::newRow("other options round-trip")
        << QByteArray("Width=\"120\" Height=\"90\" AutoHide=\"true\" AutoScroll=\"true\" "
                      "Magnetic=\"true\" AutoScrollRange=\"-3\" AutoScrollMode=\"1\" "
                      "AutoScrollTimer=\"250\"")
        << QSize(120, 90) << QStringList{}
        << QStringList{"AutoHide=true",      "AutoScroll=true",  "Magnetic=true",
                       "AutoScrollRange=-3", "AutoScrollMode=1", "AutoScrollTimer=250"};
}

void TestMemoSaving::loadAndSave()
{
    QFETCH(QByteArray, stored);
    QFETCH(QSize, size);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, saved);
    writeFile(data("nqmemo.xml"), memoList(stored));
    auto main = start();
    TfrmMemo *memo = window(*main);
    QVERIFY(memo);
    QCOMPARE(memo->size(), size);
    const QStringList optionItems = {"mnuAlwayStayOnTop",
                                     "mnuAlwayStayOnBottom",
                                     "mnuUseAlphaBlend",
                                     "mnuTitleOnTop",
                                     "mnuViewVerticalScrollbar",
                                     "mnuReadOnly",
                                     "mnuOuterNone",
                                     "mnuOuterAll",
                                     "mnuOuterRB"};
    TMemoPopupMenu *m = memo->popMemo();
    const QList<QAction *> items = {m->mnuAlwayStayOnTop,
                                    m->mnuAlwayStayOnBottom,
                                    m->mnuUseAlphaBlend,
                                    m->mnuTitleOnTop,
                                    m->mnuViewVerticalScrollbar,
                                    m->mnuReadOnly,
                                    m->mnuOuterNone,
                                    m->mnuOuterAll,
                                    m->mnuOuterRB};
    // Copied so that rows storing no outline mode can add the none item to their own list.
    QStringList expectChecked = checked;
    if (!stored.contains("OuterLineMode"))
        expectChecked << "mnuOuterNone"; // a missing mode reads as 0
    // Each option item is checked both ways: a listed item must be checked and any other must not
    // be, and a failure names the item.
    for (int i = 0; i < items.size(); ++i)
        QVERIFY2(items[i]->isChecked() == expectChecked.contains(optionItems[i]),
                 qPrintable(optionItems[i]));
    // The read-only mark must reach the editor itself, not the menu alone.
    QCOMPARE(memo->rve()->isReadOnly(), checked.contains("mnuReadOnly"));

    memo->Save();
    const QDomElement info = formInfo(*main);
    // Each pair is rebuilt from the saved attribute, so 'Stay=' passes only when Stay reads empty;
    // the inner loop then rules out any other spelling of that name, such as a lower-case stay.
    for (const QString &pair : saved) {
        const QString name = pair.section('=', 0, 0);
        QCOMPARE(name + "=" + info.attribute(name), pair);
        if (pair.endsWith('=')) {
            const QDomNamedNodeMap attrs = info.attributes();
            for (int i = 0; i < attrs.count(); ++i)
                QVERIFY2(attrs.item(i).nodeName().compare(name, Qt::CaseInsensitive) != 0,
                         qPrintable(name));
        }
    }
    // One spelling per name: a lower-case twin would make the next read a matter of chance.
    const QDomNamedNodeMap attrs = info.attributes();
    for (int i = 0; i < attrs.count(); ++i)
        for (int j = i + 1; j < attrs.count(); ++j)
            QVERIFY2(attrs.item(i).nodeName().compare(attrs.item(j).nodeName(),
                                                      Qt::CaseInsensitive) != 0,
                     qPrintable(attrs.item(i).nodeName()));
    // With no FileName in the entry, the content file is named after the CreateDateTime stamp.
    QCOMPARE(info.attribute("FileName"), QStringLiteral("100000000001.dat"));
}

void TestMemoSaving::keyPressArmsOneSave()
{
    writeFile(data("nqmemo.xml"), memoList("Width=\"200\" Height=\"100\""));
    auto main = start();
    TfrmMemo *memo = window(*main);
    QTimer *timer = memo->Storage()->SaveTimer();
    // The count before typing is the baseline, and typing alone must leave it unchanged.
    const int before = memo->SaveCount();
    QVERIFY(!timer->isActive()); // an idle memo has no timer running
    QTest::keyClicks(memo->rve(), "memo");
    QTest::keyClick(memo->rve(), Qt::Key_A);
    // Armed once for the whole burst of keys, and nothing written yet.
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), TMemoStorage::kSaveInterval);
    QCOMPARE(memo->SaveCount(), before);
    // No content file exists before the first save, so this also shows that nothing was written
    // early.
    QVERIFY(!QFile::exists(data("100000000001.dat")));

    // Once the timer has fired, the file holds all five keys as 'memoa', the list points FileName
    // at it, and the memo is no longer modified.
    QVERIFY(fire(timer));
    QCOMPARE(memo->SaveCount(), before + 1);
    QCOMPARE(storedText(data("100000000001.dat")), QStringLiteral("memoa"));
    QVERIFY(readAll(data("nqmemo.xml")).contains("FileName=\"100000000001.dat\""));
    QVERIFY(!timer->isActive()); // saved: nothing more to do until the next change
    QVERIFY(!memo->IsModified());
}

// The same on the real clock, with margins a loaded machine cannot break.
void TestMemoSaving::keyPressSavesOnTheRealClock()
{
    writeFile(data("nqmemo.xml"), memoList("Width=\"200\" Height=\"100\""));
    auto main = start();
    TfrmMemo *memo = window(*main);
    const int before = memo->SaveCount();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClicks(memo->rve(), "memo");
    QCOMPARE(memo->SaveCount(), before);
    // 30 seconds is a wide ceiling that a slow machine cannot break; the lower bound below shows
    // that the save really was delayed.
    QTRY_COMPARE_WITH_TIMEOUT(memo->SaveCount(), before + 1, 30000);
    // A coarse timer may fire up to 5 % early; never much sooner.
    QVERIFY2(clock.elapsed() >= TMemoStorage::kSaveInterval * 9 / 10,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(storedText(data("100000000001.dat")), QStringLiteral("memo"));
    // After the save no timer is left running.
    QVERIFY(!memo->IsSaveTimerActive());
}

void TestMemoSaving::everyChangeOfTheTextIsSaved_data()
{
    // Each row changes the text without a key press on the editor.
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("expected");
    QTest::newRow("input method commit") << 0 << QStringLiteral("한글");
    QTest::newRow("paste from the menu") << 1 << QStringLiteral("pasted");
    QTest::newRow("drop of text") << 2 << QStringLiteral("dropped");
    QTest::newRow("undo from the menu") << 3 << QString();
}

void TestMemoSaving::everyChangeOfTheTextIsSaved()
{
    QFETCH(int, way);
    QFETCH(QString, expected);
    writeFile(data("nqmemo.xml"),
              memoList("Width=\"200\" Height=\"100\" FileName=\"100000000001.dat\""));
    // For the undo row, content is stored first, so undoing the one typed character leads back to
    // text that came from disk.
    if (way == 3) {
        QTextDocument doc;
        doc.setPlainText("typed before");
        QVERIFY(TNQMemoDocumentFile::fcSaveToFile(&doc, data("100000000001.dat")));
    }
    auto main = start();
    TfrmMemo *memo = window(*main);
    TMemoPopupMenu *m = memo->popMemo();
    const int before = memo->SaveCount();
    QVERIFY(!memo->IsSaveTimerActive());
    switch (way) {
    case 0: {
        // What an input method sends: a composition, then the committed syllables.
        QInputMethodEvent compose(QStringLiteral("한"), {});
        QCoreApplication::sendEvent(memo->rve(), &compose);
        QInputMethodEvent commit;
        // Only the commit puts text into the document; the preedit string of the composition is
        // not part of it, so the text ends as the two committed syllables.
        commit.setCommitString(QStringLiteral("한글"));
        QCoreApplication::sendEvent(memo->rve(), &commit);
        break;
    }
    case 1:
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        m->mnuPaste->trigger();
        break;
    case 2: {
        // The drop itself, as the editor receives it at the end of a drag.
        QMimeData mime;
        mime.setText(QStringLiteral("dropped"));
        const QPointF at(10, 10);
        // Enter and move come before the drop, in the order a real drag delivers them, and all
        // three go to the viewport, where the editor receives its drag events.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(memo->rve()->viewport(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(memo->rve()->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(memo->rve()->viewport(), &drop);
        break;
    }
    case 3:
        // The typed x is saved by hand first, so the undo is a change made after a save and must
        // arm the timer by itself.
        memo->rve()->textCursor().insertText(QStringLiteral("x"));
        memo->Save();
        m->mnuUndo->trigger();
        break;
    }
    // For the undo row the expected column is empty; the text must instead be back to what was on
    // disk.
    QCOMPARE(memo->rve()->toPlainText(), way == 3 ? QStringLiteral("typed before") : expected);
    // The change must have armed the save timer for fire to succeed; after it the file holds
    // exactly what the editor shows.
    QVERIFY(fire(memo->Storage()->SaveTimer()));
    QCOMPARE(storedText(data("100000000001.dat")), memo->rve()->toPlainText());
    // Greater rather than one more, because the undo row has already saved once by hand.
    QVERIFY(memo->SaveCount() > before);
}

void TestMemoSaving::placeTitleAndOptionsAreSaved()
{
    writeFile(data("nqmemo.xml"),
              memoList("Left=\"100\" Top=\"100\" Width=\"200\" Height=\"100\""));
    auto main = start();
    TfrmMemo *memo = window(*main);
    const int before = memo->SaveCount();
    QTimer *settle = memo->Storage()->GeometryTimer();
    QTimer *save = memo->Storage()->SaveTimer();
    fire(settle);               // armed or not by the first showing
    QVERIFY(!save->isActive()); // showing it where it was stored is no change

    // Many steps of a drag make one save once they have settled.
    for (int i = 1; i <= 10; ++i)
        memo->move(100 + 5 * i, 100 + 2 * i);
    // The last step leaves the window at 150, 120 (100 + 5 x 10, 100 + 2 x 10); with the resize to
    // 260 x 140 that is what the list must hold.
    memo->resize(260, 140);
    QTRY_VERIFY(settle->isActive());
    // The moves and the resize only arm the settle timer, so ten moves and a resize cost one save.
    QCOMPARE(settle->interval(), TMemoStorage::kGeometrySettle);
    QCOMPARE(memo->SaveCount(), before); // not at every step
    // Settling arms the save timer rather than writing at once, so both must fire before the list
    // changes.
    QVERIFY(fire(settle));
    QVERIFY(fire(save));
    QVERIFY(readAll(data("nqmemo.xml"))
                .contains("Left=\"150\" Top=\"120\" "
                          "Width=\"260\" Height=\"140\""));
    QCOMPARE(memo->SaveCount(), before + 1);

    TMemoPopupMenu *m = memo->popMemo();
    // Read-only and a new caption set from the menu go through the same save timer, and one firing
    // writes both.
    m->mnuReadOnly->trigger();
    m->edtMemoCaption->setText(QStringLiteral("새 제목"));
    emit m->edtMemoCaption->returnPressed();
    QVERIFY(fire(save));
    const QByteArray list = readAll(data("nqmemo.xml"));
    QVERIFY(list.contains("ReadOnly=\"true\""));
    QVERIFY(list.contains(QStringLiteral("Caption=\"새 제목\"").toUtf8()));
}

void TestMemoSaving::closingFromMenuLeavesShowCaption()
{
    writeFile(data("nqmemo.xml"), memoList("Width=\"200\" Height=\"100\""));
    auto main = start();
    // Hiding from the menu destroys the window, which the guarded pointer sees as null, and
    // switches the caption bar's entry at index 5 to the show label; the list gets Visible="false"
    // only once the pending save runs, hence the retry.
    window(*main)->popMemo()->mnuHide->trigger();
    QVERIFY(main->Memo(0)->frmMemo.isNull());
    QCOMPARE(main->Memo(0)->mi->tbxCaption->actions().at(5)->text(), QStringLiteral("보이기"));
    QTRY_VERIFY(readAll(data("nqmemo.xml")).contains("Visible=\"false\""));
}

void TestMemoSaving::newMemoFromTemplate()
{
    writeFile(data("nqmemo.xml"), memoList("Width=\"260\" Height=\"150\" TitleBarOnTop=\"true\""));
    auto main = start();
    TfrmMemo *source = window(*main);
    source->rve()->setPlainText("템플릿 내용");
    source->SetEditorColor(QColor(200, 220, 255));
    // Making this memo the default writes Default.dat, which must not be empty.
    source->popMemo()->mnuSetDefault->trigger();
    const QByteArray defaultBytes = readAll(data("Default.dat"));
    QVERIFY(!defaultBytes.isEmpty());

    main->pcNewMemo();
    TfrmMemo *fresh = window(*main, 1);
    // The new memo takes its text, size, title-on-top option and colour from the template.
    QCOMPARE(fresh->rve()->toPlainText(), QStringLiteral("템플릿 내용"));
    QCOMPARE(fresh->size(), QSize(260, 150));
    QVERIFY(fresh->popMemo()->mnuTitleOnTop->isChecked());
    QCOMPARE(fresh->MemoColor(), QColor(200, 220, 255));
    fresh->Save();
    // Its save goes to a file of its own, and the template file keeps exactly the same bytes.
    const QString own = main->Memo(1)->FstrFileName + ".dat";
    QCOMPARE(formInfo(*main, 1).attribute("FileName"), own);
    QVERIFY(QFile::exists(data(own)));
    QCOMPARE(readAll(data("Default.dat")), defaultBytes);
}

void TestMemoSaving::contentRoundTripThroughWindow()
{
    writeFile(data("nqmemo.xml"), memoList("Width=\"300\" Height=\"200\""));
    // Korean, an emoji outside the basic plane and right-to-left Hebrew check that every script
    // here survives the file.
    const QString text = QString::fromUtf8("한국어 메모 😀 שלום");
    {
        auto main = start();
        TfrmMemo *memo = window(*main);
        QTextCursor c(memo->rve()->document());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.insertText(text, bold);
        // Nothing is saved by hand: the content must reach disk by the time the controller is
        // destroyed at the end of this block.
        memo->SetEditorColor(QColor(10, 20, 30));
    }
    auto main = start();
    TfrmMemo *memo = window(*main);
    QCOMPARE(memo->rve()->toPlainText(), text);
    QTextCursor c(memo->rve()->document());
    // A cursor's charFormat is that of the character before it, so one step in reads the weight of
    // the first character.
    c.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(memo->EditorColor(), QColor(10, 20, 30));
    QCOMPARE(memo->MemoColor(), QColor(10, 20, 30));
}

void TestMemoSaving::fileNameStaysInDataDirectory_data()
{
    QTest::addColumn<QByteArray>("fileName");
    QTest::newRow("parent directory") << QByteArray("../outside.dat");
    // OUTSIDE is replaced below by the temporary directory's path, which makes this an absolute
    // name.
    QTest::newRow("absolute") << QByteArray("OUTSIDE/outside.dat");
    QTest::newRow("sub directory") << QByteArray("sub/outside.dat");
    QTest::newRow("backslash") << QByteArray("..\\outside.dat");
    QTest::newRow("dot dot") << QByteArray("..");
}

void TestMemoSaving::fileNameStaysInDataDirectory()
{
    QFETCH(QByteArray, fileName);
    fileName.replace("OUTSIDE", FDir->path().toUtf8());
    QDir().mkpath(data("sub"));
    QTextDocument doc;
    doc.setPlainText("secret from outside");
    // The same text is planted outside the data directory and in a subdirectory of it, so a memo
    // that followed its FileName would load it.
    for (const QString &path : {FDir->filePath("outside.dat"), data("sub/outside.dat")})
        QVERIFY(TNQMemoDocumentFile::fcSaveToFile(&doc, path));
    const QByteArray outsideBefore = readAll(FDir->filePath("outside.dat"));
    writeFile(data("nqmemo.xml"),
              memoList("Width=\"120\" Height=\"90\" FileName=\"" + fileName + "\""));
    auto main = start();
    TfrmMemo *memo = window(*main);
    // The unsafe name is passed over quietly: the text is empty and no message is shown.
    QVERIFY(memo->rve()->toPlainText().isEmpty());
    QVERIFY(FMessages.isEmpty());
    memo->rve()->setPlainText("mine");
    memo->Save();
    // Saving neither touches the outside file nor keeps the unsafe name; the entry is given the
    // stamp-based name instead.
    QCOMPARE(readAll(FDir->filePath("outside.dat")), outsideBefore);
    QCOMPARE(formInfo(*main).attribute("FileName"), QStringLiteral("100000000001.dat"));

    // A stamp carrying a path never becomes a file name either.
    writeFile(data("nqmemo.xml"), "<MemoList><Memo CreateDateTime=\"../evil\" Visible=\"true\"/>"
                                  "</MemoList>");
    // A second controller, with a stamp that holds a path; after a save no file named from it may
    // appear next to the data directory.
    main = start();
    window(*main)->rve()->setPlainText("x");
    window(*main)->Save();
    QVERIFY(!QFile::exists(FDir->filePath("evil.dat")));
}

void TestMemoSaving::unreadableContentIsKeptAside()
{
    // Bytes that begin like content but are not; the memo opens empty with exactly one message.
    writeFile(data("100000000001.dat"), "PinaroMD-but-not-really");
    writeFile(data("nqmemo.xml"),
              memoList("Width=\"120\" Height=\"90\" FileName=\"100000000001.dat\""));
    auto main = start();
    TfrmMemo *memo = window(*main);
    QVERIFY(memo->rve()->toPlainText().isEmpty());
    QCOMPARE(FMessages.size(), 1);
    QVERIFY(FMessages.first().contains(QStringLiteral("읽을 수 없습니다")));
    // The damaged file is kept under its name plus '.unreadable-' and a suffix, in exactly one
    // copy holding the original bytes.
    const QStringList aside = QDir(data("")).entryList({"100000000001.dat.unreadable-*"});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readAll(data(aside.first())), QByteArray("PinaroMD-but-not-really"));
    memo->rve()->setPlainText("새 내용");
    memo->Save();
    // Saving new text writes a fresh content file and leaves the kept copy as it was.
    QCOMPARE(readAll(data(aside.first())), QByteArray("PinaroMD-but-not-really"));
    QVERIFY(QFile::exists(data("100000000001.dat")));
}

void TestMemoSaving::lostScreenPositionComesBack()
{
    writeFile(data("nqmemo.xml"),
              memoList("Left=\"5000\" Top=\"-4000\" Width=\"150\" Height=\"80\""));
    auto main = start();
    TfrmMemo *memo = window(*main);
    // The stored 5000, -4000 lies off the screen; the window is brought back so its top-left
    // corner is inside the work area, with its stored size unchanged.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.contains(memo->geometry().topLeft()));
    QCOMPARE(memo->size(), QSize(150, 80));
}

void TestMemoSaving::fullDiskKeepsOldContent()
{
    writeFile(data("nqmemo.xml"), memoList("Width=\"200\" Height=\"100\""));
    auto main = start();
    TfrmMemo *memo = window(*main);
    memo->rve()->setPlainText("first version");
    memo->Save();
    // Bytes of the last good save, to compare against after the failed ones.
    const QByteArray before = readAll(data("100000000001.dat"));
    memo->rve()->setPlainText(QString(2000, QLatin1Char('x')));
    {
        // While this object lives, writes fail as they would on a full disk.
        NQTestFiles::DiskFull full;
        memo->Save();
        // The failed save leaves the old file whole, reports once, keeps the text in the editor
        // and leaves the memo modified.
        QCOMPARE(readAll(data("100000000001.dat")), before);
        QCOMPARE(FMessages.size(), 1);
        QCOMPARE(memo->rve()->toPlainText(), QString(2000, QLatin1Char('x'))); // kept
        QVERIFY(memo->IsModified());
        // Taken after the failure, to show that the retry below counts as one more save attempt.
        const int failed = memo->SaveCount();
        // Still full at the retry: the file stays whole and nothing is said twice.
        QVERIFY(fire(memo->Storage()->SaveTimer()));
        QCOMPARE(memo->SaveCount(), failed + 1);
        QCOMPARE(readAll(data("100000000001.dat")), before);
    }
    QCOMPARE(FMessages.size(), 1);
    // Space again: the new text lands by itself, with nothing typed.
    QVERIFY(fire(memo->Storage()->SaveTimer()));
    QCOMPARE(storedText(data("100000000001.dat")), QString(2000, QLatin1Char('x')));
    QVERIFY(!memo->IsModified());
}

// A save keeps the text it replaces only when that text was saved more than five minutes
// before: one version for a session of typing, none for saves that change no text, and one
// for the first change after the memo is opened again.
void TestMemoSaving::keepsOneVersionPerTypingSession()
{
    // A mock clock lets the tests step over kVersionInterval without waiting.
    TMockClock clock(QDateTime(QDate(2026, 12, 14), QTime(15, 5)));
    writeFile(data("nqmemo.xml"),
              memoList("Width=\"200\" Height=\"100\" FileName=\"100000000001.dat\""));
    // Lists the kept versions of this memo, newest first as the checks below show.
    const auto versions = [] { return TNQVersionStore().fcVersions("100000000001"); };
    QDateTime sessionEnd;
    {
        auto main = start();
        TfrmMemo *memo = window(*main);
        // Types the text, replacing everything first when AisOver is set, then fires the save,
        // which the typing must have armed.
        const auto type = [&](const QString &AText, bool AisOver = false) {
            if (AisOver)
                memo->rve()->selectAll();
            QTest::keyClicks(memo->rve(), AText);
            QVERIFY(fire(memo->Storage()->SaveTimer()));
        };
        type("first"); // a new memo replaces nothing
        // Sixty seconds is well within kVersionInterval, so the save of ' line' keeps nothing;
        // sessionEnd records when 'first line' was last saved.
        clock.advanceSecs(60);
        type(" line");
        sessionEnd = clock.now();
        QCOMPARE(versions().size(), 0);

        // Past the interval the text being replaced, 'first line', is old enough, so this save
        // keeps it with the time it was saved; the save of 'x' three seconds later keeps nothing
        // more.
        clock.advanceSecs(TMemoStorage::kVersionInterval + 1);
        type("over", true);
        clock.advanceSecs(3);
        type("x");
        QCOMPARE(versions().size(), 1);
        QCOMPARE(versions()[0].strFirstLine, QStringLiteral("first line"));
        QCOMPARE(versions()[0].dtWhen, sessionEnd);

        // Saves of the same text (a move) neither keep a version nor make the text younger.
        clock.advanceSecs(TMemoStorage::kVersionInterval + 1);
        // The interval is passed again, but saving unchanged text keeps nothing and leaves 'overx'
        // as old as it was, so the 'y' save sixty seconds on finds it old enough and keeps it as
        // the newest version.
        memo->move(memo->pos() + QPoint(5, 5));
        memo->Save();
        QCOMPARE(versions().size(), 1);
        clock.advanceSecs(60);
        type("y");
        QCOMPARE(versions().size(), 2);
        QCOMPARE(versions()[0].strFirstLine, QStringLiteral("overx"));
    }
    // Opened again later: the text on disk is as old as its file.
    QFile file(data("100000000001.dat"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The file's time is set to the mock clock's now and the clock is then moved past the
    // interval, so on reopening the stored text counts as old.
    QVERIFY(file.setFileTime(clock.now(), QFileDevice::FileModificationTime));
    file.close();
    clock.advanceSecs(TMemoStorage::kVersionInterval + 1);
    auto main = start();
    TfrmMemo *memo = window(*main);
    QTest::keyClicks(memo->rve(), "z");
    QVERIFY(fire(memo->Storage()->SaveTimer()));
    // Three versions, newest first: 'overxy' from this session, then 'overx', then 'first line',
    // while the file now holds 'overxyz'.
    const QList<TNQMemoVersion> kept = versions();
    QCOMPARE(kept.size(), 3);
    QTextDocument doc;
    QVERIFY(TNQVersionStore::fcLoad(kept[0], &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("overxy"));
    QVERIFY(TNQVersionStore::fcLoad(kept[2], &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("first line"));
    QCOMPARE(storedText(data("100000000001.dat")), QStringLiteral("overxyz"));
}

QTEST_MAIN(TestMemoSaving)
#include "tst_memosaving.moc"

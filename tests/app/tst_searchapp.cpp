// Searching from the main controller: hidden memos are found without opening their windows,
// the index follows saves, hides and deletes, and choosing a memo shows it with the match
// selected. Driven in-process; the X test (tst_searchapp_x) does the same with real keys.
#include "TMainSearch.h"
#include "TNQRichEdit.h"
#include "TNQSearchEdit.h"
#include "TNQSearchItemDelegate.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TfrmSearch.h"

#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "NQTestFiles.h"
#include "TSearchFixture.h"
#include "TTestProgram.h"

// Each slot runs between init and cleanup, so every test starts from the three memos written in
// init and a freshly started controller, unless it restarts the controller itself.
class TestSearchApp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void trayEntryFindsHiddenMemosWithoutWindows();
    void choosingShowsTheMemoWithTheMatchSelected();
    void followsSavesHidesAndDeletes();
    void decomposedFileSelectsItsCharacters();
    void rolledUpMemoUnrollsToShowTheMatch();

private:
    // Opens the search window when needed, sets the query and returns the result captions in list
    // order; the list is read right after setText with no wait, so the filtering must happen
    // synchronously.
    QStringList search(const QString &AQuery);
    // Null until the search window is first shown, which search() checks before using it.
    TfrmSearch *window() const { return FMain->Search()->frmSearch(); }

    std::unique_ptr<TTestProgram> FProgram;
    std::unique_ptr<TfrmMain> FMain;
};

void TestSearchApp::init()
{
    // Every question the controller asks during a test is answered yes, so no dialog ever waits
    // for a click.
    FProgram = std::make_unique<TTestProgram>(
        [](const QString &, const QString &, unsigned) { return int(NQMessageBox::IDYES); });
    // The fixture must be on disk before start() reads it; only the third memo is stored as shown,
    // which is why only Memo(2) has a window from start-up.
    QVERIFY(TSearchFixture::write(
        FProgram->dataDir(),
        {{"100000000001", QStringLiteral("업무"), false,
          QStringLiteral("전화: 010-1234\n월말 회계 정리")},
         {"100000000002", QStringLiteral("공부"), false, QStringLiteral("맞춤법\n한글 띄어쓰기")},
         {"100000000003", QStringLiteral("장보기"), true, QStringLiteral("우유 두 팩")}}));
    FMain = TTestProgram::start();
}

void TestSearchApp::cleanup()
{
    // The controller goes first, while the test program it was started under still exists.
    FMain.reset();
    FProgram.reset();
}

QStringList TestSearchApp::search(const QString &AQuery)
{
    // The window is reopened only when it is absent or hidden, so the window and its list carry
    // over between calls.
    if (!window() || !window()->isVisible())
        FMain->pcShowSearch();
    window()->edtSearch()->setText(AQuery);
    QStringList captions;
    for (int i = 0; i < window()->lstResult()->count(); ++i)
        captions
            << window()->lstResult()->item(i)->data(TNQSearchItemDelegate::roleCaption).toString();
    return captions;
}

void TestSearchApp::trayEntryFindsHiddenMemosWithoutWindows()
{
    QAction *entry = FMain->popMain()->findChild<QAction *>(QStringLiteral("mnuFindMemo"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("메모 찾기...(&F)"));
    entry->trigger();
    QVERIFY(window() && window()->isVisible());
    QCOMPARE(window()->windowTitle(), QStringLiteral("메모 찾기"));
    QCOMPARE(window()->focusWidget(), window()->edtSearch());
    // ㅎㄱ matches the initial consonants of 회계 in the first memo and of 한글 in the second.
    QCOMPARE(search(QStringLiteral("ㅎㄱ")), (QStringList{"업무", "공부"}));
    QCOMPARE(search(QStringLiteral("우유")), (QStringList{"장보기"}));
    // The hidden memos were searched from their stored text, and no window was created for either
    // of them.
    QVERIFY(!FMain->Memo(0)->frmMemo);
    QVERIFY(!FMain->Memo(1)->frmMemo);
}

void TestSearchApp::choosingShowsTheMemoWithTheMatchSelected()
{
    QCOMPARE(search(QStringLiteral("ㅎㄱ")), (QStringList{"업무", "공부"}));
    // Down moves from the first result to 공부, so Return opens Memo(1).
    QTest::keyClick(window()->edtSearch(), Qt::Key_Down);
    QTest::keyClick(window()->edtSearch(), Qt::Key_Return);
    QVERIFY(!window()->isVisible());
    TfrmMemo *memo = FMain->Memo(1)->frmMemo;
    QVERIFY(memo && memo->isVisible());
    QCOMPARE(memo->rve()->textCursor().selectedText(), QStringLiteral("한글"));
    QCOMPARE(FMain->Memo(1)->mi->tbxCaption->icon().cacheKey(),
             FMain->imlMain().Icon(TNQImageList::Shown).cacheKey()); // as "보이기" leaves it
    // A shown memo is only brought forward; a caption match selects nothing.
    QCOMPARE(search(QStringLiteral("장보")), (QStringList{"장보기"}));
    // Memo(2) is already shown and 장보 matched only its caption, so Return brings it forward with
    // nothing selected.
    QTest::keyClick(window()->edtSearch(), Qt::Key_Return);
    QVERIFY(FMain->Memo(2)->frmMemo);
    QVERIFY(!FMain->Memo(2)->frmMemo->rve()->textCursor().hasSelection());
}

void TestSearchApp::followsSavesHidesAndDeletes()
{
    TfrmMemo *shown = FMain->Memo(2)->frmMemo;
    QVERIFY(shown);
    // Typed but not saved yet: the open window's text counts.
    shown->rve()->setPlainText(QStringLiteral("계란 한 판"));
    // Unsaved editor text is what the search sees.
    QCOMPARE(search(QStringLiteral("계란")), (QStringList{"장보기"}));
    window()->hide();
    // Saved, then hidden: the index keeps the last text without reading the file again.
    shown->rve()->setPlainText(QStringLiteral("두부 두 모"));
    shown->Save();
    // Hiding destroys the window, as checked next, so the search must now answer from the saved
    // text: ㄷㅂ matches 두부.
    FMain->pcShowMemoOf(FMain->Memo(2), false, false);
    QVERIFY(!FMain->Memo(2)->frmMemo);
    QCOMPARE(search(QStringLiteral("ㄷㅂ")), (QStringList{"장보기"}));
    QVERIFY(search(QStringLiteral("계란")).isEmpty());
    // Deleted while the list shows it: gone from the open list at once.
    QCOMPARE(search(QStringLiteral("ㅎㄱ")), (QStringList{"업무", "공부"}));
    // 업무 is deleted through its tray item while it is listed; the open list must drop it without a
    // new query.
    FMain->mnuMemoDeleteClick(FMain->MemoItem(FMain->Memo(0), TMainTrayMenu::kItemDelete));
    QCOMPARE(window()->lstResult()->count(), 1);
    QCOMPARE(search(QStringLiteral("ㅎㄱ")), (QStringList{"공부"}));
}

void TestSearchApp::decomposedFileSelectsItsCharacters()
{
    // The controller is stopped before the fixture is replaced, so the next start reads only the
    // decomposed memo, which becomes Memo(0).
    FMain.reset();
    const QString nfd = QString::fromUtf16(u"\u1112\u1161\u11AB\u1100\u1173\u11AF");
    QVERIFY(TSearchFixture::write(
        FProgram->dataDir(), {{"100000000009", QStringLiteral("동기화"), false,
                               QStringLiteral("다른 컴퓨터의 ") + nfd + QStringLiteral(" 메모")}}));
    FMain = TTestProgram::start();
    // The composed query must find the decomposed text, and the selection must hold those
    // decomposed characters, not a recomposed copy.
    QCOMPARE(search(QStringLiteral("한글")), (QStringList{"동기화"}));
    QTest::keyClick(window()->edtSearch(), Qt::Key_Return);
    TfrmMemo *memo = FMain->Memo(0)->frmMemo;
    QVERIFY(memo);
    QCOMPARE(memo->rve()->textCursor().selectedText(), nfd);
}

void TestSearchApp::rolledUpMemoUnrollsToShowTheMatch()
{
    TfrmMemo *memo = FMain->Memo(2)->frmMemo;
    QVERIFY(memo);
    // Mini mode is turned on so that choosing the result has to leave it and make the editor
    // visible again before selecting 우유.
    memo->SetMiniMode(true);
    QCOMPARE(search(QStringLiteral("우유")), (QStringList{"장보기"}));
    QTest::keyClick(window()->edtSearch(), Qt::Key_Return);
    QVERIFY(!memo->MiniMode());
    QVERIFY(memo->rve()->isVisible());
    QCOMPARE(memo->rve()->textCursor().selectedText(), QStringLiteral("우유"));
}

QTEST_MAIN(TestSearchApp)
#include "tst_searchapp.moc"

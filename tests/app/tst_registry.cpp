/*
 * Tests for the main form's memo list: the tray menu, each memo's submenu, moving, deleting and
 * restoring memos, hiding and showing, click-through, the autostart entry and new memos. Each test
 * writes nqmemo.xml and any content files before calling start(), because the list is read when
 * the program starts. It then drives TfrmMain's click handlers directly and checks the menu
 * captions, the saved list (through fileOrder or QDom), the content files and the trash and
 * version folders. init gives every test a fresh TTestProgram whose question callback records each
 * message box in FQuestions and answers with FAnswer.
 */
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TNQMemoDocumentFile.h"
#include "TNQRichEdit.h"
#include "TNQVersionStore.h"
#include "TTBXNQCustomItem.h"
#include "TfrmDeletedMemos.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

#include "NQTestFiles.h"
#include "TMockClock.h"
#include "TTestProgram.h"
#include <QMenu>
#include <QWidgetAction>
#include <QWindow>

namespace {
using NQTestFiles::readAll;
using NQTestFiles::writeFile;

// Element names and captions of MemoList's children, in file order.
QStringList fileOrder(const QString &APath)
{
    QDomDocument doc;
    doc.setContent(readAll(APath));
    QStringList order;
    // Only direct children of the root are visited. A Memo gives its Caption and any other element
    // gives its tag, so <Memo Caption="A"/><DefaultMemo/> yields {"A", "DefaultMemo"} and shows
    // where the template sits among the memos.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        order << (e.tagName() == "Memo" ? e.attribute("Caption") : e.tagName());
    return order;
}
} // namespace

// Each slot runs against its own TTestProgram, built in init and destroyed in cleanup, so list
// files and answers never carry over from one test to the next.
class TestRegistry : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void trayMenuStructure();
    void memoSubmenuStructure();
    void moveUpAndDownKeepOrders();
    void singleMemoCannotMove();
    void deleteMemo_data();
    void deleteMemo();
    void restoreDeletedMemo_data();
    void restoreDeletedMemo();
    void restoredMemoNeverOverwritesAFile();
    void hiddenStaysHiddenAndOpenReopens();
    void clickThrough();
    void autostartEntry();
    void newMemosNeverShareAFile();
    void newMemoFromTemplate();

private:
    // The path comes from FProgram, so it is only valid between init and cleanup and lies inside
    // that program's data folder.
    QString listPath() const { return FProgram->data("nqmemo.xml"); }
    // Each call yields a new TfrmMain owned by the caller; resetting the pointer and calling start
    // again is how the tests simulate a restart.
    static std::unique_ptr<TfrmMain> start() { return TTestProgram::start(); }
    // APosition indexes the memo's submenu entries: 0 click-through, 2 up, 3 down, 5 show or hide,
    // 6 delete, with separators at 1 and 4.
    QAction *memoAction(TfrmMain &AMain, int AMemo, int APosition);
    // One caption per memo, in the order the program keeps its list.
    QStringList menuCaptions(TfrmMain &AMain);
    // A list of a memo to delete (stamp 111111111111, its text in its content file) and
    // one that stays; the text's bytes.
    QByteArray writeMemoToDelete(bool AisShown);
    // Opens "지운 메모 되살리기..." from the tray menu.
    static TfrmDeletedMemos *openDeleted(TfrmMain &AMain);

    std::unique_ptr<TTestProgram> FProgram;
    // Returned to every question the program asks; the data-driven delete test sets it to IDNO to
    // decline.
    int FAnswer = NQMessageBox::IDYES;
    // Each entry is "text|caption|flags", with the flags in hexadecimal.
    QStringList FQuestions;
};

void TestRegistry::init()
{
    // Both are reset before the program is built so that one test's declined answer or recorded
    // questions never reach the next.
    FQuestions.clear();
    FAnswer = NQMessageBox::IDYES;
    // The callback reads FAnswer when the question is asked, not when it is created, so a test may
    // change the answer after start() and before the click.
    FProgram = std::make_unique<TTestProgram>(
        [this](const QString &AText, const QString &ACaption, unsigned AFlags) {
            // Because the flags are written in base 16, deleteMemo compares them against the
            // hexadecimal text "40024".
            FQuestions << AText + "|" + ACaption + "|" + QString::number(AFlags, 16);
            return FAnswer;
        });
}

void TestRegistry::cleanup()
{
    // Destroying the program here ends it before init builds the next one.
    FProgram.reset();
}

QAction *TestRegistry::memoAction(TfrmMain &AMain, int AMemo, int APosition)
{
    // AMemo is the memo's index in the list; MemoItem finds that memo's submenu entry at
    // APosition.
    return AMain.MemoItem(AMain.Memo(AMemo), APosition);
}

QStringList TestRegistry::menuCaptions(TfrmMain &AMain)
{
    QStringList captions;
    for (QAction *a : AMain.mnuMemoList()->actions())
        captions << a->text();
    return captions;
}

void TestRegistry::trayMenuStructure()
{
    auto main = start();
    // The actions come in display order, separators included, so they line up row by row with the
    // table below.
    const QList<QAction *> items = main->popMain()->actions();
    // A null name marks a separator, an empty caption skips the text check and an image of -1
    // skips the icon check.
    struct Row
    {
        const char *name;
        QString caption;
        int image;
    };
    const QList<Row> expected = {
        {"lblWinMemo", QString(), -1},
        {"mnuNewMemo", "새 메모(&N)", 5},
        {"mnuFindMemo", "메모 찾기...(&F)", -1},
        {"mnuRestoreDeleted", "지운 메모 되살리기...", -1},
        {nullptr, QString(), -1},
        {"mnuAllShow", "전체 메모 보기(&V)", 9},
        {"mnuAllHide", "전체 메모 숨기기(&H)", 10},
        {nullptr, QString(), -1},
        {"mnuMemoList", "메모 리스트(&L)", 0},
        {nullptr, QString(), -1},
        {"mnuAutoStart", "윈도우 시작시 자동실행", -1},
        {nullptr, QString(), -1},
        {"mnuNordquillHome", "정보(&A)", 1},
        {nullptr, QString(), -1},
        {"mnuExit", "종료(&X)", 3},
    };
    // The sizes are compared first so that the indexed loop never reads past either list.
    QCOMPARE(items.size(), expected.size());
    for (int i = 0; i < items.size(); ++i) {
        const Row &row = expected.at(i);
        QAction *item = items.at(i);
        if (!row.name) {
            // The index is the failure message, so a misplaced separator shows where it is.
            QVERIFY2(item->isSeparator(), qPrintable(QString::number(i)));
            continue;
        }
        QCOMPARE(item->objectName(), QString::fromLatin1(row.name));
        if (!row.caption.isEmpty())
            QCOMPARE(item->text(), row.caption);
        QVERIFY(item->isEnabled());
        if (row.image >= 0)
            QCOMPARE(item->icon().pixmap(16).toImage(),
                     main->imlMain().Icon(row.image).pixmap(16).toImage());
    }
    // Index 10 is mnuAutoStart in the table above; it is the only entry checked for being
    // checkable.
    QVERIFY(items.at(10)->isCheckable());
    // The first entry is a widget action whose label is drawn in bold.
    auto *label = qobject_cast<QWidgetAction *>(items.at(0));
    QVERIFY(label && label->defaultWidget()->font().bold());
    QVERIFY(main->LabelCaption().startsWith("Pinaro "));
}

void TestRegistry::memoSubmenuStructure()
{
    // Memo 0 is shown with Trans="TRUE" in capitals, memo 1 is hidden without Trans, and memo 2 is
    // hidden with Trans="true"; memo 0's entry is checked below, so the capital spelling is read
    // as true.
    writeFile(listPath(), "<MemoList><Memo CreateDateTime=\"1\" Caption=\"보이는 메모\" "
                          "Visible=\"true\" Trans=\"TRUE\"/><Memo CreateDateTime=\"2\" "
                          "Caption=\"숨은 메모\"/><Memo CreateDateTime=\"3\" Caption=\"숨은 "
                          "통과\" Trans=\"true\"/></MemoList>");
    auto main = start();
    QCOMPARE(menuCaptions(*main), (QStringList{"보이는 메모", "숨은 메모", "숨은 통과"}));
    // A hidden memo's entries are made when its submenu first opens; until then its
    // click-through mark is kept all the same.
    QVERIFY(main->Memo(1)->mi->tbxCaption->actions().isEmpty());
    // Saving before any hidden memo's submenu has opened shows that its click-through value
    // survives even though its entries do not exist yet.
    main->pcSaveXML();
    QVERIFY(readAll(listPath()).contains(QStringLiteral("Caption=\"숨은 통과\"").toUtf8()));
    {
        QDomDocument saved;
        saved.setContent(readAll(listPath()));
        const QDomNodeList memos = saved.elementsByTagName("Memo");
        // A memo with no Trans attribute is written back as "false", in lower case.
        QCOMPARE(memos.at(1).toElement().attribute("Trans"), QStringLiteral("false"));
        QCOMPARE(memos.at(2).toElement().attribute("Trans"), QStringLiteral("true"));
    }
    const QStringList captions = {
        "메모 선택 방지", "", "위로 이동(&U)", "아래로 이동(&D)", "", "숨기기(&H)", "지우기(&D)"};
    // Images follow the captions position by position; -1 stands beside a separator.
    const QList<int> images = {13, -1, 11, 12, -1, 6, 8};
    for (int memo = 0; memo < 3; ++memo) {
        QMenu *submenu = main->Memo(memo)->mi->tbxCaption;
        // Emitting the signal builds the lazily made entries, just as opening the submenu from the
        // tray would.
        emit submenu->aboutToShow(); // as when the tray opens it
        // The submenu's own icon is image 7 for the shown memo and image 6 for the hidden ones.
        QCOMPARE(submenu->icon().pixmap(16).toImage(),
                 main->imlMain().Icon(memo == 0 ? 7 : 6).pixmap(16).toImage());
        const QList<QAction *> items = submenu->actions();
        QCOMPARE(items.size(), 7);
        for (int i = 0; i < 7; ++i) {
            if (captions.at(i).isEmpty()) {
                QVERIFY(items.at(i)->isSeparator());
                continue;
            }
            auto *item = qobject_cast<TTBXNQCustomItem *>(items.at(i));
            QVERIFY(item);
            QCOMPARE(item->mfi_ref, main->Memo(memo));
            // For hidden memos, position 5 offers showing instead of hiding and uses image 7.
            if (memo > 0 && i == 5) {
                QCOMPARE(item->text(), QStringLiteral("보이기(&V)"));
                QCOMPARE(item->ImageIndex, 7);
            } else {
                QCOMPARE(item->text(), captions.at(i));
                QCOMPARE(item->ImageIndex, images.at(i));
            }
            QCOMPARE(item->icon().pixmap(16).toImage(),
                     main->imlMain().Icon(item->ImageIndex).pixmap(16).toImage());
        }
        // Opening it also sets the move entries for its place in the list.
        QCOMPARE(items.at(2)->isEnabled(), memo > 0);
        QCOMPARE(items.at(3)->isEnabled(), memo < 2);
    }
    // Click-through: checked from the file, usable only while shown.
    QVERIFY(memoAction(*main, 0, 0)->isChecked());
    QVERIFY(memoAction(*main, 0, 0)->isEnabled());
    QVERIFY(!memoAction(*main, 1, 0)->isChecked());
    QVERIFY(!memoAction(*main, 1, 0)->isEnabled());
    QVERIFY(memoAction(*main, 2, 0)->isChecked());
    QVERIFY(!memoAction(*main, 2, 0)->isEnabled());
    // A disabled entry shows its picture greyed, at any size a menu asks for.
    for (int size : {16, 24, 32}) {
        const QIcon icon = memoAction(*main, 1, 0)->icon();
        const QImage normal = icon.pixmap(size).toImage();
        const QImage greyed = icon.pixmap(QSize(size, size), QIcon::Disabled).toImage();
        QCOMPARE(greyed.size(), QSize(size, size));
        QVERIFY(greyed != normal);
    }
    // Shown from its (late-made) entry, the memo lets clicks through.
    main->mnuMemoVisibleClick(qobject_cast<TTBXNQCustomItem *>(memoAction(*main, 2, 5)));
    QVERIFY(main->Memo(2)->frmMemo);
    QVERIFY(memoAction(*main, 2, 0)->isEnabled());
    QVERIFY(main->Memo(2)->frmMemo->IsAlphaBlend());
    QCOMPARE(memoAction(*main, 2, 5)->text(), QStringLiteral("숨기기(&H)"));
}

void TestRegistry::moveUpAndDownKeepOrders()
{
    // The DefaultMemo template sits between A and B; moves must swap only the memos and leave the
    // template's element at its own place.
    writeFile(listPath(), "<MemoList><Memo CreateDateTime=\"1\" Caption=\"A\"/>"
                          "<DefaultMemo/><Memo CreateDateTime=\"2\" Caption=\"B\"/>"
                          "<Memo CreateDateTime=\"3\" Caption=\"C\"/></MemoList>");
    auto main = start();
    // Moving memo 0 down swaps A and B in the menu, and in the file gives B, DefaultMemo, A, C:
    // the two memo elements trade places around the template.
    main->mnuMemoDownClick(qobject_cast<TTBXNQCustomItem *>(memoAction(*main, 0, 3)));
    QCOMPARE(menuCaptions(*main), (QStringList{"B", "A", "C"}));
    QCOMPARE(fileOrder(listPath()), (QStringList{"B", "DefaultMemo", "A", "C"}));
    // Memo indexes follow the new order, so index 0 now holds B's submenu.
    QCOMPARE(main->Memo(0)->mi->tbxCaption->title(), QStringLiteral("B"));

    // After the move, index 1 holds A, and its up entry at position 2 moves it back.
    main->mnuMemoUpClick(qobject_cast<TTBXNQCustomItem *>(memoAction(*main, 1, 2)));
    // Down then up restores both orders, the template included.
    QCOMPARE(menuCaptions(*main), (QStringList{"A", "B", "C"}));
    QCOMPARE(fileOrder(listPath()), (QStringList{"A", "DefaultMemo", "B", "C"}));

    // Moving the last one down saves and changes nothing.
    main->mnuMemoDownClick(qobject_cast<TTBXNQCustomItem *>(memoAction(*main, 2, 3)));
    QCOMPARE(menuCaptions(*main), (QStringList{"A", "B", "C"}));

    // Clicking a memo's submenu recomputes its up and down entries for its current place.
    main->mnuMemoClick(main->Memo(0)->mi->tbxCaption);
    QVERIFY(!memoAction(*main, 0, 2)->isEnabled());
    QVERIFY(memoAction(*main, 0, 3)->isEnabled());
    main->mnuMemoClick(main->Memo(2)->mi->tbxCaption);
    QVERIFY(memoAction(*main, 2, 2)->isEnabled());
    QVERIFY(!memoAction(*main, 2, 3)->isEnabled());
}

void TestRegistry::singleMemoCannotMove()
{
    writeFile(listPath(), "<MemoList><Memo CreateDateTime=\"1\" Caption=\"A\"/></MemoList>");
    auto main = start();
    // With one memo it is both first and last, so both move entries are off.
    main->mnuMemoClick(main->Memo(0)->mi->tbxCaption);
    QVERIFY(!memoAction(*main, 0, 2)->isEnabled());
    QVERIFY(!memoAction(*main, 0, 3)->isEnabled());
}

void TestRegistry::deleteMemo_data()
{
    // The rows cover a declined question, a hidden memo deleted and a shown memo deleted.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("answer");
    QTest::newRow("declined") << true << int(NQMessageBox::IDNO);
    QTest::newRow("hidden memo") << false << int(NQMessageBox::IDYES);
    QTest::newRow("shown memo") << true << int(NQMessageBox::IDYES);
}

void TestRegistry::deleteMemo()
{
    QFETCH(bool, shown);
    QFETCH(int, answer);
    // The stamp 111111111111 also names the content file, written next as 111111111111.dat.
    writeFile(listPath(), QByteArray("<MemoList><Memo CreateDateTime=\"111111111111\" "
                                     "Caption=\"지울 메모\" Visible=\"") +
                              (shown ? "true" : "false") +
                              "\"/><Memo CreateDateTime=\"2\" Caption=\"남는 메모\"/></MemoList>");
    const QString content = FProgram->data("111111111111.dat");
    writeFile(content, "content");
    auto main = start();
    // This snapshot lets the declined case prove the list was not rewritten at all.
    const QByteArray before = readAll(listPath());
    FAnswer = answer;
    // Position 6 is the delete entry; exactly one confirmation question is expected.
    main->mnuMemoDeleteClick(qobject_cast<TTBXNQCustomItem *>(memoAction(*main, 0, 6)));
    QCOMPARE(FQuestions.size(), 1);
    QCOMPARE(FQuestions.first(),
             QStringLiteral("선택하신 메모를 완전히 삭제하시겠습니까?|메모 삭제 확인|40024"));
    // Read before branching: a declined delete must leave no version behind.
    const QList<TNQMemoVersion> versions = TNQVersionStore().fcVersions("111111111111");
    if (answer != NQMessageBox::IDYES) {
        QCOMPARE(main->MemoCount(), 2);
        QCOMPARE(readAll(listPath()), before);
        QVERIFY(QFile::exists(content));
        QVERIFY(versions.isEmpty());
        return;
    }
    // Its last text stays among its versions, whether a trash took the file or not.
    QCOMPARE(versions.size(), 1);
    // For a shown memo the version equals the file that reached the trash, which the window saved
    // on closing; for a hidden memo it equals the untouched original bytes.
    QCOMPARE(readAll(versions[0].strPath),
             shown ? readAll(FProgram->outside("home-data/Trash/files/111111111111.dat"))
                   : QByteArray("content"));
    QCOMPARE(main->MemoCount(), 1);
    QCOMPARE(menuCaptions(*main), QStringList{"남는 메모"});
    QCOMPARE(fileOrder(listPath()), QStringList{"남는 메모"});
    const QString trashed = FProgram->outside("home-data/Trash/files/111111111111.dat");
    // Only a shown memo's file goes to the trash; a hidden memo's file stays where it was.
    if (shown) {
        // The window saved itself on the way out, and then the file went to the trash.
        QVERIFY(!QFile::exists(content));
        QVERIFY(QFile::exists(trashed));
    } else {
        QCOMPARE(readAll(content), QByteArray("content"));
        QVERIFY(!QFile::exists(trashed));
    }
}

QByteArray TestRegistry::writeMemoToDelete(bool AisShown)
{
    // The memo carries a position, size, stay-on-top mode and Trans so that a restore can be
    // checked for each of them.
    writeFile(listPath(),
              QByteArray("<MemoList><Memo CreateDateTime=\"111111111111\" Caption=\"지울 메모\" "
                         "Visible=\"") +
                  (AisShown ? "true" : "false") +
                  "\" Trans=\"true\"><FormInfo FileName=\"111111111111.dat\" Left=\"123\" "
                  "Top=\"45\" Width=\"321\" Height=\"234\" Stay=\"OnTop\"/></Memo>"
                  "<Memo CreateDateTime=\"2\" Caption=\"남는 메모\"/></MemoList>");
    QTextDocument doc;
    // The leading newline and spaces test that the restored text comes back exactly, not trimmed.
    doc.setPlainText(QStringLiteral("\n  장보기 목록\nmilk, 두부"));
    // The bytes are returned so callers can compare a restored content file byte for byte.
    const QByteArray content = TNQMemoDocumentFile::fcSaveToBytes(&doc);
    writeFile(FProgram->data("111111111111.dat"), content);
    return content;
}

TfrmDeletedMemos *TestRegistry::openDeleted(TfrmMain &AMain)
{
    // The entry is found by object name and triggered as a user would; the result is null if no
    // dialog opened.
    for (QAction *item : AMain.popMain()->actions())
        if (item->objectName() == QLatin1String("mnuRestoreDeleted"))
            item->trigger();
    return AMain.frmDeletedMemos();
}

void TestRegistry::restoreDeletedMemo_data()
{
    // The rows cross a shown or hidden memo with restoring either in the same run or after a
    // restart, which forces the record to be read from disk.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("restart");
    QTest::newRow("shown memo, its file in the trash") << true << false;
    QTest::newRow("hidden memo, its file left in place") << false << false;
    QTest::newRow("shown memo, after a restart") << true << true;
    QTest::newRow("hidden memo, after a restart") << false << true;
}

// A deleted memo comes back shown at the end of the list with its place, options and text,
// from the versions folder whether or not the trash took its file; then it is no longer
// offered, and it comes back once more with the next start.
void TestRegistry::restoreDeletedMemo()
{
    QFETCH(bool, shown);
    QFETCH(bool, restart);
    const QDateTime deleted(QDate(2026, 12, 14), QTime(15, 5));
    // The mock clock fixes the deletion time that the dialog's second column shows later in
    // 12-hour form.
    TMockClock clock(deleted);
    writeMemoToDelete(shown);
    auto main = start();
    main->mnuMemoDeleteClick(qobject_cast<TTBXNQCustomItem *>(memoAction(*main, 0, 6)));
    QCOMPARE(menuCaptions(*main), QStringList{"남는 메모"});
    // Emptying the trash means the text can only come from the versions folder.
    QFile::remove(FProgram->outside("home-data/Trash/files/111111111111.dat")); // emptied
    // Three days later the record is still inside the listing period.
    clock.advanceSecs(3 * 24 * 3600);
    if (restart) {
        main.reset();
        main = start();
    }
    TfrmDeletedMemos *dialog = openDeleted(*main);
    QVERIFY(dialog);
    QCOMPARE(dialog->lstMemos->topLevelItemCount(), 1);
    const QTreeWidgetItem *row = dialog->lstMemos->topLevelItem(0);
    QCOMPARE(row->text(0), QStringLiteral("지울 메모"));
    QCOMPARE(row->text(1), QStringLiteral("2026년 12월 14일 오후 3시 05분"));
    // The third column is the first non-empty line, trimmed: "\n  장보기 목록\nmilk, 두부" gives "장보기
    // 목록".
    QCOMPARE(row->text(2), QStringLiteral("장보기 목록"));
    QVERIFY(dialog->btnRestore->isEnabled());
    // Enter on the list restores the selected row; the memo is appended after "남는 메모".
    QTest::keyClick(dialog->lstMemos, Qt::Key_Return); // Enter brings it back
    QCOMPARE(menuCaptions(*main), (QStringList{"남는 메모", "지울 메모"}));
    TMemoFormInfo *memo = main->Memo(1);
    QVERIFY(memo->frmMemo);
    QCOMPARE(memo->frmMemo->rve()->toPlainText(), QStringLiteral("\n  장보기 목록\nmilk, 두부"));
    // Click-through comes back checked because Trans was true when the memo was deleted.
    QVERIFY(memoAction(*main, 1, 0)->isChecked()); // click-through, as it was
    QTextDocument saved;
    // With no file in the way, the content goes back under the memo's old stamp.
    QVERIFY(TNQMemoDocumentFile::fcLoadFromFile(&saved, FProgram->data("111111111111.dat")));
    QCOMPARE(saved.toPlainText(), QStringLiteral("\n  장보기 목록\nmilk, 두부"));
    QDomDocument list;
    list.setContent(readAll(listPath()));
    const QDomElement element = list.documentElement().lastChildElement("Memo");
    QCOMPARE(element.attribute("CreateDateTime"), QStringLiteral("111111111111"));
    QCOMPARE(element.attribute("Visible"), QStringLiteral("true"));
    QCOMPARE(element.attribute("Trans"), QStringLiteral("true"));
    const QDomElement info = element.firstChildElement("FormInfo");
    QCOMPARE(info.attribute("Left"), QStringLiteral("123"));
    QCOMPARE(info.attribute("Top"), QStringLiteral("45"));
    QCOMPARE(info.attribute("Stay"), QStringLiteral("OnTop"));
    QCOMPARE(info.attribute("FileName"), QStringLiteral("111111111111.dat"));
    // Brought back once: no longer offered, and here again after the next start.
    QTRY_VERIFY(!main->frmDeletedMemos());
    dialog = openDeleted(*main);
    QCOMPARE(dialog->lstMemos->topLevelItemCount(), 0);
    // An empty list still shows a state message.
    QVERIFY(!dialog->lblState->text().isEmpty());
    main.reset();
    main = start();
    QCOMPARE(menuCaptions(*main), (QStringList{"남는 메모", "지울 메모"}));
    QVERIFY(main->Memo(1)->frmMemo);
}

// A file found where the memo's text went (left in place and then changed, say by another
// computer) stays as it is: the memo comes back under a new name. A record that cannot be
// read is listed, greyed, and stops nothing; so is one older than 30 days no longer listed.
void TestRegistry::restoredMemoNeverOverwritesAFile()
{
    TMockClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    const QByteArray content = writeMemoToDelete(false);
    auto main = start();
    main->mnuMemoDeleteClick(qobject_cast<TTBXNQCustomItem *>(memoAction(*main, 0, 6)));
    // A different file now occupies the deleted memo's old name, which the restore must leave
    // alone.
    writeFile(FProgram->data("111111111111.dat"), "changed elsewhere");
    const QString versions = TNQVersionStore().fcRoot();
    QDir().mkpath(versions + "/222222222222");
    // A truncated record under another stamp stands for one that cannot be parsed.
    writeFile(versions + "/222222222222/deleted.xml", "<DeletedMemo When=\"2026");
    {
        QFile torn(versions + "/222222222222/deleted.xml");
        QVERIFY(torn.open(QIODevice::ReadWrite));
        // The damaged record gets a known modification time; it appears as the first, greyed row
        // below.
        QVERIFY(torn.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(10, 0)),
                                 QFileDevice::FileModificationTime));
    }
    QDir().mkpath(versions + "/333333333333");
    // This record's When lies more than 30 days before the mock clock, so it is not listed,
    // leaving two rows.
    writeFile(versions + "/333333333333/deleted.xml",
              "<DeletedMemo When=\"20261101T000000000\" Version=\"\"><Memo Caption=\"옛 메모\" "
              "CreateDateTime=\"333333333333\"/></DeletedMemo>");
    clock.advanceSecs(60);
    TfrmDeletedMemos *dialog = openDeleted(*main);
    QCOMPARE(dialog->lstMemos->topLevelItemCount(), 2);
    const QTreeWidgetItem *damaged = dialog->lstMemos->topLevelItem(0);
    QCOMPARE(damaged->text(2), QStringLiteral("(손상되어 읽을 수 없음)"));
    QCOMPARE(damaged->flags(), Qt::NoItemFlags);
    QCOMPARE(dialog->lstMemos->topLevelItem(1)->text(0), QStringLiteral("지울 메모"));
    // The selection skips the greyed row and lands on the readable record, entry 1 of
    // DeletedMemos.
    QCOMPARE(dialog->fcSelected(), &dialog->DeletedMemos().at(1));
    dialog->btnRestore->click();
    // The other file is untouched; the memo is given a new stamp and its saved text is written
    // there.
    QCOMPARE(readAll(FProgram->data("111111111111.dat")), QByteArray("changed elsewhere"));
    QCOMPARE(main->MemoCount(), 2);
    const QString stamp = main->Memo(1)->FstrFileName;
    QVERIFY(stamp != QLatin1String("111111111111"));
    QCOMPARE(readAll(FProgram->data(stamp + ".dat")), content);
    QCOMPARE(main->Memo(1)->frmMemo->rve()->toPlainText(),
             QStringLiteral("\n  장보기 목록\nmilk, 두부"));
    // The list's FormInfo points at the new file name, not at the old stamp.
    QVERIFY(readAll(listPath()).contains(("FileName=\"" + stamp + ".dat\"").toUtf8()));
}

void TestRegistry::hiddenStaysHiddenAndOpenReopens()
{
    writeFile(listPath(),
              "<MemoList><Memo CreateDateTime=\"1\" Caption=\"하나\" Visible=\"true\"/>"
              "<Memo CreateDateTime=\"2\" Caption=\"둘\" Visible=\"true\"/>"
              "<Memo CreateDateTime=\"3\" Caption=\"셋\" Visible=\"true\"/></MemoList>");
    {
        auto main = start();
        // Hiding from the menu removes the window and shows "보이기(&V)".
        main->mnuMemoVisibleClick(qobject_cast<TTBXNQCustomItem *>(memoAction(*main, 1, 5)));
        QVERIFY(main->Memo(1)->frmMemo.isNull());
        QCOMPARE(memoAction(*main, 1, 5)->text(), QStringLiteral("보이기(&V)"));
        // A window closing itself (its own hide command) leaves the plain caption.
        main->Memo(2)->frmMemo->close();
        QVERIFY(main->Memo(2)->frmMemo.isNull());
        QCOMPARE(memoAction(*main, 2, 5)->text(), QStringLiteral("보이기"));
        QVERIFY(!memoAction(*main, 2, 0)->isEnabled());
        // Memo 2 is shown again before exit, so after the restart memos 0 and 2 are expected shown
        // and memo 1 hidden.
        main->pcShowMemo(true, main->Memo(2)->mi->tbxCaption, false);
        // Exiting saves each memo's visibility, which the next start follows.
        main->mnuExitClick();
    }
    auto again = start();
    QCOMPARE(menuCaptions(*again), (QStringList{"하나", "둘", "셋"}));
    QVERIFY(!again->Memo(0)->frmMemo.isNull());
    QVERIFY(again->Memo(1)->frmMemo.isNull());
    QVERIFY(!again->Memo(2)->frmMemo.isNull());

    // Hide all and show all cover every memo, checked one by one.
    again->pcHideAllMemo();
    for (int i = 0; i < 3; ++i)
        QVERIFY(again->Memo(i)->frmMemo.isNull());
    again->pcShowAllMemo();
    for (int i = 0; i < 3; ++i)
        QVERIFY(!again->Memo(i)->frmMemo.isNull());
}

void TestRegistry::clickThrough()
{
    writeFile(listPath(), "<MemoList><Memo CreateDateTime=\"1\" Caption=\"A\" Visible=\"true\"/>"
                          "</MemoList>");
    auto main = start();
    QAction *trans = memoAction(*main, 0, 0);
    // Turning click-through on both applies translucency and makes the window transparent for
    // input.
    trans->trigger();
    QVERIFY(trans->isChecked());
    TfrmMemo *window = main->Memo(0)->frmMemo;
    QVERIFY(window->IsAlphaBlend());
    QVERIFY(window->windowHandle()->flags() & Qt::WindowTransparentForInput);

    // Hiding keeps the check mark but disables the entry while the memo has no window.
    main->mnuMemoVisibleClick(qobject_cast<TTBXNQCustomItem *>(memoAction(*main, 0, 5)));
    QVERIFY(!trans->isEnabled());
    QVERIFY(trans->isChecked());
    main->mnuMemoVisibleClick(qobject_cast<TTBXNQCustomItem *>(memoAction(*main, 0, 5)));
    QVERIFY(trans->isEnabled());
    // Showing again makes a new window, so it is fetched anew; input transparency is reapplied
    // from the saved Trans.
    window = main->Memo(0)->frmMemo;
    QVERIFY(window->windowHandle()->flags() & Qt::WindowTransparentForInput);
    QVERIFY(readAll(listPath()).contains("Trans=\"true\""));

    // Turning it off only removes input transparency; the translucency is left as it is.
    trans->trigger();
    QVERIFY(!(window->windowHandle()->flags() & Qt::WindowTransparentForInput));
    QVERIFY(window->IsAlphaBlend()); // translucency stays as the user now has it
}

void TestRegistry::autostartEntry()
{
    auto main = start();
    const QString entry = FProgram->outside("config/autostart/Pinaro.desktop");
    // Opening the tray menu refreshes the check from whether the entry file exists, so an entry
    // deleted outside the program shows unchecked.
    main->popMainPopup();
    QVERIFY(!main->mnuAutoStart()->isChecked());
    main->mnuAutoStart()->trigger();
    QVERIFY(QFile::exists(entry));
    const QByteArray text = readAll(entry);
    QVERIFY(text.contains("Exec="));
    // The Exec line runs this executable with the argument Tray.
    QVERIFY(text.contains(QCoreApplication::applicationFilePath().toUtf8() + " Tray\n"));
    main->popMainPopup();
    QVERIFY(main->mnuAutoStart()->isChecked());

    QFile::remove(entry); // removed outside the program
    main->popMainPopup();
    QVERIFY(!main->mnuAutoStart()->isChecked());

    // On and then off again must leave no entry file behind.
    main->mnuAutoStart()->trigger();
    main->mnuAutoStart()->trigger();
    QVERIFY(!QFile::exists(entry));
}

void TestRegistry::newMemosNeverShareAFile()
{
    auto main = start();
    // Four memos are made back to back, which may fall within the same moment; each must still get
    // its own 12-character stamp.
    for (int i = 0; i < 4; ++i)
        main->pcNewMemo();
    QSet<QString> names;
    for (int i = 0; i < main->MemoCount(); ++i) {
        const QString name = main->Memo(i)->FstrFileName;
        QCOMPARE(name.size(), 12);
        // The CreateDateTime attribute and the file name are the same stamp.
        QCOMPARE(main->Memo(i)->mi->XMLMemo.attribute("CreateDateTime"), name);
        names.insert(name);
    }
    QCOMPARE(names.size(), 4);
    // A new memo starts shown, titled "새메모".
    QCOMPARE(memoAction(*main, 3, 5)->text(), QStringLiteral("숨기기(&H)"));
    QCOMPARE(main->Memo(3)->mi->tbxCaption->title(), QStringLiteral("새메모"));
}

void TestRegistry::newMemoFromTemplate()
{
    // The template has FormInfo with a child element, FontInfo, BackInfo and AlarmInfo.
    writeFile(listPath(),
              "<MemoList><DefaultMemo><FormInfo Left=\"11\" Top=\"12\" Width=\"222\" "
              "Height=\"111\" FileName=\"Default.dat\"><Inner/></FormInfo>"
              "<FontInfo Name=\"x\"/><BackInfo Color=\"1\"/><AlarmInfo AlarmMode=\"1\"/>"
              "</DefaultMemo></MemoList>");
    auto main = start();
    main->pcNewMemo();
    const QDomElement memo = main->Memo(0)->mi->XMLMemo;
    QStringList children;
    for (QDomElement e = memo.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children << e.tagName();
    // The new memo copies FormInfo, BackInfo and FontInfo in that order, leaves AlarmInfo out, and
    // drops FormInfo's children.
    QCOMPARE(children, (QStringList{"FormInfo", "BackInfo", "FontInfo"}));
    QVERIFY(memo.firstChildElement("FormInfo").firstChildElement().isNull());
    TfrmMemo *window = main->Memo(0)->frmMemo;
    // The window takes the template's size of 222 by 111.
    QCOMPARE(window->size(), QSize(222, 111));
}

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"

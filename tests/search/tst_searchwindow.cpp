// The search window on its own: typing (a syllable still in composition included) filters the
// list, the keys move in it and choose, and the chosen memo comes with its match's place.
#include "TNQMemoSearchIndex.h"
#include "TNQSearchEdit.h"
#include "TNQSearchItemDelegate.h"
#include "TfrmSearch.h"

#include <QInputMethodEvent>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

// QtTest runs init before and cleanup after every private slot, so each test starts with a freshly
// filled index and a newly opened window.
class TestSearchWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void compositionFilters();
    void keysMoveAndChoose();
    void showsTheLineWithTheMatch();
    void escapeCloses();

private:
    QStringList shownKeys() const;
    void compose(const QString &APreedit, const QString &ACommit = QString());

    // Declared before FfrmSearch, so it is destroyed after the window that was built on its
    // address.
    TNQMemoSearchIndex FIndex;
    std::unique_ptr<TfrmSearch> FfrmSearch;
};

void TestSearchWindow::init()
{
    FIndex.pcSetOrder({});
    // fcEntry hands back the entry by reference so the caption is set in place; the texts hold
    // several lines split by \n, which the line roles below choose from.
    FIndex.fcEntry(QStringLiteral("a")).strCaption = QStringLiteral("장보기");
    FIndex.pcSetText(QStringLiteral("a"), QStringLiteral("우유\n하늘 구름"));
    FIndex.fcEntry(QStringLiteral("b")).strCaption = QStringLiteral("업무");
    FIndex.pcSetText(QStringLiteral("b"), QStringLiteral("전화: 010-1234\n월말 회계 정리"));
    FIndex.fcEntry(QStringLiteral("c")).strCaption = QStringLiteral("공부");
    FIndex.pcSetText(QStringLiteral("c"), QStringLiteral("한글 맞춤법"));
    FfrmSearch = std::make_unique<TfrmSearch>(&FIndex);
    FfrmSearch->pcOpen();
    // A failed QVERIFY here fails the test before it runs; waiting for exposure lets key clicks
    // and focus checks reach a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(FfrmSearch.get()));
}

void TestSearchWindow::cleanup()
{
    // Destroys the window before the next init builds another over the same index.
    FfrmSearch.reset();
}

// Reads roleKey row by row, so the comparisons check both which memos match and their order.
QStringList TestSearchWindow::shownKeys() const
{
    QStringList keys;
    QListWidget *list = FfrmSearch->lstResult();
    for (int i = 0; i < list->count(); ++i)
        keys << list->item(i)->data(TNQSearchItemDelegate::roleKey).toString();
    return keys;
}

void TestSearchWindow::compose(const QString &APreedit, const QString &ACommit)
{
    // The first argument is the preedit text, the syllable still in composition; only the commit
    // string ends up in the edit's text, as the check after the second call shows.
    QInputMethodEvent event(APreedit, {});
    if (!ACommit.isEmpty())
        event.setCommitString(ACommit);
    // sendEvent delivers synchronously, so the list is already filtered when the next check runs.
    QCoreApplication::sendEvent(FfrmSearch->edtSearch(), &event);
}

// As an input method types ㅎ, then ㄱ: each key already filters.
void TestSearchWindow::compositionFilters()
{
    // Only preedit text: the edit is still empty, yet the list already filters.
    compose(QStringLiteral("ㅎ"));
    // 하늘 and 한글 start words; 전화 holds its ㅎ inside one.
    QCOMPARE(shownKeys(), (QStringList{"a", "c", "b"}));
    // Commits ㅎ and starts ㄱ, so the search sees ㅎㄱ; only b (회계) and c (한글) have those two
    // initials in a row.
    compose(QStringLiteral("ㄱ"), QStringLiteral("ㅎ"));
    QCOMPARE(FfrmSearch->edtSearch()->text(), QStringLiteral("ㅎ"));
    QCOMPARE(shownKeys(), (QStringList{"b", "c"}));
    // An empty preedit with ㄱ committed ends composition on the same text, so the result does not
    // change.
    compose(QString(), QStringLiteral("ㄱ"));
    QCOMPARE(shownKeys(), (QStringList{"b", "c"}));
    // 하 in composition already finds 한글 and 하늘.
    FfrmSearch->edtSearch()->clear();
    // b drops out here: its syllables that begin with ㅎ carry other vowels.
    compose(QStringLiteral("하"));
    QCOMPARE(shownKeys(), (QStringList{"a", "c"}));
}

void TestSearchWindow::keysMoveAndChoose()
{
    // The spy stores each memoChosen emission as a list of its four arguments.
    QSignalSpy chosen(FfrmSearch.get(), &TfrmSearch::memoChosen);
    // insert types text without an input method and filters at once.
    FfrmSearch->edtSearch()->insert(QStringLiteral("ㅎㄱ"));
    QCOMPARE(shownKeys(), (QStringList{"b", "c"}));
    // The first row is made current as soon as the list fills.
    QCOMPARE(FfrmSearch->lstResult()->currentRow(), 0);
    QTest::keyClick(FfrmSearch->edtSearch(), Qt::Key_Down);
    QTest::keyClick(FfrmSearch->edtSearch(), Qt::Key_Down); // stays on the last
    QCOMPARE(FfrmSearch->lstResult()->currentRow(), 1);
    QTest::keyClick(FfrmSearch->edtSearch(), Qt::Key_Up);
    // Up then Down lands on row 1 again, memo c.
    QTest::keyClick(FfrmSearch->edtSearch(), Qt::Key_Down);
    // The arrow keys moved the list's row while the edit kept focus, so Return goes to the edit
    // too.
    QVERIFY(FfrmSearch->edtSearch()->hasFocus());
    QTest::keyClick(FfrmSearch->edtSearch(), Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].toString(), QStringLiteral("c"));
    QCOMPARE(chosen[0][1].toBool(), false);
    // 0 and 2 are where 한글 starts in c's text "한글 맞춤법" and how many characters it spans.
    QCOMPARE(chosen[0][2].toInt(), 0);
    QCOMPARE(chosen[0][3].toInt(), 2);
    // Choosing a memo hides the window.
    QVERIFY(!FfrmSearch->isVisible());
    // Opened again: empty.
    FfrmSearch->pcOpen();
    QVERIFY(FfrmSearch->edtSearch()->text().isEmpty());
    QCOMPARE(FfrmSearch->lstResult()->count(), 0);
}

void TestSearchWindow::showsTheLineWithTheMatch()
{
    // As in compositionFilters, ㅎㄱ puts b first.
    FfrmSearch->edtSearch()->insert(QStringLiteral("ㅎㄱ"));
    const QListWidgetItem *item = FfrmSearch->lstResult()->item(0);
    QCOMPARE(item->data(TNQSearchItemDelegate::roleCaption).toString(), QStringLiteral("업무"));
    const QString line = item->data(TNQSearchItemDelegate::roleLine).toString();
    // roleLine is the line holding the match, here the second line of b's text, not its first.
    QCOMPARE(line, QStringLiteral("월말 회계 정리"));
    const QPoint match = item->data(TNQSearchItemDelegate::roleLineMatch).toPoint();
    // roleLineMatch packs the start in x and the length in y, counted within the line: "월말 " is
    // three characters, so 회계 is at 3 with length 2.
    QCOMPARE(line.mid(match.x(), match.y()), QStringLiteral("회계"));
    // The place in the whole text, for selecting it in the memo.
    const QString text = FIndex.fcFind(QStringLiteral("b"))->Text.fcText();
    // rolePos counts from the start of the whole text: "전화: 010-1234\n" is 13 characters, plus 3
    // on the line gives 16.
    QCOMPARE(text.mid(item->data(TNQSearchItemDelegate::rolePos).toInt(),
                      item->data(TNQSearchItemDelegate::roleLength).toInt()),
             QStringLiteral("회계"));
    // A match in the caption marks the caption.
    FfrmSearch->edtSearch()->setText(QStringLiteral("ㅈㅂ"));
    const QListWidgetItem *byCaption = FfrmSearch->lstResult()->item(0);
    QVERIFY(byCaption->data(TNQSearchItemDelegate::roleInCaption).toBool());
    // Start 0, length 2: the first two syllables, 장보.
    QCOMPARE(byCaption->data(TNQSearchItemDelegate::roleCaptionMatch).toPoint(), QPoint(0, 2));
    // With the match in the caption, roleLine falls back to the first line of the text.
    QCOMPARE(byCaption->data(TNQSearchItemDelegate::roleLine).toString(), QStringLiteral("우유"));
}

void TestSearchWindow::escapeCloses()
{
    QSignalSpy chosen(FfrmSearch.get(), &TfrmSearch::memoChosen);
    FfrmSearch->edtSearch()->insert(QStringLiteral("전화"));
    // Escape comes with a match in the list, so closing does not depend on the list being empty.
    QTest::keyClick(FfrmSearch->edtSearch(), Qt::Key_Escape);
    QVERIFY(!FfrmSearch->isVisible());
    // Closing by Escape emits no memoChosen.
    QCOMPARE(chosen.size(), 0);
}

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"

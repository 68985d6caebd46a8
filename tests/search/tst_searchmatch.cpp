// Finding memos the way Korean users search: initial consonants, a syllable still in
// composition, decomposed Hangul, full-width letters and case, each against a small text. And
// the index that holds every memo's text: its ranking, its order, and reading a content file
// without ever changing it.
#include "TNQMemoDocumentFile.h"
#include "TNQMemoSearchIndex.h"
#include "TNQSearchQuery.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "NQTestFiles.h"

class TestSearchMatch : public QObject
{
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
    void findsLaterPlaces();
    void ranksCaptionThenLiteralThenOrder();
    void followsTheMemoList();
    void readsContentFilesWithoutTouchingThem();
};

namespace {
// Decomposed (NFD) spellings as files from other systems carry them.
const QString kNfdHangeul = QString::fromUtf16(u"\u1112\u1161\u11AB\u1100\u1173\u11AF");
// Decomposed 회계, used to check initial-consonant matching against conjoining jamo.
const QString kNfdHoegye = QString::fromUtf16(u"\u1112\u116C\u1100\u1168");
} // namespace

void TestSearchMatch::matches_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found"); // the text's characters found; empty: none

    // Initial consonants stand for syllables, one after another.
    QTest::newRow("초성 한글") << "ㅎㄱ"
                               << "새 한글 메모"
                               << "한글";
    // Each initial consonant must match the initial of consecutive syllables: ㅎ and ㄱ fit 회 and 계.
    QTest::newRow("초성 회계") << "ㅎㄱ"
                               << "월말 회계 정리"
                               << "회계";
    // 하 and 구 are separated by a space, so the syllables are not consecutive and nothing matches.
    QTest::newRow("초성 not apart") << "ㅎㄱ"
                                    << "하늘 구름"
                                    << "";
    QTest::newRow("초성 three") << "ㄱㄴㄷ"
                                << "가나다라"
                                << "가나다";
    // A plain ㄱ does not match the doubled initial of 까; only ㄲ does, in the next row.
    QTest::newRow("초성 double stays double") << "ㄱ"
                                              << "까치"
                                              << "";
    QTest::newRow("초성 double") << "ㄲ"
                                 << "까치"
                                 << "까";
    // The compound letter ㄳ is taken as ㄱ followed by ㅅ, matching the initials of 감 and 사.
    QTest::newRow("초성 as one letter ㄳ") << "ㄳ"
                                           << "정말 감사"
                                           << "감사";
    // Compatibility jamo in the text match literally, and only the two the query asks for are
    // reported.
    QTest::newRow("jamo in text") << "ㅋㅋ"
                                  << "ㅋㅋㅋ 웃김"
                                  << "ㅋㅋ";
    // A syllable with consonants.
    QTest::newRow("mixed") << "한ㄱ"
                           << "한때 한글"
                           << "한글";
    // In the row above, 한때 fails because 때 starts with ㄸ, so the second word 한글 is found. Here
    // neither 한문 nor 한 followed by 공 across a space fits.
    QTest::newRow("mixed no") << "한ㄱ"
                              << "한문 공부"
                              << "";
    QTest::newRow("syllables literal") << "전화"
                                       << "내 전화번호"
                                       << "전화";
    // The last syllable may still be in composition.
    QTest::newRow("composing 하") << "하"
                                  << "새 한글"
                                  << "한";
    // As the last syllable, 학 may still be 하 with ㄱ about to start the next syllable, so 하기
    // matches.
    QTest::newRow("composing 학 moves on") << "학"
                                           << "하기 싫다"
                                           << "하기";
    QTest::newRow("composing 학 stays") << "학"
                                        << "학교"
                                        << "학";
    // 하늘 fails both readings: there is no 학, and 늘 starts with ㄴ, not ㄱ.
    QTest::newRow("composing 학 not 하늘") << "학"
                                           << "하늘"
                                           << "";
    // 닭 splits into 달 plus a ㄱ that may begin the next syllable, so it matches 달걀.
    QTest::newRow("composing 닭 splits") << "닭"
                                         << "달걀 열 개"
                                         << "달걀";
    // 갈 may still grow a second final consonant: 갈 plus ㄱ gives 갉.
    QTest::newRow("composing 갈 grows") << "갈"
                                        << "갉아 먹다"
                                        << "갉";
    // Only the last syllable of the query may be incomplete; 하 in first place must match 한
    // exactly.
    QTest::newRow("only the last composes") << "하글"
                                            << "한글"
                                            << "";
    // Decomposed Hangul finds and is found.
    QTest::newRow("NFD text") << "한글" << ("메모 " + kNfdHangeul) << kNfdHangeul;
    QTest::newRow("NFD text 초성") << "ㅎㄱ" << kNfdHoegye << kNfdHoegye;
    // A decomposed query also finds composed text.
    QTest::newRow("NFD query") << kNfdHangeul << "한글 메모"
                               << "한글";
    // Latin decomposition counts too: cafe plus a combining acute matches café, and the span
    // covers five code units.
    QTest::newRow("NFD Latin") << "café" << QString::fromUtf16(u"le cafe\u0301 noir")
                               << QString::fromUtf16(u"cafe\u0301");
    // A lone conjoining initial in the text matches the compatibility letter ㅎ.
    QTest::newRow("lone NFD initial") << "ㅎ" << QString::fromUtf16(u"\u1112 기호") << "\u1112";
    // Width and case do not count.
    QTest::newRow("full-width text") << "abc"
                                     << "ＡＢＣ마트"
                                     << "ＡＢＣ";
    QTest::newRow("full-width digits") << "123"
                                       << "전화 １２３-4567"
                                       << "１２３";
    // Full-width letters match in the query as well as in the text.
    QTest::newRow("full-width query") << "ＡＢＣ"
                                      << "abc"
                                      << "abc";
    QTest::newRow("case") << "PiNaRo"
                          << "about pinaro"
                          << "pinaro";
    // Case folding covers Greek as well as Latin.
    QTest::newRow("case Greek") << "Σοφία"
                                << "σοφία"
                                << "σοφία";
    // A query made only of spaces matches nothing.
    QTest::newRow("blank query") << "  "
                                 << "text"
                                 << "";
}

void TestSearchMatch::matches()
{
    QFETCH(QString, query);
    QFETCH(QString, text);
    QFETCH(QString, found);
    TNQMemoSearchIndex index;
    // One memo under key m; a hit gives one result for the memo, even where the text matches more
    // than once, as with ㅋㅋㅋ.
    index.pcSetText(QStringLiteral("m"), text);
    const QList<TNQSearchResult> results = index.fcSearch(TNQSearchQuery(query), 10);
    if (found.isEmpty()) {
        // On an unexpected hit, the failure message shows the text from the reported position.
        QVERIFY2(results.isEmpty(), qPrintable(text.mid(results.value(0).nPos)));
        return;
    }
    QCOMPARE(results.size(), 1);
    // nPos and nLength index the original text, not a normalised copy, which is why the NFD rows
    // expect the decomposed span.
    QCOMPARE(text.mid(results[0].nPos, results[0].nLength), found);
}

void TestSearchMatch::findsLaterPlaces()
{
    const TNQSearchQuery query(QStringLiteral("ㅎㄱ"));
    const QString text = QStringLiteral("한국 사람, 회계 담당");
    const auto first = query.fcFind(text);
    QCOMPARE(text.mid(first.nPos, first.nLength), QStringLiteral("한국"));
    // Starting one past the previous hit skips it: 한국 is found at 0, then 회계.
    const auto second = query.fcFind(text, first.nPos + 1);
    QCOMPARE(text.mid(second.nPos, second.nLength), QStringLiteral("회계"));
    // Past the last hit, the result converts to false.
    QVERIFY(!query.fcFind(text, second.nPos + 1));
}

void TestSearchMatch::ranksCaptionThenLiteralThenOrder()
{
    TNQMemoSearchIndex index;
    index.pcSetText(QStringLiteral("composing"), QStringLiteral("한글")); // 그 may become 글
    index.pcSetText(QStringLiteral("midword"), QStringLiteral("새한그루"));
    index.pcSetText(QStringLiteral("literal"), QStringLiteral("한그루 나무"));
    index.pcSetText(QStringLiteral("none"), QStringLiteral("영어 문서"));
    // No text was set for this key, so fcEntry creates the entry here; it gets only a caption.
    index.fcEntry(QStringLiteral("caption")).strCaption = QStringLiteral("밥 한그릇");
    index.pcSetText(QStringLiteral("literal2"), QStringLiteral("큰 한그루"));

    QStringList keys;
    for (const TNQSearchResult &r : index.fcSearch(TNQSearchQuery(QStringLiteral("한그")), 10))
        keys << r.strKey;
    // The caption hit comes first, then the two memos where 한그 begins a word, in the order they
    // were added. The mid-word hit in 새한그루 follows, and last comes 한글, which matches only if 그
    // grows into 글.
    QCOMPARE(keys, (QStringList{"caption", "literal", "literal2", "midword", "composing"}));
    // The second argument caps the number of results.
    QCOMPARE(index.fcSearch(TNQSearchQuery(QStringLiteral("한그")), 2).size(), 2);
    const TNQSearchResult caption = index.fcSearch(TNQSearchQuery(QStringLiteral("한그")), 1)[0];
    QVERIFY(caption.isInCaption);
    // The position is measured in the caption: 한 is at index 2 of "밥 한그릇".
    QCOMPARE(caption.nPos, 2);
}

void TestSearchMatch::followsTheMemoList()
{
    TNQMemoSearchIndex index;
    index.pcSetText(QStringLiteral("a"), QStringLiteral("전화 A"));
    index.pcSetText(QStringLiteral("b"), QStringLiteral("전화 B"));
    index.pcSetText(QStringLiteral("c"), QStringLiteral("전화 C"));
    // Moved in the list, one deleted, one new not read yet.
    index.pcSetOrder({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d")});
    QCOMPARE(index.fcCount(), 3);
    QVERIFY(!index.fcFind(QStringLiteral("b")));
    // d exists but is not loaded, so it has no text to match.
    QVERIFY(!index.fcFind(QStringLiteral("d"))->isLoaded);
    QStringList keys;
    for (const TNQSearchResult &r : index.fcSearch(TNQSearchQuery(QStringLiteral("전화")), 10))
        keys << r.strKey;
    // Results follow the new order, c before a, even though a was added first.
    QCOMPARE(keys, (QStringList{"c", "a"}));
    // A save replaces the text.
    index.pcSetText(QStringLiteral("a"), QStringLiteral("주소"));
    QCOMPARE(index.fcSearch(TNQSearchQuery(QStringLiteral("전화")), 10).size(), 1);
    index.pcRemove(QStringLiteral("c"));
    QVERIFY(index.fcSearch(TNQSearchQuery(QStringLiteral("전화")), 10).isEmpty());
}

void TestSearchMatch::readsContentFilesWithoutTouchingThem()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("100000000001.dat"));
    QTextDocument document;
    document.setHtml(QStringLiteral("<p>첫 줄</p><table><tr><td>회계</td><td>010-1234</td></tr>"
                                    "</table><p><b>한글</b> 끝</p>"));
    // The file is written by the document saver itself, so the reader is checked against real
    // content.
    QVERIFY(TNQMemoDocumentFile::fcSaveToFile(&document, good));
    const QByteArray bytes = NQTestFiles::readAll(good);
    const QDateTime written = QFileInfo(good).lastModified();
    const QString text = TNQMemoSearchIndex::fcReadContentText(good);
    // The extracted text equals the saved document's plain text, table cells included.
    QCOMPARE(text, document.toPlainText());
    QVERIFY(text.contains(QStringLiteral("010-1234")));
    // Reading must not rewrite the file: its bytes and modification time match those taken before.
    QCOMPARE(NQTestFiles::readAll(good), bytes);
    QCOMPARE(QFileInfo(good).lastModified(), written);

    // A damaged file gives no text and stays where it is, as it was: the memo's own loader
    // deals with it when the memo is opened.
    const QString bad = dir.filePath(QStringLiteral("100000000002.dat"));
    QByteArray damaged = bytes;
    // XOR with 0x55 flips bits in the third byte from the end, damaging the file without changing
    // its length.
    damaged[damaged.size() - 3] = char(damaged[damaged.size() - 3] ^ 0x55);
    NQTestFiles::writeFile(bad, damaged);
    QVERIFY(TNQMemoSearchIndex::fcReadContentText(bad).isEmpty());
    QCOMPARE(NQTestFiles::readAll(bad), damaged);
    // Still two files: the reader moves nothing aside and writes no copy.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    // A file that does not exist also gives empty text.
    QVERIFY(TNQMemoSearchIndex::fcReadContentText(dir.filePath(QStringLiteral("x.dat"))).isEmpty());
}

QTEST_MAIN(TestSearchMatch)
#include "tst_searchmatch.moc"

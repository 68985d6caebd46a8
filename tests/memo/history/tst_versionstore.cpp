// The store of earlier texts, on real files in a temporary folder: what it keeps comes back
// whole with its formats and pictures, newest first; the limits drop the oldest; a damaged
// file is listed as damaged and stops nothing; a stamp never leads outside the store.
#include "TNQMemoDocumentFile.h"
#include "TNQVersionStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include "NQTestFiles.h"
#include "NQVersionDocuments.h"
#include "TMockClock.h"

// Each test slot gets a fresh temporary folder from init, and every store it builds lives under
// root() inside that folder, so no test sees another's files.
class TestVersionStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void keepsAndListsNewestFirst();
    void dropsBeyondTheLimits_data();
    void dropsBeyondTheLimits();
    void listsDamagedVersions();
    void keepsDeletedMemos_data();
    void keepsDeletedMemos();
    void refusesStampsOutside();
    void keepsLongFirstLines_data();
    void keepsLongFirstLines();
    void firstLine_data();
    void firstLine();
    void defaultRootFollowsXdgState();

private:
    // Held by pointer so init can replace it; the reset destroys the previous QTemporaryDir, which
    // removes its folder.
    std::unique_ptr<QTemporaryDir> FDir;
    // The root is one level below the temporary folder, so refusesStampsOutside can check that a
    // refused stamp creates not even this folder.
    QString root() const { return FDir->filePath(QStringLiteral("versions")); }
};

namespace {
const QDateTime kStart(QDate(2026, 12, 14), QTime(15, 5));

// An 8 by 6 picture is not square, so a version that swapped width and height would fail the size
// check.
void fillDocument(QTextDocument &ADoc, const QString &AText)
{
    NQVersionDocuments::fill(ADoc, AText, QSize(8, 6));
}
} // namespace

void TestVersionStore::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    // A folder that cannot be made fails here, before any store touches the disk.
    QVERIFY(FDir->isValid());
}

void TestVersionStore::keepsAndListsNewestFirst()
{
    TMockClock clock(kStart);
    const TNQVersionStore store(root());
    const QStringList texts = {QStringLiteral("장보기 목록\n우유"), QStringLiteral("두 번째"),
                               QStringLiteral("세 번째 글")};
    for (const QString &text : texts) {
        QTextDocument doc;
        fillDocument(doc, text);
        // The three texts are kept at kStart, +600 s and +1200 s; the clock ends at +1800 s for
        // the two keeps below.
        QVERIFY(store.fcKeepDocument(QStringLiteral("20261201-1"), &doc, clock.now()));
        clock.advanceSecs(600);
    }
    // Two in the same millisecond both stay, in the order kept.
    QTextDocument same;
    fillDocument(same, QStringLiteral("같은 순간"));
    QVERIFY(store.fcKeepDocument(QStringLiteral("20261201-1"), &same, clock.now()));
    QVERIFY(store.fcKeepDocument(QStringLiteral("20261201-1"), &same, clock.now()));

    const QList<TNQMemoVersion> versions = store.fcVersions(QStringLiteral("20261201-1"));
    // Newest first: 0 and 1 are the two copies kept at +1800 s, 2 is the third text (+1200 s), 3
    // the second, 4 the first (kStart).
    QCOMPARE(versions.size(), 5);
    QCOMPARE(versions[2].strFirstLine, QStringLiteral("세 번째 글"));
    QCOMPARE(versions[2].dtWhen, kStart.addSecs(1200));
    // Only the part before the newline is kept as the first line.
    QCOMPARE(versions[4].strFirstLine, QStringLiteral("장보기 목록"));
    QCOMPARE(versions[4].dtWhen, kStart);
    // Both copies were kept at the same clock.now(), yet the later one must carry a strictly later
    // time and be listed first.
    QVERIFY(versions[0].dtWhen > versions[1].dtWhen);
    for (const TNQMemoVersion &version : versions)
        QVERIFY(!version.isDamaged);

    QTextDocument back;
    QVERIFY(TNQVersionStore::fcLoad(versions[4], &back));
    QCOMPARE(back.firstBlock().text(), QStringLiteral("장보기 목록"));
    QCOMPARE(back.firstBlock().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    // fill inserts a block before the picture, so the picture is the first fragment of the last
    // block.
    const QTextImageFormat image = back.lastBlock().begin().fragment().charFormat().toImageFormat();
    const QImage picture =
        back.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    QCOMPARE(picture.size(), QSize(8, 6));
    // A pixel inside the 8 by 6 area shows that the image data itself came back, not just its
    // size.
    QCOMPARE(picture.pixelColor(3, 3), QColor(Qt::red));
    // Another memo's folder is its own.
    QVERIFY(store.fcVersions(QStringLiteral("20261201-2")).isEmpty());
}

void TestVersionStore::keepsDeletedMemos_data()
{
    QTest::addColumn<bool>("hasFile"); // the memo had a content file
    QTest::addColumn<int>("lateDays"); // days on when the list is asked for
    QTest::addColumn<bool>("listed");
    // The 29- and 31-day rows fall on either side of the 30-day age named in the comment above the
    // test.
    QTest::newRow("with its text") << true << 0 << true;
    QTest::newRow("never saved") << false << 0 << true;
    QTest::newRow("twenty-nine days on") << true << 29 << true;
    QTest::newRow("thirty-one days on") << true << 31 << false;
}

// A deleted memo's element of the list is kept beside its last text and listed with its
// caption, time and first line until it is 30 days old; then it goes with the next prune.
void TestVersionStore::keepsDeletedMemos()
{
    QFETCH(bool, hasFile);
    QFETCH(int, lateDays);
    QFETCH(bool, listed);
    TMockClock clock(kStart);
    const TNQVersionStore store(root());
    const QString contentPath = FDir->filePath(QStringLiteral("memo.dat"));
    QTextDocument doc;
    fillDocument(doc, QStringLiteral("지운 글 & <첫 줄>"));
    if (hasFile)
        NQTestFiles::writeFile(contentPath, TNQMemoDocumentFile::fcSaveToBytes(&doc));
    const QByteArray element = "<Memo CreateDateTime=\"20261201\" Caption=\"캡션 &amp; 이름\"/>";
    QVERIFY(store.fcKeepDeleted(QStringLiteral("20261201"), hasFile ? contentPath : QString(),
                                element, clock.now()));
    // Days become seconds, e.g. 31 days is 2,678,400 s past kStart.
    clock.advanceSecs(qint64(lateDays) * 86400);
    const QList<TNQDeletedMemo> memos = store.fcDeletedMemos();
    QCOMPARE(memos.size(), listed ? 1 : 0);
    if (listed) {
        const TNQDeletedMemo &memo = memos.first();
        QVERIFY(!memo.isDamaged);
        QCOMPARE(memo.strStamp, QStringLiteral("20261201"));
        // The caption is read as XML, so the entity in the element comes back as a plain
        // ampersand.
        QCOMPARE(memo.strCaption, QStringLiteral("캡션 & 이름"));
        QCOMPARE(memo.dtDeleted, kStart);
        QVERIFY(memo.RecordXml.contains(element));
        QCOMPARE(memo.strFirstLine, hasFile ? QStringLiteral("지운 글 & <첫 줄>") : QString());
        QTextDocument back;
        if (hasFile)
            QVERIFY(TNQMemoDocumentFile::fcLoadFromFile(&back, memo.strVersionPath));
        else
            QVERIFY(memo.strVersionPath.isEmpty());
        // Forgetting drops only the deleted-memo entry; the text kept beside it stays as an
        // ordinary version, one when a content file existed.
        QVERIFY(TNQVersionStore::fcForgetDeleted(memo));
        QVERIFY(store.fcDeletedMemos().isEmpty());
        QCOMPARE(store.fcVersions(QStringLiteral("20261201")).size(), hasFile ? 1 : 0);
    } else {
        // After 31 days the list is already empty; the prune must also remove the memo's whole
        // folder.
        store.pcPrune();
        QVERIFY(!QDir(store.fcMemoFolder(QStringLiteral("20261201"))).exists());
    }
}

void TestVersionStore::dropsBeyondTheLimits_data()
{
    QTest::addColumn<int>("count");    // versions kept, one a minute
    QTest::addColumn<int>("bytes");    // size of each
    QTest::addColumn<int>("lateDays"); // days the clock moves on before one more is kept
    QTest::addColumn<int>("expected"); // versions left, the newest of them

    // Worked rows: 10 kept plus one more gives 11; 55 plus one is cut to kMaxPerMemo; five
    // versions 31 days old leave only the new one, at 29 days all six stay.
    QTest::newRow("under every limit") << 10 << 1000 << 0 << 11;
    QTest::newRow("fifty a memo") << 55 << 1000 << 0 << TNQVersionStore::kMaxPerMemo;
    QTest::newRow("thirty days") << 5 << 1000 << 31 << 1;
    QTest::newRow("twenty-nine days") << 5 << 1000 << 29 << 6;
    // Nine versions of 8 MiB make 72 MiB; six make 48 MiB, under the fifty the row names, while
    // seven would make 56 MiB, so six remain.
    QTest::newRow("fifty megabytes") << 8 << 8 * 1024 * 1024 << 0 << 6;
}

void TestVersionStore::dropsBeyondTheLimits()
{
    QFETCH(int, count);
    QFETCH(int, bytes);
    QFETCH(int, lateDays);
    QFETCH(int, expected);
    TMockClock clock(kStart);
    const TNQVersionStore store(root());
    // fcKeep takes raw bytes and a first line given by the caller, so this content never has to
    // parse as a document.
    const QByteArray content(bytes, 'x'); // the store keeps bytes; readable or not is no matter
    // Half of them in another memo: the size limit counts all memos together.
    const auto stampOf = [&](int AIndex) {
        // Only the large-file row splits versions between two memos, odd indexes going to "other";
        // every other row keeps all of them in "memo".
        return bytes > 1000 && AIndex % 2 ? QStringLiteral("other") : QStringLiteral("memo");
    };
    for (int i = 0; i < count; ++i) {
        QVERIFY(store.fcKeep(stampOf(i), content, QString::number(i), clock.now()));
        clock.advanceSecs(60);
    }
    clock.advanceSecs(qint64(lateDays) * 86400);
    // The last keep comes after the clock jump, so any dropping of old versions by age or count
    // must happen when this keep runs.
    QVERIFY(store.fcKeep(stampOf(count), content, QString::number(count), clock.now()));

    QList<TNQMemoVersion> left = store.fcVersions(QStringLiteral("memo"));
    left += store.fcVersions(QStringLiteral("other"));
    QCOMPARE(left.size(), expected);
    QStringList names;
    for (const TNQMemoVersion &version : left)
        names.append(version.strFirstLine);
    // The survivors must be the newest, e.g. for the large-file row 8 down to 3.
    for (int i = count; i > count - expected; --i)
        QVERIFY2(names.contains(QString::number(i)), qPrintable(QString::number(i)));
}

void TestVersionStore::listsDamagedVersions()
{
    TMockClock clock(kStart);
    const TNQVersionStore store(root());
    for (const QString &text :
         {QStringLiteral("하나"), QStringLiteral("둘"), QStringLiteral("셋")}) {
        QTextDocument doc;
        doc.setPlainText(text);
        QVERIFY(store.fcKeepDocument(QStringLiteral("memo"), &doc, clock.now()));
        clock.advanceSecs(600);
    }
    // Newest first: index 1 holds the second text and index 2 the oldest.
    QList<TNQMemoVersion> versions = store.fcVersions(QStringLiteral("memo"));
    // One torn in the middle, one emptied; a stray file of another program stays unlisted.
    QByteArray torn = NQTestFiles::readAll(versions[1].strPath);
    // Flipping one byte near the end keeps the file's length but spoils its content.
    torn[torn.size() - 2] = char(torn[torn.size() - 2] ^ 0x55);
    NQTestFiles::writeFile(versions[1].strPath, torn);
    NQTestFiles::writeFile(versions[2].strPath, QByteArray());
    // A file of another name sits in the memo's folder and must be neither listed nor removed.
    NQTestFiles::writeFile(store.fcMemoFolder(QStringLiteral("memo")) + "/notes.txt", "x");

    versions = store.fcVersions(QStringLiteral("memo"));
    QCOMPARE(versions.size(), 3);
    QVERIFY(!versions[0].isDamaged);
    QVERIFY(versions[1].isDamaged);
    QVERIFY(versions[2].isDamaged);
    // A damaged entry still shows its first line, so that line does not depend on the torn bytes.
    QCOMPARE(versions[1].strFirstLine, QStringLiteral("둘"));
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("그대로"));
    QVERIFY(!TNQVersionStore::fcLoad(versions[1], &doc));
    // A failed load leaves the target document as it was.
    QCOMPARE(doc.toPlainText(), QStringLiteral("그대로"));
    QVERIFY(TNQVersionStore::fcLoad(versions[0], &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("셋"));
    // Keeping and pruning go on past them; nothing damaged is rewritten.
    QVERIFY(store.fcKeepDocument(QStringLiteral("memo"), &doc, clock.now()));
    // The torn file is byte for byte what was written, so neither the keep nor its pruning touched
    // it.
    QCOMPARE(NQTestFiles::readAll(versions[1].strPath), torn);
    QVERIFY(QFile::exists(store.fcMemoFolder(QStringLiteral("memo")) + "/notes.txt"));
}

void TestVersionStore::refusesStampsOutside()
{
    const TNQVersionStore store(root());
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("비밀"));
    // The empty stamp, a parent reference and both kinds of path separator are all refused.
    for (const QString &stamp : {QString(), QStringLiteral(".."), QStringLiteral("../escape"),
                                 QStringLiteral("a/b"), QStringLiteral("a\\b")}) {
        QString error;
        QVERIFY2(!store.fcKeepDocument(stamp, &doc, kStart, &error), qPrintable(stamp));
        QVERIFY(!error.isEmpty());
        QVERIFY(store.fcVersions(stamp).isEmpty());
    }
    // Nothing at all was created in the temporary folder, not even the store's root.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestVersionStore::keepsLongFirstLines_data()
{
    QTest::addColumn<QString>("line");
    // A Hangul syllable is three bytes in UTF-8; the emoji below is four bytes and two QChars, so
    // that row's string is twice kFirstLineLength long.
    QTest::newRow("Hangul") << QString(TNQVersionStore::kFirstLineLength, QChar(0xD55C)); // 한
    QTest::newRow("outside the BMP")
        << QString::fromUtf16(u"😀").repeated(TNQVersionStore::kFirstLineLength);
    QTest::newRow("Latin") << QString(TNQVersionStore::kFirstLineLength, QLatin1Char('a'));
}

// A first line of three- and four-byte characters still names a file the system takes: the
// version is kept, and what the list shows of its line is a whole-character start of it.
void TestVersionStore::keepsLongFirstLines()
{
    QFETCH(QString, line);
    TMockClock clock(kStart);
    const TNQVersionStore store(root());
    QTextDocument doc;
    fillDocument(doc, line);
    QVERIFY(store.fcKeepDocument(QStringLiteral("20261201-3"), &doc, clock.now()));
    const QList<TNQMemoVersion> versions = store.fcVersions(QStringLiteral("20261201-3"));
    QCOMPARE(versions.size(), 1);
    const QString shown = versions[0].strFirstLine;
    // However many bytes the characters take, at least 20 QChars of the line must remain.
    QVERIFY(shown.size() >= 20);
    QVERIFY(line.startsWith(shown));
    // A cut between the two halves of a surrogate pair would leave a high surrogate last.
    QVERIFY(!shown.back().isHighSurrogate());
}

void TestVersionStore::firstLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first line") << "회의 메모\n둘째 줄"
                                << "회의 메모";
    // Empty and whitespace-only lines are skipped, as is the tab before the text.
    QTest::newRow("blank lines first") << "\n   \n\t할 일"
                                       << "할 일";
    // U+2028 ends the first line just as a newline does.
    QTest::newRow("soft break") << QString::fromUtf16(u"위\u2028아래") << "위";
    // The object replacement character, which stands for a picture in a document's text, does not
    // count as a line of its own.
    QTest::newRow("picture only") << QString::fromUtf16(u"\uFFFC\n그림 뒤") << "그림 뒤";
    QTest::newRow("empty") << ""
                           << "";
    // A long line is cut to kFirstLineLength characters.
    QTest::newRow("long") << QString(100, QLatin1Char('a'))
                          << QString(TNQVersionStore::kFirstLineLength, QLatin1Char('a'));
}

void TestVersionStore::firstLine()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TNQVersionStore::fcFirstLine(text), expected);
}

void TestVersionStore::defaultRootFollowsXdgState()
{
    const QByteArray old = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", FDir->path().toUtf8());
    QCOMPARE(TNQVersionStore::fcDefaultRoot(), FDir->path() + "/Pinaro/versions");
    // A relative value is not used; the root falls back to .local/state under the home folder.
    qputenv("XDG_STATE_HOME", "relative/is/ignored");
    QCOMPARE(TNQVersionStore::fcDefaultRoot(), QDir::homePath() + "/.local/state/Pinaro/versions");
    // Puts back the variable's earlier value for whatever runs after this test.
    qputenv("XDG_STATE_HOME", old);
}

QTEST_MAIN(TestVersionStore)
#include "tst_versionstore.moc"

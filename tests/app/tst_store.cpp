/*
 * Checks how the memo list file nqmemo.xml is read and written. The cases cover the file created
 * in an empty data directory, which list and memos a start takes from unusual XML, round trips
 * that keep unknown content and repeat the same bytes, damaged and unwritable files, alarm and
 * default-memo elements, and how Visible and Caption are read. init gives each test a fresh
 * TTestProgram whose message-box callback records every message text in FMessages, so tests can
 * count warnings. Controllers come from start(), and destroying one writes the list back, which
 * several tests rely on.
 */
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TMemoListStore.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "NQTestFiles.h"
#include "TTestProgram.h"

namespace {
using NQTestFiles::readAll;
using NQTestFiles::writeFile;

} // namespace

class TestStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void initialFileIsExact();
    void loadFindsLastMemoListAndKeepsOrder();
    void unknownContentSurvivesAndSavesAreStable();
    void listWrittenLoadsAgain_data();
    void listWrittenLoadsAgain();
    void damagedListIsKeptAside_data();
    void damagedListIsKeptAside();
    void failedWriteKeepsOldFileAndWarnsOnce();
    void alarmDefaultMemoAndAutoHide();
    void readDefaults_data();
    void readDefaults();

private:
    // Every test reads and writes the list at this one path in the program's data directory.
    QString listPath() const { return FProgram->data("nqmemo.xml"); }
    static std::unique_ptr<TfrmMain> start() { return TTestProgram::start(); }

    std::unique_ptr<TTestProgram> FProgram;
    QStringList FMessages;
};

void TestStore::init()
{
    FMessages.clear();
    // Each message is recorded and answered OK, so a warning ends up in FMessages instead of
    // showing a dialog.
    FProgram =
        std::make_unique<TTestProgram>([this](const QString &AText, const QString &, unsigned) {
            FMessages.append(AText);
            return NQMessageBox::IDOK;
        });
}

void TestStore::cleanup()
{
    FProgram.reset();
}

void TestStore::initialFileIsExact()
{
    auto main = start();
    const QByteArray bytes = readAll(listPath());
    // With no list present, start creates exactly 59 bytes: a 38-byte declaration plus an empty
    // 21-byte MemoList, with no line breaks.
    QCOMPARE(bytes.size(), 59);
    QCOMPARE(bytes, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MemoList></MemoList>"));
    QVERIFY(!main->xmlMemoList().isNull());
    QCOMPARE(main->MemoCount(), 0);
    // Creating the first file is not a warning.
    QVERIFY(FMessages.isEmpty());
}

void TestStore::loadFindsLastMemoListAndKeepsOrder()
{
    // Of the two MemoList elements the later one is used even though it is nested in Wrapper;
    // lower-case memo is skipped, and of its two DefaultMemo elements the first is read.
    writeFile(listPath(), R"(<?xml version="1.0" encoding="UTF-8"?>
<Root>
 <MemoList><Memo CreateDateTime="100000000001" Caption="first list"/></MemoList>
 <Wrapper>
  <MemoList>
   <Memo CreateDateTime="100000000002" Caption="A"/>
   <DefaultMemo><FormInfo Width="300"/></DefaultMemo>
   <memo CreateDateTime="100000000009" Caption="wrong case is not a memo"/>
   <Memo CreateDateTime="100000000003" Caption="B"/>
   <DefaultMemo><FormInfo Width="999"/></DefaultMemo>
  </MemoList>
 </Wrapper>
</Root>)");
    auto main = start();
    QCOMPARE(main->MemoCount(), 2);
    QCOMPARE(main->Memo(0)->mi->tbxCaption->title(), QStringLiteral("A"));
    QCOMPARE(main->Memo(1)->mi->tbxCaption->title(), QStringLiteral("B"));
    // B has no FormInfo, and its file name still comes out equal to its CreateDateTime.
    QCOMPARE(main->Memo(1)->FstrFileName, QStringLiteral("100000000003"));
    QCOMPARE(main->xmlDefaultNode().firstChildElement("FormInfo").attribute("Width"),
             QStringLiteral("300"));
}

void TestStore::unknownContentSurvivesAndSavesAreStable()
{
    // Comments, unknown attributes and elements, and escaped text must survive a save, and two
    // saves in a row must give the same bytes.
    writeFile(listPath(), R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- kept comment -->
<MemoList Extra="x" AutoHide="false">
 <Memo Caption="메모 &amp; &lt;1&gt;" CreateDateTime="100000000001" Visible="false" Future="v2">
  <FormInfo FileName="100000000001.dat" Left="5" Unknown="u"/>
  <Attachment path="a.png">note text</Attachment>
 </Memo>
 <!-- between -->
 <Plugin><Setting/></Plugin>
</MemoList>)");
    auto main = start();
    main->pcSaveXML();
    const QByteArray first = readAll(listPath());
    main->pcSaveXML();
    QCOMPARE(readAll(listPath()), first);
    for (const char *kept :
         {"<!-- kept comment -->", "<!-- between -->", "Extra=\"x\"", "Future=\"v2\"",
          "Unknown=\"u\"", "<Attachment path=\"a.png\">note text</Attachment>", "<Plugin>",
          "메모 &amp; &lt;1&gt;"})
        QVERIFY2(first.contains(kept), kept);
    // The program's attributes come in its own order, unknown ones after.
    QVERIFY(first.indexOf("CreateDateTime=") < first.indexOf("Caption="));
    // The input had Caption before CreateDateTime and FileName before Left, so this order can only
    // come from the writer.
    QVERIFY(first.indexOf("Left=") < first.indexOf("FileName="));

    // A restart reading its own output writes the very same bytes.
    main.reset();
    // Destroying the controller wrote the list once more; a new start that reads those bytes must
    // write them back unchanged.
    const QByteArray afterExit = readAll(listPath());
    auto again = start();
    again->pcSaveXML();
    QCOMPARE(readAll(listPath()), afterExit);
}

void TestStore::listWrittenLoadsAgain_data()
{
    QTest::addColumn<QByteArray>("head");    // before the list
    QTest::addColumn<QByteArray>("between"); // between its two memos
    QTest::addColumn<QByteArray>("kept");
    // Read although the target is no XML name; written with a blank after it, it was not.
    QTest::newRow("target no name") << QByteArray("<?{x?>") << QByteArray() << QByteArray();
    QTest::newRow("target no name, in the list")
        << QByteArray() << QByteArray("<?{?>") << QByteArray();
    QTest::newRow("ordinary instructions")
        << QByteArray("<?tool a=\"1\" b?>") << QByteArray("<?x-y?>")
        << QByteArray("<?tool a=\"1\" b?>");
}

// Whatever the program keeps of a list it read, the next start must read again.
void TestStore::listWrittenLoadsAgain()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, between);
    QFETCH(QByteArray, kept);
    writeFile(listPath(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + head +
                              "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"A\"/>" +
                              between +
                              "<Memo CreateDateTime=\"100000000002\" Caption=\"B\"/></MemoList>");
    // The controller is destroyed at once, so what is written comes only from what was read.
    start().reset(); // started and ended: the list is written back
    const QByteArray written = readAll(listPath());
    if (!kept.isEmpty())
        QVERIFY2(written.contains(kept), written.constData());

    auto again = start();
    // The second start must raise no warning, find both memos and, on exit, write the same bytes
    // without leaving any other nqmemo.xml* file.
    QCOMPARE(FMessages, QStringList());
    QCOMPARE(again->MemoCount(), 2);
    QCOMPARE(again->Memo(1)->mi->tbxCaption->title(), QStringLiteral("B"));
    again.reset();
    QCOMPARE(readAll(listPath()), written);
    QCOMPARE(QDir(FProgram->dataDir()).entryList({"nqmemo.xml*"}), QStringList{"nqmemo.xml"});
}

void TestStore::damagedListIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("damaged");
    QTest::newRow("cut off") << QByteArray(
        "<?xml version=\"1.0\"?><MemoList><Memo Caption=\"cut off");
    // Well-formed, but nested far deeper than any list the program writes: reading it whole
    // would exhaust the stack.
    const int nDepth = 30000;
    // nDepth opens and closes 30,000 elements: 90,000 bytes of <a> plus 120,000 of </a>, inside
    // the list tags.
    QTest::newRow("nested 30,000 deep") << "<MemoList>" + QByteArray("<a>").repeated(nDepth) +
                                               QByteArray("</a>").repeated(nDepth) + "</MemoList>";
}

void TestStore::damagedListIsKeptAside()
{
    QFETCH(QByteArray, damaged);
    writeFile(listPath(), damaged);
    auto main = start();
    QCOMPARE(main->MemoCount(), 0);
    // A damaged list gives an empty start, exactly one warning that mentions 손상, and one
    // nqmemo.xml.damaged-* copy that holds the original bytes.
    QCOMPARE(FMessages.size(), 1);
    QVERIFY(FMessages.first().contains(QStringLiteral("손상")));
    const QStringList aside = QDir(FProgram->dataDir()).entryList({"nqmemo.xml.damaged-*"});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readAll(FProgram->data(aside.first())), damaged);

    // The next write produces a new list that parses and holds the new memo, and the kept copy
    // stays untouched.
    main->pcNewMemo();
    QDomDocument fresh;
    QVERIFY(fresh.setContent(readAll(listPath())));
    QCOMPARE(fresh.documentElement().elementsByTagName("Memo").size(), 1);
    QCOMPARE(readAll(FProgram->data(aside.first())), damaged);
}

void TestStore::failedWriteKeepsOldFileAndWarnsOnce()
{
    auto main = start();
    main->pcNewMemo();
    const QByteArray before = readAll(listPath());
    FMessages.clear();
    {
        // While full is in scope both calls may try to write; the file must keep its earlier
        // bytes, and only one warning may appear.
        NQTestFiles::DiskFull full;
        main->pcNewMemo();
        main->pcSaveXML();
    }
    QCOMPARE(readAll(listPath()), before);
    QCOMPARE(FMessages.size(), 1);
    QVERIFY(FMessages.first().contains(QStringLiteral("저장하지 못했습니다")));
    // The failed write must leave no temporary or side file next to the list.
    QCOMPARE(QDir(FProgram->dataDir()).entryList({"nqmemo.xml*"}), QStringList{"nqmemo.xml"});

    // Space is back: the next save writes both memos and no further message appears.
    main->pcSaveXML();
    QDomDocument doc;
    QVERIFY(doc.setContent(readAll(listPath())));
    QCOMPARE(doc.documentElement().elementsByTagName("Memo").size(), 2);
    QCOMPARE(FMessages.size(), 1);
}

void TestStore::alarmDefaultMemoAndAutoHide()
{
    // The default locale is Korean for this test and is set back to the system's at its end.
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    auto main = start();
    QVERIFY(!main->fcGetAutoHide());
    main->pcSetAutoHide(true);
    // The file already holds the new value, so pcSetAutoHide writes the list at once.
    QVERIFY(readAll(listPath()).contains("AutoHide=\"true\""));
    QVERIFY(main->fcGetAutoHide());

    main->pcNewMemo();
    QDomElement memo = main->Memo(0)->mi->XMLMemo;
    TAlarm alarm;
    alarm.nMode = 5;
    alarm.dt = NQDateTime::fromQDateTime(QDateTime(QDate(2027, 4, 27), QTime(15, 25)));
    alarm.nDisplayType = 2;
    alarm.isEnableSound = true;
    alarm.strSoundFile = "/home/u/소리.ogg";
    main->pcSaveAlarm(alarm, memo);
    main->pcSaveAlarm(alarm, memo); // a second save reuses the element
    // Saving twice must reuse the one AlarmInfo element.
    QCOMPARE(memo.elementsByTagName("AlarmInfo").size(), 1);
    TAlarm back;
    main->pcLoadAlarm(back, memo);
    QCOMPARE(back.nMode, 5);
    QCOMPARE(back.dt, alarm.dt);
    QCOMPARE(back.nDisplayType, 2);
    QVERIFY(back.isEnableSound);
    QCOMPARE(back.strSoundFile, alarm.strSoundFile);

    // An unreadable time turns the alarm off in memory only.
    memo.firstChildElement("AlarmInfo").setAttribute("AlarmDateTime", "someday");
    TAlarm broken;
    main->pcLoadAlarm(broken, memo);
    QCOMPARE(broken.nMode, 0);
    // Only the loaded TAlarm gets mode 0; the stored AlarmMode is still 5.
    QCOMPARE(memo.firstChildElement("AlarmInfo").attribute("AlarmMode"), QStringLiteral("5"));

    main->Memo(0)->frmMemo->Save(); // gives the memo its FormInfo
    main->pcSetDefaultMemo(memo, "Default.dat");
    // Even after two calls the default memo must hold a single FormInfo with FileName Default.dat
    // and sit directly under MemoList.
    main->pcSetDefaultMemo(memo, "Default.dat");
    const QDomElement def = main->xmlDefaultNode();
    QCOMPARE(def.elementsByTagName("FormInfo").size(), 1);
    QCOMPARE(def.firstChildElement("FormInfo").attribute("FileName"),
             QStringLiteral("Default.dat"));
    QCOMPARE(def.parentNode().toElement().tagName(), QStringLiteral("MemoList"));
    QLocale::setDefault(QLocale::system());
}

void TestStore::readDefaults_data()
{
    QTest::addColumn<QByteArray>("memoAttributes");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("caption");
    // Visible counts as true only for the text true in any letter case; a missing or empty value,
    // or 1, is false, and attribute names also match in any case, so CAPTION gives the caption.
    QTest::newRow("missing") << QByteArray("CreateDateTime=\"1\"") << false << QString();
    QTest::newRow("name and value case")
        << QByteArray("visible=\"TRUE\" CAPTION=\"x\"") << true << "x";
    QTest::newRow("empty value") << QByteArray("Visible=\"\" Caption=\"\"") << false << QString();
    QTest::newRow("1 is not true") << QByteArray("Visible=\"1\"") << false << QString();
}

void TestStore::readDefaults()
{
    QFETCH(QByteArray, memoAttributes);
    QFETCH(bool, visible);
    QFETCH(QString, caption);
    writeFile(listPath(), "<MemoList><Memo " + memoAttributes + "/></MemoList>");
    auto main = start();
    QCOMPARE(main->MemoCount(), 1);
    // A memo read as visible gets a window at start, so whether frmMemo is set tells what Visible
    // was read as.
    QCOMPARE(!main->Memo(0)->frmMemo.isNull(), visible);
    QCOMPARE(main->Memo(0)->mi->tbxCaption->title(), caption);
}

QTEST_MAIN(TestStore)
#include "tst_store.moc"

// Lists that earlier versions, other tools or a pasted character left in a state that used to
// lose memos: each is read, mended where needed, and written back so that it reads again.
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TAlarm.h"
#include "TMemoPopupMenu.h"
#include "TTBXNQCustomItem.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "NQTestFiles.h"
#include "TTestProgram.h"

namespace {
using NQTestFiles::readAll;
using NQTestFiles::writeFile;

// If the data does not parse, the raw bytes are logged and an empty document is returned. The
// later tagName or attribute checks then fail and show the problem.
QDomDocument parse(const QByteArray &AData)
{
    QDomDocument doc;
    const bool isParsed = bool(doc.setContent(AData));
    if (!isParsed)
        qWarning("list does not parse: %s", AData.constData());
    return doc;
}

// name=value of every attribute whose name matches ANames without regard to case.
QStringList spellings(const QDomElement &AElement, const QString &AName)
{
    // Every case variant is collected, so a file that still holds both "visible" and "Visible"
    // returns two entries and fails a one-item comparison. Each entry keeps the exact name and
    // value, for example "Left=40".
    QStringList found;
    const QDomNamedNodeMap attrs = AElement.attributes();
    for (int i = 0; i < attrs.count(); ++i)
        if (attrs.item(i).nodeName().compare(AName, Qt::CaseInsensitive) == 0)
            found << attrs.item(i).nodeName() + "=" + attrs.item(i).nodeValue();
    return found;
}
} // namespace

// init builds a fresh TTestProgram and cleanup drops it, so no slot sees another slot's data
// folder or recorded messages.
class TestListRepair : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void otherSpellingsAreReplaced();
    void unwritableCharactersNeverReachTheFile();
    void sharedContentFileIsSplit();
    void stampOutsideTheDataDirectoryIsNeverTouched();
    void listWithoutMemoListStillWorks();
    void sessionQuitKeepsMemosOpen();
    void alarmTimeForms_data();
    void alarmTimeForms();
    void unreadableAlarmTimeIsKeptInTheFile();

private:
    QString data(const QString &AName) const { return FProgram->data(AName); }
    QString listPath() const { return data("nqmemo.xml"); }
    // Tests read the list only after they reset the returned window, which ends that run of the
    // program.
    static std::unique_ptr<TfrmMain> start() { return TTestProgram::start(); }

    std::unique_ptr<TTestProgram> FProgram;
    QStringList FMessages;
};

void TestListRepair::init()
{
    FMessages.clear();
    // Every message text is recorded and every question is answered yes. No run blocks on a
    // dialog, and a test can check afterwards that no message was shown.
    FProgram =
        std::make_unique<TTestProgram>([this](const QString &AText, const QString &, unsigned) {
            FMessages << AText;
            return NQMessageBox::IDYES;
        });
}

void TestListRepair::cleanup()
{
    FProgram.reset();
}

void TestListRepair::otherSpellingsAreReplaced()
{
    // The list uses lower-case visible and caption, plus mixed-case position keys, to stand for
    // the spellings that need mending.
    writeFile(listPath(), "<MemoList><Memo CreateDateTime=\"100000000001\" caption=\"old\" "
                          "visible=\"TRUE\"><FormInfo left=\"5\" TOP=\"6\" Width=\"200\" "
                          "height=\"100\"/></Memo></MemoList>");
    // Run 1 moves the memo to (40, 30) and run 2 to (80, 60). After each save, exactly one
    // spelling of each key must remain. The second run checks that an already mended file stays
    // mended.
    for (int run = 1; run <= 2; ++run) {
        auto main = start();
        TfrmMemo *memo = main->Memo(0)->frmMemo;
        QVERIFY2(memo, "a memo stored as visible in lower case opens");
        memo->move(40 * run, 30 * run);
        memo->Save();
        main.reset();
        const QDomDocument doc = parse(readAll(listPath()));
        const QDomElement element = doc.documentElement().firstChildElement("Memo");
        const QDomElement info = element.firstChildElement("FormInfo");
        QCOMPARE(spellings(element, "Visible"), QStringList{"Visible=true"});
        QCOMPARE(spellings(element, "Caption"), QStringList{"Caption=old"});
        QCOMPARE(spellings(info, "Left"), QStringList{QString("Left=%1").arg(40 * run)});
        QCOMPARE(spellings(info, "Top"), QStringList{QString("Top=%1").arg(30 * run)});
        QCOMPARE(spellings(info, "Height"), QStringList{"Height=100"});
    }
}

void TestListRepair::unwritableCharactersNeverReachTheFile()
{
    writeFile(listPath(), "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"a\" "
                          "Visible=\"true\"/><Memo CreateDateTime=\"100000000002\" "
                          "Caption=\"b\" Visible=\"false\"/></MemoList>");
    // The caption contains U+0001 and a lone high surrogate U+D800. Neither may appear in XML 1.0,
    // so both must be dropped, leaving the Korean text followed by x.
    const QString bad = QStringLiteral("메모") + QChar(0x0001) + QChar(0xD800) + "x";
    {
        auto main = start();
        // Typed (pasted) into the caption box of the memo's menu.
        TMemoPopupMenu *m = main->Memo(0)->frmMemo->popMemo();
        m->edtMemoCaption->setText(bad);
        emit m->edtMemoCaption->returnPressed();
        // The caption box removes both characters as soon as the caption is entered.
        QCOMPARE(main->Memo(0)->mi->tbxCaption->title(), QStringLiteral("메모x"));
        // Reaching the document by another way: the writer still keeps it out.
        main->Memo(1)->mi->tbxCaption->setTitle(bad);
        main->pcSaveXML();
    }
    const QByteArray written = readAll(listPath());
    // Neither a raw 0x01 byte may be written, nor may the file fail to parse with its MemoList
    // root.
    QVERIFY(!written.contains('\x01'));
    QVERIFY(parse(written).documentElement().tagName() == "MemoList");
    auto main = start(); // and the next start reads it, with no "damaged" message
    QVERIFY2(FMessages.isEmpty(), qPrintable(FMessages.join('\n')));
    QCOMPARE(main->MemoCount(), 2);
    QCOMPARE(main->Memo(0)->mi->tbxCaption->title(), QStringLiteral("메모x"));
    QCOMPARE(main->Memo(1)->mi->tbxCaption->title(), QStringLiteral("메모x"));
}

void TestListRepair::sharedContentFileIsSplit()
{
    // Two memos made in the same second by an older version.
    writeFile(data("100000000001.dat"), "shared content");
    // Both entries point to one content file and one stamp, so editing one memo would overwrite
    // the other.
    writeFile(listPath(),
              "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"a\" Visible=\"false\">"
              "<FormInfo FileName=\"100000000001.dat\"/></Memo>"
              "<Memo CreateDateTime=\"100000000001\" Caption=\"b\" Visible=\"false\">"
              "<FormInfo FileName=\"100000000001.dat\"/></Memo></MemoList>");
    auto main = start();
    const QString first = main->Memo(0)->FstrFileName;
    const QString second = main->Memo(1)->FstrFileName;
    // The first memo keeps the original stamp; the second gets a new, different, non-empty one.
    QCOMPARE(first, QStringLiteral("100000000001"));
    QVERIFY(second != first && !second.isEmpty());
    // The content is copied, so both files hold the old text and neither memo loses it.
    QCOMPARE(readAll(data(second + ".dat")), QByteArray("shared content"));
    QCOMPARE(readAll(data("100000000001.dat")), QByteArray("shared content"));
    // Written at once, so the next start finds two names as well.
    const QDomDocument doc = parse(readAll(listPath()));
    // The last Memo element is memo b, which must now carry its new stamp and matching file name.
    const QDomElement b = doc.documentElement().lastChildElement("Memo");
    QCOMPARE(b.attribute("CreateDateTime"), second);
    QCOMPARE(b.firstChildElement("FormInfo").attribute("FileName"), second + ".dat");
}

void TestListRepair::stampOutsideTheDataDirectoryIsNeverTouched()
{
    // A file placed outside the data folder, whose bytes must survive everything below.
    const QString outside = FProgram->outside("x.dat");
    writeFile(outside, "not a memo");
    // The stamp and the file name both try to climb out of the data folder with "../".
    writeFile(listPath(), "<MemoList><Memo CreateDateTime=\"../x\" Caption=\"a\" "
                          "Visible=\"true\"><FormInfo FileName=\"../x.dat\"/></Memo></MemoList>");
    auto main = start();
    QVERIFY(main->Memo(0)->frmMemo);
    // The name the memo uses after loading has no '/' in it, so it cannot point outside the
    // folder.
    QVERIFY(!main->Memo(0)->FstrFileName.contains('/'));
    main->Memo(0)->frmMemo->Save();
    // Even a name that slipped through is checked by the delete itself.
    main->Memo(0)->FstrFileName = QStringLiteral("../x");
    main->mnuMemoDeleteClick(main->MemoItem(main->Memo(0), 6));
    QCOMPARE(main->MemoCount(), 0);
    // The file outside the folder is unchanged, byte for byte, after the save and the delete.
    QCOMPARE(readAll(outside), QByteArray("not a memo"));
}

void TestListRepair::listWithoutMemoListStillWorks()
{
    // The root is some other element than MemoList and holds an unrelated child. Both must survive
    // the program's writes.
    writeFile(listPath(), "<?xml version=\"1.0\"?><Settings><Other keep=\"1\"/></Settings>");
    {
        auto main = start();
        main->pcNewMemo();
        QCOMPARE(main->MemoCount(), 1);
        TfrmMemo *memo = main->Memo(0)->frmMemo;
        main->pcSetDefaultMemo(main->Memo(0)->mi->XMLMemo, "Default.dat");
        QVERIFY(memo);
    }
    QVERIFY(FMessages.isEmpty());
    const QDomDocument doc = parse(readAll(listPath()));
    // The unknown root and its foreign child are kept, not replaced, and no message was shown
    // about the file.
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("Settings"));
    QCOMPARE(doc.documentElement().firstChildElement("Other").attribute("keep"),
             QStringLiteral("1"));
    // A second start finds the memo created above and the default-memo entry.
    auto main = start();
    QCOMPARE(main->MemoCount(), 1);
    QVERIFY(!main->xmlDefaultNode().isNull());
}

void TestListRepair::sessionQuitKeepsMemosOpen()
{
    writeFile(listPath(), "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"a\" "
                          "Visible=\"true\"/><Memo CreateDateTime=\"100000000002\" Caption=\"b\" "
                          "Visible=\"true\"/></MemoList>");
    auto main = start();
    // Records how many times the quit request is turned into the program's own exit request.
    QSignalSpy exits(main.get(), &TfrmMain::exitRequested);
    // What Qt delivers when the session manager ends the session: a quit request, which by
    // default closes every window.
    QEvent quit(QEvent::Quit);
    // sendEvent delivers the event at once, so the checks below run after the event is handled.
    QCoreApplication::sendEvent(qApp, &quit);
    QCOMPARE(exits.size(), 1);
    // Both memo windows are still open after the quit request, so their Visible state is not saved
    // as false.
    QVERIFY(main->Memo(0)->frmMemo && main->Memo(1)->frmMemo);
    main.reset(); // the program body's orderly end
    const QDomDocument doc = parse(readAll(listPath()));
    const QDomNodeList memos = doc.documentElement().elementsByTagName("Memo");
    QCOMPARE(memos.size(), 2);
    // Both memos must reopen on the next start, so each keeps Visible="true".
    for (int i = 0; i < memos.size(); ++i)
        QCOMPARE(memos.at(i).toElement().attribute("Visible"), QStringLiteral("true"));
}

void TestListRepair::alarmTimeForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    // Every valid row falls on this one day, so only the time part differs between rows.
    const QDate day(2010, 4, 27);
    QTest::newRow("Korean afternoon") << "2010-04-27 오후 3:25:00" << QDateTime(day, QTime(15, 25));
    QTest::newRow("Korean morning") << "2010-04-27 오전 9:05:07" << QDateTime(day, QTime(9, 5, 7));
    // In the morning form, 12 means hour 0, so 12:05 is 00:05. In the afternoon form, 12 stays 12,
    // so 12:30 is 12:30.
    QTest::newRow("12 past midnight") << "2010-04-27 오전 12:05:00" << QDateTime(day, QTime(0, 5));
    QTest::newRow("12 past noon") << "2010-04-27 오후 12:30:00" << QDateTime(day, QTime(12, 30));
    QTest::newRow("date only") << "2010-04-27" << QDateTime(day, QTime(0, 0));
    QTest::newRow("24-hour") << "2010-04-27 23:59:00" << QDateTime(day, QTime(23, 59));
    QTest::newRow("AM/PM after") << "2010-04-27 3:25:00 PM" << QDateTime(day, QTime(15, 25));
    // Rows whose expected value is an invalid QDateTime must make the parse fail, even when part
    // of the text would read.
    QTest::newRow("no such day") << "2010-02-30 오후 3:25:00" << QDateTime();
    QTest::newRow("hour 13 in the afternoon form") << "2010-04-27 오후 13:00:00" << QDateTime();
    QTest::newRow("words") << "next tuesday" << QDateTime();
}

void TestListRepair::alarmTimeForms()
{
    // The suite runs with the C locale: nothing here depends on the machine's regional form.
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    TDateTime value = 0;
    // The parser's return value must match whether a valid time is expected. A rejected text
    // returns before any value is compared.
    QCOMPARE(NQAlarmText::fcStrToDateTime(text, value), expected.isValid());
    if (!expected.isValid())
        return;
    QCOMPARE(NQDateTime::toQDateTime(value), expected);
    // One stable written form, read back to the same minute.
    const QString written = NQAlarmText::fcDateTimeToStr(value);
    TDateTime again = 0;
    QVERIFY(NQAlarmText::fcStrToDateTime(written, again));
    QCOMPARE(NQDateTime::toQDateTime(again), expected);
    // Both the "Korean afternoon" and the "AM/PM after" rows give 15:25. Both must therefore be
    // written in the same single form, whichever form they were read from.
    if (expected.time() == QTime(15, 25))
        QCOMPARE(written, QStringLiteral("2010-04-27 오후 3:25:00"));
}

void TestListRepair::unreadableAlarmTimeIsKeptInTheFile()
{
    // The first memo's alarm time cannot be read; the second memo's can.
    writeFile(listPath(), "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"a\" "
                          "Visible=\"false\"><AlarmInfo AlarmMode=\"3\" AlarmDateTime=\"someday\" "
                          "AlarmDisplayType=\"1\"/></Memo><Memo CreateDateTime=\"100000000002\" "
                          "Caption=\"b\" Visible=\"false\"><AlarmInfo AlarmMode=\"2\" "
                          "AlarmDateTime=\"2010-04-27 오후 3:25:00\" AlarmDisplayType=\"0\"/>"
                          "</Memo></MemoList>");
    auto main = start();
    // The unreadable alarm is turned off in memory (mode 0). The readable one keeps mode 2 and its
    // time.
    QCOMPARE(main->Memo(0)->mi->Alarm.nMode, 0);
    QCOMPARE(main->Memo(1)->mi->Alarm.nMode, 2);
    QCOMPARE(NQDateTime::toQDateTime(main->Memo(1)->mi->Alarm.dt),
             QDateTime(QDate(2010, 4, 27), QTime(15, 25)));
    main->pcSaveXML();
    const QByteArray written = readAll(listPath());
    // The unreadable alarm's original mode and text are written back as they were, not replaced by
    // the mode 0 held in memory.
    QVERIFY(written.contains("AlarmMode=\"3\" AlarmDateTime=\"someday\""));
}

QTEST_MAIN(TestListRepair)
#include "tst_listrepair.moc"

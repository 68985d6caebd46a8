/*
 * Checks that the list document's name tables drive two consumers. TNQXmlWriter must emit each
 * table's attribute names in the table's order, with any other names after them sorted by name.
 * NQAlarmRecord must read AlarmInfo attributes in any letter case and write them back in a single
 * spelling. The writer test builds one element per table entry, sets its attributes in reverse
 * order and compares exact bytes. The alarm tests parse small XML strings into a TAlarm and, for
 * records still switched on, write and reread them to check the round trip.
 */
#include "NQAlarmRecord.h"
#include "NQListNames.h"
#include "TNQXmlWriter.h"

#include <QDomDocument>
#include <QTest>

#include <algorithm>

// The list document's names come from one table per element; the writer and the alarm record
// both take them from there.
class TestListNames : public QObject
{
    Q_OBJECT
private slots:
    void writerFollowsEachTable_data();
    void writerFollowsEachTable();
    void alarmRecord_data();
    void alarmRecord();
    void alarmRecordKeepsForeignAttributes();
};

void TestListNames::writerFollowsEachTable_data()
{
    QTest::addColumn<QString>("tag");
    for (const NQListNames::TElement &element : NQListNames::kElements)
        QTest::newRow(element.tag.data()) << QString(element.tag);
}

void TestListNames::writerFollowsEachTable()
{
    QFETCH(QString, tag);
    const auto order = NQListNames::fcOrder(tag);
    QVERIFY(!order.empty());
    // Set backwards, with names of another program among them.
    QDomDocument doc;
    QDomElement element = doc.createElement(tag);
    doc.appendChild(element);
    // zz is set first and Aa last, and the table's names are set in reverse, so the expected order
    // can only come from the writer's own rule.
    element.setAttribute(QStringLiteral("zz"), QStringLiteral("1"));
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        element.setAttribute(QString(*it), QStringLiteral("v"));
    element.setAttribute(QStringLiteral("Aa"), QStringLiteral("2"));
    // The expected bytes spell out the XML declaration, a self-closing element and a final
    // newline, so any change in the writer's quoting or spacing fails here.
    QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + tag.toUtf8();
    for (const QLatin1String name : order)
        expected += ' ' + QByteArray(name.data(), name.size()) + "=\"v\"";
    expected += " Aa=\"2\" zz=\"1\"/>\n"; // others after, by name
    QCOMPARE(TNQXmlWriter::fcToBytes(doc), expected);
}

void TestListNames::alarmRecord_data()
{
    QTest::addColumn<QString>("stored"); // the AlarmInfo attributes as a file holds them
    QTest::addColumn<int>("mode");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<int>("display");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QString>("soundFile");
    const QDateTime may(QDate(2026, 5, 1), QTime(15, 25));
    // Every field in its usual spelling. The stored time, written with an afternoon marker and
    // 3:25, must read as 15:25 on the same day.
    QTest::newRow("every field")
        << R"(AlarmMode="4" AlarmDateTime="2026-05-01 오후 3:25:00" AlarmDisplayType="2" SoundEnable="true" SoundFile="벨.wav")"
        << 4 << may << 2 << true << "벨.wav";
    // Names in other letter cases still read. The fields left out come back as display type 1, no
    // sound and no sound file.
    QTest::newRow("other spellings")
        << R"(alarmmode="1" ALARMDATETIME="2026-05-01 15:25")" << 1 << may << 1 << false << "";
    // An unreadable time forces mode 0 whatever mode was stored. The expected QDateTime is
    // invalid, so dt is not compared for this row.
    QTest::newRow("unreadable time switches it off")
        << R"(AlarmMode="3" AlarmDateTime="언젠가")" << 0 << QDateTime() << 1 << false << "";
}

void TestListNames::alarmRecord()
{
    QFETCH(QString, stored);
    QFETCH(int, mode);
    QFETCH(QDateTime, at);
    QFETCH(int, display);
    QFETCH(bool, sound);
    QFETCH(QString, soundFile);
    QDomDocument doc;
    QVERIFY(doc.setContent("<Memo><AlarmInfo " + stored + "/></Memo>"));
    TAlarm alarm;
    NQAlarmRecord::pcRead(doc.documentElement(), alarm);
    QCOMPARE(alarm.nMode, mode);
    if (at.isValid())
        QCOMPARE(NQDateTime::toQDateTime(alarm.dt), at);
    QCOMPARE(alarm.nDisplayType, display);
    QCOMPARE(alarm.isEnableSound, sound);
    QCOMPARE(alarm.strSoundFile, soundFile);
    // Records read as mode 0 are not written back, so the round trip runs only for the first two
    // rows.
    if (mode == 0)
        return;
    // Written back and read again: the same record, in the program's own spellings.
    QDomDocument written;
    written.appendChild(written.createElement(QStringLiteral("Memo")));
    NQAlarmRecord::pcWrite(alarm, written.documentElement());
    TAlarm again;
    NQAlarmRecord::pcRead(written.documentElement(), again);
    QCOMPARE(again.nMode, alarm.nMode);
    // dt is compared as stored, not through a conversion, so writing and reading must keep it
    // exactly.
    QCOMPARE(again.dt, alarm.dt);
    QCOMPARE(again.nDisplayType, alarm.nDisplayType);
    QCOMPARE(again.isEnableSound, alarm.isEnableSound);
    QCOMPARE(again.strSoundFile, alarm.strSoundFile);
}

void TestListNames::alarmRecordKeepsForeignAttributes()
{
    QDomDocument doc;
    // The lowercase alarmmode is an existing attribute in a spelling the program does not write
    // itself.
    QVERIFY(doc.setContent(QByteArray("<Memo><AlarmInfo Other=\"x\" alarmmode=\"2\"/></Memo>")));
    TAlarm alarm;
    alarm.nMode = 1;
    // Writing must reuse the existing AlarmInfo element rather than add a second one, keep the
    // unknown Other attribute, and replace the old spelling with AlarmMode.
    NQAlarmRecord::pcWrite(alarm, doc.documentElement());
    const QDomElement info = doc.documentElement().firstChildElement("AlarmInfo");
    QCOMPARE(doc.documentElement().elementsByTagName("AlarmInfo").size(), 1);
    QCOMPARE(info.attribute("Other"), QStringLiteral("x"));
    QVERIFY(!info.hasAttribute("alarmmode")); // one spelling per name
    QCOMPARE(info.attribute("AlarmMode"), QStringLiteral("1"));

    // No AlarmInfo at all: the record stays as it was.
    QDomDocument bare;
    QVERIFY(bare.setContent(QByteArray("<Memo/>")));
    TAlarm kept;
    kept.nMode = 5;
    // Reading a Memo that has no AlarmInfo must leave every field of the record untouched, shown
    // here by nMode keeping its preset 5.
    NQAlarmRecord::pcRead(bare.documentElement(), kept);
    QCOMPARE(kept.nMode, 5);
}

QTEST_GUILESS_MAIN(TestListNames)
#include "tst_listnames.moc"

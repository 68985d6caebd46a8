#include "NQAlarmRecord.h"
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TDateTime.h"
#include "TNQXmlWriter.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "NQTestFiles.h"

namespace {
using NQTestFiles::readAll;
using NQTestFiles::writeFile;

// Every attribute the program knows, in a scrambled order and partly in other spellings, beside
// attributes of other programs: the saved file must put them back in the one stable layout.
const char kStored[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<MemoList zeta=\"z\" autohide=\"true\">"
    "<Memo Trans=\"true\" visible=\"true\" Extra=\"kept\" Caption=\"제목 &amp; "
    "&quot;따옴표&quot;\" "
    "CreateDateTime=\"100000000001\">"
    "<AlarmInfo SoundFile=\"old.wav\" alarmmode=\"9\"/>"
    "<FormInfo FileName=\"100000000001.dat\" readonly=\"true\" VerticalScrollerBar=\"true\" "
    "Magnetic=\"true\" AutoScroll=\"true\" AlphaBlend=\"true\" MiniMode=\"true\" "
    "AutoHide=\"true\" TitleBarOnTop=\"true\" Stay=\"OnTop\" OuterColor=\"255\" "
    "OuterLineMode=\"1\" Color=\"65535\" AutoScrollMode=\"1\" AutoScrollRange=\"-3\" "
    "AutoScrollTimer=\"250\" AlphaBlendValue=\"200\" Height=\"234\" Width=\"321\" Top=\"50\" "
    "Left=\"40\" VerticalScrollerPos=\"0\" HorizontalScrollerPos=\"0\" Unknown=\"u\"/>"
    "</Memo>"
    "<Memo Visible=\"false\" CreateDateTime=\"100000000002\" Caption=\"숨은 메모\" Trans=\"false\">"
    "<FormInfo Top=\"7\" Left=\"6\" FileName=\"100000000002.dat\" Width=\"90\" Height=\"80\"/>"
    "<AlarmInfo SoundEnable=\"true\" AlarmDisplayType=\"2\" AlarmDateTime=\"2026-01-02\" "
    "AlarmMode=\"1\" SoundFile=\"b.wav\"/>"
    "</Memo>"
    "<DefaultMemo><FormInfo Width=\"150\" Left=\"1\" Height=\"100\" Top=\"2\" "
    "FileName=\"Default.dat\"/></DefaultMemo>"
    "</MemoList>\n";
} // namespace

// The list file is shared with earlier builds and with the user's backups: the same data must
// always give the same bytes (attribute order, spelling and number formats included).
class TestMemoListFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyAttributeIsWrittenInTheStableLayout();

private:
    QString data(const QString &AName) const { return FDir->filePath("data/" + AName); }

    std::unique_ptr<QTemporaryDir> FDir;
};

void TestMemoListFile::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(FDir->filePath("data"));
    qputenv("PINARO_DATA_DIR", FDir->filePath("data").toUtf8());
    NQPaths::resetDataDirectory();
    NQMessageBox::setHook(
        [](const QString &, const QString &, unsigned) { return int(NQMessageBox::IDOK); });
}

void TestMemoListFile::cleanup()
{
    NQMessageBox::setHook(nullptr);
}

void TestMemoListFile::everyAttributeIsWrittenInTheStableLayout()
{
    writeFile(data("nqmemo.xml"), kStored);
    TAlarm alarm;
    alarm.nMode = 4;
    alarm.dt = NQDateTime::fromQDateTime(QDateTime(QDate(2026, 5, 1), QTime(15, 25, 0)));
    alarm.nDisplayType = 2;
    alarm.isEnableSound = true;
    alarm.strSoundFile = QStringLiteral("/소리/벨 & \"종\".wav");
    {
        auto main = std::make_unique<TfrmMain>();
        main->FormCreate();
        TMemoInfo *mi = main->Memo(0)->mi.get();
        TfrmMemo *memo = main->Memo(0)->frmMemo;
        QVERIFY(memo);
        main->pcSaveAlarm(alarm, mi->XMLMemo);
        memo->Save();
        main->pcSetAutoHide(true);
    }
    const QByteArray saved = readAll(data("nqmemo.xml"));
    const QString fixture = QStringLiteral(PINARO_FIXTURE_DIR "/memolist-every-attribute.xml");
    const QByteArray expected = readAll(fixture);
    if (saved != expected) {
        // Left in the build tree for a look with diff.
        writeFile(QStringLiteral(PINARO_ACTUAL_DIR "/memolist-every-attribute.actual.xml"), saved);
        QCOMPARE(QString::fromUtf8(saved).split('\n'), QString::fromUtf8(expected).split('\n'));
    }

    // The alarm record of the model writes what the main controller wrote.
    QDomDocument doc;
    doc.appendChild(doc.createElement(QStringLiteral("Memo")));
    NQAlarmRecord::pcWrite(alarm, doc.documentElement());
    const QByteArray written = TNQXmlWriter::fcToBytes(doc);
    const qsizetype from = written.indexOf("<AlarmInfo");
    QVERIFY(from > 0);
    QVERIFY(saved.contains(written.mid(from, written.indexOf("/>", from) + 2 - from)));
}

QTEST_MAIN(TestMemoListFile)
#include "tst_memolistfile.moc"

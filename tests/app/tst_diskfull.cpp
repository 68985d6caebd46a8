// The real program with its data on a small file system that fills up while a memo is typed:
// the text stays in the window, the user is told once, nothing on disk is damaged, and the
// memo is saved by itself as soon as there is room again.
#include "TNQMemoDocumentFile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "NQTestFiles.h"

namespace {
using NQTestFiles::readAll;

QString run(const QString &AProgram, const QStringList &AArgs, int *AExitCode = nullptr)
{
    QProcess p;
    p.start(AProgram, AArgs);
    p.waitForFinished(10000);
    if (AExitCode)
        *AExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString storedText(const QString &APath)
{
    QTextDocument doc;
    return TNQMemoDocumentFile::fcLoadFromFile(&doc, APath) ? doc.toPlainText() : QString();
}
} // namespace

class TestDiskFull : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void typingOnAFullDisk();

private:
    QString data(const QString &AName) const { return FMount + "/" + AName; }

    QTemporaryDir FDir;
    QString FMount;
    bool FisMounted = false;
};

void TestDiskFull::initTestCase()
{
    FMount = FDir.filePath("small");
    QDir().mkpath(FMount);
    int code = -1;
    run("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", FMount}, &code);
    if (code != 0)
        QSKIP("a small file system cannot be mounted here (needs root); the window test "
              "covers the same path with a file-size limit");
    FisMounted = true;
}

void TestDiskFull::cleanupTestCase()
{
    if (FisMounted)
        run("umount", {"-l", FMount});
}

void TestDiskFull::typingOnAFullDisk()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PINARO_DATA_DIR", FMount);
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(PINARO_BINARY, {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(data("nqmemo.xml")), 10000);
    QTest::qWait(500);

    run("xdotool", {"key", "ctrl+alt+shift+n", "sleep", "0.5", "type", "--delay", "5", "before"});
    QStringList files;
    QTRY_VERIFY_WITH_TIMEOUT(!(files = QDir(FMount).entryList({"*.dat"})).isEmpty() &&
                                 storedText(data(files.first())) == "before",
                             6000);
    const QString content = data(files.first());
    const QByteArray savedBefore = readAll(content);
    const QByteArray listBefore = readAll(data("nqmemo.xml"));

    // Fill the disk to the last byte.
    run("dd", {"if=/dev/zero", "of=" + data("filler"), "bs=4k"});
    run("xdotool", {"type", "--delay", "5", " and after"});
    QString box;
    QTRY_VERIFY_WITH_TIMEOUT(!(box = run("xdotool", {"search", "--name", "저장 오류"})).isEmpty(),
                             8000);
    QDir().mkpath("shots");
    run("import", {"-window", "root", "shots/diskfull.png"});
    QTest::qWait(4000); // retries run meanwhile: still one box, files untouched
    QCOMPARE(run("xdotool", {"search", "--name", "저장 오류"}).split('\n').size(), 1);
    QCOMPARE(readAll(content), savedBefore);
    QCOMPARE(readAll(data("nqmemo.xml")), listBefore);
    run("xdotool", {"windowactivate", "--sync", box.section('\n', 0, 0), "key", "Return"});

    // Room again: the memo lands by itself, nothing more typed.
    QFile::remove(data("filler"));
    QTRY_COMPARE_WITH_TIMEOUT(storedText(content), QStringLiteral("before and after"), 8000);
    QDomDocument doc;
    QVERIFY(doc.setContent(readAll(data("nqmemo.xml"))));

    program.terminate();
    QVERIFY(program.waitForFinished(5000));
}

QTEST_MAIN(TestDiskFull)
#include "tst_diskfull.moc"

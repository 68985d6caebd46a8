// The platform layer's file services on real files in a temporary directory: atomic writes,
// setting damaged files aside, the trash, the data directory and the version block.
#include "NQPaths.h"
#include "NQSafeFile.h"
#include "NQTestFiles.h"
#include "NQTrash.h"
#include "NQVersionBlock.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace NQTestFiles;

class TestPlatformFiles : public QObject
{
    Q_OBJECT
private slots:
    void atomicWriteReplacesWholeFile();
    void failedWriteKeepsOldFile();
    void moveAsideNeverOverwrites();
    void trashMovesIntoUsersTrash();
    void dataDirectoryFromEnvironmentIsCreated();
    void versionBlockIsFoundInAnyFile_data();
    void versionBlockIsFoundInAnyFile();
};

void TestPlatformFiles::atomicWriteReplacesWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nqmemo.xml");
    // The old file is 4096 bytes, so reading back exactly "new" shows the whole file was replaced,
    // with no stale tail left behind.
    writeFile(path, QByteArray(4096, 'o'));
    QString error;
    QVERIFY(NQSafeFile::fcWriteAtomically(path, "new", &error));
    QCOMPARE(readAll(path), QByteArray("new"));
    // A successful write leaves the error string empty.
    QVERIFY(error.isEmpty());
    // Nothing but the file itself is left in the directory.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"nqmemo.xml"});
}

void TestPlatformFiles::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("memo.dat");
    writeFile(path, "old text");
    QString error;
    {
        // The DiskFull object lives only inside these braces, so the checks after it run without
        // it.
        const DiskFull full;
        QVERIFY(!NQSafeFile::fcWriteAtomically(path, QByteArray(100000, 'x'), &error));
    }
    QVERIFY(!error.isEmpty());
    // After the failed 100000-byte write, the old content is intact and no temporary file remains.
    QCOMPARE(readAll(path), QByteArray("old text"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"memo.dat"});

    // A folder where the file should be is never replaced either.
    const QString folder = dir.filePath("taken");
    QVERIFY(QDir().mkpath(folder + "/inside"));
    error.clear();
    // Writing onto a directory path fails with a message, and the directory keeps its contents.
    QVERIFY(!NQSafeFile::fcWriteAtomically(folder, "new", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(folder + "/inside").isDir());
}

void TestPlatformFiles::moveAsideNeverOverwrites()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nqmemo.xml");
    writeFile(path, "first");
    // The set-aside name is the original path followed by a dot, the given tag, a dash and a
    // suffix.
    const QString first = NQSafeFile::fcMoveAside(path, "damaged");
    QVERIFY(first.startsWith(path + ".damaged-"));
    QVERIFY(!QFile::exists(path));
    writeFile(path, "second");
    // A second file moved aside with the same tag gets a different name, so the first copy stays
    // readable.
    const QString second = NQSafeFile::fcMoveAside(path, "damaged");
    QVERIFY(!second.isEmpty());
    QVERIFY(second != first);
    QCOMPARE(readAll(first), QByteArray("first"));
    QCOMPARE(readAll(second), QByteArray("second"));
    // A missing source yields an empty string.
    QCOMPARE(NQSafeFile::fcMoveAside(dir.filePath("missing"), "damaged"), QString());
}

void TestPlatformFiles::trashMovesIntoUsersTrash()
{
    QTemporaryDir home;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    // Pointing XDG_DATA_HOME at a temporary directory keeps the trash under home/data/Trash.
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    QTemporaryDir dir;
    const QString path = dir.filePath("100000000001.dat");
    writeFile(path, "memo");
    const bool isTrashed = NQTrash::moveToTrash(path);
    const bool isMissingTrashed = NQTrash::moveToTrash(dir.filePath("missing.dat"));
    // The variable is restored before any QVERIFY, because a failing check returns from the slot
    // at once and would leave it changed.
    qputenv("XDG_DATA_HOME", old);
    QVERIFY(isTrashed);
    QVERIFY(!QFile::exists(path));
    // The file lands in Trash/files under its own name, with a matching .trashinfo record in
    // Trash/info, as in the freedesktop.org trash layout.
    QCOMPARE(readAll(home.filePath("data/Trash/files/100000000001.dat")), QByteArray("memo"));
    QVERIFY(QFile::exists(home.filePath("data/Trash/info/100000000001.dat.trashinfo")));
    QVERIFY(!isMissingTrashed);
}

void TestPlatformFiles::dataDirectoryFromEnvironmentIsCreated()
{
    QTemporaryDir dir;
    const QString where = dir.filePath("memos/here");
    qputenv("PINARO_DATA_DIR", where.toLocal8Bit());
    // resetDataDirectory is called after the variable changes, so the next dataDirectory call
    // picks it up. The directory does not exist beforehand, so that call must create it.
    NQPaths::resetDataDirectory();
    QCOMPARE(QFileInfo(NQPaths::dataDirectory()).absoluteFilePath(), where);
    QVERIFY(QFileInfo(where).isDir());
    QCOMPARE(QFileInfo(NQPaths::dataFile("nqmemo.xml")).absoluteFilePath(), where + "/nqmemo.xml");
    // Unsetting and resetting again keeps later tests from inheriting this path.
    qunsetenv("PINARO_DATA_DIR");
    NQPaths::resetDataDirectory();
}

void TestPlatformFiles::versionBlockIsFoundInAnyFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    TNQVersionBlock block{
        {'\x01', 'P', 'I', 'N', 'A', 'R', 'O', '-', 'V', 'E', 'R', 'S', 'I', 'O', 'N', '\x02'},
        NQVersionBlock::kSignature,
        2,
        10,
        0,
        65535};
    const QByteArray bytes(reinterpret_cast<const char *>(&block), sizeof block);
    // The 70000 filler bytes put the block beyond the first 65536 bytes, with more bytes after it;
    // the four numeric fields read back joined by dots.
    QTest::newRow("block after other bytes") << QByteArray(70000, 'z') + bytes + "tail"
                                             << "2.10.0.65535";
    TNQVersionBlock wrong = block;
    // Same marker, different signature value: the marker alone is not enough.
    wrong.Signature = 0x12345678u;
    QTest::newRow("marker without the signature")
        << QByteArray(reinterpret_cast<const char *>(&wrong), sizeof wrong) << QString();
    // Twenty bytes are fewer than sizeof block, so the truncated block is rejected.
    QTest::newRow("cut short") << bytes.left(20) << QString();
    QTest::newRow("no block") << QByteArray("MZ plain file") << QString();
}

void TestPlatformFiles::versionBlockIsFoundInAnyFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("program");
    writeFile(path, content);
    QCOMPARE(NQVersionBlock::readFromFile(path), expected);
    // A missing file also gives an empty string.
    QCOMPARE(NQVersionBlock::readFromFile(dir.filePath("missing")), QString());
}

// QTEST_GUILESS_MAIN runs under a QCoreApplication, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestPlatformFiles)
#include "tst_platformfiles.moc"

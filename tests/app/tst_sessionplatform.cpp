// The real program started with the environment of a Wayland session, and with no display.
#include "NQTestFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
// Visible windows of a process, as the window manager's clients list them.
QStringList visibleWindows(qint64 APid)
{
    // Runs xdotool and returns one window id per output line; no visible window yet and xdotool
    // failing both give an empty list, and the caller's retry loop treats them alike.
    QProcess p;
    p.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(APid)});
    // Waits at most ten seconds, then reads whatever output there is.
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// One memo stored as shown, so a successful start puts a window on the display where
// visibleWindows can find it.
const QByteArray kOneShownMemo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MemoList>\n"
    " <Memo CreateDateTime=\"100101000000\" Caption=\"wayland\" Visible=\"true\">\n"
    "  <FormInfo Left=\"100\" Top=\"100\" Width=\"220\" Height=\"140\" "
    "FileName=\"100101000000.dat\"/>\n </Memo>\n</MemoList>\n";
} // namespace

class TestSessionPlatform : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void waylandSessionRunsThroughXWayland_data();
    void waylandSessionRunsThroughXWayland();
    void noDisplaySaysWhyInKorean_data();
    void noDisplaySaysWhyInKorean();
    void platformAskedForIsKept();

private:
    QProcessEnvironment environment() const;

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<QProcess> FProgram;
};

void TestSessionPlatform::init()
{
    // Each test gets a new temporary data directory that holds only this list.
    FDir = std::make_unique<QTemporaryDir>();
    FProgram = std::make_unique<QProcess>();
    NQTestFiles::writeFile(FDir->filePath("nqmemo.xml"), kOneShownMemo);
}

void TestSessionPlatform::cleanup()
{
    // This only matters when a failed check left the program running; it is ended so it does not
    // outlive the test.
    if (FProgram->state() != QProcess::NotRunning) {
        FProgram->terminate();
        FProgram->waitForFinished(10000);
    }
}

QProcessEnvironment TestSessionPlatform::environment() const
{
    // Starts from the runner's environment and drops the three variables the cases set themselves,
    // so an outer Wayland session cannot leak into a case; DISPLAY is kept, so the program reaches
    // the X test display unless a case overrides it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program reads and writes its list only inside the temporary directory.
    env.insert("PINARO_DATA_DIR", FDir->path());
    env.remove("QT_QPA_PLATFORM");
    env.remove("XDG_SESSION_TYPE");
    env.remove("WAYLAND_DISPLAY");
    return env;
}

void TestSessionPlatform::waylandSessionRunsThroughXWayland_data()
{
    QTest::addColumn<QString>("platform");
    // Qt has no Wayland plugin here: left to itself with "wayland" it would abort.
    QTest::newRow("the session asks Qt for Wayland") << "wayland";
    // Both rows must end up on X: one with QT_QPA_PLATFORM set to wayland, one with it unset under
    // a Wayland session.
    QTest::newRow("the session leaves the choice to Qt") << "";
}

void TestSessionPlatform::waylandSessionRunsThroughXWayland()
{
    QFETCH(QString, platform);
    QProcessEnvironment env = environment();
    env.insert("XDG_SESSION_TYPE", "wayland");
    env.insert("WAYLAND_DISPLAY", "wayland-0");
    // The empty row leaves the variable unset rather than setting it to an empty string.
    if (!platform.isEmpty())
        env.insert("QT_QPA_PLATFORM", platform);
    FProgram->setProcessEnvironment(env);
    FProgram->start(PINARO_BINARY, {});
    QVERIFY(FProgram->waitForStarted());
    // The memo stored as shown is on the X display.
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindows(FProgram->processId()).isEmpty(), 15000);
    QCOMPARE(FProgram->state(), QProcess::Running);
    FProgram->terminate();
    QVERIFY(FProgram->waitForFinished(10000));
    // Exit code 0 after terminate shows the program ends normally when asked to.
    QCOMPARE(FProgram->exitCode(), 0);
}

void TestSessionPlatform::noDisplaySaysWhyInKorean_data()
{
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("reason");
    // The last column is text the error output must contain: XWayland where a Wayland display is
    // named, X 디스플레이 otherwise.
    QTest::newRow("Wayland without XWayland") << "wayland"
                                              << "wayland-0"
                                              << ""
                                              << "XWayland";
    QTest::newRow("Wayland display only") << ""
                                          << "wayland-0"
                                          << ""
                                          << "XWayland";
    QTest::newRow("no display at all") << "tty"
                                       << ""
                                       << ""
                                       << "X 디스플레이";
    // :4321 is a display nothing answers, and it must fail the same way as having no display at
    // all.
    QTest::newRow("an X display that does not answer") << "x11"
                                                       << ""
                                                       << ":4321"
                                                       << "X 디스플레이";
}

void TestSessionPlatform::noDisplaySaysWhyInKorean()
{
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, display);
    QFETCH(QString, reason);
    QProcessEnvironment env = environment();
    env.insert("XDG_SESSION_TYPE", sessionType);
    if (!waylandDisplay.isEmpty())
        env.insert("WAYLAND_DISPLAY", waylandDisplay);
    // DISPLAY is always set here, to an empty string in the first three rows, which replaces the
    // runner's display.
    env.insert("DISPLAY", display);
    const QByteArray listBefore = NQTestFiles::readAll(FDir->filePath("nqmemo.xml"));
    FProgram->setProcessEnvironment(env);
    FProgram->start(PINARO_BINARY, {});
    // The program must stop on its own within ten seconds instead of waiting for a display.
    QVERIFY(FProgram->waitForFinished(10000));
    QCOMPARE(FProgram->exitStatus(), QProcess::NormalExit); // no abort from the toolkit
    // A normal exit with code 1 tells the program's own refusal apart from a crash or a signal.
    QCOMPARE(FProgram->exitCode(), 1);
    const QString err = QString::fromUtf8(FProgram->readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("Pinaro를 시작할 수 없습니다")), qPrintable(err));
    QVERIFY2(err.contains(reason), qPrintable(err));
    // A refused start must leave the stored list unchanged, byte for byte.
    QCOMPARE(NQTestFiles::readAll(FDir->filePath("nqmemo.xml")), listBefore);
}

// Tests and tools name their platform (offscreen); that choice is not second-guessed.
void TestSessionPlatform::platformAskedForIsKept()
{
    // With offscreen requested, neither the Wayland variables nor the missing DISPLAY may change
    // that choice.
    QProcessEnvironment env = environment();
    env.insert("XDG_SESSION_TYPE", "wayland");
    env.insert("WAYLAND_DISPLAY", "wayland-0");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("DISPLAY");
    FProgram->setProcessEnvironment(env);
    FProgram->start(PINARO_BINARY, {});
    QVERIFY(FProgram->waitForStarted());
    // Still running after two seconds shows the start did not fail, even with no display at all.
    QVERIFY(!FProgram->waitForFinished(2000));
    FProgram->terminate();
    QVERIFY(FProgram->waitForFinished(10000));
    QCOMPARE(FProgram->exitCode(), 0);
}

QTEST_MAIN(TestSessionPlatform)
#include "tst_sessionplatform.moc"

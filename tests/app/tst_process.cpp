// The real program in the test desktop: single instance, global hotkey, orderly shutdown.
#include "NQSystem.h"

#include <QDomDocument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "NQTestFiles.h"
#include <QWidget>

#include <csignal>

namespace {
using NQTestFiles::readAll;
using NQTestFiles::writeFile;

int memoCount(const QString &APath, const char *AVisible = nullptr)
{
    QDomDocument doc;
    if (!doc.setContent(readAll(APath)))
        return -1;
    const QDomNodeList memos = doc.documentElement().elementsByTagName("Memo");
    int n = 0;
    for (int i = 0; i < memos.size(); ++i)
        if (!AVisible || memos.at(i).toElement().attribute("Visible") == AVisible)
            ++n;
    return n;
}

QString run(const QStringList &AArgs, const QString &AProgram = "xdotool")
{
    QProcess p;
    p.start(AProgram, AArgs);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The shown window of this process whose title is exactly ATitle, as the window manager
// shows it (read by xprop: xdotool's own name search does not match Hangul reliably).
QString windowTitled(qint64 APid, const QString &ATitle)
{
    const QString wanted = QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"%1\"").arg(ATitle);
    const QStringList ids =
        run({"search", "--onlyvisible", "--pid", QString::number(APid)}).split('\n');
    for (const QString &id : ids)
        if (!id.isEmpty() && run({"-id", id, "_NET_WM_NAME"}, "xprop") == wanted)
            return id;
    return {};
}
} // namespace

class TestProcess : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void versionBlock();
    void secondInstanceExitsSilently();
    void hotkeyWorksFromAnotherWindowAndWithNumLock();
    void endingSignalKeepsVisibleMemos_data();
    void endingSignalKeepsVisibleMemos();
    void xServerEndingKeepsTypedText();
    void dialogsShowTheirCaptionsAndStayInReach_data();
    void dialogsShowTheirCaptionsAndStayInReach();

private:
    QString listPath() const { return FDir->filePath("nqmemo.xml"); }
    void startProgram();

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<QProcess> FProgram;
};

void TestProcess::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    FProgram = std::make_unique<QProcess>();
}

void TestProcess::cleanup()
{
    if (FProgram->state() != QProcess::NotRunning) {
        FProgram->terminate();
        FProgram->waitForFinished(5000);
    }
}

void TestProcess::startProgram()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PINARO_DATA_DIR", FDir->path());
    FProgram->setProcessEnvironment(env);
    FProgram->setProcessChannelMode(QProcess::ForwardedChannels);
    FProgram->start(PINARO_BINARY, {});
    QVERIFY(FProgram->waitForStarted());
    // The hotkey is grabbed (and the grab confirmed by the X server) before the list is
    // read or written: once the list exists, a key press reaches the program.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(listPath()), 10000);
}

void TestProcess::versionBlock()
{
    QCOMPARE(NQSystem::fcGetFileVersion(PINARO_BINARY),
             QStringLiteral("%1").arg(QStringLiteral(PINARO_VERSION_TEXT)));
    QCOMPARE(NQSystem::fcGetFileVersion(QCoreApplication::applicationFilePath()), QString());
    QCOMPARE(NQSystem::fcGetFileVersion(FDir->filePath("missing")), QString());
}

void TestProcess::secondInstanceExitsSilently()
{
    startProgram();
    const QByteArray before = readAll(listPath());
    const QDateTime modified = QFileInfo(listPath()).lastModified();
    const QStringList files = QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PINARO_DATA_DIR", FDir->path());
    second.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    second.start(PINARO_BINARY, {});
    QVERIFY(second.waitForFinished(5000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(second.readAllStandardOutput().isEmpty());
    QCOMPARE(readAll(listPath()), before);
    QCOMPARE(QFileInfo(listPath()).lastModified(), modified);
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden), files);
    QCOMPARE(FProgram->state(), QProcess::Running);
}

void TestProcess::hotkeyWorksFromAnotherWindowAndWithNumLock()
{
    startProgram();
    QWidget other;
    other.setWindowTitle("another program");
    other.resize(300, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    run({"windowactivate", "--sync", QString::number(other.winId())});
    QTRY_COMPARE(run({"getactivewindow"}), QString::number(other.winId()));

    run({"key", "ctrl+alt+shift+n"});
    QTRY_COMPARE_WITH_TIMEOUT(memoCount(listPath()), 1, 5000);
    // The new memo takes the foreground from the other window.
    QTRY_COMPARE_WITH_TIMEOUT(run({"getactivewindow", "getwindowpid"}),
                              QString::number(FProgram->processId()), 5000);

    run({"key", "Num_Lock"});
    run({"key", "ctrl+alt+shift+n"});
    run({"key", "Num_Lock"});
    QTRY_COMPARE_WITH_TIMEOUT(memoCount(listPath()), 2, 5000);

    // Another combination does nothing: the X server delivers keys in order, so once the
    // hotkey pressed after it has made its memo, the other one has had its chance.
    run({"key", "ctrl+alt+n"});
    run({"key", "ctrl+alt+shift+n"});
    QTRY_COMPARE_WITH_TIMEOUT(memoCount(listPath()), 3, 5000);
}

void TestProcess::endingSignalKeepsVisibleMemos_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP (the terminal or session went away)") << int(SIGHUP);
}

void TestProcess::endingSignalKeepsVisibleMemos()
{
    QFETCH(int, signal);
    startProgram();
    run({"key", "ctrl+alt+shift+n"});
    run({"key", "ctrl+alt+shift+n"});
    QTRY_COMPARE_WITH_TIMEOUT(memoCount(listPath()), 2, 5000);
    ::kill(pid_t(FProgram->processId()), signal);
    QVERIFY(FProgram->waitForFinished(5000));
    QCOMPARE(FProgram->exitCode(), 0);
    QCOMPARE(memoCount(listPath(), "true"), 2);
    QDomDocument doc;
    QVERIFY(doc.setContent(readAll(listPath())));
    QCOMPARE(doc.documentElement().elementsByTagName("FormInfo").size(), 2);
}

// A session can end by its X server going away, without any signal: what was typed a moment
// before must still reach the disk.
void TestProcess::xServerEndingKeepsTypedText()
{
    int display = 150;
    while (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(display)) ||
           QFile::exists(QString("/tmp/.X%1-lock").arg(display)))
        ++display;
    const QString name = QString(":%1").arg(display);
    QProcess xserver;
    xserver.start("Xvfb", {name, "-screen", "0", "800x600x24", "-nolisten", "tcp"});
    QVERIFY(xserver.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString("/tmp/.X11-unix/X%1").arg(display)), 10000);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", name);
    env.insert("PINARO_DATA_DIR", FDir->path());
    FProgram->setProcessEnvironment(env);
    FProgram->start(PINARO_BINARY, {});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(listPath()), 10000); // hotkey grabbed first
    QProcess keys;
    keys.setProcessEnvironment(env);
    keys.start("xdotool",
               {"key", "ctrl+alt+shift+n", "sleep", "0.5", "type", "--delay", "5", "last words"});
    QVERIFY(keys.waitForFinished(10000));
    QTest::qWait(200); // well inside the three seconds before the memo would save itself

    xserver.terminate();
    QVERIFY(xserver.waitForFinished(5000));
    QVERIFY(FProgram->waitForFinished(10000));
    const QStringList contents = QDir(FDir->path()).entryList({"*.dat"});
    QCOMPARE(contents.size(), 1);
    const QByteArray typed(reinterpret_cast<const char *>(u"last words"), 20); // UTF-16 in the file
    QVERIFY(readAll(FDir->filePath(contents.first())).contains(typed));
    QCOMPARE(memoCount(listPath(), "true"), 1);
}

void TestProcess::dialogsShowTheirCaptionsAndStayInReach_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("caption");
    QTest::newRow("delete question") << "ctrl+d" << QStringLiteral("메모 삭제 확인");
    QTest::newRow("alarm dialog") << "ctrl+alt+a" << QStringLiteral("알림설정창");
}

// Opened from a memo with its keys: the window manager shows the dialog's caption as it is, offers
// no maximising of a dialog of fixed size, and a dialog minimised anyway comes straight back.
void TestProcess::dialogsShowTheirCaptionsAndStayInReach()
{
    QFETCH(QString, keys);
    QFETCH(QString, caption);
    startProgram();
    run({"key", "ctrl+alt+shift+n"});
    QTRY_COMPARE_WITH_TIMEOUT(memoCount(listPath()), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(run({"getactivewindow", "getwindowpid"}),
                              QString::number(FProgram->processId()), 5000);
    run({"key", keys});
    QString dialog;
    QTRY_VERIFY_WITH_TIMEOUT(!(dialog = windowTitled(FProgram->processId(), caption)).isEmpty(),
                             5000);
    QTRY_VERIFY(run({"-id", dialog, "_NET_WM_ALLOWED_ACTIONS"}, "xprop").contains("_MOVE"));
    QVERIFY(!run({"-id", dialog, "_NET_WM_ALLOWED_ACTIONS"}, "xprop").contains("MAXIMIZE"));

    // Every change of its state, as the window manager records it.
    QProcess spy;
    spy.start("xprop", {"-spy", "-id", dialog, "WM_STATE"});
    QStringList states;
    const auto readStates = [&]() -> const QStringList & {
        const QString out = QString::fromUtf8(spy.readAllStandardOutput());
        for (const QString &line : out.split('\n'))
            if (line.contains("window state: "))
                states << line.section("window state: ", 1).trimmed();
        return states;
    };
    const auto lastState = [&] { return readStates().value(states.size() - 1); };
    QTRY_COMPARE(lastState(), QStringLiteral("Normal"));
    const qsizetype nBefore = states.size();
    run({"windowminimize", dialog});
    // Minimised, then back. xprop reads the state when it hears of a change, so both reports
    // may already say Normal; two of them mean the state was changed and changed back.
    QTRY_VERIFY_WITH_TIMEOUT(readStates().size() >= nBefore + 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(lastState(), QStringLiteral("Normal"), 5000);
    spy.kill();
    spy.waitForFinished();
    QTRY_COMPARE(run({"getactivewindow"}), QString::number(dialog.toULongLong()));
    run({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(windowTitled(FProgram->processId(), caption).isEmpty(), 5000);
    QCOMPARE(memoCount(listPath()), 1); // Escape answers no
}

QTEST_MAIN(TestProcess)
#include "tst_process.moc"

/*
 * Tests the sending side of the debug channel. SendDebugText, DebugAssertHandler, NQ_ASSERT and a
 * child's fatal message each write a frame: a 32-bit little-endian byte count, then a UTF-16LE
 * body. Each case compares the bytes its own QLocalServer receives with frames built by
 * fcExpectedFrame. initTestCase points XDG_RUNTIME_DIR at a temporary directory, so
 * fcDebugServerName resolves there and each case can listen on that path. Other cases check
 * TDebugFrameReader and how StartDebugViewer starts, declines to restart, or gives up on the
 * program named by PINARO_DEBUG_VIEWER.
 */
#include "NQDebugManager.h"
#include "TDebugFrameReader.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The sending side of the debug channel against a listener of the test's own (a real
// QLocalServer on the real socket path), and the automatic start of the real viewer.
class TestDebugChannel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void serverNameIsPerUser();
    void sendsFramedUtf16Messages();
    void assertHandlerFormat_data();
    void assertHandlerFormat();
    void nqAssertReportsAndContinues();
    void stalledListenerDoesNotBlock();
    void noListenerIsSilent();
    void qtFatalReachesViewerAndStderr();
    void frameReader_data();
    void frameReader();
    void startsViewerFromSetting();
    void viewerThatNeverListensIsNotRestarted();

private:
    QByteArray receiveAll(QLocalServer &AServer, qsizetype AnBytes);
    // Lives as long as the test object, so the socket path stays the same across all cases; the
    // directory is removed when the object is destroyed.
    QTemporaryDir FRuntimeDir;
};

namespace {
// Built independently of the code under test: 32-bit little-endian length, UTF-16LE body.
QByteArray fcExpectedFrame(const QString &AMessage)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    const QByteArray body = encoder(AMessage);
    QByteArray frame;
    // Counts bytes, not characters: "two" encodes to 6 bytes, and the emoji in
    // sendsFramedUtf16Messages takes two UTF-16 units, so 4 bytes.
    const quint32 n = quint32(body.size());
    // Least significant byte first; a 6-byte body gives the header 06 00 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        frame.append(char((n >> shift) & 0xFF));
    return frame + body;
}
} // namespace

void TestDebugChannel::initTestCase()
{
    QVERIFY(FRuntimeDir.isValid());
    // Must be set before the first fcDebugServerName call, which builds its path from this
    // directory, as serverNameIsPerUser checks.
    qputenv("XDG_RUNTIME_DIR", FRuntimeDir.path().toLocal8Bit());
    // Unset so StartDebugViewer has nothing to launch unless a case sets the variable itself.
    qunsetenv("PINARO_DEBUG_VIEWER");
}

void TestDebugChannel::serverNameIsPerUser()
{
    QCOMPARE(fcDebugServerName(), FRuntimeDir.filePath(QStringLiteral("TfrmDebugInformation")));
}

// Collects bytes from every accepted connection until at least AnBytes have arrived or 5 seconds
// pass. On timeout it returns what it has, so the comparison fails and shows the partial data.
// Asking for one byte more than expected makes it wait out the deadline, which proves that nothing
// further arrives.
QByteArray TestDebugChannel::receiveAll(QLocalServer &AServer, qsizetype AnBytes)
{
    QByteArray bytes;
    QList<QLocalSocket *> lstSockets;
    QDeadlineTimer deadline(5000);
    while (bytes.size() < AnBytes && !deadline.hasExpired()) {
        // Waits at most 20 ms per pass, so senders that connect one after another are all accepted
        // within the deadline.
        AServer.waitForNewConnection(20);
        // The accepted sockets are children of the server and are freed with it.
        while (QLocalSocket *socket = AServer.nextPendingConnection())
            lstSockets.append(socket);
        // Connections are read in the order they were accepted, one message each.
        for (QLocalSocket *socket : lstSockets) {
            socket->waitForReadyRead(20);
            bytes += socket->readAll();
        }
    }
    return bytes;
}

void TestDebugChannel::sendsFramedUtf16Messages()
{
    QLocalServer server;
    QVERIFY(server.listen(fcDebugServerName()));
    // Hangul, an accented letter and an emoji cover two-byte UTF-16 units and a surrogate pair.
    const QString first = QStringLiteral("재생 실패 é 🎵");
    const QString second = QStringLiteral("two");
    SendDebugText(first);
    SendDebugText(second);
    // Every sent text goes out with the prefix "TMessageSendReceive ".
    const QByteArray expected = fcExpectedFrame("TMessageSendReceive " + first) +
                                fcExpectedFrame("TMessageSendReceive " + second);
    QCOMPARE(receiveAll(server, expected.size()), expected);
    // The encoder the program uses must give exactly the independently built bytes.
    QCOMPARE(fcEncodeDebugFrame("TMessageSendReceive " + first),
             fcExpectedFrame("TMessageSendReceive " + first));
}

void TestDebugChannel::assertHandlerFormat_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("sent");
    // Only the file name after the last slash or backslash is kept, and percent signs in the
    // message pass through unformatted.
    QTest::newRow("backslashes") << "x"
                                 << "D:\\src\\Unit1.pas" << 12 << "x (Unit1.pas, line 12)";
    QTest::newRow("slashes") << "메모 없음"
                             << "/home/u/src/memo.cpp" << 7 << "메모 없음 (memo.cpp, line 7)";
    QTest::newRow("mixed") << "m"
                           << "a/b\\c.cpp" << 1 << "m (c.cpp, line 1)";
    QTest::newRow("no directory") << "m"
                                  << "plain.cpp" << 0 << "m (plain.cpp, line 0)";
    QTest::newRow("percent signs kept") << "100% %1"
                                        << "f.cpp" << 3 << "100% %1 (f.cpp, line 3)";
}

void TestDebugChannel::assertHandlerFormat()
{
    QFETCH(QString, message);
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, sent);
    QLocalServer server;
    QVERIFY(server.listen(fcDebugServerName()));
    DebugAssertHandler(message, file, line);
    const QByteArray expected = fcExpectedFrame("TMessageSendReceive " + sent);
    QCOMPARE(receiveAll(server, expected.size()), expected);
}

void TestDebugChannel::nqAssertReportsAndContinues()
{
    QLocalServer server;
    QVERIFY(server.listen(fcDebugServerName()));
    bool isAfter = false;
    // A true condition sends nothing; the extra byte requested below would catch a stray frame.
    NQ_ASSERT(1 + 1 == 2, QStringLiteral("never sent"));
    // Refers to the failing NQ_ASSERT on the next line, which the report must name.
    const int nLine = __LINE__ + 1;
    NQ_ASSERT(1 + 1 == 3, QStringLiteral("arithmetic"));
    // Reached only if a failed NQ_ASSERT returns instead of ending the program.
    isAfter = true;
    QVERIFY(isAfter);
    const QByteArray expected = fcExpectedFrame(
        QStringLiteral("TMessageSendReceive arithmetic (tst_debugchannel.cpp, line %1)")
            .arg(nLine));
    QCOMPARE(receiveAll(server, expected.size() + 1), expected); // nothing more arrives
}

void TestDebugChannel::stalledListenerDoesNotBlock()
{
    // The listener does not accept or read while the program sends (same thread).
    QLocalServer server;
    QVERIFY(server.listen(fcDebugServerName()));
    // All three sends happen before receiveAll accepts anything. A sender that waited for the
    // listener would hang here, yet all three frames must arrive later, in order.
    for (int i = 0; i < 3; ++i)
        SendDebugText(QStringLiteral("stalled %1").arg(i));
    const QByteArray expected = fcExpectedFrame("TMessageSendReceive stalled 0") +
                                fcExpectedFrame("TMessageSendReceive stalled 1") +
                                fcExpectedFrame("TMessageSendReceive stalled 2");
    QCOMPARE(receiveAll(server, expected.size()), expected);
}

void TestDebugChannel::noListenerIsSilent()
{
    // Nothing listens in the fresh directory. The sends must return quietly, and StartDebugViewer,
    // with no viewer set, reports false and pid 0.
    QVERIFY(!QFile::exists(fcDebugServerName()));
    SendDebugText(QStringLiteral("nobody listens"));
    DebugAssertHandler(QStringLiteral("x"), QStringLiteral("y.cpp"), 1);
    qint64 nPid = -1;
    QVERIFY(!StartDebugViewer(&nPid));
    QCOMPARE(nPid, 0);
}

void TestDebugChannel::qtFatalReachesViewerAndStderr()
{
    QLocalServer server;
    QVERIFY(server.listen(fcDebugServerName()));
    QProcess child;
    // QProcess passes on this process's environment, so the child finds this server through the
    // same XDG_RUNTIME_DIR.
    child.start(QStringLiteral(PINARO_FATALCHILD_PATH), {});
    QVERIFY(child.waitForStarted());
    // The child's qWarning is not expected here: only its SendDebugText and the fatal message
    // reach the channel.
    const QByteArray expected =
        fcExpectedFrame(QStringLiteral("TMessageSendReceive child started")) +
        fcExpectedFrame(QStringLiteral("TMessageSendReceive ASSERT: \"isReady\" in file "
                                       "memo.cpp, line 42"));
    QCOMPARE(receiveAll(server, expected.size()), expected);
    QVERIFY(child.waitForFinished(5000));
    // qFatal aborts the child, which is why it turns off core files first.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit); // a fatal message still ends it
    // The previous handler still prints every message.
    const QByteArray stderrText = child.readAllStandardError();
    QVERIFY2(stderrText.contains("child warning"), stderrText.constData());
    QVERIFY2(stderrText.contains("in file memo.cpp, line 42"), stderrText.constData());
}

void TestDebugChannel::frameReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("isBroken");
    const QByteArray two = fcExpectedFrame("ab") + fcExpectedFrame("한글");
    QTest::newRow("two frames") << two << QStringList{"ab", "한글"} << false;
    QTest::newRow("empty message") << fcExpectedFrame("") << QStringList{""} << false;
    // The last byte is missing, so only "ab" comes out; the reader waits for more and is not
    // broken.
    QTest::newRow("incomplete") << two.left(two.size() - 1) << QStringList{"ab"} << false;
    // A 3-byte body cannot hold whole UTF-16 units, so the reader marks itself broken and yields
    // nothing.
    QTest::newRow("odd length") << QByteArray("\x03\0\0\0abc", 7) << QStringList{} << true;
    // A header alone whose announced length the reader rejects: broken at once, without waiting
    // for a body.
    QTest::newRow("too long") << QByteArray("\x00\x00\x20\x00", 4) << QStringList{} << true;
}

void TestDebugChannel::frameReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, messages);
    QFETCH(bool, isBroken);
    // Whole, and one byte at a time.
    TDebugFrameReader whole;
    QCOMPARE(whole.fcAppend(bytes), messages);
    QCOMPARE(whole.IsBroken(), isBroken);
    // One byte at a time splits frames everywhere, even inside the length field; the results must
    // match the whole-buffer read.
    TDebugFrameReader trickle;
    QStringList lst;
    for (char ch : bytes)
        lst += trickle.fcAppend(QByteArray(1, ch));
    QCOMPARE(lst, messages);
    QCOMPARE(trickle.IsBroken(), isBroken);
}

void TestDebugChannel::startsViewerFromSetting()
{
    // Makes StartDebugViewer launch the program this macro names.
    qputenv("PINARO_DEBUG_VIEWER", PINARO_DEBUGVIEWER_PATH);
    qint64 nPid = 0;
    // The result tells whether the viewer listens; nPid receives the id of the started process.
    const bool isListening = StartDebugViewer(&nPid);
    QVERIFY(nPid > 0);
    // Ends the viewer even when a later check fails; killed by a signal, it leaves its socket file
    // behind.
    const auto cleanup = qScopeGuard([nPid] { ::kill(pid_t(nPid), SIGTERM); });
    QVERIFY(isListening);

    // Running already: no second viewer.
    qint64 nSecondPid = -1;
    // The path already answers, so the call succeeds without launching: pid 0.
    QVERIFY(StartDebugViewer(&nSecondPid));
    QCOMPARE(nSecondPid, 0);

    QLocalSocket socket;
    socket.connectToServer(fcDebugServerName());
    QVERIFY(socket.waitForConnected(1000));
    // The connection only proves the viewer listens; it is dropped before anything is sent.
    socket.abort();
    SendDebugText(QStringLiteral("to the real viewer"));
    qunsetenv("PINARO_DEBUG_VIEWER");
}

void TestDebugChannel::viewerThatNeverListensIsNotRestarted()
{
    // The viewer ended by a signal leaves its socket file behind; wait until none answers.
    const auto isAnswering = [] {
        QLocalSocket probe;
        probe.connectToServer(fcDebugServerName());
        return probe.waitForConnected(100);
    };
    // Waits until the viewer from the previous case no longer answers, so the failed start below
    // isn't masked.
    QTRY_VERIFY_WITH_TIMEOUT(!isAnswering(), 5000);
    // /bin/true exits without listening, so StartDebugViewer returns false but still reports the
    // pid it started.
    qputenv("PINARO_DEBUG_VIEWER", "/bin/true");
    qint64 nPid = 0;
    QVERIFY(!StartDebugViewer(&nPid));
    QVERIFY(nPid > 0);
    qint64 nAgain = -1;
    // A viewer that never listened is not launched a second time: false again, with pid 0.
    QVERIFY(!StartDebugViewer(&nAgain));
    QCOMPARE(nAgain, 0);
    // Sending with no listener must still return.
    SendDebugText(QStringLiteral("still silent"));
    qunsetenv("PINARO_DEBUG_VIEWER");
}

QTEST_MAIN(TestDebugChannel)
#include "tst_debugchannel.moc"

/*
 * Runs TfrmDebugInformation inside the test process and feeds it through the program's own
 * SendDebugText and DebugAssertHandler. XDG_RUNTIME_DIR points at a temporary directory, so the
 * window's socket sits there. Each case builds its own window, calls fcListen, and uses QTRY_
 * checks so the event loop can deliver the lines.
 */
#include "NQDebugManager.h"
#include "TfrmDebugInformation.h"

#include <QListWidget>
#include <QLocalSocket>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The viewer's window in-process, fed by the program's real sending side.
class TestDebugViewer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listsReceivedLines();
    void secondViewerRefuses();
    void brokenSenderIsDropped();

private:
    QTemporaryDir FRuntimeDir;
};

void TestDebugViewer::initTestCase()
{
    QVERIFY(FRuntimeDir.isValid());
    qputenv("XDG_RUNTIME_DIR", FRuntimeDir.path().toLocal8Bit());
    qunsetenv("PINARO_DEBUG_VIEWER");
}

void TestDebugViewer::listsReceivedLines()
{
    TfrmDebugInformation frm;
    QVERIFY(frm.fcListen());
    SendDebugText(QStringLiteral("첫 줄"));
    DebugAssertHandler(QStringLiteral("x"), QStringLiteral("D:\\src\\Unit1.pas"), 12);
    QTRY_COMPARE(frm.lstLines->count(), 2);
    // Each line holds a prefix, then two spaces, then the text.
    QVERIFY(frm.lstLines->item(0)->text().endsWith(QStringLiteral("  첫 줄")));
    QVERIFY(frm.lstLines->item(1)->text().endsWith(QStringLiteral("  x (Unit1.pas, line 12)")));
    QTest::mouseClick(frm.btnClear, Qt::LeftButton);
    QCOMPARE(frm.lstLines->count(), 0);
}

void TestDebugViewer::secondViewerRefuses()
{
    TfrmDebugInformation first;
    QVERIFY(first.fcListen());
    TfrmDebugInformation second;
    QString strError;
    // Fails while the first window holds the name, and explains why in strError.
    QVERIFY(!second.fcListen(&strError));
    QVERIFY(!strError.isEmpty());
    SendDebugText(QStringLiteral("to the first"));
    QTRY_COMPARE(first.lstLines->count(), 1);
}

void TestDebugViewer::brokenSenderIsDropped()
{
    TfrmDebugInformation frm;
    QVERIFY(frm.fcListen());
    QLocalSocket bad;
    bad.connectToServer(fcDebugServerName());
    QVERIFY(bad.waitForConnected(1000));
    // The odd 3-byte body breaks the stream, so the valid frame behind it is never listed.
    bad.write(QByteArray("\x03\0\0\0abc", 7) + fcEncodeDebugFrame(QStringLiteral("lost")));
    // The viewer drops the broken connection.
    QTRY_COMPARE(bad.state(), QLocalSocket::UnconnectedState);
    // Other senders still reach the viewer afterwards, and only their line is listed.
    SendDebugText(QStringLiteral("after"));
    QTRY_COMPARE(frm.lstLines->count(), 1);
    QVERIFY(frm.lstLines->item(0)->text().endsWith(QStringLiteral("after")));
}

QTEST_MAIN(TestDebugViewer)
#include "tst_debugviewer.moc"

/*
 * Tests that WriteLog shows a QMessageBox only for the *Message log types, with a caption, text,
 * icon and single button chosen by type, and still stores one entry per call. A
 * TMessageBoxWatcher, started before each WriteLog, records and closes the boxes while the call
 * runs. Its callback reads the entry count of GetLogForm(), which shows that the box comes before
 * the entry is stored.
 */
#include "TLogTreeView.h"
#include "TMessageBoxWatcher.h"
#include "TfrmLog.h"

#include <QToolButton>
#include <QtTest>

// The "Message" log types show a real message box; the test finds it among the top-level
// widgets, reads it and closes it with its button.
class TestLogMessages : public QObject
{
    Q_OBJECT
private slots:
    void boxPerType_data();
    void boxPerType();
    void pauseKeepsBoxes();

private:
    // Static, so its address converts to the std::function the watcher takes.
    static int entryCount() { return GetLogForm()->EntryCount(); }
};

void TestLogMessages::boxPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("hasBox");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    const QString none;
    // Error, warning and confirmation boxes append the code in parentheses, even 0; OK and
    // information boxes show the text alone.
    QTest::newRow("OK") << int(NQLogOK) << 0 << false << none << none << 0;
    QTest::newRow("OK message") << int(NQLogOKMessage) << 5 << true << "확인"
                                << "Disk full" << int(QMessageBox::Information);
    QTest::newRow("error") << int(NQLogError) << -5786 << false << none << none << 0;
    QTest::newRow("error message") << int(NQLogErrorMessage) << -5786 << true << "오류"
                                   << "Disk full (-5786)" << int(QMessageBox::Critical);
    QTest::newRow("warning") << int(NQLogWarning) << 7 << false << none << none << 0;
    QTest::newRow("warning message") << int(NQLogWarningMessage) << 7 << true << "경고"
                                     << "Disk full (7)" << int(QMessageBox::Warning);
    QTest::newRow("information") << int(NQLogInfomation) << 1 << false << none << none << 0;
    QTest::newRow("information message") << int(NQLogInfomationMessage) << 1 << true << "정보"
                                         << "Disk full" << int(QMessageBox::Information);
    QTest::newRow("confirmation") << int(NQLogConfirmation) << 0 << false << none << none << 0;
    QTest::newRow("confirmation message") << int(NQLogConfirmationMessage) << 0 << true << "확인"
                                          << "Disk full (0)" << int(QMessageBox::Question);
}

void TestLogMessages::boxPerType()
{
    QFETCH(int, type);
    QFETCH(int, code);
    QFETCH(bool, hasBox);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, icon);
    GetLogForm()->ClearEntries();
    // Created before WriteLog, so its timer already runs when the modal box opens.
    TMessageBoxWatcher watcher(&TestLogMessages::entryCount);

    // WriteLog returns false for every type in this table, whether or not a box appears.
    QCOMPARE(WriteLog(TNQLogType(type), code, QStringLiteral("Disk full")), false);
    QTest::qWait(100); // a stray box would show up here

    QCOMPARE(GetLogForm()->EntryCount(), 1);
    QCOMPARE(int(GetLogForm()->Entry(0).fType), type);
    QCOMPARE(GetLogForm()->Entry(0).fErrorCode, code);
    if (!hasBox) {
        QVERIFY(watcher.lstSeen.isEmpty());
        return;
    }
    QCOMPARE(watcher.lstSeen.size(), 1);
    const auto &seen = watcher.lstSeen.first();
    QCOMPARE(seen.strCaption, caption);
    QCOMPARE(seen.strText, text);
    QCOMPARE(int(seen.icon), icon);
    // A single button, which the watcher clicks to close the box.
    QCOMPARE(seen.lstButtons, QStringList{QStringLiteral("확인")});
    QCOMPARE(seen.nEntriesWhenShown, 0); // the box comes before the entry is listed
}

void TestLogMessages::pauseKeepsBoxes()
{
    TfrmLog *frmLog = GetLogForm();
    frmLog->ClearEntries();
    WriteLog(NQLogOK, 0, QStringLiteral("one"));
    WriteLog(NQLogOK, 0, QStringLiteral("two"));
    frmLog->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmLog));
    frmLog->vstLog->setCurrentIndex(frmLog->vstLog->model()->index(0, 0));
    // Pauses the list: the next entry is not stored, but its box must still appear.
    QTest::mouseClick(frmLog->btnPause, Qt::LeftButton);

    TMessageBoxWatcher watcher(&TestLogMessages::entryCount);
    QCOMPARE(WriteLog(NQLogWarningMessage, 7, QStringLiteral("Disk full")), false);
    // No wait is needed: the box is modal, so it is seen and closed before WriteLog returns.
    QCOMPARE(watcher.lstSeen.size(), 1);
    QCOMPARE(watcher.lstSeen.first().strText, QStringLiteral("Disk full (7)"));
    // Still two entries, because the paused list dropped the new one.
    QCOMPARE(frmLog->EntryCount(), 2);
    // Focus still moves to the last entry, even though the new entry was dropped.
    QCOMPARE(frmLog->FocusedEntry(), 1);

    // Leaves the shared window playing and hidden.
    QTest::mouseClick(frmLog->btnPlay, Qt::LeftButton);
    frmLog->hide();
}

QTEST_MAIN(TestLogMessages)
#include "tst_logmessages.moc"

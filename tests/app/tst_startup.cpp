// Start-up in the test desktop: the stored memos come back as they were left, and the one that
// ends up with the keyboard is the last shown, as if each had taken it in turn.
#include "TNQRichEdit.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QApplication>
#include <QTest>

#include "NQTestFiles.h"
#include "TTestProgram.h"

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void lastShownMemoHasTheFocus();
};

void TestStartup::lastShownMemoHasTheFocus()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    TTestProgram program;
    QByteArray list = "<MemoList>";
    for (const char *memo :
         {"A\" Visible=\"true", "B\" Visible=\"true", "C\" Visible=\"true", "D\" Visible=\"false"})
        list += QByteArray("<Memo CreateDateTime=\"1") + memo[0] + "\" Caption=\"" + memo +
                "\"><FormInfo Left=\"" + QByteArray::number(100 * (memo[0] - 'A')) +
                "\" Top=\"100\" Width=\"200\" Height=\"120\"/></Memo>";
    NQTestFiles::writeFile(program.data("nqmemo.xml"), list + "</MemoList>");
    auto main = TTestProgram::start();
    QCOMPARE(main->MemoCount(), 4);
    TfrmMemo *last = main->Memo(2)->frmMemo;
    QVERIFY(last);
    QVERIFY(!main->Memo(3)->frmMemo);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), last, 10000);
    QCOMPARE(QApplication::focusWidget(), last->rve());
    // The others keep their editor as the place the keyboard goes once they are activated.
    for (int i = 0; i < 2; ++i) {
        TfrmMemo *memo = main->Memo(i)->frmMemo;
        QVERIFY(memo && memo->isVisible());
        QCOMPARE(memo->focusWidget(), memo->rve());
        memo->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), memo->rve());
    }
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

// Earlier versions the way a person brings one back, through the X server: Latin and Hangul
// typed as real keys (Hangul composed by a real ibus-hangul input method), the program's
// clock moved past the interval, the text selected and typed over, "이전 버전 보기..." opened
// from the memo's menu with the pointer, and Enter. The main controller runs in this process
// so that its clock can be set; the keys and clicks come from outside.
#include "TNQMemoDocumentFile.h"
#include "TNQRichEdit.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TfrmMemoVersions.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

#include "NQTestFiles.h"
#include "NQTestInputMethod.h"
#include "NQTestX11.h"
#include "TMockClock.h"
#include "TTestProgram.h"

namespace {
NQTestInputMethod::TSession gInputMethod;

using NQTestX11::xdotool;

QString savedText(const QString &APath)
{
    QTextDocument doc;
    return TNQMemoDocumentFile::fcLoadFromFile(&doc, APath) ? doc.toPlainText() : QString();
}

void clickAt(const QPoint &AGlobal, const char *AButton)
{
    xdotool({"mousemove", "--sync", QString::number(AGlobal.x()), QString::number(AGlobal.y()),
             "click", AButton});
}
} // namespace

class TestVersionsAppX : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void typeOverAndRestore();
};

void TestVersionsAppX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X test desktop");
    if (!gInputMethod.strError.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no input method here: ") + gInputMethod.strError));
}

void TestVersionsAppX::cleanupTestCase()
{
    NQTestInputMethod::stop(PINARO_IBUS_SCRIPT, gInputMethod);
}

void TestVersionsAppX::typeOverAndRestore()
{
    TMockClock clock(QDateTime(QDate(2026, 12, 14), QTime(15, 5)));
    TTestProgram program;
    NQTestFiles::writeFile(program.data("nqmemo.xml"),
                           "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"버전\" "
                           "Visible=\"true\"/></MemoList>");
    const QString content = program.data("100000000001.dat");
    std::unique_ptr<TfrmMain> main = TTestProgram::start();
    TfrmMemo *memo = main->Memo(0)->frmMemo;
    QVERIFY(memo);
    QVERIFY(QTest::qWaitForWindowExposed(memo));
    clickAt(memo->rve()->viewport()->mapToGlobal(memo->rve()->viewport()->rect().center()), "1");
    QTRY_COMPARE(QApplication::focusWidget(), memo->rve());
    QTest::qWait(300); // the input context follows the focus

    // Hangul first (the engine starts in Hangul mode), then Latin after Shift+Space.
    xdotool({"type", "--delay", "40", "dkssud "}); // 안녕 committed by the space
    xdotool({"key", "shift+space"});
    xdotool({"type", "--delay", "40", "first draft"});
    QTRY_COMPARE(memo->rve()->toPlainText(), QStringLiteral("안녕 first draft"));
    QTRY_COMPARE(savedText(content), QStringLiteral("안녕 first draft")); // saved by itself

    // Past the interval, a slip: everything selected and typed over.
    clock.advanceSecs(6 * 60);
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "--delay", "40", "gone"});
    QTRY_COMPARE(memo->rve()->toPlainText(), QStringLiteral("gone"));
    QTRY_COMPARE(savedText(content), QStringLiteral("gone"));

    // The memo's menu, opened with the right button; the entry clicked where it is drawn.
    clickAt(memo->rve()->viewport()->mapToGlobal(QPoint(20, 10)), "3");
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *entry = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("이전 버전 보기..."))
            entry = action;
    QVERIFY(entry);
    clickAt(menu->mapToGlobal(menu->actionGeometry(entry).center()), "1");
    TfrmMemoVersions *dialog = nullptr;
    QTRY_VERIFY((dialog = memo->findChild<TfrmMemoVersions *>()) && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(dialog->lstVersions->count(), 1);
    QCOMPARE(dialog->lstVersions->item(0)->text(),
             QStringLiteral("2026년 12월 14일 오후 3시 05분  안녕 first draft"));
    QCOMPARE(dialog->edtPreview->toPlainText(), QStringLiteral("안녕 first draft"));
    QTest::qWait(200);
    NQTestX11::run("import", {"-window", "root", PINARO_SHOTS_DIR "/versions-dialog.png"});
    xdotool({"key", "Return"});

    // Back in the memo and in its file; the text it replaced became a version itself.
    QTRY_COMPARE(memo->rve()->toPlainText(), QStringLiteral("안녕 first draft"));
    QTRY_COMPARE(savedText(content), QStringLiteral("안녕 first draft"));
    memo->rve()->document()->undo();
    QCOMPARE(memo->rve()->toPlainText(), QStringLiteral("gone")); // one undo step
    main.reset();
}

int main(int argc, char **argv)
{
    gInputMethod = NQTestInputMethod::start(PINARO_IBUS_SCRIPT);
    QApplication app(argc, argv);
    TestVersionsAppX test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_versionsapp_x.moc"

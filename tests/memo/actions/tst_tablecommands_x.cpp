// The table commands in the test desktop, driven by keys through the X server as a person
// drives them: a table inserted with Ctrl+T and its dialog, text typed into its cells, a row
// merged and split, the grid switched on over a borderless table beside a bordered one, and
// the memo's content file read back after the memo saved itself. Screenshots of the dialogs
// and of the memo stay in the build tree to be looked at.
#include "TNQMemoDocumentFile.h"
#include "NQMessageBox.h"
#include "NQTestDialogs.h"
#include "NQPaths.h"
#include "TNQRichEdit.h"
#include "TNQTableGeometry.h"
#include "TNQTableGridOverlay.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TrvActionsResource.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>

#include <functional>

#include "NQTestFiles.h"

namespace {
// Runs a program without blocking the event loop, so this process sees the events it causes.
void run(const QString &AProgram, const QStringList &AArgs)
{
    QProcess p;
    p.start(AProgram, AArgs);
    if (!p.waitForStarted(5000))
        return;
    QDeadlineTimer deadline(10000);
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(5);
}

void keys(const QString &AKeys)
{
    run(QStringLiteral("xdotool"),
        QStringList{"key", "--delay", "40"} + AKeys.split(' ', Qt::SkipEmptyParts));
    QTest::qWait(60);
}

void type(const QString &AText)
{
    run(QStringLiteral("xdotool"), {"type", "--delay", "30", AText});
    QTest::qWait(60);
}

void shot(const QString &AName)
{
    QTest::qWait(250);
    QDir().mkpath(PINARO_SHOTS_DIR);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(PINARO_SHOTS_DIR "/") +
                                                         AName + QStringLiteral(".png"));
}

// Presses AKeys, waits for the dialog AName, photographs it and lets AAnswer press its keys.
bool answerDialog(const QString &AKeys, const QString &AName, const std::function<void()> &AAnswer)
{
    return NQTestDialogs::answerDialog([&] { keys(AKeys); }, AName,
                                       [&] {
                                           shot(AName);
                                           AAnswer();
                                       },
                                       10000);
}

QList<QTextTable *> tables(const QTextDocument *ADoc)
{
    QList<QTextTable *> found;
    for (QTextFrame *f : ADoc->rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(f))
            found << t;
    return found;
}

// A table's cells as text: rows split by '|', cells by ' ', spans of merged cells.
QString structure(const QTextTable *ATable)
{
    QStringList rows;
    for (int r = 0; r < ATable->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < ATable->columns(); ++c) {
            const QTextTableCell cell = ATable->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextCursor in = cell.firstCursorPosition();
            in.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QString s = in.selectedText().replace(QChar::ParagraphSeparator, '/');
            if (s.isEmpty())
                s = '_';
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                s += QStringLiteral("(%1x%2)").arg(cell.rowSpan()).arg(cell.columnSpan());
            cells << s;
        }
        rows << cells.join(' ');
    }
    return rows.join('|');
}
} // namespace

class TestTableCommandsX : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tablesByKeys();

private:
    TfrmMemo *memo() const { return FMain->Memo(0)->frmMemo; }

    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FMain;
};

void TestTableCommandsX::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    QFont::insertSubstitutions(QStringLiteral("굴림"),
                               {QStringLiteral("NanumGothic"), QStringLiteral("DejaVu Sans")});
    QDir().mkpath(FDir.filePath("data"));
    qputenv("PINARO_DATA_DIR", FDir.filePath("data").toUtf8());
    NQPaths::resetDataDirectory();
    NQMessageBox::setHook(
        [](const QString &, const QString &, unsigned) { return NQMessageBox::IDNO; });
    NQTestFiles::writeFile(
        FDir.filePath("data/nqmemo.xml"),
        "<MemoList>"
        "<Memo CreateDateTime=\"100000000001\" Caption=\"표 메모\" Visible=\"true\"><FormInfo "
        "Left=\"80\" Top=\"80\" Width=\"460\" Height=\"360\" TitleBarOnTop=\"true\"/></Memo>"
        "</MemoList>");
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    QVERIFY(memo());
    QVERIFY(QTest::qWaitForWindowExposed(memo()));
}

void TestTableCommandsX::cleanupTestCase()
{
    FMain.reset();
    NQMessageBox::setHook(nullptr);
}

void TestTableCommandsX::tablesByKeys()
{
    TfrmMemo *m = memo();
    QTextEdit *editor = m->rve();
    const QPoint inText = editor->viewport()->mapToGlobal(QPoint(200, 200));
    run("xdotool", {"mousemove", QString::number(inText.x()), QString::number(inText.y())});
    run("xdotool", {"click", "1"});
    QTRY_VERIFY(m->isActiveWindow());
    QTRY_COMPARE(FMain->rvAR->Control(), editor);
    type("Tables");
    keys("Return");
    QTRY_COMPARE(editor->toPlainText(), QStringLiteral("Tables\n"));
    QTRY_VERIFY(editor->hasFocus());

    // Ctrl+T: a borderless 2 x 3 table, then text typed into its cells.
    QVERIFY(answerDialog("ctrl+t", "frmInsertTable", [] {
        keys("ctrl+a");
        type("2");
        keys("Tab ctrl+a");
        type("3");
        keys("Tab Tab Tab ctrl+a");
        type("0");
        keys("Return");
    }));
    QTRY_COMPARE(tables(editor->document()).size(), 1);
    QTextTable *plain = tables(editor->document()).at(0);
    QCOMPARE(plain->rows(), 2);
    QCOMPARE(plain->columns(), 3);
    type("one");
    keys("Right");
    type("two");
    keys("Down");
    type("five");
    QTRY_COMPARE(structure(plain), QStringLiteral("one two _|_ five _"));

    // The middle column merged (select it with Ctrl+Shift+F5, Ctrl+Alt+Shift+M), then split
    // back with its dialog. (Ctrl+Alt+F5, the row selection, is the X server's key to switch
    // to another console and never reaches a program.)
    keys("ctrl+shift+F5");
    QTRY_VERIFY(editor->textCursor().hasComplexSelection());
    keys("ctrl+alt+shift+m");
    QTRY_COMPARE(structure(plain), QStringLiteral("one two/five(2x1) _|_ _"));
    QVERIFY(answerDialog("ctrl+alt+shift+d", "frmSplitCells", [] { keys("Return"); }));
    QTRY_COMPARE(structure(plain), QStringLiteral("one two/five _|_ _ _"));

    // A bordered table below it, then the grid over the borderless one.
    keys("ctrl+End");
    QVERIFY(answerDialog("ctrl+t", "frmInsertTable", [] {
        keys("ctrl+a");
        type("2");
        keys("Tab ctrl+a");
        type("2");
        keys("Tab Tab Tab ctrl+a");
        type("1");
        keys("Return");
    }));
    QTRY_COMPARE(tables(editor->document()).size(), 2);
    type("lined");
    QVERIFY(!TNQTableGridOverlay::fcIsShown(editor));
    keys("ctrl+alt+shift+v");
    QTRY_VERIFY(TNQTableGridOverlay::fcIsShown(editor));
    shot("memo-tables-with-grid");
    QVERIFY(answerDialog("ctrl+alt+shift+t", "frmTableProperties", [] { keys("Escape"); }));

    // The mouse drags the line between the bordered table's columns 50 pixels left.
    QTextTable *lined = tables(editor->document()).at(1);
    const QList<qreal> xs = TNQTableGeometry::fcColumnEdges(lined);
    const QList<qreal> ys = TNQTableGeometry::fcRowEdges(lined);
    const QPoint from = editor->viewport()->mapToGlobal(
        QPoint(qRound(xs[1]), int(ys[1]) - editor->verticalScrollBar()->value() - 4));
    run("xdotool", {"mousemove", QString::number(from.x()), QString::number(from.y())});
    QTest::qWait(100);
    run("xdotool", {"mousedown", "1"});
    for (int i = 1; i <= 10; ++i) {
        run("xdotool", {"mousemove", QString::number(from.x() - 5 * i), QString::number(from.y())});
        QTest::qWait(20);
    }
    shot("memo-column-sizing");
    run("xdotool", {"mouseup", "1"});
    QTRY_VERIFY(qAbs(TNQTableGeometry::fcColumnEdges(lined)[1] - (xs[1] - 50)) <= 3);
    QVERIFY(!editor->textCursor().hasSelection());

    // Whatever the memo saved is what it shows, merged-and-split cells and all.
    const QString file = FDir.filePath("data/100000000001.dat");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), 10000);
    QTest::qWait(3500);
    QTextDocument stored;
    QVERIFY(TNQMemoDocumentFile::fcLoadFromFile(&stored, file));
    const QList<QTextTable *> storedTables = tables(&stored);
    QCOMPARE(storedTables.size(), 2);
    QCOMPARE(structure(storedTables.at(0)), QStringLiteral("one two/five _|_ _ _"));
    QCOMPARE(structure(storedTables.at(1)), QStringLiteral("lined _|_ _"));
    QCOMPARE(storedTables.at(1)->format().border(), 1.0);
    keys("ctrl+alt+shift+v");
    QTRY_VERIFY(!TNQTableGridOverlay::fcIsShown(editor));

    // The delete keys of the table commands win over the editor's own meaning of them in a
    // table (delete word, cut), and keep it outside.
    keys("ctrl+Home Down Down");
    QTRY_COMPARE(editor->textCursor().currentTable(), plain);
    keys("ctrl+Delete");
    QTRY_COMPARE(plain->rows(), 1);
    QCOMPARE(plain->columns(), 3);
    keys("shift+Delete");
    QTRY_COMPARE(plain->columns(), 2);
    QCOMPARE(plain->rows(), 1);
    // The arrow keys with Ctrl+Alt+Shift insert beside the caret.
    keys("ctrl+Home Down Down");
    keys("ctrl+alt+shift+Right ctrl+alt+shift+Down");
    QTRY_COMPARE(plain->columns(), 3);
    QTRY_COMPARE(plain->rows(), 2);
    keys("ctrl+Home ctrl+Delete");
    QTRY_COMPARE(editor->document()->firstBlock().text(), QString());
    QCOMPARE(tables(editor->document()).size(), 2);
}

QTEST_MAIN(TestTableCommandsX)
#include "tst_tablecommands_x.moc"

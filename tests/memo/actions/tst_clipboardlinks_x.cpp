// The clipboard, links and drags in the test desktop, driven as a person drives them: the
// clipboard through xclip between another program and the memos, Ctrl+click on a link, and
// drags from memo to memo with xdotool, one ended by Escape.
#include "TMemoScreenFixture.h"

#include "TMemoPopupMenu.h"
#include "TNQMemoDocumentFile.h"
#include "TNQRichClipboard.h"
#include "TNQRichEdit.h"

#include <QBuffer>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTextFrame>
#include <QTextTable>

namespace {
// Runs a program without blocking the event loop, so this process sees the events it causes.
QByteArray run(const QString &AProgram, const QStringList &AArgs, const QByteArray &AInput = {})
{
    QProcess p;
    p.start(AProgram, AArgs);
    if (!p.waitForStarted(5000))
        return {};
    if (!AInput.isNull()) {
        p.write(AInput);
        p.closeWriteChannel();
    }
    QDeadlineTimer deadline(10000);
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(5);
    return p.readAllStandardOutput();
}

// One xdotool run for a whole drag: a drag runs its own event loop inside the press, so the
// steps cannot come one program call at a time from here.
QStringList dragSteps(const QPoint &AFrom, const QPoint &ATo, int ASteps, bool AisEscape)
{
    QStringList args{"mousemove", QString::number(AFrom.x()), QString::number(AFrom.y()),
                     "mousedown", "1"};
    for (int i = 1; i <= ASteps; ++i) {
        const QPoint p = AFrom + (ATo - AFrom) * i / ASteps;
        args << "sleep"
             << "0.03"
             << "mousemove" << QString::number(p.x()) << QString::number(p.y());
    }
    if (AisEscape)
        args << "sleep"
             << "0.1"
             << "key"
             << "Escape";
    args << "sleep"
         << "0.1"
         << "mouseup"
         << "1";
    return args;
}
} // namespace

class TestClipboardLinksX : public TMemoScreenFixture
{
    Q_OBJECT
private slots:
    void clipboardThroughX();
    void ctrlClickFollowsLink();
    void dragEndedByEscapeLeavesKeysWorking();
};

void TestClipboardLinksX::clipboardThroughX()
{
    TfrmMemo *a = memo(0);
    TfrmMemo *b = memo(1);
    // Only a picture on the clipboard, from another program: paste is offered and works.
    const QString png = FDir.filePath("red.png");
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(png);
    run("xclip", {"-selection", "clipboard", "-t", "image/png", "-i", png});
    QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
    focusMemo(b);
    b->rve()->clear();
    openMenu(b);
    const QRect edit = b->popMemo()->actionGeometry(b->popMemo()->mnuEdit->menuAction());
    xdotool({"mousemove", QString::number(b->popMemo()->mapToGlobal(edit.center()).x()),
             QString::number(b->popMemo()->mapToGlobal(edit.center()).y())});
    QTRY_VERIFY(b->popMemo()->mnuEdit->isVisible());
    QVERIFY(b->popMemo()->mnuPaste->isEnabled());
    shot("menu-paste-picture");
    keys("Escape Escape");
    keys("ctrl+v");
    QTRY_VERIFY(b->rve()->toHtml().contains("pinaro-image:"));

    // A copy offers HTML and our own format to other programs.
    focusMemo(a);
    a->rve()->setHtml("<p>copy <b>this</b></p>");
    keys("ctrl+a ctrl+c");
    QTest::qWait(200);
    const QByteArray targets = run("xclip", {"-o", "-selection", "clipboard", "-t", "TARGETS"});
    QVERIFY2(targets.contains("text/html"), targets.constData());
    QVERIFY(targets.contains(TNQRichClipboard::strNativeFormat.toLatin1()));
    const QByteArray html = run("xclip", {"-o", "-selection", "clipboard", "-t", "text/html"});
    QVERIFY2(html.contains("font-weight:700") || html.contains("font-weight:600"),
             html.constData());

    // Memo to memo through the X clipboard: a table and a picture come along.
    QTextCursor c(a->rve()->document());
    c.movePosition(QTextCursor::End);
    QTextTable *table = c.insertTable(2, 3);
    table->cellAt(1, 2).firstCursorPosition().insertText("cell");
    QTextImageFormat pic;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    pic.setName(TNQMemoDocumentFile::fcAddImage(a->rve()->document(), bytes));
    c.movePosition(QTextCursor::End);
    c.insertImage(pic);
    keys("ctrl+a ctrl+c");
    focusMemo(b);
    b->rve()->clear();
    keys("ctrl+v");
    QTRY_VERIFY(!b->rve()->document()->rootFrame()->childFrames().isEmpty());
    QVERIFY(qobject_cast<QTextTable *>(b->rve()->document()->rootFrame()->childFrames().first()));
    QVERIFY(b->rve()->toHtml().contains("pinaro-image:"));
    shot("clipboard-memo-to-memo");
}

void TestClipboardLinksX::ctrlClickFollowsLink()
{
    TfrmMemo *a = memo(0);
    focusMemo(a);
    a->rve()->setHtml("<p><a href='https://example.org/from-x'>a web link</a></p>");
    FOpened.clear();
    QTextCursor at(a->rve()->document());
    at.setPosition(3);
    const QPoint onLink = a->rve()->viewport()->mapToGlobal(a->rve()->cursorRect(at).center());
    clickAt(onLink);
    QTest::qWait(300);
    QVERIFY(FOpened.isEmpty()); // a plain click only places the caret
    clickAt(onLink, 1, "ctrl");
    QTRY_COMPARE(FOpened.size(), 1);
    QCOMPARE(FOpened.first(), QUrl("https://example.org/from-x"));
}

void TestClipboardLinksX::dragEndedByEscapeLeavesKeysWorking()
{
    TfrmMemo *a = memo(0);
    TfrmMemo *b = memo(1);
    focusMemo(a);
    a->rve()->setPlainText("drag me somewhere");
    a->rve()->selectAll();
    b->rve()->setPlainText("target");
    QTextCursor inside(a->rve()->document());
    inside.setPosition(3);
    const QPoint from = a->rve()->viewport()->mapToGlobal(a->rve()->cursorRect(inside).center());
    const QPoint to = inText(b, 100, 60);
    QProcess escaped;
    escaped.start("xdotool", dragSteps(from, to, 20, true));
    QTRY_VERIFY_WITH_TIMEOUT(escaped.state() == QProcess::NotRunning, 10000);
    QTest::qWait(400);
    QCOMPARE(b->rve()->toPlainText(), QStringLiteral("target")); // nothing dropped
    // Neither the pointer nor the keyboard stays taken: a click and typing reach memo B.
    focusMemo(b);
    b->rve()->moveCursor(QTextCursor::End);
    xdotool({"type", "!"});
    QTRY_COMPARE(b->rve()->toPlainText(), QStringLiteral("target!"));
    // A fast drag (three jumps, no pauses) ends with the button: nothing stays taken.
    QStringList fast = dragSteps(from, to, 3, false);
    fast.removeAll(QStringLiteral("sleep"));
    fast.removeAll(QStringLiteral("0.03"));
    fast.removeAll(QStringLiteral("0.1"));
    QProcess quick;
    quick.start("xdotool", fast);
    QTRY_VERIFY_WITH_TIMEOUT(quick.state() == QProcess::NotRunning, 10000);
    QTest::qWait(400);
    focusMemo(b);
    b->rve()->setPlainText("target");
    b->rve()->moveCursor(QTextCursor::End);
    xdotool({"type", "#"});
    QTRY_COMPARE(b->rve()->toPlainText(), QStringLiteral("target#"));
    // A whole drag in small steps copies the text over (between windows a drag copies).
    focusMemo(a);
    a->rve()->setPlainText("drag me somewhere"); // the fast drag may have moved it
    a->rve()->selectAll();
    QProcess dropped;
    dropped.start("xdotool", dragSteps(from, to, 30, false));
    QTRY_VERIFY_WITH_TIMEOUT(dropped.state() == QProcess::NotRunning, 10000);
    QTRY_VERIFY(b->rve()->toPlainText().contains("drag me somewhere"));
    focusMemo(b);
    b->rve()->moveCursor(QTextCursor::End);
    xdotool({"type", "?"});
    QTRY_VERIFY(b->rve()->toPlainText().endsWith("?"));
}

QTEST_MAIN(TestClipboardLinksX)
#include "tst_clipboardlinks_x.moc"

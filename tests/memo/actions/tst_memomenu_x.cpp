// The memo menu and its commands in the test desktop, driven as a person drives them: right
// clicks and keys through the X server, the clipboard through xclip, screenshots of the whole
// menu and of every dialog (kept in the build tree to be looked at).
#include "NQTestDialogs.h"
#include "NQTestTimers.h"
#include "TNQDocumentBackground.h"
#include "TMemoStorage.h"
#include "TNQMemoDocumentFile.h"
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TMemoDocToolsMenu.h"
#include "TMemoPopupMenu.h"
#include "TNQColorButton.h"
#include "TNQRichClipboard.h"
#include "TNQRichEdit.h"
#include "TRVStyle.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TfrmParaBorder.h"
#include "TrvActionsResource.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QTranslator>
#include <QWidgetAction>

#include "NQTestFiles.h"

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

void xdotool(const QStringList &AArgs)
{
    run(QStringLiteral("xdotool"), AArgs);
    QTest::qWait(60);
}

void clickAt(const QPoint &AAt, int AButton = 1, const QString &AModifier = QString())
{
    xdotool({"mousemove", QString::number(AAt.x()), QString::number(AAt.y())});
    if (!AModifier.isEmpty())
        xdotool({"keydown", AModifier});
    xdotool({"click", QString::number(AButton)});
    if (!AModifier.isEmpty())
        xdotool({"keyup", AModifier});
}

void keys(const QString &AKeys)
{
    xdotool(QStringList{"key", "--delay", "40"} + AKeys.split(' ', Qt::SkipEmptyParts));
}

void shot(const QString &AName)
{
    QTest::qWait(250);
    QDir().mkpath(PINARO_SHOTS_DIR);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(PINARO_SHOTS_DIR "/") +
                                                         AName + QStringLiteral(".png"));
}

// Dark pixels in a part of the screen: the ink of text.
int inkIn(const QRect &AArea)
{
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int n = 0;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++n;
    return n;
}

QWidget *visibleDialog(const QString &AName)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->objectName() == AName || w->inherits(qPrintable(AName))))
            return w;
    return nullptr;
}
} // namespace

class TestMemoMenuX : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void commandKeysWorkOnScreen();
    void typingGoesOnAfterADialog();
    void wholeMenuAndSubmenus();
    void dialogs_data();
    void dialogs();
    void menuFieldsBehave();
    void clipboardThroughX();
    void ctrlClickFollowsLink();
    void dragEndedByEscapeLeavesKeysWorking();
    void traySubmenusOpenBeside();
    void commandsShowOnScreen();
    void memoKeys();
    void menuFollowsTheMemoRightClicked();

public slots:
    void openUrl(const QUrl &AUrl) { FOpened << AUrl; }

private:
    TfrmMemo *memo(int AIndex) const { return FMain->Memo(AIndex)->frmMemo; }
    QPoint inText(TfrmMemo *AMemo, int AX = 40, int AY = 40) const
    {
        return AMemo->rve()->viewport()->mapToGlobal(QPoint(AX, AY));
    }
    void focusMemo(TfrmMemo *AMemo);
    void openMenu(TfrmMemo *AMemo);

    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FMain;
    QStringList FMessages;
    QList<QUrl> FOpened;
};

void TestMemoMenuX::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    // Qt's own dialogs (the colour dialog) speak Korean, as in the program.
    auto *korean = new QTranslator(qApp);
    if (korean->load(QLocale(QLocale::Korean), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(korean);
    // The program's own font choices for the names stored memos use.
    QFont::insertSubstitutions(QStringLiteral("굴림"),
                               {QStringLiteral("NanumGothic"), QStringLiteral("DejaVu Sans")});
    QDir().mkpath(FDir.filePath("data"));
    qputenv("PINARO_DATA_DIR", FDir.filePath("data").toUtf8());
    NQPaths::resetDataDirectory();
    NQMessageBox::setHook([this](const QString &AText, const QString &, unsigned) {
        FMessages << AText;
        return NQMessageBox::IDNO;
    });
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    NQTestFiles::writeFile(
        FDir.filePath("data/nqmemo.xml"),
        "<MemoList>"
        "<Memo CreateDateTime=\"100000000001\" Caption=\"메모 가\" Visible=\"true\"><FormInfo "
        "Left=\"60\" Top=\"60\" Width=\"420\" Height=\"300\" TitleBarOnTop=\"true\"/></Memo>"
        "<Memo CreateDateTime=\"100000000002\" Caption=\"메모 나\" Visible=\"true\"><FormInfo "
        "Left=\"760\" Top=\"60\" Width=\"420\" Height=\"300\" TitleBarOnTop=\"true\"/></Memo>"
        "</MemoList>");
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    QVERIFY(memo(0) && memo(1));
    QVERIFY(QTest::qWaitForWindowExposed(memo(0)));
    QVERIFY(QTest::qWaitForWindowExposed(memo(1)));
}

void TestMemoMenuX::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    FMain.reset();
    NQMessageBox::setHook(nullptr);
}

void TestMemoMenuX::focusMemo(TfrmMemo *AMemo)
{
    clickAt(inText(AMemo, 200, 200));
    QTRY_VERIFY(AMemo->isActiveWindow());
    QTRY_COMPARE(FMain->rvAR->Control(), AMemo->rve());
}

void TestMemoMenuX::openMenu(TfrmMemo *AMemo)
{
    clickAt(inText(AMemo, 120, 60), 3);
    QTRY_VERIFY(AMemo->popMemo()->isVisible());
}

void TestMemoMenuX::commandKeysWorkOnScreen()
{
    TfrmMemo *a = memo(0);
    focusMemo(a);
    xdotool({"type", "--delay", "20", "Plain words here"});
    QTRY_COMPARE(a->rve()->toPlainText(), QStringLiteral("Plain words here"));
    const QRect line(a->rve()->viewport()->mapToGlobal(QPoint(0, 0)), QSize(200, 24));
    const int before = inkIn(line);
    keys("ctrl+a ctrl+b");
    QTRY_VERIFY(a->rve()->textCursor().charFormat().fontWeight() == QFont::Bold);
    keys("End"); // the selection's colours would hide the ink
    QTest::qWait(200);
    shot("keys-bold");
    QVERIFY2(inkIn(line) > before * 11 / 10,
             qPrintable(QStringLiteral("ink %1 -> %2").arg(before).arg(inkIn(line))));
    // Ctrl+2 centres the paragraph; Ctrl+Shift+Z brings back what Ctrl+Z took.
    keys("ctrl+2");
    QTRY_COMPARE(a->rve()->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
    keys("ctrl+z");
    QTRY_VERIFY(!(a->rve()->textCursor().blockFormat().alignment() & Qt::AlignHCenter));
    keys("ctrl+shift+z");
    QTRY_COMPARE(a->rve()->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
    // The change arms the save; fired, it reaches the content file.
    QTRY_VERIFY(a->Storage()->SaveTimer()->isActive());
    QVERIFY(NQTestTimers::fire(a->Storage()->SaveTimer()));
    QTRY_VERIFY(!a->IsModified());
    QTextDocument stored;
    QVERIFY(TNQMemoDocumentFile::fcLoadFromFile(&stored, FDir.filePath("data/100000000001.dat")));
    QCOMPARE(stored.begin().charFormat().fontWeight() == QFont::Bold ||
                 QTextCursor(stored.begin()).charFormat().fontWeight() == QFont::Bold ||
                 stored.begin().begin().fragment().charFormat().fontWeight() == QFont::Bold,
             true);
}

void TestMemoMenuX::wholeMenuAndSubmenus()
{
    TfrmMemo *a = memo(0);
    focusMemo(a);
    openMenu(a);
    shot("menu");
    TMemoDocToolsMenu *tools = a->popMemo()->DocTools;
    const QList<std::pair<QMenu *, const char *>> subs = {
        {tools->mnuEdit, "edit"},           {tools->mnuFont, "font"},
        {tools->mnuParagraph, "paragraph"}, {tools->mnuFormat, "background"},
        {tools->mnuTable, "table"},         {tools->mnuInsert, "insert"},
        {tools->mnuStandard, "print"}};
    for (const auto &entry : subs) {
        QMenu *sub = entry.first; // not a structured binding: clang 14 cannot capture those
        const char *name = entry.second;
        const QRect r = a->popMemo()->actionGeometry(sub->menuAction());
        xdotool({"mousemove", QString::number(a->popMemo()->mapToGlobal(r.center()).x()),
                 QString::number(a->popMemo()->mapToGlobal(r.center()).y())});
        QTRY_VERIFY(sub->isVisible());
        shot(QStringLiteral("menu-") + QString::fromLatin1(name));
    }
    keys("Escape Escape");
    QTRY_VERIFY(!a->popMemo()->isVisible());
}

void TestMemoMenuX::dialogs_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("find") << "ctrl+f"
                          << "frmFindReplace";
    QTest::newRow("replace") << "ctrl+h"
                             << "frmFindReplace";
    QTest::newRow("font") << "ctrl+alt+f"
                          << "frmFontEx";
    QTest::newRow("paragraph") << "ctrl+alt+p"
                               << "frmParagraph";
    QTest::newRow("paragraph border") << "ctrl+alt+b"
                                      << "frmParaBorder";
    QTest::newRow("bullets and numbering") << "ctrl+alt+l"
                                           << "frmParaList";
    QTest::newRow("fill colour") << "ctrl+alt+o"
                                 << "frmFillColor";
    QTest::newRow("background") << "ctrl+alt+g"
                                << "frmBackground";
    QTest::newRow("character case") << "ctrl+alt+shift+k"
                                    << "frmCharCase";
    QTest::newRow("paste special") << "ctrl+alt+q"
                                   << "frmPasteAs";
    QTest::newRow("text colour") << "ctrl+alt+c"
                                 << "QColorDialog";
}

void TestMemoMenuX::dialogs()
{
    QFETCH(QString, keys);
    QFETCH(QString, dialog);
    QGuiApplication::clipboard()->setText(QStringLiteral("something to paste"));
    TfrmMemo *a = memo(0);
    focusMemo(a);
    // A modal dialog runs its own loop inside the key press: it is photographed and closed
    // from there.
    bool isSeen = false;
    const QString name =
        QStringLiteral("dialog-") + QString(QTest::currentDataTag()).replace(' ', '-');
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!visibleDialog(dialog))
            return;
        poll.stop();
        isSeen = true;
        shot(name);
        ::keys("Escape");
    });
    poll.start(50);
    ::keys(keys);
    QTRY_VERIFY2(isSeen, qPrintable(dialog));
    QTRY_VERIFY(!visibleDialog(dialog));
}

void TestMemoMenuX::menuFieldsBehave()
{
    TfrmMemo *a = memo(0);
    TMemoPopupMenu *m = a->popMemo();
    focusMemo(a);
    // Enter in "투명도 설정" accepts the value; it does not switch translucency off.
    m->mnuUseAlphaBlend->setChecked(false);
    openMenu(a);
    const QRect alpha = m->actionGeometry(m->mnuAlphaBlend->menuAction());
    clickAt(m->mapToGlobal(alpha.center()));
    QTRY_VERIFY(m->mnuAlphaBlend->isVisible());
    const QPoint field = m->edtAlphaBlend->mapToGlobal(m->edtAlphaBlend->rect().center());
    clickAt(field);
    keys("ctrl+a");
    xdotool({"type", "200"});
    keys("Return");
    QTRY_VERIFY(!m->isVisible());
    QCOMPARE(m->edtAlphaBlend->value(), 200);
    QVERIFY(m->mnuUseAlphaBlend->isChecked());
    m->mnuUseAlphaBlend->trigger(); // back to opaque for the screenshots
    // A click on the title field while a submenu is open goes to the field.
    openMenu(a);
    const QRect edit = m->actionGeometry(m->mnuEdit->menuAction());
    xdotool({"mousemove", QString::number(m->mapToGlobal(edit.center()).x()),
             QString::number(m->mapToGlobal(edit.center()).y())});
    QTRY_VERIFY(m->mnuEdit->isVisible());
    clickAt(m->edtMemoCaption->mapToGlobal(m->edtMemoCaption->rect().center()));
    QTest::qWait(300);
    QVERIFY(m->isVisible());
    QVERIFY(!m->mnuEdit->isVisible());
    QTRY_VERIFY(m->edtMemoCaption->hasFocus());
    shot("menu-title-field");
    keys("Escape");
    QTRY_VERIFY(!m->isVisible());
}

void TestMemoMenuX::clipboardThroughX()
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

void TestMemoMenuX::ctrlClickFollowsLink()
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

void TestMemoMenuX::dragEndedByEscapeLeavesKeysWorking()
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

void TestMemoMenuX::traySubmenusOpenBeside()
{
    // The tray menu in the corner of the screen, as its icon there opens it.
    QMenu *tray = FMain->popMain();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    tray->popup(screen.bottomRight() - QPoint(5, 5));
    QTRY_VERIFY(tray->isVisible());
    QMenu *list = FMain->mnuMemoList();
    const QPoint listAt = tray->mapToGlobal(tray->actionGeometry(list->menuAction()).center());
    xdotool({"mousemove", QString::number(listAt.x()), QString::number(listAt.y())});
    QTRY_VERIFY(list->isVisible());
    QMenu *memoMenu = FMain->Memo(0)->mi->tbxCaption;
    const QPoint memoAt = list->mapToGlobal(list->actionGeometry(memoMenu->menuAction()).center());
    xdotool({"mousemove", QString::number(memoAt.x()), QString::number(memoAt.y())});
    QTRY_VERIFY(memoMenu->isVisible());
    QTest::qWait(200);
    shot("tray-submenus");
    QVERIFY(!memoMenu->geometry().intersects(tray->geometry()));
    QVERIFY(!memoMenu->geometry().intersects(list->geometry()));
    QVERIFY(!list->geometry().intersects(tray->geometry()));
    keys("Escape Escape Escape");
    QTRY_VERIFY(!tray->isVisible());
}

void TestMemoMenuX::commandsShowOnScreen()
{
    // One memo showing what the paragraph and background commands make, for a person to
    // look at: a boxed paragraph, bullets, a page break, the paragraph marks, a picture.
    TfrmMemo *a = memo(0);
    focusMemo(a);
    TrvActionsResource *rvAR = FMain->rvAR;
    QTextEdit *e = a->rve();
    e->setPlainText("첫 단락은 상자 안에 있습니다.\n하나\n둘\n새 페이지에서 시작하는 단락");
    const auto at = [e](int ABlock) {
        QTextCursor c(e->document()->findBlockByNumber(ABlock));
        e->setTextCursor(c);
        QCoreApplication::processEvents();
    };
    at(0);
    QTimer::singleShot(0, this, [] {
        if (auto *d = qobject_cast<TfrmParaBorder *>(QApplication::activeModalWidget())) {
            d->btnBackground->SetColor(QColor(255, 245, 200));
            d->accept();
        }
    });
    rvAR->rvActionParaBorder1->trigger();
    QTextCursor two(e->document());
    two.setPosition(e->toPlainText().indexOf("하나"));
    two.setPosition(e->toPlainText().indexOf("둘") + 1, QTextCursor::KeepAnchor);
    e->setTextCursor(two);
    QCoreApplication::processEvents();
    rvAR->rvActionParaBullets1->trigger();
    QTextCursor last(e->document()->lastBlock());
    e->setTextCursor(last);
    QCoreApplication::processEvents();
    rvAR->rvActionInsertPageBreak1->trigger();
    rvAR->rvActionShowSpecialCharacters1->trigger();
    QImage tile(24, 24, QImage::Format_RGB32);
    tile.fill(QColor(230, 240, 255));
    QPainter(&tile).fillRect(0, 0, 12, 12, QColor(200, 220, 250));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    TNQDocumentBackground::pcSetPicture(e->document(), bytes);
    QTest::qWait(300);
    shot("commands-on-screen");
    QVERIFY(!e->document()->rootFrame()->childFrames().isEmpty());
    rvAR->rvActionShowSpecialCharacters1->trigger();
    TNQDocumentBackground::pcSetPicture(e->document(), {});
}

// Once a command's dialog closes, the memo has the keyboard again: what is typed next goes in.
void TestMemoMenuX::typingGoesOnAfterADialog()
{
    TfrmMemo *a = memo(0);
    focusMemo(a);
    keys("ctrl+End");
    xdotool({"type", "--delay", "20", " one"});
    QTRY_VERIFY(a->rve()->toPlainText().endsWith(QLatin1String(" one")));
    for (const char *key : {"ctrl+alt+p", "ctrl+alt+shift+k"}) {
        // The dialog runs its own loop inside the key press: it is closed from there, by a
        // real Escape through the X server.
        bool isShown = false;
        bool isClosedByKey = false;
        NQTestDialogs::onNextDialog([&isShown, &isClosedByKey](QDialog *ADialog) {
            QPointer<QDialog> dialog(ADialog);
            isShown =
                QTest::qWaitFor([dialog] { return dialog && dialog->isActiveWindow(); }, 5000);
            // Qt may call the dialog active a moment before the X server sends it the keys;
            // an Escape lost that way is sent again rather than leaving the test stuck in the
            // dialog's loop.
            for (int i = 0; i < 3 && dialog && dialog->isVisible(); ++i) {
                xdotool({"key", "Escape"});
                (void)QTest::qWaitFor([dialog] { return !dialog || !dialog->isVisible(); }, 2000);
            }
            isClosedByKey = !dialog || !dialog->isVisible();
            if (dialog && dialog->isVisible())
                dialog->reject(); // never left open: the test fails below instead
        });
        keys(QString::fromLatin1(key));
        QTRY_VERIFY(isShown);
        QVERIFY2(isClosedByKey, key);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    xdotool({"type", "--delay", "20", " two"});
    QTRY_VERIFY2(a->rve()->toPlainText().endsWith(QLatin1String(" one two")),
                 qPrintable(a->rve()->toPlainText().right(40)));
}

void TestMemoMenuX::memoKeys()
{
    TfrmMemo *b = memo(1);
    focusMemo(b);
    // F9 toggles stay-on-top; Ctrl+D asks about deleting (answered no here); Ctrl+W hides.
    const bool wasOnTop = b->popMemo()->mnuAlwayStayOnTop->isChecked();
    keys("F9");
    QTRY_COMPARE(b->popMemo()->mnuAlwayStayOnTop->isChecked(), !wasOnTop);
    keys("F9");
    QTRY_COMPARE(b->popMemo()->mnuAlwayStayOnTop->isChecked(), wasOnTop);
    const int asked = FMessages.size();
    keys("ctrl+d");
    QTRY_COMPARE(FMessages.size(), asked + 1);
    QVERIFY(FMain->Memo(1)->frmMemo);
    keys("ctrl+w");
    QTRY_VERIFY(!FMain->Memo(1)->frmMemo);
}

void TestMemoMenuX::menuFollowsTheMemoRightClicked()
{
    TfrmMemo *a = memo(0);
    FMain->pcNewMemo();
    TfrmMemo *c = FMain->Memo(2)->frmMemo;
    QVERIFY(c);
    QVERIFY(QTest::qWaitForWindowExposed(c));
    const bool isAOnTop = a->Entries().mnuAlwayStayOnTop->isChecked();
    // A's menu, by a right click: its read-only entry clicked.
    focusMemo(a);
    openMenu(a);
    TMemoPopupMenu *menu = a->popMemo();
    clickAt(menu->mapToGlobal(menu->actionGeometry(menu->mnuReadOnly).center()));
    QTRY_VERIFY(!menu->isVisible());
    QTRY_VERIFY(a->rve()->isReadOnly());
    // The keys of a memo whose menu never opened work on that memo alone.
    focusMemo(c);
    keys("F9 ctrl+alt+r");
    QTRY_VERIFY(c->Entries().mnuAlwayStayOnTop->isChecked());
    QTRY_VERIFY(c->rve()->isReadOnly());
    QCOMPARE(a->Entries().mnuAlwayStayOnTop->isChecked(), isAOnTop);
    // F12, shown beside "투명도(&A)", opens that submenu; Enter in its field takes the value.
    QCOMPARE(menu->mnuAlphaBlend->menuAction()->shortcut(), QKeySequence(Qt::Key_F12));
    keys("F12");
    QTRY_VERIFY(menu->mnuAlphaBlend->isVisible());
    shot("menu-translucency-by-f12");
    const QPoint field = menu->edtAlphaBlend->mapToGlobal(menu->edtAlphaBlend->rect().center());
    clickAt(field);
    keys("ctrl+a");
    xdotool({"type", "150"});
    keys("Return");
    QTRY_VERIFY(!menu->mnuAlphaBlend->isVisible());
    QTRY_VERIFY(c->IsAlphaBlend());
    QVERIFY(!a->IsAlphaBlend());
    // Right-clicked, the menu shows the marks and title of the memo under the pointer.
    openMenu(c);
    QVERIFY(menu->mnuAlwayStayOnTop->isChecked());
    QVERIFY(menu->mnuReadOnly->isChecked());
    QVERIFY(menu->mnuUseAlphaBlend->isChecked());
    QCOMPARE(menu->edtAlphaBlend->value(), 150);
    shot("menu-of-new-memo");
    keys("Escape");
    QTRY_VERIFY(!menu->isVisible());
    openMenu(a);
    QCOMPARE(menu->mnuAlwayStayOnTop->isChecked(), isAOnTop);
    QVERIFY(!menu->mnuUseAlphaBlend->isChecked());
    QCOMPARE(menu->edtMemoCaption->text(), QStringLiteral("메모 가"));
    QVERIFY(menu->mnuReadOnly->isChecked());
    clickAt(menu->mapToGlobal(menu->actionGeometry(menu->mnuReadOnly).center()));
    QTRY_VERIFY(!a->rve()->isReadOnly());
    QVERIFY(c->rve()->isReadOnly());
    c->Entries().mnuHide->trigger();
}

QTEST_MAIN(TestMemoMenuX)
#include "tst_memomenu_x.moc"

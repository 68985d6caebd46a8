// The memo menu and its commands in the test desktop, driven as a person drives them: right
// clicks and keys through the X server, screenshots of the whole menu and of every dialog (kept
// in the build tree to be looked at), the tray menu's submenus and the memo's own keys.
#include "TMemoScreenFixture.h"

#include "NQTestDialogs.h"
#include "NQTestTimers.h"
#include "TMemoDocToolsMenu.h"
#include "TMemoPopupMenu.h"
#include "TMemoStorage.h"
#include "TNQColorButton.h"
#include "TNQColorPalette.h"
#include "TNQFramePanel.h"
#include "TNQDocumentBackground.h"
#include "TNQMemoDocumentFile.h"
#include "TNQRichEdit.h"
#include "TfrmParaBorder.h"
#include "TrvActionsResource.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>

namespace {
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

} // namespace

class TestMemoMenuX : public TMemoScreenFixture
{
    Q_OBJECT
private slots:
    void commandKeysWorkOnScreen();
    void typingGoesOnAfterADialog();
    void wholeMenuAndSubmenus();
    void dialogs_data();
    void dialogs();
    void menuFieldsBehave();
    void fieldClicksThatNoControlTakes();
    void traySubmenusOpenBeside();
    void commandsShowOnScreen();
    void memoKeys();
    void menuFollowsTheMemoRightClicked();
};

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
        if (!NQTestDialogs::visibleDialog(dialog))
            return;
        poll.stop();
        isSeen = true;
        shot(name);
        TMemoScreenFixture::keys("Escape");
    });
    poll.start(50);
    TMemoScreenFixture::keys(keys);
    QTRY_VERIFY2(isSeen, qPrintable(dialog));
    QTRY_VERIFY(!NQTestDialogs::visibleDialog(dialog));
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

// Presses that the controls of a field leave alone (a colour swatch, the caption beside a
// spin box) reach the menu itself; the menu must neither trigger anything nor hand them back.
void TestMemoMenuX::fieldClicksThatNoControlTakes()
{
    TfrmMemo *a = memo(0);
    TMemoPopupMenu *m = a->popMemo();
    focusMemo(a);
    const auto hover = [m](QMenu *AOwner, QMenu *ASub) {
        const QPoint at = AOwner->mapToGlobal(AOwner->actionGeometry(ASub->menuAction()).center());
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
        QTRY_VERIFY(ASub->isVisible());
    };

    // The caption "투명도 설정" beside its spin box: the menu stays, nothing changes.
    const bool wasAlpha = m->mnuUseAlphaBlend->isChecked();
    openMenu(a);
    hover(m, m->mnuAlphaBlend);
    const auto *caption = m->edtAlphaBlend->parentWidget()->findChild<QLabel *>();
    QVERIFY(caption);
    clickAt(caption->mapToGlobal(caption->rect().center()));
    QTest::qWait(300); // proving that the click does nothing
    QVERIFY(m->mnuAlphaBlend->isVisible());
    QCOMPARE(m->mnuUseAlphaBlend->isChecked(), wasAlpha);
    keys("Escape Escape");
    QTRY_VERIFY(!m->isVisible());

    // A swatch of "외곽 색": the memo's border takes the colour and the menu closes.
    openMenu(a);
    hover(m, m->mnuOuter);
    hover(m->mnuOuter, m->mnuOuterColor);
    TNQColorPalette *palette = m->palOuterColor;
    const int red = 16; // "빨강"
    QCOMPARE(TNQColorPalette::fcStandardColors().at(red).strName, QStringLiteral("빨강"));
    clickAt(palette->mapToGlobal(palette->fcCellRect(red).center()));
    QTRY_COMPARE(a->pnlBack()->FrameHighlight(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(a->pnlMove()->FrameHighlight(), QColor(0xFF, 0x00, 0x00));
    QTRY_VERIFY(!m->isVisible());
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
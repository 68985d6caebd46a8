// The memo menu and its commands in the test desktop, driven as a person drives them: right
// clicks and keys through the X server, screenshots of the whole menu and of every dialog (kept
// in the build tree to be looked at), the tray menu's submenus and the memo's own keys.
#include "TMemoScreenFixture.h"

#include "NQMessageBox.h"
#include "NQTestDialogs.h"
#include "NQTestTimers.h"
#include "NQTestX11.h"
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
#include "TfrmPasteAs.h"
#include "TfrmSymbol.h"
#include "TrvActionsResource.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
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

// The window an X property of AWindow ("-root" for the root window) names; 0 for none.
WId windowProperty(const QString &AWindow, const QString &AProperty)
{
    const QStringList args = AWindow == QLatin1String("-root")
                                 ? QStringList{"-root", AProperty}
                                 : QStringList{"-id", AWindow, AProperty};
    const QString out = NQTestX11::run(QStringLiteral("xprop"), args);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("#\\s*(0x[0-9a-fA-F]+)")).match(out);
    return m.hasMatch() ? WId(m.captured(1).toULongLong(nullptr, 16)) : 0;
}

// A global point inside the text at APosition of AEditor.
QPoint atPosition(QTextEdit *AEditor, int APosition)
{
    QTextCursor at(AEditor->document());
    at.setPosition(APosition);
    return AEditor->viewport()->mapToGlobal(AEditor->cursorRect(at).center() + QPoint(2, 0));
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
    void dialogsStayWithTheirMemo_data();
    void dialogsStayWithTheirMemo();
    void rightClickKeepsCellSelection();
    void symbolsIgnoreTheCaretFormat();
    void pasteSpecialOffersTextOfHtml();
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

void TestMemoMenuX::dialogsStayWithTheirMemo_data()
{
    QTest::addColumn<QString>("keys"); // none: a Ctrl+click on a link that runs a program
    QTest::addColumn<QString>("dialog");
    QTest::newRow("find") << "ctrl+f"
                          << "frmFindReplace";
    QTest::newRow("replace") << "ctrl+h"
                             << "frmFindReplace";
    QTest::newRow("paragraph") << "ctrl+alt+p"
                               << "frmParagraph";
    QTest::newRow("text colour") << "ctrl+alt+c"
                                 << "QColorDialog";
    QTest::newRow("link question") << ""
                                   << "QMessageBox";
}

void TestMemoMenuX::dialogsStayWithTheirMemo()
{
    QFETCH(QString, keys);
    QFETCH(QString, dialog);
    TfrmMemo *a = memo(0);
    focusMemo(a);
    a->rve()->setHtml("<p>typed <a href='file:///tmp/pinaro-question.sh'>a script link</a></p>");
    // The question is the real box here, answered "아니요" by its key.
    const bool isQuestion = keys.isEmpty();
    const auto restoreHook = qScopeGuard([this] {
        NQMessageBox::setHook([this](const QString &AText, const QString &, unsigned) {
            FMessages << AText;
            return NQMessageBox::IDNO;
        });
    });
    if (isQuestion)
        NQMessageBox::setHook(nullptr);
    const QRect text(a->rve()->viewport()->mapToGlobal(QPoint(0, 0)), a->rve()->viewport()->size());
    WId nTransient = 0;
    QRect placed;
    bool isSeen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *w = NQTestDialogs::visibleDialog(dialog);
        if (!w || !w->isActiveWindow())
            return;
        poll.stop();
        isSeen = true;
        nTransient = windowProperty(QString::number(w->winId()), "WM_TRANSIENT_FOR");
        placed = w->frameGeometry();
        shot(QStringLiteral("owned-") + QString(QTest::currentDataTag()).replace(' ', '-'));
        if (isQuestion)
            xdotool({"keyup", "ctrl"}); // still held by the click that asked
        TMemoScreenFixture::keys(isQuestion ? "alt+n" : "Escape");
    });
    poll.start(50);
    if (isQuestion)
        clickAt(atPosition(a->rve(), 10), 1, "ctrl");
    else
        TMemoScreenFixture::keys(keys);
    QTRY_VERIFY2(isSeen, qPrintable(dialog));
    QTRY_VERIFY(!NQTestDialogs::visibleDialog(dialog));
    QCOMPARE(nTransient, a->winId());
    QVERIFY2(!placed.intersects(text),
             qPrintable(QStringLiteral("dialog %1,%2 %3x%4 over the text %5,%6 %7x%8")
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(placed.width())
                            .arg(placed.height())
                            .arg(text.x())
                            .arg(text.y())
                            .arg(text.width())
                            .arg(text.height())));
    // Closed, it leaves the keyboard with the memo.
    TMemoScreenFixture::keys("ctrl+End");
    xdotool({"type", "--delay", "20", " back"});
    QTRY_VERIFY2(a->rve()->toPlainText().endsWith(QLatin1String(" back")),
                 qPrintable(a->rve()->toPlainText()));
    QTRY_COMPARE(windowProperty("-root", "_NET_ACTIVE_WINDOW"), a->winId());
}

void TestMemoMenuX::rightClickKeepsCellSelection()
{
    TfrmMemo *a = memo(0);
    focusMemo(a);
    QTextEdit *e = a->rve();
    e->clear();
    QTextCursor c(e->document());
    QTextTable *table = c.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("left cell"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("right cell"));
    // Two cells selected by dragging the pointer from one into the other.
    const QPoint from = atPosition(e, table->cellAt(0, 0).firstPosition() + 1);
    const QPoint to = atPosition(e, table->cellAt(0, 1).lastPosition() - 1);
    xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())});
    xdotool({"mousedown", "1"});
    for (int i = 1; i <= 10; ++i) {
        const QPoint p = from + (to - from) * i / 10;
        xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
    }
    xdotool({"mouseup", "1"});
    QTRY_VERIFY(e->textCursor().hasComplexSelection());
    // A right click on the selection, in either cell, keeps it for the menu's commands.
    for (const QPoint &at : {to, from}) {
        clickAt(at, 3);
        TMemoPopupMenu *menu = a->popMemo();
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(e->textCursor().hasComplexSelection());
        QMenu *tableMenu = menu->DocTools->mnuTable;
        const QPoint entry =
            menu->mapToGlobal(menu->actionGeometry(tableMenu->menuAction()).center());
        xdotool({"mousemove", QString::number(entry.x()), QString::number(entry.y())});
        QTRY_VERIFY(tableMenu->isVisible());
        QAction *merge = menu->DocTools->mnuTableMergeCells;
        QTRY_VERIFY(merge->isEnabled());
        if (at == from) {
            shot("menu-merge-cells");
            clickAt(tableMenu->mapToGlobal(tableMenu->actionGeometry(merge).center()));
        } else {
            keys("Escape Escape");
        }
        QTRY_VERIFY(!menu->isVisible());
    }
    QTRY_COMPARE(table->cellAt(0, 0).columnSpan(), 2);
    // Text selected the same way keeps its selection too.
    e->setPlainText(QStringLiteral("some words to keep selected"));
    QTextCursor words(e->document());
    words.setPosition(5);
    words.setPosition(14, QTextCursor::KeepAnchor);
    e->setTextCursor(words);
    clickAt(atPosition(e, 9), 3);
    QTRY_VERIFY(a->popMemo()->isVisible());
    QCOMPARE(e->textCursor().selectedText(), QStringLiteral("words to "));
    keys("Escape");
    QTRY_VERIFY(!a->popMemo()->isVisible());
}

void TestMemoMenuX::symbolsIgnoreTheCaretFormat()
{
    TfrmMemo *a = memo(0);
    focusMemo(a);
    a->rve()->setHtml("<p>plain text <a href='https://example.org/'>link text</a></p>");
    // The symbol grid as it shows on screen, opened with the caret at APosition.
    const auto grid = [&](int APosition, const QString &AName, QImage &shown) {
        clickAt(atPosition(a->rve(), APosition));
        NQTestDialogs::onNextDialog([&shown, &AName](QDialog *ADialog) {
            auto *symbols = ADialog->findChild<QTableWidget *>(QStringLiteral("grdSymbols"));
            (void)QTest::qWaitFor([ADialog] { return ADialog->isActiveWindow(); }, 5000);
            QTest::qWait(300); // painted
            shot(AName);
            if (symbols) {
                const QRect r(symbols->viewport()->mapToGlobal(QPoint(0, 0)),
                              symbols->viewport()->size());
                shown = QGuiApplication::primaryScreen()
                            ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                            .toImage();
            }
            TMemoScreenFixture::keys("Escape");
        });
        TMemoScreenFixture::keys("ctrl+alt+y");
        QTRY_VERIFY(!shown.isNull());
        QTRY_VERIFY(!QApplication::activeModalWidget());
    };
    QImage inPlain, inLink;
    grid(3, "symbols-plain-text", inPlain);
    grid(15, "symbols-link-text", inLink);
    QVERIFY(!inPlain.isNull() && !inLink.isNull());
    QCOMPARE(inLink, inPlain);
}

void TestMemoMenuX::pasteSpecialOffersTextOfHtml()
{
    TfrmMemo *a = memo(0);
    focusMemo(a);
    a->rve()->clear();
    // Another program offers HTML alone.
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", "text/html", "-i"});
    QVERIFY(xclip.waitForStarted());
    xclip.write("<b>bold</b> and <i>slanted</i> words");
    xclip.closeWriteChannel();
    QVERIFY(xclip.waitForFinished());
    QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasText());
    QStringList offered;
    NQTestDialogs::onNextDialog([&offered](QDialog *ADialog) {
        auto *forms = ADialog->findChild<QListWidget *>();
        (void)QTest::qWaitFor([ADialog] { return ADialog->isActiveWindow(); }, 5000);
        shot("paste-special-html");
        for (int i = 0; forms && i < forms->count(); ++i)
            offered << forms->item(i)->text();
        // The plain text, chosen by keys: the last form offered.
        TMemoScreenFixture::keys("End Return");
    });
    TMemoScreenFixture::keys("ctrl+alt+q");
    QTRY_VERIFY(!offered.isEmpty());
    QVERIFY2(offered.contains(QStringLiteral("서식 없는 텍스트")), qPrintable(offered.join('/')));
    QTRY_COMPARE(a->rve()->toPlainText(), QStringLiteral("bold and slanted words"));
    QTextCursor first(a->rve()->document());
    first.setPosition(2);
    QVERIFY(first.charFormat().fontWeight() != QFont::Bold);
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
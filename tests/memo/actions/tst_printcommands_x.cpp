// The print commands of a real memo in the X test desktop: the preview of a memo with a
// table and a picture on screen (a screenshot with `import -window root` for a person to
// look at), and the keys of print and page setup opening their dialogs.
#include "TNQDocumentBackground.h"
#include "TNQMemoDocumentFile.h"
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "NQTestFiles.h"
#include "NQTestX11.h"
#include "TMemoPopupMenu.h"
#include "TNQRichEdit.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TrvActionsResource.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLibraryInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>
#include <QTranslator>

namespace {
const QColor colMemo(255, 236, 150);

QString shotPath(const QString &AName)
{
    QDir().mkpath(PINARO_SHOTS_DIR);
    return QStringLiteral(PINARO_SHOTS_DIR "/") + AName + QStringLiteral(".png");
}

QImage shot(const QString &AName)
{
    return NQTestX11::rootShot(shotPath(AName));
}

int pixelsNear(const QImage &AImage, const QRect &AArea, const QColor &AColor)
{
    int n = 0;
    const QRect area = AArea & AImage.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = AImage.pixelColor(x, y);
            if (qAbs(c.red() - AColor.red()) < 10 && qAbs(c.green() - AColor.green()) < 10 &&
                qAbs(c.blue() - AColor.blue()) < 10)
                ++n;
        }
    return n;
}

QByteArray picture()
{
    QImage image(160, 100, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 220));
    QPainter p(&image);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QRect(40, 15, 80, 70));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Calls AAnswer with the first visible top-level widget of type T, then closes it.
template <typename T> void whenShown(const std::function<void(T *)> &AAnswer)
{
    auto *poll = new QTimer;
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, AAnswer] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) {
                poll->stop();
                poll->deleteLater();
                AAnswer(d);
                d->reject();
                return;
            }
    });
    poll->start();
}
} // namespace

class TestPrintCommandsX : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void previewOfTableAndPicture();
    void keysOpenPrintAndPageSetup();

private:
    TfrmMemo *memo() const { return FMain->Memo(0)->frmMemo; }
    void focusMemo();

    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FMain;
};

void TestPrintCommandsX::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    // No print system here: the preview and the dialogs work without one.
    qputenv("CUPS_SERVER", "/nonexistent/pinaro-test-cups.sock");
    auto *korean = new QTranslator(qApp);
    if (korean->load(QLocale(QLocale::Korean), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(korean);
    QDir().mkpath(FDir.filePath("data"));
    qputenv("PINARO_DATA_DIR", FDir.filePath("data").toUtf8());
    NQPaths::resetDataDirectory();
    NQMessageBox::setHook([](const QString &, const QString &, unsigned) { return 1; });
    NQTestFiles::writeFile(
        FDir.filePath("data/nqmemo.xml"),
        "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"인쇄할 메모\" "
        "Visible=\"true\"><FormInfo Left=\"40\" Top=\"40\" Width=\"360\" Height=\"320\" "
        "TitleBarOnTop=\"true\"/></Memo></MemoList>");
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    QVERIFY(memo());
    QVERIFY(QTest::qWaitForWindowExposed(memo()));
}

void TestPrintCommandsX::cleanupTestCase()
{
    FMain.reset();
    NQMessageBox::setHook(nullptr);
}

void TestPrintCommandsX::focusMemo()
{
    const QPoint at = memo()->rve()->viewport()->mapToGlobal(QPoint(300, 280));
    NQTestX11::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
    NQTestX11::xdotool({"click", "1"});
    QTRY_VERIFY(memo()->isActiveWindow());
    QTRY_COMPARE(FMain->rvAR->Control(), memo()->rve());
}

// The preview shows the memo's pages with its colour, its table and its picture; the
// screenshot is left for a person to look at.
void TestPrintCommandsX::previewOfTableAndPicture()
{
    focusMemo();
    QTextEdit *e = memo()->rve();
    QTextDocument *doc = e->document();
    e->clear();
    QTextCursor c(doc);
    c.insertText(QStringLiteral("이번 주 할 일"));
    c.insertBlock();
    QTextTableFormat fmt;
    fmt.setBorder(1);
    fmt.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable *table = c.insertTable(4, 3, fmt);
    const QStringList cells = {"요일", "할 일",  "완료",   "월", "보고서", "예",
                               "화",   "장보기", "아니오", "수", "회의",   "예"};
    for (int i = 0; i < cells.size(); ++i)
        table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(cells[i]);
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    const QString name = TNQMemoDocumentFile::fcAddImage(doc, picture());
    QVERIFY(!name.isEmpty());
    c.insertImage(name);
    c.insertBlock();
    c.insertText(QStringLiteral("그림 아래의 마지막 줄"));
    TNQDocumentBackground::pcSetColor(doc, colMemo);
    QTest::qWait(200);

    int nPages = 0;
    QRect area;
    QImage screen;
    QString title;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog *D) {
        auto *preview = D->findChild<QPrintPreviewWidget *>();
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(D));
        title = D->windowTitle();
        nPages = preview->pageCount();
        area = QRect(preview->mapToGlobal(QPoint(0, 0)), preview->size());
        screen = shot("print-preview");
    });
    FMain->rvAR->rvActionPrintPreview1->trigger();
    QCOMPARE(title, QStringLiteral("인쇄 미리보기"));
    QCOMPARE(nPages, 1);
    QVERIFY(!screen.isNull());
    // The page in the preview carries the memo's colour over a good part of the view.
    const int nColoured = pixelsNear(screen, area, colMemo);
    QVERIFY2(nColoured > area.width() * area.height() / 10, qPrintable(QString::number(nColoured)));
}

// Ctrl+P and Ctrl+Alt+Shift+P in the memo open the print dialog and the page setup; so
// does the menu.
void TestPrintCommandsX::keysOpenPrintAndPageSetup()
{
    focusMemo();
    QString printTitle, setupTitle;
    whenShown<QPrintDialog>([&](QPrintDialog *D) {
        QVERIFY(QTest::qWaitForWindowExposed(D));
        printTitle = D->windowTitle();
        shot("print-dialog");
    });
    NQTestX11::xdotool({"key", "ctrl+p"});
    QTRY_COMPARE_WITH_TIMEOUT(printTitle, QStringLiteral("인쇄"), 10000);

    focusMemo();
    whenShown<QPageSetupDialog>([&](QPageSetupDialog *D) {
        QVERIFY(QTest::qWaitForWindowExposed(D));
        setupTitle = D->windowTitle();
        shot("page-setup");
    });
    NQTestX11::xdotool({"key", "ctrl+alt+shift+p"});
    QTRY_COMPARE_WITH_TIMEOUT(setupTitle, QStringLiteral("인쇄 설정"), 10000);

    // The same from the memo's menu: page setup acts on the focused editor, which the open
    // menu leaves focused.
    focusMemo();
    setupTitle.clear();
    whenShown<QPageSetupDialog>([&](QPageSetupDialog *D) { setupTitle = D->windowTitle(); });
    const QPoint at = memo()->rve()->viewport()->mapToGlobal(QPoint(60, 60));
    NQTestX11::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
    NQTestX11::xdotool({"click", "3"});
    QTRY_VERIFY(memo()->popMemo()->isVisible());
    NQTestX11::xdotool({"key", "--delay", "150", "s", "g"}); // 인쇄(&S), 인쇄 설정(&G)...
    QTRY_COMPARE_WITH_TIMEOUT(setupTitle, QStringLiteral("인쇄 설정"), 10000);
}

QTEST_MAIN(TestPrintCommandsX)
#include "tst_printcommands_x.moc"

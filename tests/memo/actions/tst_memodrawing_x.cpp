// What a memo draws, checked on the pixels of the X screen after the commands were given with
// real keys: a background picture in each of its three layouts, format changes shown at once,
// a table put in on an empty numbered paragraph and a horizontal line below a narrower table
// (those two also in the PDF the memo prints). Screenshots stay in the build tree.
#include "NQMessageBox.h"
#include "NQTestDialogs.h"
#include "NQPaths.h"
#include "NQTestFiles.h"
#include "NQTestX11.h"
#include "TNQDocumentBackground.h"
#include "TNQRichEdit.h"
#include "TNQTableGeometry.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TfrmBackground.h"
#include "TrvActionsResource.h"
#include "TrvPrinter.h"
#include "TrvSelection.h"
#include "TrvInsertCommands.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {
const QColor colPictureLeft(220, 40, 40);
const QColor colPictureRight(40, 60, 200);

void keys(const QString &AKeys)
{
    NQTestX11::xdotool(QStringList{"key", "--delay", "40"} + AKeys.split(' ', Qt::SkipEmptyParts));
    QTest::qWait(60);
}

void type(const QString &AText)
{
    NQTestX11::xdotool({"type", "--delay", "30", AText});
    QTest::qWait(60);
}

void clickAt(const QPoint &AAt, int AnClicks = 1)
{
    NQTestX11::xdotool({"mousemove", QString::number(AAt.x()), QString::number(AAt.y())});
    QTest::qWait(50);
    NQTestX11::xdotool({"click", "--repeat", QString::number(AnClicks), "--delay", "80", "1"});
}

QString shotPath(const QString &AName)
{
    QDir().mkpath(PINARO_SHOTS_DIR);
    return QStringLiteral(PINARO_SHOTS_DIR "/") + AName + QStringLiteral(".png");
}

QImage shot(const QString &AName)
{
    return NQTestX11::rootShot(shotPath(AName));
}

bool isNear(const QColor &A, const QColor &B, int AnTolerance = 30)
{
    return qAbs(A.red() - B.red()) < AnTolerance && qAbs(A.green() - B.green()) < AnTolerance &&
           qAbs(A.blue() - B.blue()) < AnTolerance;
}

// The share (0..1) of the pixels of AArea that are near AColor.
double share(const QImage &AImage, const QRect &AArea, const QColor &AColor)
{
    const QRect area = AArea & AImage.rect();
    if (area.isEmpty())
        return 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += isNear(AImage.pixelColor(x, y), AColor) ? 1 : 0;
    return double(n) / (area.width() * area.height());
}

// The columns of AArea with a pixel unlike AcolGround in them: [first, last], or (-1, -1)
// for none.
QPair<int, int> drawnColumns(const QImage &AImage, const QRect &AArea, const QColor &AcolGround)
{
    int nFirst = -1, nLast = -1;
    const QRect area = AArea & AImage.rect();
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (!isNear(AImage.pixelColor(x, y), AcolGround, 40)) {
                if (nFirst < 0)
                    nFirst = x;
                nLast = x;
                break;
            }
    return {nFirst, nLast};
}

// Presses AKeys, waits for the dialog AName and lets AAnswer press its keys; true once it
// has closed again.
bool answerDialog(const QString &AKeys, const QString &AName, const std::function<void()> &AAnswer)
{
    return NQTestDialogs::answerDialog([&] { keys(AKeys); }, AName,
                                       [&] {
                                           QTest::qWait(200);
                                           AAnswer();
                                       });
}

// Inserts a table with the "테이블 삽입" dialog: the width in percent, the line width.
bool insertTable(int AnWidth, int AnBorder)
{
    return answerDialog("ctrl+t", "frmInsertTable", [&] {
        keys("Tab Tab Tab ctrl+a");
        type(QString::number(AnWidth));
        keys("Tab ctrl+a");
        type(QString::number(AnBorder));
        keys("Return");
    });
}

// The longest run of pixels unlike the paper's colour (its top left corner) along each row
// of a rasterised page.
QList<int> runsPerRow(const QImage &APage)
{
    QList<int> runs;
    const QColor paper = APage.pixelColor(0, 0);
    for (int y = 0; y < APage.height(); ++y) {
        int nRun = 0, nLongest = 0;
        for (int x = 0; x < APage.width(); ++x) {
            nRun = isNear(APage.pixelColor(x, y), paper, 40) ? 0 : nRun + 1;
            nLongest = qMax(nLongest, nRun);
        }
        runs << nLongest;
    }
    return runs;
}

QByteArray twoColourPng()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colPictureRight);
    QPainter(&image).fillRect(0, 0, 32, 48, colPictureLeft);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

class TestMemoDrawingX : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void backgroundPictureUnderText_data();
    void backgroundPictureUnderText();
    void formatChangeShownAtOnce_data();
    void formatChangeShownAtOnce();
    void numberedParagraphLeavesTableAlone();
    void lineBelowNarrowerTableSpansMemo();

private:
    QString printedPdf();
    TfrmMemo *memo() const { return FMain->Memo(0)->frmMemo; }
    TNQRichEdit *editor() const { return memo()->rve(); }
    QRect viewOnScreen() const
    {
        const QWidget *view = editor()->viewport();
        return QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
    }

    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FMain;
};

void TestMemoDrawingX::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    QFont::insertSubstitutions(QStringLiteral("굴림"),
                               {QStringLiteral("NanumGothic"), QStringLiteral("DejaVu Sans")});
    qputenv("CUPS_SERVER", "/nonexistent/pinaro-test-cups.sock");
    QDir().mkpath(FDir.filePath("data"));
    qputenv("PINARO_DATA_DIR", FDir.filePath("data").toUtf8());
    NQPaths::resetDataDirectory();
    NQMessageBox::setHook(
        [](const QString &, const QString &, unsigned) { return NQMessageBox::IDNO; });
    NQTestFiles::writeFile(FDir.filePath("picture.png"), twoColourPng());
    NQTestFiles::writeFile(
        FDir.filePath("data/nqmemo.xml"),
        "<MemoList>"
        "<Memo CreateDateTime=\"100000000001\" Caption=\"그리기\" Visible=\"true\"><FormInfo "
        "Left=\"80\" Top=\"80\" Width=\"460\" Height=\"360\" TitleBarOnTop=\"true\"/></Memo>"
        "</MemoList>");
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    QVERIFY(memo());
    QVERIFY(QTest::qWaitForWindowExposed(memo()));
}

void TestMemoDrawingX::cleanupTestCase()
{
    FMain.reset();
    NQMessageBox::setHook(nullptr);
}

// Each case starts from an empty memo with the keyboard.
void TestMemoDrawingX::init()
{
    editor()->clear();
    TNQDocumentBackground::pcSetPicture(editor()->document(), {});
    TNQDocumentBackground::pcSetColor(editor()->document(), {});
    clickAt(viewOnScreen().center());
    QTRY_VERIFY(memo()->isActiveWindow());
    QTRY_COMPARE(FMain->rvAR->Control(), editor());
}

void TestMemoDrawingX::backgroundPictureUnderText_data()
{
    QTest::addColumn<QString>("modeKey");
    QTest::newRow("tiled") << "alt+t";
    QTest::newRow("stretched") << "alt+s";
    QTest::newRow("centred") << "alt+e";
}

// "배경(&B)..." → "그림 열기" → a picture → a layout → OK: the picture is on the memo under its
// text, in the layout chosen.
void TestMemoDrawingX::backgroundPictureUnderText()
{
    QFETCH(QString, modeKey);
    type("Picture under this line");
    const QString picture = FDir.filePath("picture.png");
    QVERIFY(answerDialog("ctrl+alt+g", "frmBackground", [&] {
        // The file chosen as "그림 열기" would choose it (the file dialog is Qt's own).
        auto *dialog =
            qobject_cast<TfrmBackground *>(NQTestDialogs::visibleDialog("frmBackground"));
        QVERIFY(dialog && dialog->pcLoadFile(picture));
        keys(modeKey + " Return");
    }));
    QTRY_VERIFY(!TNQDocumentBackground::fcPicture(editor()->document()).isNull());
    const QImage screen = shot(QStringLiteral("background-") + QTest::currentDataTag());
    const QRect view = viewOnScreen();
    // Well below the line of text, which covers the picture where it is.
    const QRect lower(view.left() + 8, view.top() + 60, view.width() - 16, view.height() - 70);
    const QRect leftPart(lower.left(), lower.top(), lower.width() / 5, lower.height());
    const QRect rightPart(lower.right() - lower.width() / 5, lower.top(), lower.width() / 5,
                          lower.height());
    const QString tag = QTest::currentDataTag();
    if (tag == "tiled") {
        // Tiles of both colours across the whole view.
        for (const QRect &part : {leftPart, rightPart}) {
            QVERIFY2(share(screen, part, colPictureLeft) > 0.3, qPrintable(tag));
            QVERIFY2(share(screen, part, colPictureRight) > 0.3, qPrintable(tag));
        }
    } else if (tag == "stretched") {
        // One picture over the whole view: its left half on the left, its right half on the
        // right.
        QVERIFY(share(screen, leftPart, colPictureLeft) > 0.95);
        QVERIFY(share(screen, rightPart, colPictureRight) > 0.95);
    } else {
        // One picture in its own size in the middle; the memo's colour around it.
        const QPoint middle = view.center();
        QVERIFY(isNear(screen.pixelColor(middle - QPoint(16, 0)), colPictureLeft));
        QVERIFY(isNear(screen.pixelColor(middle + QPoint(16, 0)), colPictureRight));
        QCOMPARE(share(screen, leftPart, colPictureLeft), 0.0);
        QCOMPARE(share(screen, rightPart, colPictureRight), 0.0);
        QVERIFY(share(screen, leftPart, editor()->BackgroundColor()) > 0.95);
    }
}

QString TestMemoDrawingX::printedPdf()
{
    const QString pdf = FDir.filePath(QStringLiteral("memo.pdf"));
    QFile::remove(pdf);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    TrvPrinter print(editor());
    return print.fcPrint(&printer) == TrvPrinter::prPrinted ? pdf : QString();
}

void TestMemoDrawingX::formatChangeShownAtOnce_data()
{
    QTest::addColumn<QString>("formatKeys");
    QTest::addColumn<bool>("isWave");
    QTest::addColumn<bool>("isUnderlined"); // the line is underlined (and shown so) before
    QTest::newRow("underline") << "ctrl+u" << false << false;
    QTest::newRow("underline taken off") << "ctrl+u" << false << true;
    QTest::newRow("red wave underline") << "" << true << false;
}

// A word double-clicked on the last line, its format changed, the caret put elsewhere: what the
// memo shows is what it shows when drawn afresh.
void TestMemoDrawingX::formatChangeShownAtOnce()
{
    QFETCH(QString, formatKeys);
    QFETCH(bool, isWave);
    QFETCH(bool, isUnderlined);
    type("first line");
    keys("Return");
    type("last words");
    QTRY_COMPARE(editor()->document()->blockCount(), 2);
    if (isUnderlined) {
        QTextCursor all(editor()->document()->lastBlock());
        all.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat fmt;
        fmt.setFontUnderline(true);
        all.mergeCharFormat(fmt);
        editor()->viewport()->repaint();
    }
    QTextCursor word(editor()->document()->lastBlock());
    word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    const QRect wordRect = editor()->cursorRect(word);
    const QPoint wordAt = editor()->viewport()->mapToGlobal(wordRect.center() - QPoint(8, 0));
    clickAt(wordAt, 2);
    QTRY_COMPARE(editor()->textCursor().selectedText(), QStringLiteral("last"));
    if (isWave) {
        // The same change "폰트 확장" makes for a coloured wavy underline.
        QTextCharFormat fmt;
        fmt.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        fmt.setUnderlineColor(Qt::red);
        TrvSelection::pcMergeCharFormat(editor(), fmt);
    } else {
        keys(formatKeys);
    }
    // The caret goes to the first line, away from the word.
    clickAt(editor()->viewport()->mapToGlobal(QPoint(editor()->cursorRect(word).right() + 60, 6)));
    QTRY_VERIFY(!editor()->textCursor().hasSelection());
    // The word's line and a line's height below it.
    const QRect lines(editor()->viewport()->mapToGlobal(QPoint(0, wordRect.top())),
                      QSize(editor()->viewport()->width(), 2 * wordRect.height()));
    const QImage shown = shot(QStringLiteral("format-%1").arg(QTest::currentDataTag()));
    editor()->viewport()->repaint();
    const QImage fresh = shot(QStringLiteral("format-%1-fresh").arg(QTest::currentDataTag()));
    QCOMPARE(shown.copy(lines), fresh.copy(lines));
}

// On an empty numbered paragraph ("3."), Ctrl+T → OK: no number is drawn in the table, on
// screen or in print.
void TestMemoDrawingX::numberedParagraphLeavesTableAlone()
{
    type("one");
    keys("ctrl+alt+n");
    QTRY_VERIFY(editor()->textCursor().currentList() != nullptr);
    keys("Return");
    type("two");
    keys("Return");
    QTRY_COMPARE(editor()->textCursor().currentList()->itemText(editor()->textCursor().block()),
                 QStringLiteral("3."));
    QVERIFY(insertTable(100, 0));
    QTRY_VERIFY(editor()->textCursor().currentTable() != nullptr);
    const QTextTable *table = editor()->textCursor().currentTable();
    keys("ctrl+Home");
    QTRY_VERIFY(editor()->textCursor().currentTable() == nullptr);
    // Cell A1 and the table's top edge, where the empty paragraph before a table lies.
    const QList<qreal> xs = TNQTableGeometry::fcColumnEdges(table);
    const QList<qreal> ys = TNQTableGeometry::fcRowEdges(table);
    const QRect a1 = QRectF(QPointF(xs[0] + 2, ys[0] + 2), QPointF(xs[1] - 2, ys[1] - 2))
                         .toAlignedRect()
                         .translated(editor()->viewport()->mapToGlobal(QPoint(0, 0)));
    const QImage screen = shot("numbered-paragraph-table");
    QCOMPARE(drawnColumns(screen, a1, editor()->BackgroundColor()), qMakePair(-1, -1));

    const QString pdf = printedPdf();
    QVERIFY(!pdf.isEmpty());
    const QString text = NQTestX11::run(QStringLiteral("pdftotext"), {pdf, "-"});
    QVERIFY2(text.contains(QStringLiteral("2.")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("3.")), qPrintable(text));
}

// A table 80 % wide, Ctrl+End, Ctrl+Alt+H: the line goes across the memo below the table, on
// screen and in print.
void TestMemoDrawingX::lineBelowNarrowerTableSpansMemo()
{
    type("above");
    keys("Return");
    QVERIFY(insertTable(80, 1));
    QTRY_VERIFY(editor()->textCursor().currentTable() != nullptr);
    const QTextTable *table = editor()->textCursor().currentTable();
    keys("ctrl+End ctrl+alt+h");
    QTRY_VERIFY(
        TrvInsertCommands::fcIsHLine(editor()->textCursor().block().previous().blockFormat()));
    const QTextBlock line = editor()->textCursor().block().previous();
    const QRectF lineRect = editor()->document()->documentLayout()->blockBoundingRect(line);
    const QList<qreal> xs = TNQTableGeometry::fcColumnEdges(table);
    const QList<qreal> ys = TNQTableGeometry::fcRowEdges(table);
    QVERIFY(lineRect.top() >= ys.last() - 1);
    // Below the table, down to the line's paragraph: the line and nothing else.
    const QPoint origin = editor()->viewport()->mapToGlobal(QPoint(0, 0));
    const QRect below = QRectF(QPointF(0, ys.last() + 3),
                               QPointF(editor()->viewport()->width() - 1, lineRect.bottom()))
                            .toAlignedRect()
                            .translated(origin);
    const QImage screen = shot("line-below-narrower-table");
    const QPair<int, int> drawn = drawnColumns(screen, below, editor()->BackgroundColor());
    QVERIFY2(drawn.first >= 0 && drawn.first - origin.x() < xs.first() + 10,
             qPrintable(QString::number(drawn.first - origin.x())));
    QVERIFY2(drawn.second - origin.x() > xs.last() + 20,
             qPrintable(QString::number(drawn.second - origin.x())));

    const QString pdf = printedPdf();
    QVERIFY(!pdf.isEmpty());
    QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "60", "-png", "-f", "1", "-l", "1",
                                                   "-singlefile", pdf, FDir.filePath("page")});
    const QList<int> runs = runsPerRow(QImage(FDir.filePath("page.png")));
    QVERIFY(!runs.isEmpty());
    // The first long run is the table's top edge; the longest, the line, is wider.
    int nTable = 0;
    for (int nRun : runs)
        if (nRun > 100) {
            nTable = nRun;
            break;
        }
    const int nLongest = *std::max_element(runs.begin(), runs.end());
    QVERIFY2(nTable > 0 && nLongest > nTable * 1.15,
             qPrintable(QStringLiteral("%1 %2").arg(nTable).arg(nLongest)));
}

QTEST_MAIN(TestMemoDrawingX)
#include "tst_memodrawing_x.moc"

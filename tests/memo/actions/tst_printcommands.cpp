// The print commands on real memos, printed to PDF through Qt's printer and measured with
// poppler-utils: page size and margins from pdfinfo and pdftotext -bbox, colours from a page
// rendered by pdftoppm. No print system runs here (CUPS_SERVER points nowhere), so quick
// print meets "no printer"; tst_printqueue prints through a real queue.
#include "NQMessageBox.h"
#include "NQTestDialogs.h"
#include "TNQDocumentBackground.h"
#include "TNQMemoDocumentFile.h"
#include "TrvActionsResource.h"
#include "TrvParaCommands.h"
#include "TrvPrintActions.h"
#include "TrvPrinter.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {
using NQTestDialogs::onNextDialog;
constexpr double dPtPerMm = 72.0 / 25.4;
constexpr double dMarginPt = 20 * dPtPerMm; // 56.69
constexpr double dA4W = 595.276, dA4H = 841.89;

QByteArray run(const QString &AProgram, const QStringList &AArgs)
{
    QProcess p;
    p.start(AProgram, AArgs);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning() << AProgram << AArgs << p.readAllStandardError();
        return {};
    }
    return p.readAllStandardOutput();
}

struct TWord
{
    int nPage;
    QRectF Box; // points, from the sheet's top-left
    QString strText;
};

struct TPdf
{
    int nPages = 0;
    QSizeF Page; // points
    QList<TWord> Words;
    QString fcPageText(int APage) const
    {
        QStringList s;
        for (const TWord &w : Words)
            if (w.nPage == APage)
                s << w.strText;
        return s.join(' ');
    }
};

TPdf fcReadPdf(const QString &APath)
{
    TPdf pdf;
    const QString info = QString::fromUtf8(run("pdfinfo", {APath}));
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    if (!pages.hasMatch() || !size.hasMatch())
        return pdf;
    pdf.nPages = pages.captured(1).toInt();
    pdf.Page = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    const QString html = QString::fromUtf8(run("pdftotext", {"-bbox", APath, "-"}));
    const QRegularExpression page(R"(<page )");
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int nPage = 0;
    for (const QString &line : html.split('\n')) {
        if (line.contains(page))
            ++nPage;
        const auto m = word.match(line);
        if (m.hasMatch())
            pdf.Words.append({nPage,
                              QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                              m.captured(5)});
    }
    return pdf;
}

// Page APage rendered at 72 dpi, so that a pixel is a point.
QImage fcRender(const QString &APdf, int APage)
{
    const QString base = APdf + QStringLiteral(".p%1").arg(APage);
    run("pdftoppm", {"-r", "72", "-f", QString::number(APage), "-l", QString::number(APage),
                     "-singlefile", "-png", APdf, base});
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

QPrinter *fcPdfPrinter(QPrinter &APrinter, const QString &APath)
{
    APrinter.setOutputFormat(QPrinter::PdfFormat);
    APrinter.setOutputFileName(APath);
    APrinter.setPageSize(QPageSize(QPageSize::A4));
    APrinter.setPageMargins(TrvPrinter::fcDefaultMargins(), QPageLayout::Millimeter);
    return &APrinter;
}

QByteArray pngBytes(const QColor &AColor, int AW = 40, int AH = 30)
{
    QImage image(AW, AH, QImage::Format_ARGB32);
    image.fill(AColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool fcNear(const QColor &A, const QColor &B, int ATolerance = 12)
{
    return qAbs(A.red() - B.red()) <= ATolerance && qAbs(A.green() - B.green()) <= ATolerance &&
           qAbs(A.blue() - B.blue()) <= ATolerance;
}

// Dark pixels inside ARect (points) of AImage.
int fcDarkPixels(const QImage &AImage, const QRect &ARect)
{
    int n = 0;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x)
            if (qGray(AImage.pixel(x, y)) < 160)
                ++n;
    return n;
}

void pcLines(QTextEdit &AEditor, int AnLines)
{
    QStringList lines;
    for (int i = 1; i <= AnLines; ++i)
        lines << QStringLiteral("line%1 메모").arg(i);
    AEditor.setPlainText(lines.join('\n'));
}
} // namespace

class TestPrintCommands : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        // No print system in this test: a socket where none listens.
        qputenv("CUPS_SERVER", "/nonexistent/pinaro-test-cups.sock");
    }

private slots:
    void init();
    void cleanup();
    void commandsUseTheKeptPageSetup();
    void textStaysWithinTheMargins_data();
    void textStaysWithinTheMargins();
    void pageSelection_data();
    void pageSelection();
    void backgroundIsPrinted_data();
    void backgroundIsPrinted();
    void tableGridIsNeverPrinted_data();
    void tableGridIsNeverPrinted();
    void picturesOfALoadedMemo();
    void paragraphBoxOfALoadedMemo();
    void failuresAreTold();

private:
    QString fcPath(const QString &AName) const { return FDir->filePath(AName); }
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TrvActionsResource> FAR;
    std::unique_ptr<QTextEdit> FEditor;
    QStringList FMessages;
};

void TestPrintCommands::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FAR = std::make_unique<TrvActionsResource>();
    FAR->pcSetShortCut();
    FEditor = std::make_unique<QTextEdit>();
    FEditor->resize(300, 200);
    FAR->SetControl(FEditor.get());
    FMessages.clear();
    NQMessageBox::setHook([this](const QString &AText, const QString &, unsigned) {
        FMessages << AText;
        return NQMessageBox::IDOK;
    });
}

void TestPrintCommands::cleanup()
{
    NQMessageBox::setHook(nullptr);
    FAR.reset();
    FEditor.reset();
}

// Print, page setup and preview go through the one printer of the run: 20 mm margins from
// the start, and the layout the page setup chose (landscape here) in the next print and
// preview. A read-only memo prints.
void TestPrintCommands::commandsUseTheKeptPageSetup()
{
    pcLines(*FEditor, 3);
    FEditor->show();
    FEditor->setReadOnly(true);
    FAR->pcUpdateStates();
    for (QAction *a : {FAR->rvActionPrintPreview1, FAR->rvActionQuickPrint1, FAR->rvActionPrint1,
                       FAR->rvActionPageSetup1})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    QCOMPARE(FAR->rvActionPrint1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));

    QPrinter *printer = TrvPrintActions::fcOf(*FAR)->Printer();
    QCOMPARE(printer->pageLayout().margins(QPageLayout::Millimeter), QMarginsF(20, 20, 20, 20));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(fcPath("portrait.pdf"));
    onNextDialog([](QDialog *D) { D->accept(); });
    FAR->rvActionPrint1->trigger();
    TPdf pdf = fcReadPdf(fcPath("portrait.pdf"));
    QCOMPARE(pdf.nPages, 1);
    QVERIFY(qAbs(pdf.Page.width() - dA4W) < 0.5 && qAbs(pdf.Page.height() - dA4H) < 0.5);
    QVERIFY(pdf.fcPageText(1).contains("line3"));

    FEditor->setFocus(); // page setup acts on the focused editor
    FEditor->activateWindow();
    QApplication::setActiveWindow(FEditor.get());
    QTRY_COMPARE(TrvActionsResource::fcFocusedEditor(), FEditor.get());
    onNextDialog([](QDialog *D) {
        auto *landscape = D->findChild<QRadioButton *>("landscape");
        QVERIFY(landscape);
        landscape->click();
        D->accept();
    });
    FAR->rvActionPageSetup1->trigger();
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);

    printer->setOutputFileName(fcPath("landscape.pdf"));
    onNextDialog([](QDialog *D) { D->accept(); });
    FAR->rvActionPrint1->trigger();
    pdf = fcReadPdf(fcPath("landscape.pdf"));
    QVERIFY2(qAbs(pdf.Page.width() - dA4H) < 0.5 && qAbs(pdf.Page.height() - dA4W) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(pdf.Page.width()).arg(pdf.Page.height())));
    double dLeft = 1e9;
    for (const TWord &w : pdf.Words)
        dLeft = qMin(dLeft, w.Box.left());
    QVERIFY2(qAbs(dLeft - dMarginPt) < 1.5, qPrintable(QString::number(dLeft)));

    int nPreviewPages = -1;
    QPageLayout::Orientation previewOrientation = QPageLayout::Portrait;
    onNextDialog([&](QDialog *D) {
        auto *preview = D->findChild<QPrintPreviewWidget *>();
        QVERIFY(preview);
        QCOMPARE(D->windowTitle(), QStringLiteral("인쇄 미리보기"));
        nPreviewPages = preview->pageCount();
        previewOrientation = preview->orientation();
        D->reject();
    });
    FAR->rvActionPrintPreview1->trigger();
    QCOMPARE(nPreviewPages, 1);
    QCOMPARE(previewOrientation, QPageLayout::Landscape);
    QVERIFY(FMessages.isEmpty());
}

void TestPrintCommands::textStaysWithinTheMargins_data()
{
    QTest::addColumn<int>("nLines");
    QTest::addColumn<int>("nBreakBefore"); // a page break before this line, 0 for none
    QTest::addColumn<int>("nPages");
    QTest::addColumn<int>("nFirstOnPage2");
    QTest::newRow("one line") << 1 << 0 << 1 << 0;
    QTest::newRow("flows to a second page") << 70 << 0 << 2 << -1;
    QTest::newRow("page break") << 5 << 3 << 2 << 3;
}

// Every word lies inside the 20 mm margins, the first one right at the top left corner of
// the margins; a memo longer than a page continues on the next one without losing a line.
void TestPrintCommands::textStaysWithinTheMargins()
{
    QFETCH(int, nLines);
    QFETCH(int, nBreakBefore);
    QFETCH(int, nPages);
    QFETCH(int, nFirstOnPage2);
    pcLines(*FEditor, nLines);
    if (nBreakBefore > 0) {
        QTextCursor c(FEditor->document()->findBlockByNumber(nBreakBefore - 1));
        QTextBlockFormat f = c.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(f);
    }
    QPrinter printer(QPrinter::HighResolution);
    TrvPrinter job(FEditor.get());
    QCOMPARE(job.fcPrint(fcPdfPrinter(printer, fcPath("m.pdf"))), TrvPrinter::prPrinted);
    const TPdf pdf = fcReadPdf(fcPath("m.pdf"));
    QCOMPARE(pdf.nPages, nPages);
    QVERIFY(qAbs(pdf.Page.width() - dA4W) < 0.5);

    const QRectF inside(dMarginPt - 0.5, dMarginPt - 0.5, dA4W - 2 * dMarginPt + 1,
                        dA4H - 2 * dMarginPt + 1);
    QList<int> seen;
    for (const TWord &w : pdf.Words) {
        QVERIFY2(inside.contains(w.Box), qPrintable(QStringLiteral("%1 p%2 %3,%4 %5,%6")
                                                        .arg(w.strText)
                                                        .arg(w.nPage)
                                                        .arg(w.Box.left())
                                                        .arg(w.Box.top())
                                                        .arg(w.Box.right())
                                                        .arg(w.Box.bottom())));
        if (w.strText.startsWith("line")) {
            seen << w.strText.mid(4).toInt();
            if (nFirstOnPage2 > 0 && seen.last() == nFirstOnPage2)
                QCOMPARE(w.nPage, 2);
        }
    }
    QCOMPARE(seen.size(), nLines);
    for (int i = 0; i < nLines; ++i)
        QCOMPARE(seen[i], i + 1);
    QCOMPARE(pdf.Words.first().strText, QStringLiteral("line1"));
    QVERIFY(qAbs(pdf.Words.first().Box.left() - dMarginPt) < 1.5);
    QVERIFY(pdf.Words.first().Box.top() < dMarginPt + 6); // the first line's ascent above it
    QVERIFY(pdf.fcPageText(1).contains(QStringLiteral("메모")));
    if (nPages == 2) {
        // The second page starts at its top margin too.
        double dTop = 1e9;
        for (const TWord &w : pdf.Words)
            if (w.nPage == 2)
                dTop = qMin(dTop, w.Box.top());
        QVERIFY2(dTop < dMarginPt + 6, qPrintable(QString::number(dTop)));
    }
}

void TestPrintCommands::pageSelection_data()
{
    QTest::addColumn<int>("nFrom"); // 0: every page
    QTest::addColumn<int>("nTo");
    QTest::addColumn<int>("nCopies");
    QTest::addColumn<bool>("isCollate");
    QTest::addColumn<bool>("isLastFirst");
    QTest::addColumn<QString>("strPages"); // the memo's pages, sheet by sheet
    QTest::newRow("all") << 0 << 0 << 1 << false << false << "1 2 3";
    QTest::newRow("second only") << 2 << 2 << 1 << false << false << "2";
    QTest::newRow("from the second past the end") << 2 << 9 << 1 << false << false << "2 3";
    QTest::newRow("two collated copies") << 1 << 2 << 2 << true << false << "1 2 1 2";
    QTest::newRow("two copies page by page") << 1 << 2 << 2 << false << false << "1 1 2 2";
    QTest::newRow("last page first") << 0 << 0 << 1 << false << true << "3 2 1";
    QTest::newRow("beyond the end") << 5 << 6 << 1 << false << false << "";
}

// The printer's page range, copies and order, on a memo of three pages; a range past the
// memo's end prints nothing (and is reported, not sent as an empty job).
void TestPrintCommands::pageSelection()
{
    QFETCH(int, nFrom);
    QFETCH(int, nTo);
    QFETCH(int, nCopies);
    QFETCH(bool, isCollate);
    QFETCH(bool, isLastFirst);
    QFETCH(QString, strPages);
    pcLines(*FEditor, 3);
    for (int nBlock : {1, 2}) {
        QTextCursor c(FEditor->document()->findBlockByNumber(nBlock));
        QTextBlockFormat f = c.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(f);
    }
    QPrinter printer(QPrinter::HighResolution);
    fcPdfPrinter(printer, fcPath("sel.pdf"));
    if (nFrom > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(nFrom, nTo);
    }
    printer.setCopyCount(nCopies);
    printer.setCollateCopies(isCollate);
    printer.setPageOrder(isLastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    TrvPrinter job(FEditor.get());
    const TrvPrinter::TResult result = job.fcPrint(&printer);
    if (strPages.isEmpty()) {
        QCOMPARE(result, TrvPrinter::prNoPages);
        QVERIFY(!QFile::exists(fcPath("sel.pdf")));
        return;
    }
    QCOMPARE(result, TrvPrinter::prPrinted);
    const TPdf pdf = fcReadPdf(fcPath("sel.pdf"));
    QStringList sheets;
    for (int n = 1; n <= pdf.nPages; ++n)
        sheets << pdf.fcPageText(n).section(' ', 0, 0).mid(4); // "lineN" -> N
    QCOMPARE(sheets.join(' '), strPages);
}

void TestPrintCommands::backgroundIsPrinted_data()
{
    QTest::addColumn<QColor>("docColor");    // the memo's own colour, invalid for none
    QTest::addColumn<QColor>("editorColor"); // what the editor shows without one
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("corner"); // in the margin
    QTest::addColumn<QColor>("middle"); // inside the text area, below the text
    const QColor yellow(0xff, 0xe0, 0x80), blue(0x80, 0xc0, 0xff), red(0xff, 0x40, 0x40);
    QTest::newRow("memo colour") << yellow << QColor(Qt::white) << QByteArray() << 0 << yellow
                                 << yellow;
    QTest::newRow("editor colour") << QColor() << blue << QByteArray() << 0 << blue << blue;
    QTest::newRow("tiled picture")
        << yellow << QColor(Qt::white) << pngBytes(red) << 0 << red << red;
    QTest::newRow("centred picture") << yellow << QColor(Qt::white) << pngBytes(red)
                                     << int(TNQDocumentBackground::pmCentered) << yellow << red;
}

// The sheet shows the memo's colour and picture as the memo does, margins included.
void TestPrintCommands::backgroundIsPrinted()
{
    QFETCH(QColor, docColor);
    QFETCH(QColor, editorColor);
    QFETCH(QByteArray, picture);
    QFETCH(int, mode);
    QFETCH(QColor, corner);
    QFETCH(QColor, middle);
    FEditor->setPlainText(QStringLiteral("배경"));
    TNQDocumentBackground::pcSetColor(FEditor->document(), docColor);
    if (!picture.isEmpty()) {
        QVERIFY(TNQDocumentBackground::pcSetPicture(FEditor->document(), picture));
        TNQDocumentBackground::pcSetPictureMode(FEditor->document(),
                                                TNQDocumentBackground::TPictureMode(mode));
    }
    QPalette pal = FEditor->palette();
    pal.setColor(QPalette::Base, editorColor);
    FEditor->setPalette(pal);
    QPrinter printer(QPrinter::HighResolution);
    TrvPrinter job(FEditor.get());
    QCOMPARE(job.fcPrint(fcPdfPrinter(printer, fcPath("bg.pdf"))), TrvPrinter::prPrinted);
    const QImage page = fcRender(fcPath("bg.pdf"), 1);
    QVERIFY(!page.isNull());
    const QColor colCorner = page.pixelColor(5, 5);
    const QColor colMiddle = page.pixelColor(page.width() / 2, page.height() / 2);
    QVERIFY2(fcNear(colCorner, corner), qPrintable(colCorner.name()));
    QVERIFY2(fcNear(colMiddle, middle), qPrintable(colMiddle.name()));
}

void TestPrintCommands::tableGridIsNeverPrinted_data()
{
    QTest::addColumn<int>("nBorder");
    QTest::addColumn<bool>("isLines");
    QTest::newRow("borderless: grid on screen only") << 0 << false;
    QTest::newRow("with borders") << 1 << true;
}

// A borderless table prints no lines at all (the grid the memo may show for it is drawn over
// the editor, not in the document); a table with borders prints them, which shows that the
// check sees lines where there are some.
void TestPrintCommands::tableGridIsNeverPrinted()
{
    QFETCH(int, nBorder);
    QFETCH(bool, isLines);
    QTextCursor c(FEditor->document());
    QTextTableFormat fmt;
    fmt.setBorder(nBorder);
    fmt.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    fmt.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    c.insertTable(3, 3, fmt);
    QPrinter printer(QPrinter::HighResolution);
    TrvPrinter job(FEditor.get());
    QCOMPARE(job.fcPrint(fcPdfPrinter(printer, fcPath("grid.pdf"))), TrvPrinter::prPrinted);
    const QImage page = fcRender(fcPath("grid.pdf"), 1);
    QVERIFY(!page.isNull());
    const int nMargin = qRound(dMarginPt);
    const QRect table(nMargin - 2, nMargin - 2, page.width() - 2 * nMargin + 4, 60);
    const int nDark = fcDarkPixels(page, table);
    QVERIFY2((nDark > 100) == isLines, qPrintable(QString::number(nDark)));
}

// A memo read from its content file decodes its pictures only when shown; the print still
// has them, also when the memo has closed since the print (or preview) began.
void TestPrintCommands::picturesOfALoadedMemo()
{
    QTextDocument source;
    QTextCursor c(&source);
    c.insertText(QStringLiteral("그림 "));
    c.insertImage(TNQMemoDocumentFile::fcAddImage(&source, pngBytes(Qt::red, 64, 48)));
    auto editor = std::make_unique<QTextEdit>();
    QVERIFY(TNQMemoDocumentFile::fcLoadFromBytes(editor->document(),
                                                 TNQMemoDocumentFile::fcSaveToBytes(&source)));
    TrvPrinter job(editor.get());
    editor.reset();
    QPrinter printer(QPrinter::HighResolution);
    QCOMPARE(job.fcPrint(fcPdfPrinter(printer, fcPath("pic.pdf"))), TrvPrinter::prPrinted);
    const QString list = QString::fromUtf8(run("pdfimages", {"-list", fcPath("pic.pdf")}));
    QVERIFY2(QRegularExpression(R"(\n\s*1\s+\d+\s+image\s+64\s+48\s)").match(list).hasMatch(),
             qPrintable(list));
}

// A box made around a list item in the middle of a list comes back from the content file
// and prints: its colour around the boxed item's words only, with the item's bullet inside.
void TestPrintCommands::paragraphBoxOfALoadedMemo()
{
    const QColor green(0x60, 0xd0, 0x60);
    FEditor->setHtml("<ul><li>alpha</li><li>boxed</li><li>omega</li></ul>");
    QTextCursor caret(FEditor->document()->findBlockByNumber(1));
    FEditor->setTextCursor(caret);
    TrvParaCommands::TParaBorder border;
    border.Style = QTextFrameFormat::BorderStyle_Solid;
    border.dWidth = 2;
    border.Background = green;
    TrvParaCommands::pcSetParaBorder(FEditor.get(), border);
    auto editor = std::make_unique<QTextEdit>();
    editor->resize(300, 200);
    QVERIFY(TNQMemoDocumentFile::fcLoadFromBytes(
        editor->document(), TNQMemoDocumentFile::fcSaveToBytes(FEditor->document())));
    QPrinter printer(QPrinter::HighResolution);
    TrvPrinter job(editor.get());
    QCOMPARE(job.fcPrint(fcPdfPrinter(printer, fcPath("box.pdf"))), TrvPrinter::prPrinted);
    const QImage page = fcRender(fcPath("box.pdf"), 1);
    QVERIFY(!page.isNull());
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (fcNear(page.pixelColor(x, y), green, 24))
                box |= QRect(x, y, 1, 1);
    QVERIFY2(box.width() > 100 && box.height() > 5,
             qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
    const TPdf pdf = fcReadPdf(fcPath("box.pdf"));
    QStringList inside;
    for (const TWord &w : pdf.Words)
        if (box.adjusted(-1, -1, 1, 1).contains(w.Box.center().toPoint()))
            inside << w.strText;
    QCOMPARE(inside, QStringList{"boxed"});
    // The bullet stands in the box, left of its word (dark pixels on the green).
    const auto boxed = std::find_if(pdf.Words.cbegin(), pdf.Words.cend(),
                                    [](const TWord &w) { return w.strText == "boxed"; });
    QVERIFY(boxed != pdf.Words.cend());
    const QRect bullet(box.left() + 3, qRound(boxed->Box.top()),
                       qRound(boxed->Box.left()) - box.left() - 4, qRound(boxed->Box.height()));
    QVERIFY2(fcDarkPixels(page, bullet) > 3,
             qPrintable(QString::number(fcDarkPixels(page, bullet))));
}

// Nothing is printed without the user hearing of it: no printer for quick print, a file
// that cannot be written.
void TestPrintCommands::failuresAreTold()
{
    pcLines(*FEditor, 2);
    FAR->rvActionQuickPrint1->trigger();
    QCOMPARE(FMessages, QStringList{TrvPrintActions::fcNoPrinterText()});

    QPrinter printer(QPrinter::HighResolution);
    fcPdfPrinter(printer, fcPath("no/such/folder/m.pdf"));
    TrvPrinter job(FEditor.get());
    QCOMPARE(job.fcPrint(&printer), TrvPrinter::prFailed);

    FMessages.clear();
    QPrinter *kept = TrvPrintActions::fcOf(*FAR)->Printer();
    kept->setOutputFormat(QPrinter::PdfFormat);
    kept->setOutputFileName(fcPath("no/such/folder/m.pdf"));
    onNextDialog([](QDialog *D) { D->accept(); });
    FAR->rvActionPrint1->trigger();
    QCOMPARE(FMessages, QStringList{TrvPrintActions::fcFailedText()});
}

QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"

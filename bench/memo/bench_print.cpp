// Printing a heavy memo: a 50 x 10 table, 20 pictures and enough text for more than 10 pages.
// Prints milliseconds, the median of several runs: the first page of a preview (copy of the
// memo, layout for the printer, page 1 painted at screen size as the preview shows it), the
// preview widget making every page as the preview dialog does before it shows anything, and
// 10 pages printed to a PDF file. The goals are 500 ms for the first page and 2 s for the PDF.
#include "TrvPrinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {
// Each figure printed at the end is the median of this many runs, so a single slow run does not
// set it.
constexpr int nRuns = 5;
// The PDF run prints only pages 1 to this number through setFromTo, however many pages the layout
// makes.
constexpr int nPrintedPages = 10;

// A photograph-like picture (noise does not compress), 240 x 180 pixels.
QImage fcPicture(int AnSeed)
{
    // Format_RGB32 keeps pixels as 0xffRRGGBB, so the generated values are ORed with 0xff000000 to
    // keep the alpha byte opaque.
    QImage image(240, 180, QImage::Format_RGB32);
    // Seeding with the picture's index makes the 20 pictures differ from each other but be the
    // same in every run, so all runs time the same content.
    QRandomGenerator random(AnSeed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000);
    return image;
}

void pcFill(QTextEdit &AEditor)
{
    QTextDocument *doc = AEditor.document();
    QTextCursor c(doc);
    c.insertText(QStringLiteral("회의록과 할 일 목록\n"));
    QTextTableFormat fmt;
    fmt.setBorder(1);
    fmt.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // insertTable leaves the cursor in the table's first cell, and the cells are filled through
    // their own cursors, not through c.
    QTextTable *table = c.insertTable(50, 10, fmt);
    for (int r = 0; r < 50; ++r)
        for (int col = 0; col < 10; ++col)
            table->cellAt(r, col).firstCursorPosition().insertText(
                QStringLiteral("셀 %1-%2").arg(r + 1).arg(col + 1));
    // Without this move, the pictures and paragraphs below would be inserted inside the table's
    // first cell.
    c.movePosition(QTextCursor::End);
    for (int i = 0; i < 20; ++i) {
        const QString name = QStringLiteral("picture%1.png").arg(i);
        // The picture is registered under the same URL that insertImage uses next, so the document
        // finds it among its own resources.
        doc->addResource(QTextDocument::ImageResource, QUrl(name), fcPicture(i));
        c.insertBlock();
        c.insertText(QStringLiteral("그림 %1 ").arg(i + 1));
        c.insertImage(name);
    }
    const QString line =
        QStringLiteral("오늘은 회의가 두 번 있고 저녁에는 장을 봐야 한다. Milk, eggs, tofu "
                       "and kimchi; the report goes to the team by Monday.");
    for (int i = 0; i < 400; ++i) {
        c.insertBlock();
        c.insertText(line);
    }
}

// The list is taken by value, so sorting does not reorder the caller's figures; index size / 2
// picks the middle, e.g. index 2 of the 5 runs.
double median(QList<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    return AValues.at(AValues.size() / 2);
}

// The layout printer and each PDF printer get the same A4 page and margins, so both figures cover
// the same pages.
void pcSetUp(QPrinter &APrinter)
{
    APrinter.setOutputFormat(QPrinter::PdfFormat);
    APrinter.setPageSize(QPageSize(QPageSize::A4));
    APrinter.setPageMargins(TrvPrinter::fcDefaultMargins(), QPageLayout::Millimeter);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QTextEdit editor;
    pcFill(editor);

    QPrinter printer(QPrinter::HighResolution);
    pcSetUp(printer);
    int nPages = 0;
    QList<double> first, preview, pdf;
    for (int i = 0; i < nRuns; ++i) {
        QElapsedTimer t;
        t.start();
        {
            // The job and the painter are destroyed inside the braces, before the timer is read,
            // so ending the paint is part of the first-page figure.
            TrvPrinter job(&editor);
            nPages = job.fcLayout(&printer);
            // Page size in points turned into 96 dpi pixels: A4 is about 595 x 842 points, giving
            // an image of about 794 x 1123.
            const QSizeF page = printer.pageLayout().fullRectPoints().size() * (96.0 / 72);
            QImage shown(page.toSize(), QImage::Format_ARGB32_Premultiplied);
            shown.fill(Qt::white);
            QPainter p(&shown);
            p.setRenderHint(QPainter::Antialiasing);
            // Scales the printer's device units down onto the 96 dpi image; with a resolution of
            // 1200 dpi, for example, the factor is 0.08.
            p.scale(96.0 / printer.resolution(), 96.0 / printer.resolution());
            job.pcPaintPage(&p, 1);
        }
        first << t.nsecsElapsed() / 1e6;

        t.restart();
        {
            QPrintPreviewWidget widget(&printer);
            TrvPrinter job(&editor);
            QObject::connect(&widget, &QPrintPreviewWidget::paintRequested,
                             [&job](QPrinter *APrinter) { job.fcPrint(APrinter); });
            // updatePreview emits paintRequested, where the job prints every page onto the
            // preview's printer before the call returns.
            widget.updatePreview();
        }
        preview << t.nsecsElapsed() / 1e6;

        // A fresh printer for each run writes its own file, memo0.pdf to memo4.pdf; setting it up
        // happens before the timer restarts.
        QPrinter file(QPrinter::HighResolution);
        pcSetUp(file);
        file.setOutputFileName(dir.filePath(QStringLiteral("memo%1.pdf").arg(i)));
        file.setPrintRange(QPrinter::PageRange);
        file.setFromTo(1, nPrintedPages);
        t.restart();
        {
            TrvPrinter job(&editor);
            // A failure is reported, but its time is still added to the PDF figures.
            if (job.fcPrint(&file) != TrvPrinter::prPrinted)
                std::fprintf(stderr, "printing to PDF failed\n");
        }
        pdf << t.nsecsElapsed() / 1e6;
    }
    // Only the first run's file is measured; dir keeps it until main returns.
    const QFileInfo written(dir.filePath(QStringLiteral("memo0.pdf")));
    std::printf("memo: 50 x 10 table, 20 pictures of 240 x 180, 400 paragraphs = %d A4 pages\n",
                nPages);
    std::printf("preview, first page shown (copy, layout, page 1)   %8.1f ms  (goal 500)\n",
                median(first));
    std::printf("preview widget, all %d pages made                  %8.1f ms\n", nPages,
                median(preview));
    // The size is divided by 1024 in integers, so it is rounded down to whole KiB.
    std::printf("print %d pages to PDF (%lld KiB)                   %8.1f ms  (goal 2000)\n",
                nPrintedPages, written.size() / 1024, median(pdf));
    return 0;
}

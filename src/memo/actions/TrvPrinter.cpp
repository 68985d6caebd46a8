#include "TrvPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QUrl>

#include <utility>

namespace {
// Pictures in a memo are sized in screen pixels at this resolution; Qt's layout scales
// them the same way on a printer.
constexpr double dScreenDpi = 96.0;

QColor fcShownColor(const QTextEdit *AEditor)
{
    const QColor own = TNQDocumentBackground::fcColor(AEditor->document());
    return own.isValid() ? own : AEditor->palette().color(QPalette::Base);
}
} // namespace

TrvPrinter::TrvPrinter(const QTextEdit *AEditor)
    : TrvPrinter(AEditor->document(), fcShownColor(AEditor), AEditor->palette())
{
}

TrvPrinter::TrvPrinter(const QTextDocument *ADocument, const QColor &AcolBack,
                       const QPalette &APalette)
    : FDocument(ADocument->clone()), FcolBack(AcolBack),
      FPicture(TNQDocumentBackground::fcPicture(ADocument)),
      FPictureMode(TNQDocumentBackground::fcPictureMode(ADocument)), FPalette(APalette)
{
    // The page margins place the text; the sheet's colour and picture are painted here, so
    // the root frame of the copy carries neither margins of its own nor a background.
    QTextFrameFormat root = FDocument->rootFrame()->frameFormat();
    root.setMargin(0);
    root.setPadding(0);
    root.setBorder(0);
    root.clearBackground();
    root.clearProperty(QTextFormat::BackgroundImageUrl);
    FDocument->rootFrame()->setFrameFormat(root);
    // Paragraph and space marks are an editing aid, not part of the memo.
    QTextOption option = FDocument->defaultTextOption();
    option.setFlags(option.flags() &
                    ~(QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators |
                      QTextOption::ShowDocumentTerminator));
    FDocument->setDefaultTextOption(option);
    pcTakePictures(ADocument);
}

void TrvPrinter::pcTakePictures(const QTextDocument *ADocument)
{
    // A loaded memo decodes its pictures on demand through its own document; the copy takes
    // them now, so that it never reaches back into a memo that may have closed meanwhile.
    QSet<QString> seen;
    for (QTextBlock block = FDocument->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat fmt = it.fragment().charFormat();
            if (!fmt.isImageFormat())
                continue;
            const QString strName = fmt.toImageFormat().name();
            if (strName.isEmpty() || seen.contains(strName))
                continue;
            seen.insert(strName);
            const QVariant picture =
                ADocument->resource(QTextDocument::ImageResource, QUrl(strName));
            if (picture.isValid())
                FDocument->addResource(QTextDocument::ImageResource, QUrl(strName), picture);
        }
    FDocument->setResourceProvider({});
}

TrvPrinter::~TrvPrinter() = default;

int TrvPrinter::fcLayout(QPagedPaintDevice *ADevice)
{
    const QPageLayout layout = ADevice->pageLayout();
    const int nDpi = ADevice->logicalDpiX();
    const QRect paint = layout.paintRectPixels(nDpi);
    FBody = QRectF(QPointF(0, 0), QSizeF(paint.size()));
    FPaper = QRectF(layout.fullRectPixels(nDpi)).translated(-paint.topLeft());
    FdScale = nDpi / dScreenDpi;
    FDocument->documentLayout()->setPaintDevice(ADevice);
    FDocument->setPageSize(FBody.size());
    return FDocument->pageCount();
}

void TrvPrinter::pcPaintPage(QPainter *APainter, int AnPage) const
{
    APainter->save();
    if (FcolBack.isValid())
        APainter->fillRect(FPaper, FcolBack);
    if (!FPicture.isNull())
        pcPaintPicture(APainter);
    const double dTop = (AnPage - 1) * FBody.height();
    APainter->translate(0, -dTop);
    const QRectF view(0, dTop, FBody.width(), FBody.height());
    APainter->setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    // Qt draws every line that touches the clip, so the first line of the next page would
    // go into this page's PDF too (cut off, but found by search and copy): keep the lines
    // that merely touch the page's edges out.
    context.clip = view.adjusted(0, 1, 0, -1);
    context.palette = FPalette;
    FDocument->documentLayout()->draw(APainter, context);
    APainter->restore();
}

void TrvPrinter::pcPaintPicture(QPainter *APainter) const
{
    APainter->save();
    APainter->setClipRect(FPaper);
    switch (FPictureMode) {
    case TNQDocumentBackground::pmStretched:
        APainter->drawImage(FPaper, FPicture);
        break;
    case TNQDocumentBackground::pmCentered: {
        QRectF place(QPointF(), QSizeF(FPicture.size()) * FdScale);
        place.moveCenter(FPaper.center());
        APainter->drawImage(place, FPicture);
        break;
    }
    case TNQDocumentBackground::pmTiled:
        // Tiles at the size they have on screen, from the sheet's corner.
        APainter->translate(FPaper.topLeft());
        APainter->scale(FdScale, FdScale);
        APainter->drawTiledPixmap(QRectF(QPointF(), FPaper.size() / FdScale),
                                  QPixmap::fromImage(FPicture));
        break;
    }
    APainter->restore();
}

TrvPrinter::TResult TrvPrinter::fcPrint(QPrinter *APrinter)
{
    const int nPages = fcLayout(APrinter);
    int nFrom = 1;
    int nTo = nPages;
    if (APrinter->printRange() == QPrinter::PageRange && APrinter->fromPage() > 0) {
        nFrom = qMax(1, APrinter->fromPage());
        nTo = qMin(nPages, APrinter->toPage() > 0 ? APrinter->toPage() : nPages);
    }
    if (nFrom > nTo)
        return prNoPages;
    QPainter painter;
    if (!painter.begin(APrinter))
        return prFailed;
    // Copies the printer cannot make itself are printed here, collated or page by page.
    const int nCopies = APrinter->supportsMultipleCopies() ? 1 : qMax(1, APrinter->copyCount());
    const int nSetCopies = APrinter->collateCopies() ? nCopies : 1;
    const int nPageCopies = APrinter->collateCopies() ? 1 : nCopies;
    const bool isAscending = APrinter->pageOrder() == QPrinter::FirstPageFirst;
    bool isFirst = true;
    for (int nSet = 0; nSet < nSetCopies; ++nSet)
        for (int i = 0; i <= nTo - nFrom; ++i) {
            const int nPage = isAscending ? nFrom + i : nTo - i;
            for (int nCopy = 0; nCopy < nPageCopies; ++nCopy) {
                if (!isFirst && !APrinter->newPage())
                    return prFailed;
                if (APrinter->printerState() == QPrinter::Aborted ||
                    APrinter->printerState() == QPrinter::Error)
                    return prFailed;
                isFirst = false;
                pcPaintPage(&painter, nPage);
            }
        }
    return painter.end() && APrinter->printerState() != QPrinter::Error ? prPrinted : prFailed;
}

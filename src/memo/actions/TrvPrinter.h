#pragma once

#include "TNQDocumentBackground.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPalette>
#include <QRectF>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;
class QTextEdit;

// Puts a memo on paper: a copy of its document laid out on the pages of a printer, the
// memo's background colour and picture behind the text over the whole sheet as on screen.
// The copy is taken when the object is made, so a preview keeps showing what was asked for
// even if the memo changes or closes meanwhile. Only the document is printed: whatever the
// editor draws over its viewport (table grid, page-break marks) stays on screen.
class TrvPrinter
{
public:
    static constexpr double dMarginMm = 20.0;
    static QMarginsF fcDefaultMargins() { return {dMarginMm, dMarginMm, dMarginMm, dMarginMm}; }

    // The memo's colour is the one its editor shows (its own, or the memo's default).
    explicit TrvPrinter(const QTextEdit *AEditor);
    TrvPrinter(const QTextDocument *ADocument, const QColor &AcolBack, const QPalette &APalette);
    ~TrvPrinter();
    TrvPrinter(const TrvPrinter &) = delete;
    TrvPrinter &operator=(const TrvPrinter &) = delete;

    // Lays the copy out on the paint rectangle of ADevice's page; answers the page count.
    int fcLayout(QPagedPaintDevice *ADevice);
    // Paints page AnPage (from 1) of the last layout; APainter is open on that device.
    void pcPaintPage(QPainter *APainter, int AnPage) const;

    enum TResult
    {
        prPrinted,
        prNoPages,
        prFailed
    };
    // The printer's page range (every page unless a range is chosen), copies and page order.
    TResult fcPrint(QPrinter *APrinter);

private:
    void pcTakePictures(const QTextDocument *ADocument);
    void pcPaintPicture(QPainter *APainter) const;

    std::unique_ptr<QTextDocument> FDocument;
    QColor FcolBack;
    QImage FPicture;
    TNQDocumentBackground::TPictureMode FPictureMode = TNQDocumentBackground::pmTiled;
    QPalette FPalette;
    QRectF FBody;       // one page of text, device pixels, origin at the page's top-left margin
    QRectF FPaper;      // the whole sheet in the same coordinates
    double FdScale = 1; // device pixels per screen pixel
};

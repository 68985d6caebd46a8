#pragma once

#include <QObject>

#include <memory>

class QPrinter;
class QTextEdit;
class QWidget;
class TrvActionsResource;

// The "인쇄" commands of the shared actions: preview, quick print, print and page setup.
// One printer is kept for the run: the page setup changes its page layout (20 mm margins
// until then), and preview, print and quick print all use that layout.
class TrvPrintActions : public QObject
{
    Q_OBJECT
public:
    static void pcBind(TrvActionsResource &AR);
    static TrvPrintActions *fcOf(const TrvActionsResource &AR);

    // The printer kept for the run, made when first needed (asking the print system for
    // its printers takes a moment, and not every run prints).
    QPrinter *Printer();

    // The texts the user is told when nothing could be printed.
    static QString fcNoPrinterText();
    static QString fcFailedText();
    static QString fcNoPagesText();

private:
    explicit TrvPrintActions(TrvActionsResource &AR);
    ~TrvPrintActions() override;

    void pcPreview(QTextEdit *AEditor);
    void pcQuickPrint(QTextEdit *AEditor);
    void pcPrint(QTextEdit *AEditor);
    void pcPageSetup(QTextEdit *AEditor);
    QWidget *fcParent(QTextEdit *AEditor) const;

    TrvActionsResource &FAR;
    std::unique_ptr<QPrinter> FPrinter;
};

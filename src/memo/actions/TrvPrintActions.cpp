/*
 * Binds the four print commands of a TrvActionsResource to one TrvPrintActions object, which the
 * resource owns as a QObject child so that fcOf can find it again. Each command gets the editor,
 * makes a TrvPrinter copy of its document, and shows a warning box for any result other than
 * prPrinted. Preview, print and page setup share the printer from Printer(). Quick print builds
 * its own printer for the system default but takes the shared printer's page layout, so page setup
 * reaches every command.
 */
#include "TrvPrintActions.h"

#include "NQMessageBox.h"
#include "TNQDialogOwner.h"
#include "TrvActionsResource.h"
#include "TrvPrinter.h"

#include <QAction>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTextEdit>

namespace {
const QString strPrintCaption = QStringLiteral("인쇄");

// The memo window's title names the print job; an untitled window falls back to a fixed name.
QString fcDocName(const QTextEdit *AEditor)
{
    const QString strTitle = AEditor->window()->windowTitle();
    return strTitle.isEmpty() ? QStringLiteral("메모") : strTitle;
}

// No pages and failure each get their own warning text; a successful print shows nothing.
void pcTell(TrvPrinter::TResult AResult, QWidget *AParent)
{
    if (AResult == TrvPrinter::prPrinted)
        return;
    NQMessageBox::MessageBoxNQ(AResult == TrvPrinter::prNoPages ? TrvPrintActions::fcNoPagesText()
                                                                : TrvPrintActions::fcFailedText(),
                               strPrintCaption, NQMessageBox::MB_OK | NQMessageBox::MB_ICONWARNING,
                               AParent);
}
} // namespace

void TrvPrintActions::pcBind(TrvActionsResource &AR)
{
    // No pointer is kept here: the object lives as a child of AR, is destroyed with it, and fcOf
    // looks it up.
    new TrvPrintActions(AR);
}

TrvPrintActions *TrvPrintActions::fcOf(const TrvActionsResource &AR)
{
    return AR.findChild<TrvPrintActions *>(QString(), Qt::FindDirectChildrenOnly);
}

TrvPrintActions::TrvPrintActions(TrvActionsResource &AR) : QObject(&AR), FAR(AR)
{
    AR.pcSetCommand(
        AR.rvActionPrintPreview1, [this](QTextEdit *AE) { pcPreview(AE); }, false);
    AR.pcSetCommand(
        AR.rvActionQuickPrint1, [this](QTextEdit *AE) { pcQuickPrint(AE); }, false);
    AR.pcSetCommand(
        AR.rvActionPrint1, [this](QTextEdit *AE) { pcPrint(AE); }, false);
    AR.pcSetCommand(
        AR.rvActionPageSetup1, [this](QTextEdit *AE) { pcPageSetup(AE); }, false);
    // The commands only read the memo (false above), so a read-only memo prints too.
}

TrvPrintActions::~TrvPrintActions() = default;

QString TrvPrintActions::fcNoPrinterText()
{
    return QStringLiteral("설치된 프린터가 없어서 바로 인쇄할 수 없습니다.\n"
                          "프린터를 설치하거나, \"인쇄(P)...\"에서 PDF 파일로 인쇄하세요.");
}

QString TrvPrintActions::fcFailedText()
{
    return QStringLiteral("인쇄하지 못했습니다.\n프린터가 켜져 있는지, 파일로 인쇄할 때는 그 "
                          "폴더에 쓸 수 있는지 확인하세요.");
}

QString TrvPrintActions::fcNoPagesText()
{
    return QStringLiteral("고른 범위에 인쇄할 페이지가 없습니다.");
}

QPrinter *TrvPrintActions::Printer()
{
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        FPrinter->setPageMargins(TrvPrinter::fcDefaultMargins(), QPageLayout::Millimeter);
    }
    return FPrinter.get();
}

QWidget *TrvPrintActions::fcParent(QTextEdit *AEditor) const
{
    return FAR.fcDialogParent(AEditor);
}

void TrvPrintActions::pcPreview(QTextEdit *AEditor)
{
    // The shared printer may still hold a range or copy count from the print dialog, so it is
    // reset first.
    QPrinter *printer = Printer();
    // A range or copies chosen for an earlier print do not limit what the preview shows.
    printer->setPrintRange(QPrinter::AllPages);
    // With AllPages and from and to at 0, fcPrint keeps its default range of page 1 through the
    // last page.
    printer->setFromTo(0, 0);
    printer->setCopyCount(1);
    printer->setDocName(fcDocName(AEditor));
    // The lambda below copies the shared pointer, so the job lives as long as the connection. Each
    // paintRequested lays the same copy out again on the printer it is handed.
    auto job = std::make_shared<TrvPrinter>(AEditor);
    QPrintPreviewDialog dialog(printer, fcParent(AEditor));
    dialog.setWindowTitle(QStringLiteral("인쇄 미리보기"));
    TNQDialogOwner::pcAttach(&dialog, fcParent(AEditor));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize avail = screen->availableSize();
        // The size is 90% of the available screen, with the width capped at 900; on a 1920x1080
        // area this gives 900x972.
        dialog.resize(qMin(900, avail.width() * 9 / 10), avail.height() * 9 / 10);
    }
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [job, &dialog](QPrinter *APrinter) { pcTell(job->fcPrint(APrinter), &dialog); });
    dialog.exec();
}

void TrvPrintActions::pcQuickPrint(QTextEdit *AEditor)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // With no default printer nothing is printed; the message points the user to the print dialog
    // instead.
    if (info.isNull()) {
        NQMessageBox::MessageBoxNQ(fcNoPrinterText(), strPrintCaption,
                                   NQMessageBox::MB_OK | NQMessageBox::MB_ICONWARNING,
                                   fcParent(AEditor));
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    // Only the page layout is borrowed, so page setup margins apply while the target is the
    // default printer.
    printer.setPageLayout(Printer()->pageLayout());
    printer.setDocName(fcDocName(AEditor));
    TrvPrinter job(AEditor);
    pcTell(job.fcPrint(&printer), fcParent(AEditor));
}

void TrvPrintActions::pcPrint(QTextEdit *AEditor)
{
    QPrinter *printer = Printer();
    printer->setDocName(fcDocName(AEditor));
    TrvPrinter job(AEditor); // what the user asked to print, even if the memo changes meanwhile
    QPrintDialog dialog(printer, fcParent(AEditor));
    dialog.setWindowTitle(strPrintCaption);
    TNQDialogOwner::pcAttach(&dialog, fcParent(AEditor));
    // The page count from a layout on the current printer bounds the dialog's range; qMax keeps it
    // at least 1..1 even when the count is 0. A memo that lays out to 3 pages gives 1..3.
    dialog.setMinMax(1, qMax(1, job.fcLayout(printer)));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // fcPrint lays out again, since the dialog may have changed the printer or the paper.
    pcTell(job.fcPrint(printer), fcParent(AEditor));
}

void TrvPrintActions::pcPageSetup(QTextEdit *AEditor)
{
    // Only the shared printer's settings change here; nothing is printed.
    QPageSetupDialog dialog(Printer(), fcParent(AEditor));
    dialog.setWindowTitle(QStringLiteral("인쇄 설정"));
    TNQDialogOwner::pcAttach(&dialog, fcParent(AEditor));
    dialog.exec();
}

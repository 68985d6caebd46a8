// The memo's editing commands on a memo of 1 MB of text: each command applied to the whole
// text (until the memo has drawn the result), and the context menu and its submenus opening.
// Prints milliseconds, the median of several runs; the goals are 100 ms per command and 50 ms
// for the menu.
#include "NQPaths.h"
#include "TMemoDocToolsMenu.h"
#include "TMemoPopupMenu.h"
#include "TNQRichDocument.h"
#include "TNQRichEdit.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TrvActionsResource.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int nRuns = 5;
constexpr qsizetype nTextBytes = 1024 * 1024;

QString fcText()
{
    const QString line = QStringLiteral(
        "오늘은 회의가 두 번 있고 저녁에는 장을 봐야 한다. Milk, eggs, tofu and kimchi; the "
        "report goes to the team by Monday.\n");
    const qsizetype nLineBytes = line.toUtf8().size();
    QString text;
    for (qsizetype nBytes = 0; nBytes < nTextBytes; nBytes += nLineBytes)
        text += line;
    return text;
}

// Accepts whatever dialog a command opens, as soon as it is shown.
void acceptDialogs()
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->accept();
    });
    poll->start(0);
}

double median(QList<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    return AValues.at(AValues.size() / 2);
}

double msSince(const QElapsedTimer &ATimer)
{
    return ATimer.nsecsElapsed() / 1e6;
}

// What the two slowest commands cannot go below with Qt's public text classes, and the ways
// of building a list that were tried, each on the same paragraphs.

template <class TDocument> void pcListWays(const QString &APart, const char *AszWhose)
{
    QTextListFormat fmt;
    fmt.setStyle(QTextListFormat::ListDisc);
    QElapsedTimer t;
    {
        TDocument d;
        d.setPlainText(APart);
        QTextCursor all(&d);
        all.select(QTextCursor::Document);
        t.start();
        all.createList(fmt);
        std::printf("list of 4000, %s: createList over a selection %7.1f ms\n", AszWhose,
                    msSince(t));
        t.start();
        d.undo();
        std::printf("list of 4000, %s: its undo %7.1f ms\n", AszWhose, msSince(t));
    }
    {
        TDocument d;
        d.setPlainText(APart);
        t.start();
        QTextCursor first(&d);
        QTextList *list = first.createList(fmt);
        for (QTextBlock b = d.begin().next(); b.isValid(); b = b.next())
            list->add(b);
        std::printf("list of 4000, %s: QTextList::add per paragraph %7.1f ms\n", AszWhose,
                    msSince(t));
    }
    {
        TDocument scratch;
        scratch.setPlainText(APart);
        QTextCursor s(&scratch);
        s.select(QTextCursor::Document);
        s.createList(fmt);
        s.select(QTextCursor::Document);
        const QTextDocumentFragment listed = s.selection();
        TDocument d;
        d.setPlainText(APart);
        QTextCursor all(&d);
        all.select(QTextCursor::Document);
        t.start();
        all.insertFragment(listed);
        std::printf("list of 4000, %s: built apart, inserted as one fragment %7.1f ms\n", AszWhose,
                    msSince(t));
    }
}

void pcPrintFloors(QTextEdit *AEditor, const QString &AText)
{
    // A box is a frame, and Qt lays out a frame whole: one layout of the whole memo, from a
    // fresh start as after a command (the view's own page size).
    QTextDocument *doc = AEditor->document();
    const QSizeF page = doc->pageSize();
    QList<double> times;
    for (int run = 0; run < nRuns; ++run) {
        doc->setPageSize(QSizeF(0, 0));
        QElapsedTimer t;
        t.start();
        doc->setPageSize(page);
        doc->documentLayout()->documentSize();
        times << msSince(t);
    }
    std::printf("floor: one layout of the whole memo %7.1f ms\n", median(times));

    // Each paragraph that joins a list makes Qt ask the position of every paragraph already
    // in it (QTextBlockGroup::blockInserted): these look-ups alone, for all paragraphs.
    QList<QTextBlock> blocks;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        blocks << b;
    QElapsedTimer t;
    t.start();
    qint64 nSum = 0;
    for (qsizetype k = 0; k < blocks.size(); ++k)
        for (qsizetype i = 0; i < k; ++i)
            nSum += blocks.at(i).position();
    std::printf("floor: n*n/2 position look-ups, %lld paragraphs %7.1f ms (%lld)\n",
                static_cast<long long>(blocks.size()), msSince(t), nSum % 2);

    // The ways into a list, on 4000 paragraphs in a document of their own (no view, no
    // layout): with Qt's own list all pay the same look-ups; the memo's list does not.
    const QString part = AText.split(QLatin1Char('\n')).mid(0, 4000).join(QLatin1Char('\n'));
    pcListWays<QTextDocument>(part, "Qt's list");
    pcListWays<TNQRichDocument>(part, "memo's list");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("PINARO_DATA_DIR", dir.path().toUtf8());
    NQPaths::resetDataDirectory();
    QFile list(dir.filePath("nqmemo.xml"));
    list.open(QIODevice::WriteOnly);
    list.write(
        "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"bench\" Visible=\"true\">"
        "<FormInfo Left=\"100\" Top=\"100\" Width=\"500\" Height=\"400\"/></Memo></MemoList>");
    list.close();
    TfrmMain main;
    main.FormCreate();
    TfrmMemo *memo = main.Memo(0)->frmMemo;
    TNQRichEdit *editor = memo->rve();
    const QString text = fcText();
    editor->setPlainText(text);
    memo->show();
    memo->activateWindow();
    QApplication::setActiveWindow(memo);
    editor->setFocus();
    QCoreApplication::processEvents();
    std::printf("memo: %lld bytes of text, %d paragraphs\n",
                static_cast<long long>(text.toUtf8().size()), editor->document()->blockCount());
    acceptDialogs();

    TrvActionsResource *rvAR = main.rvAR;
    const QList<QAction *> commands = {
        rvAR->rvActionFontBold1,
        rvAR->rvActionFontItalic1,
        rvAR->rvActionFontUnderline1,
        rvAR->rvActionFontStrikeout1,
        rvAR->rvActionFontOverline1,
        rvAR->rvActionFontAllCaps1,
        rvAR->rvActionFontGrowOnePoint1,
        rvAR->rvActionFontShrinkOnePoint1,
        rvAR->rvActionLineSpacing1501,
        rvAR->rvActionFontColor1,
        rvAR->rvActionFontBackColor1,
        rvAR->rvActionFontEx1,
        rvAR->rvActionParagraph1,
        rvAR->rvActionParaBorder1,
        rvAR->rvActionAlignCenter,
        rvAR->rvActionAlignJustify1,
        rvAR->rvActionParaBullets1,
        rvAR->rvActionParaNumbering1,
        rvAR->rvActionWordWrap1,
        rvAR->rvActionIndentInc1,
        rvAR->rvActionParaColor1,
        rvAR->rvActionColor1,
        rvAR->rvActionCharCase1,
        rvAR->rvActionCopy1,
        rvAR->rvActionCut1,
        rvAR->rvActionPaste1,
        rvAR->rvActionShowSpecialCharacters1,
        rvAR->rvActionSelectAll1,
    };
    double worst = 0;
    // BENCH_ONLY=name runs that command alone (for a profiler).
    const QString only = qEnvironmentVariable("BENCH_ONLY");
    QList<double> caretShown;
    for (QAction *command : commands) {
        if (!only.isEmpty() && command->objectName() != only)
            continue;
        QList<double> times;
        for (int run = 0; run < nRuns; ++run) {
            editor->selectAll();
            editor->verticalScrollBar()->setValue(0); // each run with the view at the top
            rvAR->SetControl(editor);
            if (command == rvAR->rvActionPaste1)
                editor->copy(); // the paste takes the same 1 MB
            QCoreApplication::processEvents();
            QElapsedTimer t;
            t.start();
            command->trigger();
            const double dCommand = t.nsecsElapsed() / 1e6;
            editor->viewport()->repaint(); // until the memo shows the result
            times << t.nsecsElapsed() / 1e6;
            if (qEnvironmentVariableIsSet("BENCH_SPLIT"))
                std::printf("   command %.1f ms, drawn %.1f ms\n", dCommand, times.last());
            if (command == rvAR->rvActionPaste1) {
                // The caret after the pasted text comes into view once the background layout
                // has reached it; the memo answers meanwhile.
                // (Asking where the caret is would lay the memo out at once: the view is
                // watched instead, and checked once it has moved.)
                QScrollBar *bar = editor->verticalScrollBar();
                while (bar->value() == 0 && t.elapsed() < 10000)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                caretShown << t.nsecsElapsed() / 1e6;
                if (!editor->viewport()->rect().intersects(editor->cursorRect()))
                    std::printf("   the caret did not come into view\n");
            }
            // Back to the same text for the next run.
            if (editor->toPlainText().size() < text.size() - 1)
                editor->setPlainText(text);
            else
                editor->document()->undo();
            if (command == rvAR->rvActionShowSpecialCharacters1 && command->isChecked())
                command->trigger();
            QCoreApplication::processEvents();
        }
        const double m = median(times);
        worst = std::max(worst, m);
        std::printf("%-34s %8.1f ms\n", qPrintable(command->objectName()), m);
    }
    std::printf("slowest command: %.1f ms (goal 100)\n", worst);
    if (!caretShown.isEmpty())
        std::printf("paste: caret after the pasted text in view after %.1f ms\n",
                    median(caretShown));
    // The same 1 MB pasted into an empty memo.
    if (only.isEmpty() || only == QLatin1String("paste-empty")) {
        QList<double> times;
        for (int run = 0; run < nRuns; ++run) {
            editor->selectAll();
            editor->copy();
            editor->clear();
            QCoreApplication::processEvents();
            QElapsedTimer t;
            t.start();
            rvAR->rvActionPaste1->trigger();
            editor->viewport()->repaint();
            times << t.nsecsElapsed() / 1e6;
        }
        std::printf("%-34s %8.1f ms\n", "paste into an empty memo", median(times));
    }
    // A list grows with the square of its paragraphs in Qt (each paragraph that joins a list
    // marks every one already in it as changed): bullets over parts of the memo show it.
    if (only.isEmpty() || only == QLatin1String("bullets")) {
        // One command over everything, from its trigger until drawn, then undone.
        const auto timeOverAll = [&](QAction *ACommand) {
            QList<double> times;
            for (int run = 0; run < nRuns; ++run) {
                editor->selectAll();
                editor->verticalScrollBar()->setValue(0);
                QCoreApplication::processEvents();
                QElapsedTimer t;
                t.start();
                ACommand->trigger();
                editor->viewport()->repaint();
                times << msSince(t);
                editor->document()->undo();
            }
            return median(times);
        };
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const int nParagraphs : {1000, 2000, 4000}) {
            editor->setPlainText(lines.mid(0, nParagraphs).join(QLatin1Char('\n')));
            std::printf("bullets on %4d paragraphs %15.1f ms\n", nParagraphs,
                        timeOverAll(rvAR->rvActionParaBullets1));
        }
        // A whole list restyled: numbering over all 7600 bulleted paragraphs; then bullets
        // toggled off, every paragraph leaving the list.
        editor->setPlainText(text);
        editor->selectAll();
        rvAR->rvActionParaBullets1->trigger();
        std::printf("numbering over the bulleted memo %8.1f ms\n",
                    timeOverAll(rvAR->rvActionParaNumbering1));
        std::printf("bullets off for the bulleted memo %7.1f ms\n",
                    timeOverAll(rvAR->rvActionParaBullets1));
        editor->setPlainText(text);
    }

    if (only.isEmpty() || only == QLatin1String("floors"))
        pcPrintFloors(editor, text);

    // The menu, and each of the document tools' submenus, from the call to drawn.
    TMemoPopupMenu *menu = memo->popMemo();
    const QList<QMenu *> menus = {menu, menu->DocTools->mnuEdit, menu->DocTools->mnuFont,
                                  menu->DocTools->mnuParagraph, menu->DocTools->mnuTable};
    for (QMenu *m : menus) {
        QList<double> times;
        for (int run = 0; run < nRuns; ++run) {
            QElapsedTimer t;
            t.start();
            m->popup(QPoint(150, 150));
            m->repaint();
            times << t.nsecsElapsed() / 1e6;
            m->hide();
            QCoreApplication::processEvents();
        }
        // The first opening of a submenu also fills it.
        std::printf("open %-29s %8.1f ms (first %.1f ms)\n",
                    qPrintable(m == menu ? QStringLiteral("menu") : m->objectName()), median(times),
                    times.first());
    }
    return 0;
}

// "메모 찾기" over 1000 hidden memos of about 2 KB each (UTF-8), through the main controller as
// the program runs it: the background reading of the content files, opening the window, each
// keystroke of a Korean query until the list is drawn, and the index's heap against the text.
#include "TMainSearch.h"
#include "TNQMemoDocumentFile.h"
#include "TNQSearchEdit.h"
#include "TfrmMain.h"
#include "TfrmSearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <malloc.h>

#include <algorithm>
#include <cstdio>

namespace {
// Sets the corpus size together with kBytes: 1000 memos, each grown until its UTF-8 form reaches
// at least 2048 bytes, so at least about 2 MB of UTF-8 in all.
constexpr int kMemos = 1000;
constexpr int kBytes = 2048;

// No word holds 회계, and a space or line break always separates two words, so the query typed below
// occurs only in the line memoText adds for some indices.
const QStringList kWords = {
    QStringLiteral("회의"),   QStringLiteral("일정"),          QStringLiteral("전화"),
    QStringLiteral("주소"),   QStringLiteral("장보기"),        QStringLiteral("우유"),
    QStringLiteral("계획"),   QStringLiteral("보고서"),        QStringLiteral("프로젝트"),
    QStringLiteral("메모"),   QStringLiteral("약속"),          QStringLiteral("생일"),
    QStringLiteral("Pinaro"), QStringLiteral("010-1234-5678"), QStringLiteral("월요일"),
    QStringLiteral("오후"),   QStringLiteral("학교"),          QStringLiteral("숙제"),
    QStringLiteral("병원"),   QStringLiteral("예약")};

QString memoText(QRandomGenerator &ARandom, int AIndex)
{
    QString text;
    // Re-encodes on each pass and stops at the first length of 2048 bytes or more, so a memo runs
    // over by at most one word and its separator.
    while (text.toUtf8().size() < kBytes) {
        text += kWords[int(ARandom.bounded(kWords.size()))];
        text += ARandom.bounded(8) == 0 ? QStringLiteral("\n") : QStringLiteral(" ");
    }
    // Indices 7, 107, …, 907: ten memos get the 회계 line.
    if (AIndex % 100 == 7)
        text += QStringLiteral("\n한글 회계 ");
    return text;
}

size_t heapInUse()
{
    // Returns free memory at the top of the heap before reading glibc's count of bytes in
    // allocated chunks.
    malloc_trim(0);
    return mallinfo2().uordblks;
}

double median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    // Picks index size/2 of the sorted copy. For the 7 opens that is the middle value; for the 180
    // strokes it is the upper of the two middle values, not their mean. The vector must not be
    // empty.
    return AValues[AValues.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    // Set before the QApplication and the controller exist, so the program reads and writes only
    // inside the temporary directory, which goes when dir goes out of scope.
    qputenv("PINARO_DATA_DIR", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    QApplication app(argc, argv);
    QRandomGenerator random(28);
    QString list = QStringLiteral("<MemoList>");
    qsizetype textChars = 0, textUtf8 = 0;
    for (int i = 0; i < kMemos; ++i) {
        // A 1 followed by the index padded to 11 digits: memo 42 gets 100000000042, used both as
        // CreateDateTime and as the content file's name.
        const QString stamp = QStringLiteral("1%1").arg(i, 11, 10, QLatin1Char('0'));
        const QString text = memoText(random, i);
        textChars += text.size();
        textUtf8 += text.toUtf8().size();
        QTextDocument document;
        document.setPlainText(text);
        TNQMemoDocumentFile::fcSaveToFile(&document, dir.filePath(stamp + ".dat"));
        list +=
            QStringLiteral("<Memo CreateDateTime=\"%1\" Caption=\"메모 %2\" Visible=\"false\">"
                           "<FormInfo Width=\"300\" Height=\"200\" FileName=\"%1.dat\"/></Memo>")
                .arg(stamp)
                .arg(i);
    }
    list += QStringLiteral("</MemoList>");
    QFile file(dir.filePath("nqmemo.xml"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(list.toUtf8());
    file.close();

    auto main = std::make_unique<TfrmMain>();
    main->FormCreate();
    QElapsedTimer clock;
    clock.start(); // the background reading waits kStartDelay from here
    const size_t heapBefore = heapInUse();
    // qWait handles events between checks, and its 5 ms steps can make indexMs late by up to about
    // 5 ms.
    while (!main->Search()->IsIndexComplete())
        QTest::qWait(5);
    const double indexMs = clock.nsecsElapsed() / 1e6;
    const size_t heapAfter = heapInUse();

    std::vector<double> opens;
    for (int round = 0; round < 7; ++round) {
        clock.restart();
        main->pcShowSearch();
        QApplication::processEvents(); // laid out and drawn
        opens.push_back(clock.nsecsElapsed() / 1e6);
        // Hidden again so that each round times a window being shown, not one already on screen.
        main->Search()->frmSearch()->hide();
        QApplication::processEvents();
    }

    // One composition the way ibus-hangul sends it: ㅎ, ㄱ, then 회계 spelled out.
    TfrmSearch *search = main->Search()->frmSearch();
    main->pcShowSearch();
    QApplication::processEvents();
    struct TKey
    {
        const char16_t *preedit;
        const char16_t *commit;
    };
    // Composing ㅎ then ㄱ commits ㅎ, and the next event commits ㄱ. The empty pair stands for
    // erasing them. Then ㅎ grows to 회, ㄱ commits 회, ㄱ grows to 계, and 계 is committed, leaving 회계.
    const TKey keys[] = {{u"ㅎ", u""}, {u"ㄱ", u"ㅎ"}, {u"", u"ㄱ"}, {u"", u""},  {u"ㅎ", u""},
                         {u"회", u""}, {u"ㄱ", u"회"}, {u"계", u""}, {u"", u"계"}};
    std::vector<double> strokes;
    for (int round = 0; round < 20; ++round) {
        search->edtSearch()->clear();
        QApplication::processEvents();
        for (const TKey &key : keys) {
            QInputMethodEvent event(QString::fromUtf16(key.preedit), {});
            event.setCommitString(QString::fromUtf16(key.commit));
            clock.restart();
            // An event with neither preedit nor commit text is not sent; the field is cleared
            // instead.
            if (!*key.preedit && !*key.commit)
                search->edtSearch()->clear();
            else
                QCoreApplication::sendEvent(search->edtSearch(), &event);
            // repaint() draws at once, so each time covers both the filtering and the drawn list.
            search->lstResult()->repaint();
            strokes.push_back(clock.nsecsElapsed() / 1e6);
        }
    }
    std::printf("memos %d, text %lld chars (%lld bytes UTF-16, %lld bytes UTF-8)\n", kMemos,
                qlonglong(textChars), qlonglong(textChars * 2), qlonglong(textUtf8));
    std::printf("every content file read %.0f ms after start-up ended\n", indexMs);
    // The heap growth over the index wait is divided by the text's UTF-16 size: 4 MB of growth
    // over 2 MB of text prints 2.00.
    std::printf("index: %lld bytes counted, heap %+lld bytes = %.2f x the UTF-16 text\n",
                qlonglong(main->Search()->Index().fcBytes()),
                qlonglong(heapAfter) - qlonglong(heapBefore),
                double(qlonglong(heapAfter) - qlonglong(heapBefore)) / double(textChars * 2));
    std::printf("open window: median %.1f ms, worst %.1f ms\n", median(opens),
                *std::max_element(opens.begin(), opens.end()));
    std::printf("keystroke to drawn list: median %.1f ms, worst %.1f ms (%zu keys, %d results "
                "for 회계)\n",
                median(strokes), *std::max_element(strokes.begin(), strokes.end()), strokes.size(),
                search->lstResult()->count());
    main.reset();
    return 0;
}

// Earlier versions of a memo: opening "이전 버전 보기" with 50 versions of a 100 KB memo (list
// and preview of the newest drawn), and what keeping a version adds to a save of that memo
// (reading the text on disk, writing it into the store, pruning), against the save alone.
// Offscreen; the store in a temporary folder on the file system of /tmp.
#include "NQSafeFile.h"
#include "TNQMemoDocumentFile.h"
#include "TNQVersionStore.h"
#include "TfrmMemoVersions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
QByteArray memoOf100KB(int ASeed)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    int n = 0;
    while (doc.characterCount() < 50 * 1024) { // UTF-16: some 100 KB on disk
        cursor.insertText(QStringLiteral("버전 %1 문단 %2: ").arg(ASeed).arg(n), bold);
        cursor.insertText(QStringLiteral("장보기 목록과 회의 메모, 그리고 할 일을 적어 둡니다. "
                                         "The quick brown fox jumps over the lazy dog."),
                          QTextCharFormat());
        cursor.insertBlock();
        ++n;
    }
    return TNQMemoDocumentFile::fcSaveToBytes(&doc);
}

double median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    return AValues[AValues.size() / 2];
}

double worst(const std::vector<double> &AValues)
{
    return *std::max_element(AValues.begin(), AValues.end());
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const TNQVersionStore store(dir.filePath(QStringLiteral("versions")));
    const QString stamp = QStringLiteral("100000000001");
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    std::vector<QByteArray> contents;
    for (int i = 0; i < TNQVersionStore::kMaxPerMemo; ++i)
        contents.push_back(memoOf100KB(i));
    std::printf("memo content file: %lld bytes\n", qlonglong(contents[0].size()));

    // Keeping a version: the save path reads the text on disk and writes it into the store.
    const QString memoFile = dir.filePath(QStringLiteral("memo.dat"));
    NQSafeFile::fcWriteAtomically(memoFile, contents[0]);
    std::vector<double> saves, keeps;
    QElapsedTimer timer;
    for (int i = 0; i < TNQVersionStore::kMaxPerMemo; ++i) {
        timer.start();
        QFile file(memoFile);
        file.open(QIODevice::ReadOnly);
        const QByteArray old = file.readAll();
        file.close();
        store.fcKeep(stamp, old, QStringLiteral("버전 %1").arg(i), start.addSecs(600 * i));
        keeps.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        NQSafeFile::fcWriteAtomically(memoFile, contents[size_t(i)]);
        saves.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("save of the memo alone:    median %.2f ms, worst %.2f ms\n", median(saves),
                worst(saves));
    std::printf("keeping a version adds:    median %.2f ms, worst %.2f ms (store at 0..50)\n",
                median(keeps), worst(keeps));

    // Opening the dialog with 50 versions: list, preview of the newest, first paint.
    std::vector<double> opens;
    for (int i = 0; i < 11; ++i) {
        timer.start();
        TfrmMemoVersions dialog(store, stamp);
        dialog.show();
        dialog.grab(); // painted once, preview included
        opens.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("dialog with %d versions:   median %.1f ms, worst %.1f ms\n",
                int(store.fcVersions(stamp).size()), median(opens), worst(opens));
    return 0;
}

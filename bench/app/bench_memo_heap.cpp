// Heap in use with N memos shown (argument 1), a few seconds after they were shown; exits
// without tearing down, so that a heap profiler sees what lives. Needs X.
#include "NQPaths.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int shown = argc > 1 ? atoi(argv[1]) : 1;
    QTemporaryDir dir;
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MemoList>\n";
    for (int i = 0; i < shown; ++i) {
        const QByteArray stamp = QByteArray::number(100101000000LL + i);
        xml += " <Memo CreateDateTime=\"" + stamp + "\" Caption=\"메모 " + QByteArray::number(i) +
               "\" Visible=\"true\"><FormInfo Left=\"" + QByteArray::number(20 + (i * 7) % 900) +
               "\" Top=\"" + QByteArray::number(20 + (i * 13) % 500) +
               "\" Width=\"200\" Height=\"120\" FileName=\"" + stamp + ".dat\"/></Memo>\n";
    }
    QFile f(dir.filePath("nqmemo.xml"));
    if (!f.open(QIODevice::WriteOnly) || f.write(xml + "</MemoList>\n") < 0)
        return 1;
    f.close();
    qputenv("PINARO_DATA_DIR", QFile::encodeName(dir.path()));
    NQPaths::resetDataDirectory();
    auto *main = new TfrmMain;
    main->FormCreate();
    QTest::qWait(3000);
    malloc_trim(0);
    std::printf("%d memos: heap in use %zu KiB\n", shown, mallinfo2().uordblks / 1024);
    std::fflush(stdout);
    _exit(0);
}

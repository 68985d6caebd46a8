// Load and save times of a memo list with 1000 memos, each with FormInfo and AlarmInfo.
// Run: QT_QPA_PLATFORM=offscreen build/bench/app/bench_store
#include "NQPaths.h"
#include "TMemoListStore.h"
#include "TNQXmlWriter.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
// Builds the memo list as XML text. Each memo's CreateDateTime is 100101000000 plus its index, so
// every stamp differs: memo 3 gets 100101000003 and the file name 100101000003.dat. All memos
// share the same FormInfo and AlarmInfo values and differ only in stamp and caption.
QByteArray buildList(int ACount)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MemoList>\n";
    for (int i = 0; i < ACount; ++i) {
        const QByteArray stamp = QByteArray::number(100101000000LL + i);
        xml +=
            " <Memo CreateDateTime=\"" + stamp + "\" Caption=\"메모 " + QByteArray::number(i) +
            "\" Visible=\"false\" Trans=\"false\">\n"
            "  <FormInfo Left=\"10\" Top=\"20\" Width=\"300\" Height=\"200\" "
            "AlphaBlendValue=\"200\" AutoScrollTimer=\"1000\" AutoScrollRange=\"10\" "
            "AutoScrollMode=\"2\" Color=\"16777215\" OuterLineMode=\"1\" OuterColor=\"0\" "
            "Stay=\"OnTop\" TitleBarOnTop=\"true\" AutoHide=\"false\" MiniMode=\"false\" "
            "AlphaBlend=\"false\" AutoScroll=\"false\" Magnetic=\"true\" "
            "VerticalScrollerBar=\"false\" ReadOnly=\"false\" VerticalScrollerPos=\"0\" "
            "HorizontalScrollerPos=\"0\" FileName=\"" +
            stamp +
            ".dat\"/>\n"
            "  <AlarmInfo AlarmMode=\"3\" AlarmDateTime=\"2027-04-27 오후 3:25:00\" "
            "AlarmDisplayType=\"1\" SoundEnable=\"true\" SoundFile=\"/usr/share/sounds/a.ogg\"/>\n"
            " </Memo>\n";
    }
    return xml + "</MemoList>\n";
}

// Takes the values by value, so sorting leaves the caller's vector untouched. It returns the
// middle element: for the 15 runs used here, index 7.
double median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    return AValues[AValues.size() / 2];
}

// CPU time of this thread, so that figures stay meaningful on a busy machine.
double threadCpuMs()
{
    // CLOCK_THREAD_CPUTIME_ID counts only CPU time spent by this thread, so waiting on the disk is
    // not counted. For example, 2 s and 500000 ns give 2000.5 ms.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Runs AWork once between two CPU-time readings and returns the difference in milliseconds.
template <typename F> double timeMs(F AWork)
{
    const double start = threadCpuMs();
    AWork();
    return threadCpuMs() - start;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The variable is set before NQPaths is reset and before any store or form is built, so they
    // work in the temporary directory, where the list file is written next.
    qputenv("PINARO_DATA_DIR", dir.path().toUtf8());
    NQPaths::resetDataDirectory();
    const QString path = dir.filePath("nqmemo.xml");
    const QByteArray list = buildList(1000);
    constexpr int kRuns = 15;

    {
        // The inner scope closes the file, so the whole list is on disk before the first load.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(list);
    }
    std::vector<double> storeLoad, mainLoad, save, serialise;
    for (int run = 0; run < kRuns; ++run) {
        // Each run builds a new store, so every Load starts again from the file.
        TMemoListStore store(path);
        QString message;
        storeLoad.push_back(timeMs([&] { store.Load(message); }));
    }
    for (int run = 0; run < kRuns; ++run) {
        TfrmMain main;
        // Each run uses a new main form. The save comes after that run's load and writes the
        // loaded list back. The serialisation timing covers only turning the same document into
        // bytes.
        mainLoad.push_back(timeMs([&] { main.pcLoadXML(); }));
        save.push_back(timeMs([&] { main.pcSaveXML(); }));
        serialise.push_back(timeMs([&] { TNQXmlWriter::fcToBytes(main.XMLDoc()); }));
    }
    std::printf("memo list with 1000 memos (%lld bytes), median CPU time of %d runs\n",
                static_cast<long long>(list.size()), kRuns);
    std::printf("  load, file to document:            %7.2f ms\n", median(storeLoad));
    std::printf("  load, with registry and tray menu: %7.2f ms\n", median(mainLoad));
    std::printf("  pcSaveXML:                         %7.2f ms\n", median(save));
    std::printf("    of which the document to bytes:  %7.2f ms\n", median(serialise));
    return 0;
}

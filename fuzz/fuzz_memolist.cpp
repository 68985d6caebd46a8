// libFuzzer target: an untrusted memo list file (nqmemo.xml), read by the tray controller exactly
// as at start-up, in a fresh data directory per input, followed by what happens first: the alarms
// that are due ring, the user shows every memo (each window reads its FormInfo and content file),
// makes a new memo from the template, moves one, chooses a template, deletes one, hides all and
// quits. Then the files left behind must read back.
#include "NQFuzzSupport.h"

#include "TNQMemoDocumentFile.h"
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TDateTime.h"
#include "TTBXNQCustomItem.h"
#include "TfrmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {
// Each memo opens a window; past a handful an input only costs time, not coverage.
constexpr int kMaxMemos = 8;
// A new memo and the program's own attributes on every memo, with room to spare.
constexpr qsizetype kWriteSlack = 64 * 1024;
// Positions in a memo's tray submenu.
constexpr int kItemDown = 3;
constexpr int kItemDelete = 6;

// Content files every data directory starts with, so that FileName and CreateDateTime values in
// the seeds find real files: the template, a memo's text, and one damaged file.
struct TContentFile
{
    const char *name;
    QByteArray bytes;
};
QList<TContentFile> g_contentFiles;
// Message boxes the program showed (the list being damaged is one).
int g_nMessages = 0;

// Every save syncs its file to disk; on a RAM disk that costs nothing, which makes the target
// four times faster.
QString g_strTempRoot;

QString fcTempRoot()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

QByteArray fcReadSeed(const char *AName)
{
    QFile f(QStringLiteral(PINARO_FUZZ_CONTENT_SEEDS "/") + QLatin1String(AName));
    if (!f.open(QIODevice::ReadOnly))
        NQFuzzSupport::pcFail("content seed missing", f.fileName());
    return f.readAll();
}

void pcWriteFile(const QString &APath, const QByteArray &ABytes)
{
    QFile f(APath);
    if (!f.open(QIODevice::WriteOnly) || f.write(ABytes) != ABytes.size())
        NQFuzzSupport::pcFail("cannot write a fixture", APath);
}

int fcCountTags(const QByteArray &AData)
{
    return int(AData.count("<Memo")) - int(AData.count("<MemoList"));
}

// The list the loader uses: the last MemoList found depth first, its inside not searched.
void pcFindLastMemoList(const QDomNode &ANode, QDomElement &AFound_ref)
{
    for (QDomNode child = ANode.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        if (child.toElement().tagName() == QLatin1String("MemoList"))
            AFound_ref = child.toElement();
        else
            pcFindLastMemoList(child, AFound_ref);
    }
}

// Memo elements of the list the loader uses; -1 when the bytes do not parse or hold no list.
int fcMemoCount(const QByteArray &AData, QString *AError = nullptr)
{
    QDomDocument doc;
    QString error;
    int line = 0;
    int column = 0;
    if (!doc.setContent(AData, &error, &line, &column)) {
        if (AError)
            *AError = QStringLiteral("%1 at %2:%3").arg(error).arg(line).arg(column);
        return -1;
    }
    QDomElement list;
    pcFindLastMemoList(doc, list);
    if (list.isNull())
        return -1;
    int n = 0;
    for (QDomElement e = list.firstChildElement(QStringLiteral("Memo")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Memo")))
        ++n;
    return n;
}

// What a user does in the first minute with the memos of this list.
int fcUseTheMemos(TfrmMain &AMain)
{
    int nDeleted = 0;
    AMain.pcLoadXML();
    // The clock stands at the seeds' alarm time, so stored alarms ring (a hidden memo shows).
    AMain.pcCheckAlarm();
    AMain.pcShowAllMemo();
    AMain.pcNewMemo();
    if (AMain.MemoCount() >= 2)
        AMain.mnuMemoDownClick(AMain.MemoItem(AMain.Memo(0), kItemDown));
    if (AMain.MemoCount() >= 1) {
        AMain.pcSetDefaultMemo(AMain.Memo(0)->mi->XMLMemo, QStringLiteral("Default.dat"));
        const int nBefore = AMain.MemoCount();
        AMain.pcDeleteMemoOf(AMain.MemoItem(AMain.Memo(0), kItemDelete));
        nDeleted = nBefore - AMain.MemoCount();
    }
    QCoreApplication::processEvents();
    AMain.pcHideAllMemo();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return nDeleted;
}

QByteArray fcReadList(const QDir &AData)
{
    QFile f(AData.filePath(QStringLiteral("nqmemo.xml")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A list the program wrote must load at the next start with every memo it holds, and be
// written back byte for byte: whatever the writer keeps of a foreign file has to read back.
void pcCheckListLoadsAgain(const QDir &AData, const QByteArray &AWritten, int AnMemos)
{
    int nLoaded = 0;
    g_nMessages = 0;
    {
        TfrmMain main;
        main.pcLoadXML();
        nLoaded = main.MemoCount();
        main.pcSaveXML();
    }
    const QByteArray again = fcReadList(AData);
    if (g_nMessages != 0 || nLoaded != AnMemos)
        NQFuzzSupport::pcFail("a list the program wrote does not load again",
                              QStringLiteral("%1 memos written, %2 loaded, %3 messages\n")
                                      .arg(AnMemos)
                                      .arg(nLoaded)
                                      .arg(g_nMessages) +
                                  QString::fromUtf8(AWritten.left(2000)));
    if (again != AWritten)
        NQFuzzSupport::pcFail("save, load, save changes the list",
                              QString::fromUtf8(AWritten.left(2000)) +
                                  QStringLiteral("\n---- written again ----\n") +
                                  QString::fromUtf8(again.left(2000)));
}

void pcCheckContentFiles(const QDir &AData)
{
    for (const QString &name : AData.entryList({QStringLiteral("*.dat")}, QDir::Files)) {
        if (name == QLatin1String("100427152511.dat"))
            continue; // damaged on purpose, and moved aside when a memo opened it
        QTextDocument doc;
        const TNQMemoFileResult result =
            TNQMemoDocumentFile::fcLoadFromFile(&doc, AData.filePath(name));
        if (!result)
            NQFuzzSupport::pcFail("a content file left behind does not read back",
                                  name + QLatin1String(": ") + result.strError);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    NQFuzzSupport::pcStartApplication(argc, argv);
    g_strTempRoot = fcTempRoot();
    NQDateTime::setNowSource([] { return QDateTime(QDate(2010, 4, 27), QTime(15, 25, 30)); });
    g_contentFiles = {
        {"Default.dat", fcReadSeed("template.dat")},
        {"100427152510.dat", fcReadSeed("korean-table-picture.dat")},
        {"100427152511.dat", fcReadSeed("korean-table-picture.dat").left(100)},
    };
    NQMessageBox::setHook([](const QString &, const QString &, unsigned AFlags) {
        ++g_nMessages;
        return (AFlags & 0xF) == NQMessageBox::MB_YESNO ? NQMessageBox::IDYES : NQMessageBox::IDOK;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *AData, size_t ASize)
{
    const QByteArray input = NQFuzzSupport::fcInput(AData, ASize);
    if (fcCountTags(input) > kMaxMemos)
        return -1;

    QTemporaryDir root(g_strTempRoot + QStringLiteral("/pinaro-fuzz-XXXXXX"));
    if (!root.isValid())
        NQFuzzSupport::pcFail("no temporary directory");
    const QDir data(root.filePath(QStringLiteral("data")));
    QDir().mkpath(data.path());
    QDir().mkpath(root.filePath(QStringLiteral("outside")));
    // A file beside the data directory that no memo operation may touch, whatever a
    // CreateDateTime or FileName says ("../outside/keep").
    const QString keep = root.filePath(QStringLiteral("outside/keep.dat"));
    pcWriteFile(keep, "keep");
    qputenv("PINARO_DATA_DIR", data.path().toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("home")).toUtf8()); // the trash
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    NQPaths::resetDataDirectory();
    pcWriteFile(data.filePath(QStringLiteral("nqmemo.xml")), input);
    for (const TContentFile &file : std::as_const(g_contentFiles))
        pcWriteFile(data.filePath(QLatin1String(file.name)), file.bytes);

    int nDeleted = 0;
    {
        TfrmMain main;
        nDeleted = fcUseTheMemos(main);
    }

    // Every list the program writes must read back, with every memo it had.
    const QByteArray written = fcReadList(data);
    QString error;
    const int nWritten = fcMemoCount(written, &error);
    if (nWritten < 0)
        NQFuzzSupport::pcFail("the list written at exit does not read back",
                              error + QLatin1Char('\n') + QString::fromUtf8(written.left(2000)));
    // The writer adds line breaks and indentation, never the input over again.
    if (written.size() > 4 * input.size() + kWriteSlack)
        NQFuzzSupport::pcFail(
            "the list written at exit is far larger than the one read",
            QStringLiteral("read %1 bytes, wrote %2").arg(input.size()).arg(written.size()));
    const int nRead = fcMemoCount(input);
    if (nRead >= 0 && nWritten != nRead + 1 - nDeleted)
        NQFuzzSupport::pcFail("memos lost or doubled",
                              QStringLiteral("read %1, new 1, deleted %2, written %3")
                                  .arg(nRead)
                                  .arg(nDeleted)
                                  .arg(nWritten));
    pcCheckListLoadsAgain(data, written, nWritten);
    if (!QFile::exists(keep))
        NQFuzzSupport::pcFail("a file outside the data directory was moved");
    pcCheckContentFiles(data);
    return 0;
}

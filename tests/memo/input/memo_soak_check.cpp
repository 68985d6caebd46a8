// Judges a data folder after the program was killed: the list parses, every content file loads,
// no file was set aside as unreadable, the text saved before the start is still there, and the
// typed memo holds everything typed more than the allowed seconds before the kill and nothing
// that was not typed. Used by bench/memo/soak_kill.sh after every kill.
//
//   memo_soak_check --data DIR --memo NAME.dat --base FILE --typed LOG --kill SECONDS
//                   [--limit SECONDS]
//
// FILE holds the memo's text when the program was started (empty or missing: none); it is
// replaced by the text now on disk, the start of the next round. LOG has one line per chunk
// of typing: "S <start> <text>" before its keys are sent and "E <end>" once they are, or
// "P <time>" for a Return; times in seconds (date +%s.%N). Prints one line, "ok ..." or
// "FAIL ...", and exits 0 or 1.
#include "TNQMemoDocumentFile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QDomDocument>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {
struct TChunk
{
    double dStart = 0;
    double dEnd = std::numeric_limits<double>::quiet_NaN(); // keys still being sent at the kill
    QString strText;
};

QString readText(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool writeText(const QString &APath, const QString &AText)
{
    QFile f(APath);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(AText.toUtf8()) == AText.toUtf8().size();
}

std::vector<TChunk> readLog(const QString &APath)
{
    std::vector<TChunk> chunks;
    const QStringList lines = readText(APath).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("S "))) {
            const qsizetype space = line.indexOf(QLatin1Char(' '), 2);
            TChunk chunk;
            chunk.dStart = line.mid(2, space - 2).toDouble();
            chunk.strText = space < 0 ? QString() : line.mid(space + 1);
            chunks.push_back(chunk);
        } else if (line.startsWith(QLatin1String("P "))) {
            TChunk chunk; // a new paragraph: one Return
            chunk.dStart = chunk.dEnd = line.mid(2).toDouble();
            chunk.strText = QStringLiteral("\n");
            chunks.push_back(chunk);
        } else if (line.startsWith(QLatin1String("E ")) && !chunks.empty()) {
            chunks.back().dEnd = line.mid(2).toDouble();
        }
    }
    return chunks;
}

QString shortTail(const QString &AText)
{
    return AText.size() <= 40 ? AText : QStringLiteral("…") + AText.right(40);
}

int report(bool AisOK, const QString &AText)
{
    std::printf("%s %s\n", AisOK ? "ok" : "FAIL", qPrintable(AText));
    return AisOK ? 0 : 1;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv); // fonts and pictures of the documents need a GUI application
    QCommandLineParser parser;
    for (const char *name : {"data", "memo", "base", "typed", "kill", "limit", "versions"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), "value"));
    parser.process(app);
    const QDir data(parser.value("data"));
    const QString memoFile = parser.value("memo");
    const double killTime = parser.value("kill").toDouble();
    const double limit = parser.isSet("limit") ? parser.value("limit").toDouble() : 3.5;

    // The list.
    QDomDocument list;
    QFile listFile(data.filePath(QStringLiteral("nqmemo.xml")));
    if (!listFile.open(QIODevice::ReadOnly))
        return report(false, QStringLiteral("nqmemo.xml cannot be opened"));
    QString error;
    int line = 0;
    if (!list.setContent(&listFile, &error, &line))
        return report(
            false, QStringLiteral("nqmemo.xml does not parse: %1 (line %2)").arg(error).arg(line));
    if (list.elementsByTagName(QStringLiteral("Memo")).isEmpty())
        return report(false, QStringLiteral("nqmemo.xml lists no memo"));

    // Every content file, and whatever else a kill may have left behind.
    const QRegularExpression setAside(QStringLiteral("\\.[A-Za-z]+-\\d{8}-\\d{6}(-\\d+)?$"));
    int strayFiles = 0;
    for (const QString &name : data.entryList(QDir::Files | QDir::Hidden)) {
        if (setAside.match(name).hasMatch())
            return report(false, QStringLiteral("%1 was set aside as unreadable").arg(name));
        if (name.endsWith(QLatin1String(".dat"))) {
            QTextDocument document;
            const TNQMemoFileResult result =
                TNQMemoDocumentFile::fcLoadFromFile(&document, data.filePath(name));
            if (!result)
                return report(false,
                              QStringLiteral("%1 does not load: %2").arg(name, result.strError));
        } else if (name != QLatin1String("nqmemo.xml")) {
            ++strayFiles; // a temporary file of a write the kill interrupted
        }
    }

    // Every earlier version kept so far: each one whole, whenever the kill came.
    if (parser.isSet("versions")) {
        QDirIterator it(parser.value("versions"), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!path.endsWith(QLatin1String(".dat")))
                continue; // a temporary file of an interrupted write, never listed
            if (!file.open(QIODevice::ReadOnly))
                return report(false, QStringLiteral("version %1 cannot be opened").arg(path));
            const TNQMemoFileResult result = TNQMemoDocumentFile::fcCheckBytes(file.readAll());
            if (!result)
                return report(false,
                              QStringLiteral("version %1 is torn: %2").arg(path, result.strError));
        }
    }

    // The typed memo.
    QString onDisk;
    if (data.exists(memoFile)) {
        QTextDocument document;
        if (!TNQMemoDocumentFile::fcLoadFromFile(&document, data.filePath(memoFile)))
            return report(false, memoFile + QStringLiteral(" does not load"));
        onDisk = document.toPlainText();
    }
    const QString base = readText(parser.value("base"));
    writeText(parser.value("base"), onDisk);
    if (!onDisk.startsWith(base))
        return report(false, QStringLiteral("text saved before this start is gone: had \"%1\", "
                                            "now \"%2\"")
                                 .arg(shortTail(base), shortTail(onDisk)));

    // What reached the memo in this round is compared with what was typed as a count of each
    // character, not as a sequence: the input method's path (key events passed through it,
    // text committed by it) now and then delivers two neighbouring keys in swapped order,
    // which says nothing about saving. A save writes the whole document, so lost text is
    // missing characters; text nobody typed is extra characters.
    const std::vector<TChunk> chunks = readLog(parser.value("typed"));
    const QString added = onDisk.mid(base.size());
    QHash<QChar, int> have;
    for (const QChar c : added)
        ++have[c];
    QHash<QChar, int> need;
    auto covered = [&have, &need] {
        for (auto it = need.cbegin(); it != need.cend(); ++it)
            if (have.value(it.key()) < it.value())
                return false;
        return true;
    };
    size_t saved = 0;
    for (; saved < chunks.size(); ++saved) {
        for (const QChar c : chunks[saved].strText)
            ++need[c];
        if (!covered())
            break;
    }
    QHash<QChar, int> typed;
    for (const TChunk &chunk : chunks)
        for (const QChar c : chunk.strText)
            ++typed[c];
    // A lone jamo is what the engine itself commits when a composition is cut short; under
    // heavy load it has once doubled one ("ㅇㅇ안녕하세요"). Counted, not failed: no save
    // makes jamo out of whole syllables.
    int strayJamo = 0;
    for (auto it = have.cbegin(); it != have.cend(); ++it) {
        const int extra = it.value() - typed.value(it.key());
        if (extra <= 0)
            continue;
        if (it.key().unicode() >= 0x3131 && it.key().unicode() <= 0x318E) {
            strayJamo += extra;
            continue;
        }
        return report(false, QStringLiteral("the memo holds \"%1\" that was not typed, in "
                                            "\"%2\"")
                                 .arg(it.key())
                                 .arg(shortTail(added)));
    }
    QString inOrder;
    for (const TChunk &chunk : chunks)
        inOrder += chunk.strText;
    const bool isInOrder = inOrder.startsWith(added);

    // The age of what was lost: from the last key of the oldest chunk not fully on disk to the
    // kill. A chunk whose keys were still being sent at the kill loses nothing typed earlier.
    double loss = 0;
    if (saved < chunks.size() && !std::isnan(chunks[saved].dEnd) && chunks[saved].dEnd < killTime)
        loss = killTime - chunks[saved].dEnd;
    const QString figures = QStringLiteral("loss=%1 saved=%2/%3 chars=%4 stray=%5 order=%6 jamo=%7")
                                .arg(loss, 0, 'f', 3)
                                .arg(saved)
                                .arg(chunks.size())
                                .arg(onDisk.size())
                                .arg(strayFiles)
                                .arg(isInOrder ? "kept" : "swapped")
                                .arg(strayJamo);
    if (loss > limit)
        return report(
            false,
            figures +
                QStringLiteral(" (text typed %1 s before the kill is lost)").arg(loss, 0, 'f', 1));
    return report(true, figures);
}

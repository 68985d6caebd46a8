#include "TNQVersionStore.h"

#include "NQSafeFile.h"
#include "TDateTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {
// "<UTC time>_<first line, base64url>.dat": the time sorts by name and survives a change of
// time zone; the first line needs no reading of the document.
const QString kTimeFormat = QStringLiteral("yyyyMMdd'T'HHmmsszzz");
constexpr qsizetype kTimeLength = 18;
const QString kSuffix = QStringLiteral(".dat");

struct TFileEntry
{
    QString strPath;
    QDateTime dtWhen;
    qint64 nBytes = 0;
};

QDateTime timeOfName(const QString &AstrName)
{
    QDateTime when = QDateTime::fromString(AstrName.left(kTimeLength), kTimeFormat);
    when.setTimeSpec(Qt::UTC);
    return when;
}

QString firstLineOfName(const QString &AstrName)
{
    const qsizetype start = AstrName.indexOf(QLatin1Char('_'));
    const qsizetype end = AstrName.lastIndexOf(QLatin1Char('.'));
    if (start < 0 || end <= start)
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(
        AstrName.mid(start + 1, end - start - 1).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return decoded ? QString::fromUtf8(*decoded) : QString();
}

// The version files of one memo folder, oldest first; names not of the store are left alone.
std::vector<TFileEntry> filesOf(const QString &AstrFolder)
{
    std::vector<TFileEntry> files;
    const QFileInfoList infos =
        QDir(AstrFolder).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : infos) {
        const QDateTime when = timeOfName(info.fileName());
        if (when.isValid())
            files.push_back({info.filePath(), when, info.size()});
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const TFileEntry &A, const TFileEntry &B) { return A.dtWhen < B.dtWhen; });
    return files;
}

QString writeError()
{
    return QStringLiteral("이전 버전을 저장하지 못했습니다.");
}
} // namespace

TNQVersionStore::TNQVersionStore() : TNQVersionStore(fcDefaultRoot()) {}

TNQVersionStore::TNQVersionStore(const QString &AstrRoot) : FstrRoot(AstrRoot) {}

QString TNQVersionStore::fcDefaultRoot()
{
    // The XDG state folder: kept across restarts, but no document the user syncs or backs up.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/Pinaro/versions");
}

bool TNQVersionStore::fcIsSafeStamp(const QString &AstrStamp)
{
    return !AstrStamp.isEmpty() && AstrStamp != QLatin1String(".") &&
           AstrStamp != QLatin1String("..") && !AstrStamp.contains(QLatin1Char('/')) &&
           !AstrStamp.contains(QLatin1Char('\\')) && !AstrStamp.contains(QChar(0));
}

QString TNQVersionStore::fcMemoFolder(const QString &AstrStamp) const
{
    return fcIsSafeStamp(AstrStamp) ? FstrRoot + QLatin1Char('/') + AstrStamp : QString();
}

QString TNQVersionStore::fcNewFileName(const QString &AstrFolder, const QString &AstrFirstLine,
                                       const QDateTime &AWhen) const
{
    const QString line = QString::fromLatin1(
        AstrFirstLine.left(kFirstLineLength)
            .toUtf8()
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // Two versions in one millisecond: the later one a millisecond on, so names never clash
    // and the order stays.
    QDateTime when = AWhen.toUTC();
    QString name;
    do {
        name = when.toString(kTimeFormat) + QLatin1Char('_') + line + kSuffix;
        when = when.addMSecs(1);
    } while (!QDir(AstrFolder).entryList({name.left(kTimeLength) + QLatin1Char('*')}).isEmpty());
    return AstrFolder + QLatin1Char('/') + name;
}

bool TNQVersionStore::fcKeep(const QString &AstrStamp, const QByteArray &AContent,
                             const QString &AstrFirstLine, const QDateTime &AWhen,
                             QString *AError) const
{
    const QString folder = fcMemoFolder(AstrStamp);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        if (AError)
            *AError = writeError();
        return false;
    }
    if (!NQSafeFile::fcWriteAtomically(fcNewFileName(folder, AstrFirstLine, AWhen), AContent)) {
        if (AError)
            *AError = writeError();
        return false;
    }
    pcPrune();
    return true;
}

bool TNQVersionStore::fcKeepDocument(const QString &AstrStamp, const QTextDocument *ADocument,
                                     const QDateTime &AWhen, QString *AError) const
{
    return fcKeep(AstrStamp, TNQMemoDocumentFile::fcSaveToBytes(ADocument), fcFirstLine(ADocument),
                  AWhen, AError);
}

bool TNQVersionStore::fcKeepFile(const QString &AstrStamp, const QString &AstrPath,
                                 const QDateTime &AWhen, QString *AError) const
{
    QFile file(AstrPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (AError)
            *AError = writeError();
        return false;
    }
    const QByteArray content = file.readAll();
    QTextDocument doc;
    const QString line =
        TNQMemoDocumentFile::fcLoadFromBytes(&doc, content) ? fcFirstLine(&doc) : QString();
    return fcKeep(AstrStamp, content, line, AWhen, AError);
}

QList<TNQMemoVersion> TNQVersionStore::fcVersions(const QString &AstrStamp) const
{
    QList<TNQMemoVersion> versions;
    const QString folder = fcMemoFolder(AstrStamp);
    if (folder.isEmpty())
        return versions;
    const std::vector<TFileEntry> files = filesOf(folder);
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        TNQMemoVersion version;
        version.strPath = it->strPath;
        version.dtWhen = it->dtWhen.toLocalTime();
        version.strFirstLine = firstLineOfName(QFileInfo(it->strPath).fileName());
        version.nBytes = it->nBytes;
        QFile file(it->strPath);
        version.isDamaged =
            !file.open(QIODevice::ReadOnly) || !TNQMemoDocumentFile::fcCheckBytes(file.readAll());
        versions.append(version);
    }
    return versions;
}

TNQMemoFileResult TNQVersionStore::fcLoad(const TNQMemoVersion &AVersion, QTextDocument *ADocument)
{
    return TNQMemoDocumentFile::fcLoadFromFile(ADocument, AVersion.strPath);
}

void TNQVersionStore::pcPrune() const
{
    const QDateTime oldest = NQDateTime::currentDateTime().addDays(-kMaxAgeDays);
    std::vector<TFileEntry> kept;
    const QFileInfoList folders = QDir(FstrRoot).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : folders) {
        const std::vector<TFileEntry> files = filesOf(folder.filePath());
        const size_t excess = files.size() > size_t(kMaxPerMemo) ? files.size() - kMaxPerMemo : 0;
        for (size_t i = 0; i < files.size(); ++i) {
            if (i < excess || files[i].dtWhen < oldest)
                QFile::remove(files[i].strPath);
            else
                kept.push_back(files[i]);
        }
        QDir().rmdir(folder.filePath()); // only when empty
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const TFileEntry &A, const TFileEntry &B) { return A.dtWhen < B.dtWhen; });
    qint64 total = 0;
    for (const TFileEntry &file : kept)
        total += file.nBytes;
    for (const TFileEntry &file : kept) {
        if (total <= kMaxTotalBytes)
            break;
        if (QFile::remove(file.strPath))
            total -= file.nBytes;
        QDir().rmdir(QFileInfo(file.strPath).path());
    }
}

QString TNQVersionStore::fcFirstLine(const QString &AText)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]"));
    const QStringList lines = AText.split(lineBreak);
    for (const QString &line : lines) {
        QString trimmed = line;
        trimmed.remove(QChar::ObjectReplacementCharacter); // a picture or a table stands there
        trimmed = trimmed.simplified();
        if (!trimmed.isEmpty())
            return trimmed.left(kFirstLineLength);
    }
    return {};
}

QString TNQVersionStore::fcFirstLine(const QTextDocument *ADocument)
{
    for (QTextBlock block = ADocument->begin(); block.isValid(); block = block.next()) {
        const QString line = fcFirstLine(block.text());
        if (!line.isEmpty())
            return line;
    }
    return {};
}

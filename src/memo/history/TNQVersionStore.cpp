/*
 * Keeps earlier texts of memos as content files under a root folder, one subfolder per memo stamp,
 * and lists, reads and prunes them. Each version's file name starts with its UTC time and
 * continues with its first line in base64url, so filesOf and fcVersions get the time and first
 * line from names alone. Writing goes through fcKeepBytes and an atomic write; fcKeep and
 * fcKeepDeleted call pcPrune only after a write succeeds. A deleted memo adds a deleted.xml record
 * that names its version and is written after it; fcReadDeleted and fcDeletedMemos read it back,
 * and pcPrune ages it out along with the versions.
 */
#include "TNQVersionStore.h"

#include "NQSafeFile.h"
#include "TDateTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <algorithm>

namespace {
// "<UTC time>_<first line, base64url>.dat": the time sorts by name and survives a change of
// time zone; the first line needs no reading of the document.
const QString kTimeFormat = QStringLiteral("yyyyMMdd'T'HHmmsszzz");
// Length of a time in kTimeFormat: eight date digits, the T, six time digits and three of
// milliseconds, 8 + 1 + 6 + 3 = 18.
constexpr qsizetype kTimeLength = 18;
const QString kSuffix = QStringLiteral(".dat");
// Beside a deleted memo's versions: its element of the memo list.
const QString kDeletedName = QStringLiteral("deleted.xml");

// A version file as listed: its path, the UTC time from its name and its size in bytes at listing
// time.
struct TFileEntry
{
    QString strPath;
    QDateTime dtWhen;
    qint64 nBytes = 0;
};

QDateTime timeOfName(const QString &AstrName)
{
    // Reads only the leading time; a name that does not start with one gives an invalid time,
    // which filesOf uses to skip that file.
    QDateTime when = QDateTime::fromString(AstrName.left(kTimeLength), kTimeFormat);
    when.setTimeSpec(Qt::UTC);
    return when;
}

QString firstLineOfName(const QString &AstrName)
{
    // The time part holds no underscore and base64url holds no dot, so the first underscore and
    // the last dot bound the encoded line even when it contains underscores itself.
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
    // Sorted by name first, then stably by time, so files of equal time keep their name order.
    std::stable_sort(files.begin(), files.end(),
                     [](const TFileEntry &A, const TFileEntry &B) { return A.dtWhen < B.dtWhen; });
    return files;
}

QString writeError()
{
    return QStringLiteral("이전 버전을 저장하지 못했습니다.");
}

QString utcText(const QDateTime &AWhen)
{
    return AWhen.toUTC().toString(kTimeFormat);
}

QByteArray escaped(const QString &AText)
{
    return AText.toHtmlEscaped().toUtf8();
}

// The time a deletion record names; invalid when the record cannot be read.
QDateTime recordTime(const QString &APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    // Only the root element's When attribute is read, so the rest of the record may be damaged.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("DeletedMemo"))
        return {};
    return timeOfName(xml.attributes().value(QLatin1String("When")).toString());
}
} // namespace

TNQVersionStore::TNQVersionStore() : TNQVersionStore(fcDefaultRoot()) {}

TNQVersionStore::TNQVersionStore(const QString &AstrRoot) : FstrRoot(AstrRoot) {}

QString TNQVersionStore::fcDefaultRoot()
{
    // The XDG state folder: kept across restarts, but no document the user syncs or backs up.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored, as the XDG base directory rules require, and the usual
    // default under the home folder is used.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/Pinaro/versions");
}

bool TNQVersionStore::fcIsSafeStamp(const QString &AstrStamp)
{
    // Keeps a stamp to one plain folder name directly under the root: empty, the two dot names,
    // either separator and NUL are refused, so fcMemoFolder cannot point elsewhere.
    return !AstrStamp.isEmpty() && AstrStamp != QLatin1String(".") &&
           AstrStamp != QLatin1String("..") && !AstrStamp.contains(QLatin1Char('/')) &&
           !AstrStamp.contains(QLatin1Char('\\')) && !AstrStamp.contains(QChar(0));
}

QString TNQVersionStore::fcMemoFolder(const QString &AstrStamp) const
{
    // Empty for a refused stamp; callers treat empty as a failure.
    return fcIsSafeStamp(AstrStamp) ? FstrRoot + QLatin1Char('/') + AstrStamp : QString();
}

// The first line as it goes into a file name: whole characters of at most kNameLineBytes
// bytes of UTF-8, so that the name, base64 a third longer, stays well within the 255 bytes a
// file system allows with room for the temporary name of the atomic write. Sixty Hangul
// syllables would not fit.
QByteArray TNQVersionStore::fcNameLine(const QString &AstrFirstLine)
{
    // Cutting at kFirstLineLength can split a surrogate pair, so a lone high surrogate left at the
    // end is dropped.
    QString line = AstrFirstLine.left(kFirstLineLength);
    if (!line.isEmpty() && line.back().isHighSurrogate())
        line.chop(1);
    QByteArray bytes = line.toUtf8();
    // Worked: sixty Hangul syllables are 180 bytes of UTF-8; the loop drops one at a time down to
    // 40 syllables, 120 bytes, whose base64 is 160 characters, giving a name of 18 + 1 + 160 + 4 =
    // 183.
    while (bytes.size() > kNameLineBytes) {
        // When the last unit is the low half of a pair, both halves go, so no half character is
        // encoded.
        line.chop(line.size() > 1 && line.at(line.size() - 2).isHighSurrogate() ? 2 : 1);
        bytes = line.toUtf8();
    }
    return bytes;
}

QString TNQVersionStore::fcNewFileName(const QString &AstrFolder, const QString &AstrFirstLine,
                                       const QDateTime &AWhen) const
{
    const QString line = QString::fromLatin1(
        fcNameLine(AstrFirstLine)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // Two versions in one millisecond: the later one a millisecond on, so names never clash
    // and the order stays.
    QDateTime when = AWhen.toUTC();
    QString name;
    // Any file of that millisecond counts as a clash, whatever its first line, since the pattern
    // matches only the time prefix; each clash moves the time one millisecond later.
    do {
        name = when.toString(kTimeFormat) + QLatin1Char('_') + line + kSuffix;
        when = when.addMSecs(1);
    } while (!QDir(AstrFolder).entryList({name.left(kTimeLength) + QLatin1Char('*')}).isEmpty());
    return AstrFolder + QLatin1Char('/') + name;
}

QString TNQVersionStore::fcKeepBytes(const QString &AstrStamp, const QByteArray &AContent,
                                     const QString &AstrFirstLine, const QDateTime &AWhen,
                                     QString *AError) const
{
    const QString folder = fcMemoFolder(AstrStamp);
    // A refused stamp, a folder that cannot be made and a failed write all give the same error and
    // an empty path.
    const QString path = folder.isEmpty() || !QDir().mkpath(folder)
                             ? QString()
                             : fcNewFileName(folder, AstrFirstLine, AWhen);
    if (path.isEmpty() || !NQSafeFile::fcWriteAtomically(path, AContent)) {
        if (AError)
            *AError = writeError();
        return {};
    }
    return path;
}

bool TNQVersionStore::fcKeep(const QString &AstrStamp, const QByteArray &AContent,
                             const QString &AstrFirstLine, const QDateTime &AWhen,
                             QString *AError) const
{
    // Pruning runs only after a version was written.
    if (fcKeepBytes(AstrStamp, AContent, AstrFirstLine, AWhen, AError).isEmpty())
        return false;
    pcPrune();
    return true;
}

bool TNQVersionStore::fcKeepDocument(const QString &AstrStamp, const QTextDocument *ADocument,
                                     const QDateTime &AWhen, QString *AError) const
{
    return fcKeep(AstrStamp, TNQMemoDocumentFile::fcSaveToBytes(ADocument), fcFirstLine(ADocument),
                  AWhen, AError);
}

namespace {
// The content file's bytes and first line; false when it cannot be opened.
bool readContent(const QString &APath, QByteArray &AContent_ref, QString &AstrFirstLine_ref)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The bytes are kept as read; the first line comes from a scratch document only when they load
    // and is empty otherwise, so an unreadable file still counts as read.
    AContent_ref = file.readAll();
    QTextDocument doc;
    AstrFirstLine_ref = TNQMemoDocumentFile::fcLoadFromBytes(&doc, AContent_ref)
                            ? TNQVersionStore::fcFirstLine(&doc)
                            : QString();
    return true;
}
} // namespace

bool TNQVersionStore::fcKeepFile(const QString &AstrStamp, const QString &AstrPath,
                                 const QDateTime &AWhen, QString *AError) const
{
    QByteArray content;
    QString line;
    if (!readContent(AstrPath, content, line)) {
        if (AError)
            *AError = writeError();
        return false;
    }
    return fcKeep(AstrStamp, content, line, AWhen, AError);
}

bool TNQVersionStore::fcKeepDeleted(const QString &AstrStamp, const QString &AstrContentPath,
                                    const QByteArray &AMemoXml, const QDateTime &AWhen,
                                    QString *AError) const
{
    const QString folder = fcMemoFolder(AstrStamp);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        if (AError)
            *AError = writeError();
        return false;
    }
    QString version;
    QByteArray content;
    QString line;
    // A missing path or a file that cannot be opened gives no version; the record is still
    // written, with an empty Version.
    if (!AstrContentPath.isEmpty() && readContent(AstrContentPath, content, line)) {
        version = fcKeepBytes(AstrStamp, content, line, AWhen, AError);
        if (version.isEmpty())
            return false;
    }
    // Written after its version, so a record never names a version still to come.
    const QByteArray record = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DeletedMemo When=\"" +
                              escaped(utcText(AWhen)) + "\" Version=\"" +
                              escaped(QFileInfo(version).fileName()) + "\">\n" + AMemoXml +
                              "\n</DeletedMemo>\n";
    // When uses the same time format as file names, so timeOfName reads it back; Version holds the
    // file name alone, which fcReadDeleted joins to the folder.
    if (!NQSafeFile::fcWriteAtomically(folder + QLatin1Char('/') + kDeletedName, record)) {
        if (AError)
            *AError = QStringLiteral("지운 메모를 되살릴 수 있게 저장하지 못했습니다.");
        return false;
    }
    pcPrune();
    return true;
}

TNQDeletedMemo TNQVersionStore::fcReadDeleted(const QString &AstrFolder) const
{
    TNQDeletedMemo memo;
    memo.strStamp = QFileInfo(AstrFolder).fileName();
    memo.strRecordPath = AstrFolder + QLatin1Char('/') + kDeletedName;
    // Starts as damaged with the record file's time, so every early return below lists it that
    // way.
    memo.isDamaged = true;
    memo.dtDeleted = QFileInfo(memo.strRecordPath).lastModified();
    QFile file(memo.strRecordPath);
    if (!file.open(QIODevice::ReadOnly))
        return memo;
    memo.RecordXml = file.readAll();
    QXmlStreamReader xml(memo.RecordXml);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("DeletedMemo"))
        return memo;
    const QDateTime when = timeOfName(xml.attributes().value(QLatin1String("When")).toString());
    const QString version = xml.attributes().value(QLatin1String("Version")).toString();
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Memo"))
        return memo;
    memo.strCaption = xml.attributes().value(QLatin1String("Caption")).toString();
    // Reads to the end so that malformed XML anywhere in the record shows in hasError.
    while (!xml.atEnd())
        xml.readNext();
    // The Version name must pass the stamp rules, so the path built from it stays inside this
    // folder.
    if (xml.hasError() || !when.isValid() || (!version.isEmpty() && !fcIsSafeStamp(version)))
        return memo;
    // From here the record's own time counts, even when its version below turns out damaged.
    memo.dtDeleted = when.toLocalTime();
    if (!version.isEmpty()) {
        memo.strVersionPath = AstrFolder + QLatin1Char('/') + version;
        memo.strFirstLine = firstLineOfName(version);
        QFile content(memo.strVersionPath);
        if (!content.open(QIODevice::ReadOnly) ||
            !TNQMemoDocumentFile::fcCheckBytes(content.readAll()))
            return memo;
    }
    memo.isDamaged = false;
    return memo;
}

QList<TNQDeletedMemo> TNQVersionStore::fcDeletedMemos() const
{
    const QDateTime oldest = NQDateTime::currentDateTime().addDays(-kMaxAgeDays);
    QList<TNQDeletedMemo> memos;
    const QFileInfoList folders = QDir(FstrRoot).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : folders) {
        // Only folders holding a record are deleted memos; the others hold only versions.
        if (!QFileInfo::exists(folder.filePath() + QLatin1Char('/') + kDeletedName))
            continue;
        TNQDeletedMemo memo = fcReadDeleted(folder.filePath());
        // A damaged record is filtered by its file time, as set in fcReadDeleted.
        if (memo.dtDeleted >= oldest)
            memos.append(memo);
    }
    std::stable_sort(
        memos.begin(), memos.end(),
        [](const TNQDeletedMemo &A, const TNQDeletedMemo &B) { return A.dtDeleted > B.dtDeleted; });
    return memos;
}

bool TNQVersionStore::fcForgetDeleted(const TNQDeletedMemo &AMemo)
{
    // Only the record goes; the versions age out through pcPrune.
    return QFile::remove(AMemo.strRecordPath);
}

QList<TNQMemoVersion> TNQVersionStore::fcVersions(const QString &AstrStamp) const
{
    QList<TNQMemoVersion> versions;
    const QString folder = fcMemoFolder(AstrStamp);
    if (folder.isEmpty())
        return versions;
    const std::vector<TFileEntry> files = filesOf(folder);
    // Walked from the end, since filesOf gives the oldest first.
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        TNQMemoVersion version;
        version.strPath = it->strPath;
        version.dtWhen = it->dtWhen.toLocalTime();
        version.strFirstLine = firstLineOfName(QFileInfo(it->strPath).fileName());
        version.nBytes = it->nBytes;
        QFile file(it->strPath);
        // Each file is read whole to check its checksum; a file that cannot be opened is also
        // marked damaged.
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
        // Worked: with 53 files and kMaxPerMemo 50, excess is 3, so the three oldest go; files
        // older than kMaxAgeDays go too.
        const size_t excess = files.size() > size_t(kMaxPerMemo) ? files.size() - kMaxPerMemo : 0;
        for (size_t i = 0; i < files.size(); ++i) {
            if (i < excess || files[i].dtWhen < oldest)
                QFile::remove(files[i].strPath);
            else
                kept.push_back(files[i]);
        }
        // A deletion record goes with the age of its versions; one that cannot be read with
        // the age of its file.
        const QString record = folder.filePath() + QLatin1Char('/') + kDeletedName;
        if (QFileInfo::exists(record)) {
            QDateTime when = recordTime(record);
            if (!when.isValid())
                when = QFileInfo(record).lastModified();
            if (when < oldest)
                QFile::remove(record);
        }
        QDir().rmdir(folder.filePath()); // only when empty
    }
    // The size limit applies across all memos together: the oldest kept files go first until the
    // total is at most kMaxTotalBytes.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const TFileEntry &A, const TFileEntry &B) { return A.dtWhen < B.dtWhen; });
    qint64 total = 0;
    for (const TFileEntry &file : kept)
        total += file.nBytes;
    for (const TFileEntry &file : kept) {
        if (total <= kMaxTotalBytes)
            break;
        // A file that cannot be removed still counts toward the total, so the loop goes on to the
        // next one.
        if (QFile::remove(file.strPath))
            total -= file.nBytes;
        // Removes the memo's folder when that file was its last entry.
        QDir().rmdir(QFileInfo(file.strPath).path());
    }
}

QString TNQVersionStore::fcFirstLine(const QString &AText)
{
    // Splits on every paragraph and line separator, since a block's text can hold U+2028 line
    // breaks and a plain text any of them.
    static const QRegularExpression lineBreak(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]"));
    const QStringList lines = AText.split(lineBreak);
    for (const QString &line : lines) {
        QString trimmed = line;
        trimmed.remove(QChar::ObjectReplacementCharacter); // a picture or a table stands there
        // simplified trims both ends and turns each run of whitespace into one space, so a line of
        // only spaces and pictures counts as blank.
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

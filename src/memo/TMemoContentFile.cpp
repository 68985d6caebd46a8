/*
 * Maps a memo's stored file name to a path in the data directory, then loads or saves the memo
 * through that path. A name that fails fcIsSafeName gets an empty path: loading then reports the
 * file missing, and saving skips the write. A file that fails to load is moved aside, and the user
 * gets a message saying whether the move worked.
 */
#include "TMemoContentFile.h"

#include "TNQMemoDocumentFile.h"
#include "NQPaths.h"
#include "NQSafeFile.h"

#include <QDir>
#include <QFileInfo>

bool TMemoContentFile::fcIsSafeName(const QString &AstrFileName)
{
    // Examples: "memo.txt" passes, while "sub/memo.txt", "a\b", ".." and any path QDir counts as
    // absolute fail.
    return !AstrFileName.isEmpty() && AstrFileName != QLatin1String(".") &&
           AstrFileName != QLatin1String("..") && !AstrFileName.contains(QLatin1Char('/')) &&
           !AstrFileName.contains(QLatin1Char('\\')) && !QDir::isAbsolutePath(AstrFileName);
}

QString TMemoContentFile::fcPath(const QString &AstrFileName)
{
    return fcIsSafeName(AstrFileName) ? NQPaths::dataFile(AstrFileName) : QString();
}

TMemoContentFile::TLoadResult TMemoContentFile::fcLoad(QTextDocument *ADocument,
                                                       const QString &AstrFileName,
                                                       QString &AstrMessage_ref)
{
    AstrMessage_ref.clear();
    const QString path = fcPath(AstrFileName);
    // An unsafe name and an absent file both give lrMissing, with the message left empty.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return lrMissing;
    const TNQMemoFileResult result = TNQMemoDocumentFile::fcLoadFromFile(ADocument, path);
    if (result)
        return lrLoaded;
    const QString aside = NQSafeFile::fcMoveAside(path, QStringLiteral("unreadable"));
    // An empty return means the move failed, and the message then names the original file as left
    // where it was.
    const bool isMoved = !aside.isEmpty();
    AstrMessage_ref = result.strError + QLatin1Char('\n');
    AstrMessage_ref +=
        isMoved
            ? QStringLiteral("메모를 빈 내용으로 엽니다. 원래 파일은 %1(으)로 옮겨 보관했습니다.")
                  .arg(QFileInfo(aside).fileName())
            : QStringLiteral("메모를 빈 내용으로 엽니다. 원래 파일(%1)은 그대로 둡니다.")
                  .arg(AstrFileName);
    return lrUnreadable;
}

bool TMemoContentFile::fcSave(const QTextDocument *ADocument, const QString &AstrFileName,
                              QString &AstrMessage_ref)
{
    return fcSaveBytes(TNQMemoDocumentFile::fcSaveToBytes(ADocument), AstrFileName,
                       AstrMessage_ref);
}

bool TMemoContentFile::fcSaveBytes(const QByteArray &AContent, const QString &AstrFileName,
                                   QString &AstrMessage_ref)
{
    const QString path = fcPath(AstrFileName);
    // Returns true without touching AstrMessage_ref.
    if (path.isEmpty())
        return true; // nothing to write outside the data directory
    const bool isSaved = NQSafeFile::fcWriteAtomically(path, AContent);
    AstrMessage_ref = isSaved ? QString() : TNQMemoDocumentFile::fcWriteError();
    return isSaved;
}

#pragma once

#include "TNQMemoDocumentFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QTextDocument;

// One earlier text of a memo as the store lists it.
struct TNQMemoVersion
{
    QString strPath;
    QDateTime dtWhen; // local time at which the memo held this text
    QString strFirstLine;
    qint64 nBytes = 0;
    bool isDamaged = false; // its file cannot be read; listed, never opened
};

// A deleted memo as the store lists it: its element of the memo list as it stood, kept beside
// the version that holds its last text.
struct TNQDeletedMemo
{
    QString strStamp;
    QString strRecordPath;
    QDateTime dtDeleted; // local time
    QString strCaption;
    QString strFirstLine;
    QByteArray RecordXml;   // the record: a DeletedMemo element around the memo's Memo element
    QString strVersionPath; // empty when the memo had no text on disk
    bool isDamaged = false; // the record or its version cannot be read; listed, never restored
};

// Earlier texts of memos, kept outside the data folder (which may be synced to other
// computers) in the per-user state folder: one folder per memo stamp, one content file per
// version. A version's file name carries its time and its first line, so listing a memo's
// versions reads no document; each file is written whole or not at all and never rewritten.
// Old versions go first: after 30 days, beyond 50 a memo, beyond 50 MB in all.
class TNQVersionStore
{
public:
    static constexpr int kMaxAgeDays = 30;
    static constexpr int kMaxPerMemo = 50;
    static constexpr qint64 kMaxTotalBytes = 50LL * 1024 * 1024;
    static constexpr int kFirstLineLength = 60;
    static constexpr int kNameLineBytes = 120;

    // The store in $XDG_STATE_HOME/Pinaro/versions (~/.local/state/Pinaro/versions).
    TNQVersionStore();
    explicit TNQVersionStore(const QString &AstrRoot);

    static QString fcDefaultRoot();
    QString fcRoot() const { return FstrRoot; }
    QString fcMemoFolder(const QString &AstrStamp) const;

    // Keeps the bytes of a content file as a version of the memo, then drops what the limits
    // no longer allow. False with the reason (Korean) when it could not be written.
    bool fcKeep(const QString &AstrStamp, const QByteArray &AContent, const QString &AstrFirstLine,
                const QDateTime &AWhen, QString *AError = nullptr) const;
    bool fcKeepDocument(const QString &AstrStamp, const QTextDocument *ADocument,
                        const QDateTime &AWhen, QString *AError = nullptr) const;

    // Keeps a content file as it stands (a memo about to be deleted); its first line is read
    // when it can be, and an unreadable file is kept as it is.
    bool fcKeepFile(const QString &AstrStamp, const QString &AstrPath, const QDateTime &AWhen,
                    QString *AError = nullptr) const;

    // A memo about to be deleted: its content file (when there is one) is kept as a version,
    // and beside it its element of the memo list (AMemoXml, as XML), so that it can come back.
    bool fcKeepDeleted(const QString &AstrStamp, const QString &AstrContentPath,
                       const QByteArray &AMemoXml, const QDateTime &AWhen,
                       QString *AError = nullptr) const;
    // Memos deleted within kMaxAgeDays, newest first; a record that cannot be read is listed
    // as damaged with the time of its file.
    QList<TNQDeletedMemo> fcDeletedMemos() const;
    // The memo came back: its record goes, its versions stay.
    static bool fcForgetDeleted(const TNQDeletedMemo &AMemo);

    // The memo's versions, newest first. A file whose checksum fails is listed as damaged.
    QList<TNQMemoVersion> fcVersions(const QString &AstrStamp) const;
    // Reads a version into ADocument; the document is left alone when it cannot be read.
    static TNQMemoFileResult fcLoad(const TNQMemoVersion &AVersion, QTextDocument *ADocument);

    // Drops versions beyond the limits, oldest first, as of the program's clock.
    void pcPrune() const;

    // The first line of a text as the list shows it: the first line that is not blank,
    // trimmed and shortened.
    static QString fcFirstLine(const QString &AText);
    static QString fcFirstLine(const QTextDocument *ADocument);
    static bool fcIsSafeStamp(const QString &AstrStamp);

private:
    // Keeps the bytes and gives the path of the new version; empty when it was not written.
    QString fcKeepBytes(const QString &AstrStamp, const QByteArray &AContent,
                        const QString &AstrFirstLine, const QDateTime &AWhen,
                        QString *AError) const;
    TNQDeletedMemo fcReadDeleted(const QString &AstrFolder) const;
    static QByteArray fcNameLine(const QString &AstrFirstLine);
    QString fcNewFileName(const QString &AstrFolder, const QString &AstrFirstLine,
                          const QDateTime &AWhen) const;

    QString FstrRoot;
};

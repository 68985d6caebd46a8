#pragma once

#include <QString>

class QTextDocument;

// Where a memo's content file lives and how it is read and written. Only plain file names in
// the data directory are accepted: a stored name with a directory part never reaches outside.
class TMemoContentFile
{
public:
    static bool fcIsSafeName(const QString &AstrFileName);
    // Full path in the data directory, or empty text for a name that is not safe.
    static QString fcPath(const QString &AstrFileName);

    enum TLoadResult
    {
        lrLoaded,
        lrMissing,
        lrUnreadable
    };
    // An unreadable file is moved aside before anything can overwrite it; AstrMessage_ref then
    // holds the message for the user.
    static TLoadResult fcLoad(QTextDocument *ADocument, const QString &AstrFileName,
                              QString &AstrMessage_ref);
    static bool fcSave(const QTextDocument *ADocument, const QString &AstrFileName,
                       QString &AstrMessage_ref);
    // The same with the document already in the file's format.
    static bool fcSaveBytes(const QByteArray &AContent, const QString &AstrFileName,
                            QString &AstrMessage_ref);
};

#pragma once

#include <QByteArray>
#include <QString>

// Writing and setting aside the user's files without ever leaving a torn one.
namespace NQSafeFile {

// Writes the whole file through a temporary and a rename. Unbuffered, so that a short write
// (a full disk) is seen before anything is committed. False with the reason otherwise.
bool fcWriteAtomically(const QString &APath, const QByteArray &AData, QString *AError = nullptr);

// Renames a file that could not be read to "<path>.<reason>-<date>" (numbered when taken),
// so nothing can overwrite it. The new path, or empty text when it could not be moved.
QString fcMoveAside(const QString &APath, const QString &AReason);

} // namespace NQSafeFile

/*
 * Writes a file whole or not at all through QSaveFile, and renames a file that could not be read
 * to a timestamped name that no existing file has taken.
 */
#include "NQSafeFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace NQSafeFile {

bool fcWriteAtomically(const QString &APath, const QByteArray &AData, QString *AError)
{
    QSaveFile file(APath);
    // Reads the error before cancelWriting or a failed commit can change it, and always yields
    // false so that it can end a return.
    const auto fail = [&] {
        if (AError)
            *AError = file.errorString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail();
    if (file.write(AData) != AData.size()) {
        const bool result = fail();
        // Discards the temporary, so the file at APath keeps its old contents.
        file.cancelWriting();
        return result;
    }
    return file.commit() || fail();
}

QString fcMoveAside(const QString &APath, const QString &AReason)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = APath + QLatin1Char('.') + AReason + QLatin1Char('-') + stamp;
    QString target = base;
    // Example: when "<base>" and "<base>-2" both exist, the file goes to "<base>-3".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    return QFile::rename(APath, target) ? target : QString();
}

} // namespace NQSafeFile

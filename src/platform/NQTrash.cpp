#include "NQTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace NQTrash {

bool moveToTrash(const QString &APath)
{
    // Without an existing data home, Qt 6.4 falls back to a trash folder relative to the
    // working directory; make sure the per-user trash can be set up where it belongs.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QString where;
    if (!QFile::moveToTrash(APath, &where))
        return false;
    if (QFileInfo(where).isAbsolute())
        return true;
    QFile::rename(where, APath); // never leave a memo in a stray folder
    return false;
}

} // namespace NQTrash

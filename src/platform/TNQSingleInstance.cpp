/*
 * Builds a lock-file path from the runtime directory, the given name, the user id and the display,
 * and takes a QLockFile there without waiting.
 */
#include "TNQSingleInstance.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

namespace {
QString displayKey()
{
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = QStringLiteral("none");
    // A slash would make the display name a path. ":0" stays as it is, giving for example
    // "name-1000-:0.lock".
    display.replace(QLatin1Char('/'), QLatin1Char('_'));
    return display;
}

QString runtimeDirectory()
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isWritable())
        dir = QDir::tempPath();
    return dir;
}
} // namespace

TNQSingleInstance::TNQSingleInstance(const QString &AName)
    : FstrPath(QStringLiteral("%1/%2-%3-%4.lock")
                   .arg(runtimeDirectory(), AName)
                   .arg(getuid())
                   .arg(displayKey()))
{
}

bool TNQSingleInstance::TryAcquire()
{
    FLock = std::make_unique<QLockFile>(FstrPath);
    FLock->setStaleLockTime(0); // a dead holder's lock is taken over at once (pid check)
    if (FLock->tryLock(0))
        return true;
    // The unheld lock object is dropped, so a later call starts afresh.
    FLock.reset();
    return false;
}

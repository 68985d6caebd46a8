#include "NQPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
QString g_dataDir;

bool isWritableDirectory(const QString &APath)
{
    if (APath.isEmpty() || !QFileInfo(APath).isDir())
        return false;
    // The permission bits lie on read-only mounts; trying is the only sure test.
    QTemporaryFile probe(APath + QStringLiteral("/.pinaro-write-test-XXXXXX"));
    return probe.open();
}

// An installed copy has its desktop entry in share/ beside its bin folder. It keeps memos per
// user even where it could write beside itself (root can write to /usr/bin).
bool isInstalledCopy(const QString &AExeDir)
{
    return QFileInfo::exists(AExeDir +
                             QStringLiteral("/../share/applications/kr.pinaro.pinaro.desktop"));
}

QString chooseDataDirectory()
{
    const QString fromEnv = qEnvironmentVariable("PINARO_DATA_DIR");
    if (!fromEnv.isEmpty()) {
        QDir().mkpath(fromEnv);
        return QDir(fromEnv).absolutePath();
    }
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!isInstalledCopy(exeDir) && isWritableDirectory(exeDir))
        return exeDir;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    const QString perUser = home + QStringLiteral("/Pinaro");
    QDir().mkpath(perUser);
    return perUser;
}
} // namespace

namespace NQPaths {

QString dataDirectory()
{
    if (g_dataDir.isEmpty())
        g_dataDir = chooseDataDirectory();
    return g_dataDir;
}

QString dataFile(const QString &AFileName)
{
    return dataDirectory() + QLatin1Char('/') + AFileName;
}

QString autostartDirectory()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

void resetDataDirectory()
{
    g_dataDir.clear();
}

} // namespace NQPaths

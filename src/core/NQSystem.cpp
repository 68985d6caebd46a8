/*
 * Reads the executable's version and turns starting with the desktop on or off by writing or
 * removing a desktop entry in the autostart directory. Whether it is on is only whether that file
 * exists.
 */
#include "NQSystem.h"

#include "NQPaths.h"
#include "NQSafeFile.h"
#include "NQVersionBlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace {
QString entryPath(const QString &AValueName)
{
    return NQPaths::autostartDirectory() + QLatin1Char('/') + AValueName +
           QStringLiteral(".desktop");
}

// Desktop entries want reserved characters in Exec escaped and such a path quoted.
QString quotedExec(const QString &APath)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (std::none_of(APath.begin(), APath.end(), [](QChar c) { return reserved.contains(c); }))
        return APath;
    QString escaped = APath;
    // The backslash is escaped first, so the backslashes added for the other three characters are
    // not escaped again in this pass.
    for (const char *c : {"\\", "\"", "`", "$"})
        escaped.replace(QLatin1String(c), QLatin1String("\\") + QLatin1String(c));
    // This second pass is the key file's own string escaping, laid over the Exec quoting: for /a
    // b$c, the $ becomes \$, then \\$, and the file holds "/a b\\$c".
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
} // namespace

namespace NQSystem {

QString fcGetFileVersion(const QString &AFileName)
{
    return NQVersionBlock::readFromFile(AFileName);
}

void pcSetAutoRun(const QString &AValueName, bool AisEnable, bool)
{
    const QString path = entryPath(AValueName);
    // A failed remove is not reported; fcIsAutoRun would then still answer true.
    if (!AisEnable) {
        QFile::remove(path);
        return;
    }
    // Without the directory nothing is written, so the setting stays off.
    if (!QDir().mkpath(NQPaths::autostartDirectory()))
        return;
    const QString exe = QCoreApplication::applicationFilePath();
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + AValueName + QLatin1Char('\n');
    text += QStringLiteral("Comment=바탕화면 메모\n");
    // Notes are wherever this copy keeps them; an autostarted copy must find the same ones.
    const QString dataDir = qEnvironmentVariable("PINARO_DATA_DIR");
    // Example: with PINARO_DATA_DIR=/data/notes the line reads Exec=env
    // PINARO_DATA_DIR=/data/notes <exe> Tray; without it, only the executable and " Tray".
    const QString env = dataDir.isEmpty() ? QString()
                                          : QStringLiteral("env PINARO_DATA_DIR=") +
                                                quotedExec(dataDir) + QLatin1Char(' ');
    text += QStringLiteral("Exec=") + env + quotedExec(exe) + QStringLiteral(" Tray\n");
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    NQSafeFile::fcWriteAtomically(path, text.toUtf8()); // a failure leaves the mark unset
}

// Only the file's presence counts; an entry whose Exec names another executable still answers
// true.
bool fcIsAutoRun(const QString &AValueName, bool)
{
    return QFile::exists(entryPath(AValueName));
}

} // namespace NQSystem

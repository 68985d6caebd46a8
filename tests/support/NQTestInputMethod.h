#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <cstdio>

// A private ibus-hangul session for a test that runs the program in its own process (the
// script is scripts/ibus-session.sh, named by the test's build as AScript). The input method
// must be chosen before the application exists: start() goes first in main().
namespace NQTestInputMethod {

struct TSession
{
    QString strError; // why there is none; empty when it runs
    QString strDir;   // what stop() needs
};

inline TSession start(const char *AScript)
{
    TSession session;
    FILE *out = popen((QByteArray("sh ") + AScript + " start 2>&1").constData(), "r");
    if (!out) {
        session.strError = QStringLiteral("cannot run scripts/ibus-session.sh");
        return session;
    }
    QByteArray text;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, out))
        text.append(buffer, qsizetype(n));
    if (pclose(out) != 0) {
        session.strError = QString::fromLocal8Bit(text).trimmed();
        return session;
    }
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            qputenv(line.left(equals).constData(), line.mid(equals + 1));
    }
    session.strDir = qEnvironmentVariable("IBUS_SESSION_DIR");
    qputenv("QT_IM_MODULE", "ibus");
    return session;
}

inline void stop(const char *AScript, const TSession &ASession)
{
    if (!ASession.strDir.isEmpty())
        QProcess::execute(QStringLiteral("sh"), {QString::fromLocal8Bit(AScript),
                                                 QStringLiteral("stop"), ASession.strDir});
}

} // namespace NQTestInputMethod

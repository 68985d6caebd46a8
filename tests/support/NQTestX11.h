#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QTest>

// Helpers for tests that drive the program through the X server.
namespace NQTestX11 {

// Runs xdotool without blocking the event loop, so the program sees the events as they come.
inline bool xdotool(const QStringList &AArgs)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), AArgs);
    if (!p.waitForStarted(5000))
        return false;
    QDeadlineTimer deadline(10000);
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(2);
    return p.state() == QProcess::NotRunning && p.exitCode() == 0;
}

} // namespace NQTestX11

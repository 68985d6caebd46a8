#pragma once

#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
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

// Runs a program to its end (killed after AnTimeout ms) and gives its trimmed output.
inline QString run(const QString &AProgram, const QStringList &AArgs, int AnTimeout = 10000)
{
    QProcess p;
    p.start(AProgram, AArgs);
    if (!p.waitForFinished(AnTimeout)) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// xdotool's output for a query (window ids, geometry); blocks until it ends.
inline QString query(const QStringList &AArgs)
{
    return run(QStringLiteral("xdotool"), AArgs);
}

// Where the window manager placed a window, frame excluded.
inline QRect windowGeometry(const QString &AWindow)
{
    const QString shell = query({"getwindowgeometry", "--shell", AWindow});
    auto value = [&shell](const char *AKey) {
        const QRegularExpression re(QStringLiteral("^%1=(-?\\d+)$").arg(AKey),
                                    QRegularExpression::MultilineOption);
        return re.match(shell).captured(1).toInt();
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}

// The whole X screen through imagemagick, as a person would take it, kept at APath. The event
// loop runs meanwhile, so the program answers the X server while the screen is read.
inline QImage rootShot(const QString &APath)
{
    QTest::qWait(300);
    QProcess p;
    p.start(QStringLiteral("import"), {"-window", "root", APath});
    while (p.state() != QProcess::NotRunning)
        QTest::qWait(20);
    return p.exitCode() == 0 ? QImage(APath).convertToFormat(QImage::Format_RGB32) : QImage();
}

} // namespace NQTestX11

#pragma once

// Drives tests/shell/sni_testhost.py: a StatusNotifierItem watcher and host (and, when asked,
// a notification service) on the test's session bus, which calls the tray item the way panels
// do. Commands go in as lines, answers and events come back as JSON objects.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTest>

#include <functional>

class TSniTestHost
{
public:
    bool Start(const QStringList &AArguments)
    {
        // Debian's own Python, where python3-dbus and python3-gi live.
        FProcess.setProgram(QStringLiteral("/usr/bin/python3"));
        FProcess.setArguments(QStringList{QStringLiteral(PINARO_SNI_TESTHOST)} + AArguments);
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start();
        if (!FProcess.waitForStarted(5000))
            return false;
        return !fcWaitForEvent(QStringLiteral("ready"), 10000).isEmpty();
    }

    void Stop()
    {
        if (FProcess.state() == QProcess::NotRunning)
            return;
        FProcess.write("quit\n");
        FProcess.closeWriteChannel();
        if (!FProcess.waitForFinished(3000)) {
            FProcess.kill();
            FProcess.waitForFinished(3000);
        }
    }

    // Sends a command and waits for its answer (an object whose "reply" is the command word).
    QJsonObject fcCall(const QString &ACommand, int ATimeout = 5000)
    {
        FProcess.write(ACommand.toUtf8() + '\n');
        const QString word = ACommand.section(' ', 0, 0);
        return fcWaitFor(
            [&](const QJsonObject &AObject) {
                return AObject.value(QStringLiteral("reply")).toString() == word;
            },
            ATimeout);
    }

    QJsonObject fcWaitForEvent(const QString &AEvent, int ATimeout = 5000)
    {
        return fcWaitFor(
            [&](const QJsonObject &AObject) {
                return AObject.value(QStringLiteral("event")).toString() == AEvent;
            },
            ATimeout);
    }

    // Events of this kind that came so far, taken out of the queue.
    QList<QJsonObject> fcTakeEvents(const QString &AEvent)
    {
        pcReadLines();
        QList<QJsonObject> taken;
        for (auto it = FLines.begin(); it != FLines.end();) {
            if (it->value(QStringLiteral("event")).toString() == AEvent) {
                taken.append(*it);
                it = FLines.erase(it);
            } else {
                ++it;
            }
        }
        return taken;
    }

private:
    // Spins the event loop while waiting: the item answers the host from this very process.
    QJsonObject fcWaitFor(const std::function<bool(const QJsonObject &)> &AMatch, int ATimeout)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            pcReadLines();
            for (int i = 0; i < FLines.size(); ++i)
                if (AMatch(FLines.at(i)))
                    return FLines.takeAt(i);
            QTest::qWait(10);
        } while (clock.elapsed() < ATimeout);
        return {};
    }

    void pcReadLines()
    {
        while (FProcess.canReadLine()) {
            const QByteArray line = FProcess.readLine().trimmed();
            const QJsonDocument document = QJsonDocument::fromJson(line);
            if (document.isObject())
                FLines.append(document.object());
        }
    }

    QProcess FProcess;
    QList<QJsonObject> FLines;
};

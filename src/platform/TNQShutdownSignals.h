#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the GUI thread, so that being killed
// by the session runs the same orderly shutdown as the exit command.
class TNQShutdownSignals : public QObject
{
    Q_OBJECT
public:
    explicit TNQShutdownSignals(QObject *AParent = nullptr);
    ~TNQShutdownSignals() override;

signals:
    void shutdownRequested(int ASignal);

private:
    void readSignal();
    QSocketNotifier *FNotifier = nullptr;
};

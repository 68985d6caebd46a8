#pragma once

#include <QWidget>

class QListWidget;
class QLocalServer;
class QLocalSocket;
class QPushButton;

// The debug viewer's window: listens on the debug channel and lists every message received.
class TfrmDebugInformation : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmDebugInformation(QWidget *AParent = nullptr);

    // Starts listening; false (with a reason) when another viewer already listens.
    bool fcListen(QString *AstrError = nullptr);

    QListWidget *lstLines = nullptr;
    QPushButton *btnClear = nullptr;

private:
    void pcAcceptConnections();
    void pcWatch(QLocalSocket *ASocket);
    void pcAddLine(const QString &AMessage);

    QLocalServer *FServer = nullptr;
};

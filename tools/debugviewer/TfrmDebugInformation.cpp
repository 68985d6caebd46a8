/*
 * Builds the debug viewer window and feeds it from a local socket server named by
 * fcDebugServerName. The constructor only creates the list, the clear button and the server;
 * nothing is received until fcListen succeeds. Each accepted client socket gets its own frame
 * reader, which turns raw bytes into messages that pcAddLine stamps with the time and appends.
 */
#include "TfrmDebugInformation.h"

#include "NQDebugManager.h"
#include "TDebugFrameReader.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// Beyond this count the oldest lines are dropped.
constexpr int kMaxLines = 10000;
constexpr int kProbeTimeoutMs = 300;

bool fcIsServerAlive(const QString &AName)
{
    QLocalSocket probe;
    probe.connectToServer(AName, QIODevice::WriteOnly);
    // A connection within the timeout means a live server already owns the name.
    const bool isAlive = probe.waitForConnected(kProbeTimeoutMs);
    probe.abort();
    return isAlive;
}
} // namespace

TfrmDebugInformation::TfrmDebugInformation(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmDebugInformation"));
    setWindowTitle(QStringLiteral("디버그 정보"));
    resize(640, 360);

    lstLines = new QListWidget(this);
    lstLines->setObjectName(QStringLiteral("lstLines"));
    lstLines->setUniformItemSizes(true);
    btnClear = new QPushButton(QStringLiteral("지우기"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    connect(btnClear, &QPushButton::clicked, lstLines, &QListWidget::clear);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClear);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstLines);
    layout->addLayout(buttons);

    FServer = new QLocalServer(this);
    // UserAccessOption limits the socket file to the current user.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this,
            &TfrmDebugInformation::pcAcceptConnections);
}

bool TfrmDebugInformation::fcListen(QString *AstrError)
{
    // Listening with access options replaces an existing socket file, so ask first.
    const QString name = fcDebugServerName();
    if (fcIsServerAlive(name)) {
        if (AstrError)
            *AstrError = QStringLiteral("another viewer already listens on ") + name;
        return false;
    }
    // Runs only after the probe found no live server, so a running viewer's socket is never
    // removed.
    QLocalServer::removeServer(name); // left behind by a viewer that did not end cleanly
    if (FServer->listen(name))
        return true;
    if (AstrError)
        *AstrError = FServer->errorString();
    return false;
}

void TfrmDebugInformation::pcAcceptConnections()
{
    while (QLocalSocket *socket = FServer->nextPendingConnection())
        pcWatch(socket);
}

void TfrmDebugInformation::pcWatch(QLocalSocket *ASocket)
{
    // One reader per socket keeps partial frames from different clients apart; the shared pointer
    // keeps it alive for as long as the lambda holds it.
    auto reader = std::make_shared<TDebugFrameReader>();
    connect(ASocket, &QLocalSocket::readyRead, this, [this, ASocket, reader] {
        for (const QString &message : reader->fcAppend(ASocket->readAll()))
            pcAddLine(message);
        // A broken stream cannot be resynchronised, so the socket is aborted; its disconnected
        // signal then deletes it.
        if (reader->IsBroken())
            ASocket->abort();
    });
    connect(ASocket, &QLocalSocket::disconnected, ASocket, &QObject::deleteLater);
    // Bytes that arrived before the connection was made would wait for the next readyRead, so the
    // handler is run at once.
    if (ASocket->bytesAvailable() > 0)
        emit ASocket->readyRead();
}

void TfrmDebugInformation::pcAddLine(const QString &AMessage)
{
    const QString prefix = QString::fromLatin1(kDebugMessagePrefix);
    const QString text = AMessage.startsWith(prefix) ? AMessage.mid(prefix.size()) : AMessage;
    lstLines->addItem(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz  ")) +
                      text);
    // With 10000 lines, adding one gives 10001; item 0 is taken and deleted, leaving 10000.
    while (lstLines->count() > kMaxLines)
        std::unique_ptr<QListWidgetItem>(lstLines->takeItem(0)).reset();
    lstLines->scrollToBottom();
}

/*
 * Sends debug text to an external viewer over a per-user local socket, one length-prefixed UTF-16
 * frame per connection. SendDebugText connects through fcConnect, starts the viewer with
 * StartDebugViewer when nothing answers, and writes one frame built by fcEncodeDebugFrame. A
 * thread-local flag keeps messages raised while sending from re-entering, and a mutex keeps sends
 * from different threads apart. A message handler installed at application start routes Qt's fatal
 * messages into the same channel.
 */
#include "NQDebugManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <memory>

#include <unistd.h>

namespace {
constexpr int kConnectTimeoutMs = 300;
constexpr int kWriteTimeoutMs = 300;
constexpr int kViewerStartTimeoutMs = 3000;
constexpr int kViewerPollMs = 50;
const char kViewerVariable[] = "PINARO_DEBUG_VIEWER";
const char kServerBaseName[] = "TfrmDebugInformation";

// Serialises whole send attempts, a viewer start included, across threads.
QMutex g_sendLock;
// A viewer program that once failed to start listening is not started again: each try
// would stall the program for the whole start time-out.
bool g_isViewerStartBroken = false;
// Per thread, so one thread's send does not silence another's; set only while SendDebugText runs.
thread_local bool t_isSending = false;
QtMessageHandler g_previousHandler = nullptr;

// Outside the per-user runtime directory the socket sits in a shared one; only a socket
// of our own user is trusted there.
bool fcIsOwnSocket(const QString &APath)
{
    const QFileInfo info(APath);
    return info.exists() && info.ownerId() == uint(::getuid());
}

std::unique_ptr<QLocalSocket> fcConnect(int ATimeoutMs)
{
    const QString name = fcDebugServerName();
    if (!fcIsOwnSocket(name))
        return nullptr;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(name, QIODevice::WriteOnly);
    // A refused connection and a time-out both yield null, which callers read as no viewer.
    if (!socket->waitForConnected(ATimeoutMs))
        return nullptr;
    return socket;
}

bool fcIsViewerListening()
{
    auto socket = fcConnect(kConnectTimeoutMs);
    if (!socket)
        return false;
    socket->abort();
    return true;
}

QString fcBaseName(const QString &AFileName)
{
    // Takes whichever separator comes last, so both path styles work; with neither, -1 + 1 makes
    // mid keep the whole name.
    const qsizetype nSlash = qMax(AFileName.lastIndexOf(u'/'), AFileName.lastIndexOf(u'\\'));
    return AFileName.mid(nSlash + 1);
}

void pcDebugMessageHandler(QtMsgType AType, const QMessageLogContext &AContext,
                           const QString &AMessage)
{
    // Builds without message context give no place; Q_ASSERT's text names it anyway.
    if (AType == QtFatalMsg && !t_isSending) {
        // Reached only when no send is under way on this thread, so a fatal message raised by the
        // channel itself is not sent again.
        if (AContext.file)
            DebugAssertHandler(AMessage, QString::fromUtf8(AContext.file), AContext.line);
        else
            SendDebugText(AMessage);
    }
    if (g_previousHandler)
        g_previousHandler(AType, AContext, AMessage);
}
} // namespace

QString fcDebugServerName()
{
    // The runtime directory is used only when set and an existing directory; otherwise the uid in
    // the name keeps users of a shared temporary directory apart.
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QFileInfo(runtimeDir).isDir())
        return QDir(runtimeDir).filePath(QString::fromLatin1(kServerBaseName));
    return QDir(QDir::tempPath())
        .filePath(QString::fromLatin1(kServerBaseName) + u'-' + QString::number(::getuid()));
}

QByteArray fcEncodeDebugFrame(const QString &AMessage)
{
    // Length in bytes, two per UTF-16 code unit and so always even: "ab" gives 4, and an 8-byte
    // frame.
    const quint32 nBytes = quint32(AMessage.size()) * 2;
    QByteArray frame(4 + qsizetype(nBytes), Qt::Uninitialized);
    qToLittleEndian<quint32>(nBytes, frame.data());
    qToLittleEndian<quint16>(AMessage.utf16(), AMessage.size(), frame.data() + 4);
    return frame;
}

bool StartDebugViewer(qint64 *AProcessId)
{
    if (AProcessId)
        *AProcessId = 0;
    if (fcIsViewerListening())
        return true;
    const QString program = qEnvironmentVariable(kViewerVariable);
    if (program.isEmpty() || g_isViewerStartBroken)
        return false;
    qint64 nPid = 0;
    // A launch failure also marks the start broken, so later sends go silent without trying again.
    if (!QProcess::startDetached(program, {}, QString(), &nPid)) {
        g_isViewerStartBroken = true;
        return false;
    }
    if (AProcessId)
        *AProcessId = nPid;
    const QDeadlineTimer deadline(kViewerStartTimeoutMs);
    // Polls every 50 ms; each poll can itself wait the 300 ms connect time-out, so the loop may
    // overrun the deadline by that much.
    while (!deadline.hasExpired()) {
        if (fcIsViewerListening())
            return true;
        QThread::msleep(kViewerPollMs);
    }
    g_isViewerStartBroken = true;
    return false;
}

void SendDebugText(const QString &AText)
{
    if (t_isSending)
        return; // a message raised while sending must not recurse into the channel
    t_isSending = true;
    {
        QMutexLocker locker(&g_sendLock);
        const QString message = QString::fromLatin1(kDebugMessagePrefix) + AText;
        auto socket = fcConnect(kConnectTimeoutMs);
        if (!socket && StartDebugViewer())
            socket = fcConnect(kConnectTimeoutMs);
        if (socket) {
            socket->write(fcEncodeDebugFrame(message));
            // On time-out, abort discards whatever is still buffered instead of waiting longer.
            if (socket->waitForBytesWritten(kWriteTimeoutMs))
                socket->disconnectFromServer();
            else
                socket->abort();
        }
    }
    t_isSending = false;
}

void DebugAssertHandler(const QString &AMessage, const QString &AFileName, int ALineNumber,
                        quintptr AAddress)
{
    Q_UNUSED(AAddress);
    SendDebugText(QStringLiteral("%1 (%2, line %3)")
                      .arg(AMessage, fcBaseName(AFileName), QString::number(ALineNumber)));
}

void pcInstallDebugMessageHandler()
{
    // A second install would make the handler its own previous handler and chain into itself.
    static bool isInstalled = false;
    if (isInstalled)
        return;
    isInstalled = true;
    g_previousHandler = qInstallMessageHandler(pcDebugMessageHandler);
}

Q_COREAPP_STARTUP_FUNCTION(pcInstallDebugMessageHandler)

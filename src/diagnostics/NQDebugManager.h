#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The debug channel: lines of text for an external debug viewer.
//
// Transport: a local (Unix-domain) socket named fcDebugServerName(), one per user: the file
// "TfrmDebugInformation" in the user's runtime directory ($XDG_RUNTIME_DIR), or
// "TfrmDebugInformation-<uid>" in the temporary directory when there is none. The viewer
// listens, the program connects, writes, and disconnects.
//
// Wire format: a stream of frames, one per message, so that several messages on one
// connection stay apart:
//   4 bytes   payload length in bytes, unsigned 32-bit, little-endian (always even)
//   n bytes   the message as UTF-16LE code units, no byte-order mark, no terminating zero
// Every message the program sends is "TMessageSendReceive " followed by the text. A reader
// drops the connection on an odd length or one above kDebugMaxFrameBytes.

constexpr quint32 kDebugMaxFrameBytes = 1024 * 1024;
inline constexpr char kDebugMessagePrefix[] = "TMessageSendReceive ";

// The viewer's socket name for this user.
QString fcDebugServerName();

// One frame of the wire format for AMessage (the message as sent, prefix included).
QByteArray fcEncodeDebugFrame(const QString &AMessage);

// Sends "TMessageSendReceive " + AText to the viewer, starting it when it is not listening.
// Silent when there is no viewer; never waits more than a few hundred milliseconds on one.
void SendDebugText(const QString &AText);

// Starts the viewer program named by the environment variable PINARO_DEBUG_VIEWER (no
// automatic start when it is unset) unless one is already listening, and waits up to three
// seconds for it to listen. Answers whether a viewer is listening. AProcessId receives the
// started process's id (0 when none was started).
bool StartDebugViewer(qint64 *AProcessId = nullptr);

// Reports a failed assertion as "<message> (<file name without directory>, line <n>)".
// Raises nothing: the program goes on after it.
void DebugAssertHandler(const QString &AMessage, const QString &AFileName, int ALineNumber,
                        quintptr AAddress = 0);

// Forwards Qt's own failed assertions (Q_ASSERT, fatal messages) to the viewer before the
// previous message handler runs; every other message goes to the previous handler untouched.
// Installed once when a QCoreApplication starts; calling it again does nothing.
void pcInstallDebugMessageHandler();

// Checks ACondition; when it fails, reports AMessage with the place and carries on.
#define NQ_ASSERT(ACondition, AMessage)                                                            \
    do {                                                                                           \
        if (!(ACondition))                                                                         \
            DebugAssertHandler((AMessage), QStringLiteral(__FILE__), __LINE__);                    \
    } while (false)

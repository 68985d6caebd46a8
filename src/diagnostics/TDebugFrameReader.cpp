/*
 * Rebuilds debug-channel messages from reads split anywhere, keeping an unfinished frame in
 * FBuffer between calls.
 */
#include "TDebugFrameReader.h"

#include "NQDebugManager.h"

#include <QtEndian>

QStringList TDebugFrameReader::fcAppend(const QByteArray &ABytes)
{
    QStringList lstMessages;
    if (FisBroken)
        return lstMessages;
    FBuffer.append(ABytes);
    qsizetype nPos = 0;
    while (FBuffer.size() - nPos >= 4) {
        const quint32 nBytes = qFromLittleEndian<quint32>(FBuffer.constData() + nPos);
        // A bad length breaks the reader for good: the buffer is dropped and every later call
        // answers nothing.
        if (nBytes % 2 != 0 || nBytes > kDebugMaxFrameBytes) {
            FisBroken = true;
            FBuffer.clear();
            return lstMessages;
        }
        if (FBuffer.size() - nPos - 4 < qsizetype(nBytes))
            break;
        QString message(qsizetype(nBytes / 2), Qt::Uninitialized);
        qFromLittleEndian<quint16>(FBuffer.constData() + nPos + 4, nBytes / 2, message.data());
        lstMessages.append(message);
        nPos += 4 + nBytes;
    }
    // Only a partial frame stays, e.g. three length bytes.
    FBuffer.remove(0, nPos);
    return lstMessages;
}

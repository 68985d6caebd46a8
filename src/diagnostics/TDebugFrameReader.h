#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Splits the debug channel's byte stream (see NQDebugManager.h) back into messages.
class TDebugFrameReader
{
public:
    // Adds received bytes; answers the messages they complete, in order.
    QStringList fcAppend(const QByteArray &ABytes);
    // True once the stream broke the format; the connection should then be dropped.
    bool IsBroken() const { return FisBroken; }

private:
    QByteArray FBuffer;
    bool FisBroken = false;
};

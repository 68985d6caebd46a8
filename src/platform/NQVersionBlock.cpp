#include "NQVersionBlock.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {
QByteArray marker()
{
    // Reversed on purpose: see the header.
    QByteArray m("\x02NOISREV-ORANIP\x01", 16);
    std::reverse(m.begin(), m.end());
    return m;
}
} // namespace

namespace NQVersionBlock {

QString readFromFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = file.readAll();
    const QByteArray m = marker();
    for (qsizetype at = data.indexOf(m); at >= 0; at = data.indexOf(m, at + 1)) {
        if (at + qsizetype(sizeof(TNQVersionBlock)) > data.size())
            break;
        TNQVersionBlock block;
        std::memcpy(&block, data.constData() + at, sizeof block);
        if (block.Signature != kSignature)
            continue;
        return QStringLiteral("%1.%2.%3.%4")
            .arg(block.Major)
            .arg(block.Minor)
            .arg(block.Release)
            .arg(block.Build);
    }
    return QString();
}

} // namespace NQVersionBlock

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// Small file helpers the tests share.
namespace NQTestFiles {

inline QByteArray readAll(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString &APath, const QByteArray &AData)
{
    QFile f(APath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(AData);
}

} // namespace NQTestFiles

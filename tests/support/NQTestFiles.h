#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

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

// Makes every write beyond a few bytes fail, as on a full disk.
class DiskFull
{
public:
    DiskFull()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit small = FOld;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~DiskFull() { setrlimit(RLIMIT_FSIZE, &FOld); }

private:
    rlimit FOld{};
};
} // namespace NQTestFiles

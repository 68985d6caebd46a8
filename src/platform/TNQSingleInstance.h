#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running copy per user and display. The lock lives in the runtime directory, never in
// the data directory, so a second start touches none of the user's files.
class TNQSingleInstance
{
public:
    explicit TNQSingleInstance(const QString &AName);
    TNQSingleInstance(const TNQSingleInstance &) = delete;
    TNQSingleInstance &operator=(const TNQSingleInstance &) = delete;

    // True when this process is the first; the lock is then held until destruction.
    bool TryAcquire();

private:
    QString FstrPath;
    std::unique_ptr<QLockFile> FLock;
};

#include "NQDebugManager.h"

#include <QCoreApplication>

#include <sys/resource.h>

// Child process for tst_debugchannel: one warning, then a fatal message as Q_ASSERT gives.
int main(int argc, char *argv[])
{
    const rlimit noCore{0, 0}; // the abort is expected; leave no core file behind
    setrlimit(RLIMIT_CORE, &noCore);
    QCoreApplication app(argc, argv);
    SendDebugText(QStringLiteral("child started"));
    qWarning("child warning");
    qFatal("ASSERT: \"isReady\" in file memo.cpp, line 42");
    return 0;
}

#include "NQFuzzSupport.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {
// Qt warns about much that damaged input does on purpose (bad pictures, odd fonts); only with
// PINARO_FUZZ_VERBOSE set do the warnings show. Fatal messages always end the run.
bool g_isVerbose = false;

void quietMessageHandler(QtMsgType AType, const QMessageLogContext &, const QString &AMessage)
{
    if (AType == QtFatalMsg) {
        std::fprintf(stderr, "qFatal: %s\n", qPrintable(AMessage));
        std::abort();
    }
    if (g_isVerbose)
        std::fprintf(stderr, "qt: %s\n", qPrintable(AMessage));
}

// Never destroyed: at exit Qt's own static data goes first, and a late ~QApplication crashes.
QApplication *g_app = nullptr;
// libFuzzer's own options stay away from Qt's command-line parsing.
int g_argc = 1;
char *g_argv[2] = {nullptr, nullptr};
} // namespace

namespace NQFuzzSupport {

void pcStartApplication(int *argc, char ***argv)
{
    if (g_app)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QLocale::system() follows these; the Korean forms ("오후 3:25:00") are what users have.
    if (qEnvironmentVariableIsEmpty("LC_ALL") && qEnvironmentVariableIsEmpty("LC_TIME"))
        qputenv("LC_ALL", "ko_KR.UTF-8");
    g_isVerbose = !qEnvironmentVariableIsEmpty("PINARO_FUZZ_VERBOSE");
    qInstallMessageHandler(quietMessageHandler);
    g_argv[0] = *argc > 0 ? (*argv)[0] : nullptr;
    g_argc = g_argv[0] != nullptr ? 1 : 0;
    g_app = new QApplication(g_argc, g_argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

void pcFail(const char *AWhat, const QString &ADetail)
{
    std::fprintf(stderr, "\n==pinaro-fuzz== invariant broken: %s\n%s\n", AWhat,
                 qPrintable(ADetail));
    std::fflush(stderr);
    std::abort();
}

} // namespace NQFuzzSupport

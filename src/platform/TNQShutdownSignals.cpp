/*
 * Forwards termination signals to the event loop through a socket pair. The handler writes the
 * signal number as one byte to the write end. A socket notifier on the read end then emits
 * shutdownRequested from the GUI thread. The descriptors live in file-scope state shared by the
 * handler and the object, and the destructor restores the default actions before closing them.
 */
#include "TNQShutdownSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only write() runs in the handler, as it may be called from a signal handler. The signal numbers
// handled here fit in one byte.
void onSignal(int ASignal)
{
    const unsigned char byte = static_cast<unsigned char>(ASignal);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
}
} // namespace

TNQShutdownSignals::TNQShutdownSignals(QObject *AParent) : QObject(AParent)
{
    // On failure no handlers are installed, and the default signal actions stay.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
    FNotifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TNQShutdownSignals::readSignal);
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : kSignals)
        sigaction(s, &sa, nullptr);
}

TNQShutdownSignals::~TNQShutdownSignals()
{
    for (int s : kSignals)
        std::signal(s, SIG_DFL);
    if (g_pipe[0] >= 0) {
        ::close(g_pipe[0]);
        ::close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
    }
}

void TNQShutdownSignals::readSignal()
{
    unsigned char byte = 0;
    if (::read(g_pipe[0], &byte, 1) == 1)
        emit shutdownRequested(int(byte));
}

/*
 * Carries a signal from its handler to the event loop through a socket pair: onSignal() writes the
 * number, the notifier wakes deliver(), and that runs the cleanup and raises the signal again.
 */
#include "app/TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = { SIGTERM, SIGINT, SIGHUP };
// Global because a signal handler gets no object to work with.
int g_pipe[2] = { -1, -1 };

// Only async-signal-safe calls: the signal number goes down the pipe.
extern "C" void onSignal(int signal)
{
    const unsigned char byte = static_cast<unsigned char>(signal);
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(Continuation cleanup, QObject *parent)
    : QObject(parent)
    , cleanup_(std::move(cleanup))
{
    // Without the pair no handler is installed, and the signals keep the action they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::deliver);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
}

void TerminationSignals::deliver()
{
    unsigned char byte = 0;
    if (::read(g_pipe[0], &byte, 1) != 1)
        return;
    const int signal = byte;
    // A further signal during the cleanup must not start it a second time.
    notifier_->setEnabled(false);
    if (cleanup_)
        cleanup_();
    // The default action has to be back before raise(), or onSignal() would catch the signal again
    // and the process would go on.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

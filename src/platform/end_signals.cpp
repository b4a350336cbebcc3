#include "platform/end_signals.h"

#include <QObject>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <pthread.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

std::atomic<int> firstSignal{0};
std::atomic<int> lastSignal{0};
std::atomic<int> signalsCaught{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written inside a signal handler");
// The pipe the handler writes each signal's number into; both ends stay open until the process
// ends, as the handler may run at any moment.
int pipeEnds[2] = {-1, -1};

extern "C" void noteEndSignal(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    firstSignal.compare_exchange_strong(none, signal);
    lastSignal.store(signal);
    signalsCaught.fetch_add(1);
    const char number = char(signal);
    // A full pipe holds enough signals already.
    (void)!::write(pipeEnds[1], &number, 1);
    errno = savedErrno;
}

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Which of them the handler above catches (those not ignored at the start).
bool caughtHere[std::size(kEndSignals)] = {};

// A program whose work is complete ends with 0 on a signal, at once.
extern "C" void endComplete(int)
{
    ::_exit(0);
}

// Nothing to do: the write that raised it fails with EPIPE, which its caller handles.
extern "C" void brokenPipeCaught(int) { }

bool ignoredAtStart(int signal)
{
    struct sigaction before { };
    return ::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN;
}

// A standard stream closed when the program started (`2>&-`) is opened on /dev/null: the next
// file the program made would take its number, and what it writes to stderr would go there
// (into the signal pipe, where it would read as a signal, or into the lock file).
void openClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: this one.
        const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

} // namespace

void catchEndSignals()
{
    if (pipeEnds[0] >= 0)
        return;
    openClosedStandardStreams();
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep ending the program as the system ends it
    struct sigaction action { };
    action.sa_handler = noteEndSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kEndSignals); ++i) {
        if (!ignoredAtStart(kEndSignals[i]))
            caughtHere[i] = ::sigaction(kEndSignals[i], &action, nullptr) == 0;
    }
}

void catchBrokenPipes()
{
    if (ignoredAtStart(SIGPIPE))
        return;
    struct sigaction action { };
    action.sa_handler = brokenPipeCaught;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &action, nullptr);
}

int endSignal()
{
    return firstSignal.load();
}

int endSignalsCaught()
{
    return signalsCaught.load();
}

void endAtOnceOnEndSignals(int known, int status)
{
    // Held back while their actions change: one that comes meanwhile ends the process once they
    // are let through again.
    sigset_t ends;
    sigemptyset(&ends);
    for (const int signal : kEndSignals)
        sigaddset(&ends, signal);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &ends, &before);
    struct sigaction action { };
    action.sa_handler = status == 0 ? endComplete : SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kEndSignals); ++i) {
        if (caughtHere[i])
            ::sigaction(kEndSignals[i], &action, nullptr);
    }
    if (signalsCaught.load() > known) {
        if (status == 0)
            std::_Exit(0);
        endBySignal(lastSignal.load());
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void endBySignal(int signal)
{
    struct sigaction action { };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // Not reached for a signal whose action is to end the program.
    std::_Exit(signalStatus(signal));
}

void watchEndSignals(QObject* context, std::function<void(int)> onSignal)
{
    catchEndSignals();
    if (pipeEnds[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onSignal = std::move(onSignal)] {
        char number = 0;
        while (::read(pipeEnds[0], &number, 1) == 1)
            onSignal(int(number));
    });
}

} // namespace platform

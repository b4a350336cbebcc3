// A write to a pipe or socket whose other end has gone: the writer's call fails instead of the
// signal ending the program on the spot. Standard streams closed at the start take no file the
// program makes.
#include "platform/end_signals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the process's own write meets, and what a program started from it does with the signal:
// 0 when the write failed with EPIPE and the started shell ended by SIGPIPE (the default action),
// 1 when it ignored it, 2 when the write did not fail so.
int brokenPipeOutcome()
{
    int ends[2];
    if (::pipe(ends) != 0)
        return 3;
    ::close(ends[0]);
    const bool failed = ::write(ends[1], "x", 1) == -1 && errno == EPIPE;
    ::close(ends[1]);
    if (!failed)
        return 2;
    const int status = std::system("kill -PIPE $$");
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE ? 0 : 1;
}

// In processes of their own: the signal's disposition is the process's.
TEST(BrokenPipes, AWriteToAGoneReaderFailsAndAProgramStartedKeepsTheDefault)
{
    EXPECT_EXIT(
        {
            std::signal(SIGPIPE, SIG_DFL); // as a program starts, whatever the runner left
            platform::catchBrokenPipes();
            std::exit(brokenPipeOutcome());
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(BrokenPipes, OneIgnoredAtTheStartStaysIgnored)
{
    EXPECT_EXIT(
        {
            std::signal(SIGPIPE, SIG_IGN);
            platform::catchBrokenPipes();
            std::exit(brokenPipeOutcome());
        },
        ::testing::ExitedWithCode(1), "");
}

// Started with its standard input and error closed (`<&- 2>&-`): the signal pipe would take their
// numbers, and what the program writes to stderr would be read as a signal. They are /dev/null.
TEST(StandardStreams, ClosedAtTheStartTheyAreOpenedOnDevNullBeforeTheSignalPipeIsMade)
{
    EXPECT_EXIT(
        {
            ::close(0);
            ::close(2);
            platform::catchEndSignals();
            struct stat null { };
            if (::stat("/dev/null", &null) != 0)
                std::_Exit(3);
            int onNull = 0;
            for (const int fd : {0, 2}) {
                struct stat stream { };
                onNull += ::fstat(fd, &stream) == 0 && S_ISCHR(stream.st_mode) && stream.st_rdev == null.st_rdev;
            }
            std::_Exit(onNull == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Once a program has cleaned up and has only its last message left, a signal ends it at once: one
// that comes from then on, and one caught after those its message knows of. It ends by the
// signal itself, or with 0 where its work is complete. One ignored at the start stays ignored.
TEST(EndSignals, OnceCleanedUpASignalEndsTheProgramAtOnce)
{
    constexpr int kOwnEnd = 5; // the status of the program's own end
    const struct Case {
        const char* name;
        int status; // the program's outcome
        int caughtBefore; // SIGTERMs caught before the program has cleaned up
        int known; // of those, the ones its message knows of
        int raisedAfter; // 0 for none
        int ignoredAtStart; // 0 for none
        int endedBy; // 0: not by a signal
        int exitStatus; // when not by a signal
    } cases[] = {
        {"a signal known to the message", 1, 1, 1, 0, 0, 0, kOwnEnd},
        {"a signal caught since the outcome", 1, 2, 1, 0, 0, SIGTERM, 0},
        {"a signal that comes while the message waits", 1, 1, 1, SIGINT, 0, SIGINT, 0},
        {"a signal ignored at the start", 1, 0, 0, SIGHUP, SIGHUP, 0, kOwnEnd},
        {"a signal caught since the outcome of complete work", 0, 1, 0, 0, 0, 0, 0},
        {"a signal that comes while the message of complete work waits", 0, 0, 0, SIGHUP, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ending = [&c]() -> std::function<bool(int)> {
            if (c.endedBy != 0)
                return ::testing::KilledBySignal(c.endedBy);
            return ::testing::ExitedWithCode(c.exitStatus);
        }();
        EXPECT_EXIT(
            {
                for (const int signal : {SIGTERM, SIGINT, SIGHUP}) // as a program starts
                    std::signal(signal, signal == c.ignoredAtStart ? SIG_IGN : SIG_DFL);
                platform::catchEndSignals();
                for (int i = 0; i < c.caughtBefore; ++i)
                    std::raise(SIGTERM);
                platform::endAtOnceOnEndSignals(c.known, c.status);
                if (c.raisedAfter != 0)
                    std::raise(c.raisedAfter);
                std::_Exit(kOwnEnd);
            },
            ending, "");
    }
}

} // namespace

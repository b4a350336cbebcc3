// A write to a pipe or socket whose other end has gone: the writer's call fails instead of the
// signal ending the program on the spot. Standard streams closed at the start take no file the
// program makes.
#include "platform/end_signals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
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

} // namespace

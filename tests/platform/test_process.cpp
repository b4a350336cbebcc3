// Starting a program directly and waiting for it while events go on.
#include "platform/process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstddef>

using namespace platform;

namespace {

QString tool(const char* name)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    // A tool missing from the PATH fails the test, and the empty path is still returned.
    EXPECT_FALSE(path.isEmpty()) << name;
    return path;
}

TEST(StartAndWait, WaitsForTheProgramWhateverItsExitCode)
{
    EXPECT_EQ(startAndWait(tool("true"), {}), ProcessOutcome::Finished);
    // false ends with exit code 1, yet the outcome is Finished just as for true.
    EXPECT_EQ(startAndWait(tool("false"), {}), ProcessOutcome::Finished);
}

TEST(StartAndWait, ReportsAProgramThatCannotStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(startAndWait(dir.path() + QStringLiteral("/Tarifex.Exe"), {}), ProcessOutcome::FailedToStart);

    const QString notExecutable = dir.path() + QStringLiteral("/Refrino.Exe");
    QFile file(notExecutable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is written without execute permission, so it cannot start.
    file.write("MZ not a Linux program");
    file.close();
    EXPECT_EQ(startAndWait(notExecutable, {}), ProcessOutcome::FailedToStart);
}

TEST(StartAndWait, HandsArgumentsOverWithoutAShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Spaces, a semicolon, a command substitution and a star; the file is created under exactly
    // this name only if no shell reads it.
    const QString name = dir.path() + QStringLiteral("/a b;$(echo c)*");
    EXPECT_EQ(startAndWait(tool("touch"), {name}), ProcessOutcome::Finished);
    EXPECT_TRUE(QFile::exists(name));
}

TEST(StartAndWait, EventsRunWhileTheProgramRuns)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    QElapsedTimer elapsed;
    elapsed.start();
    // A timer every 20 ms over a 300 ms run gives about 15 ticks if events keep running; at least
    // 5 are required.
    EXPECT_EQ(startAndWait(tool("sleep"), {QStringLiteral("0.3")}), ProcessOutcome::Finished);
    EXPECT_GE(elapsed.elapsed(), 250);
    EXPECT_GE(ticks, 5);
}

// The program left running is kept (deleting its process object would kill it) until it has
// ended on its own, and then let go.
TEST(StartAndWait, StopsWaitingWhenAskedAndLeavesTheProgramRunning)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString marker = dir.path() + QStringLiteral("/done");
    // Programs already kept by earlier tests; only the change matters.
    const std::size_t keptBefore = programsLeftRunning();
    QElapsedTimer elapsed;
    elapsed.start();
    int asked = 0;
    // sh takes the marker as $0; the callback answers true on its second call, so the wait stops
    // long before the 0.6 s sleep ends.
    const auto outcome = startAndWait(tool("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.6; touch \"$0\""), marker},
                                      [&] { return ++asked >= 2; });
    EXPECT_EQ(outcome, ProcessOutcome::Abandoned);
    // Under 550 ms shows it returned before the program ended.
    EXPECT_LT(elapsed.elapsed(), 550);
    EXPECT_FALSE(QFile::exists(marker));
    // The abandoned program is kept while it runs.
    EXPECT_EQ(programsLeftRunning(), keptBefore + 1);
    // The program goes on and ends on its own.
    for (int i = 0; i < 50 && !QFile::exists(marker); ++i)
        waitWithEvents(100);
    // The program wrote the marker after the wait had stopped.
    EXPECT_TRUE(QFile::exists(marker));
    // Its end is seen once the system has reaped it, a moment after the file was written.
    for (int i = 0; i < 300 && programsLeftRunning() > keptBefore; ++i)
        waitWithEvents(100);
    // Once reaped it is let go, and the count is back where it was.
    EXPECT_EQ(programsLeftRunning(), keptBefore);
}

TEST(WaitWithEvents, KeepsEventsRunningForTheGivenTime)
{
    bool fired = false;
    // A 10 ms timer must fire inside the 100 ms wait.
    QTimer::singleShot(10, [&] { fired = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    waitWithEvents(100);
    // The full time is waited, allowing 5 ms of timer slack.
    EXPECT_GE(elapsed.elapsed(), 95);
    EXPECT_TRUE(fired);
}

TEST(ProcessPendingEvents, DeliversWhatIsQueued)
{
    bool delivered = false;
    // A queued call runs only when events are processed, not here.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { delivered = true; }, Qt::QueuedConnection);
    processPendingEvents();
    EXPECT_TRUE(delivered);
}

} // namespace

// Waiting with the event loop running, sibling programs, and files that exist.
#include "core/base/globals.h"
#include "core/base/waiting.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Runs `f` from the event loop after `ms`.
void later(int ms, std::function<void()> f)
{
    // Single-shot timer on the application object, so f runs only when something processes events.
    QTimer::singleShot(ms, qApp, std::move(f));
}

TEST(Waiting, ProcessMessageRunsTheLoopEveryStep)
{
    bool ran = false;
    // The zero-delay callback can only run when Process_Message pumps events, which is how the
    // assertions see when that happens.
    later(0, [&] { ran = true; });
    int counter = 0;
    // Each call adds the third argument to the counter. Only when the counter reaches the second
    // argument is it reset to 0 and the event loop run: 24 calls leave 24 and the callback unrun,
    // and the 25th gives 0.
    for (int i = 1; i < 25; ++i) {
        Process_Message(counter, 25, 1);
        ASSERT_EQ(counter, i);
    }
    EXPECT_FALSE(ran) << "events processed before the step was reached";
    Process_Message(counter, 25, 1);
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(ran);

    counter = 20;
    // 20 plus 10 gives 30, which is past 25, so the counter is reset here too.
    Process_Message(counter, 25, 10); // past the step counts too
    EXPECT_EQ(counter, 0);
}

TEST(Waiting, DelayKeepsTheEventLoopRunning)
{
    bool ran = false;
    later(10, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    // Delay has to let the 10 ms timer fire while it waits 60 ms; the lower bound of 59 allows for
    // coarse timer rounding.
    Delay(60);
    EXPECT_GE(clock.elapsed(), 59);
    EXPECT_TRUE(ran);
}

// Fixture for ExecAndWait: a temporary folder for the scripts and their marker file, with scripted
// dialogs installed so that message boxes are recorded in dialogs.shown.
struct SiblingProgram : ::testing::Test {
    QTemporaryDir dir;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs seam{dialogs};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // PGM_End is global, so it is cleared before and after each test to keep one test that
        // sets it from cutting short the waits of the others.
        PGM_End = false;
    }
    void TearDown() override { PGM_End = false; }

    // Writes a shell script under the given name. Without the executable flag only read and write
    // permission is set, so the file exists but cannot be started.
    QString script(const QString& name, const QByteArray& body, bool executable = true)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            perms |= QFile::ExeOwner;
        f.setPermissions(perms);
        return path;
    }

    QString marker() const { return dir.filePath(QStringLiteral("ran.txt")); }

    QString readMarker() const
    {
        QFile f(marker());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
};

TEST_F(SiblingProgram, MissingFileIsReportedByItsBareName)
{
    vExecAndWaitErrorMSG = QStringLiteral("Program \"&1\" could not be found!  Please call Halvex Didirezu. &1");
    // The expected text shows the bare file name, not the folder path, put in place of the first
    // &1.
    EXPECT_FALSE(ExecAndWait(dir.filePath(QStringLiteral("Tarifex.Exe")), QString()));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" E R R O R "));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Program \"Tarifex.Exe\" could not be found!  "
                                                    "Please call Halvex Didirezu. &1"));
}

TEST_F(SiblingProgram, RunsTheFileDirectlyAndWaitsForItsEnd)
{
    // The script sleeps and then writes its argument count and first two arguments to ran.txt
    // beside itself, so the marker shows both that the call waited and how the parameters were
    // split.
    const QString program =
        script(QStringLiteral("Tarifex.Exe"), "sleep 0.3\necho \"$#:$1:$2\" > \"$(dirname \"$0\")/ran.txt\"\n");
    bool eventsRan = false;
    later(50, [&] { eventsRan = true; });
    // Double quotes group words: eins and "zwei drei" arrive as two arguments.
    EXPECT_TRUE(ExecAndWait(program, QStringLiteral("eins \"zwei drei\"")));
    EXPECT_EQ(readMarker().toStdString(), "2:eins:zwei drei") << "returned before the end";
    EXPECT_TRUE(eventsRan) << "the event loop did not run while waiting";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SiblingProgram, ShellCharactersInTheParametersAreNotInterpreted)
{
    const QString program = script(QStringLiteral("Refrino.Exe"), "echo \"$#:$1\" > \"$(dirname \"$0\")/ran.txt\"\n");
    const QString shellRan = dir.filePath(QStringLiteral("shell_ran"));
    // The quoted part stays one argument with its semicolon, and $(touch …) arrives as two plain
    // arguments, three in all. No shell runs it, so the shell_ran file must not appear.
    EXPECT_TRUE(ExecAndWait(program, QStringLiteral("\"a;touch pwned\" $(touch %1)").arg(shellRan)));
    EXPECT_EQ(readMarker().toStdString(), "3:a;touch pwned");
    EXPECT_FALSE(QFile::exists(shellRan));
}

TEST_F(SiblingProgram, FileThatCannotBeStartedGivesNoSilently)
{
    const QString program = script(QStringLiteral("Tarifex.Exe"), "exit 0\n", false);
    // A file that exists but cannot be started makes ExecAndWait return false without any dialog,
    // unlike a missing file.
    EXPECT_FALSE(ExecAndWait(program, QString()));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SiblingProgram, EndingProgramStopsTheWait)
{
    // Its output closed, so that the program left running holds no pipe of the test runner.
    const QString program = script(QStringLiteral("Tarifex.Exe"), "exec >/dev/null 2>&1\nsleep 2\n");
    // Setting PGM_End from the event loop after 100 ms ends the wait long before the script's 2
    // second sleep is over, and the call still returns true.
    later(100, [] { PGM_End = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(ExecAndWait(program, QString()));
    EXPECT_LT(clock.elapsed(), 1500);
}

TEST(Files, IstObjektVorhandenMeansAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Didirezu.MDB"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Only an existing regular file counts. The name in other letter case (on a case-sensitive
    // file system), the folder itself and an empty path all give false.
    EXPECT_TRUE(Ist_Objekt_vorhanden(file));
    EXPECT_FALSE(Ist_Objekt_vorhanden(dir.filePath(QStringLiteral("didirezu.mdb"))));
    EXPECT_FALSE(Ist_Objekt_vorhanden(dir.path()));
    EXPECT_FALSE(Ist_Objekt_vorhanden(QString()));
}

} // namespace

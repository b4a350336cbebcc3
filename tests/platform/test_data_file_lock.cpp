// The data file's lock: held by one process at a time, named in its lock file, let go by the
// operating system when the holder dies, shared within the process that holds it.
#include "platform/data_file_lock.h"
#include "platform/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::DataFileHolder;
using platform::DataFileInUse;
using platform::DataFileLock;

class DataFileLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.filePath(QStringLiteral("Didirezu.MDB"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void TearDown() override { platform::setProgramLanguage(QLocale::German); }

    QTemporaryDir dir;
    QString file;
};

TEST_F(DataFileLockTest, TheRefusalNamesWhatTheLockFileKnowsInTheProgramsLanguage)
{
    struct Case {
        DataFileHolder holder;
        const char* german;
        const char* english;
    };
    const Case cases[] = {
        {{QStringLiteral("Vantiko"), QStringLiteral("pc7"), 4711},
         " (Vantiko, Rechner \"pc7\", Prozess 4711).",
         " (Vantiko, host \"pc7\", process 4711)."},
        {{QString(), QStringLiteral("pc7"), 0}, " (Rechner \"pc7\").", " (host \"pc7\")."},
        {{}, "benutzt.\n", "program.\n"},
    };
    for (const Case& c : cases) {
        const DataFileInUse e(QStringLiteral("/daten/Didirezu.MDB"), c.holder);
        platform::setProgramLanguage(QLocale::German);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Die Datendatei \"/daten/Didirezu.MDB\" wird von einem anderen "
                                                          "laufenden Programm benutzt")));
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.german))) << e.message().toStdString();
        platform::setProgramLanguage(QLocale::English);
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("The data file \"/daten/Didirezu.MDB\" is in use by another running program")));
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.english))) << e.message().toStdString();
        EXPECT_EQ(e.code(), 5); // SQLITE_BUSY
    }
}

// Another process holds the lock (here the system's flock tool, which names nobody in the file):
// refused; once it is killed, the lock is free and the file names the new holder.
TEST_F(DataFileLockTest, AnotherProcessHoldsItUntilItIsKilled)
{
    const QString lockFile = platform::dataFileLockPath(file);
    EXPECT_EQ(lockFile, QFileInfo(file).canonicalFilePath() + QStringLiteral(".lock"));
    QProcess other;
    // -o: the lock stays with the flock process alone, not with the shell it starts.
    other.start(QStringLiteral("flock"), {QStringLiteral("-o"), lockFile, QStringLiteral("sh"), QStringLiteral("-c"),
                                          QStringLiteral("echo held; read x")});
    ASSERT_TRUE(other.waitForReadyRead(10000)) << "flock did not start";
    try {
        DataFileLock::take(file);
        ADD_FAILURE() << "taken while another process holds it";
    } catch (const DataFileInUse& e) {
        EXPECT_EQ(e.dataFile(), file);
        EXPECT_EQ(e.holder().process, 0);
        EXPECT_TRUE(e.holder().program.isEmpty());
    }
    other.kill(); // SIGKILL: the flock process dies; its shell ends with its input
    ASSERT_TRUE(other.waitForFinished());
    ASSERT_TRUE(QFile::exists(lockFile));
    {
        const auto lock = DataFileLock::take(file);
        const DataFileHolder holder = platform::dataFileHolder(file);
        EXPECT_EQ(holder.program, QCoreApplication::applicationName());
        EXPECT_EQ(holder.host, QSysInfo::machineHostName());
        EXPECT_EQ(holder.process, QCoreApplication::applicationPid());
        // A second start in the same process shares the lock.
        EXPECT_EQ(DataFileLock::take(file), lock);
    }
    EXPECT_FALSE(QFile::exists(lockFile)) << "removed when let go";
}

// Names that lead to one file share one lock file.
TEST_F(DataFileLockTest, ALinkToTheFileIsLockedWithIt)
{
    const QString link = dir.filePath(QStringLiteral("Verweis.MDB"));
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_EQ(platform::dataFileLockPath(link), platform::dataFileLockPath(file));
}

} // namespace

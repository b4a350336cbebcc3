// The data file's lock: held by one process at a time, named in its lock file, let go by the
// operating system when the holder dies, shared within the process that holds it.
#include "platform/data_file_lock.h"
#include "platform/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QScopeGuard>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

// Run once just before the next flock() of this process: what another program does at that
// moment.
std::function<void()> beforeNextFlock;
// The error the next flock() of this process fails with (0: none), as on a file system that
// keeps no locks.
int nextFlockError = 0;

} // namespace

// The lock's flock(), with the moment between opening the lock file and locking it open to a test.
extern "C" int flock(int fd, int operation) noexcept
{
    if (beforeNextFlock)
        std::exchange(beforeNextFlock, nullptr)();
    if (const int error = std::exchange(nextFlockError, 0)) {
        errno = error;
        return -1;
    }
    return int(::syscall(SYS_flock, fd, operation));
}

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

// Between opening the lock file and locking it, its holder ended and removed it, and another
// program made a new one under the name and locked that: the file locked is then no longer the
// one under the name, and the lock is refused as held by the other program.
TEST_F(DataFileLockTest, ALockFileReplacedWhileItIsTakenIsNotTheLock)
{
    const QByteArray lockFile = QFile::encodeName(platform::dataFileLockPath(file));
    int other = -1;
    beforeNextFlock = [&] {
        ASSERT_EQ(::unlink(lockFile.constData()), 0);
        other = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::syscall(SYS_flock, other, LOCK_EX | LOCK_NB), 0);
        const QByteArray holder = "Program=Tarifex\nHost=pc7\nProcess=4711\n";
        ASSERT_EQ(::write(other, holder.constData(), size_t(holder.size())), holder.size());
    };
    try {
        const auto lock = DataFileLock::take(file);
        ADD_FAILURE() << "taken while another program holds the file under the name";
    } catch (const DataFileInUse& e) {
        EXPECT_EQ(e.holder().program, QStringLiteral("Tarifex"));
        EXPECT_EQ(e.holder().process, 4711);
    }
    EXPECT_FALSE(beforeNextFlock);
    if (other >= 0)
        ::close(other);
}

// A holder whose lock file was removed under it (by hand, by a clean-up) while another program
// made a new one and locked it: ending, it leaves the other program's lock file alone.
TEST_F(DataFileLockTest, AHolderWhoseLockFileWasReplacedLeavesTheNewOneAlone)
{
    const QString lockFile = platform::dataFileLockPath(file);
    auto lock = DataFileLock::take(file);
    ASSERT_TRUE(QFile::remove(lockFile));
    QProcess other;
    other.start(QStringLiteral("flock"), {QStringLiteral("-o"), lockFile, QStringLiteral("sh"), QStringLiteral("-c"),
                                          QStringLiteral("echo held; read x")});
    ASSERT_TRUE(other.waitForReadyRead(10000)) << "flock did not start";
    lock.reset();
    EXPECT_TRUE(QFile::exists(lockFile)) << "the other program's lock file was removed";
    EXPECT_THROW(DataFileLock::take(file), DataFileInUse);
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished());
}

// A lock file that cannot be made, locked or written, each for a reason of the system's: the
// user is told which step failed and the system's reason, in the program's language at the
// moment the message is asked for; nothing stays held.
TEST_F(DataFileLockTest, EachStepThatFailsIsNamedInTheProgramsLanguage)
{
    const QString lockFile = platform::dataFileLockPath(file);
    // The file size limit, lowered for one step: writes beyond it fail (instead of ending the
    // process with SIGXFSZ).
    struct FileSizeLimit {
        explicit FileSizeLimit(rlim_t size)
        {
            ::getrlimit(RLIMIT_FSIZE, &saved);
            previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit lowered = saved;
            lowered.rlim_cur = size;
            ::setrlimit(RLIMIT_FSIZE, &lowered);
        }
        ~FileSizeLimit()
        {
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previousHandler);
        }
        struct rlimit saved { };
        void (*previousHandler)(int) = nullptr;
    };
    struct Case {
        const char* german;
        const char* english;
        int error;
        std::function<void()> take;
    };
    const Case cases[] = {
        {"angelegt", "created", EISDIR,
         [&] {
             // A folder stands in the lock file's place, which stops root too.
             ASSERT_TRUE(QDir().mkdir(lockFile));
             const auto removeFolder = qScopeGuard([&] { QDir().rmdir(lockFile); });
             DataFileLock::take(file);
         }},
        {"gesperrt", "locked", ENOLCK,
         [&] {
             nextFlockError = ENOLCK;
             DataFileLock::take(file);
         }},
        {"beschrieben", "written", EFBIG,
         [&] {
             const FileSizeLimit none(0);
             DataFileLock::take(file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        const QString reason = QString::fromLocal8Bit(std::strerror(c.error));
        try {
            c.take();
            ADD_FAILURE() << "taken";
        } catch (const platform::LockFileUnusable& e) {
            EXPECT_EQ(e.code(), 14); // SQLITE_CANTOPEN
            platform::setProgramLanguage(QLocale::German);
            EXPECT_EQ(e.message(), QStringLiteral("Die Sperrdatei \"%1\" kann nicht %2 werden: %3")
                                       .arg(lockFile, QString::fromUtf8(c.german), reason));
            platform::setProgramLanguage(QLocale::English);
            EXPECT_EQ(e.message(), QStringLiteral("The lock file \"%1\" cannot be %2: %3")
                                       .arg(lockFile, QString::fromUtf8(c.english), reason));
            platform::setProgramLanguage(QLocale::German);
        }
        EXPECT_EQ(nextFlockError, 0);
        // Nothing held: the lock is taken once the fault is gone, and goes with its file.
        EXPECT_TRUE(DataFileLock::take(file));
        EXPECT_FALSE(QFile::exists(lockFile));
    }
}

// A lock still held by a static when the program ends through exit() (the program's connection,
// DBK, is one; the display's connection breaking ends a Qt program so): let go on the way, its
// lock file removed, and the program ends with its own status.
std::shared_ptr<DataFileLock> heldAtExit;

TEST_F(DataFileLockTest, ALockHeldInAStaticIsLetGoAtExit)
{
    const QString lockFile = platform::dataFileLockPath(file);
    EXPECT_EXIT(
        {
            heldAtExit = DataFileLock::take(file);
            std::exit(QFile::exists(lockFile) ? 7 : 8);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_FALSE(QFile::exists(lockFile));
}

// A program started while the lock is held (a sibling program, say) gets no descriptor of the
// lock file: it would hold the lock on after this program has ended.
TEST_F(DataFileLockTest, AProgramStartedWhileItIsHeldDoesNotInheritIt)
{
    const auto lock = DataFileLock::take(file);
    const QString lockFile = QFileInfo(platform::dataFileLockPath(file)).canonicalFilePath();
    ASSERT_FALSE(lockFile.isEmpty());
    QProcess child;
    child.start(QStringLiteral("cat"), {}); // runs until its input ends
    ASSERT_TRUE(child.waitForStarted());
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(child.processId()));
    const QFileInfoList open = descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_FALSE(open.isEmpty()) << "the child's descriptors are not readable";
    for (const QFileInfo& d : open)
        EXPECT_NE(d.symLinkTarget(), lockFile) << "descriptor " << d.fileName().toStdString();
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished());
}

// Names that lead to one file share one lock file.
TEST_F(DataFileLockTest, ALinkToTheFileIsLockedWithIt)
{
    const QString link = dir.filePath(QStringLiteral("Verweis.MDB"));
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_EQ(platform::dataFileLockPath(link), platform::dataFileLockPath(file));
}

} // namespace

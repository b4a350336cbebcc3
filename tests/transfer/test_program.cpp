// The command line, and the program itself started without a display.
#include "pair.h"

#include "core/base/database.h"
#include "platform/dialogs.h"
#include "platform/end_signals.h"
#include "platform/locale.h"
#include "platform/paths.h"

#include "platform/data_file_lock.h"
#include "support/program_start.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace mergetest;

namespace {

TEST(Arguments, NamesAreExactAndTheLaterArgumentWins)
{
    struct Case {
        QStringList args;
        QString source;
        QString target;
    };
    const Case cases[] = {
        {{"TargetFile==/t", "SourceFile==/s"}, "/s", "/t"},
        {{"x", "SourceFile==/s", "-v", "TargetFile==/t", "y"}, "/s", "/t"},
        {{"sourcefile==/s", "TargetFile==/t"}, "", "/t"},
        {{"SourceFile==", "TargetFile==/t"}, "", "/t"},
        {{"SourceFile==/a", "SourceFile==/b"}, "/b", ""},
        {{"TargetFile==a==b"}, "", "a==b"},
        {{" SourceFile==/s"}, "", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        const transfer::Arguments a = transfer::parseArguments(QStringList{QStringLiteral("datrano")} + c.args);
        EXPECT_EQ(a.sourceFile, c.source) << c.args.join(u' ').toStdString();
        EXPECT_EQ(a.targetFile, c.target) << c.args.join(u' ').toStdString();
    }
}

TEST(KeyTexts, WholeNumbersOnlyWhateverTheLocale)
{
    platform::setProgramLocale(QStringLiteral("de_DE"));
    EXPECT_EQ(transfer::keyText(123), QStringLiteral("123"));
    EXPECT_EQ(transfer::keyText(122.6), QStringLiteral("123"));
    EXPECT_EQ(transfer::keyText(-4), QStringLiteral("-4"));
    EXPECT_EQ(transfer::keyText(2.5), QStringLiteral("3"));
    EXPECT_EQ(transfer::parseKeyText(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(transfer::parseKeyText(QStringLiteral("-4")), -4);
    EXPECT_EQ(transfer::parseKeyText(QStringLiteral("123456789012345678")), 123456789012345678);
    // No sign alone or "+" (a key is written without one), nothing a 64-bit key could overflow.
    for (const char* bad : {"12.5", "1,2", "abc", "", "12|3", "1e3", "+12", "-", "1234567890123456789", "9999999999999999999"})
        EXPECT_FALSE(transfer::parseKeyText(QLatin1String(bad))) << bad;
}

struct Outcome {
    int exitCode;
    QString err;
};

Outcome datrano(const QStringList& args)
{
    // Settings files of the test's own: none of the machine's count.
    const testsupport::ScopedSettingsFile settings;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DATRANO_EXE), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(Program, WithoutBothPathsItSaysSoAndOpensNothing)
{
    const Outcome o = datrano({QStringLiteral("sourcefile==/x")});
    EXPECT_NE(o.exitCode, 0);
    EXPECT_TRUE(o.err.contains(QStringLiteral("Als Parameter müssen dem Programm\ndas Sourcefile und das Targetfile\n"
                                              "mit den jeweiligen Verzeichnissen\nübergeben werden!")))
        << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("F E H L E R")));
}

TEST(Program, AMissingOrForeignFileIsReportedAndNothingIsCreated)
{
    testsupport::TempDataFolder source(false);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("fehlt.MDB"));
    Outcome o = datrano({QStringLiteral("SourceFile==") + source.dbPath(), QStringLiteral("TargetFile==") + missing});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_TRUE(o.err.contains(missing)) << o.err.toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    const QString text = dir.filePath(QStringLiteral("text.MDB"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    o = datrano({QStringLiteral("SourceFile==") + source.dbPath(), QStringLiteral("TargetFile==") + text});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("(26)"))) << o.err.toStdString(); // SQLITE_NOTADB

    o = datrano({QStringLiteral("SourceFile==") + source.dbPath(), QStringLiteral("TargetFile==") + source.dbPath()});
    EXPECT_NE(o.exitCode, 0);
    EXPECT_TRUE(o.err.contains(QStringLiteral("dieselbe Datei"))) << o.err.toStdString();
}

// An empty file (the engine would take it for an empty database) and a database of another
// program, as source or as target: reported, and both files stay as they were.
TEST(Program, AFileThatIsNoDatabaseOfTheSystemIsRefusedAndLeftAsItWas)
{
    testsupport::TempDataFolder data(false);
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("leer.MDB"));
    const QString foreign = dir.filePath(QStringLiteral("fremd.MDB"));
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        platform::Database::create(foreign)->execute(QStringLiteral("CREATE TABLE Rechnungen (Nr INTEGER)"));
    }
    for (const QString& file : {empty, foreign}) {
        for (const bool asTarget : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 as %2")
                             .arg(file, asTarget ? QStringLiteral("target") : QStringLiteral("source"))
                             .toStdString());
            const QByteArray fileBefore = fileHash(file);
            const QByteArray dataBefore = fileHash(data.dbPath());
            const QString other = data.dbPath();
            const Outcome o = datrano({QStringLiteral("SourceFile==") + (asTarget ? other : file),
                                       QStringLiteral("TargetFile==") + (asTarget ? file : other)});
            EXPECT_EQ(o.exitCode, 1) << o.err.toStdString();
            EXPECT_TRUE(o.err.contains(file) && o.err.contains(QStringLiteral("(26)"))) << o.err.toStdString(); // SQLITE_NOTADB
            EXPECT_FALSE(o.err.contains(QStringLiteral("Uebertrage_"))) << o.err.toStdString();
            EXPECT_EQ(fileHash(file), fileBefore);
            EXPECT_EQ(fileHash(data.dbPath()), dataBefore);
            EXPECT_EQ(QFileInfo(empty).size(), 0);
        }
    }
}

// A second name of the same file, whatever kind of link gives it.
TEST(Program, OneFileUnderTwoNamesIsRefused)
{
    testsupport::TempDataFolder data(false);
    QTemporaryDir dir;
    const QString hard = dir.filePath(QStringLiteral("hart.MDB"));
    const QString symbolic = dir.filePath(QStringLiteral("weich.MDB"));
    ASSERT_EQ(::link(QFile::encodeName(data.dbPath()).constData(), QFile::encodeName(hard).constData()), 0);
    ASSERT_TRUE(QFile::link(data.dbPath(), symbolic));
    const QByteArray before = fileHash(data.dbPath());
    for (const QString& name : {hard, symbolic}) {
        const Outcome o = datrano({QStringLiteral("SourceFile==") + name, QStringLiteral("TargetFile==") + data.dbPath()});
        EXPECT_EQ(o.exitCode, 2) << name.toStdString();
        EXPECT_TRUE(o.err.contains(QStringLiteral("dieselbe Datei"))) << o.err.toStdString();
    }
    EXPECT_EQ(fileHash(data.dbPath()), before);
}

class ProgramRun : public FilledPair {
protected:
    Outcome go()
    {
        return datrano({QStringLiteral("SourceFile==") + source.dbPath(), QStringLiteral("TargetFile==") + target.dbPath()});
    }
};

TEST_F(ProgramRun, ACompleteRunEndsWithZeroAndLeavesTheSourceUntouched)
{
    const QByteArray sourceBefore = fileHash(source.dbPath());
    const Outcome o = go();
    EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();
    EXPECT_EQ(count(tgt(), QStringLiteral("TProjekt")), 5);
    EXPECT_EQ(fileHash(source.dbPath()), sourceBefore);
}

// A target whose name holds the byte 0xE4 (a Latin-1 "ä"), given on the command line as bytes:
// the program opens that very file.
TEST_F(ProgramRun, AFileNameThatIsNotUtf8IsTakenAsItsBytes)
{
    QTemporaryDir dir;
    // Qt reads file names as UTF-8 and cannot remove a name it cannot decode: the folder's
    // contents go by their bytes before the folder itself is removed.
    struct RemoveByBytes {
        std::string path;
        ~RemoveByBytes() { std::filesystem::remove_all(path); }
    } const removeByBytes{QFile::encodeName(dir.path()).toStdString()};
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/Ziel\xe4.MDB";
    std::filesystem::copy_file(QFile::encodeName(target.dbPath()).toStdString(), latin1.toStdString());
    const testsupport::ScopedSettingsFile settings;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    // QProcess hands arguments over as UTF-8; the shell's printf writes the byte itself.
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("exec \"$0\" \"SourceFile==$1\" \"TargetFile==$(printf '%s/Ziel\\344.MDB' \"$2\")\""),
             QStringLiteral(DATRANO_EXE), source.dbPath(), dir.path()});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const auto merged = platform::Database::open(platform::fileNameFromNative(latin1));
    EXPECT_EQ(count(*merged, QStringLiteral("TProjekt")), 5);
}

TEST_F(ProgramRun, AStoppedOrFailedRunEndsNonZeroWithTheStepOnStderr)
{
    t(QStringLiteral("DROP TABLE TPreis"));
    Outcome o = go();
    EXPECT_NE(o.exitCode, 0);
    EXPECT_TRUE(o.err.contains(QStringLiteral("Uebertrage_EKPreise"))) << o.err.toStdString();
    EXPECT_EQ(count(tgt(), QStringLiteral("TFirma")), 2); // the steps before stay

    t(QStringLiteral(
        "CREATE TABLE TPreis (PRSID INTEGER PRIMARY KEY AUTOINCREMENT, ArtID INTEGER NOT NULL CHECK (ArtID < 0), KDID INTEGER, "
        "PAID INTEGER, PWID INTEGER, PLID INTEGER, PRSWert CURRENCY, PRSDatum TEXT, PRSGueltigAb TEXT, PRSGueltigBis TEXT, "
        "PRSErfDatum TEXT, PRSErfZeit TEXT, PRSErfUser INTEGER, PRSAendDatum TEXT, PRSAendZeit TEXT, PRSAendUser INTEGER, "
        "PRSAktKZ INTEGER)"));
    const QStringList before = snapshot(tgt());
    o = go();
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("Uebertrage_EKPreise"))) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("275"))) << o.err.toStdString(); // SQLITE_CONSTRAINT_CHECK
    EXPECT_EQ(snapshot(tgt()), before);
}

// A target that a running program holds (Vantiko holds its data file so while it runs) is
// refused with the holder named, and both files stay as they were. The held file may be the
// source: that is only read.
TEST_F(ProgramRun, ATargetThatARunningProgramHoldsIsRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("andere.MDB"));
    ASSERT_TRUE(QFile::copy(source.dbPath(), other));
    const QByteArray sourceBefore = fileHash(source.dbPath());
    const QByteArray targetBefore = fileHash(target.dbPath());
    {
        const auto held = core::holdingWriteLock(platform::Database::open(target.dbPath()));
        const Outcome o = go();
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_TRUE(o.err.startsWith(QStringLiteral("Die Datendatei \"%1\" wird von einem anderen laufenden Programm benutzt "
                                                    "(%2, Rechner \"%3\", Prozess %4).\nSie bleibt unverändert.")
                                         .arg(target.dbPath(), QCoreApplication::applicationName(), QSysInfo::machineHostName())
                                         .arg(QCoreApplication::applicationPid())))
            << o.err.toStdString();
        EXPECT_EQ(fileHash(source.dbPath()), sourceBefore);
        EXPECT_EQ(fileHash(target.dbPath()), targetBefore);

        const Outcome fromHeld =
            datrano({QStringLiteral("SourceFile==") + target.dbPath(), QStringLiteral("TargetFile==") + other});
        EXPECT_EQ(fromHeld.exitCode, 0) << fromHeld.err.toStdString();
        EXPECT_EQ(fileHash(target.dbPath()), targetBefore);
    }
    // Once the holder has let go.
    const Outcome o = go();
    EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_EQ(count(tgt(), QStringLiteral("TProjekt")), 5);
}

// Datrano started with stderr a pipe that is full before the program starts: its reader stays
// and reads only when the test says so, so that the program's message waits in `write`.
class StuckStderr {
public:
    StuckStderr()
    {
        if (::pipe2(ends_, O_CLOEXEC) != 0)
            return;
        // Filled without waiting, then made a pipe that waits again: the program writes into it
        // as into any pipe.
        ::fcntl(ends_[1], F_SETFL, O_NONBLOCK);
        const QByteArray page(4096, 'x');
        for (ssize_t n = 0; (n = ::write(ends_[1], page.constData(), size_t(page.size()))) > 0;)
            filled_ += n;
        ::fcntl(ends_[1], F_SETFL, 0);
    }
    ~StuckStderr()
    {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (const int end : ends_)
            if (end >= 0)
                ::close(end);
    }
    StuckStderr(const StuckStderr&) = delete;
    StuckStderr& operator=(const StuckStderr&) = delete;

    // Starts the program without a display, the signals that end it at their default action.
    bool start(const QStringList& args)
    {
        if (filled_ == 0)
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        std::vector<QByteArray> texts;
        for (const QString& e : env.toStringList())
            texts.push_back(e.toLocal8Bit());
        const size_t environmentSize = texts.size();
        texts.push_back(QByteArrayLiteral(DATRANO_EXE));
        for (const QString& a : args)
            texts.push_back(QFile::encodeName(a));
        std::vector<char*> environment, argv;
        for (size_t i = 0; i < texts.size(); ++i)
            (i < environmentSize ? environment : argv).push_back(texts[i].data());
        environment.push_back(nullptr);
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends_[1], STDERR_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        const int spawned = ::posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environment.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ::close(std::exchange(ends_[1], -1)); // the program's end is the only one left
        return spawned == 0;
    }

    pid_t pid() const { return pid_; }

    // Waits until the program's write to stderr waits for the reader; false when it ended
    // first or did not come to it within a minute.
    bool waitUntilItsWriteWaits()
    {
        return waitFor([this] {
            QFile call(QStringLiteral("/proc/%1/syscall").arg(pid_));
            if (!call.open(QIODevice::ReadOnly))
                return false;
            const QList<QByteArray> words = call.readAll().split(' ');
            return words.size() > 1 && words[0] == QByteArray::number(SYS_write) && words[1] == "0x2";
        });
    }

    // Waits until the program has taken `signal` sent to it.
    bool waitUntilTaken(int signal)
    {
        return waitFor([this, signal] {
            QFile status(QStringLiteral("/proc/%1/status").arg(pid_));
            if (!status.open(QIODevice::ReadOnly))
                return false;
            const std::uint64_t bit = std::uint64_t(1) << (signal - 1);
            for (const QByteArray& line : status.readAll().split('\n')) {
                if ((line.startsWith("SigPnd:") || line.startsWith("ShdPnd:"))
                    && (line.mid(7).trimmed().toULongLong(nullptr, 16) & bit))
                    return false;
            }
            return true;
        });
    }

    // The files the program holds open.
    QStringList openFiles() const
    {
        QStringList files;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid_));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            files << fd.symLinkTarget();
        return files;
    }

    // What the program wrote, read until it has closed its end, after the filling.
    QByteArray readAll()
    {
        QByteArray all;
        char buffer[4096];
        for (ssize_t n = 0; (n = ::read(ends_[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
            all.append(buffer, n > 0 ? n : 0);
        return all.mid(filled_);
    }

    // Its end as waitpid tells it; none when it has not ended within a minute.
    std::optional<int> waitForEnd()
    {
        waitFor([] { return false; });
        return status_;
    }

private:
    // Asks `done` until it answers true, the program has ended, or a minute has passed.
    template <class Done> bool waitFor(Done done)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            if (status_)
                return false;
            if (done())
                return true;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_)
                status_ = status;
            else
                QThread::msleep(5);
        }
        return false;
    }

    // Settings files of the test's own: none of the machine's count.
    const testsupport::ScopedSettingsFile settings_;
    int ends_[2] = {-1, -1};
    qint64 filled_ = 0;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// A message that cannot be written at once waits with both files closed and the target's lock
// removed, so that another program may take the target meanwhile: a run refused because the
// target is in use, one stopped at a missing table, one ended by a signal. A reader who reads
// at last gets the whole message and the program its status; a signal ends the write that waits,
// and the program by that signal.
TEST_F(ProgramRun, AMessageThatWaitsForItsReaderHoldsNoFileAndASignalEndsIt)
{
    enum class Run { TargetInUse, TableMissing, Signalled };
    const struct Case {
        Run run;
        const char* name;
        int status; // 128 + the signal's number for one that ends by it
        QString message; // its beginning when it does not end in a line break; %1 the target
    } cases[] = {
        {Run::TargetInUse, "target in use", 1,
         QStringLiteral("Die Datendatei \"%1\" wird von einem anderen laufenden Programm benutzt")},
        {Run::TableMissing, "table missing", 3,
         QStringLiteral("Übertragung bei Uebertrage_EKPreise beendet: eine Tabelle der Zieldatenbank kann nicht geöffnet "
                        "werden; die Schritte davor sind übertragen.\n")},
        {Run::Signalled, "signalled", 128 + SIGTERM,
         QStringLiteral("Übertragung vor Beginn von Uebertrage_Benutzer abgebrochen: das Programm wurde mit dem Signal 15 "
                        "beendet; die Zieldatenbank ist unverändert.\n")},
    };
    const auto statusOf = [](int waited) { return WIFSIGNALED(waited) ? 128 + WTERMSIG(waited) : WEXITSTATUS(waited); };
    for (const Case& c : cases) {
        for (const bool reads : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (reads ? ", the reader reads" : ", a signal ends the write"));
            // A copy of the target for each run: a stopped run keeps the steps before it.
            QTemporaryDir dir;
            const QString copy = dir.filePath(QStringLiteral("Ziel.MDB"));
            ASSERT_TRUE(QFile::copy(target.dbPath(), copy));
            const QString copyLock = platform::dataFileLockPath(copy);
            auto copyDb = platform::Database::open(copy);
            if (c.run == Run::TableMissing)
                copyDb->execute(QStringLiteral("DROP TABLE TPreis"));
            std::shared_ptr<platform::Database> holder;
            if (c.run == Run::TargetInUse)
                holder = core::holdingWriteLock(platform::Database::open(copy));
            // The file's write lock held until the signal is taken: the run waits for it before
            // its first step.
            std::optional<platform::Transaction> writing;
            if (c.run == Run::Signalled)
                writing.emplace(*copyDb);

            StuckStderr program;
            ASSERT_TRUE(
                program.start({QStringLiteral("SourceFile==") + source.dbPath(), QStringLiteral("TargetFile==") + copy}));
            if (c.run == Run::Signalled) {
                QElapsedTimer waited;
                waited.start();
                while (platform::dataFileHolder(copy).process != program.pid()) {
                    ASSERT_LT(waited.elapsed(), 60000) << "never held the target";
                    QThread::msleep(5);
                }
                ::kill(program.pid(), SIGTERM);
                ASSERT_TRUE(program.waitUntilTaken(SIGTERM));
                writing.reset();
            }
            ASSERT_TRUE(program.waitUntilItsWriteWaits());

            // While it waits: neither file open, the lock gone, and the target open to a writer.
            // (The system names the files by their canonical paths.)
            for (const QString& open : program.openFiles())
                for (const QString& file : {copy, source.dbPath()})
                    EXPECT_FALSE(open.startsWith(QFileInfo(file).canonicalFilePath())) << open.toStdString();
            if (c.run != Run::TargetInUse) {
                EXPECT_FALSE(QFile::exists(copyLock));
                try {
                    const auto writer = core::holdingWriteLock(platform::Database::open(copy));
                    platform::Transaction tx(*writer);
                } catch (const platform::DbError& e) {
                    ADD_FAILURE() << "the target was not free: " << e.what();
                }
            }
            if (reads) {
                const QString told = QString::fromUtf8(program.readAll());
                const QString message = c.message.contains(QLatin1String("%1")) ? c.message.arg(copy) : c.message;
                EXPECT_TRUE(message.endsWith(u'\n') ? told == message : told.startsWith(message)) << told.toStdString();
                EXPECT_TRUE(told.endsWith(u'\n')) << told.toStdString();
                const std::optional<int> ended = program.waitForEnd();
                EXPECT_EQ(ended ? statusOf(*ended) : -1, c.status);
            } else {
                ::kill(program.pid(), SIGTERM);
                const std::optional<int> ended = program.waitForEnd();
                EXPECT_TRUE(ended) << "the signal did not end the write";
                EXPECT_TRUE(ended && WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGTERM) << (ended ? statusOf(*ended) : -1);
            }
            EXPECT_FALSE(QFile::exists(copyLock) && c.run != Run::TargetInUse);
        }
    }
}

// `signal` raised inside the statement that writes a row into `table` on this connection, that
// is in the middle of the step that writes it.
void raiseOnNewRow(platform::Database& db, const QString& table, int& signal)
{
    ASSERT_EQ(sqlite3_create_function(
                  db.handle(), "raise_signal", 0, SQLITE_UTF8, &signal,
                  [](sqlite3_context* c, int, sqlite3_value**) {
                      std::raise(*static_cast<int*>(sqlite3_user_data(c)));
                      sqlite3_result_null(c);
                  },
                  nullptr, nullptr),
              SQLITE_OK);
    db.execute(QStringLiteral("CREATE TEMP TRIGGER raise_on_new_row AFTER INSERT ON main.%1 BEGIN SELECT raise_signal(); END")
                   .arg(table));
}

// Asked to end while a step runs (a logout, Ctrl+C), the run lets that step go to its end and
// begins no other; it is rolled back, and the message names the step that was running. In a
// process of its own: a signal, once caught, stays noted for the rest of the process.
TEST_F(ProgramRun, ASignalDuringAStepLetsThatStepEndAndNoOtherBegin)
{
    const QStringList before = snapshot(tgt());
    EXPECT_EXIT(
        {
            int status = 0;
            {
                int signal = SIGTERM;
                std::signal(signal, SIG_DFL); // caught as the program catches it, whatever the runner left
                platform::catchEndSignals();
                const auto from = platform::Database::open(source.dbPath());
                const auto to = platform::Database::open(target.dbPath());
                raiseOnNewRow(*to, QStringLiteral("TProjekt"), signal);
                platform::StderrDialogs toStderr;
                platform::ScopedDialogs reported(toStderr);
                status = transfer::reportRun(transfer::runTransfer(*from, *to));
            }
            std::exit(status);
        },
        ::testing::ExitedWithCode(128 + SIGTERM),
        "bei Uebertrage_Projekte abgebrochen: das Programm wurde mit dem Signal 15 beendet; die Zieldatenbank ist");
    EXPECT_EQ(snapshot(tgt()), before);
}

} // namespace

// The command line, and the program itself started without a display.
#include "pair.h"

#include "core/base/database.h"
#include "platform/dialogs.h"
#include "platform/end_signals.h"
#include "platform/locale.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>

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

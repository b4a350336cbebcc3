// One program writes the data file at a time: a Vantiko started on a file that another running
// Vantiko (or a Datrano merging into it) holds is told who holds it and writes nothing; once
// the holder has ended or been killed, the next start takes the file over.
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/startup.h"
#include "platform/data_file_lock.h"
#include "platform/database.h"
#include "platform/language.h"
#include "platform/settings_file.h"
#include "support/fixture.h"
#include "support/program_start.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/types.h>

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class OneWriter : public testsupport::ProgramStartTest {
protected:
    void TearDown() override
    {
        for (QProcess* p : {&vantiko, &datrano}) {
            if (p->state() != QProcess::NotRunning) {
                ::kill(pid_t(p->processId()), SIGCONT);
                p->kill();
                p->waitForFinished();
            }
        }
        platform::setProgramLanguage(QLocale::German);
        ProgramStartTest::TearDown();
    }

    // Starts a program without a display of its own; it finds the test's settings file.
    static void launch(QProcess& p, const QString& program, const QStringList& arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        ASSERT_TRUE(p.waitForStarted());
    }
    // Waits until the data file's lock names that process.
    bool heldBy(const QProcess& p)
    {
        return QTest::qWaitFor([&] { return platform::dataFileHolder(data.dbPath()).process == p.processId(); }, 60000);
    }

    // Vantiko's start as the main window runs it; the refusal as the program shows it.
    std::optional<platform::DataFileInUse> start()
    {
        core::startCoreUnits();
        try {
            Init_Unit098_Projekt_First();
        } catch (const platform::DataFileInUse& e) {
            EXPECT_FALSE(DBK) << "a refused start keeps no connection";
            return e;
        }
        EXPECT_TRUE(DBK);
        return std::nullopt;
    }
    QString shownText(const platform::DataFileInUse& e)
    {
        dialogs.shown.clear();
        core::reportStartFailure(e);
        EXPECT_EQ(dialogs.shown.size(), 1u);
        return dialogs.shown.empty() ? QString() : dialogs.shown.back().title + u'|' + dialogs.shown.back().text;
    }

    QProcess vantiko;
    QProcess datrano;
};

TEST_F(OneWriter, ASecondVantikoIsRefusedWhileTheFirstRunsAndStartsOnceItIsKilled)
{
#ifndef VANTIKO_EXE
    GTEST_SKIP() << "this build makes no Vantiko";
#else
    launch(vantiko, QStringLiteral(VANTIKO_EXE));
    ASSERT_TRUE(heldBy(vantiko)) << vantiko.readAllStandardError().toStdString();
    const QString pid = QString::number(vantiko.processId());

    // A language waiting to be handed over: the first write a start makes.
    ASSERT_TRUE(platform::writeSetting(QStringLiteral("Language"), QStringLiteral("English")));
    const QByteArray before = fileHash(data.dbPath());
    std::optional<platform::DataFileInUse> refused = start();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->holder().program, QStringLiteral("Vantiko"));
    EXPECT_EQ(refused->holder().host, QSysInfo::machineHostName());
    EXPECT_EQ(refused->holder().process, vantiko.processId());
    EXPECT_EQ(fileHash(data.dbPath()), before);
    EXPECT_EQ(platform::readSetting(QStringLiteral("Language")), QStringLiteral("English"));

    // Told in the language of the file.
    const QString german = shownText(*refused);
    EXPECT_TRUE(german.startsWith(QStringLiteral(" Fehlermeldung |Die Datendatei \"") + data.dbPath()
                                  + QStringLiteral("\" wird von einem anderen laufenden Programm benutzt (Vantiko, Rechner \"")
                                  + QSysInfo::machineHostName() + QStringLiteral("\", Prozess ") + pid + QStringLiteral(")")))
        << german.toStdString();
    data.exec(QStringLiteral("UPDATE TDefinition SET DWert = '2' WHERE DTitel = 1 AND DTitelLfdNr = 1")); // English
    const QString english = shownText(*refused);
    EXPECT_TRUE(english.startsWith(QStringLiteral(" E R R O R |The data file \"") + data.dbPath()
                                   + QStringLiteral("\" is in use by another running program (Vantiko, host \"")
                                   + QSysInfo::machineHostName() + QStringLiteral("\", process ") + pid + QStringLiteral(")")))
        << english.toStdString();

    // Killed: its lock file stays behind, and the next start takes it over.
    vantiko.kill();
    ASSERT_TRUE(vantiko.waitForFinished());
    const QString lockFile = platform::dataFileLockPath(data.dbPath());
    EXPECT_TRUE(QFile::exists(lockFile));
    ASSERT_FALSE(start());
    EXPECT_EQ(platform::dataFileHolder(data.dbPath()).process, QCoreApplication::applicationPid());
    EXPECT_TRUE(platform::readSetting(QStringLiteral("Language")).isEmpty()) << "handed over";

    // Ended: the file is free for the next Vantiko.
    DBK.reset();
    EXPECT_FALSE(QFile::exists(lockFile));
    launch(vantiko, QStringLiteral(VANTIKO_EXE));
    EXPECT_TRUE(heldBy(vantiko)) << vantiko.readAllStandardError().toStdString();
#endif
}

// The lock goes with the connection, not with the program's own pointer to it: a record set or a
// kept query that still reads through the connection keeps the file locked against every other
// program, and its lock file in place, until it ends too.
TEST(OneWriterLock, ARecordSetOrQueryOutlivingItsDatabaseKeepsTheFileLocked)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>(platform::Database&)> keep;
    };
    const Case cases[] = {
        {"record set",
         [](platform::Database& db) {
             return std::make_shared<platform::Recordset>(db.openRecordset(QStringLiteral("TSprachen")));
         }},
        {"kept query",
         [](platform::Database& db) {
             auto q = std::make_shared<platform::Query>(db.query(QStringLiteral("SELECT count(*) FROM TMasken")));
             q->run();
             return q;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDataFolder data(false);
        const QString lockFile = platform::dataFileLockPath(data.dbPath());
        auto db = core::holdingWriteLock(platform::Database::open(data.dbPath()));
        std::shared_ptr<void> kept = c.keep(*db);
        db.reset();
        EXPECT_TRUE(QFile::exists(lockFile));
        // Another process: flock's own status 75 when the file is locked.
        QProcess other;
        other.start(QStringLiteral("flock"),
                    {QStringLiteral("-n"), QStringLiteral("-E"), QStringLiteral("75"), lockFile, QStringLiteral("true")});
        ASSERT_TRUE(other.waitForFinished(10000));
        EXPECT_EQ(other.exitCode(), 75) << "another program could take the file";
        kept.reset();
        EXPECT_FALSE(QFile::exists(lockFile));
    }
}

TEST_F(OneWriter, VantikoIsRefusedWhileDatranoMergesIntoItsFile)
{
    testsupport::TempDataFolder source;
    // The merge waits for the engine's write lock while the test holds it, and the test stops
    // it once it holds the file: time enough to start Vantiko on the file.
    auto blocker = platform::Database::open(data.dbPath());
    blocker->execute(QStringLiteral("BEGIN IMMEDIATE"));
    launch(datrano, QStringLiteral(DATRANO_EXE),
           {QStringLiteral("SourceFile==") + source.dbPath(), QStringLiteral("TargetFile==") + data.dbPath()});
    ASSERT_TRUE(heldBy(datrano)) << datrano.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(datrano.processId()), SIGSTOP), 0);

    ASSERT_TRUE(platform::writeSetting(QStringLiteral("Language"), QStringLiteral("English")));
    std::optional<platform::DataFileInUse> refused = start();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(shownText(*refused).contains(QStringLiteral("(Datrano, Rechner \"") + QSysInfo::machineHostName()
                                             + QStringLiteral("\", Prozess ") + QString::number(datrano.processId())
                                             + QStringLiteral(")")));
    EXPECT_EQ(platform::readSetting(QStringLiteral("Language")), QStringLiteral("English"));

    // The merge goes on and ends; then Vantiko starts.
    blocker->execute(QStringLiteral("ROLLBACK"));
    blocker.reset();
    ASSERT_EQ(::kill(pid_t(datrano.processId()), SIGCONT), 0);
    ASSERT_TRUE(datrano.waitForFinished(120000));
    EXPECT_EQ(datrano.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(datrano.exitCode(), 0) << datrano.readAllStandardError().toStdString();
    EXPECT_FALSE(start());
}

} // namespace

// The data file as other SQLite tools see it: the sqlite3 shell with the project's collation
// extension checks and changes it, and without the extension it refuses instead of answering.
#include "support/fixture.h"

#include "platform/database.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using platform::Value;
using testsupport::TempDataFolder;

namespace {

struct ShellRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the sqlite3 shell on `database` with `sql` on its standard input; `withExtension`
// loads the collation first.
ShellRun sqliteShell(const QString& database, const QString& sql, bool withExtension)
{
    ShellRun run;
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        run.err = QStringLiteral("no sqlite3 shell on the PATH (scripts/install-deps.sh installs it)");
        return run;
    }
    QStringList args{QStringLiteral("-batch"), QStringLiteral("-bail")};
    if (withExtension)
        args << QStringLiteral("-cmd") << QStringLiteral(".load %1").arg(QStringLiteral(NOCASE_DE_EXTENSION));
    args << database;
    QProcess process;
    process.start(shell, args);
    process.write(sql.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("the sqlite3 shell did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    run.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return run;
}

TEST(CollationExtension, TheShellChecksAndChangesTheDemoDatabaseAndTheProgramAgrees)
{
    TempDataFolder folder(true);
    const QString file = folder.dbPath();

    ShellRun check = sqliteShell(file, QStringLiteral("PRAGMA integrity_check;\n"), true);
    ASSERT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_EQ(check.out, QStringLiteral("ok"));

    // Without the extension a text comparison fails loudly instead of reading a foreign order.
    const ShellRun without = sqliteShell(file, QStringLiteral("SELECT KDID FROM TKunden WHERE KDName1 = 'x';\n"), false);
    EXPECT_NE(without.exitCode, 0);
    EXPECT_TRUE(without.err.contains(QStringLiteral("no such collation sequence: NOCASE_DE"))) << without.err.toStdString();
    EXPECT_TRUE(without.out.isEmpty()) << without.out.toStdString();

    // A row written by the shell, and every index rebuilt there, stay in the program's order.
    const ShellRun write =
        sqliteShell(file,
                    QStringLiteral("INSERT INTO TKunden (KDName1, KDOrt, KDAktKZ) VALUES ('Äbte GmbH', 'Köln', -1);\n"
                                   "REINDEX;\nVACUUM;\nPRAGMA integrity_check;\n"),
                    true);
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_EQ(write.out, QStringLiteral("ok"));

    platform::Database& db = *folder.db();
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toText(), QStringLiteral("ok"));
    const QString indexed = QStringLiteral("SELECT KDName1 FROM TKunden INDEXED BY TKunden_KDName1 WHERE KDName1 = ?");
    for (const char* name : {"äbte gmbh", "ÄBTE GMBH", "Äbte GmbH"})
        EXPECT_EQ(db.scalar(indexed, {Value(name)}).toText(), QStringLiteral("Äbte GmbH")) << name;
    // Its place in the index order is beside the A's.
    const QString range =
        QStringLiteral("SELECT KDName1 FROM TKunden INDEXED BY TKunden_KDName1 WHERE KDName1 >= 'abt' AND KDName1 < 'abu'");
    EXPECT_EQ(db.scalar(range).toText(), QStringLiteral("Äbte GmbH"));
}

} // namespace

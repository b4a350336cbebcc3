// What a statement or criterion text may hold: SQLite reads a text only up to a NUL, so a text
// with one is refused instead of being run in part; a record set's text only reads, and no text
// read or queried changes the connection or the file.
#include "platform/database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

using namespace platform;

namespace {

QString withNul(const char* before, const char* after)
{
    return QString::fromUtf8(before) + QChar(u'\0') + QString::fromUtf8(after);
}

TEST(StatementText, ATextWithANulIsRefused)
{
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath(QStringLiteral("t.db")));
    db->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT);"
                                     "INSERT INTO T (ID, Name) VALUES (1, 'a'), (2, 'b'), (3, 'c');"));

    Recordset rs = db->openRecordset(QStringLiteral("T"));
    // What follows the NUL was dropped without a word, and row 2 was found.
    EXPECT_THROW(rs.findFirst(withNul("ID = 2) ", "; DELETE FROM T")), DbError);
    EXPECT_EQ(rs.field(QStringLiteral("ID")).toInteger(), 1); // the set did not move
    EXPECT_THROW(rs.findNext(withNul("ID = 3", "")), DbError);

    EXPECT_THROW(db->openRecordset(withNul("SELECT * FROM T", " WHERE ID = 2")), DbError);
    EXPECT_THROW(db->execute(withNul("DELETE FROM T WHERE ID = 1", " OR 1")), DbError);
    EXPECT_THROW(db->executeScript(withNul("DELETE FROM T;", "DROP TABLE T;")), DbError);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInteger(), 3);

    // A NUL in a bound value is a value like any other.
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE T SET Name = ? WHERE ID = 1"), {Value(withNul("x", "y"))}), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Name FROM T WHERE ID = 1")).toText(), withNul("x", "y"));
}

TEST(StatementText, ARecordSetOnlyReads)
{
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath(QStringLiteral("t.db")));
    db->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT); INSERT INTO T (Name) VALUES ('a');"));
    for (const char* sql : {"DELETE FROM T", "; DELETE FROM T", "UPDATE T SET Name = 'b'", "DROP TABLE T",
                            "INSERT INTO T (Name) VALUES ('c') RETURNING ID"}) {
        EXPECT_THROW(db->openRecordset(QString::fromUtf8(sql)), DbError) << sql;
        EXPECT_THROW(db->scalar(QString::fromUtf8(sql)), DbError) << sql;
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(Name) FROM T")).toText(), QStringLiteral("a"));
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toText(), QStringLiteral("ok"));
}

// Texts that would change the connection or the file. SQLite acts on some while it prepares them
// (a pragma that sets a flag, case_sensitive_like replacing the program's LIKE), others when they
// run (a transaction left open, a file made); none may act through a record set, a scalar or a
// query, and each is refused.
TEST(StatementText, NoTextChangesTheConnectionOrTheFileThroughAReadOrAQuery)
{
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("made.db"));
    const QString texts[] = {
        QStringLiteral("PRAGMA foreign_keys = ON"),
        QStringLiteral("PRAGMA query_only = 1"),
        QStringLiteral("PRAGMA case_sensitive_like = 1"),
        QStringLiteral("PRAGMA query_only = 1; SELECT 1"),
        QStringLiteral("PRAGMA optimize"), // writes the statistics of the index just used
        QStringLiteral("SAVEPOINT kept_open"),
        QStringLiteral("BEGIN"),
        QStringLiteral("ATTACH DATABASE '%1' AS other").arg(made),
        QStringLiteral("VACUUM INTO '%1'").arg(made),
    };
    using Path = void (*)(Database&, const QString&);
    const std::pair<const char*, Path> paths[] = {
        {"record set", [](Database& db, const QString& sql) { db.openRecordset(sql); }},
        {"scalar", [](Database& db, const QString& sql) { db.scalar(sql); }},
        {"kept query", [](Database& db, const QString& sql) { db.query(sql).exec(); }},
        {"query of its own", [](Database& db, const QString& sql) { Query(db, sql).exec(); }},
    };
    int n = 0;
    for (const QString& sql : texts) {
        for (const auto& [path, run] : paths) {
            SCOPED_TRACE(sql.toStdString() + " through a " + path);
            const QString file = dir.filePath(QStringLiteral("t%1.db").arg(++n));
            auto db = Database::create(file);
            db->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT);"
                                             "CREATE INDEX T_Name ON T (Name); INSERT INTO T (Name) VALUES ('a');"));
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM T WHERE Name = 'a'")).toInteger(), 1);
            EXPECT_THROW(run(*db, sql), DbError);

            EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInteger(), 0);
            EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA query_only")).toInteger(), 0);
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT 'ABC' LIKE 'a*'")).toInteger(), 1) << "the program's LIKE";
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"))
                          .toInteger(),
                      0);
            EXPECT_FALSE(db->inTransaction());
            EXPECT_FALSE(QFile::exists(made));
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'sqlite_stat*'")).toInteger(),
                      0);
            try {
                Transaction tx(*db);
                db->execute(QStringLiteral("INSERT INTO T (Name) VALUES ('b')"));
                tx.commit();
            } catch (const DbError& e) {
                ADD_FAILURE() << "no transaction after it: " << e.what();
            }
            QFile::remove(made);
        }
    }
    // What only tells, with or without a value naming what it tells about, is read as before.
    auto db = Database::create(dir.filePath(QStringLiteral("read.db")));
    db->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT);"));
    EXPECT_EQ(db->openRecordset(QStringLiteral("PRAGMA table_info(T)")).field(QStringLiteral("name")).toText(),
              QStringLiteral("ID"));
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA main.integrity_check(5)")).toText(), QStringLiteral("ok"));
}

} // namespace

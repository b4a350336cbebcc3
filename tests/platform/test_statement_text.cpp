// What a statement or criterion text may hold: SQLite reads a text only up to a NUL, so a text
// with one is refused instead of being run in part; a record set's text only reads, and no text
// read or queried changes the connection or the file.
#include "platform/database.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a text could change beside the rows: the schemas, main and temp, and the connection's
// settings.
QString schemaAndSettings(Database& db)
{
    QString state = db.scalar(QStringLiteral("SELECT group_concat(type || ' ' || name || ' ' || ifnull(sql, ''), '; ') "
                                             "FROM (SELECT * FROM sqlite_master UNION ALL SELECT * FROM sqlite_temp_master)"))
                        .toText();
    for (const char* pragma : {"foreign_keys", "query_only", "journal_mode", "locking_mode", "synchronous", "cache_size",
                               "recursive_triggers", "auto_vacuum", "user_version", "trusted_schema"})
        state += QStringLiteral("; %1 = %2")
                     .arg(QLatin1String(pragma),
                          db.scalar(QStringLiteral("SELECT * FROM pragma_") + QLatin1String(pragma)).toText());
    return state;
}

// Texts that would change the connection or the file. SQLite acts on some while it prepares them
// (a pragma that sets a flag, case_sensitive_like replacing the program's LIKE), others when they
// run (a transaction left open, a file made, a schema changed), and some only through what their
// run prepares (a pragma's table-valued function prepares its pragma when it is read, here also
// through a view of the file); a function replaces a tokenizer of the connection. None may act
// through a record set, a scalar, a query or a find criterion, and each is refused.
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
        QStringLiteral("SELECT * FROM pragma_optimize"),
        QStringLiteral("SELECT * FROM pragma_optimize(2)"),
        QStringLiteral("SELECT * FROM Optimizing"),
        QStringLiteral("SELECT fts3_tokenizer('simple', fts3_tokenizer('porter'))"),
        QStringLiteral("CREATE TABLE X (a)"),
        QStringLiteral("CREATE TEMP TABLE T AS SELECT * FROM main.T WHERE 0"), // hides main.T from every later text
        QStringLiteral("CREATE INDEX X ON T (ID, Name)"),
        QStringLiteral("CREATE VIEW X AS SELECT 1"),
        QStringLiteral("CREATE TEMP VIEW X AS SELECT 1"),
        QStringLiteral("CREATE TRIGGER X AFTER INSERT ON T BEGIN DELETE FROM T; END"),
        QStringLiteral("CREATE TEMP TRIGGER X AFTER INSERT ON main.T BEGIN DELETE FROM T; END"),
        QStringLiteral("CREATE VIRTUAL TABLE X USING fts4(x)"),
        QStringLiteral("DROP TABLE T"),
        QStringLiteral("DROP INDEX T_Name"),
        QStringLiteral("DROP VIEW Optimizing"),
        QStringLiteral("ALTER TABLE T ADD COLUMN X"),
        QStringLiteral("ANALYZE"),
        QStringLiteral("REINDEX T_Name"),
        QStringLiteral("DELETE FROM F_segdir"), // the full-text index's own table
    };
    using Path = void (*)(Database&, const QString&);
    const std::pair<const char*, Path> paths[] = {
        {"record set", [](Database& db, const QString& sql) { db.openRecordset(sql); }},
        {"scalar", [](Database& db, const QString& sql) { db.scalar(sql); }},
        {"kept query", [](Database& db, const QString& sql) { db.query(sql).exec(); }},
        {"query of its own", [](Database& db, const QString& sql) { Query(db, sql).exec(); }},
        {"find criterion",
         [](Database& db, const QString& sql) {
             db.openRecordset(QStringLiteral("T")).findFirst(QStringLiteral("(%1) IS NOT NULL").arg(sql));
         }},
    };
    int n = 0;
    for (const QString& sql : texts) {
        for (const auto& [path, run] : paths) {
            SCOPED_TRACE(sql.toStdString() + " through a " + path);
            const QString file = dir.filePath(QStringLiteral("t%1.db").arg(++n));
            auto db = Database::create(file);
            db->executeScript(QStringLiteral("PRAGMA synchronous = OFF; BEGIN;" // a throwaway file: no waiting for the disk
                                             "CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT);"
                                             "CREATE INDEX T_Name ON T (Name); INSERT INTO T (Name) VALUES ('a');"
                                             "CREATE VIEW Optimizing AS SELECT * FROM pragma_optimize;"
                                             "CREATE VIRTUAL TABLE F USING fts4(x); INSERT INTO F (x) VALUES ('running');"
                                             "COMMIT;"));
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM T WHERE Name = 'a'")).toInteger(), 1);
            const QByteArray bytes = bytesOf(file);
            const QString before = schemaAndSettings(*db);
            EXPECT_THROW(run(*db, sql), DbError);

            EXPECT_EQ(bytesOf(file), bytes) << "the file";
            EXPECT_EQ(schemaAndSettings(*db), before);
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT 'ABC' LIKE 'a*'")).toInteger(), 1) << "the program's LIKE";
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"))
                          .toInteger(),
                      0);
            EXPECT_FALSE(db->inTransaction());
            EXPECT_FALSE(QFile::exists(made));
            try {
                Transaction tx(*db);
                db->execute(QStringLiteral("INSERT INTO T (Name) VALUES ('b')"));
                tx.commit();
            } catch (const DbError& e) {
                ADD_FAILURE() << "no transaction after it: " << e.what();
            }
            // A full-text index made now splits its words as the simple tokenizer does, not as
            // the Porter stemmer ("running" is not "run").
            db->executeScript(QStringLiteral("CREATE VIRTUAL TABLE temp.Words USING fts4(x, tokenize=simple);"
                                             "INSERT INTO Words (x) VALUES ('running');"));
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Words WHERE Words MATCH 'run'")).toInteger(), 0)
                << "the tokenizer";
            QFile::remove(made);
        }
    }
}

// What only tells, with or without a value naming what it tells about, and what reads or writes
// rows, runs as before: also when SQLite prepares a kept statement again after a change of the
// schema, while it runs.
TEST(StatementText, WhatOnlyReadsOrWritesRowsRunsAsBefore)
{
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath(QStringLiteral("read.db")));
    db->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT); INSERT INTO T (Name) VALUES ('a');"
                                     "CREATE VIEW V AS SELECT Name FROM T; CREATE TEMP TABLE Numbers (n);"
                                     "CREATE VIRTUAL TABLE F USING fts4(x); INSERT INTO F (x) VALUES ('running');"));
    EXPECT_EQ(db->openRecordset(QStringLiteral("PRAGMA table_info(T)")).field(QStringLiteral("name")).toText(),
              QStringLiteral("ID"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('T')")).toText(),
              QStringLiteral("ID,Name"));
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA main.integrity_check(5)")).toText(), QStringLiteral("ok"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT * FROM pragma_integrity_check")).toText(), QStringLiteral("ok"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM F WHERE F MATCH 'running'")).toInteger(), 1);
    EXPECT_TRUE(db->openRecordset(QStringLiteral("T")).findFirst(QStringLiteral("Name IN (SELECT Name FROM V)")));

    Query insert = db->query(QStringLiteral("INSERT INTO Numbers (n) SELECT ID FROM T"));
    Query read = db->query(QStringLiteral("SELECT Name FROM V"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "prepared" : "prepared again after a change of the schema");
        insert.exec();
        insert.finish();
        ASSERT_TRUE(read.run().next());
        EXPECT_EQ(read.value(0).text(), QStringLiteral("a"));
        read.finish();
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT Name FROM V")).toText(), QStringLiteral("a"));
        db->execute(QStringLiteral("ALTER TABLE T ADD COLUMN Extra%1").arg(round));
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Numbers")).toInteger(), 2);
}

// A statement run from within another's step (by a function of the program) leaves the outer one
// under its own rules once it has ended: what the outer statement's run prepares afterwards (a
// pragma's table-valued function prepares its pragma when it is read, after its argument has
// been computed) is judged by the outer statement's rules, not by the inner one's.
TEST(StatementText, AStatementRunWithinAnothersStepLeavesItUnderItsOwnRules)
{
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath(QStringLiteral("t.db")));
    db->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT); INSERT INTO T (Name) VALUES ('a');"));

    enum class Path { Read, Query, Execute };
    // nested(x) runs a statement through the layer on the same connection, along `inner`, and
    // gives back x.
    struct Nesting {
        Database* db;
        Path inner = Path::Read;
        int ran = 0;
    } nesting{db.get()};
    ASSERT_EQ(sqlite3_create_function(
                  db->handle(), "nested", 1, SQLITE_UTF8, &nesting,
                  [](sqlite3_context* context, int, sqlite3_value** args) {
                      auto& n = *static_cast<Nesting*>(sqlite3_user_data(context));
                      try {
                          const QString sql = QStringLiteral("SELECT count(*) FROM T");
                          if (n.inner == Path::Query) {
                              Query q(*n.db, sql);
                              q.run();
                              q.next();
                          } else {
                              n.db->scalar(sql);
                          }
                          ++n.ran;
                          sqlite3_result_value(context, args[0]);
                      } catch (const DbError& e) {
                          sqlite3_result_error(context, e.what(), -1);
                      }
                  },
                  nullptr, nullptr),
              SQLITE_OK);

    // A read takes a pragma that tells about a table and refuses optimize; a query refuses
    // both; a statement of the layer's own takes both.
    const struct Case {
        const char* name;
        Path outer, inner;
        const char* sql;
        bool refused;
    } cases[] = {
        {"a read, a query within", Path::Read, Path::Query, "SELECT count(*) FROM pragma_table_info(nested('T'))", false},
        {"a query, a read within", Path::Query, Path::Read, "SELECT count(*) FROM pragma_table_info(nested('T'))", true},
        {"a statement of the layer, a read within", Path::Execute, Path::Read,
         "SELECT count(*) FROM pragma_optimize(nested(1))", false}, // 1: only tells what it would do
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nesting.inner = c.inner;
        nesting.ran = 0;
        const QString sql = QString::fromLatin1(c.sql);
        const auto run = [&] {
            switch (c.outer) {
            case Path::Read: db->scalar(sql); break;
            case Path::Query: {
                Query q(*db, sql);
                q.run();
                q.next();
                break;
            }
            case Path::Execute: db->execute(sql); break;
            }
        };
        if (c.refused)
            EXPECT_THROW(run(), DbError);
        else
            EXPECT_NO_THROW(run());
        EXPECT_EQ(nesting.ran, 1);
    }
}

} // namespace

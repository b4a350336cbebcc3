// What a statement or criterion text may hold: SQLite reads a text only up to a NUL, so a text
// with one is refused instead of being run in part; and a record set's text only reads.
#include "platform/database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace

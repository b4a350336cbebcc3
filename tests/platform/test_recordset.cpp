// The record-set layer against real SQLite files.
#include "platform/database.h"
#include "platform/jet_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string>

using namespace platform;

namespace {

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Didirezu.MDB"));
        db = Database::create(path);
        db->executeScript(QStringLiteral(R"(
            CREATE TABLE TKunden (KDID INTEGER PRIMARY KEY AUTOINCREMENT, KDName1 TEXT COLLATE NOCASE_DE,
                                  KDOrt TEXT COLLATE NOCASE_DE, KDUmsatz CURRENCY, KDDatum DATETIME,
                                  KomID INTEGER, KDAktKZ INTEGER NOT NULL DEFAULT -1);
            CREATE TABLE TProjekt (PID INTEGER PRIMARY KEY AUTOINCREMENT, KDID INTEGER, PName1 TEXT COLLATE NOCASE_DE);
            CREATE INDEX TKunden_Name ON TKunden (KDName1);
            INSERT INTO TKunden (KDName1, KDOrt, KomID) VALUES ('Halvex Didirezu GmbH', 'Orlanfeld', 1);
            INSERT INTO TKunden (KDName1, KDOrt, KomID) VALUES ('O''Neil', 'Dublin', 2);
            INSERT INTO TKunden (KDName1, KDOrt, KomID) VALUES ('Ärger AG', 'Köln', NULL);
            INSERT INTO TKunden (KDName1, KDOrt, KomID) VALUES ('Zebra', '', 4);
            INSERT INTO TKunden (KDName1, KDOrt, KomID) VALUES ('apfel', NULL, 5);
            INSERT INTO TProjekt (KDID, PName1) VALUES (1, 'Halle 1');
            INSERT INTO TProjekt (KDID, PName1) VALUES (2, 'Büro');
        )"));
    }

    QStringList names(const QString& sql, const Params& params = {})
    {
        QStringList out;
        Recordset rs = db->openRecordset(sql, params);
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(QStringLiteral("KDName1")).toText();
        return out;
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<Database> db;
};

TEST(JetText, CompareFoldsCaseAndUmlautsAndOrdersUmlautsBesideTheirLetter)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"Sprache", "sprache", 0}, {"ÄRGER", "ärger", 0},
        {"Grüße", "GRÜSSE", 1}, // not equal: ß is no "SS" for equality, but sorts beside it
        {"Äpfel", "Apfel", 1}, // the accent only breaks the tie
        {"Äpfel", "Birne", -1}, // Ä beside A, before B
        {"apfel", "Zebra", -1}, // case does not order
        {"Zebra", "Ölkanne", 1},   {"", "a", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jetCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected) << c.a << " / " << c.b;
}

TEST(JetText, LikeUnderstandsJetWildcards)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool expected;
    };
    const Case cases[] = {
        {"HALVEX DIDIREZU GmbH", "Halvex Didirezu*", true},
        {"Halvex", "Halvex Didirezu*", false},
        {"Orlanfeld", "orlanfeld*", true},
        {"Köln", "KÖ?N", true},
        {"A12", "A##", true},
        {"A1x", "A##", false},
        {"B", "[a-c]", true},
        {"d", "[!a-c]", true},
        {"50%", "50%", true},
        {"500", "50%", false}, // % is no wildcard here
    };
    for (const Case& c : cases)
        EXPECT_EQ(jetLike(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.expected)
            << c.text << " LIKE " << c.pattern;
}

TEST_F(RecordsetTest, TextEqualityAndOrderIgnoreCaseAndUmlauts)
{
    EXPECT_EQ(names(QStringLiteral("SELECT * FROM TKunden WHERE KDName1 = ?"), {Value("ärger ag")}),
              QStringList{QStringLiteral("Ärger AG")});
    EXPECT_EQ(names(QStringLiteral("SELECT * FROM TKunden WHERE KDName1 = 'zebra'")), QStringList{QStringLiteral("Zebra")});
    EXPECT_EQ(names(QStringLiteral("SELECT * FROM TKunden ORDER BY KDName1")),
              (QStringList{QStringLiteral("apfel"), QStringLiteral("Ärger AG"), QStringLiteral("Halvex Didirezu GmbH"),
                           QStringLiteral("O'Neil"), QStringLiteral("Zebra")}));
    // The index built with the same collation answers the same.
    EXPECT_EQ(names(QStringLiteral("SELECT * FROM TKunden INDEXED BY TKunden_Name WHERE KDName1 = 'APFEL'")),
              QStringList{QStringLiteral("apfel")});
}

TEST_F(RecordsetTest, SqlitesOwnNocaseStaysAsSqliteDefinesIt)
{
    // Other tools know NOCASE as ASCII-only; an index in another order under that name would
    // look corrupt to them.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT 'Ärger' = 'ärger' COLLATE NOCASE")).toInteger(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT 'Ärger' = 'ärger' COLLATE NOCASE_DE")).toInteger(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toText(), QStringLiteral("ok"));
}

TEST_F(RecordsetTest, LikeWithStarFindsTheMakersRow)
{
    EXPECT_EQ(names(QStringLiteral(
                  "SELECT * FROM TKunden WHERE (KDAktKZ=-1) AND KDName1 LIKE 'HALVEX DIDIREZU*' AND KDOrt LIKE 'Orlanfeld*'")),
              QStringList{QStringLiteral("Halvex Didirezu GmbH")});
}

TEST_F(RecordsetTest, BoundTextCannotChangeTheStatement)
{
    EXPECT_TRUE(names(QStringLiteral("SELECT * FROM TKunden WHERE KDName1 = ?"), {Value("x') OR ('1'='1")}).isEmpty());
    Recordset rs = db->openRecordset(QStringLiteral("TKunden"));
    EXPECT_FALSE(rs.findFirst(QStringLiteral("KDName1 = ?"), {Value("x') OR ('1'='1")}));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_THROW(db->openRecordset(QStringLiteral("SELECT * FROM TKunden; DELETE FROM TKunden")), DbError);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden")).toInteger(), 5);
}

// Statements that write nothing to the file but give no rows either: run as a record set, one would
// leave the connection inside a transaction, another would make a file.
TEST_F(RecordsetTest, AStatementWithoutResultColumnsIsRefusedBeforeItRuns)
{
    const QString attached = dir.filePath(QStringLiteral("attached.db"));
    const QString statements[] = {
        QStringLiteral("ATTACH DATABASE '%1' AS other").arg(attached),
        QStringLiteral("SAVEPOINT kept_open"),
        QStringLiteral("BEGIN"),
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(db->openRecordset(sql), DbError);
        EXPECT_THROW(db->scalar(sql), DbError);
        EXPECT_FALSE(db->inTransaction());
        EXPECT_FALSE(QFile::exists(attached));
        Transaction tx(*db);
        db->execute(QStringLiteral("INSERT INTO TProjekt (PName1) VALUES ('after')"));
        tx.commit();
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt WHERE PName1 = 'after'")).toInteger(), 3);
}

TEST_F(RecordsetTest, OpenPositionsOnTheFirstRowAndCountsOnlyWhetherThereAreRows)
{
    Recordset empty = db->openRecordset(QStringLiteral("SELECT * FROM TKunden WHERE KDID = -5"));
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_TRUE(empty.eof());
    Recordset rs = db->openRecordset(QStringLiteral("TKunden"));
    EXPECT_GT(rs.recordCount(), 0);
    EXPECT_EQ(rs.field(QStringLiteral("KDName1")).toText(), QStringLiteral("Halvex Didirezu GmbH"));
    EXPECT_EQ(rs.field(0).toInteger(), 1); // by position: the hidden row key does not count
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT MAX(KomID) FROM TKunden")).toInteger(), 5);
}

// Field names are looked up faster by the address of their text; a name whose text now lies where
// another name's lay (a buffer used again) must still find its own column, whatever its length.
TEST_F(RecordsetTest, ANameWhoseTextLiesWhereAnotherNamesLayFindsItsOwnColumn)
{
    Recordset rs = db->openRecordset(
        QStringLiteral("SELECT KDID AS ab, KDName1 AS cd, KDName1 AS ColumnWithALongNameA, KDOrt AS ColumnWithALongNameB,"
                       " KDName1, KDAktKZ, KDOrt, KomID FROM TKunden ORDER BY KDID"));
    const QString name = QStringLiteral("Halvex Didirezu GmbH");
    const QString place = QStringLiteral("Orlanfeld");
    const struct {
        std::u16string first;
        Value firstValue;
        std::u16string second;
        Value secondValue;
    } cases[] = {
        {u"ab", Value(1), u"cd", Value(name)}, // shorter than a word
        {u"KDOrt", Value(place), u"KomID", Value(1)},
        {u"KDName1", Value(name), u"KDAktKZ", Value(-1)},
        {u"ColumnWithALongNameA", Value(name), u"ColumnWithALongNameB", Value(place)}, // longer than four words
    };
    for (const auto& c : cases) {
        std::array<char16_t, 32> buffer{};
        std::copy(c.first.begin(), c.first.end(), buffer.begin());
        const auto read = [&] {
            return rs.field(QString::fromRawData(reinterpret_cast<const QChar*>(buffer.data()), qsizetype(c.first.size())));
        };
        EXPECT_EQ(read(), c.firstValue) << c.first.size();
        std::copy(c.second.begin(), c.second.end(), buffer.begin());
        EXPECT_EQ(read(), c.secondValue) << c.second.size();
    }
}

TEST_F(RecordsetTest, NullStaysDistinctFromTheEmptyText)
{
    Recordset rs =
        db->openRecordset(QStringLiteral("SELECT * FROM TKunden WHERE KDName1 IN ('Zebra', 'apfel') ORDER BY KDID"));
    EXPECT_FALSE(rs.field(QStringLiteral("KDOrt")).isNull());
    EXPECT_EQ(rs.field(QStringLiteral("KDOrt")).toText(), QString());
    rs.moveNext();
    EXPECT_TRUE(rs.field(QStringLiteral("KDOrt")).isNull());
    EXPECT_EQ(rs.field(QStringLiteral("kdort")).toText(), QString()); // names ignore case
}

TEST_F(RecordsetTest, FindFirstAndNextWithAQuotedNameAndCaseInsensitiveCriteria)
{
    Recordset rs = db->openRecordset(QStringLiteral("TKunden"));
    ASSERT_TRUE(rs.findFirst(QStringLiteral("KDName1='O''Neil' and KDAktKZ=-1")));
    EXPECT_EQ(rs.field(QStringLiteral("KDOrt")).toText(), QStringLiteral("Dublin"));
    ASSERT_TRUE(rs.findFirst(QStringLiteral("KDOrt = 'KÖLN'")));
    EXPECT_EQ(rs.field(QStringLiteral("KDName1")).toText(), QStringLiteral("Ärger AG"));

    ASSERT_TRUE(rs.findFirst(QStringLiteral("(KomID >= 2) and (KomID < 1E1)")));
    QStringList hits{rs.field(QStringLiteral("KDName1")).toText()};
    while (rs.findNext(QStringLiteral("(KomID >= 2) and (KomID < 1E1)")))
        hits << rs.field(QStringLiteral("KDName1")).toText();
    EXPECT_EQ(hits, (QStringList{QStringLiteral("O'Neil"), QStringLiteral("Zebra"), QStringLiteral("apfel")}));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.field(QStringLiteral("KDName1")).toText(), QStringLiteral("apfel")); // stays on the last hit

    EXPECT_THROW(rs.findFirst(QStringLiteral("NoSuchColumn = 1")), DbError);
    EXPECT_EQ(rs.field(QStringLiteral("KDName1")).toText(), QStringLiteral("apfel")); // a failed find moves nothing
}

TEST_F(RecordsetTest, FindCriteriaCompareComputedTextsLikeTableTexts)
{
    Recordset rs = db->openRecordset(QStringLiteral("SELECT KDID, KDName1 || '' AS Name, KomID + 0 AS K FROM TKunden"));
    ASSERT_TRUE(rs.findFirst(QStringLiteral("Name = 'ärger ag'")));
    EXPECT_EQ(rs.field(QStringLiteral("KDID")).toInteger(), 3);
    ASSERT_TRUE(rs.findFirst(QStringLiteral("Name > 'ZEBR' AND K = 4")));
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toText(), QStringLiteral("Zebra"));
}

TEST_F(RecordsetTest, JoinsNameRepeatedColumnsByAliasAndAreReadOnly)
{
    Recordset rs = db->openRecordset(QStringLiteral(
        "SELECT a.KDID, b.KDID, a.KDName1, b.PName1 FROM TKunden a, TProjekt b WHERE a.KDID = b.KDID ORDER BY b.PID"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("b.KDID")).toInteger(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("a.KDName1")).toText(), QStringLiteral("Halvex Didirezu GmbH"));
    EXPECT_FALSE(rs.editable());
    EXPECT_THROW(rs.edit(), DbError);
    ASSERT_TRUE(rs.findFirst(QStringLiteral("PName1 = 'büro'")));
    EXPECT_EQ(rs.field(QStringLiteral("KDName1")).toText(), QStringLiteral("O'Neil"));
}

TEST_F(RecordsetTest, OrderByColumnPositionSortsByThatColumn)
{
    // Editable sets carry a hidden key column; the statement's own positions must still count
    // its own columns, also beside a subquery that numbers its own.
    EXPECT_EQ(names(QStringLiteral("SELECT KomID, KDName1 FROM TKunden WHERE KomID IS NOT NULL ORDER BY 2 DESC")),
              (QStringList{QStringLiteral("Zebra"), QStringLiteral("O'Neil"), QStringLiteral("Halvex Didirezu GmbH"),
                           QStringLiteral("apfel")}));
    EXPECT_EQ(names(QStringLiteral("SELECT KDName1, KomID FROM TKunden WHERE KDID IN (SELECT KDID FROM TProjekt ORDER BY 1)"
                                   " ORDER BY 2 DESC, 1 LIMIT 1")),
              (QStringList{QStringLiteral("O'Neil")}));
    EXPECT_EQ(names(QStringLiteral("SELECT KDName1, 'ORDER BY 1' AS t FROM TKunden ORDER BY 1")),
              (QStringList{QStringLiteral("apfel"), QStringLiteral("Ärger AG"), QStringLiteral("Halvex Didirezu GmbH"),
                           QStringLiteral("O'Neil"), QStringLiteral("Zebra")}));
}

TEST_F(RecordsetTest, FieldsByPositionReadTheirOwnColumnWhereNamesRepeat)
{
    Recordset rs = db->openRecordset(QStringLiteral(
        "SELECT b.PName1 AS KDName1, a.KDName1 FROM TKunden a, TProjekt b WHERE a.KDID = b.KDID ORDER BY b.PID"));
    ASSERT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.field(0).toText(), QStringLiteral("Halle 1"));
    EXPECT_EQ(rs.field(1).toText(), QStringLiteral("Halvex Didirezu GmbH"));
}

TEST_F(RecordsetTest, MovingAwayFromAnEditDiscardsIt)
{
    Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM TKunden ORDER BY KDID"));
    rs.edit();
    rs.setField(QStringLiteral("KDName1"), Value("Geändert"));
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("KDName1")).toText(), QStringLiteral("O'Neil"));
    EXPECT_THROW(rs.update(), DbError); // nothing is pending any more
    rs.addNew();
    rs.setField(QStringLiteral("KDName1"), Value("Neu"));
    ASSERT_TRUE(rs.findFirst(QStringLiteral("KDName1 = 'Zebra'")));
    EXPECT_EQ(rs.field(QStringLiteral("KomID")).toInteger(), 4);
    EXPECT_THROW(rs.update(), DbError);
    EXPECT_EQ(names(QStringLiteral("SELECT * FROM TKunden ORDER BY KDID")),
              (QStringList{QStringLiteral("Halvex Didirezu GmbH"), QStringLiteral("O'Neil"), QStringLiteral("Ärger AG"),
                           QStringLiteral("Zebra"), QStringLiteral("apfel")}));
}

TEST_F(RecordsetTest, AddNewGivesTheKeyBeforeUpdateAndNeverReusesOne)
{
    db->execute(QStringLiteral("DELETE FROM TKunden WHERE KDID = 5")); // the highest key is gone
    Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM TKunden WHERE KDAktKZ = -1"));
    rs.moveNext(); // on O'Neil
    rs.addNew();
    const auto key = rs.field(QStringLiteral("KDID")).toInteger();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(*key, 6);
    rs.setField(QStringLiteral("KDName1"), Value("Neu"));
    rs.setField(QStringLiteral("KDUmsatz"), Value(Currency::fromRaw(123456)));
    rs.setField(QStringLiteral("KDDatum"), Value("24.12.2026"));
    rs.update();
    EXPECT_EQ(rs.field(QStringLiteral("KDName1")).toText(), QStringLiteral("O'Neil")); // back where it was

    Recordset check = db->openRecordset(QStringLiteral("SELECT * FROM TKunden WHERE KDID = ?"), {Value(*key)});
    ASSERT_FALSE(check.eof());
    EXPECT_EQ(check.field(QStringLiteral("KDName1")).toText(), QStringLiteral("Neu"));
    EXPECT_EQ(check.field(QStringLiteral("KDUmsatz")).toCurrency(), Currency::fromRaw(123456));
    EXPECT_EQ(check.field(QStringLiteral("KDAktKZ")).toInteger(), -1); // the column default
    ASSERT_TRUE(check.field(QStringLiteral("KDDatum")).date());
    EXPECT_DOUBLE_EQ(check.field(QStringLiteral("KDDatum")).date()->days, 46380.0);
    EXPECT_EQ(check.field(QStringLiteral("KDDatum")).toText(), QStringLiteral("24.12.2026"));

    rs.moveLast(); // the added row is part of the set
    EXPECT_EQ(rs.field(QStringLiteral("KDID")).toInteger(), *key);
}

TEST_F(RecordsetTest, EditWritesAndAWrongKindFailsWithoutStoringText)
{
    Recordset rs = db->openRecordset(QStringLiteral("SELECT KDID, KDName1, KomID FROM TKunden WHERE KDID = ?"), {Value(2)});
    rs.edit();
    rs.setField(QStringLiteral("KDName1"), Value("O'Brien"));
    rs.setField(QStringLiteral("KomID"), Value("17"));
    rs.update();
    EXPECT_EQ(rs.field(QStringLiteral("KDName1")).toText(), QStringLiteral("O'Brien"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT KomID FROM TKunden WHERE KDID = 2")).toInteger(), 17);

    rs.edit();
    try {
        rs.setField(QStringLiteral("KomID"), Value("siebzehn"));
        FAIL() << "a text went into a number column";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_MISMATCH);
    }
    rs.cancelUpdate();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT typeof(KomID) FROM TKunden WHERE KDID = 2")).toText(),
              QStringLiteral("integer"));
}

TEST_F(RecordsetTest, MoveNextAfterDeleteReachesTheNextRow)
{
    Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM TKunden ORDER BY KDID"));
    QStringList kept;
    while (!rs.eof()) {
        if (rs.field(QStringLiteral("KomID")).toInteger().value_or(0) % 2 == 0)
            rs.remove();
        else
            kept << rs.field(QStringLiteral("KDName1")).toText();
        rs.moveNext();
    }
    EXPECT_EQ(kept, (QStringList{QStringLiteral("Halvex Didirezu GmbH"), QStringLiteral("apfel")}));
    EXPECT_EQ(names(QStringLiteral("SELECT * FROM TKunden ORDER BY KDID")), kept);
}

TEST_F(RecordsetTest, DeletingEveryRowLeavesASetWithoutRows)
{
    Recordset rs = db->openRecordset(QStringLiteral("TKunden"));
    ASSERT_GT(rs.recordCount(), 0);
    while (!rs.eof()) {
        rs.remove();
        rs.moveNext();
    }
    EXPECT_EQ(rs.recordCount(), 0);
    rs.moveFirst();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden")).toInteger(), 0);
}

TEST_F(RecordsetTest, WritingARowThatAnotherConnectionDeletedFails)
{
    auto other = Database::open(path);
    Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM TKunden ORDER BY KDID"));
    other->execute(QStringLiteral("DELETE FROM TKunden WHERE KDID IN (1, 2)"));

    rs.edit();
    rs.setField(QStringLiteral("KDName1"), Value("Geändert"));
    EXPECT_THROW(rs.update(), DbError);
    rs.cancelUpdate();
    rs.edit(); // nothing to write, but the row is gone all the same
    EXPECT_THROW(rs.update(), DbError);
    rs.cancelUpdate();
    rs.moveNext();
    EXPECT_THROW(rs.remove(), DbError);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden")).toInteger(), 3);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden WHERE KDName1 = 'Geändert'")).toInteger(), 0);
}

TEST_F(RecordsetTest, AddNewReservesTheKeySoThatTwoWritersNeverShareOne)
{
    auto other = Database::open(path); // as a second program on the same file
    Recordset first = db->openRecordset(QStringLiteral("TKunden"));
    Recordset second = other->openRecordset(QStringLiteral("SELECT * FROM TKunden WHERE KDAktKZ = -1"));
    Recordset third = db->openRecordset(QStringLiteral("TKunden"));
    first.addNew();
    second.addNew();
    third.addNew();
    const auto a = first.field(QStringLiteral("KDID")).toInteger();
    const auto b = second.field(QStringLiteral("KDID")).toInteger();
    const auto c = third.field(QStringLiteral("KDID")).toInteger();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*a, 6);
    EXPECT_EQ(*b, 7);
    EXPECT_EQ(*c, 8);
    third.cancelUpdate(); // abandoned: no row, the number stays used
    second.setField(QStringLiteral("KDName1"), Value("Zweiter"));
    second.update();
    first.setField(QStringLiteral("KDName1"), Value("Erster"));
    first.update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT KDName1 FROM TKunden WHERE KDID = ?"), {Value(*a)}).toText(),
              QStringLiteral("Erster"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT KDName1 FROM TKunden WHERE KDID = ?"), {Value(*b)}).toText(),
              QStringLiteral("Zweiter"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden WHERE KDID = ?"), {Value(*c)}).toInteger(), 0);
    third.addNew();
    EXPECT_EQ(third.field(QStringLiteral("KDID")).toInteger(), 9);
    third.cancelUpdate();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden")).toInteger(), 7);
}

TEST_F(RecordsetTest, AddNewAfterTheLargestKeyFailsInsteadOfWrapping)
{
    db->execute(QStringLiteral("INSERT INTO TKunden (KDID, KDName1) VALUES (?, 'Letzter')"),
                {Value(std::numeric_limits<qint64>::max())});
    Recordset rs = db->openRecordset(QStringLiteral("TKunden"));
    try {
        rs.addNew();
        ADD_FAILURE() << "a key after the largest: " << rs.field(QStringLiteral("KDID")).toText().toStdString();
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_FULL); // as SQLite answers an insert then
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden")).toInteger(), 6);
}

TEST_F(RecordsetTest, MoneyNeverChangesSilentlyOnTheWayInOrOut)
{
    struct Stored {
        const char* sql;
        const char* expected;
    }; // null: reading fails
    const Stored stored[] = {
        {"123456789.1234", "123456789,1234"},
        {"-0.0001", "-0,0001"},
        {"900000000000.5", "900000000000,5"},
        {"922337203685477", "922337203685477"}, // a whole number near the limit, as REAL
        {"922337203685477.0", "922337203685477"},
        {"9.3e14", nullptr}, // beyond the type's range: no silent 0
        {"-1e300", nullptr},
        {"CAST(1000000000000000 AS INTEGER)", nullptr}, // ten-thousandths would wrap
        {"CAST(-922337203685477 AS INTEGER)", "-922337203685477"},
    };
    for (const Stored& c : stored) {
        SCOPED_TRACE(c.sql);
        db->execute(QStringLiteral("UPDATE TKunden SET KDUmsatz = %1 WHERE KDID = 1").arg(QLatin1String(c.sql)));
        Recordset rs = db->openRecordset(QStringLiteral("SELECT KDUmsatz FROM TKunden WHERE KDID = 1"));
        if (c.expected) {
            const Value value = rs.field(0);
            ASSERT_NE(value.money(), nullptr);
            EXPECT_EQ(value.money()->toText(), QString::fromUtf8(c.expected));
        } else {
            EXPECT_THROW(rs.field(0), DbError);
        }
    }

    // Above 2^39 (about 5.5 x 10^11) a REAL no longer tells every fourth decimal apart: an amount
    // it cannot give back exactly is refused instead of being stored rounded.
    struct Written {
        std::int64_t raw;
        bool fits;
    };
    const Written written[] = {
        {1234567891234, true},
        {8999999999999999, true}, // 899999999999,9999
        {9000000000000002, true},
        {9000000000000003, false}, // 900000000000,0003 would read back as ...0,0002
        {-9000000000000003, false},
        {-8999999999999999, true},
        {std::numeric_limits<std::int64_t>::max(), false},
        {std::numeric_limits<std::int64_t>::min(), false},
    };
    for (const Written& c : written) {
        SCOPED_TRACE(c.raw);
        Recordset rs = db->openRecordset(QStringLiteral("SELECT KDID, KDUmsatz FROM TKunden WHERE KDID = 2"));
        rs.edit();
        if (!c.fits) {
            EXPECT_THROW(rs.setField(QStringLiteral("KDUmsatz"), Value(Currency::fromRaw(c.raw))), DbError);
            EXPECT_THROW(db->execute(QStringLiteral("UPDATE TKunden SET KDUmsatz = ? WHERE KDID = 2"),
                                     {Value(Currency::fromRaw(c.raw))}),
                         DbError);
            continue;
        }
        rs.setField(QStringLiteral("KDUmsatz"), Value(Currency::fromRaw(c.raw)));
        rs.update();
        Recordset check = db->openRecordset(QStringLiteral("SELECT KDUmsatz FROM TKunden WHERE KDID = 2"));
        EXPECT_EQ(check.field(0).toCurrency(), Currency::fromRaw(c.raw));
    }
}

TEST_F(RecordsetTest, APendingValueReadsBackUnderAnAliasToo)
{
    Recordset rs =
        db->openRecordset(QStringLiteral("SELECT KDID, KDName1 AS Name, KDOrt AS KDName1 FROM TKunden WHERE KDID = 2"));
    rs.edit();
    rs.setField(QStringLiteral("Name"), Value("O'Brien"));
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toText(), QStringLiteral("O'Brien"));
    EXPECT_EQ(rs.field(1).toText(), QStringLiteral("O'Brien"));
    // The set's own field of that name is KDOrt, not the table's column KDName1.
    rs.setField(QStringLiteral("KDName1"), Value("Cork"));
    EXPECT_EQ(rs.field(QStringLiteral("KDName1")).toText(), QStringLiteral("Cork"));
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toText(), QStringLiteral("O'Brien"));
    rs.update();
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toText(), QStringLiteral("O'Brien"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT KDName1 || '/' || KDOrt FROM TKunden WHERE KDID = 2")).toText(),
              QStringLiteral("O'Brien/Cork"));

    rs.addNew();
    rs.setField(QStringLiteral("Name"), Value("Neu"));
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toText(), QStringLiteral("Neu"));
    rs.cancelUpdate();
}

TEST_F(RecordsetTest, ARecordSetKeepsItsDatabaseAlive)
{
    Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM TKunden ORDER BY KDID"));
    db.reset(); // the last other owner lets go
    rs.edit();
    rs.setField(QStringLiteral("KDName1"), Value("Später"));
    rs.update();
    EXPECT_TRUE(rs.findFirst(QStringLiteral("KDName1 = 'später'")));
    rs.close();
    auto again = Database::open(path);
    EXPECT_EQ(again->scalar(QStringLiteral("SELECT KDName1 FROM TKunden WHERE KDID = 1")).toText(), QStringLiteral("Später"));
}

// Sets that live on into exit(), when the calling thread's own objects have gone already, the
// buffers kept for the next set among them: one kept in a static object ends with the program,
// and one opened while a static object ends reads its rows. In a process of its own.
TEST_F(RecordsetTest, ASetThatOutlivesItsThreadsBuffersReadsAndEnds)
{
    EXPECT_EXIT(
        {
            {
                // Their buffers are kept; the static set below takes one of them.
                const Recordset first = db->openRecordset(QStringLiteral("TKunden"));
                const Recordset second = db->openRecordset(QStringLiteral("TProjekt"));
            }
            struct ReadsAtExit {
                Database* db = nullptr;
                ~ReadsAtExit()
                {
                    const Recordset rs = db->openRecordset(QStringLiteral("SELECT KDName1 FROM TKunden ORDER BY KDID"));
                    if (rs.field(0).toText() != QStringLiteral("Halvex Didirezu GmbH"))
                        std::_Exit(3);
                }
            };
            static const ReadsAtExit readsAtExit{db.get()};
            static const Recordset kept = db->openRecordset(QStringLiteral("TProjekt"));
            std::exit(kept.eof() ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(RecordsetTest, ErrorsCarryTheExtendedCodeAndTheStatement)
{
    try {
        db->openRecordset(QStringLiteral("SELECT * FROM TFehlt"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_ERROR);
        EXPECT_EQ(e.sql(), QStringLiteral("SELECT * FROM TFehlt"));
    }
    db->executeScript(QStringLiteral("CREATE TABLE TU (x INTEGER PRIMARY KEY, y TEXT UNIQUE)"));
    db->execute(QStringLiteral("INSERT INTO TU (y) VALUES ('a')"));
    try {
        db->execute(QStringLiteral("INSERT INTO TU (y) VALUES ('a')"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT_UNIQUE);
    }
    // An empty key makes the statement fail instead of giving an empty set.
    EXPECT_THROW(db->openRecordset(QStringLiteral("SELECT * FROM TProjekt WHERE (PID=) AND (1=1)")), DbError);
}

TEST_F(RecordsetTest, ATransactionTheEngineEndsOnItsOwnIsNoLongerOpen)
{
    EXPECT_FALSE(db->inTransaction());
    db->execute(QStringLiteral("CREATE TEMP TRIGGER ends_all BEFORE INSERT ON TProjekt WHEN NEW.PName1 = 'end' "
                               "BEGIN SELECT RAISE(ROLLBACK, 'ended'); END"));
    Transaction tx(*db);
    EXPECT_TRUE(db->inTransaction());
    db->execute(QStringLiteral("INSERT INTO TProjekt (PName1) VALUES ('kept only with the transaction')"));
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO TProjekt (PName1) VALUES ('end')")), DbError);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM TProjekt WHERE PName1 = 'kept only with the transaction'"))
                  .toInteger(),
              0);
}

TEST_F(RecordsetTest, ARolledBackTransactionLeavesTheFileUnchanged)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        Transaction tx(*db);
        db->execute(QStringLiteral("DELETE FROM TProjekt"));
        {
            Transaction inner(*db);
            db->execute(QStringLiteral("INSERT INTO TProjekt (PName1) VALUES ('x')"));
            inner.commit();
        }
        // no commit
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    {
        Transaction tx(*db);
        db->execute(QStringLiteral("DELETE FROM TProjekt WHERE PID = 1"));
        {
            Transaction inner(*db);
            db->execute(QStringLiteral("DELETE FROM TProjekt"));
        } // the inner part alone is undone
        tx.commit();
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt")).toInteger(), 1);
}

// The connection keeps the statement of every source it has read; what it reads must not show it.
TEST_F(RecordsetTest, AKeptStatementFollowsTheSchemaAndKeepsNoRowsOrParameters)
{
    const QString byPlace = QStringLiteral("SELECT * FROM TKunden WHERE KomID = ? ORDER BY KDID");
    Recordset first = db->openRecordset(byPlace, {Value(1)});
    Recordset second = db->openRecordset(byPlace, {Value(2)});
    EXPECT_EQ(first.field(QStringLiteral("KDName1")).toText(), QStringLiteral("Halvex Didirezu GmbH"));
    EXPECT_EQ(second.field(QStringLiteral("KDName1")).toText(), QStringLiteral("O'Neil"));
    EXPECT_THROW(db->openRecordset(byPlace), DbError); // a parameter missing
    EXPECT_EQ(names(byPlace, {Value(4)}), QStringList{QStringLiteral("Zebra")});

    const QString project = QStringLiteral("SELECT * FROM TProjekt WHERE PID = ?");
    EXPECT_EQ(db->openRecordset(project, {Value(1)}).fieldCount(), 3);
    db->executeScript(QStringLiteral("ALTER TABLE TProjekt ADD COLUMN PName2 TEXT COLLATE NOCASE_DE"));
    Recordset widened = db->openRecordset(project, {Value(1)});
    ASSERT_EQ(widened.fieldCount(), 4);
    EXPECT_EQ(widened.fieldName(3), QStringLiteral("PName2"));
    EXPECT_TRUE(widened.field(QStringLiteral("PName2")).isNull());
    EXPECT_TRUE(widened.editable());

    // A view in the table's place has no row key: the set is read again as a read-only one.
    db->executeScript(QStringLiteral("DROP TABLE TProjekt; CREATE VIEW TProjekt AS SELECT 7 AS PID, 'Sicht' AS PName1"));
    Recordset view = db->openRecordset(project, {Value(7)});
    ASSERT_FALSE(view.eof());
    EXPECT_EQ(view.field(QStringLiteral("PName1")).toText(), QStringLiteral("Sicht"));
    EXPECT_FALSE(view.editable());
}

TEST_F(RecordsetTest, AReadTransactionHoldsTheFileUntilItEndsAndLeavesATransactionAlone)
{
    auto other = Database::open(path); // as a second program on the same file
    other->setBusyTimeout(50);
    {
        ReadTransaction reading(*db);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt")).toInteger(), 2);
        try {
            other->execute(QStringLiteral("INSERT INTO TProjekt (PName1) VALUES ('x')"));
            FAIL() << "the reader's state of the file changed under it";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY);
        }
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt")).toInteger(), 2);
    }
    EXPECT_EQ(other->execute(QStringLiteral("INSERT INTO TProjekt (PName1) VALUES ('x')")), 1);

    {
        Transaction tx(*db);
        db->execute(QStringLiteral("DELETE FROM TProjekt"));
        {
            ReadTransaction reading(*db);
        } // ends nothing: the write is still undone below
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt")).toInteger(), 3);
}

TEST(Database, OpenNeverCreatesAndNamesTheReason)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("Didirezu.MDB"));
    EXPECT_THROW(Database::open(missing), DbError);
    EXPECT_FALSE(QFile::exists(missing));

    QFile junk(dir.filePath(QStringLiteral("junk.MDB")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        Database::open(junk.fileName());
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_NOTADB);
    }
}

TEST(Database, ASecondWriterWaitsInsteadOfFailingAtOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Didirezu.MDB"));
    auto first = Database::create(path);
    first->executeScript(QStringLiteral("CREATE TABLE T (x INTEGER)"));
    auto second = Database::open(path);
    second->setBusyTimeout(100);
    Transaction tx(*first);
    first->execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    try {
        second->execute(QStringLiteral("INSERT INTO T VALUES (2)"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY);
    }
    tx.commit();
    EXPECT_EQ(second->execute(QStringLiteral("INSERT INTO T VALUES (2)")), 1);
}

TEST_F(RecordsetTest, AStatementRunAgainGivesTheSameAsAFreshOne)
{
    // The same text row after row, one of them failing in between, and after the table changed.
    const QString insert = QStringLiteral("INSERT INTO TProjekt (PID, KDID, PName1) VALUES (?, ?, ?)");
    EXPECT_EQ(db->execute(insert, {Value(10), Value(1), Value("A")}), 1);
    EXPECT_THROW(db->execute(insert, {Value(10), Value(1), Value("doppelt")}), DbError);
    EXPECT_EQ(db->execute(insert, {Value(11), Value(2), Value()}), 1);
    db->executeScript(QStringLiteral("ALTER TABLE TProjekt ADD COLUMN PNr TEXT;"));
    EXPECT_EQ(db->execute(insert, {Value(12), Value(3), Value("C")}), 1);
    // More texts than are kept: the first one is prepared again.
    for (int i = 0; i < 40; ++i)
        db->execute(QStringLiteral("UPDATE TProjekt SET PNr=? WHERE PID=%1").arg(10 + i % 3), {Value(QString::number(i))});
    EXPECT_EQ(db->execute(insert, {Value(13), Value(4), Value("D")}), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt WHERE PID>=10")).toInteger(), 4);
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT PName1 FROM TProjekt WHERE PID=11")).isNull());
}

// One text run as a statement and read as a record set: each way gets its own statement, so a
// reader never finds one kept by execute() (it has no columns to read), and a text that writes is
// refused as a record set even after execute() has run it.
TEST_F(RecordsetTest, ATextRunBothAsAStatementAndAsARecordSetKeepsAStatementForEach)
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TKunden WHERE KomID > ?");
    EXPECT_EQ(db->scalar(count, {Value(1)}).toInteger(), 3);
    EXPECT_NO_THROW(db->execute(count, {Value(1)}));
    EXPECT_EQ(db->scalar(count, {Value(2)}).toInteger(), 2);
    EXPECT_NO_THROW(db->execute(count, {Value(2)}));

    const QString write = QStringLiteral("UPDATE TKunden SET KDOrt = 'x' WHERE KomID = 4");
    EXPECT_EQ(db->execute(write), 1);
    db->execute(QStringLiteral("UPDATE TKunden SET KDOrt = '' WHERE KomID = 4"));
    EXPECT_THROW(db->openRecordset(write), DbError);
    EXPECT_THROW(db->scalar(write), DbError);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT KDOrt FROM TKunden WHERE KomID = 4")).toText(), QString());
    EXPECT_EQ(db->execute(write), 1);
}

// Parameter texts are read by the engine where they were encoded: several in one statement,
// short and long ones, umlauts and characters beyond the basic plane each read back as given,
// also when the kept statement runs again with other texts, Nulls or numbers in their places.
TEST_F(RecordsetTest, BoundTextsReadBackAsGivenWhereverTheKeptStatementRunsAgain)
{
    const QString longText = QString(700, u'\u00e4') + QStringLiteral("\U0001F600 Ende");
    const std::vector<std::array<Value, 3>> cases = {
        {Value(QStringLiteral("Büro")), Value(QString()), Value(longText)},
        {Value(QStringLiteral("\U0001F600 \u03A9")), Value(), Value(QStringLiteral("a"))},
        {Value(longText), Value(longText + u'y'), Value(QStringLiteral(""))},
        {Value(3), Value(QStringLiteral("x")), Value()},
    };
    const QString echo = QStringLiteral("SELECT ? AS A, ? AS B, ? AS C");
    const QString insert = QStringLiteral("INSERT INTO TProjekt (PID, KDID, PName1) VALUES (?, 1, ?)");
    int pid = 100;
    for (int round = 0; round < 2; ++round) {
        for (const auto& values : cases) {
            SCOPED_TRACE(values[0].toText().left(8).toStdString());
            Recordset rs = db->openRecordset(echo, {values[0], values[1], values[2]});
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(rs.field(c).isNull(), values[size_t(c)].isNull()) << c;
                EXPECT_EQ(rs.field(c).toText(), values[size_t(c)].toText()) << c;
            }
            ++pid;
            ASSERT_EQ(db->execute(insert, {Value(pid), values[2]}), 1);
            const Value stored = db->scalar(QStringLiteral("SELECT PName1 FROM TProjekt WHERE PID = ?"), {Value(pid)});
            EXPECT_EQ(stored.isNull(), values[2].isNull());
            EXPECT_EQ(stored.toText(), values[2].toText());
        }
    }
}

} // namespace

// A reader that names many columns row after row, where neighbouring rows repeat a text, give
// another text of the same length, or an edit changes a text to one of the same length: every
// field reads its own column's text of its own row.
TEST_F(RecordsetTest, ManyNamedColumnsReadTheirOwnTextsAcrossRepeatsAndEdits)
{
    constexpr int kColumns = 40;
    QStringList defs;
    QStringList columnNames;
    for (int c = 0; c < kColumns; ++c) {
        columnNames << QStringLiteral("Spalte%1").arg(c);
        defs << columnNames.last() + QStringLiteral(" TEXT COLLATE NOCASE_DE");
    }
    db->executeScript(QStringLiteral("CREATE TABLE TBreit (ID INTEGER PRIMARY KEY, %1);").arg(defs.join(u',')));
    // Row r, column c: the same text in every row for even columns, a text of the same length
    // that differs in its last letter for odd ones, Null in every fifth cell.
    auto expected = [](int r, int c) -> Value {
        if ((r + c) % 5 == 0)
            return Value();
        return Value(c % 2 ? QStringLiteral("W%1-%2").arg(c, 2, 10, QLatin1Char('0')).arg(r % 10)
                           : QStringLiteral("gleich-%1").arg(c));
    };
    constexpr int kRows = 12;
    for (int r = 0; r < kRows; ++r) {
        Params values{Value(r + 1)};
        QStringList marks{QStringLiteral("?")};
        for (int c = 0; c < kColumns; ++c) {
            values.push_back(expected(r, c));
            marks << QStringLiteral("?");
        }
        db->execute(QStringLiteral("INSERT INTO TBreit VALUES (%1)").arg(marks.join(u',')), values);
    }

    Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM TBreit ORDER BY ID"));
    for (int r = 0; !rs.eof(); rs.moveNext(), ++r) {
        // Backwards on odd rows, so that the names do not come in one order only.
        for (int i = 0; i < kColumns; ++i) {
            const int c = r % 2 ? kColumns - 1 - i : i;
            ASSERT_EQ(rs.field(columnNames[c]), expected(r, c)) << "row " << r << ", column " << c;
        }
        // Read twice, and under another spelling of the name.
        EXPECT_EQ(rs.field(columnNames[1]), expected(r, 1));
        EXPECT_EQ(rs.field(columnNames[1].toUpper()), expected(r, 1));
    }

    // An edit to a text of the same length reads back as the new text, and the row after it
    // still reads its own.
    rs.moveFirst();
    rs.moveNext();
    ASSERT_EQ(rs.field(columnNames[3]), expected(1, 3));
    rs.edit();
    rs.setField(columnNames[3], Value(QStringLiteral("W03-X")));
    EXPECT_EQ(rs.field(columnNames[3]), Value(QStringLiteral("W03-X")));
    rs.update();
    EXPECT_EQ(rs.field(columnNames[3]), Value(QStringLiteral("W03-X")));
    rs.moveNext();
    EXPECT_EQ(rs.field(columnNames[3]), expected(2, 3));
    rs.movePrevious();
    EXPECT_EQ(rs.field(columnNames[3]), Value(QStringLiteral("W03-X")));
}

// A column whose texts now repeat and now do not, read under names that are literals and under
// names built anew for every read (whose memory the next name may take over).
TEST_F(RecordsetTest, TextsThatRepeatOnlyAtTimesReadAsStoredUnderBuiltAndLiteralNames)
{
    db->executeScript(QStringLiteral("CREATE TABLE TWechsel (ID INTEGER PRIMARY KEY, Code TEXT COLLATE NOCASE_DE,"
                                     " Kurz TEXT COLLATE NOCASE_DE);"));
    const std::vector<Value> codes{Value(QStringLiteral("Alpha-01")),
                                   Value(QStringLiteral("Alpha-02")),
                                   Value(QStringLiteral("Alpha-02")),
                                   Value(QStringLiteral("Alpha-02")),
                                   Value(QStringLiteral("Beta-003")),
                                   Value(QStringLiteral("Gamma-04")),
                                   Value(QStringLiteral("Gamma-04")),
                                   Value(QString()),
                                   Value(),
                                   Value(QString()),
                                   Value(QStringLiteral("Ärger-05")),
                                   Value(QStringLiteral("Alpha-02"))};
    for (size_t r = 0; r < codes.size(); ++r)
        db->execute(QStringLiteral("INSERT INTO TWechsel VALUES (?, ?, ?)"),
                    {Value(int(r)), codes[r], r % 3 ? Value(QStringLiteral("x")) : Value(QStringLiteral("y%1").arg(r))});

    Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM TWechsel ORDER BY ID"));
    for (size_t r = 0; !rs.eof(); rs.moveNext(), ++r) {
        ASSERT_LT(r, codes.size());
        const Value kurz = r % 3 ? Value(QStringLiteral("x")) : Value(QStringLiteral("y%1").arg(r));
        for (int pass = 0; pass < 2; ++pass) { // a field read twice reads the same
            EXPECT_EQ(rs.field(QStringLiteral("Code")), codes[r]) << "row " << r;
            EXPECT_EQ(rs.field(QStringLiteral("Co") + QStringLiteral("de")), codes[r]) << "row " << r;
            EXPECT_EQ(rs.field(QStringLiteral("Ku") + QStringLiteral("rz")), kurz) << "row " << r;
            EXPECT_EQ(rs.field(QString(QStringLiteral("Kurz"))), kurz) << "row " << r;
        }
        // Null and the empty text stay apart.
        EXPECT_EQ(rs.field(QStringLiteral("Code")).isNull(), codes[r].isNull()) << "row " << r;
    }
    // Backwards, so that a text kept from the row read last is not taken for another row's.
    for (rs.moveLast(); !rs.bof(); rs.movePrevious())
        EXPECT_EQ(rs.field(QStringLiteral("Code")), codes[size_t(rs.position())]) << "row " << rs.position();
}

// Kept queries: values pass from one file to another as they are stored, statements are kept
// per text and lent to one query at a time, and "alias.column" finds the same column here as in
// a record set.
#include "platform/checked_build.h"
#include "platform/data_file_lock.h"
#include "platform/database.h"
#include "platform/query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

using namespace platform;

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = Database::create(dir.filePath(QStringLiteral("source.db")));
        target = Database::create(dir.filePath(QStringLiteral("target.db")));
        const QString schema = QStringLiteral(R"(
            CREATE TABLE T (ID INTEGER PRIMARY KEY, Nr, Name TEXT COLLATE NOCASE_DE, Betrag REAL);
            CREATE TABLE U (ID INTEGER PRIMARY KEY, TID INTEGER, Name TEXT COLLATE NOCASE_DE);
        )");
        source->executeScript(schema);
        target->executeScript(schema);
        // A text in a number column, a leading zero, a whole number beyond a double's
        // precision, blanks, a real without fraction and Null: each must arrive as it is stored.
        source->executeScript(QStringLiteral(R"(
            INSERT INTO T VALUES (1, '007', 'Ärger  ', 1.5);
            INSERT INTO T VALUES (2, 9007199254740993, '   ', 2.0);
            INSERT INTO T VALUES (3, NULL, NULL, NULL);
            INSERT INTO T VALUES (4, 12, 'x', 'kein Betrag');
            INSERT INTO U VALUES (1, 1, 'eins');
            INSERT INTO U VALUES (2, 4, 'vier');
        )"));
    }

    // Each row as its stored kinds and values, as SQLite quotes them.
    static QStringList storedRows(Database& db)
    {
        QStringList rows;
        Query q = db.query(QStringLiteral("SELECT typeof(Nr) || ':' || quote(Nr) || ' ' || typeof(Name) || ':' || "
                                          "quote(Name) || ' ' || typeof(Betrag) || ':' || quote(Betrag) FROM T ORDER BY ID"));
        for (q.run(); q.next();)
            rows << q.value(0).text();
        return rows;
    }

    // The descriptors this process has open on `path`.
    static int openDescriptors(const QString& path)
    {
        int n = 0;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            n += fd.symLinkTarget() == path;
        return n;
    }

    // The statements of `sql` the connection holds.
    static int statementsOf(Database& db, const QString& sql)
    {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s))
            n += QString::fromUtf8(sqlite3_sql(s)) == sql;
        return n;
    }

    QTemporaryDir dir;
    std::shared_ptr<Database> source;
    std::shared_ptr<Database> target;
};

TEST_F(QueryTest, ValuesArriveAsStoredWhetherCopiedOneByOneOrManyToAStatement)
{
    const QStringList columns = {QStringLiteral("ID"), QStringLiteral("Nr"), QStringLiteral("Name"), QStringLiteral("Betrag")};
    const QStringList expected = storedRows(*source);
    ASSERT_EQ(expected.size(), 4);
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "many rows to a statement" : "one row to a statement");
        target->execute(QStringLiteral("DELETE FROM T"));
        Query src = source->query(QStringLiteral("SELECT ID, Nr, Name, Betrag FROM T ORDER BY ID"));
        StoredRows rows;
        for (src.run(); src.next();) {
            if (batched) {
                rows.startRow();
                rows.add(src, src.columns(QString(), columns));
            } else {
                target->insertQuery(QStringLiteral("T"), columns, 1)
                    .exec({src.value(0), src[QStringLiteral("Nr")], src[QStringLiteral("Name")],
                           src[QStringLiteral("Betrag")]});
            }
        }
        if (batched) {
            Query insert = target->insertQuery(QStringLiteral("T"), columns, int(rows.size()));
            insert.run(rows, 0, rows.size());
            while (insert.next()) { }
            insert.finish();
        }
        EXPECT_EQ(storedRows(*target), expected);
    }
}

TEST_F(QueryTest, AStoredValueReadsAsItsKindAllows)
{
    struct Case {
        int id;
        bool isNull;
        bool isInteger; // Nr is a whole number as stored
        std::optional<std::int64_t> integer; // Nr as a whole number
        QString text; // Nr as text
        bool usable; // Name is not Null and not blanks only
    };
    const Case cases[] = {
        {1, false, false, 7, QStringLiteral("007"), true},
        {2, false, true, 9007199254740993LL, QStringLiteral("9007199254740993"), false},
        {3, true, false, std::nullopt, QString(), false},
        {4, false, true, 12, QStringLiteral("12"), true},
    };
    Query q = source->query(QStringLiteral("SELECT Nr, Name FROM T WHERE ID = ?"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        q.run({Stored(c.id)});
        ASSERT_TRUE(q.next());
        const RowValue& nr = q[QStringLiteral("Nr")];
        EXPECT_EQ(nr.isNull(), c.isNull);
        EXPECT_EQ(nr.isInteger(), c.isInteger);
        EXPECT_EQ(nr.integer(), c.integer);
        EXPECT_EQ(nr.text(), c.text);
        EXPECT_EQ(q[QStringLiteral("Name")].usable(), c.usable);
        // A kept copy outlives the row.
        const Stored owned = nr.decoded();
        const Stored kept = nr.verbatim();
        q.finish();
        EXPECT_TRUE(kept.sameBytes(owned));
        EXPECT_EQ(kept.text(), c.text);
    }
    EXPECT_EQ(Stored(2.0).integer(), 2);
    EXPECT_EQ(Stored(2.5).integer(), std::nullopt);
    EXPECT_FALSE(Stored(QStringLiteral("7")) == Stored(7)); // another kind is another value
}

// A loader that reads a row straight from its statement gets the values a record set over the
// same rows hands out for columns of numbers and texts: the kind as stored, the text unchanged.
TEST_F(QueryTest, AStoredValueIsTheValueARecordSetHandsOut)
{
    const QString sql = QStringLiteral("SELECT ID, Nr, Name, Betrag FROM T ORDER BY ID");
    Recordset rs = source->openRecordset(sql);
    Query q = source->query(sql);
    int rows = 0;
    for (q.run(); q.next(); rs.moveNext(), ++rows) {
        ASSERT_FALSE(rs.eof());
        for (const char* name : {"ID", "Nr", "Name", "Betrag"}) {
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(rows + 1).arg(QLatin1String(name)).toStdString());
            const Stored stored = q[QLatin1String(name)];
            const Value expected = rs.field(QLatin1String(name));
            EXPECT_EQ(stored.value(), expected);
            EXPECT_EQ(stored.verbatim().value(), expected);
            EXPECT_EQ(stored.decoded().value(), expected);
        }
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rows, 4);
}

// A writer that gathers Values in rows stores exactly what a statement run with the same Values
// stores: the kind, the text's bytes, money as its real and a date as its days; an amount that
// would not read back exactly is refused by both.
TEST_F(QueryTest, ValuesGatheredInRowsAreStoredAsAStatementStoresThem)
{
    const Value values[] = {
        Value(42),
        Value(2.5),
        Value(QStringLiteral("Ärger  ")),
        Value(QString()),
        Value(),
        Value(Currency::fromRaw(123456)),
        Value(Currency::fromRaw(-5)),
        Value(SerialDate{45000.25}),
    };
    const QString insert = QStringLiteral("INSERT INTO T (ID, Nr) VALUES (?, ?)");
    target->execute(QStringLiteral("DELETE FROM T"));
    StoredRows rows;
    int id = 0;
    for (const Value& v : values) {
        target->execute(insert, {Value(++id), v});
        rows.startRow();
        rows.add(Value(++id));
        rows.add(v);
    }
    Query gathered = target->insertQuery(QStringLiteral("T"), {QStringLiteral("ID"), QStringLiteral("Nr")}, int(rows.size()));
    gathered.run(rows, 0, rows.size());
    while (gathered.next()) { }
    gathered.finish();
    const QStringList stored = storedRows(*target);
    ASSERT_EQ(stored.size(), 2 * qsizetype(std::size(values)));
    for (qsizetype i = 0; i < stored.size(); i += 2)
        EXPECT_EQ(stored[i + 1], stored[i]) << "value " << i / 2;
    EXPECT_EQ(stored[10].section(u' ', 0, 0), QStringLiteral("real:12.3456"));

    // Beyond 10^11 a double no longer holds every ten-thousandth.
    const Value inexact(Currency::fromRaw(9'000'000'000'000'000'001));
    try {
        target->execute(insert, {Value(++id), inexact});
        FAIL() << "a statement stored an amount rounded";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_MISMATCH);
    }
    try {
        StoredRows more;
        more.startRow();
        more.add(inexact);
        FAIL() << "rows took an amount rounded";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_MISMATCH);
    }
}

// Values bound one by one, many short texts among them: each parameter keeps its own text until
// the run, whatever the values after it, and a run with fewer values than parameters is refused.
TEST_F(QueryTest, ValuesBoundOneByOneArriveEachInItsParameter)
{
    constexpr int kTexts = 24;
    QStringList columns;
    for (int i = 0; i < kTexts + 4; ++i)
        columns << QStringLiteral("C%1").arg(i);
    target->executeScript(QStringLiteral("CREATE TABLE W (%1);").arg(columns.join(u',')));
    Query insert = target->insertQuery(QStringLiteral("W"), columns, 1);
    StoredRows tail;
    tail.startRow();
    tail.add(Value(QStringLiteral("Zeit")));
    tail.add(Value());
    const auto write = [&](int run) {
        insert.begin();
        for (int i = 0; i < kTexts; ++i)
            insert.bindText(QStringLiteral("t%1ä%2").arg(i).arg(run));
        insert.bindInteger(run);
        insert.bindMoney(Currency::fromRaw(123456));
        insert.bindAll(tail);
        insert.go();
        while (insert.next()) { }
    };
    write(1);
    write(2);
    Query read = target->query(QStringLiteral("SELECT * FROM W ORDER BY C%1").arg(kTexts));
    read.run();
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(read.next());
        for (int i = 0; i < kTexts; ++i)
            EXPECT_EQ(read.value(i).text(), QStringLiteral("t%1ä%2").arg(i).arg(run)) << "run " << run << ", text " << i;
        EXPECT_EQ(read.value(kTexts).integer(), run);
        EXPECT_EQ(read.value(kTexts + 1).number(), 12.3456);
        EXPECT_EQ(read.value(kTexts + 2).text(), QStringLiteral("Zeit"));
        EXPECT_TRUE(read.value(kTexts + 3).isNull());
    }
    EXPECT_FALSE(read.next());

    insert.begin().bindInteger(1);
    EXPECT_THROW(insert.go(), DbError);
}

TEST_F(QueryTest, AStatementIsKeptPerTextAndForgetsTheParametersOfItsLastRun)
{
    const QString sql = QStringLiteral("SELECT ID FROM T WHERE Name IS ?");
    source->query(sql);
    source->query(sql);
    EXPECT_EQ(statementsOf(*source, sql), 1) << "one statement lent again";
    const QStringList nr = {QStringLiteral("Nr")};
    source->insertQuery(QStringLiteral("T"), nr, 2);
    source->insertQuery(QStringLiteral("T"), nr, 2);
    source->insertQuery(QStringLiteral("T"), nr, 1);
    EXPECT_EQ(statementsOf(*source, QStringLiteral("INSERT INTO \"T\" (\"Nr\") VALUES (?), (?)")), 1);
    EXPECT_EQ(statementsOf(*source, QStringLiteral("INSERT INTO \"T\" (\"Nr\") VALUES (?)")), 1);

    Query first = source->query(sql);
    first.run({Stored(QStringLiteral("x"))});
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value(0).integer(), 4);
    first.finish();
    // A Null is left unbound: it must not find the text of the run before.
    first.run({Stored()});
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value(0).integer(), 3);
    first.finish();
}

// Run after run on one statement, with and without finish() and over a lending, each run finds
// what its own values ask for: no text, Null or number of a run before is left behind, whichever
// way the runs were bound.
TEST_F(QueryTest, EachRunOfAKeptStatementAsksWithItsOwnValues)
{
    const QString sql = QStringLiteral("SELECT group_concat(ID) FROM T WHERE Name = ? OR Nr = ?");
    struct Step {
        Stored name;
        Stored nr;
        bool finish;
        const char* ids;
    };
    const Stored none;
    const Stored x(QStringLiteral("x"));
    const Step steps[] = {
        {x, none, false, "4"},
        {none, none, false, ""},
        {x, Stored(std::int64_t(12)), false, "4"},
        {x, none, true, "4"},
        {x, none, false, "4"},
        {Stored(std::int64_t(12)), Stored(QStringLiteral("007")), false, "1"},
        {x, none, false, "4"},
        {Stored(QStringLiteral("Ärger  ")), x, false, "1"},
        {x, x, false, "4"},
        {Stored(QString()), Stored(QStringLiteral("")), false, ""},
    };
    for (int round = 0; round < 2; ++round) {
        Query q = source->query(sql); // the second round: the statement lent again
        for (const Step& s : steps) {
            q.run({s.name, s.nr});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).text(), QString::fromUtf8(s.ids)) << s.ids;
            if (s.finish)
                q.finish();
        }
        // Rows bound as a block leave a Null unset: the text of the run before must not stay.
        StoredRows rows;
        rows.startRow();
        rows.add(Stored());
        rows.add(Stored());
        q.run(rows, 0, 1);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).text(), QString());
        q.run({x, none});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).text(), QStringLiteral("4"));
        // A run bound value by value encodes its text where run() keeps the text it bound: the
        // next run, after the lending too, binds its text again.
        q.begin();
        q.bindText(u"zzz");
        q.bindNull();
        q.go();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).text(), QString());
    }
}

// A loop over a text that runs the same text inside (a lookup in a helper, say): each has a
// statement of its own, and the outer one goes on where it was.
TEST_F(QueryTest, TheSameTextRunInsideItsOwnLoopSeesEveryRow)
{
    const QString sql = QStringLiteral("SELECT ID FROM T WHERE ID <= ? ORDER BY ID");
    QStringList seen;
    {
        Query outer = source->query(sql);
        for (outer.run({Stored(3)}); outer.next();) {
            int inner = 0;
            Query q = source->query(sql);
            for (q.run({Stored(2)}); q.next();)
                ++inner;
            seen << QStringLiteral("%1:%2").arg(outer.value(0).integer().value_or(0)).arg(inner);
        }
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("1:2"), QStringLiteral("2:2"), QStringLiteral("3:2")}));
    EXPECT_EQ(statementsOf(*source, sql), 1) << "the second statement ended with its query";

    // A query moved on keeps its statement; the one it replaces goes back.
    Query a = source->query(sql);
    Query b = source->query(sql);
    EXPECT_EQ(statementsOf(*source, sql), 2);
    a = std::move(b);
    a.run({Stored(1)});
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.value(0).integer(), 1);
    EXPECT_EQ(statementsOf(*source, sql), 2); // one running, one waiting
}

// A value that is kept (in a variable, a list of parameters, a copy) owns its bytes: the next
// row does not change it. Only the in-row reader borrows, and it cannot be copied.
TEST_F(QueryTest, AValueKeptOverTheNextRowKeepsItsText)
{
    static_assert(!std::is_copy_constructible_v<RowValue> && !std::is_move_constructible_v<RowValue>);
    source->executeScript(QStringLiteral("INSERT INTO T VALUES (5, 'abc1', 'abc1', 1.5);"
                                         "INSERT INTO T VALUES (6, 'abc2', 'abc2', 2.5);"));
    Query q = source->query(QStringLiteral("SELECT Nr, Name, Betrag FROM T WHERE ID >= 5 ORDER BY ID"));
    q.run();
    ASSERT_TRUE(q.next());
    const Stored nr = q.value(0);
    const StoredList row = {q.value(1), q.value(2)};
    const Stored copy = row[0];
    const Stored kept = q.value(1).verbatim();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).text(), QStringLiteral("abc2"));
    for (const Stored* v : {&nr, &row[0], &copy, &kept})
        EXPECT_EQ(v->text(), QStringLiteral("abc1"));
    EXPECT_EQ(row[1].number(), 1.5);
    EXPECT_FALSE(q.value(1).sameBytes(kept));
    q.finish();
    EXPECT_EQ(kept.text(), QStringLiteral("abc1"));
    EXPECT_TRUE(kept.sameBytes(copy));
}

// A value is read from the current row only: before the first row, after the last and beyond
// the last column a read fails instead of giving Null. The reader is handed out by reference, so
// that no variable can hold one by value over the next row.
TEST_F(QueryTest, AValueIsReadOnlyFromTheCurrentRowAndAnExistingColumn)
{
    static_assert(std::is_same_v<decltype(std::declval<const Query&>().value(0)), const RowValue&>);
    static_assert(std::is_same_v<decltype(std::declval<const Query&>()[QString()]), const RowValue&>);
    Query q = source->query(QStringLiteral("SELECT Nr, Name FROM T WHERE ID <= 2 ORDER BY ID"));
    EXPECT_THROW(q.value(0), DbError) << "not run";
    q.run();
    EXPECT_THROW(q.value(0), DbError) << "before the first row";
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).text(), QStringLiteral("007"));
    for (int index : {-1, 2, 100})
        EXPECT_THROW(q.value(index), DbError) << index;
    ASSERT_TRUE(q.next());
    const RowValue& nr = q.value(0);
    const RowValue& name = q.value(1);
    EXPECT_EQ(nr.integer(), 9007199254740993);
    EXPECT_EQ(name.text(), QStringLiteral("   "));
    EXPECT_FALSE(q.next());
    EXPECT_THROW(q.value(0), DbError) << "after the last row";
    q.run();
    ASSERT_TRUE(q.next());
    q.finish();
    EXPECT_THROW(q.value(0), DbError) << "finished";
}

// A reference to a row's value kept over the next step of its query reads whatever the statement
// holds by then; the checked builds (debug, sanitizers) refuse that read instead, for every way
// the query moves on and every reader.
TEST_F(QueryTest, AValueKeptOverTheNextStepFailsOnReadInCheckedBuilds)
{
#if !VANTIKO_CHECKED_BUILD
    GTEST_SKIP() << "a value is checked against its row in debug and sanitizer builds only";
#endif
    using Move = void (*)(Query&);
    const std::pair<const char*, Move> moves[] = {
        {"the next row", [](Query& q) { ASSERT_TRUE(q.next()); }},
        {"the end",
         [](Query& q) {
             ASSERT_TRUE(q.next());
             ASSERT_FALSE(q.next());
         }},
        {"a new run", [](Query& q) { q.run(); }},
        {"a new bound run", [](Query& q) { q.begin().go(); }},
        {"finish", [](Query& q) { q.finish(); }},
    };
    using Read = void (*)(const RowValue&);
    const std::pair<const char*, Read> reads[] = {
        {"text", [](const RowValue& v) { (void)v.text(); }},
        {"integer", [](const RowValue& v) { (void)v.integer(); }},
        {"isNull", [](const RowValue& v) { (void)v.isNull(); }},
        {"value", [](const RowValue& v) { (void)v.value(); }},
        {"verbatim", [](const RowValue& v) { (void)v.verbatim(); }},
        {"sameBytes", [](const RowValue& v) { (void)v.sameBytes(Stored(7)); }},
        {"gathered",
         [](const RowValue& v) {
             StoredRows rows;
             rows.startRow();
             rows.add(v);
         }},
    };
    Query q = source->query(QStringLiteral("SELECT Nr FROM T WHERE ID <= 2 ORDER BY ID"));
    for (const auto& [moveName, move] : moves) {
        for (const auto& [readName, read] : reads) {
            SCOPED_TRACE(std::string(moveName) + ", " + readName);
            q.run();
            ASSERT_TRUE(q.next());
            const RowValue& kept = q.value(0);
            EXPECT_NO_THROW(read(kept)) << "on its own row";
            move(q);
            EXPECT_THROW(read(kept), DbError);
        }
    }
    q.run();
    ASSERT_TRUE(q.next());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).integer(), 9007199254740993) << "read anew on the current row";
}

// One row of one whole number.
StoredRows oneValue()
{
    StoredRows rows;
    rows.startRow();
    rows.add(Stored(1));
    return rows;
}

// A query moved into another is empty: every use of it fails with the database error instead of
// following a null statement, and so does binding a value before begin().
TEST_F(QueryTest, AMovedAwayQueryAndABindBeforeBeginFailWithTheDatabaseError)
{
    using Use = std::pair<const char*, void (*)(Query&)>;
    const std::vector<Use> binds = {
        {"bindNull", [](Query& q) { q.bindNull(); }},
        {"bindInteger", [](Query& q) { q.bindInteger(1); }},
        {"bindReal", [](Query& q) { q.bindReal(1.5); }},
        {"bindText", [](Query& q) { q.bindText(u"Ärger"); }},
    };
    std::vector<Use> uses = binds;
    uses.insert(uses.end(), {
                                {"run", [](Query& q) { q.run(); }},
                                {"run rows", [](Query& q) { q.run(oneValue(), 0, 1); }},
                                {"begin", [](Query& q) { q.begin(); }},
                                {"bindAll", [](Query& q) { q.bindAll(oneValue()); }},
                                {"go", [](Query& q) { q.go(); }},
                                {"next", [](Query& q) { q.next(); }},
                                {"exec", [](Query& q) { q.exec({Stored(1)}); }},
                                {"finish", [](Query& q) { q.finish(); }},
                                {"column", [](Query& q) { q.column(QStringLiteral("Name")); }},
                                {"columns", [](Query& q) { q.columns(QString(), {QStringLiteral("Name")}); }},
                                {"value", [](Query& q) { q.value(0); }},
                                {"sql", [](Query& q) { q.sql(); }},
                            });
    const QString sql = QStringLiteral("SELECT Name FROM T WHERE ID = ?");
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        Query from = source->query(sql);
        from.run({Stored(1)});
        ASSERT_TRUE(from.next());
        Query to = std::move(from);
        EXPECT_THROW(use(from), DbError);
        EXPECT_EQ(to.value(0).text(), QStringLiteral("Ärger  ")) << "the query it moved into reads on";
    }
    for (const bool fresh : {true, false}) {
        for (const auto& [name, use] : binds) {
            SCOPED_TRACE(std::string(name) + (fresh ? " on a fresh query" : " after a run"));
            Query q(*source, sql);
            if (!fresh)
                q.exec({Stored(1)});
            EXPECT_THROW(use(q), DbError);
        }
    }
}

// A statement handed out, finished or given back starts with no value bound and no place for a
// value before begin(): nothing bound for one run reaches another, be it the same query's next
// run or the next query of the kept text.
TEST_F(QueryTest, NoValueBoundForOneRunReachesAnother)
{
    const QString insert = QStringLiteral("INSERT INTO U (TID, Name) VALUES (?, ?)");
    struct Case {
        const char* what;
        void (*steps)(Database& db, const QString& sql);
        const char* rows; // what U holds afterwards
    };
    const Case cases[] = {
        {"a value bound before finish()",
         [](Database& db, const QString& sql) {
             Query q = db.query(sql);
             q.begin();
             q.bindText(u"first");
             q.finish();
             q.bindText(u"second");
             q.go();
             while (q.next()) { }
         },
         ""},
        {"a whole run before finish()",
         [](Database& db, const QString& sql) {
             Query q = db.query(sql);
             q.begin();
             q.bindInteger(1);
             q.bindText(u"run");
             q.go();
             while (q.next()) { }
             q.finish();
             q.go();
             while (q.next()) { }
         },
         "1:'run'"},
        {"a value bound by the kept text's previous query, which failed",
         [](Database& db, const QString& sql) {
             try {
                 Query previous = db.query(sql);
                 previous.begin();
                 previous.bindText(u"left by the previous user");
                 throw DbError(SQLITE_ERROR, QStringLiteral("failed"));
             } catch (const DbError&) {
             }
             Query q = db.query(sql);
             q.bindText(u"mine");
             q.go();
             while (q.next()) { }
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source->execute(QStringLiteral("DELETE FROM U"));
        EXPECT_THROW(c.steps(*source, insert), DbError);
        EXPECT_EQ(source->scalar(QStringLiteral("SELECT group_concat(quote(TID) || ':' || quote(Name)) FROM U")).toText(),
                  QString::fromUtf8(c.rows));
    }
    EXPECT_EQ(statementsOf(*source, insert), 1) << "each case ran on the one kept statement";
    // After begin(), all of the next run's values bind as before.
    Query q = source->query(insert);
    q.begin();
    q.bindInteger(2);
    q.bindText(u"mine");
    q.go();
    while (q.next()) { }
    EXPECT_EQ(source->scalar(QStringLiteral("SELECT group_concat(quote(TID) || ':' || quote(Name)) FROM U")).toText(),
              QStringLiteral("2:'mine'"));
}

// A value kept verbatim is bound as the engine holds it; a text the engine refuses there (longer
// than the target connection allows) fails with the engine's error instead of leaving the
// parameter as it was, whichever way the value is bound.
TEST_F(QueryTest, AKeptTextTheTargetRefusesGivesTheDatabaseError)
{
    source->execute(QStringLiteral("UPDATE T SET Name = ? WHERE ID = 4"), {Value(QString(200, u'x'))});
    Query read = source->query(QStringLiteral("SELECT Name FROM T WHERE ID = 4"));
    read.run();
    ASSERT_TRUE(read.next());
    const Stored kept = read.value(0).verbatim();
    StoredRows rows;
    rows.startRow();
    rows.add(Stored(9));
    rows.add(read.value(0));
    sqlite3_limit(target->handle(), SQLITE_LIMIT_LENGTH, 100);
    using Write = void (*)(Database&, const Stored&, const StoredRows&);
    const std::pair<const char*, Write> writes[] = {
        {"a list",
         [](Database& db, const Stored& v, const StoredRows&) {
             db.query(QStringLiteral("INSERT INTO U (ID, Name) VALUES (?, ?)")).exec({Stored(9), v});
         }},
        {"rows",
         [](Database& db, const Stored&, const StoredRows& r) {
             Query q = db.query(QStringLiteral("INSERT INTO U (ID, Name) VALUES (?, ?)"));
             q.run(r, 0, 1);
             while (q.next()) { }
         }},
        {"bound one by one",
         [](Database& db, const Stored&, const StoredRows& r) {
             Query q = db.query(QStringLiteral("INSERT INTO U (ID, Name) VALUES (?, ?)"));
             q.begin().bindAll(r);
             q.go();
             while (q.next()) { }
         }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        try {
            write(*target, kept, rows);
            ADD_FAILURE() << "the text was not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), SQLITE_TOOBIG);
        }
        EXPECT_EQ(target->scalar(QStringLiteral("SELECT count(*) FROM U")).toInteger(), 0);
    }
}

// A text bound after a shorter one on the same statement grows the buffer it is encoded into:
// the engine reads it from where it lies after growing, whichever way it was bound.
TEST_F(QueryTest, ALongTextAfterAShortOneIsBoundFromWhereItLies)
{
    const QStringList texts = {QStringLiteral("a"), QString(200, u'b'), QStringLiteral("cc"), QString(300, u'ä'),
                               QString(301, u'd')};
    Query byValue = target->query(QStringLiteral("INSERT INTO U (ID, Name) VALUES (?, ?)"));
    Query oneByOne = target->query(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, ?)"));
    for (int i = 0; i < int(texts.size()); ++i) {
        byValue.exec({Stored(i), Stored(texts[i])});
        oneByOne.begin();
        oneByOne.bindInteger(i);
        oneByOne.bindText(texts[i]);
        oneByOne.go();
        while (oneByOne.next()) { }
    }
    for (const char* table : {"U", "T"}) {
        Query read = target->query(QStringLiteral("SELECT Name FROM %1 ORDER BY ID").arg(QLatin1String(table)));
        QStringList back;
        for (read.run(); read.next();)
            back << read.value(0).text();
        EXPECT_EQ(back, texts) << table;
    }
}

// Every statement ends with its owner: when the last query and the database are gone, the file
// is closed (a statement left behind would keep the connection open).
TEST_F(QueryTest, NoStatementOutlivesTheUsersOfItsConnection)
{
    const QString path = dir.filePath(QStringLiteral("own.db"));
    auto openFiles = [&] { return openDescriptors(path); };
    std::shared_ptr<Database> db = Database::create(path);
    db->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT);"
                                     "INSERT INTO T VALUES (1, 'a'); INSERT INTO T VALUES (2, 'b');"));
    ASSERT_GT(openFiles(), 0);
    const QString sql = QStringLiteral("SELECT Name FROM T ORDER BY ID");
    std::optional<Query> last;
    {
        Query outer = db->query(sql);
        for (outer.run(); outer.next();) {
            Query inner = db->query(sql); // a statement of its own, finalised when it ends
            inner.run();
            ASSERT_TRUE(inner.next());
        }
        Query own(*db, sql); // not kept at all
        own.run();
        ASSERT_TRUE(own.next());
        EXPECT_THROW(db->query(QStringLiteral("SELECT Nirgends FROM T")), DbError);
        last = db->query(sql);
        last->run();
        ASSERT_TRUE(last->next());
    }
    EXPECT_EQ(statementsOf(*db, sql), 2) << "the one kept and the one of the last query";
    db.reset();
    EXPECT_GT(openFiles(), 0) << "the last query keeps its connection";
    EXPECT_EQ(last->value(0).text(), QStringLiteral("a"));
    last.reset();
    EXPECT_EQ(openFiles(), 0);
}

// A statement left unfinalised when its connection ends keeps the file open: a fault of the
// program. The checked builds stop on it; a plain build says so on stderr and keeps the file
// locked for as long as it may stay open (the lock file is never removed before the file closes).
TEST_F(QueryTest, AStatementLeftWhenItsConnectionEndsIsToldAndTheFileStaysLocked)
{
    const QString path = dir.filePath(QStringLiteral("held.db"));
    const QString lockFile = dataFileLockPath(path);
    const auto leaveOne = [&] {
        std::shared_ptr<Database> db = Database::create(path);
        db->holdLock(DataFileLock::take(path));
        sqlite3_stmt* left = nullptr;
        sqlite3_prepare_v2(db->handle(), "SELECT 'left'", -1, &left, nullptr);
        db.reset();
    };
#if VANTIKO_CHECKED_BUILD
    EXPECT_DEATH(leaveOne(), "held\\.db.*SELECT 'left'");
#else
    EXPECT_EXIT(
        {
            leaveOne();
            const bool open = openDescriptors(path) > 0;
            std::fprintf(stderr, "%s\n", open && QFile::exists(lockFile) ? "locked while open" : "lock gone or file closed");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "held\\.db.*SELECT 'left'(.|\n)*locked while open");
#endif
}

// A process that ends by exit() from inside its run (Qt ends it so when its display goes) never
// unwinds the frames running then: the record set, the query between its rows and the
// transaction they hold never end. Closed at exit all the same, the connection rolls the
// transaction back and closes its file, and only then its lock goes; nothing is told, and the
// checked builds do not stop.
std::shared_ptr<Database> heldByFramesAtExit;
QString heldAtExitPath;

TEST_F(QueryTest, AConnectionClosedAtExitLetsGoOfWhatFramesThatNeverReturnHold)
{
    heldAtExitPath = dir.filePath(QStringLiteral("frames.db"));
    Database::create(heldAtExitPath)
        ->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT);"
                                       "INSERT INTO T VALUES (1, 'a'), (2, 'b');"));
    EXPECT_EXIT(
        {
            heldByFramesAtExit = Database::open(heldAtExitPath);
            heldByFramesAtExit->holdLock(DataFileLock::take(heldAtExitPath));
            std::atexit([] {
                const bool lockedWhileOpen = QFile::exists(dataFileLockPath(heldAtExitPath));
                heldByFramesAtExit->closeAtExit();
                const bool closed = openDescriptors(heldAtExitPath) == 0;
                std::fprintf(stderr, "%s\n",
                             lockedWhileOpen && closed && !QFile::exists(dataFileLockPath(heldAtExitPath)) ? "closed, unlocked"
                                                                                                           : "still held");
            });
            Recordset rows = heldByFramesAtExit->openRecordset(QStringLiteral("SELECT * FROM T"));
            Query names = heldByFramesAtExit->query(QStringLiteral("SELECT Name FROM T ORDER BY ID"));
            names.run();
            Transaction save(*heldByFramesAtExit);
            heldByFramesAtExit->execute(QStringLiteral("INSERT INTO T VALUES (3, 'c')"));
            std::exit(names.next() && !rows.eof() ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "closed, unlocked");
    EXPECT_FALSE(QFile::exists(dataFileLockPath(heldAtExitPath)));
    EXPECT_EQ(Database::open(heldAtExitPath)->scalar(QStringLiteral("SELECT count(*) FROM T")).toInteger(), 2);
}

TEST_F(QueryTest, AWrongStatementFailsInsteadOfRunningInPart)
{
    struct Case {
        const char* what;
        QString sql;
        StoredList params;
    };
    const Case cases[] = {
        {"a second statement after the first", QStringLiteral("DELETE FROM U WHERE ID = 1; DELETE FROM T"), {}},
        {"a NUL in the text",
         QStringLiteral("DELETE FROM U WHERE ID = 1") + QChar(u'\0') + QStringLiteral("; DELETE FROM T"),
         {}},
        {"too few parameters", QStringLiteral("DELETE FROM U WHERE ID = ? OR ID = ?"), {Stored(1)}},
        {"no such table", QStringLiteral("DELETE FROM Nirgends"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(source->query(c.sql).exec(c.params), DbError);
    }
    EXPECT_EQ(source->scalar(QStringLiteral("SELECT count(*) FROM T")).toInteger(), 4);
    EXPECT_EQ(source->scalar(QStringLiteral("SELECT count(*) FROM U")).toInteger(), 2);
}

// Both kinds of reader resolve "alias.column" alike: the column of the table behind the alias,
// also in a parenthesised join and after an ORDER BY that names aliases again.
TEST_F(QueryTest, AliasDotColumnFindsTheColumnOfThatTable)
{
    struct Case {
        const char* sql;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT a.Name, b.Name FROM T a, U b WHERE a.ID = b.TID ORDER BY a.ID", "b.Name", "eins"},
        {"SELECT a.Name, b.Name FROM T a, U b WHERE a.ID = b.TID ORDER BY a.ID, b.ID", "b.Name", "eins"},
        {"SELECT a.Name, b.Name FROM (T a INNER JOIN U b ON a.ID = b.TID) ORDER BY a.ID", "a.Name", "Ärger  "},
        {"SELECT a.Name, b.Name FROM ((T AS a LEFT JOIN U AS b ON a.ID = b.TID)) ORDER BY a.ID", "B.name", "eins"},
        {"SELECT T.Name, U.Name FROM T INNER JOIN U ON T.ID = U.TID ORDER BY T.ID", "U.Name", "eins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromUtf8(c.sql);
        const QString name = QString::fromUtf8(c.name);
        Query q = source->query(sql);
        q.run();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q[name].text(), QString::fromUtf8(c.expected));
        q.finish();
        Recordset rs = source->openRecordset(sql);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(name).toText(), QString::fromUtf8(c.expected));
    }
    // Here a plain name the result holds twice is an error, not the first of them.
    Query q = source->query(QString::fromUtf8(cases[0].sql));
    EXPECT_THROW(q.column(QStringLiteral("Name")), DbError);
    EXPECT_THROW(q.column(QStringLiteral("c.Name")), DbError);
}

} // namespace

// Reading rows into records: the Yes/No rule of a stored column, and the loop every list loader
// follows (skip what fails the check, stop when no record can be made, keep what was read).
#include "core/base/record_fields.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <vector>

using platform::DbError;
using platform::Recordset;
using platform::Value;

namespace {

class RecordFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = data.db();
        db->execute(QStringLiteral("CREATE TABLE TZeilen (ID INTEGER PRIMARY KEY, Nr INTEGER, JaNein INTEGER)"));
        // 1 to 6; row 3 has no number.
        for (int id = 1; id <= 6; ++id)
            db->execute(QStringLiteral("INSERT INTO TZeilen (ID, Nr) VALUES (?, ?)"),
                        {Value(id), id == 3 ? Value() : Value(id * 10)});
    }
    Recordset rows() { return db->openRecordset(QStringLiteral("SELECT * FROM TZeilen ORDER BY ID")); }

    testsupport::TempDataFolder data{false};
    std::shared_ptr<platform::Database> db;
};

} // namespace

TEST_F(RecordFieldsTest, OnlyMinusOneInAYesNoColumnIsYes)
{
    struct Case {
        int id;
        Value stored;
        bool yes;
    };
    const Case cases[] = {{1, Value(-1), true}, {2, Value(0), false}, {3, Value(1), false}, {4, Value(), false}};
    for (const Case& c : cases)
        db->execute(QStringLiteral("UPDATE TZeilen SET JaNein = ? WHERE ID = ?"), {c.stored, Value(c.id)});
    Recordset rs = rows();
    for (const Case& c : cases) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(core::fieldYes(rs, QStringLiteral("JaNein")), c.yes) << "row " << c.id;
        rs.moveNext();
    }
}

TEST_F(RecordFieldsTest, ALoaderSkipsRowsThatFailTheCheckAndStopsWhenNoRecordCanBeMade)
{
    std::vector<int> stored;
    Recordset rs = rows();
    core::loadRows(
        rs, [](const Recordset& row) { return core::positiveNumber(row.field(QStringLiteral("Nr"))); },
        [&](int nr) {
            if (nr == 50) // no memory for the fifth
                return false;
            stored.push_back(nr);
            return true;
        });
    EXPECT_EQ(stored, (std::vector<int>{10, 20, 40}));
}

TEST_F(RecordFieldsTest, ADatabaseErrorEndsTheLoadingAndKeepsWhatWasRead)
{
    std::vector<int> stored;
    Recordset rs = rows();
    core::loadRows(rs, [&](const Recordset& row) {
        const int id = core::fieldInt(row, QStringLiteral("ID"));
        if (id == 4)
            throw DbError(10 /* SQLITE_IOERR */, QStringLiteral("SELECT * FROM TZeilen"));
        stored.push_back(id);
        return true;
    });
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 3}));

    // A set that could not be opened has no rows.
    Recordset closed;
    bool called = false;
    core::loadRows(closed, [&](const Recordset&) { return called = true; });
    EXPECT_FALSE(called);
}

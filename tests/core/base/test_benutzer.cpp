// The current user and the rights list: what is read, what clears the user, what is skipped.
#include "core/base/benutzer.h"
#include "core/base/database.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using platform::Value;
using testsupport::TempDataFolder;

namespace {

// Fills a temporary database with users 2 to 5, four rights and five assignments. User 1, which
// the tests read as Admin, is not inserted here; it is already in the temporary data.
class UserTest : public ::testing::Test {
protected:
    UserTest()
    {
        // Pointing the program's connection at the folder's database makes the readers under test
        // use these rows.
        DBK = data.db();
        data.exec(QStringLiteral(
            "INSERT INTO TBenutzer (BenutzerNr, Benutzer, Kennwort, BenutzerBeschreib, AdrNr, BBemerk, BAktKZ) "
            "VALUES (2, 'mk', 'geheim', 'Maria Kühn', 0, NULL, -1)"));
        data.exec(QStringLiteral("INSERT INTO TBenutzer (BenutzerNr, Benutzer, BenutzerBeschreib, AdrNr, BBemerk, BAktKZ) "
                                 "VALUES (3, 'ohne', NULL, 17, 'x', -1)"));
        data.exec(QStringLiteral("INSERT INTO TBenutzer (BenutzerNr, Benutzer, BenutzerBeschreib, AdrNr, BBemerk, BAktKZ) "
                                 "VALUES (4, 'alt', 'Ausgeschieden', 5, 'Notiz', 0)"));
        data.exec(QStringLiteral("INSERT INTO TBenutzer (BenutzerNr, Benutzer, BenutzerBeschreib, AdrNr, BBemerk, BAktKZ) "
                                 "VALUES (5, 'pw', 'Peter Wahl', 17, 'Notiz', -1)"));
        const std::pair<int, const char*> rights[] = {{1, "Preise"}, {2, nullptr}, {3, "Projekte"}, {4, "Drucken"}};
        for (const auto& [id, title] : rights)
            data.exec(QStringLiteral("INSERT INTO TBenutzerRechte (BRID, BRTitel) VALUES (?, ?)"),
                      {Value(id), title ? Value(title) : Value()});
        // User 1: four assignments, one to a right without title, one without a choice.
        const std::tuple<int, int, int, const char*> assigned[] = {{10, 1, 3, "Ja"},
                                                                   {11, 1, 2, "Ja"},
                                                                   {12, 1, 1, "Nein"},
                                                                   {13, 1, 4, nullptr},
                                                                   {14, 3, 1, "Ja"}};
        // Null choices are written as Null as well, so assignment 13 has a right but no choice.
        for (const auto& [brzid, user, right, choice] : assigned)
            data.exec(QStringLiteral("INSERT INTO TBenutzerRechteZuordnung (BRZID, BenutzerNr, BRID, BRZAuswahl) "
                                     "VALUES (?, ?, ?, ?)"),
                      {Value(brzid), Value(user), Value(right), choice ? Value(choice) : Value()});
    }
    // The rights list and the global user are cleared so they do not carry over into the next
    // test. The connection is dropped in the destructor's body, before the `data` member it points
    // into is destroyed.
    ~UserTest() override
    {
        core::userRights().clear();
        Init_BenutzerSet(BenutzerSet);
        DBK.reset();
    }
    // Renders each right as "title=choice" in list order, so order and contents can be compared in
    // one step.
    QStringList rights()
    {
        QStringList out;
        for (const TBenutzerRechteTabelleSet& r : core::userRights())
            out << r.rsBRTitel + u'=' + r.rsBRZAuswahl;
        return out;
    }

    TempDataFolder data;
};

} // namespace

TEST_F(UserTest, UserOneIsReadWithHisRights)
{
    EXPECT_TRUE(Read_BenutzerByBenutzerNrStr(QStringLiteral("1"), BenutzerSet));
    EXPECT_EQ(BenutzerSet.rliBEID, 1);
    EXPECT_EQ(BenutzerSet.rsBEID, QStringLiteral("1"));
    EXPECT_EQ(BenutzerSet.rsBEKennung, QStringLiteral("Admin"));
    EXPECT_EQ(BenutzerSet.rsBEName, QStringLiteral("Administrator"));
    // Reading the user does not check the password, so the password flag stays false.
    EXPECT_FALSE(BenutzerSet.rbKennwortOK);
    // The rows without title or choice are skipped; the others keep the query's order.
    EXPECT_EQ(rights(), (QStringList{QStringLiteral("Projekte=Ja"), QStringLiteral("Preise=Nein")}));
    // The head of the list is assignment 10, with its right id held as text and the user's login
    // and name copied in.
    const TBenutzerRechteTabelleSet& r = *FirstBRZS;
    EXPECT_EQ(r.rliBRZID, 10);
    EXPECT_EQ(r.rsBRID, QStringLiteral("3"));
    EXPECT_EQ(r.rsBEKennung, QStringLiteral("Admin"));
    EXPECT_EQ(r.rsBEName, QStringLiteral("Administrator"));
}

TEST_F(UserTest, WhatTheReaderTakesAndWhatClearsTheUser)
{
    struct Case {
        const char* number;
        bool read;
        int id;
        const char* name;
        int address;
        const char* addressText;
        const char* remark;
    };
    // Worked cases: address 0 gives the number 0 and an empty text, while 17 gives "17". " 5 " is
    // read despite its blanks. "1 OR 1=1" finds no user.
    const Case cases[] = {
        {"2", true, 2, "Maria Kühn", 0, "", ""}, // address 0 and a Null remark: read all the same
        {" 5 ", true, 5, "Peter Wahl", 17, "17", "Notiz"},
        {"3", false, 0, "", 0, "", ""}, // Null description
        {"4", false, 0, "", 0, "", ""}, // inactive
        {"9", false, 0, "", 0, "", ""},
        {"", false, 0, "", 0, "", ""},
        {"1 OR 1=1", false, 0, "", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The record is prefilled with a name, so the failing cases show that a failed read clears
        // it rather than leaving it as it was.
        TBenutzerSet user;
        user.rsBEName = QStringLiteral("vorher");
        EXPECT_EQ(Read_BenutzerByBenutzerNrStr(QString::fromUtf8(c.number), user), c.read);
        EXPECT_EQ(user.rliBEID, c.id);
        EXPECT_EQ(user.rsBEName, QString::fromUtf8(c.name));
        EXPECT_EQ(user.rliBEADRID, c.address);
        EXPECT_EQ(user.rsBEADRID, QString::fromUtf8(c.addressText));
        EXPECT_EQ(user.rasBEBemerkung, QString::fromUtf8(c.remark));
    }
}

TEST_F(UserTest, RightsAlwaysBelongToTheCurrentUser)
{
    ASSERT_TRUE(Read_BenutzerByBenutzerNrStr(QStringLiteral("1"), BenutzerSet));
    // Another user into another record: the list is read again for user 1.
    TBenutzerSet other;
    // Reading another user into a separate record still rebuilds the list for user 1, the one held
    // in `BenutzerSet`. That is why user 1's two rights are counted.
    ASSERT_TRUE(Read_BenutzerByBenutzerNrStr(QStringLiteral("2"), other));
    EXPECT_EQ(rights().size(), 2);

    // User 3 has a right but no description: no user, and the list is not read for him.
    EXPECT_FALSE(Read_BenutzerByBenutzerNrStr(QStringLiteral("3"), BenutzerSet));
    EXPECT_EQ(BenutzerSet.rliBEID, 0);
    EXPECT_EQ(rights().size(), 2);
    // Read explicitly for the now-cleared user, the list comes back empty, and user 3's assignment
    // is not in it.
    Read_BenutzerRechteZuordnungSet();
    EXPECT_TRUE(rights().isEmpty());
}

TEST_F(UserTest, NoDatabaseLeavesTheUserCleared)
{
    // Without a connection the read fails and still clears the global user.
    DBK.reset();
    EXPECT_FALSE(Read_BenutzerByBenutzerNrStr(QStringLiteral("1"), BenutzerSet));
    EXPECT_EQ(BenutzerSet.rliBEID, 0);
    EXPECT_TRUE(BenutzerSet.rsBEKennung.isEmpty());
}

// The company and customer readers of the printout, with their communication entries; the
// address block both parties share, and the maker's own row of each.
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/party_columns.h"
#include "core/party_records.h"
#include "core/projekt_records.h"
#include "platform/dialogs.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using platform::Value;
using testsupport::TempDataFolder;

namespace {

// Each test gets its own data folder with the demo rows. SetUp hands its connection to the global
// DBK. TearDown drops the connection and clears the global project, customer and company records,
// so nothing read in one test is seen by the next.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override { DBK = data.db(); }
    void TearDown() override
    {
        DBK.reset();
        Init_TProjekt(VProjekt);
        Init_TKundeSet(VKunde);
        Init_TFirmaSet(VFirma);
    }
    // Setting 5 is the "Default Firma" id that Read_Firma follows.
    void setDefaultFirma(const Value& value)
    {
        data.exec(QStringLiteral("UPDATE TDefinition SET DWert = ? WHERE DID = 5"), {value});
    }
    // KomAktKZ -1 marks an entry active; pass 0 for an inactive one.
    void addEntry(int komID, int lfdNr, int art, const char* nr, int aktKZ = -1)
    {
        data.exec(QStringLiteral("INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomAktKZ) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {Value(komID), Value(lfdNr), Value(art), Value(nr), Value(aktKZ)});
    }

    TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    // Declared after dialogs, so it is built after the scripted dialogs exist and undone before
    // they are destroyed.
    platform::ScopedDialogs installed{dialogs};
};

TEST_F(RecordsTest, DefaultCompanyWithItsEntries)
{
    // Demo: "Default Firma" is 2, group 2 holds telephone, fax and e-mail.
    Read_Firma();
    EXPECT_EQ(VFirma.VFName1, QStringLiteral("Lichtwerk Nord GmbH"));
    EXPECT_EQ(VFirma.VFOrt, QStringLiteral("Hamburg"));
    // A Null column is read as an empty text.
    EXPECT_TRUE(VFirma.VFName3.isEmpty()); // Null
    EXPECT_EQ(VFirma.VKomID, 2);
    EXPECT_EQ(VFirma.VKomIDStr, QStringLiteral("2"));
    EXPECT_EQ(VFirma.VTelefon, QStringLiteral("+49 40 5550 120"));
    EXPECT_EQ(VFirma.VFax, QStringLiteral("+49 40 5550 129"));
    EXPECT_EQ(VFirma.VeMail, QStringLiteral("vertrieb@lichtwerk-nord.example"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RecordsTest, NoCompanyLeavesTheRecordCleared)
{
    struct Case {
        const char* name;
        Value value;
        bool deleteRow;
    };
    // Each case breaks the way from the setting to the company at a different step: a value that
    // is no number, an inactive company, an id no company has, and no setting row at all.
    const Case cases[] = {
        {"not a number", Value("zwei"), false},
        {"inactive company", Value("2"), false},
        {"no company of that id", Value("77"), false},
        {"setting missing", Value("2"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDefaultFirma(c.value);
        if (QLatin1String(c.name) == QLatin1String("inactive company"))
            data.exec(QStringLiteral("UPDATE TFirma SET FAktKZ = 0 WHERE FID = 2"));
        if (c.deleteRow)
            data.exec(QStringLiteral("DELETE FROM TDefinition WHERE DID = 5"));
        // Both fields are preset, so the checks prove the reader clears them rather than leaving
        // them untouched.
        VFirma.VFName1 = QStringLiteral("old");
        VFirma.VTelefon = QStringLiteral("old");
        Read_Firma();
        EXPECT_TRUE(VFirma.VFName1.isEmpty());
        EXPECT_TRUE(VFirma.VTelefon.isEmpty());
        EXPECT_TRUE(VFirma.VKomIDStr.isEmpty());
        // Company 2 is made active again after each case, so that only the one case deactivating
        // it sees it inactive.
        data.exec(QStringLiteral("UPDATE TFirma SET FAktKZ = -1 WHERE FID = 2"));
    }
}

TEST_F(RecordsTest, CustomerOfTheOpenProject)
{
    // The module-level hand-over text is not what the reader uses.
    VProjekt.VKDIDStr = QStringLiteral("2 ");
    Read_Kunde();
    EXPECT_EQ(VKunde.VKDName1, QStringLiteral("O'Neil"));
    // The type is kept both as a number and as its text.
    EXPECT_EQ(VKunde.VKDTyp, 1);
    EXPECT_EQ(VKunde.VKDTypStr, QStringLiteral("1"));
    EXPECT_EQ(VKunde.VKomIDStr, QStringLiteral("3"));
    EXPECT_EQ(VKunde.VTelefon, QStringLiteral("+353 1 555 0142"));
    EXPECT_TRUE(VKunde.VFax.isEmpty());
    EXPECT_EQ(VKunde.VeMail, QStringLiteral("p.oneil@oneil-electrical.example"));
}

TEST_F(RecordsTest, NoCustomerGivesAClearedRecord)
{
    // No id: no query at all (without a database a query would report an error).
    DBK.reset();
    // An empty id, "0" and "0" with blanks all count as no customer; DBK is reset first, so any
    // query would fail and show a dialog.
    for (const char* id : {"", "0", "0  "}) {
        SCOPED_TRACE(id);
        VKunde.VKDName1 = QStringLiteral("old");
        VProjekt.VKDIDStr = QString::fromUtf8(id);
        Read_Kunde();
        EXPECT_TRUE(VKunde.VKDName1.isEmpty());
        EXPECT_TRUE(VKunde.VKDTypStr.isEmpty());
    }
    EXPECT_TRUE(dialogs.shown.empty());

    DBK = data.db();
    data.exec(QStringLiteral("UPDATE TKunden SET KDAktKZ = 0 WHERE KDID = 3"));
    // An inactive customer, an unknown id, a list and a non-number each leave the record cleared,
    // again without any dialog.
    for (const char* id : {"3", "99", "2;1", "x"}) {
        SCOPED_TRACE(id);
        VProjekt.VKDIDStr = QString::fromUtf8(id);
        Read_Kunde();
        EXPECT_TRUE(VKunde.VKDName1.isEmpty());
        EXPECT_TRUE(VKunde.VTelefon.isEmpty());
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RecordsTest, CommunicationEntries)
{
    // Customer 4 has no communication group.
    VProjekt.VKDIDStr = QStringLiteral("4");
    Read_Kunde();
    EXPECT_EQ(VKunde.VKDName1, QStringLiteral("Ärztehaus am Markt GbR"));
    EXPECT_EQ(VKunde.VKomID, 0);
    // A missing group is read as 0 with the text "0", unlike a cleared record, whose id text is
    // empty.
    EXPECT_EQ(VKunde.VKomIDStr, QStringLiteral("0"));
    EXPECT_TRUE(VKunde.VTelefon.isEmpty());
    EXPECT_TRUE(VKunde.VFax.isEmpty());
    EXPECT_TRUE(VKunde.VeMail.isEmpty());

    // Customer 3, group 4: one telephone (1). A second one with a higher number wins, one
    // with a lower number added later does not; Internet and inactive entries are never read.
    addEntry(4, 3, 1, "+49 89 5550 399");
    addEntry(4, 0, 1, "+49 89 5550 300");
    addEntry(4, 2, 4, "www.mueller.example");
    // Kind 3 is an e-mail entry, but because KomAktKZ is 0 the e-mail field stays empty.
    addEntry(4, 4, 3, "alt@mueller.example", 0);
    VProjekt.VKDIDStr = QStringLiteral("3");
    Read_Kunde();
    EXPECT_EQ(VKunde.VTelefon, QStringLiteral("+49 89 5550 399"));
    EXPECT_TRUE(VKunde.VFax.isEmpty());
    EXPECT_TRUE(VKunde.VeMail.isEmpty());
}

// Member pointers let one table check the same column in both records. Each text is the column's
// own name repeated and cut to 75 characters, longer than the largest capacity of 60. For example,
// "PLZ" becomes "PLZPLZ…", and it must come back as its first 20 characters, so a value landing in
// the wrong field also fails.
TEST_F(RecordsTest, EachAddressColumnIsReadIntoItsFieldCutToItsCapacity)
{
    struct Case {
        const char* column; // after the party's prefix
        int capacity;
        QString TKundeSet::*customer;
        QString TFirmaSet::*company;
    };
    const Case cases[] = {
        {"Name1", 60, &TKundeSet::VKDName1, &TFirmaSet::VFName1},
        {"Name2", 60, &TKundeSet::VKDName2, &TFirmaSet::VFName2},
        {"Name3", 60, &TKundeSet::VKDName3, &TFirmaSet::VFName3},
        {"Name4", 60, &TKundeSet::VKDName4, &TFirmaSet::VFName4},
        {"Strasse", 60, &TKundeSet::VKDStrasse, &TFirmaSet::VFStrasse},
        {"PLZ", 20, &TKundeSet::VKDPLZ, &TFirmaSet::VFPLZ},
        {"Postfach", 60, &TKundeSet::VKDPostfach, &TFirmaSet::VFPostfach},
        {"PFPLZ", 20, &TKundeSet::VKDPFPLZ, &TFirmaSet::VFPFPLZ},
        {"Land", 30, &TKundeSet::VKDLand, &TFirmaSet::VFLand},
        {"Ort", 60, &TKundeSet::VKDOrt, &TFirmaSet::VFOrt},
    };
    // A text of its own, longer than any capacity, in every column of customer 3 and company 2.
    const auto text = [](const Case& c) { return QString::fromLatin1(c.column).repeated(80).left(75); };
    for (const Case& c : cases) {
        // The column names are built from the party prefix, KD for customers and F for companies.
        data.exec(QStringLiteral("UPDATE TKunden SET KD%1=? WHERE KDID=3").arg(QLatin1String(c.column)), {Value(text(c))});
        data.exec(QStringLiteral("UPDATE TFirma SET F%1=? WHERE FID=2").arg(QLatin1String(c.column)), {Value(text(c))});
    }
    VProjekt.VKDIDStr = QStringLiteral("3");
    Read_Kunde();
    Read_Firma();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(VKunde.*c.customer, text(c).left(c.capacity));
        EXPECT_EQ(VFirma.*c.company, text(c).left(c.capacity));
    }
}

TEST_F(RecordsTest, TheMakersRowIsFoundByThePrefixesOfItsNameAndTown)
{
    struct Case {
        const char* name1;
        const char* ort;
        bool maker;
    };
    // Only name and town starting with "Halvex Didirezu" and "Orlanfeld", ignoring letter case,
    // mark the maker. A longer leading text, a shorter name or a Null town does not.
    const Case cases[] = {
        {"Halvex Didirezu GmbH", "Orlanfeld", true},
        {"halvex didirezu kg", "ORLANFELD-Süd", true}, // as the database compares text
        {"XYZ Halvex Didirezu", "Orlanfeld", false},
        {"Halvex Didirezu GmbH", "Bad Orlanfeld", false},
        {"Halvex Didirez", "Orlanfeld", false},
        {"Halvex Didirezu GmbH", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name1);
        const Value ort = c.ort ? Value(QString::fromUtf8(c.ort)) : Value();
        // Row 1 of both tables is overwritten with each case. An expected count of 0 therefore
        // also requires that no other demo row matches.
        data.exec(QStringLiteral("UPDATE TKunden SET KDName1=?, KDOrt=? WHERE KDID=1"),
                  {Value(QString::fromUtf8(c.name1)), ort});
        data.exec(QStringLiteral("UPDATE TFirma SET FName1=?, FOrt=? WHERE FID=1"), {Value(QString::fromUtf8(c.name1)), ort});
        const Value expected(c.maker ? 1 : 0);
        EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden WHERE ")
                              + core::makerRowCondition(QLatin1String(core::kCustomerPrefix))),
                  expected);
        // The company table is given an alias, and the alias in front of the prefix is accepted by
        // the condition.
        EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT COUNT(*) FROM TFirma c WHERE ")
                              + core::makerRowCondition(QStringLiteral("c.") + QLatin1String(core::kCompanyPrefix))),
                  expected);
    }
}

// Each field set before the call must come back at its empty or zero value.
TEST(RecordInit, ClearsEveryField)
{
    TProjektSet p;
    p.VPID = 3;
    p.VPName1 = QStringLiteral("x");
    p.VPDatum = platform::SerialDate{45000};
    Init_TProjekt(p);
    EXPECT_EQ(p.VPID, 0);
    EXPECT_TRUE(p.VPName1.isEmpty());
    EXPECT_EQ(p.VPDatum.days, 0); // the zero date 30.12.1899

    TSeiteSet seite;
    seite.RandOben = 20;
    seite.LogoDef = QStringLiteral("logo.bmp");
    Init_TSeite(seite);
    EXPECT_EQ(seite.RandOben, 0);
    EXPECT_TRUE(seite.LogoDef.isEmpty());
}

} // namespace

// The own-company form without widgets: the company "Default Firma" names, the maker's row
// never shown, changed or deleted, the default written to the database before memory.
#include "admin_fixture.h"

#include "administration/einstellung.h"
#include "administration/firma.h"

using namespace administration;
using platform::Value;

namespace {

class FirmaTest : public admintest::AdminTest {
protected:
    // The mask set is chosen by its name, and the communication kinds read here are handed to
    // every read and save, so both use the same kinds.
    FirmaTest()
    {
        Get_MaskSetByBez(QStringLiteral("Firma bearbeiten"));
        kinds = Lese_Kommunikationsarten(db());
    }
    CompanyEdits open(CompanyRead expected = CompanyRead::Read)
    {
        CompanyEdits e;
        // Every open checks how the read ended; tests that expect the maker's row, a missing
        // default or no setting pass that outcome.
        EXPECT_EQ(Lese_Firma(db(), e, kinds), expected);
        return e;
    }
    // The default in memory and in the database.
    QString memoryDefault()
    {
        TDefinitionSet d;
        // "<missing>" stands for a default absent from memory, so its absence can be compared like
        // a value.
        return Get_DefinitionSetWertByBez(kDefaultCompany, d) ? d.WDWert : QStringLiteral("<missing>");
    }
    Value storedDefault() { return scalar(QStringLiteral("SELECT DWert FROM TDefinition WHERE DID=5")); }
    void setDefault(const QString& fid)
    {
        // The default is written to the database and then reloaded, so memory and database agree
        // before the form opens.
        data.exec(QStringLiteral("UPDATE TDefinition SET DWert=? WHERE DID=5"), {Value(fid)});
        Read_DefinitionSet();
    }
    Value column(int fid, const char* name)
    {
        return scalar(QStringLiteral("SELECT %1 FROM TFirma WHERE FID=?").arg(QLatin1String(name)), {Value(fid)});
    }
    CompanySave save(const CompanyEdits& e) { return Speichere_Firma(db(), e, kinds, ActMS); }
    KomArten kinds;
};

TEST_F(FirmaTest, ReadsTheDefaultCompanyAndSavesWithoutStampsWhenUnchanged)
{
    // FName3 and FBem are filled so that the save below can show it clears lines the form does not
    // show.
    data.exec(QStringLiteral("UPDATE TFirma SET FName3='Zeile 3', FBem='Notiz' WHERE FID=2"));
    CompanyEdits e = open();
    EXPECT_EQ(e.name1, QStringLiteral("Lichtwerk Nord GmbH"));
    EXPECT_EQ(e.ort, QStringLiteral("Hamburg"));
    EXPECT_EQ(VFIDStr, QStringLiteral("2"));
    EXPECT_FALSE(companyChanged(e));
    // Only an entry changed: a change all the same.
    CompanyEdits entryOnly = e;
    entryOnly.kom.fax = QStringLiteral("040 555 0199");
    EXPECT_TRUE(companyChanged(entryOnly));

    // Saving an unchanged company writes no change date.
    ASSERT_EQ(save(e), CompanySave::Saved);
    EXPECT_TRUE(column(2, "FAendDatum").isNull());
    // The lines this form does not show are cleared by every save.
    EXPECT_TRUE(column(2, "FName3").isNull());
    EXPECT_TRUE(column(2, "FBem").isNull());
    // A change only to a communication entry writes the new number but still sets no change date
    // on the company row.
    ASSERT_EQ(save(entryOnly), CompanySave::Saved);
    EXPECT_TRUE(column(2, "FAendDatum").isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT KomNr FROM TKommunikation WHERE KomID=2 AND KomNrArt=? AND KomAktKZ=-1"),
                     {Value(kinds.fax.toLongLong())}),
              Value(QStringLiteral("040 555 0199")));

    // Surrounding blanks are kept as typed, and a changed name sets the change date.
    e.name1 = QStringLiteral("  Lichtwerk Nord  ");
    ASSERT_EQ(save(e), CompanySave::Saved);
    EXPECT_EQ(column(2, "FName1"), Value(QStringLiteral("  Lichtwerk Nord  ")));
    EXPECT_FALSE(column(2, "FAendDatum").isNull());
    // A name of blanks only counts as missing; the save is refused and the message box is shown.
    e.name1 = QStringLiteral("   ");
    EXPECT_EQ(save(e), CompanySave::MissingName);
    EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Bitte geben Sie den Namen der Firma ein!"));
}

TEST_F(FirmaTest, MakersRowOpensEmptyAndASaveAddsTheNewDefault)
{
    // Default 1 points at the maker's row, which the form opens empty and without a company key.
    setDefault(QStringLiteral("1"));
    CompanyEdits e = open(CompanyRead::Maker);
    EXPECT_EQ(e.name1, QString());
    EXPECT_EQ(VFIDStr, QString());
    e.name1 = QStringLiteral("Leuchten Süd KG");
    e.ort = QStringLiteral("München");
    e.kom.telefon = QStringLiteral("089 555 0100");
    // The save creates a new row, key 3, and makes it the default both in memory and in the
    // database.
    ASSERT_EQ(save(e), CompanySave::Saved);
    EXPECT_EQ(VFIDStr, QStringLiteral("3"));
    EXPECT_EQ(column(3, "FName1"), Value(QStringLiteral("Leuchten Süd KG")));
    EXPECT_FALSE(column(3, "FErfDatum").isNull());
    EXPECT_EQ(memoryDefault(), QStringLiteral("3"));
    EXPECT_EQ(storedDefault(), Value(QStringLiteral("3")));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT DAendDatum FROM TDefinition WHERE DID=5")).isNull());
    // The maker's row is untouched.
    EXPECT_EQ(column(1, "FName1"), Value(QStringLiteral("Halvex Didirezu GmbH")));
    EXPECT_TRUE(column(1, "FAendDatum").isNull());
}

TEST_F(FirmaTest, MakersRowIsRecognisedBySubstringWhenReadAndByPrefixWhenDeleted)
{
    struct Case {
        const char* name1;
        const char* ort;
        bool makerWhenRead;
    };
    const Case cases[] = {
        {"Halvex Didirezu GmbH", "Orlanfeld", true},
        {"XYZ Halvex Didirezu", "Bad Orlanfeld", true},
        {"halvex didirezu gmbh", "orlanfeld", false},
        {"Halvex Didirezu GmbH", "Hamburg", false},
    };
    for (const Case& c : cases) {
        // The check is case-sensitive and looks for the maker's name and place inside the given
        // texts, so "Bad Orlanfeld" still matches while the lower-case spelling does not.
        EXPECT_EQ(isMakerCompany(Value(QString::fromUtf8(c.name1)), Value(QString::fromUtf8(c.ort))), c.makerWhenRead)
            << c.name1;
    }
    EXPECT_FALSE(isMakerCompany(Value(), Value(QStringLiteral("Orlanfeld"))));

    // A lower-case spelling is shown and edited, but the delete takes it for the maker's row.
    data.exec(
        QStringLiteral("INSERT INTO TFirma (FID, FName1, FOrt, FAktKZ) VALUES (11, 'halvex didirezu kg', 'orlanfeld', -1)"));
    setDefault(QStringLiteral("11"));
    CompanyEdits e = open();
    EXPECT_EQ(e.name1, QStringLiteral("halvex didirezu kg"));
    // Old dialogs are cleared so that only what the delete shows is left.
    dialogs.shown.clear();
    deleteCompany(db(), e);
    // The lower-case row is still there after the delete.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TFirma WHERE FID=11")), Value(1));

    // A name holding the maker's name after other text opens empty.
    data.exec(
        QStringLiteral("INSERT INTO TFirma (FID, FName1, FOrt, FAktKZ) VALUES (12, 'XYZ Halvex Didirezu', 'Orlanfeld', -1)"));
    setDefault(QStringLiteral("12"));
    open(CompanyRead::Maker);
}

TEST_F(FirmaTest, DeleteTakesTheActiveEntriesAndResetsTheDefaultToTheMaker)
{
    // An inactive entry (KomAktKZ 0) for the company; the delete must leave it alone.
    data.exec(
        QStringLiteral("INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomAktKZ) VALUES (2, 9, 1, 'alt', 0)"));
    CompanyEdits e = open();
    deleteCompany(db(), e);
    EXPECT_EQ(e.name1, QString());
    EXPECT_EQ(VFIDStr, QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TFirma WHERE FID=2")), Value(0));
    // Active entries are gone while the inactive one is kept, so a count of 1 remains.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKommunikation WHERE KomID=2 AND KomAktKZ=-1")), Value(0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKommunikation WHERE KomID=2")), Value(1));
    EXPECT_EQ(memoryDefault(), QStringLiteral("1"));
    EXPECT_EQ(storedDefault(), Value(QStringLiteral("1")));
    EXPECT_EQ(column(1, "FName1"), Value(QStringLiteral("Halvex Didirezu GmbH")));

    // On an empty form only the default is reset.
    setDefault(QStringLiteral("2"));
    const Value companies = scalar(QStringLiteral("SELECT COUNT(*) FROM TFirma"));
    // The form was emptied by the first delete, so this call deletes no company and only sets the
    // default back to 1.
    deleteCompany(db(), e);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TFirma")), companies);
    EXPECT_EQ(storedDefault(), Value(QStringLiteral("1")));
}

TEST_F(FirmaTest, AFailedWriteOfTheDefaultLeavesMemoryAndTheCompanyAsTheyWere)
{
    setDefault(QStringLiteral("1"));
    CompanyEdits e = open(CompanyRead::Maker);
    // From here every update of TDefinition fails, so writing the new default throws.
    data.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON TDefinition BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    e.name1 = QStringLiteral("Leuchten Süd KG");
    EXPECT_THROW(save(e), platform::DbError);
    EXPECT_EQ(memoryDefault(), QStringLiteral("1"));
    EXPECT_EQ(storedDefault(), Value(QStringLiteral("1")));
    // Still two companies: the new company's row did not remain after the failed write of the
    // default.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TFirma")), Value(2));
    EXPECT_THROW(deleteCompany(db(), e), platform::DbError);
    EXPECT_EQ(memoryDefault(), QStringLiteral("1"));
}

TEST_F(FirmaTest, MissingOrBadDefault)
{
    // A default naming no active company, or no whole number: the box and an empty form.
    for (const char* key : {"99", "2 or 1=1"}) {
        setDefault(QString::fromUtf8(key));
        dialogs.shown.clear();
        const CompanyEdits e = open(CompanyRead::NotFound);
        EXPECT_EQ(e.name1, QString());
        ASSERT_EQ(dialogs.shown.size(), 1u) << key;
        EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" F E H L E R "));
        EXPECT_EQ(dialogs.shown[0].text, kCompanyNotFound);
    }
    // Without the setting the form opens empty and a save records no default.
    data.exec(QStringLiteral("DELETE FROM TDefinition WHERE DID=5"));
    Read_DefinitionSet();
    CompanyEdits e = open(CompanyRead::Empty);
    e.name1 = QStringLiteral("Neu");
    ASSERT_EQ(save(e), CompanySave::Saved);
    EXPECT_EQ(memoryDefault(), QStringLiteral("<missing>"));
    // The save leaves memory and the table without a default.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TDefinition WHERE DTitel=5")), Value(0));
}

} // namespace

// The environment settings without widgets: what is shown, what a save writes (only changed
// settings that exist, the database before memory), the check of typed numbers, and the
// language taking effect at the next start.
#include "admin_fixture.h"

#include "administration/vorgabewerte.h"

using namespace administration;
using platform::Value;

namespace {

// Fixture for the settings logic without widgets. The helpers address a setting by its type title
// through TDefinitionsArt (DAID matches DTitel). store() and remove() reload the definitions into
// memory afterwards, so database and memory start each check in step.
class VorgabeTest : public admintest::AdminTest {
protected:
    // Reads the database value, not the in-memory one, so a test can tell a write from a change
    // held only in memory.
    Value stored(const char* title)
    {
        return scalar(QStringLiteral("SELECT d.DWert FROM TDefinition d JOIN TDefinitionsArt a ON a.DAID=d.DTitel "
                                     "WHERE a.DATitel=?"),
                      {Value(QString::fromUtf8(title))});
    }
    void store(const char* title, const QString& value)
    {
        data.exec(QStringLiteral(
                      "UPDATE TDefinition SET DWert=? WHERE DTitel=(SELECT DAID FROM TDefinitionsArt WHERE DATitel=?)"),
                  {Value(value), Value(QString::fromUtf8(title))});
        // Without this reload, memory() would still return the old value.
        Read_DefinitionSet();
    }
    void remove(const char* title)
    {
        data.exec(QStringLiteral("DELETE FROM TDefinition WHERE DTitel=(SELECT DAID FROM TDefinitionsArt WHERE DATitel=?)"),
                  {Value(QString::fromUtf8(title))});
        Read_DefinitionSet();
    }
    // Returns the in-memory value, or "<missing>" when no loaded setting has that title, so an
    // absent setting differs from an empty one.
    QString memory(const char* title)
    {
        TDefinitionSet d;
        return Get_DefinitionSetWertByBez(QString::fromUtf8(title), d) ? d.WDWert : QStringLiteral("<missing>");
    }
    // Counts rows that carry a change date; the tests take 0 as the sign that a save wrote
    // nothing.
    Value stampedRows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM TDefinition WHERE DAendDatum IS NOT NULL")); }
};

TEST_F(VorgabeTest, ShowsTheSettingsAndAnUnchangedSaveWritesNothing)
{
    const DefaultsEdits e = readDefaults(db());
    EXPECT_EQ(e.version, QStringLiteral("3.99"));
    EXPECT_EQ(e.preisart, QStringLiteral("I3"));
    EXPECT_EQ(e.preisarten.size(), 7);
    EXPECT_EQ(e.rabatt, QStringLiteral("0"));
    EXPECT_EQ(e.mwst, QStringLiteral("19,0"));
    // The up-down position is the rate in tenths, so 19,0 gives 190.
    EXPECT_EQ(e.mwstPos, 190);
    EXPECT_EQ(e.randOben, QStringLiteral("20"));
    EXPECT_EQ(e.sprache, QStringLiteral("Deutsch"));
    EXPECT_EQ(e.sprachen, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English")}));
    EXPECT_EQ(e.waehrung, QStringLiteral("Euro"));
    EXPECT_EQ(VVorgabe.VStdWaehrung, QStringLiteral("Euro"));
    EXPECT_FALSE(defaultsChanged(e));
    Speichere_Vorgaben(db(), e);
    EXPECT_EQ(stampedRows(), Value(0));
}

TEST_F(VorgabeTest, LanguageAndCurrencyAreStoredByKeyAndTakeEffectAtTheNextStart)
{
    DefaultsEdits e = readDefaults(db());
    e.sprache = QStringLiteral("English");
    e.waehrung = QStringLiteral("Schweizer Franken");
    EXPECT_TRUE(defaultsChanged(e));
    Speichere_Vorgaben(db(), e);
    // The language and currency are stored by key, not by name: "English" becomes "2" and the
    // currency is stored as "CHF".
    EXPECT_EQ(stored("Sprache"), Value(QStringLiteral("2")));
    EXPECT_EQ(memory("Sprache"), QStringLiteral("2"));
    EXPECT_EQ(stored("Standardwährung"), Value(QStringLiteral("CHF")));
    // The running program keeps language 1 until Erm_Sprache reads the stored setting again; after
    // that, mask texts come in the new language.
    EXPECT_EQ(liLanguageID, 1); // the running program keeps its language
    Erm_Sprache();
    EXPECT_EQ(liLanguageID, 2);
    TMaskFeldInhaltSet* header = nullptr;
    ASSERT_TRUE(Get_MaskSetByBez(QStringLiteral("Vorgabewerte")));
    ASSERT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Header01"), liLanguageID, ActMS, &header));
    EXPECT_EQ(header->WFeldData, QStringLiteral("Settings"));

    // A typed name that matches no active row is not stored.
    e = readDefaults(db());
    // A name that matches no active row is dropped, and the stored language key stays "2".
    e.sprache = QStringLiteral("Klingonisch");
    e.waehrung = QStringLiteral("CHF");
    Speichere_Vorgaben(db(), e);
    EXPECT_EQ(stored("Sprache"), Value(QStringLiteral("2")));
    EXPECT_EQ(stored("Standardwährung"), Value(QStringLiteral("CHF")));
}

TEST_F(VorgabeTest, VatRateInTheLocaleFormat)
{
    store("MWST", QStringLiteral("16"));
    DefaultsEdits e = readDefaults(db());
    EXPECT_EQ(e.mwstPos, 160);
    EXPECT_EQ(e.mwst, QStringLiteral("16,0"));
    // vatText turns the position back into locale text: 161 tenths gives "16,1", which is stored
    // the same way in the database and in memory.
    e.mwst = vatText(e.mwstPos + 1);
    EXPECT_EQ(e.mwst, QStringLiteral("16,1"));
    Speichere_Vorgaben(db(), e);
    EXPECT_EQ(stored("MWST"), Value(QStringLiteral("16,1")));
    EXPECT_EQ(memory("MWST"), QStringLiteral("16,1"));

    // A stored rate that is no number is shown as it stands; the up-down keeps its position.
    store("MWST", QStringLiteral("voll"));
    e = readDefaults(db());
    EXPECT_EQ(e.mwst, QStringLiteral("voll"));
    EXPECT_EQ(e.mwstPos, 160);
    EXPECT_FALSE(checkDefaults(e)); // untouched, so not refused
}

TEST_F(VorgabeTest, PriceTypesAreLimitedByTheHighestAllowed)
{
    store("Maximal mögliche Preisart", QStringLiteral("I5")); // PAID 3
    store("aktuelle Preisart", QStringLiteral("I1")); // PAID 7: not offered
    DefaultsEdits e = readDefaults(db());
    // With I5 (key 3) as the highest type, I1 (key 7) is not offered. The current type is then
    // shown empty, counts as a change and is saved as an empty text, not as Null.
    EXPECT_EQ(e.preisarten, (QStringList{QStringLiteral("EK"), QStringLiteral("I5"), QStringLiteral("IB")}));
    EXPECT_EQ(e.preisart, QString());
    EXPECT_TRUE(defaultsChanged(e));
    Speichere_Vorgaben(db(), e);
    const Value value = stored("aktuelle Preisart");
    EXPECT_FALSE(value.isNull());
    EXPECT_EQ(value.toText(), QString());
    Read_DefinitionSet();
    EXPECT_EQ(memory("aktuelle Preisart"), QString());

    // A highest type that names no active row offers the types with key 1 or lower.
    store("Maximal mögliche Preisart", QStringLiteral("XX"));
    // Any name that matches no row gives the same fallback.
    EXPECT_EQ(readDefaults(db()).preisarten, QStringList{QStringLiteral("IB")});
}

// The highest allowed type is found by its trimmed name as the database compares names: letter
// case and surrounding blanks do not count, on either side.
TEST_F(VorgabeTest, TheHighestAllowedTypeIsFoundWhateverItsLetterCase)
{
    // When I1 is the highest type, all seven types are offered.
    const QStringList upToI1{"EK", "I1", "I2", "I3", "I4", "I5", "IB"};
    const struct Case {
        const char* highest;
        const char* storedAs; // PABez of PAID 7 ("I1"), when changed
        QStringList offered;
    } cases[] = {
        {"I1", nullptr, upToI1},       {"i1", nullptr, upToI1},
        {" i1 ", nullptr, upToI1},     {"I1", "i1  ", {"EK", "i1", "I2", "I3", "I4", "I5", "IB"}},
        {"ek", nullptr, {"EK", "IB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        // Every case sets the name of key 7 again, so a name changed by one case does not carry
        // into the next. In the fourth case the stored "i1  " is offered trimmed as "i1".
        data.exec(QStringLiteral("UPDATE TPreisart SET PABez=? WHERE PAID=7"),
                  {Value(QString::fromUtf8(c.storedAs ? c.storedAs : "I1"))});
        store("Maximal mögliche Preisart", QString::fromUtf8(c.highest));
        EXPECT_EQ(readDefaults(db()).preisarten, c.offered);
    }
}

TEST_F(VorgabeTest, MissingSettingsAndMarginsOutsideTheRange)
{
    remove("Rabatt");
    store("Rand oben", QStringLiteral("99"));
    // Without a Rabatt row the form shows its default of 40, and a margin of 99 is shown as it
    // stands.
    DefaultsEdits e = readDefaults(db());
    EXPECT_EQ(e.rabatt, QStringLiteral("40"));
    EXPECT_EQ(e.randOben, QStringLiteral("99"));
    // The form's default against an empty snapshot is no change, and never stored.
    EXPECT_FALSE(defaultsChanged(e));
    // Even a text that is no number counts as no change against the missing row, so the check
    // passes it and nothing is stored.
    e.rabatt = QStringLiteral("kein");
    EXPECT_FALSE(defaultsChanged(e));
    EXPECT_FALSE(checkDefaults(e));
    Speichere_Vorgaben(db(), e);
    EXPECT_EQ(memory("Rabatt"), QStringLiteral("<missing>"));
    EXPECT_EQ(stampedRows(), Value(0));
}

TEST_F(VorgabeTest, TypedNumbersAreChecked)
{
    struct Case {
        DefaultSetting field;
        const char* text;
        bool good;
    };
    // Rabatt takes whole numbers from 0 to 100. MWST takes a non-negative number with a decimal
    // comma. The margins take non-negative whole numbers. Empty text or words fail.
    const Case cases[] = {
        {DefaultSetting::Rabatt, "0", true},      {DefaultSetting::Rabatt, "100", true},
        {DefaultSetting::Rabatt, "101", false},   {DefaultSetting::Rabatt, "-1", false},
        {DefaultSetting::Rabatt, "12,5", false},  {DefaultSetting::Rabatt, "", false},
        {DefaultSetting::MWST, "7,5", true},      {DefaultSetting::MWST, "0", true},
        {DefaultSetting::MWST, "-0,1", false},    {DefaultSetting::MWST, "sieben", false},
        {DefaultSetting::RandOben, "0", true},    {DefaultSetting::RandLinks, "120", true},
        {DefaultSetting::RandUnten, "-3", false}, {DefaultSetting::RandRechts, "1,5", false},
        {DefaultSetting::RandOben, "x", false},
    };
    const DefaultsEdits read = readDefaults(db());
    for (const Case& c : cases) {
        DefaultsEdits e = read;
        // textOf gives a reference to one setting's text, so each case changes a single field of a
        // fresh copy of the read edits.
        textOf(e, c.field) = QString::fromUtf8(c.text);
        const auto error = checkDefaults(e);
        EXPECT_EQ(!error, c.good) << settingTitle(c.field).toStdString() << " " << c.text;
        if (error) {
            // The error names the field that failed the check.
            EXPECT_EQ(error->field, c.field);
        }
    }
}

TEST_F(VorgabeTest, AFailedWriteLeavesMemoryAsItWasAndKeepsWhatWasWritten)
{
    DefaultsEdits e = readDefaults(db());
    e.logo = QStringLiteral("/srv/logo.jpg");
    e.rabatt = QStringLiteral("25");
    // The trigger refuses only the update of definition row 6. The logo, written before that row,
    // stays in the database and in memory. Rabatt stays 0 in both, so a setting reaches memory
    // only after its own database write succeeds.
    data.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON TDefinition WHEN NEW.DID=6 "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(Speichere_Vorgaben(db(), e), platform::DbError);
    EXPECT_EQ(stored("Logo für Druckausgaben"), Value(QStringLiteral("/srv/logo.jpg")));
    EXPECT_EQ(memory("Logo für Druckausgaben"), QStringLiteral("/srv/logo.jpg"));
    EXPECT_EQ(stored("Rabatt"), Value(QStringLiteral("0")));
    EXPECT_EQ(memory("Rabatt"), QStringLiteral("0"));
}

} // namespace

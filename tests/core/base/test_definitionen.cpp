// Settings: the direct reader and writer against the database's case-blind comparison, and the
// in-memory list with its exact, upper-cased lookup that answers from the cursor first.
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using platform::Value;
using testsupport::TempDataFolder;

namespace {

// Runs against a temporary database that already holds the demo settings. The destructor empties
// the in-memory list and drops the connection before the folder itself goes away.
class DefinitionTest : public ::testing::Test {
protected:
    DefinitionTest() { DBK = data.db(); }
    ~DefinitionTest() override
    {
        core::definitions().clear();
        DBK.reset();
    }
    // A title with one value; returns the title key.
    qint64 addSetting(const QString& title, const Value& value, int lfdNr = 1, qint64 key = 0)
    {
        if (!key) {
            data.exec(QStringLiteral("INSERT INTO TDefinitionsArt (DATitel, DAAktKZ) VALUES (?, -1)"), {Value(title)});
            key = *DBK->scalar(QStringLiteral("SELECT MAX(DAID) FROM TDefinitionsArt")).toInteger();
        }
        data.exec(QStringLiteral("INSERT INTO TDefinition (DTitel, DTitelLfdNr, DWert, DAktKZ) VALUES (?, ?, ?, -1)"),
                  {Value(key), Value(lfdNr), value});
        return key;
    }
    QString direct(const QString& title, int n = 1)
    {
        QString value = QStringLiteral("<none>");
        return Get_Definition(title, n, value) ? value : QStringLiteral("<no>");
    }
    QString inMemory(const QString& title)
    {
        TDefinitionSet ds;
        return Get_DefinitionSetWertByBez(title, ds) ? ds.WDWert : QStringLiteral("<no>");
    }
    int rows() { return int(*DBK->scalar(QStringLiteral("SELECT COUNT(*) FROM TDefinition")).toInteger()); }

    TempDataFolder data;
};

} // namespace

TEST_F(DefinitionTest, TitlesAreFoundWhateverTheirLettersDirectlyAndInMemory)
{
    // Apostrophes in both title and value check that quotes in the text do not break the lookup or
    // the stored value.
    addSetting(QStringLiteral("Kunde's Wahl"), Value("O'Neil"));
    addSetting(QStringLiteral("Rabatt mit Blank "), Value("5"));
    Read_DefinitionSet();
    struct Case {
        const char* title;
        const char* direct;
        const char* memory;
    };
    const Case cases[] = {
        {"Sprache", "1", "1"},
        {"MAXIMAL MÖGLICHE PREISART", "I1", "I1"},
        {"maximal mögliche preisart", "I1", "I1"},
        {"Maximale anzahl Felder in TLichtbandFelder", "4", "4"},
        {"Kunde's Wahl", "O'Neil", "O'Neil"},
        {"Rabatt mit Blank", "<no>", "<no>"}, // trailing blanks count
        {"Rabatt mit Blank ", "5", "5"},
        {"Unbekannt", "<no>", "<no>"},
        {"", "<no>", "<no>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(direct(QString::fromUtf8(c.title)), QString::fromUtf8(c.direct));
        EXPECT_EQ(inMemory(QString::fromUtf8(c.title)), QString::fromUtf8(c.memory));
    }
    // Sequence number 0 is never found, also where row 1 exists.
    EXPECT_EQ(direct(QStringLiteral("Sprache"), 0), QStringLiteral("<no>"));
}

TEST_F(DefinitionTest, NullValueIsEmptyDirectlyAndMissingInMemory)
{
    addSetting(QStringLiteral("Leer"), Value());
    const qint64 key = addSetting(QStringLiteral("Mehrfach"), Value("eins"));
    addSetting(QStringLiteral("Mehrfach"), Value("zwei"), 2, key);
    addSetting(QStringLiteral("Mehrfach"), Value("null"), 0, key);
    // A title row with a Null title is inserted by hand, because `addSetting` always inserts a
    // title value. Its key is then taken as the highest DAID.
    data.exec(QStringLiteral("INSERT INTO TDefinitionsArt (DATitel, DAAktKZ) VALUES (NULL, -1)"));
    addSetting(QString(), Value("ohne Titel"), 1,
               *DBK->scalar(QStringLiteral("SELECT MAX(DAID) FROM TDefinitionsArt")).toInteger());
    const QString longTitle = QStringLiteral("Ein sehr langer Titel, der über fünfzig Zeichen hinausgeht");
    addSetting(longTitle, Value("lang"));
    Read_DefinitionSet();

    EXPECT_EQ(direct(QStringLiteral("Leer")), QString());
    EXPECT_EQ(inMemory(QStringLiteral("Leer")), QStringLiteral("<no>"));
    // The first row of a title wins in memory, whatever its sequence number.
    EXPECT_EQ(inMemory(QStringLiteral("Mehrfach")), QStringLiteral("eins"));
    EXPECT_EQ(direct(QStringLiteral("Mehrfach"), 2), QStringLiteral("zwei"));
    // Titles are held upper-cased and cut to 50 characters.
    EXPECT_EQ(inMemory(longTitle.left(50)), QStringLiteral("lang"));
    EXPECT_EQ(inMemory(longTitle), QStringLiteral("<no>"));

    // Demo settings plus: Mehrfach 1 and 2, the long title. Not: Null value, sequence number
    // 0, Null title.
    EXPECT_EQ(core::definitions().count(), 19u + 3u);
    TDefinitionSet ds;
    ASSERT_TRUE(Get_DefinitionSetWertByBez(QStringLiteral("Mehrfach"), ds));
    EXPECT_EQ(ds.WDATitel, QStringLiteral("MEHRFACH"));
    EXPECT_EQ(ds.WDTitelLfdNr, 1);
    EXPECT_EQ(ds.WDTitelLfdNrStr, QStringLiteral("1"));
    EXPECT_EQ(ds.WDAID, key);
    EXPECT_EQ(ds.WDAIDStr, QString::number(key));
    // The record handed back carries no link to the next record.
    EXPECT_EQ(ds.NachDS, nullptr);
}

TEST_F(DefinitionTest, SequenceNumbersBeyondSixteenBitsAreLeftOutOfTheList)
{
    // 32767 is the largest 16-bit signed value, so 32768 is the first sequence number the list
    // leaves out.
    addSetting(QStringLiteral("Grenze"), Value("kept"), 32767);
    addSetting(QStringLiteral("Jenseits"), Value("dropped"), 32768);
    Read_DefinitionSet();
    TDefinitionSet ds;
    ASSERT_TRUE(Get_DefinitionSetWertByBez(QStringLiteral("Grenze"), ds));
    EXPECT_EQ(ds.WDTitelLfdNr, 32767);
    EXPECT_EQ(ds.WDWert, QStringLiteral("kept"));
    EXPECT_EQ(inMemory(QStringLiteral("Jenseits")), QStringLiteral("<no>"));
    // The direct reader has no such limit.
    EXPECT_EQ(direct(QStringLiteral("Jenseits"), 32768), QStringLiteral("dropped"));
}

TEST_F(DefinitionTest, AConnectionPassedIsReadAndWrittenInsteadOfTheProgramsOne)
{
    TempDataFolder other;
    // Writing to the passed connection leaves the program's own database untouched, which is why
    // `direct` below still gives "1".
    ASSERT_TRUE(Write_Definition(other.db(), QStringLiteral("Sprache"), 1, QStringLiteral("2")));
    QString value;
    ASSERT_TRUE(Get_Definition(*other.db(), QStringLiteral("Sprache"), 1, value));
    EXPECT_EQ(value, QStringLiteral("2"));
    EXPECT_EQ(direct(QStringLiteral("Sprache")), QStringLiteral("1"));

    // The list is filled from the passed connection, so the lookup answers with the other
    // database's "2".
    Read_DefinitionSet(other.db());
    EXPECT_EQ(inMemory(QStringLiteral("Sprache")), QStringLiteral("2"));
    // Without a database nothing is found, also where the program has one.
    EXPECT_FALSE(Get_Definition(core::Connection::none(), QStringLiteral("Sprache"), 1, value));
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(DefinitionTest, WriteChangesOnlyAnExistingValueAndNoStamps)
{
    addSetting(QStringLiteral("Kunde's Wahl"), Value("alt"));
    const int before = rows();
    // Writing compares titles case-blind, like the direct reader. It only updates an existing row,
    // so the row count stays the same.
    EXPECT_TRUE(Write_Definition(QStringLiteral("KUNDE'S WAHL"), 1, QStringLiteral("neu")));
    EXPECT_EQ(direct(QStringLiteral("Kunde's Wahl")), QStringLiteral("neu"));
    EXPECT_TRUE(Write_Definition(QStringLiteral("Kunde's Wahl"), 1, QString()));
    EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT DWert FROM TDefinition WHERE DWert = ''")).toText(), QString());
    // The emptied value is stored as an empty text rather than Null. The change-date column stays
    // Null, so writing sets no stamp.
    EXPECT_TRUE(DBK->scalar(QStringLiteral("SELECT DAendDatum FROM TDefinition WHERE DWert = ''")).isNull());

    // A missing sequence number, an unknown title and sequence number 0 all fail without inserting
    // a row.
    EXPECT_FALSE(Write_Definition(QStringLiteral("Kunde's Wahl"), 2, QStringLiteral("x")));
    EXPECT_FALSE(Write_Definition(QStringLiteral("Unbekannt"), 1, QStringLiteral("x")));
    EXPECT_FALSE(Write_Definition(QStringLiteral("Sprache"), 0, QStringLiteral("x")));
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(direct(QStringLiteral("Sprache")), QStringLiteral("1"));

    // Inactive rows are not there for either.
    data.exec(QStringLiteral("UPDATE TDefinitionsArt SET DAAktKZ = 0 WHERE DATitel = 'MWST'"));
    EXPECT_FALSE(Write_Definition(QStringLiteral("MWST"), 1, QStringLiteral("7")));
    Read_DefinitionSet();
    EXPECT_EQ(inMemory(QStringLiteral("MWST")), QStringLiteral("<no>"));
}

TEST_F(DefinitionTest, TheCursorAnswersFirstAndCarriesWhatWritersPutIntoIt)
{
    const qint64 key = addSetting(QStringLiteral("Doppelt"), Value("erste"));
    addSetting(QStringLiteral("Doppelt"), Value("zweite"), 2, key);
    Read_DefinitionSet();

    // A successful lookup leaves `ActDS` on the record it found.
    EXPECT_EQ(inMemory(QStringLiteral("doppelt")), QStringLiteral("erste"));
    TDefinitionSet* first = ActDS;
    ASSERT_NE(first, nullptr);
    // A writer keeps the list current through the cursor.
    first->WDWert = QStringLiteral("geändert");
    EXPECT_EQ(inMemory(QStringLiteral("Doppelt")), QStringLiteral("geändert"));
    EXPECT_EQ(ActDS, first);

    // On the second record of the same title, the cursor wins over the walk from the head.
    ActDS = first->NachDS;
    ASSERT_EQ(ActDS->WDTitelLfdNr, 2);
    EXPECT_EQ(inMemory(QStringLiteral("Doppelt")), QStringLiteral("zweite"));

    // An unknown title leaves the cursor null.
    EXPECT_EQ(inMemory(QStringLiteral("Unbekannt")), QStringLiteral("<no>"));
    EXPECT_EQ(ActDS, nullptr);
    // An empty title leaves a cursor on the head.
    EXPECT_EQ(inMemory(QString()), QStringLiteral("<no>"));
    EXPECT_EQ(ActDS, FirstDS);

    // Reading again replaces the list.
    Read_DefinitionSet();
    EXPECT_EQ(inMemory(QStringLiteral("Doppelt")), QStringLiteral("erste"));
}

TEST_F(DefinitionTest, NoDatabaseMeansNothingFound)
{
    Read_DefinitionSet();
    // The list is read while the connection still exists and then read again after it is dropped.
    // This shows that the second read empties the list instead of keeping the old records.
    DBK.reset();
    EXPECT_EQ(direct(QStringLiteral("Sprache")), QStringLiteral("<no>"));
    EXPECT_FALSE(Write_Definition(QStringLiteral("Sprache"), 1, QStringLiteral("2")));
    Read_DefinitionSet();
    EXPECT_TRUE(core::definitions().empty());
}

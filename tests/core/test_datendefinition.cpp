// Data definitions: the type names built from a band's choices and the single-value reader.
#include "catalogue_fixture.h"
#include "core/datendefinition.h"

#include <gtest/gtest.h>

namespace {

// Fixture whose entry helper adds one data definition and one text for it in a given language.
class DatenDefinitionTest : public testsupport::CatalogueTest {
protected:
    // One entry with its text in one language.
    void entry(int typ, const char* kurz, int lfdNr, int spid, const QString& text, int aktiv = -1)
    {
        // The database assigns the DDID; the text below links to the entry through the highest
        // DDID, the one just added.
        exec("INSERT INTO TDatenDefinition (DDTypID, DDKurzBez, DDLfdNr) VALUES (?, ?, ?)", {typ, kurz, lfdNr});
        const auto id = DBK->scalar(QStringLiteral("SELECT MAX(DDID) FROM TDatenDefinition")).toInteger();
        // aktiv defaults to -1, an active text; passing 0 makes it inactive.
        exec("INSERT INTO TDatenDefinitionText (DDID, SPID, DDTXTBez, DDTXTAktKZ) VALUES (?, ?, ?, ?)",
             {platform::Value(qlonglong(*id)), spid, text, aktiv});
    }
};

TEST(DatenDefinitionTypen, NamesBuiltFromTheBand)
{
    struct Case {
        QString built, expected;
    };
    // The Farbe and Länge names trim the series and turn only its first blank into a hyphen:
    // "VOMAR PRUX 2  " gives "VOMAR-PRUX 2", and "ABC", which has no blank, still gets a trailing
    // hyphen; Verdrahtung keeps its trailing blank.
    const Case cases[] = {
        {core::ddTypVerdrahtung("VOM "), "Verdrahtung VOM "},
        {core::ddTypSchutzarten("VOM", "3L"), "Schutzarten VOM|3L"},
        {core::ddTypWattage("VOM", "3L", "IP20"), "Wattage VOM|3L|IP20"},
        {core::ddTypFarbeTragschiene("VOMAR 1500"), "VOMAR-1500 Farbe Tragschiene"},
        {core::ddTypLaengeVariableTragschiene("VOMAR 1500"), "VOMAR-1500; Länge variable Tragschiene"},
        {core::ddTypLaengeVariableTragschiene("ABC"), "ABC-; Länge variable Tragschiene"},
        {core::ddTypFarbeTragschiene("ABC"), "ABC- Farbe Tragschiene"},
        {core::ddTypFarbeTragschiene("VOMAR PRUX 2  "), "VOMAR-PRUX 2 Farbe Tragschiene"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

TEST_F(DatenDefinitionTest, FirstTextInGermanOrderOfTheTypeAndLanguage)
{
    exec("INSERT INTO TDatenDefinitionTypen (DDTypID, DDTypBez) VALUES (1, 'VOMAR-1500; Länge variable Tragschiene')");
    exec("INSERT INTO TDatenDefinitionTypen (DDTypID, DDTypBez) VALUES (2, 'Verdrahtung VOM')");
    // Language 1 of type 1 holds Zebra, äpfelbaum, "apfel   " and the inactive Aal; language 2
    // holds only Apple; language 3 holds Zebra and Äpfel.
    entry(1, "Z", 1, 1, "Zebra");
    entry(1, "A", 2, 1, "äpfelbaum");
    entry(1, "B", 3, 1, "apfel   ");
    entry(1, "C", 4, 2, "Apple");
    entry(1, "D", 5, 1, "Aal", 0); // inactive text
    entry(1, "E", 6, 3, "Zebra");
    entry(1, "F", 7, 3, "Äpfel");
    entry(2, "3L", 1, 1, "3-Leiter");

    // The preset shows that a failed read empties the text rather than leaving the old value.
    QString text = QStringLiteral("left over");
    // A type name with trailing blanks and a language key with blanks around it still match.
    ASSERT_TRUE(Lese_DatenDefinitionByDDTypBez(QStringLiteral("VOMAR-1500; Länge variable Tragschiene  "),
                                               QStringLiteral(" 1 "), text));
    EXPECT_EQ(text, QStringLiteral("apfel")) << "case-insensitive order, trailing blanks cut";
    // The type name matches regardless of case, umlauts included.
    ASSERT_TRUE(
        Lese_DatenDefinitionByDDTypBez(QStringLiteral("vomar-1500; LÄNGE variable tragschiene"), QStringLiteral("2"), text));
    EXPECT_EQ(text, QStringLiteral("Apple"));
    ASSERT_TRUE(
        Lese_DatenDefinitionByDDTypBez(QStringLiteral("VOMAR-1500; Länge variable Tragschiene"), QStringLiteral("3"), text));
    EXPECT_EQ(text, QStringLiteral("Äpfel"));
    ASSERT_TRUE(Lese_DatenDefinitionByDDTypBez(QStringLiteral("Verdrahtung VOM"), QStringLiteral("1"), text));
    EXPECT_EQ(text, QStringLiteral("3-Leiter"));

    // Type 2 has no text in language 2, so the read fails and empties the text.
    EXPECT_FALSE(Lese_DatenDefinitionByDDTypBez(QStringLiteral("Verdrahtung VOM"), QStringLiteral("2"), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(Lese_DatenDefinitionByDDTypBez(QStringLiteral("Verdrahtung X"), QStringLiteral("1"), text));
    // a language key that is no number finds nothing rather than reaching the statement
    EXPECT_FALSE(Lese_DatenDefinitionByDDTypBez(QStringLiteral("Verdrahtung VOM"), QStringLiteral("1 OR 1=1"), text));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DatenDefinitionTest, EmptyTypeOrLanguageGivesFalseWithoutTheDatabase)
{
    // From here on, statements() counts what reaches the database.
    countStatements();
    QString text = QStringLiteral("left over");
    EXPECT_FALSE(Lese_DatenDefinitionByDDTypBez(QStringLiteral("   "), QStringLiteral("1"), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(Lese_DatenDefinitionByDDTypBez(QStringLiteral("Verdrahtung VOM"), QStringLiteral("  "), text));
    // A blank type and a blank language both stop before any statement runs.
    EXPECT_EQ(statements(), 0);
}

TEST_F(DatenDefinitionTest, ViewRowsOfInactiveTypesOrEntriesAreLeftOut)
{
    // Type 1 is inactive, so its entry A stays out of the view even though the entry and its text
    // are active.
    exec("INSERT INTO TDatenDefinitionTypen (DDTypID, DDTypBez, DDTypAktKZ) VALUES (1, 'Alt', 0)");
    exec("INSERT INTO TDatenDefinitionTypen (DDTypID, DDTypBez) VALUES (2, 'Neu')");
    entry(1, "A", 1, 1, "aus altem Typ");
    entry(2, "B", 1, 1, "aktiv");
    // Entry C is itself inactive; its text, linked through the last inserted row id, must stay out
    // as well.
    exec("INSERT INTO TDatenDefinition (DDTypID, DDKurzBez, DDLfdNr, DDAktKZ) VALUES (2, 'C', 2, 0)");
    exec("INSERT INTO TDatenDefinitionText (DDID, SPID, DDTXTBez) VALUES (last_insert_rowid(), 1, 'aaa')");
    const auto count = DBK->scalar(QStringLiteral("SELECT COUNT(*) FROM ATDatenDefinitionen")).toInteger();
    // Only entry B's row remains in the view.
    EXPECT_EQ(count.value_or(-1), 1);
    QString text;
    // The reader follows the same rule: the inactive type finds nothing.
    EXPECT_FALSE(Lese_DatenDefinitionByDDTypBez(QStringLiteral("Alt"), QStringLiteral("1"), text));
    ASSERT_TRUE(Lese_DatenDefinitionByDDTypBez(QStringLiteral("Neu"), QStringLiteral("1"), text));
    EXPECT_EQ(text, QStringLiteral("aktiv"));
}

} // namespace

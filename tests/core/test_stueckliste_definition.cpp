// Bill-of-materials definitions: the view's order, the two chains and the lookup.
#include "catalogue_fixture.h"
#include "core/stueckliste_definition.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

// Sets up the definition set after the catalogue, and deletes all definitions before the catalogue
// is torn down. This way the chains of one test never reach the next.
class StuecklistenDefinitionTest : public testsupport::CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        Init_StuecklistenDefinitionSet();
    }
    void TearDown() override
    {
        deleteAllPartsListDefinitions();
        CatalogueTest::TearDown();
    }
    // Replaces the view by a table whose rows come exactly in the order they are added.
    void useRowsAsGiven()
    {
        // The table keeps the view's name and the columns the reader selects, so the reader sees
        // the rows in insertion order instead of the view's sorting.
        exec("DROP VIEW ATStuecklistenDefinitionen");
        exec("CREATE TABLE ATStuecklistenDefinitionen (LSBez TEXT, LSKurzBez TEXT, GName TEXT, GID INTEGER, "
             "LSID INTEGER, LSKKBez TEXT, LSKKKurzBez TEXT, LSKKID INTEGER, LSKPLfdNr INTEGER, LSKPID INTEGER, "
             "SLLfdNr INTEGER, SLTBez TEXT, SLTID INTEGER, SLDKBez TEXT, SLDPAufbau TEXT, SLDPLfdNr INTEGER, "
             "ArtName1 TEXT, ArtNr TEXT, ArtID INTEGER, SLFunktion1 TEXT, SLDPID INTEGER)");
    }
    // Inserts one definition row with only the columns the lookup compares plus its name. SLDPID
    // is numbered 1, 2, 3 … per test, and the other columns stay NULL.
    void row(const char* series, const char* grid, int line, const char* type, const char* aufbau, int artID,
             const char* function, const char* rowName)
    {
        exec("INSERT INTO ATStuecklistenDefinitionen (LSBez, GName, SLLfdNr, SLTBez, SLDPAufbau, ArtID, "
             "SLFunktion1, SLDKBez, SLDPID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {series, grid, line, type, aufbau, artID, function, rowName, ++nextID});
    }
    // Each test gets a new fixture, so numbering starts again at 1.
    int nextID = 0;
};

TEST_F(StuecklistenDefinitionTest, ViewDeliversEachSeriesTogetherInAFixedOrder)
{
    exec("INSERT INTO TGrid (GID, GName, GAktKZ) VALUES (901, 'StringGrid1-9', -1)");
    exec("INSERT INTO TGrid (GID, GName, GAktKZ) VALUES (902, 'StringGrid1-8', -1)");
    exec("INSERT INTO TLeuchtenserie (LSID, LSBez, LSKurzBez, GID) VALUES (1, 'VOMAR 1500', 'VOM', 901)");
    exec("INSERT INTO TLeuchtenserie (LSID, LSBez, LSKurzBez, GID) VALUES (2, 'alpha', 'ALP', 902)");
    exec("INSERT INTO TLeuchtenserie (LSID, LSBez, LSKurzBez, GID) VALUES (3, 'Zeta', 'ZET', 902)");
    exec("INSERT INTO TLeuchtenserieKombKopf (LSKKID, LSKKBez, LSKKKurzBez) VALUES (10, 'Kopf', 'K')");
    exec("INSERT INTO TLeuchtenserieKombPos (LSKPID, LSID, LSKKID, LSKPLfdNr) VALUES (20, 1, 10, 1)");
    exec("INSERT INTO TLeuchtenserieKombPos (LSKPID, LSID, LSKKID, LSKPLfdNr) VALUES (21, 2, 10, 1)");
    exec("INSERT INTO TLeuchtenserieKombPos (LSKPID, LSID, LSKKID, LSKPLfdNr) VALUES (22, 3, 10, 1)");
    exec("INSERT INTO TStuecklistenTypen (SLTID, SLTBez) VALUES (30, 'Lichtband')");
    exec("INSERT INTO TStuecklistenTypen (SLTID, SLTBez) VALUES (31, 'Blindeinheiten')");
    exec("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1) VALUES (40, 'BE-1   ', 'Blindeinheit  ')");
    // heads and positions added out of order, for two grids of the first series
    const int heads[][5] = {{50, 20, 902, 3, 31}, {51, 21, 902, 1, 30}, {52, 20, 901, 2, 30},
                            {53, 20, 901, 1, 30}, {54, 22, 902, 1, 30}, {55, 20, 902, 1, 30}};
    for (const auto& h : heads)
        exec("INSERT INTO TStuecklistenDefinitionKopf (SLDKID, LSKPID, GID, SLLfdNr, SLTID, SLDKBez) "
             "VALUES (?, ?, ?, ?, ?, 'Zeile')",
             {h[0], h[1], h[2], h[3], h[4]});
    // Head 56 is inactive, so its position 67 is absent from the seven rows expected below.
    exec("INSERT INTO TStuecklistenDefinitionKopf (SLDKID, LSKPID, GID, SLLfdNr, SLTID, SLDKAktKZ) "
         "VALUES (56, 20, 901, 4, 30, 0)");
    const struct {
        int id, head, lfd;
        const char* aufbau;
        int art;
    } positions[] = {{60, 53, 2, "b", 0}, {61, 50, 1, "v", 40}, {62, 52, 1, "v", 0}, {63, 53, 1, "a", 0},
                     {64, 51, 1, "", 0},  {65, 54, 1, "", 0},   {66, 55, 1, "", 0},  {67, 56, 1, "", 0}};
    for (const auto& p : positions)
        exec("INSERT INTO TStuecklistenDefinitionPos (SLDPID, SLDKID, SLDPLfdNr, SLDPAufbau, ArtID) "
             "VALUES (?, ?, ?, ?, ?)",
             {p.id, p.head, p.lfd, p.aufbau, p.art});

    Read_StuecklistenDefinitionSet();
    QStringList all;
    for (const auto& d : core::bomDefinitions())
        all << QStringLiteral("%1/%2/%3/%4").arg(d.VLSBez, d.VGName).arg(d.VSLLfdNr).arg(d.VSLDPLfdNr);
    EXPECT_EQ(all, QStringList({"alpha/StringGrid1-8/1/1", "VOMAR 1500/StringGrid1-8/1/1", "VOMAR 1500/StringGrid1-8/3/1",
                                "VOMAR 1500/StringGrid1-9/1/1", "VOMAR 1500/StringGrid1-9/1/2",
                                "VOMAR 1500/StringGrid1-9/2/1", "Zeta/StringGrid1-8/1/1"}));
    QStringList series;
    // The series chain has one entry per series, in the same order.
    for (auto* s = FirstSLDLSS; s; s = s->NachSLDLSS)
        series << s->VLSBez;
    EXPECT_EQ(series, QStringList({"alpha", "VOMAR 1500", "Zeta"}));

    // the fixed article's texts are trimmed, the structure text upper-cased
    ASSERT_TRUE(Chk_SLDSItem(QStringLiteral("VOMAR 1500"), QStringLiteral("StringGrid1-8"), 3, QString(), 0, QString(),
                             QStringLiteral("v")));
    EXPECT_EQ(ActSLDS->VSLTBez, QStringLiteral("Blindeinheiten"));
    EXPECT_EQ(ActSLDS->VArtNr, QStringLiteral("BE-1"));
    EXPECT_EQ(ActSLDS->VArtName1, QStringLiteral("Blindeinheit"));
    EXPECT_EQ(ActSLDS->VArtIDStr, QStringLiteral("40"));
    EXPECT_EQ(ActSLDS->VSLDPAufbau, QStringLiteral("V"));
    EXPECT_EQ(ActSLDS->VLSKKKurzBez, QStringLiteral("K"));
    EXPECT_EQ(ActSLDS->VLSKPIDStr, QStringLiteral("20"));
}

TEST_F(StuecklistenDefinitionTest, LookupFiltersAndWildcards)
{
    useRowsAsGiven();
    row("VOMAR", "G1", 1, "Lichtband", "ABC", 0, "", "Zeile 1");
    // The second row carries article 77 and function "B..1". The third row, on the same line, has
    // neither an article nor a structure.
    row("VOMAR", "G1", 2, "Blindeinheiten", "V", 77, "B..1", "Zeile 2");
    row("VOMAR", "G1", 2, "Blindeinheiten", "", 0, "", "Zeile 2b");
    row("VOMAR", "G2", 3, "Lichtband", "", 0, "", "Zeile 3");
    Read_StuecklistenDefinitionSet();

    struct Case {
        const char* series;
        const char* grid;
        int line;
        const char* type;
        int art;
        const char* function;
        const char* aufbau;
        const char* rowName;
    };
    const Case cases[] = {
        {"VOMAR", "G1", 1, "", 0, "", "a", "Zeile 1"}, // structure "A" within "ABC"
        {"VOMAR", "G1", 1, "", 0, "", "", "Zeile 1"}, // empty structure matches any row
        {"VOMAR", "G1", 1, "", 0, "", "D", nullptr},
        {"VOMAR", "", 3, "", 0, "", "", "Zeile 3"}, // empty grid matches any grid
        {"VOMAR", "G1", 3, "", 0, "", "", nullptr},
        {"VOMAR", "G1", 0, "", 0, "", "", nullptr}, // line 0 never matches
        {"VOMAR", "G1", 2, "", 77, "", "v", "Zeile 2"},
        {"VOMAR", "G1", 2, "", 0, "", "v", "Zeile 2"}, // no article on the line: any
        {"VOMAR", "G1", 2, "", 78, "", "", "Zeile 2b"}, // no article on the definition: any
        {"VOMAR", "G1", 2, "Lichtband", 0, "", "", nullptr},
        {"VOMAR", "G1", 2, "Blindeinheiten", 0, "B..1", "", "Zeile 2"},
        {"VOMAR", "G1", 2, "", 0, "B..2", "", nullptr},
        {"vomar", "G1", 1, "", 0, "", "", nullptr}, // the series is compared exactly
        {"VOMAR ", "G1", 1, "", 0, "", "", nullptr},
        {"", "G1", 1, "", 0, "", "", nullptr},
    };
    for (const Case& c : cases) {
        const bool found =
            Chk_SLDSItem(QString::fromLatin1(c.series), QString::fromLatin1(c.grid), c.line, QString::fromLatin1(c.type),
                         c.art, QString::fromLatin1(c.function), QString::fromLatin1(c.aufbau));
        const std::string label = std::string(c.series) + "/" + c.grid + "/" + std::to_string(c.line) + "/" + c.type + "/"
                                  + std::to_string(c.art) + "/" + c.function + "/" + c.aufbau;
        EXPECT_EQ(found, c.rowName != nullptr) << label;
        // The row name is compared only for a hit.
        if (found && c.rowName) {
            EXPECT_EQ(ActSLDS->VSLDKBez, QString::fromLatin1(c.rowName)) << label;
        }
    }
}

TEST_F(StuecklistenDefinitionTest, OnlyTheFirstRunOfASeriesIsSearchedAndAMissLeavesTheRowAfterIt)
{
    useRowsAsGiven();
    row("A", "G", 1, "", "", 0, "", "A1");
    row("B", "G", 1, "", "", 0, "", "B1");
    row("A", "G", 2, "", "", 0, "", "A2 in the second run");
    Read_StuecklistenDefinitionSet();
    QStringList series;
    // Rows A, B, A give three chain entries, one per run of a series and not one per distinct
    // series.
    for (auto* s = FirstSLDLSS; s; s = s->NachSLDLSS)
        series << s->VSLDKBez;
    EXPECT_EQ(series, QStringList({"A1", "B1", "A2 in the second run"}));

    EXPECT_FALSE(Chk_SLDSItem("A", "G", 2, "", 0, "", ""));
    ASSERT_NE(ActSLDS, nullptr);
    EXPECT_EQ(ActSLDS->VSLDKBez, QStringLiteral("B1")) << "the first row of the next series";
    // In the same way, a miss in B leaves ActSLDS on the row after B's run.
    EXPECT_FALSE(Chk_SLDSItem("B", "G", 5, "", 0, "", ""));
    EXPECT_EQ(ActSLDS->VSLDKBez, QStringLiteral("A2 in the second run"));
    EXPECT_TRUE(Chk_SLDSItem("B", "G", 1, "", 0, "", ""));
    EXPECT_EQ(ActSLDS->VSLDKBez, QStringLiteral("B1"));
}

TEST_F(StuecklistenDefinitionTest, AnUnreadableSourceLeavesTheChainsEmptySilently)
{
    // With no view left, reading cannot run its query.
    exec("DROP VIEW ATStuecklistenDefinitionen");
    Read_StuecklistenDefinitionSet();
    EXPECT_EQ(FirstSLDS, nullptr);
    EXPECT_EQ(FirstSLDLSS, nullptr);
    EXPECT_FALSE(Chk_SLDSItem("A", "", 1, "", 0, "", ""));
    // The failed read and lookup produced no dialog.
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace

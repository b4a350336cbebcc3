// Reading a project's light bands: the stored columns with their Null rules, the catalogue
// lookups, the line skeleton and the stored lines, lengths and totals.
#include "konfigurator_fixture.h"

#include "core/preise.h"

#include <algorithm>
#include <tuple>

using platform::Value;
using testsupport::KonfiguratorFixture;

namespace {

using Lichtbaender = KonfiguratorFixture;

// A complete stored band of example A (article 4) in project 1.
std::vector<std::pair<const char*, Value>> bandA(int nr)
{
    // The band has 3 units of the 1500 mm article, so its expected length is 3 x 1500 = 4500 mm.
    // Yes/No columns use -1 for Yes.
    return {{"PLBNr", nr},
            {"PLBLBSerie", "VOMAR 1500"},
            {"PLBLBSerieKurz", "1500"},
            {"ArtNr", "1500-158-gt-rir"},
            {"KDIDStr", "1"},
            {"AFVariantNr", 0},
            {"PLBAnzFelder", 4},
            {"PLBSAIDStr", "1"},
            {"PLBSABez", "IP20"},
            {"PLBSAKurzStr", "12-1"},
            {"PLBWatIDStr", "1"},
            {"PLBWatBez", "1x58W"},
            {"PLBVGIDStr", " 1 "},
            {"PLBVGStr", "EVG"},
            {"PLBLBReiheStr", "Lichtband 1x58 GT 1"},
            {"PLBFarbTragID", 4},
            {"PLBRefStr", "VLR1 SI 1x58"},
            {"PLBIRefStr", "IR1 SI"},
            {"PLBRastStr", "RA1 WEISS"},
            {"PLBBlindEhtStr", "kein"},
            {"PLBBlindEhtMitReflektor", -1},
            {"PLBNESTStr", "NE5-M"},
            {"PLBNESTArtLaenge", 0},
            {"PLBAbschlag", 0},
            {"PLBPAID", 5},
            {"PLBRabatt", 40.0},
            {"PLBPWID", 1},
            {"PLBAnzLB", 2},
            {"PLBMaxLBLaenge", 0.0},
            {"PLBMaxLBEinheiten", 3},
            {"PLBMeldungMaxLBEinheiten", -1},
            {"PLBEinheiten", 3},
            {"PLBBlindeinheiten", 0},
            {"PLBAktKZ", -1}};
}

using Columns = std::vector<std::pair<const char*, Value>>;

// The columns of `base` with those of `changes` in their place.
Columns with(Columns base, const Columns& changes)
{
    // Each change replaces the column of the same name, or is appended when `base` has no such
    // column, so a test can add columns that the full band leaves out.
    for (const auto& change : changes) {
        // Names are compared as texts through QByteArray. Comparing the two `const char*` values
        // directly would compare addresses.
        auto it = std::find_if(base.begin(), base.end(), [&](const auto& c) { return QByteArray(c.first) == change.first; });
        if (it == base.end())
            base.push_back(change);
        else
            it->second = change.second;
    }
    return base;
}

// Project 3 has no stored band, so reading it creates one band in memory: unsaved (id 0), numbered
// 1, on a single tab.
TEST_F(Lichtbaender, ProjectWithoutBandsGetsOneNewBand)
{
    create(3);
    ASSERT_EQ(bandList().size(), 1u);
    EXPECT_EQ(k->view.tabs.size(), 1u);
    EXPECT_EQ(ActPLB->VPLBID, 0);
    EXPECT_EQ(ActPLB->VLBNr, 1);
}

TEST_F(Lichtbaender, BandsComeInNumberOrderWithTheirLookups)
{
    // Band 3 is added before band 1, so the expected order of the tabs and the list comes from the
    // band numbers and not from the order of insertion.
    addBand(1, bandA(3));
    const int second = addBand(1, bandA(1));
    // The inactive band 2 and project 2's band must not be read, which leaves two tabs, "1" and
    // "3".
    addBand(1, {{"PLBNr", 2}, {"PLBAktKZ", 0}}); // inactive
    addBand(2, bandA(1)); // another project
    create(1);
    ASSERT_EQ(bandList().size(), 2u);
    EXPECT_EQ(k->view.tabs, (std::vector<QString>{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(k->view.groupBox1, QStringLiteral("  Lichtband Nr. 1  "));
    EXPECT_EQ(ActPLB, FirstPLB);
    EXPECT_TRUE(VChkItemSelected);

    // FirstPLB is band number 1, which was added second, so its id is `second`.
    const TProjektLichtbandSet& b = *FirstPLB;
    EXPECT_EQ(b.VPLBID, second);
    EXPECT_EQ(b.VPLBIDStr, QString::number(second));
    EXPECT_EQ(b.VLSID, 1);
    EXPECT_EQ(b.VGName, QStringLiteral("StringGrid1-1500"));
    EXPECT_EQ(b.VArtID, 4); // found without regard to letter case
    EXPECT_EQ(b.VArtLaenge, 1500);
    EXPECT_EQ(b.VArtBreite, 60);
    EXPECT_TRUE(b.VArtAktKZ);
    EXPECT_EQ(b.VAFID, 104);
    EXPECT_EQ(b.VAFNr, QStringLiteral("1500-158-GT-RIR"));
    EXPECT_EQ(b.VAFVariantNrStr, QStringLiteral("0"));
    EXPECT_EQ(b.VSABezTitel, QStringLiteral("IP20"));
    EXPECT_EQ(b.VVGIDStr, QStringLiteral("1"));
    EXPECT_EQ(b.VVGAuspraegBez, QStringLiteral("EVG"));
    EXPECT_EQ(b.VRefTabStr, QStringLiteral("R1"));
    EXPECT_EQ(b.VRefWatLMP, QStringLiteral("1"));
    EXPECT_EQ(b.VRefWatWatt, QStringLiteral("58"));
    EXPECT_EQ(b.VIRefTabStr, QStringLiteral("IR1"));
    EXPECT_EQ(b.VRastTabStr, QStringLiteral("RA1"));
    EXPECT_EQ(b.VFarbTragIDStr, QStringLiteral("4"));
    EXPECT_EQ(b.VRefFarbIDStr, QStringLiteral("0")); // Null key: "0"
    EXPECT_TRUE(b.VBlindEht_mit_Reflektor);
    EXPECT_FALSE(b.VAbschlag);
    EXPECT_EQ(b.VPABez, QStringLiteral("I3"));
    // The stored discount of 40.0 is held at four decimal places: 40 x 10000 = 400000.
    EXPECT_EQ(b.VRabatt.raw(), 400000);
    EXPECT_EQ(b.VAnzLB, 2);
    EXPECT_TRUE(b.VMeldungMaxLBEinheiten);
    // Three units of the 1500 mm article: 3 x 1500 = 4500.
    EXPECT_EQ(b.VLBLaenge, 4500.0);
    EXPECT_EQ(b.VWndPos, 0);
    EXPECT_FALSE(b.VModified);
}

TEST_F(Lichtbaender, NullColumnsReadAsTheirDefaults)
{
    // Empty texts are stored as Null and read back as empty texts.
    const int id = addBand(1, {{"PLBNr", 1}, {"PLBAktKZ", -1}});
    addBand(1, {{"PLBNr", 2},
                {"PLBAktKZ", -1},
                {"PLBBlindEhtMitReflektor", 1},
                {"PLBMeldungMaxLBEinheiten", 1},
                {"PLBAbschlag", 1},
                {"PLBPAID", 9}});
    // The setting uses a decimal comma. "2,5" becomes raw 25000 when the band's own discount
    // column is Null.
    setSetting(QStringLiteral("Rabatt"), Value(QStringLiteral("2,5")));
    create(1);
    const auto bands = bandList();
    ASSERT_EQ(bands.size(), 2u);
    const TProjektLichtbandSet& a = *bands[0];
    EXPECT_EQ(a.VPLBID, id);
    EXPECT_TRUE(a.VLBSerie.isEmpty());
    EXPECT_TRUE(a.VArtNr.isEmpty());
    EXPECT_TRUE(a.VSABezTitel.isEmpty());
    EXPECT_EQ(a.VKDIDStr, QStringLiteral("1")); // the maker's own customer
    EXPECT_EQ(a.VAFVariantNrStr, QStringLiteral("0"));
    EXPECT_EQ(a.VAFIDStr, QStringLiteral("0"));
    // The Null counts read as 1 band and 1 unit, and a Null deduction reads as Yes.
    EXPECT_EQ(a.VAnzLB, 1);
    EXPECT_EQ(a.VEinheiten, 1);
    EXPECT_TRUE(a.VAbschlag);
    EXPECT_EQ(a.VMaxLBEinheiten, 0);
    EXPECT_EQ(a.VAnzFelder, 4); // from the settings
    EXPECT_EQ(a.VRabatt.raw(), 25000); // from the settings
    // No price type: the current band's level is raised to 1, with its name, when it is shown.
    EXPECT_EQ(a.VPAID, 1);
    EXPECT_EQ(a.VPAIDStr, QStringLiteral("1"));
    EXPECT_EQ(a.VPABez, QStringLiteral("IB"));
    EXPECT_TRUE(a.VGName.isEmpty());
    EXPECT_EQ(a.FirstPLBSL, nullptr); // no series: no grid, no lines
    EXPECT_EQ(a.VLBLaenge, 0.0);
    // Yes/No is Yes only for -1; a price type above the highest permitted one is capped.
    const TProjektLichtbandSet& b = *bands[1];
    EXPECT_FALSE(b.VBlindEht_mit_Reflektor);
    EXPECT_FALSE(b.VMeldungMaxLBEinheiten);
    EXPECT_FALSE(b.VAbschlag);
    // The stored price type 9 comes back as 7.
    EXPECT_EQ(b.VPAID, 7);
    EXPECT_EQ(b.VPABez, QStringLiteral("I1"));
}

TEST_F(Lichtbaender, NullUnitsFollowTheRememberedSeries)
{
    setSetting(QStringLiteral("Maximal mögliche Preisart"), Value(QStringLiteral("EK")));
    // The remembered series is written in lower case with a trailing blank, yet it still has to
    // select the PRUX series, which gives 2 units where the band's own series would not.
    setSetting(QStringLiteral("Letzte Lichtbandserie"), Value(QStringLiteral("vomar prux ")));
    addBand(1, {{"PLBNr", 1}, {"PLBLBSerie", "VOMAR 1500"}, {"PLBPAID", 5}, {"PLBAktKZ", -1}});
    create(1);
    EXPECT_EQ(ActPLB->VEinheiten, 2); // the remembered series decides, not the band's own
    EXPECT_EQ(ActPLB->VPAID, 2); // capped at EK
    EXPECT_EQ(ActPLB->VPABez, QStringLiteral("EK"));
}

TEST_F(Lichtbaender, StoredLinesAttachByRowNumber)
{
    auto band = bandA(1);
    const int plbid = addBand(1, band);
    // The VK and list prices get the same value. A price type left as the default Value is stored
    // as Null.
    const auto line = [&](Value row, const char* artNr, double qty, double price, Value paid = Value()) {
        return addLine(plbid, {{"PLBSLZeilenNr", row},
                               {"PLBSLArtNr", artNr},
                               {"PLBSLMengePosition", qty},
                               {"PLBSLVKPreis", price},
                               {"PLBSLListenPreis", price},
                               {"PLBLPPAID", paid},
                               {"PLBSLAktKZ", -1}});
    };
    line(1, "A", 3, 0.125, 1);
    line(2, "B", 1, 0.125); // Null price type keeps the band's
    const int first5 = line(5, "C1", 1, 99.0, 2);
    const int later5 = line(5, "C2", 3, 12.345, 2); // the later one stays
    line(4, "D", 1, 50.0); // "[leer]" row: no line in memory
    line(9, "E", 1, 50.0); // a row the grid does not have
    line(Value(), "F", 1, 50.0); // no row number
    addLine(plbid, {{"PLBSLZeilenNr", 3}, {"PLBSLArtNr", "G"}, {"PLBSLAktKZ", 0}}); // inactive
    create(1);
    const TProjektLichtbandSet& b = *ActPLB;
    // Each line is summarised as row, article, used flag, raw sum, price type and its name, so
    // that one comparison covers the whole skeleton.
    std::vector<std::tuple<int, QString, bool, qint64, int, QString>> got;
    for (const auto* l : lineList(b))
        got.emplace_back(l->VZeilenNr, l->VArtNr, l->VUsed, l->VSumme.raw(), l->VLPPAID, l->VLPPABez);
    using T = std::tuple<int, QString, bool, qint64, int, QString>;
    // The expected sums round each product to cents: 3 x 0,125 = 0,375 gives 0,38 (3800), and 1 x
    // 0,125 gives 0,12 (1200). Rows 3, 6 and 7 get empty, unused lines with the band's price type
    // 5. Rows 4 and 9, the line without a row number and the inactive line leave no line.
    EXPECT_EQ(got,
              (std::vector<T>{T{1, "A", true, 3800, 1, "IB"}, T{2, "B", true, 1200, 5, "I3"}, T{3, "", false, 0, 5, "I3"},
                              T{5, "C2", true, 370400, 2, "EK"}, T{6, "", false, 0, 5, "I3"}, T{7, "", false, 0, 5, "I3"}}));
    // Index 3 is row 5, because row 4 has no line.
    const auto lines = lineList(b);
    EXPECT_EQ(lines[3]->VPLBSLID, later5);
    EXPECT_NE(lines[3]->VPLBSLID, first5);
    // The line that stays for row 5 is marked as updated.
    EXPECT_TRUE(lines[3]->VUpdated);
    // 0,38 + 0,12 + 37,04: the line overwritten by a later one does not count.
    EXPECT_EQ(b.VGesamtSumme.raw(), 3800 + 1200 + 370400);
}

TEST_F(Lichtbaender, LengthOfTheBand)
{
    struct Case {
        int units;
        int blind;
        double maxLength;
        const char* feed;
        int feedLength;
        double length;
        int blindMinimum;
    };
    // Each case gives units, blind units, maximum length in metres, power feed and its article
    // length. A maximum of 9.0 gives 9000 mm, and 0.0 means no maximum, so 4 x 1500 = 6000. The
    // blind units add no length. The feed length is added only for NE5-S. With 9050 mm against
    // 9000 mm, the blind-unit minimum becomes 1.
    const Case cases[] = {
        {4, 2, 9.0, "kein", 0, 9000, 0},   {4, 2, 0.0, "kein", 0, 6000, 0},
        {4, 2, 0.0, "NE5-S", 50, 6050, 0}, {4, 2, 9.0, "NE5-S", 50, 9050, 1}, // more than 4 mm over the maximum
        {4, 2, 9.0, "kein", 50, 9000, 0}, // no power feed chosen
        {4, 2, 9.0, "NE5-M", 0, 9000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        // Each case starts from an empty band table, so that create(1) reads only this case's
        // band.
        DBK->execute(QStringLiteral("DELETE FROM TProjektLichtband"));
        addBand(1, with(bandA(1), {{"PLBEinheiten", c.units},
                                   {"PLBBlindeinheiten", c.blind},
                                   {"PLBMaxLBLaenge", c.maxLength},
                                   {"PLBNESTStr", c.feed},
                                   {"PLBNESTArtLaenge", c.feedLength}}));
        create(1);
        EXPECT_EQ(ActPLB->VLBLaenge, c.length);
        EXPECT_EQ(k->view.blindUnitsMin, c.blindMinimum);
        // The configurator is dropped before the in-memory bands are cleared, so the next case
        // builds both from scratch.
        k.reset();
        deleteAllBands();
    }
}

TEST_F(Lichtbaender, ReflectorCodeLampsAndWatts)
{
    struct Case {
        const char* text;
        const char* code;
        const char* lamps;
        const char* watts;
    };
    // The code is the first word, or the whole text when there is no blank. It is cut to 10
    // characters, and then a leading "VL" is removed. Lamps and watts come from the "1x58" form. A
    // text without that form gives empty strings.
    const Case cases[] = {
        {"VL2x58 weiss", "2x58", "", ""},
        {"VLR1 SI 1x58", "R1", "1", "58"},
        {"R 1x36", "R", "1", "36"},
        {"IR1 SI", "IR1", "", ""},
        {"VLP1 SI 1x35", "P1", "1", "35"},
        {"R 1.49", "R", "1", ".4"}, // points stay
        {"VLABCDEFGHIJ x", "ABCDEFGH", "", ""}, // cut to 10, then "VL" removed
        {"", "", "", ""},
        {"1x58", "1x58", "1", "58"}, // no blank: the whole text counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString lamps, watts;
        configurator::lampsAndWatts(QString::fromUtf8(c.text), lamps, watts);
        EXPECT_EQ(configurator::reflectorCode(QString::fromUtf8(c.text)), QString::fromUtf8(c.code));
        EXPECT_EQ(lamps, QString::fromUtf8(c.lamps));
        EXPECT_EQ(watts, QString::fromUtf8(c.watts));
    }
}

TEST_F(Lichtbaender, KeyTextsThatAreNoNumbersFindNothing)
{
    // Key columns whose text is not a plain number must match no catalogue row and must raise no
    // dialog.
    addBand(1, with(bandA(1), {{"PLBSAIDStr", "1) OR (1=1"}, {"PLBVGIDStr", "1 OR 1=1"}, {"KDIDStr", "1 --"}}));
    create(1);
    EXPECT_TRUE(ActPLB->VSABezTitel.isEmpty());
    EXPECT_TRUE(ActPLB->VVGAuspraegBez.isEmpty());
    EXPECT_EQ(ActPLB->VAFID, 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Lichtbaender, BandWithoutGridLayoutKeepsItsStoredLines)
{
    // `kept` is renamed below to a series that has no grid layout. Its stored line must stay in
    // the database even though nothing is loaded for it.
    const int kept = addBand(1, bandA(1));
    addLine(kept, {{"PLBSLZeilenNr", 1}, {"PLBSLArtNr", "X"}, {"PLBSLAktKZ", -1}});
    addBand(1, bandA(2));
    DBK->execute(QStringLiteral("UPDATE TProjektLichtband SET PLBLBSerie='VOMAR ALT' WHERE PLBID=?"), {kept});
    create(1);
    const auto bands = bandList();
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0]->FirstPLBSL, nullptr);
    // Only the band without a layout keeps its stored lines. The other band gets its six skeleton
    // lines (rows 1–3 and 5–7).
    EXPECT_TRUE(k->keepsStoredLines(*bands[0]));
    EXPECT_FALSE(k->keepsStoredLines(*bands[1]));
    EXPECT_EQ(lineList(*bands[1]).size(), 6u);
    // Told once, when the band is made current.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("VOMAR ALT")));
    // Switching away from the band and back must not repeat the notice.
    k->ChangeTabControl1(1);
    k->ChangeTabControl1(0);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

} // namespace

// A formula evaluated again after its lines, its band or the list changed: every run reads what
// the lines say at that moment, however the change was made.
#include "core/lichtband.h"
#include "formulas/formeln.h"
#include "formulas/formula_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using formulafixture::Zeile;

// Builds the same state as Auswertung. The band's lines are not cleared in TearDown, because these
// tests add none.
class Wiederholt : public ::testing::Test {
protected:
    void SetUp() override
    {
        Init_FormelSet();
        Init_Ergebnis();
        formulafixture::fixtureBand(band);
        ActPLB = &band;
    }
    void TearDown() override
    {
        ActPLB = nullptr;
        VMerkDaten = TMerkDatenSet();
        Init_FormelSet();
        Init_Ergebnis();
    }
    // lauf does not rebuild the list, so a second call evaluates the same formula record with
    // whatever its lines hold at that moment.
    static void lauf() { Verarbeite_Formel(QStringLiteral("T"), QString()); }
    static double erg(int nr) { return Ergebnis[nr].toDouble(); }

    TProjektLichtbandSet band;
};

// 5 / 2 = 2.5, stored half to even as 2 in ERG1 (or a condition that fails, whose ELSE branch
// puts 2 there); then a change and a second run.
TEST_F(Wiederholt, ASecondRunReadsTheLinesAsTheyAreThen)
{
    using Change = std::function<void(TFormelSet&, TFormelDefinitionSet&)>;
    const std::vector<Zeile> teilen = {{"DO", 1, "5000000", "/", 1, "2000000", "ERG1"}};
    // The condition's lines, then 9 into ERG1 when it holds, else 2.
    const auto sonstZwei = [](std::vector<Zeile> bedingung) {
        for (const Zeile& z : std::vector<Zeile>{{"DO", 1, "9000000", "MOVE", 0, "", "ERG1"},
                                                 {"EL"},
                                                 {"DO", 1, "2000000", "MOVE", 0, "", "ERG1"},
                                                 {"EN"}})
            bedingung.push_back(z);
        return bedingung;
    };
    struct Case {
        const char* what;
        Change change;
        double erg1;
        double erg2 = 0;
        std::vector<Zeile> zeilen = {};
    };
    // Traces: 7 / 2 = 3.5 gives 4; appending a 0 makes 50 / 2 = 25; dividing by 1 gives 5; the
    // type 3 operand "2000000" is no variable and yields 0; LBL 6 / 2 = 3; 5 * 2 = 10; 5 - 2 = 3;
    // an EL at the top level is ignored; rounding 2.5 up gives 3; -5 / 2 under sign rule 2 gives
    // 0. In the condition cases 5 = 2 fails and ERG1 gets 2, while 5 = 5 makes ERG1 9.
    const Case cases[] = {
        {"nothing", [](TFormelSet&, TFormelDefinitionSet&) {}, 2},
        {"first operand assigned", [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFDFeld1 = QStringLiteral("7000000"); }, 4},
        {"first operand edited in place", [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFDFeld1[0] = u'7'; }, 4},
        {"first operand appended to", [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFDFeld1 += u'0'; }, 25},
        {"the same text made anew",
         [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFDFeld1 = QString::fromUtf8("5000000"); }, 2},
        {"second operand", [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFDFeld2 = QStringLiteral("1000000"); }, 5},
        {"second operand's type: a band variable only", [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFDFeldTyp2 = 3; }, 0},
        {"first operand a band variable",
         [](TFormelSet&, TFormelDefinitionSet& fd) {
             fd.VFDFeld1 = QStringLiteral("LBL");
             fd.VFDFeldTyp1 = 2;
         },
         3},
        {"operator", [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFOBez = QStringLiteral("*"); }, 10},
        {"operator edited in place", [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFOBez[0] = u'-'; }, 3},
        {"verb", [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFVTBez = QStringLiteral("EL"); }, 0},
        {"result register", [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFDErgFeld = QStringLiteral("ERG2"); }, 0, 2},
        {"result register taken away", [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFDErgFeld.clear(); }, 0},
        {"rounding rule", [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFDRundRegel = QChar(u'+'); }, 3},
        {"sign rule",
         [](TFormelSet&, TFormelDefinitionSet& fd) {
             fd.VFDFeld1 = QStringLiteral("-5");
             fd.VFDNegErgebnis = 2; // below zero is 0
         },
         0},
        {"a line added",
         [](TFormelSet& fs, TFormelDefinitionSet&) {
             // ASSERT_TRUE here returns only from the lambda. The new line copies ERG1 (2) into
             // ERG2, which shows it runs after the division.
             ASSERT_TRUE(Crt_FDSItem(&fs, true));
             TFormelDefinitionSet& neu = *fs.ActFDS;
             neu.VFVTBez = QStringLiteral("DO");
             neu.VFDFeldTyp1 = 1;
             neu.VFDFeld1 = QStringLiteral("ERG1");
             neu.VFOBez = QStringLiteral("MOVE");
             neu.VFDErgFeld = QStringLiteral("ERG2");
         },
         2, 2},
        {"the line taken away", [](TFormelSet& fs, TFormelDefinitionSet& fd) { core::formulaLines(fs).remove(&fd); }, 0},
        {"the line replaced by another",
         [](TFormelSet& fs, TFormelDefinitionSet& fd) {
             // After the removal only the new line is left, so ERG1 gets 9.
             core::formulaLines(fs).remove(&fd);
             ASSERT_TRUE(Crt_FDSItem(&fs, true));
             TFormelDefinitionSet& neu = *fs.ActFDS;
             neu.VFVTBez = QStringLiteral("DO");
             neu.VFDFeldTyp1 = 1;
             neu.VFDFeld1 = QStringLiteral("9000000");
             neu.VFOBez = QStringLiteral("MOVE");
             neu.VFDErgFeld = QStringLiteral("ERG1");
         },
         9},
        {"a condition's second operand",
         [](TFormelSet&, TFormelDefinitionSet& fd) { fd.VFDFeld2 = QStringLiteral("5000000"); }, 9, 0,
         sonstZwei({{"IF", 1, "5000000", "=", 1, "2000000"}})},
        {"an AN's second operand",
         [](TFormelSet&, TFormelDefinitionSet& fd) { fd.NachFDS->VFDFeld2 = QStringLiteral("5000000"); }, 9, 0,
         sonstZwei({{"IF", 1, "1000000", "=", 1, "1000000"}, {"AN", 1, "5000000", "=", 1, "2000000"}})},
        {"an OR's second operand",
         [](TFormelSet&, TFormelDefinitionSet& fd) { fd.NachFDS->VFDFeld2 = QStringLiteral("5000000"); }, 9, 0,
         sonstZwei({{"IF", 1, "1000000", "=", 1, "2000000"}, {"OR", 1, "5000000", "=", 1, "2000000"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Init_FormelSet();
        // The formula is built fresh for each case; condition cases supply their own lines in
        // place of the division.
        ASSERT_TRUE(formulafixture::formel(QStringLiteral("T"), c.zeilen.empty() ? teilen : c.zeilen));
        // Taken while ActFS is the formula just made; the change below reaches its first line
        // through FirstFDS, and for AN or OR through NachFDS.
        TFormelSet& fs = *ActFS;
        lauf();
        ASSERT_EQ(erg(1), 2);
        // Registers are cleared between the runs, so a second run that stores nothing reads 0 and
        // not the first run's 2.
        Init_Ergebnis();
        c.change(fs, *fs.FirstFDS);
        lauf();
        EXPECT_EQ(erg(1), c.erg1);
        EXPECT_EQ(erg(2), c.erg2);
    }
}

TEST_F(Wiederholt, TheListReadAgainBringsTheNewLines)
{
    ASSERT_TRUE(formulafixture::formel(QStringLiteral("T"), {{"DO", 1, "5000000", "MOVE", 0, "", "ERG1"}}));
    lauf();
    EXPECT_EQ(erg(1), 5);
    const struct {
        const char* literal;
        double erg1;
    } cases[] = {{"6000000", 6}, {"7000000", 7}};
    for (const auto& c : cases) {
        // The list is emptied and rebuilt under the same name, and the next run finds the new
        // line's literal.
        Init_FormelSet();
        ASSERT_TRUE(formulafixture::formel(QStringLiteral("T"), {{"DO", 1, c.literal, "MOVE", 0, "", "ERG1"}}));
        lauf();
        EXPECT_EQ(erg(1), c.erg1);
    }
}

// The band and the registers are read on every run; only the lines are kept.
TEST_F(Wiederholt, BandAndRegistersAreReadOnEveryRun)
{
    ASSERT_TRUE(formulafixture::formel(QStringLiteral("T"), {{"IF", 2, "LBAB", "=", 1, "CD"},
                                                             {"DO", 2, "LBL", "+", 1, "ERG1", "ERG1"},
                                                             {"EL"},
                                                             {"DO", 2, "ANGTA", "+", 2, "BLEHT", "ERG2"},
                                                             {"EN"}}));
    // "AB  " is not "CD", so the else branch runs: ANGTA is 1 for PRUX with no lines, and BLEHT is
    // 0, so ERG2 is 1.
    lauf();
    EXPECT_EQ(erg(1), 0);
    EXPECT_EQ(erg(2), 1); // PRUX without a power-feed line; "Blindeinheit 1500" reads as 0
    band.VAufbauKurzBezStr = QStringLiteral("CD");
    lauf();
    // The IF branch adds LBL to ERG1: 6 + 0 = 6, then with 4 units 4 + 6 = 10. This shows that
    // both the band and the register are read again on each run.
    EXPECT_EQ(erg(1), 6);
    band.VEinheiten = 4;
    lauf();
    EXPECT_EQ(erg(1), 10);
    band.VAufbauKurzBezStr = QStringLiteral("AB");
    band.VLBSerieKurz = QStringLiteral("VOM");
    band.VBlindEhtStr = QStringLiteral("  12  ");
    lauf();
    // With the short name "VOM" ANGTA is 0, and the trimmed "12" reads as 12, not .12, so ERG2 is
    // 12.
    EXPECT_EQ(erg(2), 12);
    ActPLB = nullptr;
    lauf();
    // Without a band ANGTA gives 0 and BLEHT nothing, so ERG2 becomes 0.
    EXPECT_EQ(erg(2), 0);
}

} // namespace

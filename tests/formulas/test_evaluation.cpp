// Evaluating formulas over one fixture band: operands, comparisons and their chains, areas,
// assignments with their sign and rounding rules, the band variables, and the demo formulas.
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/lichtband.h"
#include "formulas/formeln.h"
#include "formulas/formula_fixture.h"
#include "platform/dialogs.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

using platform::Currency;
using platform::Value;

namespace {

using formulafixture::Zeile;

// Builds a condition line from two typed operands and an operator; the result register, sign rule
// and rounding rule keep the Zeile defaults ("", 0, 0).
Zeile IF(int t1, const char* f1, const char* op, int t2, const char* f2)
{
    return {"IF", t1, f1, op, t2, f2};
}
// neg picks the sign rule and rund the rounding rule; 0 for both means plain storing with
// half-to-even rounding, as SignAndRoundingRules shows with 7.5 becoming 8 and 6.5 becoming 6.
Zeile DO(int t1, const char* f1, const char* op, int t2, const char* f2, const char* erg, int neg = 0, char rund = 0)
{
    return {"DO", t1, f1, op, t2, f2, erg, neg, rund};
}
// A copy line: a DO with operator "MOVE" and an empty second operand, storing the first operand's
// value in erg.
Zeile MOVE(int t1, const char* f1, const char* erg, int neg = 0, char rund = 0)
{
    return {"DO", t1, f1, "MOVE", 0, "", erg, neg, rund};
}
// EL and EN carry only their verb; every other field stays at its default.
const Zeile EL{"EL"};
const Zeile EN{"EN"};

// A comparison that is true or false by itself.
Zeile bedingung(const char* verb, bool wahr)
{
    // "J" = "J" holds and "J" = "N" does not, both as texts, so the outcome rests on wahr alone;
    // verb lets the same helper build IF, AN and OR lines.
    return {verb, 1, "J", "=", 1, wahr ? "J" : "N"};
}

// ASSERT_TRUE in a void helper returns only from the helper, so a failed record marks the test
// failed while the caller carries on.
void neueFormel(const QString& name, const std::vector<Zeile>& zeilen)
{
    ASSERT_TRUE(formulafixture::formel(name, zeilen));
}

double erg(int nr)
{
    // Registers are read as doubles; at the scale the tests use (raw 10000 is 1), raw 30000 reads
    // as 3.
    return Ergebnis[nr].toDouble();
}

QString wert(const char* feld, int typ)
{
    // out starts empty, so an operand that yields nothing compares equal to QString() in the
    // expectations.
    QString out;
    Feldzuordnung(QString::fromUtf8(feld), typ, out);
    return out;
}

// The fixture band as the current band.
class Auswertung : public ::testing::Test {
protected:
    // Each test starts from an empty formula list, cleared registers and the fixture band; ActPLB
    // points at the member band, so a test's edits to band are seen by the next evaluation.
    void SetUp() override
    {
        Init_FormelSet();
        Init_Ergebnis();
        formulafixture::fixtureBand(band);
        ActPLB = &band;
    }
    void TearDown() override
    {
        // ActPLB is cleared before the member band goes away, and the band's lines and VMerkDaten
        // (whose DKein the fixture sets) are reset so no test sees another's data.
        ActPLB = nullptr;
        core::lines(band).clear();
        VMerkDaten = TMerkDatenSet();
        Init_FormelSet();
        Init_Ergebnis();
    }
    // Runs a formula made of the lines, the only one in the list.
    void lauf(const std::vector<Zeile>& zeilen)
    {
        // The list is cleared first, so "T" is the only formula found by that name. Registers are
        // not reset here, so values a test sets beforehand are inputs to the run.
        Init_FormelSet();
        neueFormel(QStringLiteral("T"), zeilen);
        Verarbeite_Formel(QStringLiteral("T"), QString());
    }
    // Whether IF <zeilen> takes the IF branch (ERG99 = 1) or the else branch (ERG99 = 2).
    bool bedingt(std::vector<Zeile> zeilen)
    {
        // ERG99 is zeroed first, so a run in which neither branch stored anything reads 0 and
        // fails the check below. 1000000 and 2000000 are the literals 1 and 2 with six decimals.
        // zeilen is taken by value, so appending the branches leaves the caller's vector
        // unchanged.
        Ergebnis.set(99, Currency());
        zeilen.insert(zeilen.end(), {MOVE(1, "1000000", "ERG99"), EL, MOVE(1, "2000000", "ERG99"), EN});
        lauf(zeilen);
        EXPECT_TRUE(erg(99) == 1 || erg(99) == 2);
        return erg(99) == 1;
    }
    void addLine(const char* funktion, bool used, double menge)
    {
        // Each call adds one line to the band and fills it through ActPLBSL; the ANGTA tests then
        // reach the added lines through FirstPLBSL, LastPLBSL and Vor.
        ASSERT_TRUE(core::lines(band).create(true));
        band.ActPLBSL->VSLFunktion1 = QString::fromUtf8(funktion);
        band.ActPLBSL->VUsed = used;
        band.ActPLBSL->VMengejeLichtband = menge;
    }

    TProjektLichtbandSet band;
};

// A whole text reads as a decimal number or as nullopt. Leading blanks are allowed; trailing
// blanks, a tab, a comma, hex and digit grouping are not. A lone dot reads as 0, an exponent needs
// digits, and overflow gives nullopt while underflow gives 0.
TEST(FormulaNumber, ReadsDecimalNumbersOnly)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"5", 5},
        {"  5", 5},
        {"5 ", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {".", 0},
        {"-.", 0},
        {".5", 0.5},
        {"5.", 5},
        {"-3.25", -3.25},
        {"+2", 2},
        {"1e3", 1000},
        {"1E+03", 1000},
        {"1.5e-2", 0.015},
        {"1e", std::nullopt},
        {"e3", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"1,5", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"1 000", std::nullopt},
        {"1e999", std::nullopt},
        {"1e-999", 0},
        {"4.000000", 4},
        {"007", 7},
        {"\t5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::formulaNumber(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

// The layout is a sign column (blank or minus), one digit, a point, 14 decimals, E, an exponent
// sign and four exponent digits. Raw 9999999999999999 is 999999999999.9999; rounded to fifteen
// digits it carries into the exponent and becomes 1.00000000000000E+0012.
TEST(FormulaNumber, RegisterTextIsTwentyThreeCharactersScientific)
{
    struct Case {
        std::int64_t raw;
        const char* text;
    };
    const Case cases[] = {
        {30000, " 3.00000000000000E+0000"},
        {0, " 0.00000000000000E+0000"},
        {-120000, "-1.20000000000000E+0001"},
        {5000, " 5.00000000000000E-0001"},
        {1, " 1.00000000000000E-0004"},
        {1234567890123450000, " 1.23456789012345E+0014"},
        {1234567890123456, " 1.23456789012346E+0011"}, // 16 digits: rounded to 15
        {9999999999999999, " 1.00000000000000E+0012"}, // and carried
    };
    for (const Case& c : cases) {
        const QString text = core::formulaRegisterText(Currency::fromRaw(c.raw));
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.raw;
        EXPECT_EQ(text.size(), 23);
    }
}

// Texts are ordered by their Windows-1252 byte values, not by Unicode code points: upper case
// sorts before lower case, a prefix before the longer text, and digits as characters, so "10"
// sorts before "9".
TEST(FormulaNumber, TextsCompareByWindows1252Codes)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"J", "J", 0},  {"J", "j", -1}, {"ab", "abc", -1}, {"abc", "ab", 1},
        {"", "", 0},    {"", "A", -1},  {"10", "9", -1},   {"Z", "€", -1}, // € is 0x80
        {"Š", "ä", -1}, // 0x8A below 0xE4, though U+0160 is above U+00E4
        {"ÿ", "€", 1},
    };
    for (const Case& c : cases) {
        const int r = core::compareCp1252(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // (r > 0) - (r < 0) turns any comparison result into -1, 0 or 1, so only the sign is
        // checked.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST_F(Auswertung, OperandValuesByType)
{
    // ERG3 holds 3.
    Ergebnis.set(3, Currency::fromRaw(30000));
    struct Case {
        const char* feld;
        int typ;
        const char* out;
    };
    // A literal made only of digits gets its point six places from the right, or in front when it
    // has fewer digits: "5" reads as .5, not .000005. Blanks around digits are trimmed; other
    // texts lose only trailing blanks. "ERG", ignoring case and blanks, names a register, and a
    // missing or out-of-range number gives the text for 0. Variable names are case-sensitive.
    const Case cases[] = {
        // literals: digits only carry six decimals
        {"4000000", 1, "4.000000"},
        {"5", 1, ".5"},
        {"", 1, "."},
        {"1500000", 1, "1.500000"},
        {"500000", 1, ".500000"},
        {" 12 ", 0, ".12"},
        {"J  ", 1, "J"},
        {" J", 1, " J"},
        {"-5", 1, "-5"},
        {"2.5", 7, "2.5"},
        // "ERG" anywhere names a register
        {"ERG3", 1, " 3.00000000000000E+0000"},
        {"erg 3", 0, " 3.00000000000000E+0000"},
        {"BERG", 1, " 0.00000000000000E+0000"},
        {"ERG100", 1, " 0.00000000000000E+0000"},
        // type 2: a variable, else a register, else nothing; type 3: a variable only
        {"LBL", 2, "6"},
        {"ERG3", 2, " 3.00000000000000E+0000"},
        {"XYZ", 2, ""},
        {"lbl", 2, ""},
        {"LBL", 3, "6"},
        {"ERG3", 3, ""},
        {"4000000", 3, ""},
        {"LBL", 1, "LBL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wert(c.feld, c.typ), QString::fromUtf8(c.out)) << c.feld << " type " << c.typ;
}

TEST_F(Auswertung, BandVariables)
{
    struct Case {
        const char* name;
        const char* out;
    };
    // BLEHT is the blind-unit text trimmed, while MOREF is the same text upper-cased with its
    // trailing blanks kept. LBAB is returned as it stands.
    const Case cases[] = {
        {"BLEHT", "Blindeinheit 1500"},
        {"LBL", "6"},
        {"ABL", "2"},
        {"RLL", "J"},
        {"LBAB", "AB  "},
        {"LGT", "1500"},
        {"ANGTA", "1"},
        {"AOREF", "2"},
        {"MOREF", "BLINDEINHEIT 1500  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wert(c.name, 2), QString::fromUtf8(c.out)) << c.name;

    // With the reflector flag off RLL reads "N"; type 3 finds the variable just as type 2 does.
    band.VBlindEht_mit_Reflektor = false;
    EXPECT_EQ(wert("RLL", 3), QStringLiteral("N"));
}

TEST_F(Auswertung, UnitCountFollowsMaximumLengthOnlyWhenBothAreGiven)
{
    struct Case {
        double maxLaenge;
        int maxEinheiten;
        const char* lbl;
    };
    // LBL gives the maximum unit count (3) in place of VEinheiten (6) only when the maximum length
    // and the maximum unit count are both nonzero; a zero in either keeps 6.
    const Case cases[] = {{4.5, 3, "3"}, {0, 3, "6"}, {4.5, 0, "6"}};
    for (const Case& c : cases) {
        band.VMaxLBLaenge = c.maxLaenge;
        band.VMaxLBEinheiten = c.maxEinheiten;
        EXPECT_EQ(wert("LBL", 2), QString::fromUtf8(c.lbl)) << c.maxLaenge << "/" << c.maxEinheiten;
        // With VArtKBEE set, AOREF follows LBL instead of giving the 2 seen with the flag off. The
        // flag is cleared again so the next case starts from the fixture.
        band.VArtKBEE = true;
        EXPECT_EQ(wert("AOREF", 2), QString::fromUtf8(c.lbl));
        band.VArtKBEE = false;
    }
}

TEST_F(Auswertung, MorefByArticleFlagAndTheWordForNone)
{
    // VArtKBEE takes precedence and gives "JA". A blind text equal to DKein regardless of case
    // gives "NEIN"; any other text comes back upper-cased.
    band.VArtKBEE = true;
    EXPECT_EQ(wert("MOREF", 2), QStringLiteral("JA"));
    band.VArtKBEE = false;
    band.VBlindEhtStr = QStringLiteral("KeIn");
    EXPECT_EQ(wert("MOREF", 2), QStringLiteral("NEIN"));
    band.VBlindEhtStr = QStringLiteral("mit Blende");
    EXPECT_EQ(wert("MOREF", 2), QStringLiteral("MIT BLENDE"));
}

TEST_F(Auswertung, AngtaCountsTheFirstUsedPowerFeedLineOfPrux)
{
    // Trace of the expectations: with no KWNE3 line ANGTA is 1; an unused KWNE3 line and a used
    // KWNE4 line leave it at 1; the first used KWNE3 line (2.7) gives 2 and the later 9 plays no
    // part; once that line's quantity is 0 the result is 1 again, not 9; a short name other than
    // PRUX gives 0.
    EXPECT_EQ(wert("ANGTA", 2), QStringLiteral("1")); // PRUX without a KWNE3 line
    addLine("KWNE3", false, 5); // not in use
    addLine("KWNE4", true, 4);
    EXPECT_EQ(wert("ANGTA", 2), QStringLiteral("1"));
    addLine("KWNE3", true, 2.7);
    addLine("KWNE3", true, 9);
    EXPECT_EQ(wert("ANGTA", 2), QStringLiteral("2"));
    band.LastPLBSL->Vor->VMengejeLichtband = 0;
    EXPECT_EQ(wert("ANGTA", 2), QStringLiteral("1"));
    band.VLBSerieKurz = QStringLiteral("PRUXA");
    EXPECT_EQ(wert("ANGTA", 2), QStringLiteral("0"));
}

TEST_F(Auswertung, AngtaBeyondAWholeNumberCountsAsNoCount)
{
    addLine("KWNE3", true, 0);
    // 1e19 lies beyond the largest 64-bit integer, about 9.22e18, and infinity and NaN are not
    // numbers, so each counts like a zero quantity and gives 1. 9.2e18 still fits and is printed
    // as a whole number.
    for (double menge : {1e19, 1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        band.FirstPLBSL->VMengejeLichtband = menge;
        EXPECT_EQ(wert("ANGTA", 2), QStringLiteral("1")) << menge;
    }
    band.FirstPLBSL->VMengejeLichtband = 9.2e18;
    EXPECT_EQ(wert("ANGTA", 2), QStringLiteral("9200000000000000000"));
}

TEST_F(Auswertung, WithoutABandOnlyAngtaHasAValue)
{
    ActPLB = nullptr;
    // Without a band every band variable is empty, and ANGTA is "0".
    for (const char* name : {"BLEHT", "LBL", "ABL", "RLL", "LBAB", "LGT", "LVT", "AOREF", "MOREF"})
        EXPECT_EQ(wert(name, 2), QString()) << name;
    EXPECT_EQ(wert("ANGTA", 3), QStringLiteral("0"));
}

TEST_F(Auswertung, ComparisonIsNumericOnlyWhenBothOperandsAreNumbers)
{
    Ergebnis.set(1, Currency::fromRaw(100000)); // 10
    Ergebnis.set(2, Currency::fromRaw(90000)); // 9
    // " 7 " is trimmed when a comparison tests for a number, so LBAB reads as 7 here. In
    // assignments the trailing blank stops it from being a number (see SignAndRoundingRules).
    band.VAufbauKurzBezStr = QStringLiteral(" 7 ");
    struct Case {
        Zeile zeile;
        bool wahr;
    };
    const Case cases[] = {
        {IF(1, "ERG1", "<", 1, "ERG2"), false}, // as texts " 1.0...E+0001" < " 9.0...E+0000"
        {IF(1, "ERG1", ">", 1, "ERG2"), true},   {IF(1, "10.0", "<", 1, "9.0"), false}, // numbers, not texts
        {IF(1, "10.0", "=", 1, "1e1"), true},    {IF(1, "J", "=", 1, "J"), true},
        {IF(1, "J", "=", 1, "j"), false},        {IF(1, "J", "<", 1, "JA"), true}, // a prefix is smaller
        {IF(2, "LBL", ">", 1, "4000000"), true}, // 6 > 4
        {IF(2, "LBL", "=", 1, "6.0"), true},     {IF(2, "LBAB", "=", 1, "7.0"), true}, // blanks trimmed for the number test
        {IF(2, "LBAB", "=", 1, "7"), false}, // "7" is 0.7
        {IF(2, "LBL", "<", 1, "J"), true}, // "6" < "J" as texts
        {IF(3, "NIX", "=", 1, ""), false}, // "" against "."
        {IF(3, "NIX", "<", 1, "A"), true}, // an empty value is the smallest text
        {IF(1, "1", "<>", 1, "2"), false}, // unknown operators compare false
        {IF(1, "J", "MOVE", 1, "J"), false},
    };
    // Each case is one IF line; bedingt appends the two branches.
    for (const Case& c : cases)
        EXPECT_EQ(bedingt({c.zeile}), c.wahr) << c.zeile.feld1 << ' ' << c.zeile.op << ' ' << c.zeile.feld2;
}

// A register or a literal of digits is compared by its number without its text being made:
// that number must be the very double its text reads as, to the last bit. LBAB carries the
// same value as a text, read the way every text is.
TEST_F(Auswertung, RegistersAndDigitLiteralsAreTheNumbersTheirTextsRead)
{
    struct Case {
        const char* lbab;
        Zeile zeile;
    };
    // At scale 10000, raw 999999999999999 is 99999999999.9999, whose fifteen digits are exact in
    // the register text. Raw 1234567890123456789 needs rounding, so its text reads
    // 123456789012346. ERG5 is reached through type 2, which falls back to a register.
    Ergebnis.set(1, Currency::fromRaw(1)); // 0.0001
    Ergebnis.set(2, Currency::fromRaw(-3)); // -0.0003
    Ergebnis.set(3, Currency::fromRaw(999'999'999'999'999)); // fifteen digits
    Ergebnis.set(4, Currency::fromRaw(1'234'567'890'123'456'789)); // beyond fifteen: rounded text
    Ergebnis.set(5, Currency::fromRaw(70'001)); // 7.0001
    const Case cases[] = {
        {"0.0001", IF(2, "LBAB", "=", 1, "ERG1")},
        {"-0.0003", IF(2, "LBAB", "=", 1, "ERG2")},
        {"99999999999.9999", IF(2, "LBAB", "=", 1, "ERG3")},
        {"123456789012346", IF(2, "LBAB", "=", 1, "ERG4")},
        {"7.0001", IF(2, "LBAB", "=", 2, "ERG5")},
        {"0.1", IF(2, "LBAB", "=", 1, "1")},
        {"0.3", IF(2, "LBAB", "=", 1, " 3 ")},
        {"0.000007", IF(2, "LBAB", "=", 1, "000007")},
        {"1.000001", IF(2, "LBAB", "=", 1, "1000001")},
        {"123456789.012345", IF(2, "LBAB", "=", 1, "123456789012345")},
        {"1234567890.123456", IF(2, "LBAB", "=", 1, "1234567890123456")}, // sixteen digits
    };
    for (const Case& c : cases) {
        // Each case puts the expected value into LBAB as a text, so "=" holds only if the number
        // compared equals the double that this text reads as.
        band.VAufbauKurzBezStr = QString::fromUtf8(c.lbab);
        EXPECT_TRUE(bedingt({c.zeile})) << c.lbab << " = " << c.zeile.feld2;
    }
    // Against a text the register and the literal compare as the texts they are written as.
    band.VAufbauKurzBezStr = QStringLiteral("J");
    // ERG1's register text starts with a blank, which sorts below "J".
    EXPECT_TRUE(bedingt({IF(2, "LBAB", ">", 1, "ERG1")})); // "J" > " 1.0...E-0004"
    EXPECT_TRUE(bedingt({IF(1, "1000001", "<", 2, "LBAB")})); // "1.000001" < "J"
    // A negative register text has its minus in the sign column, so it is still 23 characters with
    // no leading blank.
    EXPECT_EQ(wert("ERG2", 1), QStringLiteral("-3.00000000000000E-0004"));
}

TEST_F(Auswertung, TextComparisonKeepsTheTrailingBlanksOfLbab)
{
    // "AB  " with its trailing blanks is longer than "AB", so the two are unequal and LBAB sorts
    // above.
    EXPECT_FALSE(bedingt({IF(2, "LBAB", "=", 1, "AB")}));
    EXPECT_TRUE(bedingt({IF(2, "LBAB", ">", 1, "AB")}));
}

TEST_F(Auswertung, ChainsDecideByTheLastComparisonEvaluated)
{
    // All eight combinations of a, b and c. The chain is read left to right with no precedence for
    // AN, so IF a OR b AN c means (a || b) && c.
    for (int bits = 0; bits < 8; ++bits) {
        const bool a = bits & 1, b = bits & 2, c = bits & 4;
        SCOPED_TRACE(testing::Message() << "a=" << a << " b=" << b << " c=" << c);
        EXPECT_EQ(bedingt({bedingung("IF", a), bedingung("AN", b)}), a && b);
        EXPECT_EQ(bedingt({bedingung("IF", a), bedingung("OR", b)}), a || b);
        EXPECT_EQ(bedingt({bedingung("IF", a), bedingung("AN", b), bedingung("OR", c)}), a && (b || c));
        EXPECT_EQ(bedingt({bedingung("IF", a), bedingung("OR", b), bedingung("AN", c)}), (a || b) && c);
        EXPECT_EQ(bedingt({bedingung("IF", a), bedingung("OR", b), bedingung("OR", c)}), a || b || c);
        EXPECT_EQ(bedingt({bedingung("IF", a), bedingung("AN", b), bedingung("AN", c)}), a && b && c);
    }
}

TEST_F(Auswertung, WorkedExample)
{
    const std::vector<Zeile> beispiel = {
        IF(2, "LBL", ">", 1, "4000000"), MOVE(2, "ABL", "ERG1"), EL, DO(1, "1000000", "+", 2, "ABL", "ERG1"), EN,
    };
    // LBL 6 > 4, so ERG1 takes ABL, 2. With 3 units the condition fails and the else branch gives
    // 1 + 2 = 3. The second run reuses formula T, still in the list, and shows that the band is
    // read again.
    lauf(beispiel);
    EXPECT_EQ(erg(1), 2);
    band.VEinheiten = 3;
    Verarbeite_Formel(QStringLiteral("T"), QStringLiteral("Leuchte"));
    EXPECT_EQ(erg(1), 3);
}

TEST_F(Auswertung, NestedAreas)
{
    const auto nest = [&](bool aussen, bool innen) {
        // Registers are cleared on each call, so one combination's values cannot carry into the
        // next.
        Init_Ergebnis();
        lauf({bedingung("IF", aussen), MOVE(1, "1000000", "ERG1"), bedingung("IF", innen), MOVE(1, "1000000", "ERG2"), EL,
              MOVE(1, "1000000", "ERG3"), EN, MOVE(1, "1000000", "ERG4"), EL, MOVE(1, "1000000", "ERG5"), EN,
              MOVE(1, "1000000", "ERG6")});
        return std::vector<double>{erg(1), erg(2), erg(3), erg(4), erg(5), erg(6)};
    };
    // With the outer condition false, both inner branches stay inactive whatever innen is; only
    // the outer else (ERG5) and the line after the last EN (ERG6) run.
    EXPECT_EQ(nest(false, true), (std::vector<double>{0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(nest(false, false), (std::vector<double>{0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(nest(true, true), (std::vector<double>{1, 1, 0, 1, 0, 1}));
    EXPECT_EQ(nest(true, false), (std::vector<double>{1, 0, 1, 1, 0, 1}));
}

TEST_F(Auswertung, ElseAndEndAtTopLevelChangeNothing)
{
    lauf({EN, EL, MOVE(1, "1000000", "ERG1"), EN, EL, MOVE(1, "2000000", "ERG2"), bedingung("IF", false),
          MOVE(1, "3000000", "ERG3"), EN, MOVE(1, "4000000", "ERG4")});
    // EN and EL with no open IF are ignored, so ERG1 and ERG2 are both set. The false IF is closed
    // by the EN, so only ERG3 is skipped.
    EXPECT_EQ(erg(1), 1);
    EXPECT_EQ(erg(2), 2);
    EXPECT_EQ(erg(3), 0);
    EXPECT_EQ(erg(4), 4);
}

TEST_F(Auswertung, LeftOverChainLinesAndUnknownVerbsArePassedOver)
{
    lauf({bedingung("IF", false),
          bedingung("AN", true),
          bedingung("OR", true),
          MOVE(1, "1000000", "ERG1"),
          EN,
          {"XX", 1, "5000000", "MOVE", 0, "", "ERG2"},
          {"", 1, "5000000", "MOVE", 0, "", "ERG2"},
          MOVE(1, "3000000", "ERG3")});
    EXPECT_EQ(erg(1), 0);
    // The lines with verb "XX" and with an empty verb store nothing, and the line after them still
    // runs.
    EXPECT_EQ(erg(2), 0);
    EXPECT_EQ(erg(3), 3);
}

TEST_F(Auswertung, DoWithoutResultRegisterComputesNothingAndTheRunGoesOn)
{
    Ergebnis.set(1, Currency::fromRaw(90000));
    // ERG1 is preset to 9, so the expected 0 shows that the division by 0 stored 0 rather than
    // leaving the register as it was. The line with no result register does not stop ERG2 from
    // being set.
    lauf({MOVE(1, "5000000", ""), MOVE(1, "7000000", "ERG2"), DO(1, "6000000", "/", 1, "0", "ERG1")});
    EXPECT_EQ(erg(2), 7);
    EXPECT_EQ(erg(1), 0); // divided by 0
}

TEST_F(Auswertung, SignAndRoundingRules)
{
    struct Case {
        Zeile zeile;
        double ergebnis;
    };
    // Rounding: rule 0 and ' ' round half to even (-2.5 to -2, -98.5 to -98), '+' rounds up (-2.7
    // to -2), 'x' truncates toward zero. Sign rules on -7.5: 1 keeps the sign, 2 and 4 give 0, 3
    // and 5 give 8. Only 4 and 5 also change negative operands. 0.07 * 100 and 0.57 * 100 land
    // exactly on 7 and 57, so rounding up or truncating leaves them unchanged.
    const Case cases[] = {
        {MOVE(1, "7500000", "ERG1"), 8},
        {MOVE(1, "6500000", "ERG1"), 6},
        {MOVE(1, "2.5", "ERG1", 0, ' '), 2},
        {MOVE(1, "3.5", "ERG1"), 4},
        {MOVE(1, "-2.5", "ERG1"), -2},
        {MOVE(1, "7010000", "ERG1", 0, '+'), 8},
        {MOVE(1, "2.1", "ERG1", 0, '+'), 3},
        {MOVE(1, "-2.7", "ERG1", 0, '+'), -2},
        {MOVE(1, "2.9", "ERG1", 0, 'x'), 2},
        {MOVE(1, "-2.9", "ERG1", 0, 'x'), -2},
        {MOVE(1, "-7.5", "ERG1", 1), -8},
        {MOVE(1, "-7.5", "ERG1", 2), 0},
        {MOVE(1, "-7.5", "ERG1", 3), 8},
        {MOVE(1, "-7.5", "ERG1", 4), 0},
        {MOVE(1, "-7.5", "ERG1", 5), 8},
        {DO(1, "-3", "+", 1, "5000000", "ERG1", 4), 5}, // a negative operand counts as 0
        {DO(1, "2000000", "-", 1, "5.0", "ERG1", 4), 0}, // and so does a negative value
        {DO(1, "-3", "+", 1, "5000000", "ERG1", 5), 8}, // absolute operands
        {DO(1, "2000000", "-", 1, "5.0", "ERG1", 5), 3}, // absolute value
        {DO(1, "2000000", "-", 1, "5.0", "ERG1", 3), 3},
        {DO(1, "2000000", "-", 1, "5.0", "ERG1"), -3},
        {DO(1, "-3", "*", 1, "-3", "ERG1", 2), 9},
        {DO(1, "7.0", "/", 1, "2000000", "ERG1"), 4},
        {DO(1, "5", "+", 1, "ERG1", "ERG1"), -98}, // 0.5 + -99 = -98.5, to even
        {DO(1, "070000", "*", 1, "100000000", "ERG1", 0, '+'), 7}, // 0.07 * 100 is 7, not above
        {DO(1, "570000", "*", 1, "100000000", "ERG1", 0, 'x'), 57}, // 0.57 * 100 is 57, not below
        {DO(1, "1", "/", 1, "3", "ERG1", 0, '+'), 1},
        {MOVE(2, "LBAB", "ERG1"), 0}, // " 7 ": trailing blanks make no number here
        {MOVE(1, "J", "ERG1"), 0},
    };
    band.VAufbauKurzBezStr = QStringLiteral(" 7 ");
    for (const Case& c : cases) {
        // ERG1 starts each case at -99. That makes the expected 0s show that a value was stored,
        // and it is the operand of the ERG1 case.
        Ergebnis.set(1, Currency::fromRaw(-990000));
        lauf({c.zeile});
        EXPECT_EQ(erg(1), c.ergebnis) << c.zeile.feld1 << ' ' << c.zeile.op << ' ' << c.zeile.feld2 << " rule "
                                      << c.zeile.neg << " '" << c.zeile.rund << "'";
    }
    // With the blank only in front, LBAB is a number again.
    band.VAufbauKurzBezStr = QStringLiteral(" 7");
    lauf({MOVE(2, "LBAB", "ERG1")});
    EXPECT_EQ(erg(1), 7); // leading blanks are allowed

    // Large values keep their fraction: truncation never rounds up, "+" never drops it.
    struct Gross {
        Zeile zeile;
        std::int64_t ganz;
    };
    // Near fifteen digits the fraction still decides the result: truncating 12345678901234.96
    // gives ...234, and rounding 100000000000000.2 up gives ...001. The check is on raw values, so
    // no double conversion can hide a difference of one.
    const Gross grosse[] = {
        {MOVE(1, "12345678901234.96", "ERG1", 0, 'x'), 12345678901234},
        {MOVE(1, "100000000000000.2", "ERG1", 0, '+'), 100000000000001},
        {MOVE(1, "-123456789012345.9", "ERG1", 0, '+'), -123456789012345},
        {MOVE(1, "99999999999999.9", "ERG1", 0, 'x'), 99999999999999},
    };
    for (const Gross& g : grosse) {
        lauf({g.zeile});
        EXPECT_EQ(Ergebnis[1].raw(), g.ganz * Currency::Scale) << g.zeile.feld1 << " '" << g.zeile.rund << "'";
    }
}

TEST_F(Auswertung, WhatCannotBeStoredIsSkipped)
{
    Ergebnis.set(1, Currency::fromRaw(50000));
    // ERG1 starts at 5. 9e9 / 1e-12 is 9e21 and 1e300 * 1e300 overflows, both beyond a register;
    // "%" is unknown; ERG0, ERG100 and a bare "ERG" name no register. The 64-bit maximum over
    // 10000 is 922337203685477.5807, so 922337203685477 is stored, while -922337203685478 lies
    // below the minimum and ERG3 stays 0.
    lauf({DO(1, "9000000000", "/", 1, "1E-12", "ERG1"), // beyond what a register holds
          DO(1, "1e300", "*", 1, "1e300", "ERG1"), DO(1, "5", "%", 1, "2", "ERG1"), // unknown operator
          MOVE(1, "1000000", "ERG0"), MOVE(1, "1000000", "ERG100"), MOVE(1, "1000000", "ERG"),
          MOVE(1, "922337203685477000000", "ERG2"), // the largest whole number held
          MOVE(1, "-922337203685478000000", "ERG3")});
    EXPECT_EQ(erg(1), 5);
    EXPECT_EQ(Ergebnis[2].raw(), 922337203685477LL * 10000);
    EXPECT_EQ(erg(3), 0);
    int gesetzt = 0;
    // Counts the nonzero registers from 1 up to TErgebnis::Anzahl; only ERG1 and ERG2 should be
    // set.
    for (int nr = 1; nr <= TErgebnis::Anzahl; ++nr)
        gesetzt += Ergebnis[nr].raw() != 0;
    EXPECT_EQ(gesetzt, 2);
    EXPECT_EQ(Ergebnis[0].raw(), 0);
    EXPECT_EQ(Ergebnis[100].raw(), 0);
}

TEST_F(Auswertung, NestingBeyondNinetyNineLevelsCountsAsInactive)
{
    // The 99 IFs are each true, so ERG1 runs at level 99. The hundredth IF makes both of its
    // branches inactive, but its EN still closes it, so ERG4 runs and the 99 ENs bring ERG5 back
    // to the top level.
    std::vector<Zeile> zeilen(99, bedingung("IF", true));
    zeilen.push_back(MOVE(1, "1000000", "ERG1"));
    zeilen.push_back(bedingung("IF", true)); // level 100
    zeilen.push_back(MOVE(1, "1000000", "ERG2"));
    zeilen.push_back(EL);
    zeilen.push_back(MOVE(1, "1000000", "ERG3"));
    zeilen.push_back(EN);
    zeilen.push_back(MOVE(1, "1000000", "ERG4"));
    zeilen.insert(zeilen.end(), 99, EN);
    zeilen.push_back(MOVE(1, "1000000", "ERG5"));
    lauf(zeilen);
    EXPECT_EQ(erg(1), 1);
    EXPECT_EQ(erg(2), 0);
    EXPECT_EQ(erg(3), 0);
    EXPECT_EQ(erg(4), 1);
    EXPECT_EQ(erg(5), 1);
}

TEST_F(Auswertung, RegistersCarryOverFromFormulaToFormula)
{
    // Both formulas are added without lauf, so the list holds A and B together. A puts LBL (6)
    // into ERG10, and B reads it back and adds 1.
    neueFormel(QStringLiteral("A"), {MOVE(2, "LBL", "ERG10")});
    neueFormel(QStringLiteral("B"), {DO(1, "ERG10", "+", 1, "1000000", "ERG11")});
    Verarbeite_Formel(QStringLiteral("A"), QString());
    Verarbeite_Formel(QStringLiteral("B"), QString());
    EXPECT_EQ(erg(11), 7);
    EXPECT_EQ(ActFS->ActFDS, nullptr); // left after its last line

    // An unknown name and an empty name run nothing and leave ERG10 and ERG11 as they were.
    Verarbeite_Formel(QStringLiteral("C"), QString()); // unknown: nothing happens
    Verarbeite_Formel(QString(), QString());
    EXPECT_EQ(erg(10), 6);
    EXPECT_EQ(erg(11), 7);
}

// The demo formulas read from a data folder, and LVT from the data definitions.
class DemoFormeln : public Auswertung {
protected:
    void SetUp() override
    {
        Auswertung::SetUp();
        // sLanguageID "1" matches the SPID 1 that railLength writes into the text table.
        DBK = data.db();
        sLanguageID = QStringLiteral("1");
        Init_Unit100();
    }
    void TearDown() override
    {
        Auswertung::TearDown();
        // The base TearDown runs first; the connection is released afterwards.
        DBK.reset();
        sLanguageID.clear();
    }
    void railLength(const QString& typ, const QString& text)
    {
        // Each insert finds the row made just before it through the MAX of its id, so the type,
        // the definition 'L' and its text for language 1 link up only when written in this order.
        data.exec(QStringLiteral("INSERT INTO TDatenDefinitionTypen (DDTypBez, DDTypAktKZ) VALUES (?, -1)"), {Value(typ)});
        data.exec(QStringLiteral("INSERT INTO TDatenDefinition (DDTypID, DDKurzBez, DDLfdNr, DDAktKZ) "
                                 "VALUES ((SELECT MAX(DDTypID) FROM TDatenDefinitionTypen), 'L', 1, -1)"));
        data.exec(QStringLiteral("INSERT INTO TDatenDefinitionText (DDID, SPID, DDTXTBez, DDTXTAktKZ) "
                                 "VALUES ((SELECT MAX(DDID) FROM TDatenDefinition), 1, ?, -1)"),
                  {Value(text)});
    }
    double run(const char* name, int nr)
    {
        // Registers are not cleared between runs, so run returns whatever the named formula left
        // in register nr.
        Verarbeite_Formel(QString::fromUtf8(name), QString());
        return erg(nr);
    }

    testsupport::TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    // Declared after dialogs, so the scripted dialogs exist when installed and stay in place for
    // the whole test; the tests check dialogs.shown to see that no dialog came up.
    platform::ScopedDialogs installed{dialogs};
};

TEST_F(DemoFormeln, WorkedExampleFromTheTables)
{
    // BLIND gives the same results as WorkedExample: 2 with 6 units, 3 with 3.
    EXPECT_EQ(run("BLIND", 1), 2);
    band.VEinheiten = 3;
    EXPECT_EQ(run("BLIND", 1), 3);
}

TEST_F(DemoFormeln, RailLengthFromTheDataDefinitions)
{
    railLength(QStringLiteral("VOMAR-1500; Länge variable Tragschiene"), QStringLiteral("4000  "));
    // The text "4000  " comes back trimmed.
    EXPECT_EQ(wert("LVT", 3), QStringLiteral("4000"));
    EXPECT_EQ(run("TRAG", 5), 9000);
    EXPECT_EQ(run("TRAG", 6), 3); // 9000 / 4000 rounded up

    band.VLBSerie = QStringLiteral("vomar 1500"); // "VOMAR" is looked for as written
    EXPECT_EQ(wert("LVT", 3), QString());
    EXPECT_EQ(run("TRAG", 6), 2); // 9000 / 4500
    band.VLBSerie = QStringLiteral("VOMAR 2000"); // no data definition
    // A series with no data definition gives an empty LVT and shows no dialog.
    EXPECT_EQ(wert("LVT", 2), QString());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DemoFormeln, RunsOnTheConnectionItIsGiven)
{
    railLength(QStringLiteral("VOMAR-1500; Länge variable Tragschiene"), QStringLiteral("4000  "));
    // The program's connection is gone: only the one passed can give the rail length.
    const std::shared_ptr<platform::Database> held = DBK;
    DBK.reset();
    QString out;
    Feldzuordnung(*held, QStringLiteral("LVT"), 3, out);
    EXPECT_EQ(out, QStringLiteral("4000"));
    Verarbeite_Formel(*held, QStringLiteral("TRAG"), QString());
    EXPECT_EQ(erg(6), 3); // 9000 / 4000 rounded up
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DemoFormeln, DemoQuantities)
{
    // REFL gives 2 with the reflector flag on, 0 with it off, and 6, one per unit, once VArtKBEE
    // makes MOREF "JA".
    EXPECT_EQ(run("ABHNG", 2), 7);
    EXPECT_EQ(run("VERB", 3), 7);
    EXPECT_EQ(run("EINSP", 4), 1);
    EXPECT_EQ(run("REFL", 7), 2);
    band.VBlindEht_mit_Reflektor = false;
    EXPECT_EQ(run("REFL", 7), 0);
    band.VArtKBEE = true; // MOREF "JA": one per unit
    EXPECT_EQ(run("REFL", 7), 6);
    band.VEinheiten = 0;
    band.VBlindeinheiten = 0;
    EXPECT_EQ(run("VERB", 3), 0); // never below 0
}

} // namespace

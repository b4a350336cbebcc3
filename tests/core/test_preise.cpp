// Price types and the price reader: the fall-back chains, the line cursor, the ids by name.
#include "catalogue_fixture.h"
#include "core/lichtband.h"
#include "core/preise.h"

#include <gtest/gtest.h>

using platform::Currency;
using platform::Value;

namespace {

// Maps a price type name to its key by its position in the list, so "IB" gives 1, "EK" 2 and "I1"
// 7; a name not in the list gives indexOf's -1 plus 1, so 0.
int paidOf(const QString& name)
{
    // The order has to match the PAID keys of the TPreisart rows, or every PAID check below
    // compares against wrong keys.
    static const QStringList names{"IB", "EK", "I5", "I4", "I3", "I2", "I1"};
    return int(names.indexOf(name)) + 1;
}

// One band of price type and currency 1 with lines at rows 1, 3 and 5; the line at row 3 is
// article 500.
class PreisTest : public testsupport::CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // A second currency exists so that a price in currency 2 can be stored and shown to be
        // ignored by a band in currency 1.
        exec("INSERT INTO TPreisWaehrung (PWID, PWWaehrungBez, PWWaehrungBanken) VALUES (2, 'Pfund', 'GBP')");
        Init_ProjektLichtbandSet();
        ASSERT_TRUE(Crt_PLBItem(true));
        ActPLB->VPWID = 1;
        ActPLB->VPWIDStr = QStringLiteral("1");
        // Row 4 is left out on purpose, so that reading row 4 takes the no-such-line path; rows 1
        // and 5 hold articles 601 and 605, which never get prices.
        for (int row : {1, 3, 5}) {
            ASSERT_TRUE(Crt_PLBSLItem(ActPLB, true));
            ActPLB->ActPLBSL->VZeilenNr = row;
            ActPLB->ActPLBSL->VArtIDStr = QString::number(row == 3 ? 500 : 600 + row);
        }
    }
    void TearDown() override
    {
        deleteAllBands();
        CatalogueTest::TearDown();
    }
    // Stores one TPreis row for article 500, the line at row 3, by default for customer 1 and
    // currency 1 with a Null PLID. A null amount writes Null; any other amount is parsed with a
    // decimal comma, as in "7,5", and value() requires the parse to succeed.
    void price(const QString& type, const char* amount, int kdid = 1, int pwid = 1, Value plid = Value())
    {
        exec("INSERT INTO TPreis (ArtID, KDID, PAID, PWID, PLID, PRSWert) VALUES (500, ?, ?, ?, ?, ?)",
             {Value(kdid), Value(paidOf(type)), Value(pwid), plid,
              amount ? Value(Currency::parse(QString::fromLatin1(amount)).value()) : Value()});
    }
};

TEST_F(PreisTest, FallBackChains)
{
    struct Case {
        const char* bandType;
        std::vector<std::pair<const char*, const char*>> prices; // type, amount (nullptr: Null)
        const char* found; // nullptr: none
        const char* amount;
    };
    // The cases expect a type to fall back only towards IB: I3 skips the missing I4 case-free to
    // I5, I5 never goes down to I4, EK goes straight to IB past I5, and IB, unknown or empty types
    // find nothing. Within a chain the nearest price present wins, as I1 takes I2 before I4.
    const Case cases[] = {
        {"I3", {{"I3", "30"}, {"I5", "50"}}, "I3", "30"},
        {"I3", {{"I5", "50"}, {"IB", "100"}}, "I5", "50"},
        {"I1", {{"IB", "100"}}, "IB", "100"},
        {"I1", {{"I2", "20"}, {"I4", "40"}}, "I2", "20"},
        {"I5", {{"I4", "40"}, {"IB", "100"}}, "IB", "100"},
        {"EK", {{"IB", "100"}, {"I5", "50"}}, "IB", "100"},
        {"EK", {{"EK", "7,5"}, {"IB", "100"}}, "EK", "7,5"},
        {"IB", {{"EK", "7,5"}, {"I5", "50"}}, nullptr, nullptr},
        {"I2", {{"EK", "7,5"}}, nullptr, nullptr},
        {"I2", {{"I3", nullptr}, {"I4", "40"}}, "I4", "40"}, // a Null amount is no price
        {"I4", {{"I4", nullptr}}, nullptr, nullptr},
        {"I6", {{"IB", "100"}}, "IB", "100"}, // past I5 straight to IB
        {"X1", {{"IB", "100"}}, nullptr, nullptr}, // no chain for other types
        {"", {{"IB", "100"}}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty price table, so no price of an earlier case can be the
        // one found.
        exec("DELETE FROM TPreis");
        for (const auto& [type, amount] : c.prices)
            price(QString::fromLatin1(type), amount);
        ActPLB->VPABez = QString::fromLatin1(c.bandType);
        TPreisDatenSet daten;
        const bool found = Lese_Preis(3, daten);
        const std::string label = std::string(c.bandType) + " with " + std::to_string(c.prices.size()) + " prices";
        EXPECT_EQ(found, c.found != nullptr) << label;
        if (c.found) {
            EXPECT_EQ(daten.PABez, QString::fromLatin1(c.found)) << label;
            EXPECT_EQ(daten.PAID, paidOf(QString::fromLatin1(c.found))) << label;
            EXPECT_EQ(daten.Preis, Currency::parse(QString::fromLatin1(c.amount)).value()) << label;
        } else {
            // A failed lookup on an existing line leaves PAID at 0, a zero amount and no type
            // name.
            EXPECT_EQ(daten.PAID, 0) << label;
            EXPECT_EQ(daten.Preis, Currency()) << label;
            EXPECT_TRUE(daten.PABez.isEmpty()) << label;
        }
    }
}

TEST_F(PreisTest, OnlyTheMakersPricesInTheBandsCurrencyCountAndTheLowestKeyWins)
{
    ActPLB->VPABez = QStringLiteral("I3");
    // A price of customer 3 and one in currency 2 do not count, so with only these the read fails.
    price("I3", "1", 3); // another customer
    price("I3", "2", 1, 2); // another currency
    TPreisDatenSet daten;
    EXPECT_FALSE(Lese_Preis(3, daten));
    // Two I3 prices now match; the one inserted first, with PLID 4, wins. 33,125 kept with four
    // decimals is raw 331250.
    price("I3", "33,125", 1, 1, Value(4));
    price("I3", "34");
    ASSERT_TRUE(Lese_Preis(3, daten));
    EXPECT_EQ(daten.Preis, Currency::fromRaw(331250));
    EXPECT_EQ(daten.PABezAlt, QStringLiteral("Preisstufe 3"));
    EXPECT_EQ(daten.PLID, 4);
    EXPECT_EQ(daten.PLIDStr, QStringLiteral("4"));
    EXPECT_TRUE(daten.PLBez.isEmpty());
    // an inactive price or price type is skipped
    exec("UPDATE TPreis SET PRSAktKZ = 0 WHERE PRSWert = 33.125");
    ASSERT_TRUE(Lese_Preis(3, daten));
    EXPECT_EQ(daten.Preis, Currency::fromRaw(340000));
    EXPECT_EQ(daten.PLID, 0);
    EXPECT_TRUE(daten.PLIDStr.isEmpty());
    // Once the I3 type itself is inactive nothing is found, since I5 and IB have no prices here.
    exec("UPDATE TPreisart SET PAAktKZ = 0 WHERE PABez = 'I3'");
    EXPECT_FALSE(Lese_Preis(3, daten));
}

// PAID carries the reason for a miss: 0 for a line without a price, -2 for a row no line has, -1
// for a band without lines or no band.
TEST_F(PreisTest, NoBandNoLinesOrNoSuchRowAndTheCursorAfterwards)
{
    ActPLB->VPABez = QStringLiteral("IB");
    price("IB", "100");
    TPreisDatenSet daten;
    ASSERT_TRUE(Lese_Preis(3, daten));
    ASSERT_NE(ActPLB->ActPLBSL, nullptr);
    EXPECT_EQ(ActPLB->ActPLBSL->VZeilenNr, 3) << "the cursor lands on the line";

    EXPECT_FALSE(Lese_Preis(5, daten)); // the line exists, its article has no price
    EXPECT_EQ(daten.PAID, 0);
    EXPECT_EQ(ActPLB->ActPLBSL->VZeilenNr, 5);

    // No line has row 4, so the cursor is left null.
    EXPECT_FALSE(Lese_Preis(4, daten));
    EXPECT_EQ(daten.PAID, -2);
    EXPECT_EQ(ActPLB->ActPLBSL, nullptr);

    // a line without an article and a band without a currency find nothing
    ActPLB->FirstPLBSL->VArtIDStr.clear();
    EXPECT_FALSE(Lese_Preis(1, daten));
    ActPLB->VPWIDStr.clear();
    EXPECT_FALSE(Lese_Preis(3, daten));
    EXPECT_EQ(daten.PAID, 0);

    while (ActPLB->FirstPLBSL)
        Del_PLBSLItem(ActPLB, ActPLB->FirstPLBSL);
    EXPECT_FALSE(Lese_Preis(3, daten));
    EXPECT_EQ(daten.PAID, -1);
    Del_PLBItem(ActPLB);
    EXPECT_FALSE(Lese_Preis(3, daten));
    EXPECT_EQ(daten.PAID, -1);
}

TEST_F(PreisTest, PriceTypeIdsByName)
{
    // An empty name must answer -1 without sending any statement.
    countStatements();
    EXPECT_EQ(Lese_PAIDByBez(QString()), -1);
    EXPECT_EQ(statements(), 0);
    EXPECT_EQ(Lese_PAIDByBez(QStringLiteral("I3")), 5);
    // The name is matched without regard to letter case.
    EXPECT_EQ(Lese_PAIDByBez(QStringLiteral("ib")), 1);
    EXPECT_EQ(Lese_PAIDByBez(QStringLiteral("I9")), -2);
    for (const char* name : {"IB", "EK", "I5", "I4", "I3", "I2", "I1"})
        EXPECT_EQ(Lese_PAIDByBez(QString::fromLatin1(name)), paidOf(QString::fromLatin1(name))) << name;
    exec("DROP TABLE TPreisart");
    // When the table is gone the query fails, and the id is 0 with no dialog shown.
    EXPECT_EQ(Lese_PAIDByBez(QStringLiteral("IB")), 0);
    EXPECT_TRUE(dialogs.shown.empty()) << "the error is silent";
}

} // namespace

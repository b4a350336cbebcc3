// Light bands and their bill-of-materials lines: list operations, cursors, defaults.
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/lichtband.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <cmath>
#include <limits>
#include <vector>

using platform::Currency;
using testsupport::TempDataFolder;

namespace {

// The band list starts and ends empty; bands get numbers so that the order can be read back.
class BandListTest : public ::testing::Test {
protected:
    void SetUp() override { Init_ProjektLichtbandSet(); }
    void TearDown() override
    {
        deleteAllBands();
        core::definitions().clear();
    }

    TProjektLichtbandSet* add(int nr, bool atLast = true)
    {
        EXPECT_TRUE(Crt_PLBItem(atLast));
        ActPLB->VLBNr = nr;
        return ActPLB;
    }
    static std::vector<int> numbers()
    {
        std::vector<int> out;
        for (auto* b = FirstPLB; b; b = b->Nach)
            out.push_back(b->VLBNr);
        // The backward links tell the same story.
        std::vector<int> back;
        for (auto* b = LastPLB; b; b = b->Vor)
            back.insert(back.begin(), b->VLBNr);
        EXPECT_EQ(out, back);
        return out;
    }
    static TProjektLichtbandStuecklistenSet* addLine(TProjektLichtbandSet* band, int row, bool used = true)
    {
        EXPECT_TRUE(Crt_PLBSLItem(band, true));
        band->ActPLBSL->VZeilenNr = row;
        band->ActPLBSL->VUsed = used;
        return band->ActPLBSL;
    }
};

TEST_F(BandListTest, DeletingBandsMovesTheCursorAndKeepsHeadAndTail)
{
    struct Case {
        const char* name;
        int deleteNr; // of bands 1, 2, 3
        int currentBefore; // the band that is current
        std::vector<int> left;
        int currentAfter; // 0 = none
    };
    const Case cases[] = {
        {"current with successor", 2, 2, {1, 3}, 3},
        {"current tail", 3, 3, {1, 2}, 2},
        {"current head", 1, 1, {2, 3}, 2},
        {"middle, not current", 2, 1, {1, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProjektLichtbandSet* bands[3] = {add(1), add(2), add(3)};
        ActPLB = bands[c.currentBefore - 1];
        Del_PLBItem(bands[c.deleteNr - 1]);
        EXPECT_EQ(numbers(), c.left);
        EXPECT_EQ(FirstPLB->VLBNr, c.left.front());
        EXPECT_EQ(LastPLB->VLBNr, c.left.back());
        ASSERT_NE(ActPLB, nullptr);
        EXPECT_EQ(ActPLB->VLBNr, c.currentAfter);
        deleteAllBands();
        EXPECT_EQ(FirstPLB, nullptr);
        EXPECT_EQ(LastPLB, nullptr);
        EXPECT_EQ(ActPLB, nullptr);
    }
}

TEST_F(BandListTest, OnlyBandAndNothing)
{
    Del_PLBItem(nullptr); // nothing happens
    TProjektLichtbandSet* only = add(1);
    addLine(only, 1);
    addLine(only, 2);
    Del_PLBItem(only); // its lines go with it (the sanitizer run checks that nothing leaks)
    EXPECT_EQ(FirstPLB, nullptr);
    EXPECT_EQ(LastPLB, nullptr);
    EXPECT_EQ(ActPLB, nullptr);
}

TEST_F(BandListTest, CreatingInFrontOrAtTheEnd)
{
    add(1);
    add(2);
    add(3, false);
    EXPECT_EQ(numbers(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(ActPLB->VLBNr, 3);
    EXPECT_EQ(ActPLB->Vor, nullptr);
}

TEST_F(BandListTest, CursorsHeldElsewhereStayValidWhileOthersComeAndGo)
{
    TProjektLichtbandSet* b1 = add(1);
    TProjektLichtbandSet* b2 = add(2);
    TProjektLichtbandStuecklistenSet* line = addLine(b2, 7);
    add(3);
    add(0, false);
    Del_PLBItem(b1);
    EXPECT_EQ(b2->VLBNr, 2);
    EXPECT_EQ(b2->FirstPLBSL, line);
    EXPECT_EQ(line->VZeilenNr, 7);
    EXPECT_EQ(numbers(), (std::vector<int>{0, 2, 3}));
}

TEST_F(BandListTest, DeletingLinesMovesTheBandsCursor)
{
    TProjektLichtbandSet* band = add(1);
    auto* l1 = addLine(band, 1);
    auto* l2 = addLine(band, 2);
    auto* l3 = addLine(band, 3);
    band->ActPLBSL = l2;
    Del_PLBSLItem(band, l2);
    EXPECT_EQ(band->ActPLBSL, l3);
    Del_PLBSLItem(band, l3);
    EXPECT_EQ(band->ActPLBSL, l1);
    EXPECT_EQ(band->LastPLBSL, l1);
    Del_PLBSLItem(band, nullptr);
    Del_PLBSLItem(nullptr, l1);
    EXPECT_EQ(band->FirstPLBSL, l1);
    Del_PLBSLItem(band, l1);
    EXPECT_EQ(band->ActPLBSL, nullptr);
    EXPECT_EQ(band->FirstPLBSL, nullptr);
    EXPECT_FALSE(Crt_PLBSLItem(nullptr, true));
}

TEST_F(BandListTest, FindAndIsActiveByRowNumber)
{
    EXPECT_FALSE(Find_PLBSLItemByZeilenNr(1)); // no band
    TProjektLichtbandSet* band = add(1);
    EXPECT_FALSE(Find_PLBSLItemByZeilenNr(1)); // no lines
    auto* first = addLine(band, 4, false);
    auto* twin = addLine(band, 4, true); // the same row number again
    auto* other = addLine(band, 5, true);

    EXPECT_TRUE(Find_PLBSLItemByZeilenNr(4));
    EXPECT_EQ(band->ActPLBSL, first);
    EXPECT_FALSE(Find_PLBSLItemByZeilenNr(9));
    EXPECT_EQ(band->ActPLBSL, nullptr);

    // Without a cursor the first line of the number answers, and the cursor stays put.
    EXPECT_FALSE(Is_PLBSL_Active(band, 4));
    EXPECT_EQ(band->ActPLBSL, nullptr);
    // The line under the cursor is preferred.
    band->ActPLBSL = twin;
    EXPECT_TRUE(Is_PLBSL_Active(band, 4));
    EXPECT_TRUE(Is_PLBSL_Active(band, 5));
    EXPECT_EQ(band->ActPLBSL, twin);
    EXPECT_FALSE(Is_PLBSL_Active(band, 6));
    EXPECT_FALSE(Is_PLBSL_Active(nullptr, 5));
    // Row 0 is never looked for, not even when a line carries it.
    other->VZeilenNr = 0;
    band->ActPLBSL = other;
    EXPECT_FALSE(Is_PLBSL_Active(band, 0));
}

TEST_F(BandListTest, LineDefaultsTakeThePriceTypeOfTheCurrentBand)
{
    TProjektLichtbandSet* band = add(1);
    band->VPAID = 3;
    band->VPAIDStr = QStringLiteral("3");
    band->VPABez = QStringLiteral("I5");
    TProjektLichtbandSet* other = add(2);
    other->VPAID = 7;
    // Lines are made for the current band; a line of another band still takes ActPLB's type.
    ActPLB = other;
    auto* line = addLine(band, 12);
    EXPECT_EQ(line->VLPPAID, 7);
    EXPECT_EQ(line->VPLBSLID, 0);

    ActPLB = band;
    line->VPLBSLID = 55;
    line->VPLBSLIDStr = QStringLiteral("55");
    line->VArtNr = QStringLiteral("A-1");
    line->VMengePosition = 3;
    line->VVKPreis = Currency::fromRaw(12345);
    Init_PLBSLItem(*line, false);
    EXPECT_EQ(line->VPLBSLID, 55);
    EXPECT_EQ(line->VPLBSLIDStr, QStringLiteral("55"));
    EXPECT_EQ(line->VZeilenNr, 12);
    EXPECT_TRUE(line->VArtNr.isEmpty());
    EXPECT_EQ(line->VMengePosition, 0);
    EXPECT_EQ(line->VVKPreis, Currency());
    EXPECT_EQ(line->VLPPAID, 3);
    EXPECT_EQ(line->VLPPABez, QStringLiteral("I5"));
    EXPECT_EQ(band->FirstPLBSL, line); // links untouched

    Init_PLBSLItem(*line, true);
    EXPECT_EQ(line->VPLBSLID, 0);
    EXPECT_TRUE(line->VPLBSLIDStr.isEmpty());
    EXPECT_EQ(line->VZeilenNr, 0);

    ActPLB = nullptr;
    Init_PLBSLItem(*line, true);
    EXPECT_EQ(line->VLPPAID, 0);
    EXPECT_TRUE(line->VLPPABez.isEmpty());
    EXPECT_TRUE(line->VLPPAIDStr.isEmpty());
}

TEST(MerkDaten, ClearedCompletely)
{
    TMerkDatenSet d;
    d.VLichtbandTypID = 4;
    d.VGName = QStringLiteral("x");
    d.DKein = QStringLiteral("kein");
    Init_TMerkDaten(d);
    EXPECT_EQ(d.VLichtbandTypID, 0);
    EXPECT_TRUE(d.VGName.isEmpty());
    EXPECT_TRUE(d.DKein.isEmpty());
}

// Every choice goes into the band through one rule: a value that changes marks the band, the
// same value again does not (and leaves an earlier mark).
TEST(BandRules, AChangeMarksTheBandTheSameValueDoesNot)
{
    TProjektLichtbandSet b;
    EXPECT_TRUE(core::assign(b, b.VVDBez, QStringLiteral("5x1,5")));
    EXPECT_EQ(b.VVDBez, QStringLiteral("5x1,5"));
    EXPECT_TRUE(b.VModified);
    b.VModified = false;
    EXPECT_FALSE(core::assign(b, b.VVDBez, QStringLiteral("5x1,5")));
    EXPECT_FALSE(core::assign(b, b.VEinheiten, 1)); // a new band's units
    EXPECT_FALSE(core::assign(b, b.VAbschlag, true)); // a new band deducts its percent
    EXPECT_FALSE(b.VModified);
    EXPECT_TRUE(core::assign(b, b.VBlindEht_mit_Reflektor, true));
    EXPECT_TRUE(b.VModified);
    EXPECT_FALSE(core::assign(b, b.VBlindEht_mit_Reflektor, true));
    EXPECT_TRUE(b.VModified);
}

// The units a rail holds and the length of a number of units, as the formulas, the selection
// matrix, the band reader and the length checks all take them.
TEST(BandRules, RailUnitsAndTheLengthOfUnits)
{
    const struct {
        double maxLength;
        int maxUnits;
        int units;
        int blind;
        int railUnits;
        double lengthOf4; // of 4 units of 1500 mm
    } cases[] = {
        {0, 0, 3, 2, 3, 6000}, // no maximum: the units, the blind units not on top
        {0, 5, 3, 2, 3, 6000}, // rail units without a maximum count for nothing
        {4.5, 3, 2, 1, 3, 7500}, // a maximum: its rail units, the blind units on top
        {4.5, 0, 2, 1, 2, 7500}, // a maximum without rail units: the units
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxLength << " m, " << c.maxUnits << " rail units");
        TProjektLichtbandSet b;
        b.VMaxLBLaenge = c.maxLength;
        b.VMaxLBEinheiten = c.maxUnits;
        b.VEinheiten = c.units;
        b.VBlindeinheiten = c.blind;
        EXPECT_EQ(core::railUnits(b), c.railUnits);
        EXPECT_EQ(core::unitsLength(b, 4, 1500), c.lengthOf4);
    }
}

// "More than so many millimetres over the maximum length" on the decimal values: 2,01 m is
// 2010 mm, though 2.01 x 1000 is 2009.9999999999998 in binary.
TEST(BandRules, MoreThanSoManyMillimetresOverTheMaximum)
{
    TProjektLichtbandSet b;
    for (int centimetres = 1; centimetres <= 3000; ++centimetres) {
        SCOPED_TRACE(testing::Message() << centimetres << " cm");
        b.VMaxLBLaenge = centimetres / 100.0;
        const int maximumMm = centimetres * 10;
        for (int over : {3, 4, 5, 6}) {
            b.VLBLaenge = maximumMm + over;
            ASSERT_EQ(core::needsBlindUnit(b), over > 4) << over;
            ASSERT_EQ(core::overMaximumLength(b, maximumMm + over, 5), over > 5) << over;
        }
    }
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double maximum;
        double length;
        bool over; // by more than 4 mm
    } cases[] = {
        {0, 9000, false}, // no maximum
        {-1, 9000, false},
        {2.0145, 2018.5, false}, // half millimetres
        {2.0145, 2018.6, true},
        {2.0099999995, 2014, true}, // 4,0000005 mm over
        {2.01, 2014.0000001, true},
        {2.01, 2014.0000000000002, false}, // the binary neighbour of 2014 is 2014
        {infinity, 1e308, false},
        {2.01, infinity, true},
        {2.01, std::nan(""), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << QString::number(c.maximum, 'g', 15).toStdString() << " m, "
                                        << QString::number(c.length, 'g', 17).toStdString() << " mm");
        b.VMaxLBLaenge = c.maximum;
        b.VLBLaenge = c.length;
        EXPECT_EQ(core::needsBlindUnit(b), c.over);
        EXPECT_EQ(core::overMaximumLength(b, c.length, 4), c.over);
    }
}

// Defaults read from the settings: the field count from the list in memory, the discount
// from the table.
class BandDefaultsTest : public BandListTest {
protected:
    void SetUp() override
    {
        BandListTest::SetUp();
        DBK = data.db();
    }
    void TearDown() override
    {
        BandListTest::TearDown();
        DBK.reset();
    }
    void setSetting(int did, const QVariant& value)
    {
        data.exec(QStringLiteral("UPDATE TDefinition SET DWert = ? WHERE DID = ?"),
                  {value.isNull() ? platform::Value() : platform::Value(value.toString()), platform::Value(did)});
    }
    TempDataFolder data;
};

TEST_F(BandDefaultsTest, NewBandDefaults)
{
    setSetting(19, QStringLiteral(" 12 "));
    setSetting(6, QStringLiteral("2,5"));
    Read_DefinitionSet();
    TProjektLichtbandSet* band = add(1);
    EXPECT_EQ(band->VAnzFelder, 12);
    EXPECT_EQ(band->VRabatt, Currency::fromRaw(25000));
    EXPECT_TRUE(band->VAbschlag);
    EXPECT_EQ(band->VAnzLB, 1);
    EXPECT_EQ(band->VEinheiten, 1);
    EXPECT_EQ(band->VFarbTragArrNr, -1);
    EXPECT_EQ(band->VAufhArrNr, -1);
    EXPECT_EQ(band->VRefArrNr, 0);
    EXPECT_EQ(band->VNESTArrNr, 0);
    EXPECT_FALSE(band->VModified);
    EXPECT_EQ(band->VPLBID, 0);
    EXPECT_EQ(band->ActPLBSL, nullptr);

    // Init_PLBItem resets the data and keeps the links and the lines.
    addLine(band, 1);
    add(2);
    band->VLBSerie = QStringLiteral("VOMAR PRUX");
    band->VFelder[29] = QStringLiteral("X");
    band->VAbschlag = false;
    band->VAnzLB = 4;
    Init_PLBItem(*band);
    EXPECT_TRUE(band->VLBSerie.isEmpty());
    EXPECT_TRUE(band->VFelder[29].isEmpty());
    EXPECT_TRUE(band->VAbschlag);
    EXPECT_EQ(band->VAnzLB, 1);
    EXPECT_NE(band->FirstPLBSL, nullptr);
    EXPECT_NE(band->Nach, nullptr);
}

TEST_F(BandDefaultsTest, SettingsMissingOrNotNumbers)
{
    struct Case {
        const char* felder; // null: no row in memory
        const char* rabatt; // null: Null in the table (a missing setting)
        int anzFelder;
        qint64 rabattRaw;
    };
    const Case cases[] = {
        {nullptr, nullptr, 0, 0},
        {"zwölf", "viel", 0, 0},
        {"3.5", "1.5", 0, 15000}, // the point form of an amount is read too
        {"40", "-3", 40, -30000}, // above the 30 fields: kept as stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.felder ? c.felder : "missing");
        setSetting(19, c.felder ? QVariant(QString::fromUtf8(c.felder)) : QVariant());
        setSetting(6, c.rabatt ? QVariant(QString::fromUtf8(c.rabatt)) : QVariant());
        Read_DefinitionSet();
        TProjektLichtbandSet* band = add(1);
        EXPECT_EQ(band->VAnzFelder, c.anzFelder);
        EXPECT_EQ(band->VRabatt, Currency::fromRaw(c.rabattRaw));
        deleteAllBands();
    }
}

} // namespace

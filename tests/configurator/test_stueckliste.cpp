// The bill of materials of a band: lines from the parts list and the definitions, quantities
// from formulas, matrices and fixed values, prices at the band's level with the percent, the
// totals, and the grid texts. Worked example A is computed line by line.
#include "stueckliste_fixture.h"

#include "core/band_columns.h"
#include "core/grid.h"
#include "core/masks.h"

#include <tuple>

using platform::Currency;
using platform::Value;
using testsupport::StuecklisteFixture;

namespace {

using Stueckliste = StuecklisteFixture;

// Turns a decimal text with a comma, such as "297,08", into a Currency. The result of parse is
// dereferenced without a check, so every text passed here must be one that parses.
Currency amount(const char* text)
{
    return *Currency::parse(QString::fromUtf8(text));
}

// One expected line: row, article number, quantity per band, position, list price, type found,
// sale price, line total.
struct Expected {
    int row;
    const char* artNr;
    double perBand;
    double position;
    // The list price as text, read through amount(). Four decimals are written out where the price
    // has them, as in "198,4150".
    const char* list;
    // The price type the list price was found under. It can differ from the band's level, as when
    // ED-VOMAR is found under IB while the band is at I3. It is empty when no price was found.
    const char* foundUnder;
    const char* sale;
    // The line total, rounded to the cent.
    const char* total;
};

// Each expected row is looked up by its row number. A row that does not exist fails the ASSERT,
// which returns from this helper, so the rows after it in the list go unchecked.
void expectLines(const TProjektLichtbandSet& band, const std::vector<Expected>& rows)
{
    for (const Expected& e : rows) {
        SCOPED_TRACE(e.row);
        const auto* l = StuecklisteFixture::lineInRow(band, e.row);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->VUsed);
        EXPECT_EQ(l->VArtNr, QString::fromUtf8(e.artNr));
        // Quantities are doubles, so they are compared with gtest's few-ULP tolerance rather than
        // exact equality.
        EXPECT_DOUBLE_EQ(l->VMengejeLichtband, e.perBand);
        EXPECT_DOUBLE_EQ(l->VMengePosition, e.position);
        EXPECT_EQ(l->VListenpreis, amount(e.list));
        EXPECT_EQ(l->VLPPABez, QString::fromUtf8(e.foundUnder));
        EXPECT_EQ(l->VVKPreis, amount(e.sale));
        EXPECT_EQ(l->VSumme, amount(e.total));
    }
}

TEST_F(Stueckliste, WorkedExampleAAtI3AndAtEkWithFortyPercent)
{
    auto& kon = createWithCatalogue();
    ASSERT_NE(ActPLB, nullptr);
    TProjektLichtbandSet& band = *ActPLB;
    ASSERT_EQ(band.VPABez, QStringLiteral("I3"));

    // The article is found with one unit: full rebuild (checkpoint A-1, NE5-S from the list).
    chooseExampleA(band, 1);
    // The first flag set with an empty filter rebuilds every line from the parts list. The later
    // calls with (false, empty, true) recompute only the quantities, which is the split the
    // DeterminedQuantityRules cases rely on.
    kon.Set_PLBSLItem(true, QString(), false, false, false, true);
    EXPECT_EQ(band.VGesamtSumme, amount("297,08"));
    EXPECT_EQ(lineInRow(band, 7)->VArtNr, QStringLiteral("NE5-S"));
    EXPECT_FALSE(lineInRow(band, 6)->VUsed) << "blind unit kein: no line";

    // The power feed NE5-M, then three units (A-3: the result at I3).
    choosePowerFeed(band, 30, QStringLiteral("NE5-M"));
    // Switching the power feed from NE5-S to NE5-M lowers the one-unit total from 297,08 to
    // 294,70.
    EXPECT_EQ(band.VGesamtSumme, amount("294,70"));
    // Both unit counts are set before the quantity step, which then multiplies the per-unit parts
    // by 3.
    band.VEinheiten = band.VMaxLBEinheiten = 3;
    kon.Set_PLBSLItem(false, QString(), true, false, false, true);
    kon.Update_Tabelle(false);
    // Traced: 3 × 198,4150 = 595,245, which rounds to the even cent 595,24. 3 × 34,135 = 102,405,
    // which goes to 102,40. 2 × 6,80 = 13,60. 4 × 14,30 = 57,20. 19,935 goes to 19,94. Row 4 is
    // not listed, and row 6 stays unused.
    expectLines(band, {
                          {1, "1500-158-GT-RIR", 3, 3, "198,4150", "I3", "198,4150", "595,24"},
                          {2, "TS1500-SI", 3, 3, "34,1350", "I3", "34,1350", "102,40"},
                          {3, "ED-VOMAR", 2, 2, "6,8000", "IB", "6,8000", "13,60"},
                          {5, "AH-SP15", 4, 4, "14,3000", "I5", "14,3000", "57,20"},
                          {7, "NE5-M", 1, 1, "19,9350", "I3", "19,9350", "19,94"},
                      });
    EXPECT_FALSE(lineInRow(band, 6)->VUsed);
    // The sum of the five line totals: 595,24 + 102,40 + 13,60 + 57,20 + 19,94 = 788,38.
    EXPECT_EQ(band.VGesamtSumme, amount("788,38"));
    EXPECT_EQ(kon.view.edit3, QStringLiteral("788,38 €"));
    // The band's article number, two spaces, then the description built from the chosen parts.
    EXPECT_EQ(kon.view.edit1, QStringLiteral("1500-158-GT-RIR  1x58 GT 1+VLR1 SI 1x58+IR1 SI+RA1 WEISS"));
    // The price column shows the four-decimal prices to the cent.
    for (const auto& [row, price] :
         std::vector<std::pair<int, const char*>>{{1, "198,42"}, {2, "34,14"}, {3, "6,80"}, {5, "14,30"}, {7, "19,94"}})
        EXPECT_EQ(kon.view.grid.cells[std::make_pair(4, row)], QString::fromUtf8(price)) << row;

    // Level EK, then a discount of 40 %.
    kon.LABEL_EKClick();
    // At EK each price found under EK or IB is reduced by 40 %. For row 1: 124,225 × 0,6 = 74,535,
    // and 3 × 74,535 = 223,605, which goes to 223,60. Row 2: 21,2917 × 0,6 = 12,77502, kept at
    // four decimals as 12,7750. Row 5 has no EK price, so its price and type are empty and its
    // total is 0.
    kon.Check_Edit2(QStringLiteral("40"));
    expectLines(band, {
                          {1, "1500-158-GT-RIR", 3, 3, "124,2250", "EK", "74,5350", "223,60"},
                          {2, "TS1500-SI", 3, 3, "21,2917", "EK", "12,7750", "38,32"},
                          {3, "ED-VOMAR", 2, 2, "6,8000", "IB", "4,0800", "8,16"},
                          {5, "AH-SP15", 4, 4, "0", "", "0", "0"},
                          {7, "NE5-M", 1, 1, "12,4533", "EK", "7,4720", "7,47"},
                      });
    // 223,60 + 38,32 + 8,16 + 0 + 7,47 = 277,55.
    EXPECT_EQ(band.VGesamtSumme, amount("277,55"));
    EXPECT_EQ(kon.view.edit3, QStringLiteral("277,55 €"));

    // Back to I3: the percent stays and applies to the line still found under IB.
    kon.LABEL_N100Click();
    EXPECT_EQ(lineInRow(band, 3)->VSumme, amount("8,16"));
    // The other lines lose the discount at I3, but row 3 keeps its discounted 8,16: 788,38 − 13,60
    // + 8,16 = 782,94.
    EXPECT_EQ(band.VGesamtSumme, amount("782,94"));
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

using StuecklisteA = StuecklisteFixture;

TEST_F(StuecklisteA, FullRebuildKeepsSpecialLinesAndEmptiesTheRestKeepingKeyAndRow)
{
    TProjektLichtbandSet& band = buildA();
    // A special line survives; the suspension line, which no part fills now, is emptied but
    // keeps its stored key and its row.
    auto* special = line(6);
    // Marks row 6 as a special line. A full rebuild must leave a special line untouched.
    special->VUsed = special->VSonder = true;
    special->VArtNr = QStringLiteral("BLE1500-SI");
    auto* suspension = line(5);
    // The stored key 78 must survive the emptying of the line.
    suspension->VPLBSLID = 78;
    suspension->VPLBSLIDStr = QStringLiteral("78");
    // With no suspension article chosen, no part fills row 5.
    band.VAufhArtIDStr.clear();
    k->Set_PLBSLItem(true, QString(), false, false, false, true);
    EXPECT_TRUE(special->VUsed);
    EXPECT_EQ(special->VArtNr, QStringLiteral("BLE1500-SI"));
    EXPECT_FALSE(suspension->VUsed);
    EXPECT_TRUE(suspension->VArtNr.isEmpty());
    EXPECT_EQ(suspension->VSumme, Currency());
    EXPECT_DOUBLE_EQ(suspension->VMengePosition, 0);
    EXPECT_EQ(suspension->VPLBSLID, 78);
    EXPECT_EQ(suspension->VZeilenNr, 5);
    EXPECT_EQ(suspension->VLPPABez, QStringLiteral("I3")) << "the band's price type";
    // The power-feed row takes the listed part again (the power-feed choice overwrites it).
    EXPECT_EQ(line(7)->VArtNr, QStringLiteral("NE5-S"));
}

TEST_F(StuecklisteA, FilteredRebuildTouchesOnlyItsRows)
{
    TProjektLichtbandSet& band = buildA();
    // Silver rail becomes white: only the rail line is rebuilt.
    band.VFarbTragKurzBez = QStringLiteral("WS");
    // Row 1 gets a marker text, so any rebuild of that row would be detected when the marker is
    // lost.
    line(1)->VArtName1 = QStringLiteral("marked");
    // The filter name limits the rebuild to the rows of that part kind. Here only the rail row 2
    // changes, to the white TS1500-WS.
    k->Set_PLBSLItem(true, QStringLiteral("Tragschiene"), false, false, false, true);
    EXPECT_EQ(line(2)->VArtNr, QStringLiteral("TS1500-WS"));
    EXPECT_EQ(line(1)->VArtName1, QStringLiteral("marked"));
    EXPECT_EQ(line(3)->VArtNr, QStringLiteral("ED-VOMAR"));

    // The suspension is taken away: its filtered rebuild empties its line.
    band.VAufhArtIDStr.clear();
    k->Set_PLBSLItem(true, QStringLiteral("Aufhänger"), false, false, false, true);
    EXPECT_FALSE(line(5)->VUsed);
    EXPECT_TRUE(line(5)->VArtNr.isEmpty());
    EXPECT_TRUE(line(1)->VUsed);
}

// A line takes its article's number and first name up to its columns' capacities.
TEST_F(StuecklisteA, ALineTakesItsArticlesTextsUpToItsColumnsCapacities)
{
    using Line = TProjektLichtbandStuecklistenSet;
    TProjektLichtbandSet& band = buildA();
    // The number is 43 characters and the name 90. The checks below compare against
    // left(capacity), so they hold whatever the columns' capacities are.
    const QString number = QStringLiteral("AH-") + QString(40, QLatin1Char('7'));
    const QString name = QStringLiteral("Aufhänger ") + QString(80, QLatin1Char('n'));
    DBK->execute(QStringLiteral("UPDATE TArtikel SET ArtNr=?, ArtName1=? WHERE ArtID=?"),
                 {Value(number), Value(name), Value(band.VAufhArtIDStr.toInt())});
    k->Set_PLBSLItem(true, QStringLiteral("Aufhänger"), false, false, false, true);
    ASSERT_TRUE(line(5)->VUsed);
    EXPECT_EQ(line(5)->VArtNr, number.left(core::lineTextCapacity(&Line::VArtNr)));
    EXPECT_EQ(line(5)->VArtName1, name.left(core::lineTextCapacity(&Line::VArtName1)));
}

TEST_F(StuecklisteA, AFailingPartsListLeavesTheLinesAsTheyWere)
{
    TProjektLichtbandSet& band = buildA();
    const Currency before = band.VGesamtSumme;
    // With the parts-list table gone, the rebuild cannot read its source. It must show exactly one
    // dialog and leave the lines and the band total as they were.
    DBK->execute(QStringLiteral("DROP TABLE TStueckliste"));
    k->Set_PLBSLItem(true, QString(), false, false, false, true);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    for (int row : {1, 2, 3, 5, 7})
        EXPECT_TRUE(line(row)->VUsed) << row;
    EXPECT_EQ(line(2)->VArtNr, QStringLiteral("TS1500-SI"));
    EXPECT_EQ(band.VGesamtSumme, before);
}

TEST_F(StuecklisteA, QuantitySources)
{
    // A matrix "MQ" answering 4 for any rail colour.
    DBK->execute(QStringLiteral("INSERT INTO TAuswahlMatrixKopf (AMKID, AMKBez, AMKTyp, AMKSP, AMKAnzZeil) "
                                "VALUES (90, 'MQ', 1, 1, 1)"));
    // The matrix's single column is keyed on the feature whose MBez is FARBL.
    DBK->execute(QStringLiteral("INSERT INTO TAuswahlMatrixSpalten (AMSID, AMKID, MID, AMSNr, AMSTyp) "
                                "VALUES (900, 90, (SELECT MID FROM TMerkmal WHERE MBez='FARBL'), 1, 0)"));
    DBK->execute(QStringLiteral("INSERT INTO TAuswahlMatrixSpaltenWert (AMSWID, AMSID, AMSWZNr, AID, AMSWDatum) "
                                "VALUES (9000, 900, 1, 10, 0)"));
    DBK->execute(QStringLiteral("INSERT INTO TAuswahlMatrixWert (AMWID, AMKID, AMWZNr, AMWWert) VALUES (900, 90, 1, '4')"));
    TProjektLichtbandSet& band = buildA();
    auto* l = line(3);
    struct Case {
        const char* what;
        const char* funktion2;
        int typ2;
        const char* ergebnis;
        double fixed;
        double perBand;
        bool counted; // in the band total
    };
    // LBL = 3 places, ABL = 0 blind units; "TRS" moves LBL into ERG2, "BLE" ABL into ERG4.
    const Case cases[] = {
        {"formula register", "TRS", 4, "ERG2", 2, 3, true},
        {"formula 0 falls back to the fixed value", "BLE", 4, "ERG4", 2, 2, true},
        {"formula 0 without a fixed value", "BLE", 4, "ERG4", 0, 0, true},
        {"formula without a register: fixed", "TRS", 4, "", 2, 2, true},
        {"matrix value", "MQ", 2, "", 2, 4, true},
        {"matrix without a value, fixed value", "NIX", 2, "", 2, 2, true},
        {"matrix without a value, no fixed", "NIX", 2, "", 0, 0, false},
        {"unknown kind, fixed value", "TRS", 3, "", 5, 5, true},
        {"no function, fixed value", "", 0, "", 2, 2, true},
        {"no function, no fixed value", "", 0, "", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        l->VSLFunktion2 = QString::fromUtf8(c.funktion2);
        l->VSLFunktionsTyp2 = std::uint8_t(c.typ2);
        l->VSLFormelErgebnis = QString::fromUtf8(c.ergebnis);
        l->VMengeEinzeln = c.fixed;
        // The total is preset to 999, so a line total left over from before the quantity step
        // would show up, including the zero-quantity cases.
        l->VSumme = amount("999");
        k->Set_PLBSLItem(false, QString(), true, false, false, true);
        EXPECT_DOUBLE_EQ(l->VMengejeLichtband, c.perBand);
        EXPECT_DOUBLE_EQ(l->VMengePosition, c.perBand);
        // For example, a quantity of 3 at 6,80 gives 20,40. A quantity of 0 must give a total of 0
        // rather than keep the 999.
        EXPECT_EQ(l->VSumme, core::lineTotal(c.perBand, amount("6,8")));
        EXPECT_TRUE(l->VUpdated);
        // No stale line total outside the band total.
        Currency sum;
        // The band total must equal the sum over the used lines, walked through the Nach chain.
        for (auto* x = band.FirstPLBSL; x; x = x->Nach) {
            if (x->VUsed)
                sum += x->VSumme;
        }
        EXPECT_EQ(band.VGesamtSumme, sum);
    }
}

TEST_F(StuecklisteA, MatrixQuantityThatIsNoWholeNumberCountsAsNoneWithOneMessage)
{
    TProjektLichtbandSet& band = buildA();
    // The rail matrix answers an article number, no whole number.
    for (int row : {1, 3}) {
        // Both rows point at the rail matrix as a matrix-type function (2), with no fixed value to
        // fall back on.
        line(row)->VSLFunktion2 = QStringLiteral("TS1");
        line(row)->VSLFunktionsTyp2 = 2;
        line(row)->VMengeEinzeln = 0;
    }
    k->Set_PLBSLItem(false, QString(), true, false, false, true);
    // Two lines fail, but only one message is shown.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_DOUBLE_EQ(line(1)->VMengePosition, 0);
    EXPECT_DOUBLE_EQ(line(2)->VMengePosition, 3) << "the step went on";
    // Rows 1 and 3 count as none, so the total holds only rows 2, 5 and 7.
    EXPECT_EQ(band.VGesamtSumme, amount("102,40") + amount("57,20") + amount("22,32"));
}

TEST_F(StuecklisteA, DeterminedQuantityRules)
{
    buildA();
    // The rope pendant's row (5): its rule and minimum as the layout gives them.
    TGridSet* gs = nullptr;
    TGridInhaltSet *first = nullptr, *last = nullptr, *fx = nullptr, *lx = nullptr, *fy = nullptr, *ly = nullptr;
    // Looks up the band's grid layout by its name. fy is the first entry of the row chain, which
    // is walked through NachGISY.
    ASSERT_TRUE(Get_GridSetAddrXYByGName(ActMS, ActPLB->VGName, gs, first, last, fx, lx, fy, ly));
    TGridInhaltSet* row5 = nullptr;
    for (auto* y = fy; y; y = y->NachGISY)
        if (y->WPosNr == 5)
            row5 = y;
    ASSERT_NE(row5, nullptr);
    struct Case {
        int rule;
        int minimum;
        double before;
        double afterQuantity; // the quantity step: position 4
        double afterRebuild; // filling the line (-1 and -2 give 0), then the quantity step
    };
    // Traced with a stored 9 and position 4. Rule −1 sets the position (4), or the minimum when
    // that is larger (6). Rule 0 gives 0, and 7 gives 7. Rules −2 and −3 keep the 9 in the
    // quantity step. A rebuild then gives 0 for −2 but keeps 9 for −3.
    const Case cases[] = {
        {-1, 0, 9, 4, 4}, {-2, 0, 9, 9, 0}, {0, 0, 9, 0, 0}, {7, 0, 9, 7, 7}, {-1, 6, 9, 6, 6}, {-3, 0, 9, 9, 9},
    };
    for (const Case& c : cases) {
        // Encodes rule and minimum in one number. For rule −1 with minimum 6 this gives −94.
        SCOPED_TRACE(c.rule * 100 + c.minimum);
        row5->WPositionErmittelt_setzen = c.rule;
        row5->WMinWert_PositionErmittelt = c.minimum;
        line(5)->VMengePositionErmittelt = c.before;
        k->Set_PLBSLItem(false, QString(), true, false, false, true);
        EXPECT_DOUBLE_EQ(line(5)->VMengePositionErmittelt, c.afterQuantity);
        // Resets the stored value, so the rebuild starts from the same 9 as the quantity step did.
        line(5)->VMengePositionErmittelt = c.before;
        k->Set_PLBSLItem(true, QStringLiteral("Aufhänger"), false, false, false, true);
        EXPECT_DOUBLE_EQ(line(5)->VMengePositionErmittelt, c.afterRebuild);
    }
}

TEST_F(StuecklisteA, ManualQuantityPerBandSurvivesWhenAskedAndScalesWithTheBands)
{
    TProjektLichtbandSet& band = buildA();
    // Row 5 (suspension) is editable, row 1 is not.
    line(5)->VMengejeLichtband = 6;
    line(1)->VMengejeLichtband = 9;
    // With 2 bands, the editable row keeps its manual 6 per band, giving 12. Row 1 has its 9
    // replaced by the computed 3, giving 6.
    k->Check_AnzLBEdit(QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(line(5)->VMengePosition, 12);
    EXPECT_DOUBLE_EQ(line(1)->VMengePosition, 6);
    EXPECT_TRUE(band.VModified);
    // 2 -> 3 multiplies every position by 3/2, the manual one too.
    std::vector<double> before;
    for (auto* l = band.FirstPLBSL; l; l = l->Nach)
        before.push_back(l->VMengePosition);
    k->Check_AnzLBEdit(QStringLiteral("3"));
    size_t i = 0;
    for (auto* l = band.FirstPLBSL; l; l = l->Nach, ++i)
        EXPECT_DOUBLE_EQ(l->VMengePosition, before[i] * 3 / 2) << l->VZeilenNr;
    // With the quantity per band recomputed the manual value goes.
    k->Set_PLBSLItem(false, QString(), true, false, false, true);
    // A quantity step recomputes the per-band value, so the manual 6 gives way to the computed 4.
    EXPECT_DOUBLE_EQ(line(5)->VMengejeLichtband, 4);
}

TEST_F(StuecklisteA, NumberOfBandsIsCheckedAndBounded)
{
    TProjektLichtbandSet& band = buildA();
    band.VModified = false;
    // Text that is not a number brings one dialog. The band count stays 1, the band is not marked
    // modified, and the edit field is rewritten to "1".
    k->Check_AnzLBEdit(QStringLiteral("x"));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(band.VAnzLB, 1);
    EXPECT_FALSE(band.VModified);
    EXPECT_EQ(k->chain.AnzLBEdit.text, QStringLiteral("1"));
    k->Check_AnzLBEdit(QStringLiteral("0"));
    EXPECT_EQ(band.VAnzLB, 1);
    EXPECT_FALSE(band.VModified) << "clamped to 1: unchanged";
    // Values above the range are cut down to 9999.
    k->Check_AnzLBEdit(QStringLiteral("12000"));
    EXPECT_EQ(band.VAnzLB, 9999);
}

TEST_F(StuecklisteA, GridTexts)
{
    TProjektLichtbandSet& band = buildA();
    const auto cells = [this](int c, int r) { return k->view.grid.cells[std::make_pair(c, r)]; };
    // Grid columns: 1 description, 2 article number, 3 quantity, 4 price, 5 total.
    EXPECT_EQ(cells(1, 1), QStringLiteral("VOMAR 1500 1x58W GT Reflektor + Innenreflektor + Raster"));
    EXPECT_EQ(cells(2, 2), QStringLiteral("TS1500-SI"));
    EXPECT_EQ(cells(3, 2), QStringLiteral("3,00"));
    EXPECT_EQ(cells(5, 1), QStringLiteral("595,24"));
    // A customer article number and name win; an empty article number empties the row.
    line(2)->VAFNr = QStringLiteral("KD-7");
    line(2)->VAFName1 = QStringLiteral("Kundenschiene");
    line(3)->VArtNr = QStringLiteral("  ");
    // The rows changed by hand are flagged VUpdated before the table is redrawn.
    line(2)->VUpdated = line(3)->VUpdated = true;
    k->Update_Tabelle(false);
    EXPECT_EQ(cells(2, 2), QStringLiteral("KD-7"));
    EXPECT_EQ(cells(1, 2), QStringLiteral("Kundenschiene"));
    for (int c = 1; c <= 5; ++c)
        EXPECT_TRUE(cells(c, 3).isEmpty()) << c;
    // Thousands separators.
    line(1)->VMengePosition = 1234.5;
    line(1)->VUpdated = true;
    k->Update_Tabelle(false);
    // Dot thousands separators with a decimal comma and two decimals.
    EXPECT_EQ(cells(3, 1), QStringLiteral("1.234,50"));
    // Without the setting's word the description is shown whole; an empty one is not marked.
    band.VLBStr = QStringLiteral("Sonderband X");
    k->Update_Tabelle(false);
    EXPECT_EQ(k->view.edit1, QStringLiteral("1500-158-GT-RIR  Sonderband X"));
    // A description shown whole is highlighted.
    EXPECT_TRUE(k->view.preise.edit1Highlighted);
    // Emptied with the table, the description is plain again.
    k->Clr_Tabelle_und_Daten();
    EXPECT_EQ(k->view.edit1, QString());
    EXPECT_FALSE(k->view.preise.edit1Highlighted);
    // The redraw with true highlights the description again. Once the article number and the
    // description are both empty, no highlight is shown.
    k->Update_Tabelle(true);
    EXPECT_TRUE(k->view.preise.edit1Highlighted);
    band.VArtNr.clear();
    band.VLBStr.clear();
    k->Update_Tabelle(false);
    EXPECT_FALSE(k->view.preise.edit1Highlighted);
}

TEST_F(StuecklisteA, ShowRulesOneOnlyForTheSpecialSeriesWithBlindUnitJa)
{
    TProjektLichtbandSet& band = buildA();
    TGridSet* gs = nullptr;
    TGridInhaltSet *first = nullptr, *last = nullptr, *fx = nullptr, *lx = nullptr, *fy = nullptr, *ly = nullptr;
    ASSERT_TRUE(Get_GridSetAddrXYByGName(ActMS, band.VGName, gs, first, last, fx, lx, fy, ly));
    for (auto* y = fy; y; y = y->NachGISY)
        if (y->WPosNr == 2)
            y->WShow_rules = 1;
    struct Case {
        const char* series;
        const char* blind;
        bool shown;
    };
    for (const Case& c :
         {Case{"VOMAR 1500", "JA", false}, Case{"VOMAR PRUX", "kein", false}, Case{"vomar prux ", " ja", true}}) {
        SCOPED_TRACE(c.series);
        VMerkDaten.VLeuchtenserieBez = QString::fromUtf8(c.series);
        band.VBlindEhtStr = QString::fromUtf8(c.blind);
        k->Update_Tabelle(true);
        EXPECT_EQ(k->view.grid.cells[std::make_pair(2, 2)].isEmpty(), !c.shown);
    }
}

TEST_F(StuecklisteA, ColourCodesOfMatrixParts)
{
    // A second gear tray of the special series, for the white rail.
    DBK->execute(QStringLiteral("UPDATE TAuswahlMatrixKopf SET AMKAnzZeil=2 WHERE AMKBez='GTP'"));
    // Adds a second value row to the GTP matrix, active (−1), for the white rail. The matrix value
    // and its article follow.
    DBK->execute(QStringLiteral("INSERT INTO TAuswahlMatrixSpaltenWert (AMSWID, AMSID, AMSWZNr, AID, AMSWDatum, AMSWAktKZ) "
                                "VALUES (90, 8, 2, 11, 0, -1)"));
    DBK->execute(QStringLiteral("INSERT INTO TAuswahlMatrixWert (AMWID, AMKID, AMWZNr, AMWWert, AMWAktKZ) "
                                "VALUES (90, 3, 2, 'GTPX-WS', -1)"));
    DBK->execute(QStringLiteral("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, TypID, ArtMngEhtID, ArtAnzeigen, ArtKBEE, "
                                "ArtAktKZ) VALUES (90, 'GTPX-WS', 'Geräteträger PRUX weiß', 5, 1, -1, 0, -1)"));
    struct Case {
        bool specialSeries;
        const char* rail;
        int row;
        const char* artNr;
    };
    const Case cases[] = {
        {false, "SI", 6, "BLE1500-SI"}, // the blind unit: SI or NSI by the rail colour
        {false, "WS", 6, "BLE1500-WS"},
        {true, "SI", 2, "GTPX-SI"}, // the gear tray takes the rail colour
        {true, "WS", 2, "GTPX-WS"},
    };
    TProjektLichtbandSet* band = &buildA();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rail) + " " + c.artNr);
        // The switch to the special series happens once. toSpecialSeries returns the band to use
        // from then on, so the pointer is replaced.
        if (c.specialSeries && band->VLBSerie != QStringLiteral("VOMAR PRUX"))
            band = &toSpecialSeries();
        // The ordinary series needs a blind unit, so that row 6 takes a part whose colour follows
        // the rail.
        if (!c.specialSeries)
            band->VBlindEhtStr = QStringLiteral("BLE1500");
        band->VFarbTragKurzBez = QString::fromUtf8(c.rail);
        rebuild();
        ASSERT_NE(line(c.row), nullptr);
        EXPECT_EQ(line(c.row)->VArtNr, QString::fromUtf8(c.artNr));
    }
}

} // namespace

namespace {

TEST(Preisrechnung, SalePricePerLevel)
{
    struct Case {
        const char* list;
        const char* foundUnder;
        bool discount;
        const char* percent;
        const char* sale;
    };
    // The discount applies only to prices found under IB or EK: 100 at 40 % gives 60. Without the
    // discount flag the percent is added, giving 140. Prices under I3, I1 or an empty type stay
    // unchanged. Sale prices are kept to four decimals, with ties going to the even digit.
    const Case cases[] = {
        {"100", "IB", true, "40", "60"},         {"100", "IB", false, "40", "140"}, {"100", "EK", true, "40", "60"},
        {"100", "I3", true, "40", "100"},        {"100", "I1", false, "40", "100"}, {"100", "", true, "40", "100"},
        {"21,2917", "EK", true, "40", "12,775"}, // 12,77502
        {"12,4533", "EK", true, "40", "7,472"}, // 7,47198
        {"0,0001", "IB", true, "50", "0"}, // 0,00005: a tie goes to the even 0
        {"0,0003", "IB", true, "50", "0,0002"}, // 0,00015 -> 0,0002
        {"1", "IB", true, "12,5", "0,875"},      {"-10", "IB", true, "40", "-6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.foundUnder + " " + c.percent);
        EXPECT_EQ(core::salePrice(amount(c.list), QString::fromUtf8(c.foundUnder), c.discount, amount(c.percent)),
                  amount(c.sale));
    }
}

TEST(Preisrechnung, LineTotalsToTheEvenCent)
{
    struct Case {
        double quantity;
        const char* price;
        const char* total;
    };
    // Totals round to the even cent: 0,375 goes to 0,38, 0,125 to 0,12 and 37,035 to 37,04. A
    // quantity of 0.29 times 100 must give exactly 29, although the double product falls just
    // below 29.
    const Case cases[] = {
        {3, "0,125", "0,38"},   {1, "0,125", "0,12"},     {5, "0,011", "0,06"}, {3, "0,3333", "1"},
        {3, "12,345", "37,04"}, {3, "198,415", "595,24"}, {0.29, "100", "29"},  {0, "5", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(core::lineTotal(c.quantity, amount(c.price)), amount(c.total));
    }
}

} // namespace

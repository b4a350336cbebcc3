// Worked examples A and B on the demo catalogue: at every choice the lists of the stages the
// chain passes, what it chose by itself and where it stopped.
#include "optionskette_fixture.h"

#include <QStringList>

using testsupport::OptionskettenFixture;

namespace {

// Drives the option chain of worked examples A and B the way a user would, choosing list items
// through `choose` on the configurator from `openConfigurator`, which must run first. After each
// choice it checks the lists the chain fills, the band fields taken from the chosen keys, the
// stage in `VWndPos`, the focus and the message windows collected in `messages`. Later steps set
// unit, band and length edits, switch price levels and the discount, and compare the bill of
// materials through `expectLines`. Each example ends by saving and reading the project back with a
// new configurator through `readBack`.
class Beispiele : public OptionskettenFixture {
protected:
    // The project opened again by a new configurator: the bands as the reader finds them.
    void readBack()
    {
        // The old configurator goes first, then the band list is emptied, so the new configurator
        // on project 3 builds its bands only from what the save wrote to the database.
        k.reset();
        deleteAllBands();
        openConfigurator();
    }
};
using Items = std::vector<QString>;

// Two-part items of the demo as the catalogue note writes them.
Items items(std::initializer_list<std::pair<const char*, const char*>> parts)
{
    // Builds the expected entries with `configurator::listItem`, so they compare equal to the
    // items the chain stores for two-part entries; display and key are read as UTF-8 because of
    // names such as "Deckenbügel".
    Items out;
    for (const auto& [display, key] : parts)
        out.push_back(configurator::listItem(QString::fromUtf8(display), QString::fromUtf8(key)));
    return out;
}

// One line of a bill-of-materials table of the catalogue note.
struct Zeile {
    int row;
    const char* artNr;
    // Compared with `VMengejeLichtband`, the quantity for one band.
    double perBand;
    // Compared with `VMengePosition`, the quantity for all bands of the position; in example B it
    // is twice `perBand` because `VAnzLB` is 2.
    double position;
    // The list price as `format(4)` writes it, with a decimal comma, e.g. "198,4150".
    const char* listPrice;
    const char* foundUnder; // the price type the price was found under; empty for none
    const char* salePrice;
    const char* total;
};

// Unlike `StuecklisteFixture::lineInRow`, this finds only a used line with that row number; an
// unused line in the row gives nullptr.
const TProjektLichtbandStuecklistenSet* lineInRow(const TProjektLichtbandSet& b, int row)
{
    for (auto* l = b.FirstPLBSL; l; l = l->Nach)
        if (l->VZeilenNr == row && l->VUsed)
            return l;
    return nullptr;
}

// The used lines of the band are exactly these, and the band total is `total`.
void expectLines(const TProjektLichtbandSet& b, std::initializer_list<Zeile> rows, const char* total)
{
    // Counting the used lines makes an extra used line fail the test even when every listed row
    // matches.
    int used = 0;
    for (auto* l = b.FirstPLBSL; l; l = l->Nach)
        used += l->VUsed ? 1 : 0;
    EXPECT_EQ(used, int(rows.size()));
    for (const Zeile& z : rows) {
        // Tags every failure below with the row number, since one call checks several rows.
        SCOPED_TRACE(z.row);
        const TProjektLichtbandStuecklistenSet* l = lineInRow(b, z.row);
        // On a missing row the assertion returns from `expectLines` only, skipping the remaining
        // rows and the total check; the test goes on.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->VArtNr, QString::fromUtf8(z.artNr));
        EXPECT_DOUBLE_EQ(l->VMengejeLichtband, z.perBand);
        EXPECT_DOUBLE_EQ(l->VMengePosition, z.position);
        EXPECT_EQ(l->VListenpreis.format(4), QString::fromUtf8(z.listPrice));
        EXPECT_EQ(l->VLPPABez, QString::fromUtf8(z.foundUnder));
        EXPECT_EQ(l->VVKPreis.format(4), QString::fromUtf8(z.salePrice));
        EXPECT_EQ(l->VSumme.format(2), QString::fromUtf8(z.total));
    }
    // The total is written with two decimals and a thousands dot, e.g. "2.532,74".
    EXPECT_EQ(b.VGesamtSumme.format(2), QString::fromUtf8(total));
}

// After activation the first series is taken, and the chain waits at the wiring list, stage 2,
// with nothing chosen.
TEST_F(Beispiele, StartStateStopsAtTheWiring)
{
    auto& c = openConfigurator();
    EXPECT_EQ(c.chain.ComboBox1.items, (Items{"VOMAR 1500", "VOMAR PRUX", "VOMAR T26"}));
    EXPECT_EQ(c.chain.ComboBox1.text, QStringLiteral("VOMAR 1500"));
    EXPECT_EQ(c.chain.VerdrahtungListBox.items, items({{"3x1,5", "3|10-1"}, {"5x1,5", "5|10-2"}}));
    // An `itemIndex` of -1 means no item is chosen, which is where the chain stops.
    EXPECT_EQ(c.chain.VerdrahtungListBox.itemIndex, -1);
    EXPECT_EQ(ActPLB->VWndPos, 2);
    EXPECT_EQ(c.chain.focus, QStringLiteral("VerdrahtungListBox"));
    EXPECT_FALSE(VChkItemSelected);
    // The later lists are empty and disabled.
    EXPECT_EQ(c.chain.SchutzartListBox.count(), 0);
    EXPECT_FALSE(c.chain.SchutzartListBox.enabled);
    EXPECT_FALSE(c.chain.AnzLBEdit.enabled);
}

// `b` refers to the current band once; every choice changes that same band in place.
TEST_F(Beispiele, ExampleA)
{
    auto& c = openConfigurator();
    auto& kon = c.chain;
    const TProjektLichtbandSet& b = *ActPLB;

    // The key "5|10-2" of the chosen item supplies `VVDKurzBez2` "5" and `VVDKurzBez` "10-2"; the
    // next list is filled and the stage moves from 2 to 3.
    choose(kon.VerdrahtungListBox, QStringLiteral("5x1,5"));
    EXPECT_EQ(b.VVDBez, QStringLiteral("5x1,5"));
    EXPECT_EQ(b.VVDKurzBez, QStringLiteral("10-2"));
    EXPECT_EQ(b.VVDKurzBez2, QStringLiteral("5"));
    EXPECT_EQ(kon.SchutzartListBox.items, items({{"IP20", "1|12-1"}, {"IP54", "2|12-2"}}));
    EXPECT_EQ(b.VWndPos, 3);

    choose(kon.SchutzartListBox, QStringLiteral("IP20"));
    EXPECT_EQ(b.VSAIDStr, QStringLiteral("1"));
    EXPECT_EQ(b.VSAKurzStr, QStringLiteral("12-1"));
    EXPECT_EQ(b.VSABezTitel, QStringLiteral("IP20"));
    EXPECT_EQ(kon.WattageListBox.items, items({{"1x58W", "1|T8|58|15-1"}, {"2x58W", "2|T8|58|15-2"}}));
    EXPECT_EQ(b.VWndPos, 4);

    choose(kon.WattageListBox, QStringLiteral("1x58W"));
    EXPECT_EQ(b.VWatIDStr, QStringLiteral("1"));
    EXPECT_EQ(b.VWatLMP, QStringLiteral("T8"));
    EXPECT_EQ(b.VWatWatt, QStringLiteral("58"));
    EXPECT_EQ(b.VWatKurzStr, QStringLiteral("15-1"));
    EXPECT_EQ(kon.VorschaltgeraetListBox.items, items({{"EVG", "1|EVG"}, {"EVG dimmbar", "2|EVGD"}}));
    EXPECT_EQ(b.VWndPos, 5);

    choose(kon.VorschaltgeraetListBox, QStringLiteral("EVG"));
    EXPECT_EQ(b.VVGIDStr, QStringLiteral("1"));
    EXPECT_EQ(b.VVGAuspraegBez, QStringLiteral("EVG"));
    EXPECT_EQ(kon.GeraetetraegerListBox.items,
              items({{"1x58 GT", "Lichtband 1x58 GT 1"}, {"1x58 NL", "Lichtband 1x58 NL 1"}}));
    EXPECT_EQ(b.VWndPos, 6);

    choose(kon.GeraetetraegerListBox, QStringLiteral("1x58 GT"));
    EXPECT_EQ(b.VLBReiheStr, QStringLiteral("Lichtband 1x58 GT 1"));
    // The key "4|SI" supplies `VFarbTragID` 4 and the short name "SI".
    EXPECT_EQ(kon.FarbeTragschieneListBox.items, items({{"silber", "4|SI"}, {"weiß", "4|WS"}}));
    EXPECT_EQ(b.VWndPos, 7);

    choose(kon.FarbeTragschieneListBox, QStringLiteral("silber"));
    EXPECT_EQ(b.VFarbTragID, 4);
    EXPECT_EQ(b.VFarbTragBez, QStringLiteral("silber"));
    EXPECT_EQ(b.VFarbTragKurzBez, QStringLiteral("SI"));
    EXPECT_EQ(kon.AufhaengerListBox.items, items({{"Deckenbügel", "120|1|20|0"}, {"Seilpendel 1,5 m", "121|1|21|0"}}));
    // The stage jumps from 7 to 9 after the rail colour.
    EXPECT_EQ(b.VWndPos, 9);

    choose(kon.AufhaengerListBox, QStringLiteral("Seilpendel 1,5 m"));
    // The key "121|1|21|0" splits into the four hanger fields in order: 121, 1, 21 and 0.
    EXPECT_EQ(b.VAufhAFIDStr, QStringLiteral("121"));
    EXPECT_EQ(b.VAufhKDIDStr, QStringLiteral("1"));
    EXPECT_EQ(b.VAufhArtIDStr, QStringLiteral("21"));
    EXPECT_EQ(b.VAufhAFVariantNrStr, QStringLiteral("0"));
    EXPECT_EQ(kon.EnddeckelFarbListBox.items, items({{"silber", "SI"}, {"weiß", "WS"}}));
    EXPECT_EQ(kon.EnddeckelFarbListBox.itemIndex, -1);
    EXPECT_EQ(b.VWndPos, 10);

    choose(kon.EnddeckelFarbListBox, QStringLiteral("silber"));
    // The name is padded to 30 characters before the short code: "silber" has 6, so 24 spaces
    // follow; "weiß" in example B has 4 and gets 26.
    EXPECT_EQ(b.VEnddeckelFarbBez, QStringLiteral("silber") + QString(24, u' ') + QStringLiteral("SI"));
    EXPECT_EQ(kon.ReflektorListBox.items, (Items{"kein", "VLR1 SI 1x58"}));
    // The reflector list starts on "kein", and so does the first picture.
    EXPECT_EQ(selected(kon.ReflektorListBox), QStringLiteral("kein"));
    EXPECT_EQ(kon.pictures[0], QStringLiteral("kein"));
    EXPECT_EQ(kon.IReflektorListbox.items, (Items{"kein"}));
    EXPECT_EQ(kon.RasterListBox.items, (Items{"kein"}));
    EXPECT_EQ(kon.BlindeinheitListBox.items, items({{"kein", ""}, {"BLE1500", "ohne"}, {"BLE1500 + Reflektor", "mit"}}));
    // The end-cap choice moves the stage from 10 straight to 14 and the focus to the blind-unit
    // list.
    EXPECT_EQ(b.VWndPos, 14);
    EXPECT_EQ(kon.focus, QStringLiteral("BlindeinheitListBox"));

    choose(kon.ReflektorListBox, QStringLiteral("VLR1 SI 1x58"));
    EXPECT_EQ(kon.IReflektorListbox.items, (Items{"kein", "IR1 SI"}));
    EXPECT_EQ(selected(kon.IReflektorListbox), QStringLiteral("kein"));
    EXPECT_EQ(kon.RasterListBox.items, (Items{"kein", "RA1 WEISS"}));
    // Choosing a reflector refills the insert and raster lists but leaves the blind-unit list as
    // it was.
    EXPECT_EQ(kon.BlindeinheitListBox.count(), 3); // not read again
    EXPECT_EQ(b.VWndPos, 14);

    choose(kon.IReflektorListbox, QStringLiteral("IR1 SI"));
    EXPECT_EQ(kon.RasterListBox.items, (Items{"kein", "RA1 WEISS"}));
    EXPECT_EQ(b.VWndPos, 14);

    choose(kon.RasterListBox, QStringLiteral("RA1 WEISS"));
    EXPECT_EQ(b.VWndPos, 14);

    // Cleared so that the single message expected below can only come from this choice.
    messages.clear();
    choose(kon.BlindeinheitListBox, QStringLiteral("kein"));
    // The power-feed part ending in "S" is chosen; its line is priced at I3.
    EXPECT_EQ(shown(kon.NetzeinspeisteilListBox), (Items{"NE5-M", "NE5-S"}));
    // The chain selects "NE5-S" itself, without a click.
    EXPECT_EQ(selected(kon.NetzeinspeisteilListBox), QStringLiteral("NE5-S"));
    EXPECT_EQ(b.VNESTStr, QStringLiteral("NE5-S"));
    EXPECT_EQ(b.VNESTArrNr, 1);
    EXPECT_EQ(b.VNESTArtLaenge, 50);
    EXPECT_TRUE(b.VModified);
    const TProjektLichtbandStuecklistenSet* row7 = nullptr;
    for (auto* l = b.FirstPLBSL; l; l = l->Nach)
        if (l->VZeilenNr == 7)
            row7 = l;
    ASSERT_NE(row7, nullptr);
    EXPECT_TRUE(row7->VUsed);
    EXPECT_EQ(row7->VArtNr, QStringLiteral("NE5-S"));
    // One piece per band times `VAnzLB` 1 gives 1.
    EXPECT_EQ(row7->VMengePosition, 1.0);
    EXPECT_EQ(row7->VLPPABez, QStringLiteral("I3"));
    EXPECT_EQ(row7->VSumme.format(2), QStringLiteral("22,32"));
    // The band article is found and its lines built (checkpoint A-1).
    EXPECT_EQ(b.VLBStr, QStringLiteral("Lichtband 1x58 GT 1+VLR1 SI 1x58+IR1 SI+RA1 WEISS"));
    EXPECT_EQ(b.VArtNr, QStringLiteral("1500-158-GT-RIR"));
    EXPECT_EQ(b.VAFID, 104);
    EXPECT_EQ(b.VSALTBez, QStringLiteral("IP20"));
    EXPECT_EQ(b.VLBLaenge, 1500.0);
    // `edit3` shows the band total with the euro sign.
    EXPECT_EQ(c.view.edit3, QStringLiteral("297,08 €"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front()->request().meldung, QStringLiteral("Anzahl Netzeinspeisteile und Baulänge berücksichtigen"));
    // The band definition waits for the user.
    EXPECT_EQ(b.VWndPos, 16);
    EXPECT_TRUE(kon.AnzLBEdit.enabled);
    // With blind unit "kein" the blind-unit count cannot be edited.
    EXPECT_TRUE(kon.BlindeinheitenEdit.enabled == false); // blind unit "kein"

    // 13. The middle power feed has no length: the band loses the 50 mm of the other.
    messages.clear();
    choose(kon.NetzeinspeisteilListBox, QStringLiteral("NE5-M"));
    EXPECT_EQ(lineInRow(b, 7)->VArtNr, QStringLiteral("NE5-M"));
    EXPECT_EQ(b.VNESTArtLaenge, 0);
    EXPECT_EQ(b.VLBLaenge, 1450.0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front()->request().meldung, QStringLiteral("Anzahl Netzeinspeisteile berücksichtigen"));
    // 297,08 − 22,32 for NE5-S + 19,94 for NE5-M = 294,70.
    EXPECT_EQ(b.VGesamtSumme.format(2), QStringLiteral("294,70"));
    EXPECT_EQ(b.VWndPos, 16);

    // 14. Three units (A-3, the result at I3).
    kon.AnzEinheitenEdit.text = QStringLiteral("3");
    // Reads the text set just before; the length edit shows the 4500 mm in metres, "4,50".
    c.Check_AnzEinheitenEdit();
    EXPECT_EQ(b.VEinheiten, 3);
    EXPECT_EQ(b.VMaxLBEinheiten, 3);
    EXPECT_EQ(b.VLBLaenge, 4500.0);
    EXPECT_EQ(kon.LaengeEinheitenEdit.text, QStringLiteral("4,50"));
    EXPECT_EQ(kon.TragschienenEinheitenEdit.text, QStringLiteral("3"));
    EXPECT_EQ(c.view.edit1, QStringLiteral("1500-158-GT-RIR  1x58 GT 1+VLR1 SI 1x58+IR1 SI+RA1 WEISS"));
    // Rows 4 and 6 are unused here. Totals: 2 × 6,8000 = 13,60 and 4 × 14,3000 = 57,20; the five
    // line totals add up to 788,38.
    const std::initializer_list<Zeile> atI3 = {
        {1, "1500-158-GT-RIR", 3, 3, "198,4150", "I3", "198,4150", "595,24"},
        {2, "TS1500-SI", 3, 3, "34,1350", "I3", "34,1350", "102,40"},
        {3, "ED-VOMAR", 2, 2, "6,8000", "IB", "6,8000", "13,60"},
        {5, "AH-SP15", 4, 4, "14,3000", "I5", "14,3000", "57,20"},
        {7, "NE5-M", 1, 1, "19,9350", "I3", "19,9350", "19,94"},
    };
    expectLines(b, atI3, "788,38");

    // 15. "EK", then 40 % discount.
    c.LABEL_Click(QStringLiteral("EK"));
    // At "EK" the list prices change, and the sale price is 60 % of list, e.g. 124,2250 × 0,6 =
    // 74,5350. AH-SP15 has no price found, so its line is 0. ED-VOMAR stays found under "IB".
    c.Check_Edit2(QStringLiteral("40"));
    expectLines(b,
                {
                    {1, "1500-158-GT-RIR", 3, 3, "124,2250", "EK", "74,5350", "223,60"},
                    {2, "TS1500-SI", 3, 3, "21,2917", "EK", "12,7750", "38,32"},
                    {3, "ED-VOMAR", 2, 2, "6,8000", "IB", "4,0800", "8,16"},
                    {5, "AH-SP15", 4, 4, "0,0000", "", "0,0000", "0,00"},
                    {7, "NE5-M", 1, 1, "12,4533", "EK", "7,4720", "7,47"},
                },
                "277,55");
    // Back to I3 with the percent kept: only the line found under IB takes it.
    c.LABEL_Click(QStringLiteral("I3"));
    EXPECT_EQ(lineInRow(b, 3)->VSumme.format(2), QStringLiteral("8,16"));
    // 788,38 − 13,60 + 8,16 = 782,94: every line is back at its I3 price except ED-VOMAR.
    EXPECT_EQ(b.VGesamtSumme.format(2), QStringLiteral("782,94"));

    // Saved and read back: the same band, the same lines, the same total.
    ASSERT_TRUE(c.saveBands());
    readBack();
    ASSERT_NE(ActPLB, nullptr);
    const TProjektLichtbandSet& r = *ActPLB;
    EXPECT_EQ(r.VArtNr, QStringLiteral("1500-158-GT-RIR"));
    EXPECT_EQ(r.VNESTStr, QStringLiteral("NE5-M"));
    EXPECT_EQ(r.VEinheiten, 3);
    EXPECT_EQ(r.VLBLaenge, 4500.0);
    EXPECT_EQ(r.VGesamtSumme.format(2), QStringLiteral("782,94"));
    EXPECT_EQ(lineInRow(r, 1)->VSumme.format(2), QStringLiteral("595,24"));
    EXPECT_EQ(lineInRow(r, 3)->VSumme.format(2), QStringLiteral("8,16"));
}

// The 3x1,5 wiring gives different short codes in the later keys than example A, e.g. "11-1"
// instead of "12-1" and "13-1" instead of "15-1".
TEST_F(Beispiele, ExampleB)
{
    auto& c = openConfigurator();
    auto& kon = c.chain;
    TProjektLichtbandSet& b = *ActPLB;

    choose(kon.VerdrahtungListBox, QStringLiteral("3x1,5"));
    EXPECT_EQ(b.VVDKurzBez, QStringLiteral("10-1"));
    EXPECT_EQ(b.VVDKurzBez2, QStringLiteral("3"));
    EXPECT_EQ(kon.SchutzartListBox.items, items({{"IP20", "1|11-1"}, {"IP54", "2|11-2"}}));

    choose(kon.SchutzartListBox, QStringLiteral("IP20"));
    EXPECT_EQ(b.VSAKurzStr, QStringLiteral("11-1"));
    EXPECT_EQ(kon.WattageListBox.items, items({{"1x58W", "1|T8|58|13-1"}, {"2x58W", "2|T8|58|13-2"}}));

    // The forbidden combination leaves one ballast, taken by the chain.
    choose(kon.WattageListBox, QStringLiteral("1x58W"));
    EXPECT_EQ(b.VWatKurzStr, QStringLiteral("13-1"));
    EXPECT_EQ(kon.VorschaltgeraetListBox.items, items({{"EVG", "1|EVG"}}));
    // The only ballast left is selected by the chain, so the stage passes 5 and stands at 6.
    EXPECT_EQ(kon.VorschaltgeraetListBox.itemIndex, 0);
    EXPECT_EQ(b.VVGStr, QStringLiteral("EVG"));
    EXPECT_EQ(b.VVGIDStr, QStringLiteral("1"));
    EXPECT_EQ(shown(kon.GeraetetraegerListBox), (Items{"1x58 GT", "1x58 NL"}));
    EXPECT_EQ(b.VWndPos, 6);

    choose(kon.GeraetetraegerListBox, QStringLiteral("1x58 NL"));
    EXPECT_EQ(shown(kon.FarbeTragschieneListBox), (Items{"silber", "weiß"}));
    EXPECT_EQ(b.VWndPos, 7);

    choose(kon.FarbeTragschieneListBox, QStringLiteral("weiß"));
    EXPECT_EQ(b.VFarbTragID, 4);
    EXPECT_EQ(b.VFarbTragKurzBez, QStringLiteral("WS"));
    EXPECT_EQ(b.VWndPos, 9);

    choose(kon.AufhaengerListBox, QStringLiteral("Deckenbügel"));
    EXPECT_EQ(b.VAufhArtIDStr, QStringLiteral("20"));
    EXPECT_EQ(b.VWndPos, 10);

    // Reset here so the check below shows that this choice sets it again.
    b.VModified = false;
    choose(kon.EnddeckelFarbListBox, QStringLiteral("weiß"));
    EXPECT_EQ(b.VEnddeckelFarbBez, QStringLiteral("weiß") + QString(26, u' ') + QStringLiteral("WS"));
    EXPECT_EQ(b.VEnddeckelFarbKurzBez, QStringLiteral("WS"));
    // Only the none word: taken out by the chain.
    EXPECT_EQ(kon.ReflektorListBox.items, (Items{"kein"}));
    // The lone "kein" is selected, and reflector, insert and raster stay empty with array numbers
    // 0.
    EXPECT_EQ(kon.ReflektorListBox.itemIndex, 0);
    EXPECT_TRUE(b.VRefStr.isEmpty());
    EXPECT_EQ(b.VRefArrNr, 0);
    EXPECT_EQ(b.VIRefArrNr, 0);
    EXPECT_EQ(b.VRastArrNr, 0);
    EXPECT_TRUE(b.VModified);
    EXPECT_EQ(kon.IReflektorListbox.items, (Items{"kein"}));
    EXPECT_EQ(kon.RasterListBox.items, (Items{"kein"}));
    EXPECT_EQ(kon.BlindeinheitListBox.items, items({{"kein", ""}, {"BLE1500", "ohne"}}));
    EXPECT_EQ(b.VWndPos, 14);

    messages.clear();
    choose(kon.BlindeinheitListBox, QStringLiteral("kein"));
    EXPECT_EQ(shown(kon.NetzeinspeisteilListBox), (Items{"NE3-S"}));
    EXPECT_EQ(b.VNESTStr, QStringLiteral("NE3-S"));
    EXPECT_EQ(b.VNESTArtLaenge, 50);
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_NE(FirstMP, nullptr);
    // The first message parameter holds "50", the same value as `VNESTArtLaenge`.
    EXPECT_EQ(FirstMP->Daten, QStringLiteral("50"));
    EXPECT_EQ(b.VWndPos, 16);
    // With no reflector, insert or raster, the three "+" separators follow with nothing between
    // them.
    EXPECT_EQ(b.VLBStr, QStringLiteral("Lichtband 1x58 NL 1+++"));
    EXPECT_EQ(b.VArtNr, QStringLiteral("1500-158-NL-000"));
    EXPECT_EQ(b.VGesamtSumme.format(2), QStringLiteral("323,77")); // B-1

    // 9. Two bands.
    c.Check_AnzLBEdit(QStringLiteral("2"));
    EXPECT_EQ(b.VAnzLB, 2);
    EXPECT_EQ(b.VGesamtSumme.format(2), QStringLiteral("647,55")); // B-2

    // 10. 8 m at most: five units fill the rail, a blind unit is chosen by itself (B-3).
    kon.MaxLangLBEdit.text = QStringLiteral("8,00");
    // From the 8 m limit the edit derives 5 units, a length of 7550 mm and the blind unit
    // "BLE1500" without reflector, with no blind units counted yet.
    c.Check_MaxLangLBEdit(true);
    EXPECT_EQ(b.VEinheiten, 5);
    EXPECT_EQ(b.VMaxLBEinheiten, 5);
    EXPECT_EQ(b.VLBLaenge, 7550.0);
    EXPECT_EQ(b.VBlindEhtStr, QStringLiteral("BLE1500"));
    EXPECT_FALSE(b.VBlindEht_mit_Reflektor);
    EXPECT_EQ(b.VBlindeinheiten, 0);
    EXPECT_EQ(b.VGesamtSumme.format(2), QStringLiteral("2.933,34"));

    // 11. Four units: one blind unit, the same length.
    kon.AnzEinheitenEdit.text = QStringLiteral("4");
    // With the 8 m limit kept, four units leave one blind unit; the rail still has 5 units (4 +
    // 1), and the length stays 7550 mm.
    c.Check_AnzEinheitenEdit();
    EXPECT_EQ(b.VEinheiten, 4);
    EXPECT_EQ(b.VBlindeinheiten, 1);
    EXPECT_EQ(b.VLBLaenge, 7550.0);
    EXPECT_EQ(kon.LaengeEinheitenEdit.text, QStringLiteral("7,55"));
    EXPECT_EQ(kon.MaxLangLBEdit.text, QStringLiteral("8,00"));
    EXPECT_EQ(kon.BlindeinheitenEdit.text, QStringLiteral("1"));
    EXPECT_EQ(kon.TragschienenEinheitenEdit.text, QStringLiteral("5"));
    EXPECT_EQ(c.view.edit1, QStringLiteral("1500-158-NL-000  1x58 NL 1+++"));
    // Positions are twice the per-band quantity, e.g. 8 × 249,6000 = 1.996,80; the six totals add
    // up to 2.532,74.
    expectLines(b,
                {
                    {1, "1500-158-NL-000", 4, 8, "249,6000", "I3", "249,6000", "1.996,80"},
                    {2, "TS1500-WS", 5, 10, "31,9200", "I3", "31,9200", "319,20"},
                    {3, "ED-VOMAR", 2, 4, "6,8000", "IB", "6,8000", "27,20"},
                    {5, "AH-DB", 7, 14, "3,3625", "I3", "3,3625", "47,08"},
                    {6, "BLE1500-WS", 1, 2, "49,3000", "I5", "49,3000", "98,60"},
                    {7, "NE3-S", 1, 2, "21,9300", "I3", "21,9300", "43,86"},
                },
                "2.532,74");

    // 12. "EK", then 40 % discount; back to I3 with the percent kept.
    c.LABEL_Click(QStringLiteral("EK"));
    c.Check_Edit2(QStringLiteral("40"));
    // The blind unit is now found under "IB" at 58,0000; its sale price is 60 % of that, 34,8000,
    // and 2 × 34,8000 = 69,60.
    expectLines(b,
                {
                    {1, "1500-158-NL-000", 4, 8, "156,0000", "EK", "93,6000", "748,80"},
                    {2, "TS1500-WS", 5, 10, "19,9500", "EK", "11,9700", "119,70"},
                    {3, "ED-VOMAR", 2, 4, "6,8000", "IB", "4,0800", "16,32"},
                    {5, "AH-DB", 7, 14, "2,1125", "EK", "1,2675", "17,74"},
                    {6, "BLE1500-WS", 1, 2, "58,0000", "IB", "34,8000", "69,60"},
                    {7, "NE3-S", 1, 2, "13,7000", "EK", "8,2200", "16,44"},
                },
                "988,60");
    c.LABEL_Click(QStringLiteral("I3"));
    // 2.532,74 − 27,20 + 16,32 = 2.521,86: only ED-VOMAR keeps the discount, and the blind unit is
    // back at its I5 price.
    EXPECT_EQ(b.VGesamtSumme.format(2), QStringLiteral("2.521,86"));

    ASSERT_TRUE(c.saveBands());
    readBack();
    ASSERT_NE(ActPLB, nullptr);
    const TProjektLichtbandSet& r = *ActPLB;
    EXPECT_EQ(r.VArtNr, QStringLiteral("1500-158-NL-000"));
    EXPECT_EQ(r.VBlindEhtStr, QStringLiteral("BLE1500"));
    // The 8 m limit must survive the save, along with the blind unit and the counts.
    EXPECT_EQ(r.VMaxLBLaenge, 8.0);
    EXPECT_EQ(r.VEinheiten, 4);
    EXPECT_EQ(r.VBlindeinheiten, 1);
    EXPECT_EQ(r.VAnzLB, 2);
    EXPECT_EQ(r.VGesamtSumme.format(2), QStringLiteral("2.521,86"));
}

} // namespace

// Worked examples A and B on the demo catalogue: at every choice the lists of the stages the
// chain passes, what it chose by itself and where it stopped.
#include "optionskette_fixture.h"

#include <QStringList>

using testsupport::OptionskettenFixture;

namespace {

using Beispiele = OptionskettenFixture;
using Items = std::vector<QString>;

// Two-part items of the demo as the catalogue note writes them.
Items items(std::initializer_list<std::pair<const char*, const char*>> parts)
{
    Items out;
    for (const auto& [display, key] : parts)
        out.push_back(configurator::listItem(QString::fromUtf8(display), QString::fromUtf8(key)));
    return out;
}

TEST_F(Beispiele, StartStateStopsAtTheWiring)
{
    auto& c = openConfigurator();
    EXPECT_EQ(c.kette.ComboBox1.items, (Items{"VOMAR 1500", "VOMAR PRUX", "VOMAR T26"}));
    EXPECT_EQ(c.kette.ComboBox1.text, QStringLiteral("VOMAR 1500"));
    EXPECT_EQ(c.kette.VerdrahtungListBox.items, items({{"3x1,5", "3|10-1"}, {"5x1,5", "5|10-2"}}));
    EXPECT_EQ(c.kette.VerdrahtungListBox.itemIndex, -1);
    EXPECT_EQ(ActPLB->VWndPos, 2);
    EXPECT_EQ(c.kette.focus, QStringLiteral("VerdrahtungListBox"));
    EXPECT_FALSE(VChkItemSelected);
    // The later lists are empty and disabled.
    EXPECT_EQ(c.kette.SchutzartListBox.count(), 0);
    EXPECT_FALSE(c.kette.SchutzartListBox.enabled);
    EXPECT_FALSE(c.kette.AnzLBEdit.enabled);
}

TEST_F(Beispiele, ExampleA)
{
    auto& c = openConfigurator();
    auto& k = c.kette;
    const TProjektLichtbandSet& b = *ActPLB;

    choose(k.VerdrahtungListBox, QStringLiteral("5x1,5"));
    EXPECT_EQ(b.VVDBez, QStringLiteral("5x1,5"));
    EXPECT_EQ(b.VVDKurzBez, QStringLiteral("10-2"));
    EXPECT_EQ(b.VVDKurzBez2, QStringLiteral("5"));
    EXPECT_EQ(k.SchutzartListBox.items, items({{"IP20", "1|12-1"}, {"IP54", "2|12-2"}}));
    EXPECT_EQ(b.VWndPos, 3);

    choose(k.SchutzartListBox, QStringLiteral("IP20"));
    EXPECT_EQ(b.VSAIDStr, QStringLiteral("1"));
    EXPECT_EQ(b.VSAKurzStr, QStringLiteral("12-1"));
    EXPECT_EQ(b.VSABezTitel, QStringLiteral("IP20"));
    EXPECT_EQ(k.WattageListBox.items, items({{"1x58W", "1|T8|58|15-1"}, {"2x58W", "2|T8|58|15-2"}}));
    EXPECT_EQ(b.VWndPos, 4);

    choose(k.WattageListBox, QStringLiteral("1x58W"));
    EXPECT_EQ(b.VWatIDStr, QStringLiteral("1"));
    EXPECT_EQ(b.VWatLMP, QStringLiteral("T8"));
    EXPECT_EQ(b.VWatWatt, QStringLiteral("58"));
    EXPECT_EQ(b.VWatKurzStr, QStringLiteral("15-1"));
    EXPECT_EQ(k.VorschaltgeraetListBox.items, items({{"EVG", "1|EVG"}, {"EVG dimmbar", "2|EVGD"}}));
    EXPECT_EQ(b.VWndPos, 5);

    choose(k.VorschaltgeraetListBox, QStringLiteral("EVG"));
    EXPECT_EQ(b.VVGIDStr, QStringLiteral("1"));
    EXPECT_EQ(b.VVGAuspraegBez, QStringLiteral("EVG"));
    EXPECT_EQ(k.GeraetetraegerListBox.items,
              items({{"1x58 GT", "Lichtband 1x58 GT 1"}, {"1x58 NL", "Lichtband 1x58 NL 1"}}));
    EXPECT_EQ(b.VWndPos, 6);

    choose(k.GeraetetraegerListBox, QStringLiteral("1x58 GT"));
    EXPECT_EQ(b.VLBReiheStr, QStringLiteral("Lichtband 1x58 GT 1"));
    EXPECT_EQ(k.FarbeTragschieneListBox.items, items({{"silber", "4|SI"}, {"weiß", "4|WS"}}));
    EXPECT_EQ(b.VWndPos, 7);

    choose(k.FarbeTragschieneListBox, QStringLiteral("silber"));
    EXPECT_EQ(b.VFarbTragID, 4);
    EXPECT_EQ(b.VFarbTragBez, QStringLiteral("silber"));
    EXPECT_EQ(b.VFarbTragKurzBez, QStringLiteral("SI"));
    EXPECT_EQ(k.AufhaengerListBox.items, items({{"Deckenbügel", "120|1|20|0"}, {"Seilpendel 1,5 m", "121|1|21|0"}}));
    EXPECT_EQ(b.VWndPos, 9);

    choose(k.AufhaengerListBox, QStringLiteral("Seilpendel 1,5 m"));
    EXPECT_EQ(b.VAufhAFIDStr, QStringLiteral("121"));
    EXPECT_EQ(b.VAufhKDIDStr, QStringLiteral("1"));
    EXPECT_EQ(b.VAufhArtIDStr, QStringLiteral("21"));
    EXPECT_EQ(b.VAufhAFVariantNrStr, QStringLiteral("0"));
    EXPECT_EQ(k.EnddeckelFarbListBox.items, items({{"silber", "SI"}, {"weiß", "WS"}}));
    EXPECT_EQ(k.EnddeckelFarbListBox.itemIndex, -1);
    EXPECT_EQ(b.VWndPos, 10);

    choose(k.EnddeckelFarbListBox, QStringLiteral("silber"));
    EXPECT_EQ(b.VEnddeckelFarbBez, QStringLiteral("silber") + QString(24, u' ') + QStringLiteral("SI"));
    EXPECT_EQ(k.ReflektorListBox.items, (Items{"kein", "VLR1 SI 1x58"}));
    EXPECT_EQ(selected(k.ReflektorListBox), QStringLiteral("kein"));
    EXPECT_EQ(k.pictures[0], QStringLiteral("kein"));
    EXPECT_EQ(k.IReflektorListbox.items, (Items{"kein"}));
    EXPECT_EQ(k.RasterListBox.items, (Items{"kein"}));
    EXPECT_EQ(k.BlindeinheitListBox.items,
              items({{"kein", ""}, {"BLE1500", "ohne"}, {"BLE1500 + Reflektor", "mit"}}));
    EXPECT_EQ(b.VWndPos, 14);
    EXPECT_EQ(k.focus, QStringLiteral("BlindeinheitListBox"));

    choose(k.ReflektorListBox, QStringLiteral("VLR1 SI 1x58"));
    EXPECT_EQ(k.IReflektorListbox.items, (Items{"kein", "IR1 SI"}));
    EXPECT_EQ(selected(k.IReflektorListbox), QStringLiteral("kein"));
    EXPECT_EQ(k.RasterListBox.items, (Items{"kein", "RA1 WEISS"}));
    EXPECT_EQ(k.BlindeinheitListBox.count(), 3); // not read again
    EXPECT_EQ(b.VWndPos, 14);

    choose(k.IReflektorListbox, QStringLiteral("IR1 SI"));
    EXPECT_EQ(k.RasterListBox.items, (Items{"kein", "RA1 WEISS"}));
    EXPECT_EQ(b.VWndPos, 14);

    choose(k.RasterListBox, QStringLiteral("RA1 WEISS"));
    EXPECT_EQ(b.VWndPos, 14);

    messages.clear();
    choose(k.BlindeinheitListBox, QStringLiteral("kein"));
    // The power-feed part ending in "S" is chosen; its line is priced at I3.
    EXPECT_EQ(shown(k.NetzeinspeisteilListBox), (Items{"NE5-M", "NE5-S"}));
    EXPECT_EQ(selected(k.NetzeinspeisteilListBox), QStringLiteral("NE5-S"));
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
    EXPECT_EQ(row7->VMengePosition, 1.0);
    EXPECT_EQ(row7->VLPPABez, QStringLiteral("I3"));
    EXPECT_EQ(row7->VSumme.format(2), QStringLiteral("22,32"));
    EXPECT_EQ(c.ansicht.edit3, QStringLiteral("22,32 €"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front()->request().meldung, QStringLiteral("Anzahl Netzeinspeisteile und Baulänge berücksichtigen"));
    // The band definition waits for the user.
    EXPECT_EQ(b.VWndPos, 16);
    EXPECT_TRUE(k.AnzLBEdit.enabled);
    EXPECT_TRUE(k.BlindeinheitenEdit.enabled == false); // blind unit "kein"
}

TEST_F(Beispiele, ExampleB)
{
    auto& c = openConfigurator();
    auto& k = c.kette;
    TProjektLichtbandSet& b = *ActPLB;

    choose(k.VerdrahtungListBox, QStringLiteral("3x1,5"));
    EXPECT_EQ(b.VVDKurzBez, QStringLiteral("10-1"));
    EXPECT_EQ(b.VVDKurzBez2, QStringLiteral("3"));
    EXPECT_EQ(k.SchutzartListBox.items, items({{"IP20", "1|11-1"}, {"IP54", "2|11-2"}}));

    choose(k.SchutzartListBox, QStringLiteral("IP20"));
    EXPECT_EQ(b.VSAKurzStr, QStringLiteral("11-1"));
    EXPECT_EQ(k.WattageListBox.items, items({{"1x58W", "1|T8|58|13-1"}, {"2x58W", "2|T8|58|13-2"}}));

    // The forbidden combination leaves one ballast, taken by the chain.
    choose(k.WattageListBox, QStringLiteral("1x58W"));
    EXPECT_EQ(b.VWatKurzStr, QStringLiteral("13-1"));
    EXPECT_EQ(k.VorschaltgeraetListBox.items, items({{"EVG", "1|EVG"}}));
    EXPECT_EQ(k.VorschaltgeraetListBox.itemIndex, 0);
    EXPECT_EQ(b.VVGStr, QStringLiteral("EVG"));
    EXPECT_EQ(b.VVGIDStr, QStringLiteral("1"));
    EXPECT_EQ(shown(k.GeraetetraegerListBox), (Items{"1x58 GT", "1x58 NL"}));
    EXPECT_EQ(b.VWndPos, 6);

    choose(k.GeraetetraegerListBox, QStringLiteral("1x58 NL"));
    EXPECT_EQ(shown(k.FarbeTragschieneListBox), (Items{"silber", "weiß"}));
    EXPECT_EQ(b.VWndPos, 7);

    choose(k.FarbeTragschieneListBox, QStringLiteral("weiß"));
    EXPECT_EQ(b.VFarbTragID, 4);
    EXPECT_EQ(b.VFarbTragKurzBez, QStringLiteral("WS"));
    EXPECT_EQ(b.VWndPos, 9);

    choose(k.AufhaengerListBox, QStringLiteral("Deckenbügel"));
    EXPECT_EQ(b.VAufhArtIDStr, QStringLiteral("20"));
    EXPECT_EQ(b.VWndPos, 10);

    b.VModified = false;
    choose(k.EnddeckelFarbListBox, QStringLiteral("weiß"));
    EXPECT_EQ(b.VEnddeckelFarbBez, QStringLiteral("weiß") + QString(26, u' ') + QStringLiteral("WS"));
    EXPECT_EQ(b.VEnddeckelFarbKurzBez, QStringLiteral("WS"));
    // Only the none word: taken out by the chain.
    EXPECT_EQ(k.ReflektorListBox.items, (Items{"kein"}));
    EXPECT_EQ(k.ReflektorListBox.itemIndex, 0);
    EXPECT_TRUE(b.VRefStr.isEmpty());
    EXPECT_EQ(b.VRefArrNr, 0);
    EXPECT_EQ(b.VIRefArrNr, 0);
    EXPECT_EQ(b.VRastArrNr, 0);
    EXPECT_TRUE(b.VModified);
    EXPECT_EQ(k.IReflektorListbox.items, (Items{"kein"}));
    EXPECT_EQ(k.RasterListBox.items, (Items{"kein"}));
    EXPECT_EQ(k.BlindeinheitListBox.items, items({{"kein", ""}, {"BLE1500", "ohne"}}));
    EXPECT_EQ(b.VWndPos, 14);

    messages.clear();
    choose(k.BlindeinheitListBox, QStringLiteral("kein"));
    EXPECT_EQ(shown(k.NetzeinspeisteilListBox), (Items{"NE3-S"}));
    EXPECT_EQ(b.VNESTStr, QStringLiteral("NE3-S"));
    EXPECT_EQ(b.VNESTArtLaenge, 50);
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_NE(FirstMP, nullptr);
    EXPECT_EQ(FirstMP->Daten, QStringLiteral("50"));
    EXPECT_EQ(b.VWndPos, 16);
}

} // namespace

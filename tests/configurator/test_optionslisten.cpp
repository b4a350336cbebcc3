// The readers of the option lists on small changes of the demo catalogue: forbidden
// combinations, orders, display texts, skipped rows, remembered positions and stale choices.
#include "core/preise.h"
#include "optionskette_fixture.h"

using platform::Currency;
using platform::Value;
using testsupport::OptionskettenFixture;

namespace {

using Optionslisten = OptionskettenFixture;
using Items = std::vector<QString>;

// The band of example B up to the wattage (wiring 3x1,5, IP20, 1x58W).
void bandUpToWattage(TProjektLichtbandSet& b)
{
    // Fills the wiring, protection-class and wattage fields of the band directly instead of
    // clicking through the lists, so a later reader sees these stages as already chosen.
    b.VVDBez = QStringLiteral("3x1,5");
    b.VVDKurzBez = QStringLiteral("10-1");
    b.VVDKurzBez2 = QStringLiteral("3");
    b.VSAIDStr = QStringLiteral("1");
    b.VSABez = QStringLiteral("IP20");
    b.VSAKurzStr = QStringLiteral("11-1");
    // The wattage id is the field that ForbiddenCombinationOfWiringAndBallast clears to show that
    // the ballast list then stays empty.
    b.VWatIDStr = QStringLiteral("1");
    b.VWatBez = QStringLiteral("1x58W");
    b.VWatLMP = QStringLiteral("T8");
    b.VWatWatt = QStringLiteral("58");
}

TEST_F(Optionslisten, ForbiddenCombinationOfWiringAndBallast)
{
    // Each case first restores the forbidden row, then applies its one change and states whether
    // 'EVG dimmbar' is listed beside 'EVG' for the wiring 3x1,5.
    struct Case {
        const char* change; // SQL applied to the one forbidden row
        bool dimmableListed;
    };
    // The first three cases keep the row in force. The last three lift it: the row is made
    // inactive with ANEAktKZ 0, ANEMB2 is set, or a different wiring is named.
    const Case cases[] = {
        {"", false},
        {"UPDATE TAusprNichtErlaubt SET ANEAB1=' 3X1,5 '", false}, // letter case and blanks do not count
        {"UPDATE TAusprNichtErlaubt SET ANEAE1=' evg DIMMBAR '", false}, // on the ballast's side neither
        {"UPDATE TAusprNichtErlaubt SET ANEAktKZ=0", true},
        {"UPDATE TAusprNichtErlaubt SET ANEMB2=1", true},
        {"UPDATE TAusprNichtErlaubt SET ANEAB1='5x1,5'", true},
    };
    openConfigurator();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The row is restored in full before every case so the changes do not pile up. Without
        // this, a lifting case would still be in effect for the next one.
        DBK->execute(
            QStringLiteral("UPDATE TAusprNichtErlaubt SET ANEAB1='3x1,5', ANEAE1='EVG dimmbar', ANEAktKZ=-1, ANEMB2=NULL"));
        // An empty change string skips the second statement, since *c.change is the terminating
        // zero.
        if (*c.change)
            DBK->execute(QString::fromUtf8(c.change));
        // The band is refilled on each pass so every case is read against the same band.
        bandUpToWattage(*ActPLB);
        k->Lese_Vorschaltgeraet();
        Items expected{QStringLiteral("EVG")};
        if (c.dimmableListed)
            expected.push_back(QStringLiteral("EVG dimmbar"));
        EXPECT_EQ(shown(k->chain.VorschaltgeraetListBox), expected); // EVG of six articles, listed once
    }
    // Without a wattage the list stays empty.
    ActPLB->VWatIDStr.clear();
    k->Lese_Vorschaltgeraet();
    EXPECT_EQ(k->chain.VorschaltgeraetListBox.count(), 0);
}

// A chosen wiring is selected again when the band is shown anew, whatever its text: the list
// compares it cut to 30 characters and then trimmed, as the choice stored it.
TEST_F(Optionslisten, ChosenWiringIsSelectedAgain)
{
    // Each text becomes the display text of wiring row DDTXTID 2. Counted out, the second text has
    // a blank at character 30, so cutting to 30 and trimming gives 'Verdrahtung 5x1,5 mit N und
    // P'. The third text is cut right after 'PE'.
    const char* texts[] = {
        "5x1,5",
        "Verdrahtung 5x1,5 mit N und P Schutzleiter", // a blank at character 30
        "Verdrahtung 5x1,5 mit N und PE Schutzleiter", // cut after a word
        " 5x1,5", // a blank before it
    };
    openConfigurator();
    configurator::OptionList& wiring = k->chain.VerdrahtungListBox;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        DBK->execute(QStringLiteral("UPDATE TDatenDefinitionText SET DDTXTBez=? WHERE DDTXTID=2"),
                     {Value(QString::fromUtf8(text))});
        // The first read runs with re-selection off and the position set back, so it only fills
        // the list, and the click below stores the choice.
        VChkItemSelected = false;
        ActPLB->VWndPos = 1;
        k->Lese_Verdrahtung();
        // The wiring is found by its key part '5|10-2' rather than by its text, because the text
        // differs in every case.
        int chosen = -1;
        for (int i = 0; i < wiring.count(); ++i)
            if (configurator::keyPart(wiring.items[std::size_t(i)]) == QStringLiteral("5|10-2"))
                chosen = i;
        ASSERT_GE(chosen, 0);
        k->clickListItem(wiring.control, chosen);
        ASSERT_FALSE(ActPLB->VVDBez.isEmpty());

        // The index is cleared and re-selection is switched on, so itemIndex can only come back to
        // chosen if the reader matches the stored, cut text.
        wiring.itemIndex = -1;
        VChkItemSelected = true;
        k->Lese_Verdrahtung();
        EXPECT_TRUE(VItemSelected);
        EXPECT_EQ(wiring.itemIndex, chosen);
    }
    VChkItemSelected = false;
}

TEST_F(Optionslisten, WattageOrderOfTheSpecialShortName)
{
    openConfigurator();
    TProjektLichtbandSet& b = *ActPLB;
    // With these short names the wattage reader finds exactly two rows, so only their order is
    // under test.
    b.VSAIDStr = QStringLiteral("1");
    b.VVDKurzBez = QStringLiteral("30-1");
    b.VSAKurzStr = QStringLiteral("31-1");
    // The upper-case short name 'T26' puts '2x18W' first, while lower-case 't26' puts '1x36W'
    // first, so the special order needs an exact-case match.
    for (const auto& [kurz, first] : {std::pair{"T26", "2x18W"}, std::pair{"t26", "1x36W"}}) {
        b.VLBSerieKurz = QString::fromUtf8(kurz);
        k->Lese_Wattage();
        ASSERT_EQ(k->chain.WattageListBox.count(), 2) << kurz;
        EXPECT_EQ(k->chain.WattageListBox.shown(0), QString::fromUtf8(first)) << kurz;
    }
}

TEST_F(Optionslisten, GearTrayText)
{
    // The last row shows that the prefix is matched by case: 'lichtband' is kept and its digits
    // dropped, giving 'lichtband x A B'. A text that is only the prefix yields an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"Lichtband 1x58 R 3", "1x58 R"},
        {"2/58 SL", "258 SL"},
        {"Lichtband 1x58 GT 1", "1x58 GT"},
        {"  T5 ", "T"},
        {"Lichtband", ""},
        {"lichtband 2x18 A1 B2", "lichtband x A B"},
    };
    for (const auto& [feld1, text] : cases)
        EXPECT_EQ(configurator::gearTrayText(QString::fromUtf8(feld1), QStringLiteral("Lichtband")), QString::fromUtf8(text))
            << feld1;
}

TEST_F(Optionslisten, RailColoursOfTheMatrix)
{
    struct Case {
        const char* kurz;
        const char* lamp;
        const char* watts;
        Items colours;
    };
    // The series short name is compared by case as well: 'T26' with lamp T8 and wattage 18 gives
    // 'weiß', while 't26' gives nothing.
    const Case cases[] = {
        {"1500", "T8", "58", {"silber", "weiß"}},
        {"1500", "t8", "58", {}}, // exact comparison
        {"1500", "T8", "58 ", {}}, // "58  W" is not "58 W"
        {"T26", "T8", "18", {"weiß"}},
        {"t26", "T8", "18", {}},
    };
    openConfigurator();
    TProjektLichtbandSet& b = *ActPLB;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kurz + std::string(" ") + c.lamp + " " + c.watts);
        b.VLBSerieKurz = QString::fromUtf8(c.kurz);
        b.VWatLMP = QString::fromUtf8(c.lamp);
        b.VWatWatt = QString::fromUtf8(c.watts);
        k->Lese_FarbeTragschiene();
        EXPECT_EQ(shown(k->chain.FarbeTragschieneListBox), c.colours);
    }
    // Two rows with the same colour give one item; the stored colour is selected in any mode.
    DBK->execute(QStringLiteral("UPDATE TAuswahlMatrixSpaltenWert SET AID=6 WHERE AMSID=2 AND AMSWZNr=5"));
    // The read that follows must see the changed row, so this call sits between the update and
    // Lese_FarbeTragschiene.
    Del_AuswahlMatrix();
    b.VLBSerieKurz = QStringLiteral("T26");
    b.VWatWatt = QStringLiteral("18");
    b.VFarbTragBez = QStringLiteral("weiß");
    k->Lese_FarbeTragschiene();
    EXPECT_EQ(shown(k->chain.FarbeTragschieneListBox), (Items{"weiß"}));
    // The stored 'weiß' is selected at index 0 while VItemSelected stays false, so this selection
    // is not reported as a re-selection.
    EXPECT_EQ(k->chain.FarbeTragschieneListBox.itemIndex, 0);
    EXPECT_FALSE(VItemSelected);
}

TEST_F(Optionslisten, SuspensionsSkipAndScroll)
{
    // The three article-20 rows carry, in turn, a '|' inside AFName1, a NULL AFName1 and a NULL
    // AFName2.
    DBK->execute(QStringLiteral("INSERT INTO TArtikelFremd (AFID, KDID, ArtID, AFVariantNr, AFNr, AFName1, AFName2, AFAktKZ) "
                                "VALUES (150, 1, 20, 1, 'x', 'Auf|hänger', 'Bügel mit Strich', -1), "
                                "(151, 1, 20, 2, 'x', NULL, 'Bügel ohne Namen', -1), "
                                "(152, 1, 20, 3, 'x', 'Aufhänger', NULL, -1)"));
    // Row i gets AFID 160+i, variant 10+i and name H0i, padded to two digits. So for i=6 the row
    // is H06 with AFID 166 and variant 16.
    for (int i = 1; i <= 8; ++i)
        DBK->execute(QStringLiteral("INSERT INTO TArtikelFremd (AFID, KDID, ArtID, AFVariantNr, AFNr, AFName1, AFName2, "
                                    "AFAktKZ) VALUES (?, 1, 21, ?, 'x', 'Aufhänger', ?, -1)"),
                     {Value(160 + i), Value(10 + i), Value(QStringLiteral("H%1").arg(i, 2, 10, QLatin1Char('0')))});
    openConfigurator();
    ActPLB->VAufhBez = QStringLiteral("H06");
    k->Lese_Aufhaenger();
    const auto& list = k->chain.AufhaengerListBox;
    ASSERT_EQ(list.count(), 10);
    EXPECT_EQ(list.shown(0), QStringLiteral("Deckenbügel"));
    // The key part follows the insert's columns AFID|KDID|ArtID|AFVariantNr: 166|1|21|16 for H06.
    EXPECT_EQ(list.items[6], configurator::listItem(QStringLiteral("H06"), QStringLiteral("166|1|21|16")));
    // The stored name H06 is found again, and its array number is written back into the band.
    EXPECT_EQ(ActPLB->VAufhArrNr, 6);
    EXPECT_EQ(list.itemIndex, 6);
    // The list scrolls so that the selected item 6 is visible, with item 4 at the top.
    EXPECT_EQ(list.topIndex, 4);
}

TEST_F(Optionslisten, EndCapColoursFlaggedOnesLastInCodeOrder)
{
    // value_or(0) gives type 0 when no text-type row has this name; the inserts below then go to
    // type 0.
    const int type = DBK->scalar(QStringLiteral("SELECT TXTTypId FROM TTextTypen WHERE TXTTypBez="
                                                "'Lichtband konfigurieren; VOMAR 1500; EnddeckelFarbListBox'"))
                         .toInteger()
                         .value_or(0);
    // 'anthrazit' and two equal 'Bronze' rows are flagged with TXTSortieren -1. 'achat' is
    // unflagged and has no code, and 'Bronze' is expected only once.
    DBK->execute(QStringLiteral("INSERT INTO TText (TXTTyp, TXTSprache, TXTLfdNr, TXTBez, TXTUmsetzung, TXTSortieren, TXTAktKZ) "
                                "VALUES (?1, 1, 3, 'anthrazit', 'AN', -1, -1), (?1, 1, 4, 'Bronze', 'BR', -1, -1), "
                                "(?1, 1, 5, 'Bronze', 'BR', -1, -1), (?1, 1, 6, 'achat', NULL, 0, -1)"),
                 {Value(type)});
    openConfigurator();
    // A stored colour is its text padded to 30 characters followed by the code: 'anthrazit' has 9
    // characters plus 21 blanks, which makes 30, and then comes 'AN'.
    ActPLB->VEnddeckelFarbBez = QStringLiteral("anthrazit") + QString(21, u' ') + QStringLiteral("AN");
    k->Lese_EnddeckelFarb();
    EXPECT_EQ(shown(k->chain.EnddeckelFarbListBox), (Items{"achat", "silber", "weiß", "Bronze", "anthrazit"}));
    // An item without a code is still padded to 30 characters, here 5 + 25.
    EXPECT_EQ(k->chain.EnddeckelFarbListBox.items[0], QStringLiteral("achat") + QString(25, u' '));
    // Index 4 is 'anthrazit', the last item, which matches the stored text and code.
    EXPECT_EQ(ActPLB->VEnddeckelFarbArrNr, 4);
    EXPECT_EQ(k->chain.EnddeckelFarbListBox.itemIndex, 4);
    EXPECT_TRUE(VItemSelected); // in any mode
}

TEST_F(Optionslisten, ReflectorPositionsAndStaleChoices)
{
    // This adds a second reflector for gear tray 'Lichtband 1x58 GT 1', next to VLR1 from the
    // catalogue.
    DBK->execute(QStringLiteral("INSERT INTO TLichtbandFelder (ArtID, Feld1, Feld2, Feld3, Feld4, FeldAktKZ) "
                                "VALUES (2, 'Lichtband 1x58 GT 1', 'VLR2 SI 1x58', NULL, NULL, -1)"));
    openConfigurator();
    TProjektLichtbandSet& b = *ActPLB;
    bandUpToWattage(b);
    b.VVGIDStr = QStringLiteral("1");
    b.VLBReiheStr = QStringLiteral("Lichtband 1x58 GT 1");
    b.VRefStr = QStringLiteral("VLR2 SI 1x58");
    VChkItemSelected = true;
    // With re-selection on, the stored VRefStr matches item 2, so the index, the band's array
    // number and VItemSelected all follow it.
    k->Lese_Reflektor(false);
    EXPECT_EQ(k->chain.ReflektorListBox.items, (Items{"kein", "VLR1 SI 1x58", "VLR2 SI 1x58"}));
    EXPECT_EQ(k->chain.ReflektorListBox.itemIndex, 2);
    EXPECT_EQ(b.VRefArrNr, 2);
    EXPECT_TRUE(VItemSelected);
    // The first picture slot takes the text of the selected reflector.
    EXPECT_EQ(k->chain.pictures[0], QStringLiteral("VLR2 SI 1x58"));

    // An inner reflector no longer offered: the none word, and the band's inner reflector emptied.
    b.VRefStr = QStringLiteral("VLR1 SI 1x58");
    b.VIRefStr = QStringLiteral("IR9 SI");
    b.VIRefFarbID = 1;
    b.VIRefFarbBez = QStringLiteral("silber");
    b.VIRefTabStr = QStringLiteral("IR9");
    // With VLR1 the inner-reflector list offers only 'IR1 SI', so the stored 'IR9 SI' is not
    // found.
    k->Lese_IReflektor(false);
    EXPECT_EQ(k->chain.IReflektorListbox.items, (Items{"kein", "IR1 SI"}));
    EXPECT_EQ(k->chain.IReflektorListbox.itemIndex, 0);
    EXPECT_FALSE(VItemSelected);
    EXPECT_TRUE(b.VIRefStr.isEmpty());
    EXPECT_EQ(b.VIRefFarbID, 0);
    EXPECT_TRUE(b.VIRefFarbBez.isEmpty());
    EXPECT_TRUE(b.VIRefTabStr.isEmpty());
    VChkItemSelected = false;
}

// What the three part lists differ in: an empty choice counts as the none word chosen (in
// re-selection mode) for the reflector only when its texts can be read, and a stored choice that
// is no longer offered stays in the band for the reflector but takes the inner reflector or
// the louvre out.
TEST_F(Optionslisten, EachPartListTreatsTheNoneWordByItsOwnRule)
{
    using K = configurator::Konfigurator;
    struct Case {
        const char* part;
        void (*read)(K&);
        // Member pointer to the band field that holds this part's choice; it is written and read
        // through b.*c.text.
        QString TProjektLichtbandSet::*text;
        // Expected VItemSelected when the part is read with none of the stages its texts need
        // chosen.
        bool noneChosenUnread;
        // Whether a stored text that the list no longer offers is cleared from the band.
        bool staleTakenOut;
    };
    const Case cases[] = {
        {"reflector", [](K& c) { c.Lese_Reflektor(false); }, &TProjektLichtbandSet::VRefStr, false, false},
        {"inner reflector", [](K& c) { c.Lese_IReflektor(false); }, &TProjektLichtbandSet::VIRefStr, true, true},
        {"louvre", [](K& c) { c.Lese_Raster(false); }, &TProjektLichtbandSet::VRastStr, true, true},
    };
    openConfigurator();
    TProjektLichtbandSet& b = *ActPLB;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // Nothing its texts need is chosen yet.
        for (QString* t : {&b.VSAIDStr, &b.VWatIDStr, &b.VVGIDStr, &b.VLBReiheStr, &b.VRefStr, &b.VIRefStr, &b.VRastStr})
            t->clear();
        VChkItemSelected = true;
        c.read(*k);
        EXPECT_EQ(VItemSelected, c.noneChosenUnread);

        // Everything is chosen, the part's own choice is no longer offered.
        VChkItemSelected = false;
        bandUpToWattage(b);
        b.VVGIDStr = QStringLiteral("1");
        b.VLBReiheStr = QStringLiteral("Lichtband 1x58 GT 1");
        b.VRefStr = QStringLiteral("VLR1 SI 1x58");
        // This is assigned after VRefStr, so in the reflector case it replaces 'VLR1 SI 1x58' with
        // the stale text.
        b.*c.text = QStringLiteral("VLR9 gone");
        c.read(*k);
        EXPECT_EQ(b.*c.text, c.staleTakenOut ? QString() : QStringLiteral("VLR9 gone"));
    }
}

// Only active catalogue rows are offered: a row turned inactive is left out, the same row
// active is listed.
TEST_F(Optionslisten, OnlyActiveRowsAreOffered)
{
    using K = configurator::Konfigurator;
    using Kette = configurator::ChainView;
    struct Case {
        const char* row; // added before the list is read, removed after
        const char* undo;
        void (*read)(K&);
        configurator::OptionList Kette::*list;
        Items items;
    };
    const auto series = [](K& c) { c.Lese_Leuchtenserien(); };
    const auto reflectors = [](K& c) { c.Lese_Reflektor(false); };
    // Each pair differs only in the active flag, -1 listed and 0 left out, once for the series box
    // and once for the reflector list.
    const Case cases[] = {
        {"INSERT INTO TLeuchtenserie (LSID, LSBez, LSKurzBez, GID, LSAktKZ) VALUES (9, 'VOMAR ALT', 'ALT', 61, 0)",
         "DELETE FROM TLeuchtenserie WHERE LSID=9",
         series,
         &Kette::ComboBox1,
         {"VOMAR 1500", "VOMAR PRUX", "VOMAR T26"}},
        {"INSERT INTO TLeuchtenserie (LSID, LSBez, LSKurzBez, GID, LSAktKZ) VALUES (9, 'VOMAR ALT', 'ALT', 61, -1)",
         "DELETE FROM TLeuchtenserie WHERE LSID=9",
         series,
         &Kette::ComboBox1,
         {"VOMAR 1500", "VOMAR ALT", "VOMAR PRUX", "VOMAR T26"}},
        {"INSERT INTO TLichtbandFelder (ArtID, Feld1, Feld2, FeldAktKZ) VALUES (2, 'Lichtband 1x58 GT 1', 'VLR9 SI 1x58', 0)",
         "DELETE FROM TLichtbandFelder WHERE Feld2='VLR9 SI 1x58'",
         reflectors,
         &Kette::ReflektorListBox,
         {"kein", "VLR1 SI 1x58"}},
        {"INSERT INTO TLichtbandFelder (ArtID, Feld1, Feld2, FeldAktKZ) VALUES (2, 'Lichtband 1x58 GT 1', 'VLR9 SI 1x58', -1)",
         "DELETE FROM TLichtbandFelder WHERE Feld2='VLR9 SI 1x58'",
         reflectors,
         &Kette::ReflektorListBox,
         {"kein", "VLR1 SI 1x58", "VLR9 SI 1x58"}},
    };
    openConfigurator();
    TProjektLichtbandSet& b = *ActPLB;
    bandUpToWattage(b);
    b.VVGIDStr = QStringLiteral("1");
    b.VLBReiheStr = QStringLiteral("Lichtband 1x58 GT 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        DBK->execute(QString::fromUtf8(c.row));
        c.read(*k);
        EXPECT_EQ(shown(k->chain.*c.list), c.items);
        // The undo runs after every case because the next case inserts the same LSID 9 or the same
        // VLR9 row again.
        DBK->execute(QString::fromUtf8(c.undo));
    }
}

TEST_F(Optionslisten, BlindUnitsWithAndWithoutReflector)
{
    openConfigurator();
    TProjektLichtbandSet& b = *ActPLB;
    bandUpToWattage(b);
    // Fills the reflector list with n placeholder items before each read. The lambda returns the
    // blind-unit list by value, so each result keeps the state of its own read.
    const auto read = [&](int reflectorItems) {
        k->chain.ReflektorListBox.clear();
        for (int i = 0; i < reflectorItems; ++i)
            k->chain.ReflektorListBox.add(QStringLiteral("R%1").arg(i));
        k->Lese_Blindeinheiten();
        return k->chain.BlindeinheitListBox;
    };
    // Each item pairs a display text with a key part: 'ohne' is without reflector, 'mit' is with
    // reflector, and 'kein' has an empty key.
    const QString ohne = configurator::listItem(QStringLiteral("BLE1500"), QStringLiteral("ohne"));
    const QString mit = configurator::listItem(QStringLiteral("BLE1500 + Reflektor"), QStringLiteral("mit"));
    const QString kein = configurator::listItem(QStringLiteral("kein"), QString());

    VChkItemSelected = true;
    b.VBlindEhtStr = QStringLiteral("BLE1500");
    b.VBlindEht_mit_Reflektor = true;
    auto list = read(2);
    EXPECT_EQ(list.items, (Items{kein, ohne, mit}));
    // With the flag set, the with-reflector item at index 2 is selected; once the flag is cleared,
    // index 1 is selected.
    EXPECT_EQ(list.itemIndex, 2);
    EXPECT_EQ(b.VBlindEhtStr, QStringLiteral("BLE1500")); // kept through the lookup
    b.VBlindEht_mit_Reflektor = false;
    EXPECT_EQ(read(2).itemIndex, 1);
    // Only the none word in the reflector list: no item with reflector.
    EXPECT_EQ(read(1).items, (Items{kein, ohne}));
    // An empty blind unit selects the unflagged text.
    b.VBlindEhtStr.clear();
    list = read(2);
    EXPECT_EQ(list.itemIndex, 0);
    EXPECT_TRUE(VItemSelected);
    // A variable blind unit is offered without reflector only.
    DBK->execute(QStringLiteral("UPDATE TArtikelArten SET TypName1='Blindeinheit Variabel' WHERE TypID=4"));
    EXPECT_EQ(read(2).items, (Items{kein, ohne}));
    VChkItemSelected = false;
}

TEST_F(Optionslisten, SalePriceAppliesThePercentToGrossAndPurchasePricesOnly)
{
    // Currency::parse is dereferenced, so every text in the cases must parse.
    const auto money = [](const char* t) { return *Currency::parse(QString::fromUtf8(t)); };
    struct Case {
        const char* list;
        const char* type;
        const char* percent;
        bool discount;
        const char* sale;
    };
    // EK and IB take the percent, off when discount is true and on when it is false:
    // 13,95×0,9=12,555 and 13,95×1,1=15,345. I3 keeps the list price. Results have four decimals
    // with halves going to even: 0,00025 becomes 0,0002, 0,00075 becomes 0,0008,
    // 12,4533×0,6=7,47198 becomes 7,472, and 21,2917×0,6=12,77502 becomes 12,775.
    const Case cases[] = {
        {"13,95", "EK", "10", true, "12,555"},  {"13,95", "I3", "10", true, "13,95"},
        {"13,95", "IB", "10", false, "15,345"}, {"21,2917", "EK", "40", true, "12,775"}, // 12,77502
        {"12,4533", "EK", "40", true, "7,472"}, {"0,0005", "IB", "50", true, "0,0002"}, // half to even
        {"0,0015", "IB", "50", true, "0,0008"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::salePrice(money(c.list), QString::fromUtf8(c.type), c.discount, money(c.percent)), money(c.sale))
            << c.list << " " << c.type;
}

} // namespace

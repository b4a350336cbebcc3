// The option chain: the automatic choice's splits, re-selection of a stored band, what a choice
// resets, the stages that never stop or never choose, the guard and the list-name table.
#include "optionskette_fixture.h"

#include "configurator/optionslisten.h"
#include "core/band_columns.h"

#include <QTimer>

#include <algorithm>

using platform::Value;
using testsupport::OptionskettenFixture;

namespace {

using Optionskette = OptionskettenFixture;
using Items = std::vector<QString>;

// A complete stored band of the demo catalogue (example A's choices).
std::vector<std::pair<const char*, Value>> storedBand()
{
    return {{"PLBNr", 1},
            {"PLBLBSerie", "VOMAR 1500"},
            {"PLBLBSerieKurz", "1500"},
            {"ArtNr", "1500-158-GT-RIR"},
            {"KDIDStr", "1"},
            {"AFVariantNr", 0},
            {"PLBAnzFelder", 4},
            {"PLBVDBez", "5x1,5"},
            {"PLBVDKurzBez", "10-2"},
            {"PLBVDKurzBez2", "5"},
            {"PLBSAIDStr", "1"},
            {"PLBSABez", "IP20"},
            {"PLBSAKurzStr", "12-1"},
            {"PLBWatIDStr", "1"},
            {"PLBWatBez", "1x58W"},
            {"PLBWatLMP", "T8"},
            {"PLBWatWatt", "58"},
            {"PLBWatKurzStr", "15-1"},
            {"PLBVGIDStr", "1"},
            {"PLBVGStr", "EVG"},
            {"PLBLBReiheStr", "Lichtband 1x58 GT 1"},
            {"PLBFarbTragID", 4},
            {"PLBFarbTragBez", "silber"},
            {"PLBFarbTragKurzBez", "SI"},
            {"PLBAufhAFIDStr", "121"},
            {"PLBAufhKDIDStr", "1"},
            {"PLBAufhArtIDStr", "21"},
            {"PLBAufhAFVariantNrStr", "0"},
            {"PLBAufhBez", "Seilpendel 1,5 m"},
            {"PLBEnddeckelFarbBez", "silber                        SI"},
            {"PLBEnddeckelFarbKurzBez", "SI"},
            {"PLBRefStr", "VLR1 SI 1x58"},
            {"PLBIRefStr", "IR1 SI"},
            {"PLBRastStr", "RA1 WEISS"},
            {"PLBBlindEhtStr", "kein"},
            {"PLBBlindEhtMitReflektor", 0},
            {"PLBNESTStr", "NE5-M"},
            {"PLBNESTArtLaenge", 0},
            {"PLBLBStr", "Lichtband 1x58 GT 1+VLR1 SI 1x58+IR1 SI+RA1 WEISS"},
            {"PLBAbschlag", -1},
            {"PLBPAID", 5},
            {"PLBRabatt", 0.0},
            {"PLBPWID", 1},
            {"PLBAnzLB", 1},
            {"PLBMaxLBLaenge", 0.0},
            {"PLBMaxLBEinheiten", 3},
            {"PLBEinheiten", 3},
            {"PLBBlindeinheiten", 0},
            {"PLBAktKZ", -1}};
}

TEST_F(Optionskette, StoredBandIsShownAgainStageByStage)
{
    addBand(3, storedBand());
    auto& c = openConfigurator(3);
    auto& kon = c.chain;
    const TProjektLichtbandSet& b = *ActPLB;
    EXPECT_EQ(b.VWndPos, 16);
    EXPECT_EQ(kon.focus, QStringLiteral("AnzLBEdit"));
    EXPECT_FALSE(VChkItemSelected);
    const std::pair<const configurator::OptionList*, const char*> choices[] = {
        {&kon.VerdrahtungListBox, "5x1,5"},
        {&kon.SchutzartListBox, "IP20"},
        {&kon.WattageListBox, "1x58W"},
        {&kon.VorschaltgeraetListBox, "EVG"},
        {&kon.GeraetetraegerListBox, "1x58 GT"},
        {&kon.FarbeTragschieneListBox, "silber"},
        {&kon.AufhaengerListBox, "Seilpendel 1,5 m"},
        {&kon.EnddeckelFarbListBox, "silber"},
        {&kon.ReflektorListBox, "VLR1 SI 1x58"},
        {&kon.IReflektorListbox, "IR1 SI"},
        {&kon.RasterListBox, "RA1 WEISS"},
        {&kon.BlindeinheitListBox, "kein"},
        {&kon.NetzeinspeisteilListBox, "NE5-M"},
    };
    for (const auto& [list, text] : choices) {
        SCOPED_TRACE(list->control.toStdString());
        EXPECT_EQ(selected(*list), QString::fromUtf8(text));
        EXPECT_TRUE(list->enabled);
    }
    // Nothing stored was changed by showing it.
    EXPECT_EQ(b.VRefArrNr, 1);
    EXPECT_EQ(b.VIRefArrNr, 1);
    EXPECT_EQ(b.VRastArrNr, 1);
    EXPECT_EQ(b.VEinheiten, 3);
    EXPECT_EQ(kon.AnzEinheitenEdit.text, QStringLiteral("3"));
    EXPECT_TRUE(kon.AnzLBEdit.enabled);
    EXPECT_EQ(kon.AnzLBEdit.colour, configurator::EditColour::Window);
    EXPECT_EQ(kon.LaengeEinheitenEdit.colour, configurator::EditColour::InactiveCaptionText);
    EXPECT_FALSE(kon.BlindeinheitenEdit.enabled); // the blind unit is the none word
    EXPECT_EQ(kon.pictures[0], QStringLiteral("VLR1 SI 1x58"));
    EXPECT_EQ(kon.pictures[2], QStringLiteral("RA1 WEISS"));
    // No length: no reminder.
    EXPECT_TRUE(messages.empty());
}

// Choosing at a stage empties the later stages up to stage 7; from stage 7 on nothing.
TEST_F(Optionskette, AChoiceResetsTheStagesAfterIt)
{
    struct Case {
        int stage; // the stage chosen
        bool gearTrayCleared; // stage 6
        bool suspensionCleared;
        int stopsAt;
    };
    const Case cases[] = {{2, true, true, 3}, {4, true, true, 5}, {5, true, true, 6}, {6, false, true, 7}, {7, false, false, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        addBand(3, storedBand());
        openConfigurator(3);
        TProjektLichtbandSet& b = *ActPLB;
        ASSERT_EQ(b.VWndPos, 16);
        b.VWndPos = c.stage; // the choice was made at this stage, outside re-selection
        k->Verarb_Listbox(true);
        EXPECT_EQ(b.VLBReiheStr.isEmpty(), c.gearTrayCleared);
        EXPECT_EQ(b.VAufhBez.isEmpty(), c.suspensionCleared);
        EXPECT_EQ(b.VBlindEhtStr.isEmpty(), c.suspensionCleared);
        EXPECT_EQ(b.VWndPos, c.stopsAt);
        k.reset();
        deleteAllBands();
        DBK->execute(QStringLiteral("DELETE FROM TProjektLichtband WHERE PID=3"));
    }
}

TEST_F(Optionskette, AutomaticChoiceSplitsTheKeyPart)
{
    openConfigurator();
    TProjektLichtbandSet& b = *ActPLB;
    const auto take = [&](int stage, const char* display, const char* key) {
        k->storeItem(stage, configurator::listItem(QString::fromUtf8(display), QString::fromUtf8(key)));
    };
    struct Case {
        int stage;
        const char* display;
        const char* key;
        std::vector<std::pair<QString*, const char*>> fields;
    };
    const Case cases[] = {
        {2, "5x1,5", "5|10-2", {{&b.VVDBez, "5x1,5"}, {&b.VVDKurzBez, "10-2"}, {&b.VVDKurzBez2, "5"}}},
        {2, "5x1,5", "10-2", {{&b.VVDKurzBez, "10-2"}, {&b.VVDKurzBez2, ""}}},
        {3, "IP20", "1|12-1", {{&b.VSAIDStr, "1"}, {&b.VSAKurzStr, "12-1"}, {&b.VSABezTitel, "IP20"}}},
        {3, "IP54", "2", {{&b.VSAIDStr, "2"}, {&b.VSAKurzStr, ""}, {&b.VSABezTitel, "IP54"}}},
        {3, "IPxx", "x'1|1", {{&b.VSAIDStr, "x'1"}, {&b.VSABezTitel, ""}}}, // no key: no title, no SQL
        {4,
         "40W",
         "12|T8|40|7-2",
         {{&b.VWatBez, "40W"}, {&b.VWatIDStr, "12"}, {&b.VWatLMP, "T8"}, {&b.VWatWatt, "40"}, {&b.VWatKurzStr, "7-2"}}},
        {4, "40W", "12|T8", {{&b.VWatIDStr, "12"}, {&b.VWatLMP, ""}, {&b.VWatWatt, ""}, {&b.VWatKurzStr, "T8"}}},
        {5, "EVG", "1|EVG", {{&b.VVGStr, "EVG"}, {&b.VVGIDStr, "1"}, {&b.VVGAuspraegBez, "EVG"}}},
        {5, "EVG", "7", {{&b.VVGIDStr, "7"}, {&b.VVGAuspraegBez, ""}}},
        {6, "1x58 GT", " Lichtband 1x58 GT 1 ", {{&b.VLBReiheStr, "Lichtband 1x58 GT 1"}}},
        {7, "weiß", "x|WS", {{&b.VFarbTragBez, "weiß"}, {&b.VFarbTragIDStr, "0"}, {&b.VFarbTragKurzBez, "WS"}}},
        {7, "weiß", "4", {{&b.VFarbTragIDStr, "4"}, {&b.VFarbTragKurzBez, ""}}},
        {9, "Haken", "1", {{&b.VAufhAFIDStr, "1"}, {&b.VAufhKDIDStr, ""}, {&b.VAufhArtIDStr, ""}, {&b.VAufhAFVariantNrStr, ""}}},
        {9,
         "Haken",
         "1|2|3|4|5",
         {{&b.VAufhAFIDStr, "1"}, {&b.VAufhKDIDStr, "2"}, {&b.VAufhArtIDStr, "3"}, {&b.VAufhAFVariantNrStr, "4|5"}}},
        {15, "NE5-S", "", {{&b.VNESTStr, "NE5-S"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display) + " " + c.key);
        b.VModified = false;
        take(c.stage, c.display, c.key);
        for (const auto& [field, expected] : c.fields)
            EXPECT_EQ(*field, QString::fromUtf8(expected));
    }
    // The same choice again changes nothing.
    b.VModified = false;
    take(4, "40W", "12|T8|40|7-2");
    take(4, "40W", "12|T8|40|7-2");
    b.VModified = false;
    take(4, "40W", "12|T8|40|7-2");
    EXPECT_FALSE(b.VModified);
    // A display text longer than 30 characters is cut: the key part stays where it belongs.
    take(2, "Eine Verdrahtung mit sehr langem Namen", "5|10-2");
    EXPECT_EQ(b.VVDBez, QStringLiteral("Eine Verdrahtung mit sehr lang"));
    EXPECT_EQ(b.VVDKurzBez, QStringLiteral("10-2"));
}

// Every text a choice stores is cut where its column ends: the capacity the band's column table
// gives it, for each piece of the key part.
TEST_F(Optionskette, EachStoredPieceIsCutAtItsColumnsCapacity)
{
    using B = TProjektLichtbandSet;
    openConfigurator();
    TProjektLichtbandSet& b = *ActPLB;
    // Pieces of 80 letters, each of its own letter, so that a piece in the wrong field shows.
    const auto piece = [](int i) { return QString(80, QLatin1Char(char('a' + i))); };
    const auto pieces = [&](int n) {
        QStringList p;
        for (int i = 0; i < n; ++i)
            p << piece(i);
        return p.join(u'|');
    };
    struct Case {
        int stage;
        QString key;
        std::vector<QString B::*> fields; // the fields the pieces go into, in order
    };
    const Case cases[] = {
        {2, pieces(2), {&B::VVDKurzBez2, &B::VVDKurzBez}},
        {3, pieces(2), {&B::VSAIDStr, &B::VSAKurzStr}},
        {4, pieces(4), {&B::VWatIDStr, &B::VWatLMP, &B::VWatWatt, &B::VWatKurzStr}},
        {5, pieces(2), {&B::VVGIDStr, &B::VVGAuspraegBez}},
        {6, pieces(1), {&B::VLBReiheStr}},
        {9, pieces(4), {&B::VAufhAFIDStr, &B::VAufhKDIDStr, &B::VAufhArtIDStr, &B::VAufhAFVariantNrStr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        k->storeItem(c.stage, configurator::listItem(QStringLiteral("lang"), c.key));
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(b.*c.fields[i], piece(int(i)).left(core::bandTextCapacity(c.fields[i])));
        }
    }
    k->storeItem(7, configurator::listItem(QStringLiteral("lang"), QStringLiteral("4|") + piece(0)));
    EXPECT_EQ(b.VFarbTragKurzBez, piece(0).left(core::bandTextCapacity(&B::VFarbTragKurzBez)));
}

TEST_F(Optionskette, EndCapNeverChosenAloneAndPruxSkipsThePowerFeed)
{
    // One end-cap colour left: the chain still waits there.
    DBK->execute(QStringLiteral("UPDATE TText SET TXTAktKZ=0 WHERE TXTBez='weiß' AND TXTTyp=(SELECT TXTTypId FROM "
                                "TTextTypen WHERE TXTTypBez='Lichtband konfigurieren; VOMAR 1500; EnddeckelFarbListBox')"));
    addBand(3, storedBand());
    openConfigurator(3);
    TProjektLichtbandSet& b = *ActPLB;
    b.VEnddeckelFarbBez.clear();
    b.VWndPos = 9;
    k->Verarb_Listbox(true);
    EXPECT_EQ(k->chain.EnddeckelFarbListBox.count(), 1);
    EXPECT_FALSE(VItemSelected);
    EXPECT_EQ(b.VWndPos, 10);

    // The special series goes from the blind unit straight to the band definition.
    VMerkDaten.VLeuchtenserieBez = QStringLiteral(" vomar prux ");
    b.VWndPos = 14;
    k->chain.NetzeinspeisteilListBox.clear();
    k->Verarb_Listbox(true);
    EXPECT_EQ(b.VWndPos, 16);
    EXPECT_EQ(k->chain.NetzeinspeisteilListBox.count(), 0);
}

TEST_F(Optionskette, GuardNamesAndUnknownLists)
{
    openConfigurator();
    TProjektLichtbandSet& b = *ActPLB;
    // A walk while one runs returns at once.
    k->WVerarb_Listbox = true;
    b.VWndPos = 1;
    k->Verarb_Listbox(true);
    EXPECT_EQ(b.VWndPos, 1);
    EXPECT_TRUE(k->WVerarb_Listbox);
    // ... and so does a choice: it is selected but not handled.
    k->clickListItem(QStringLiteral("VerdrahtungListBox"), 0);
    EXPECT_EQ(b.VWndPos, 1);
    k->WVerarb_Listbox = false;

    int nr = 0;
    EXPECT_FALSE(Get_LBNameItemArr(QStringLiteral("reflektorlistbox"), nr));
    EXPECT_EQ(nr, -1);
    EXPECT_TRUE(Get_LBNameItemArr(QStringLiteral("ReflektorListBox"), nr));
    EXPECT_EQ(nr, 10);

    const Items before = k->chain.VerdrahtungListBox.items;
    k->Handle_ListBox(QStringLiteral("Unbekannt"), true);
    EXPECT_EQ(k->chain.VerdrahtungListBox.items, before);
    EXPECT_TRUE(k->chain.VerdrahtungListBox.enabled);

    // Opening the wiring empties and disables every later list.
    k->chain.SchutzartListBox.add(QStringLiteral("x"));
    k->Handle_ListBox(QStringLiteral("VerdrahtungListBox"), true);
    EXPECT_EQ(k->chain.SchutzartListBox.count(), 0);
    EXPECT_FALSE(k->chain.SchutzartListBox.enabled);
    EXPECT_FALSE(k->chain.ReflektorListBox.enabled);
    EXPECT_TRUE(k->WBlindEhtLesen);
    EXPECT_EQ(k->chain.pictures[1], QStringLiteral("kein"));
}

// While a message is waited for, the window keeps running but neither a choice nor a walk starts.
TEST_F(Optionskette, NoWalkWhileAMessageIsWaitedFor)
{
    openConfigurator();
    TProjektLichtbandSet& b = *ActPLB;
    messages.clear();
    ASSERT_TRUE(Meldung02(0, QStringLiteral("Anzahl Netzeinspeisteile berücksichtigen"), nullptr, 0, false, true, false));
    ASSERT_EQ(messages.size(), 1u);
    int stageDuringWait = -1;
    QTimer::singleShot(0, [&] {
        b.VWndPos = 0;
        k->Verarb_Listbox(true);
        k->clickListItem(QStringLiteral("VerdrahtungListBox"), 1);
        stageDuringWait = b.VWndPos;
        EXPECT_FALSE(k->waitForMessage(core::MessageKind::Meldung02)); // no second wait
        messages.front()->closed();
    });
    EXPECT_TRUE(k->waitForMessage(core::MessageKind::Meldung02));
    EXPECT_EQ(stageDuringWait, 0);
    EXPECT_FALSE(k->WWartetAufMeldung);
    k->Verarb_Listbox(true);
    EXPECT_EQ(b.VWndPos, 2);
}

// "More than 4 mm over the maximum length" at its boundary, asked where the program asks it: the
// blind-unit minimum when the bands are read and when the chain shows the band definition, the
// blind-unit check of no blind unit entered, and the choice of none. 2.01 x 1000 is
// 2009.9999999999998 in binary; 2,0145 m is 2014,5 mm; 2,0099999995 m leaves 2014 mm 4,0000005
// mm over; 0 is no maximum.
TEST_F(Optionskette, EveryPlaceTakesTheSameBandsAsMoreThan4mmOverTheMaximum)
{
    const struct {
        double maximum;
        int length; // one unit of 1500 mm and a power-feed part of the rest
        bool over;
    } cases[] = {
        {2.01, 2014, false},   {2.01, 2015, true},   {4.02, 4024, false},        {16.38, 16384, false}, {16.38, 16385, true},
        {2.0145, 2018, false}, {2.0145, 2019, true}, {2.0099999995, 2014, true}, {0, 9000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << QString::number(c.maximum, 'g', 15).toStdString() << " m, " << c.length << " mm");
        auto columns = storedBand();
        const auto set = [&columns](const char* name, const Value& value) {
            for (auto& column : columns)
                if (qstrcmp(column.first, name) == 0)
                    column.second = value;
        };
        set("PLBMaxLBLaenge", c.maximum);
        set("PLBMaxLBEinheiten", 1);
        set("PLBEinheiten", 1);
        set("PLBBlindeinheiten", 0);
        set("PLBBlindEhtStr", "BLE1500");
        set("PLBNESTStr", "NE5-S");
        set("PLBNESTArtLaenge", c.length - 1500);
        addBand(3, columns);
        create(3);
        TProjektLichtbandSet& b = *ActPLB;
        ASSERT_EQ(b.VLBLaenge, c.length);
        EXPECT_EQ(k->view.blindUnitsMin, c.over ? 1 : 0) << "as the bands are read";

        k->view.blindUnitsMin = -1;
        k->FormActivate();
        ASSERT_EQ(b.VLBLaenge, c.length);
        EXPECT_EQ(k->view.blindUnitsMin, c.over ? 1 : 0) << "as the band definition is shown";

        auto& chain = k->chain;
        chain.BlindeinheitenEdit.enabled = chain.AnzEinheitenEdit.enabled = true;
        chain.BlindeinheitenEdit.text = QStringLiteral("0");
        k->Check_BlindeinheitenEdit();
        EXPECT_EQ(b.VBlindeinheiten, c.over ? 1 : 0) << "in the blind-unit check";

        b.VEinheiten = 1;
        b.VBlindeinheiten = 0;
        b.VLBLaenge = c.length;
        chain.BlindeinheitListBox.clear();
        chain.BlindeinheitListBox.add(configurator::listItem(QStringLiteral("kein"), QStringLiteral("kein")));
        chain.BlindeinheitListBox.add(configurator::listItem(QStringLiteral("BLE1500"), QStringLiteral("ohne")));
        chain.BlindeinheitListBox.itemIndex = 0;
        for (auto& w : messages)
            if (!w->isClosed())
                w->closed();
        messages.clear();
        k->BlindeinheitListBoxOnClick();
        const bool refused = std::any_of(messages.begin(), messages.end(), [](const auto& w) {
            return w->request().meldung == QStringLiteral("Blindeinheit erforderlich");
        });
        EXPECT_EQ(refused, c.over) << "choosing no blind unit";
        EXPECT_EQ(b.VBlindEhtStr.toStdString(), c.over ? "BLE1500" : "kein");

        k.reset();
        deleteAllBands();
        DBK->execute(QStringLiteral("DELETE FROM TProjektLichtband WHERE PID=3"));
    }
}

// The stage table holds one row per stage in chain order: the walk finds a stage's row by its
// number, and the form's name table and list order follow the rows.
TEST_F(Optionskette, StageTableFollowsTheChainOrder)
{
    using configurator::Stage;
    using configurator::lists::chainStage;
    openConfigurator();
    auto& chain = k->chain;
    EXPECT_EQ(chainStage(0), nullptr);
    EXPECT_EQ(chainStage(17), nullptr);
    std::vector<QString> names;
    std::vector<const configurator::OptionList*> lists;
    for (int s = 1; s <= 16; ++s) {
        SCOPED_TRACE(s);
        const auto* row = chainStage(s);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->stage, static_cast<Stage>(s));
        EXPECT_EQ(row->name == nullptr, row->stage == Stage::Gap);
        if (row->name)
            names.push_back(QString::fromLatin1(row->name));
        if (row->list) {
            lists.push_back(&(chain.*row->list));
            EXPECT_EQ(chain.byName(QString::fromLatin1(row->name)), lists.back());
        }
    }
    ASSERT_EQ(MaxLBNameNr, int(names.size()));
    for (int i = 1; i <= MaxLBNameNr; ++i)
        EXPECT_EQ(ListBoxName[std::size_t(i)], names[std::size_t(i - 1)]);
    const auto all = chain.all();
    EXPECT_EQ(std::vector<const configurator::OptionList*>(all.begin(), all.end()), lists);
}

} // namespace

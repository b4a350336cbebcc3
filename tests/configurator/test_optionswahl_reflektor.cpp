// The choices of the last lists: reflector texts and their colours, the special series without
// reflector, the required blind unit, the band length, the power-feed line with its price and
// total, and the units that follow a power-feed part of another length.
#include "optionskette_fixture.h"

#include "core/preise.h"
#include "core/stueckliste_definition.h"
#include "formulas/formeln.h"
#include "platform/locale.h"

using platform::Currency;
using platform::Value;
using testsupport::OptionskettenFixture;

namespace {

using Items = std::vector<QString>;
using K = configurator::Konfigurator;

Currency money(const char* text)
{
    return *Currency::parse(QString::fromUtf8(text));
}

class OptionswahlReflektor : public OptionskettenFixture {
protected:
    OptionswahlReflektor()
    {
        // What the start-up loads for the bill of materials.
        Read_StuecklistenDefinitionSet();
        Init_Unit100();
        // Notices are read and closed at once: these handlers never wait for them.
        core::setMessageWindowFactory([this](std::shared_ptr<core::MessageWindow> w) {
            QString text = w->request().meldung;
            for (const TMeldungsParameterSet* p = FirstMP; p; p = p->NachMP)
                text += QStringLiteral(" [") + p->Daten + u']';
            notices << text;
            w->closed();
        });
    }
    ~OptionswahlReflektor() override
    {
        core::formulas().clear();
        deleteAllPartsListDefinitions();
        deleteAllMatrixColumns();
    }

    // The user selects the item shown as `text` (nothing for an empty text); the handler runs.
    void click(configurator::OptionList& list, const QString& text, void (configurator::Konfigurator::*handler)())
    {
        list.itemIndex = -1;
        for (int i = 0; i < list.count() && !text.isEmpty(); ++i)
            if (list.shown(i) == text || core::trimBlanks(list.items[std::size_t(i)]) == text)
                list.itemIndex = i;
        ASSERT_TRUE(text.isEmpty() || list.itemIndex >= 0) << text.toStdString();
        notices.clear();
        (k.get()->*handler)();
    }

    // Example A up to the stop at the blind units (steps 1 to 8 of the demo).
    void exampleAUpToTheReflector()
    {
        openConfigurator();
        auto& kt = k->chain;
        choose(kt.VerdrahtungListBox, QStringLiteral("5x1,5"));
        choose(kt.SchutzartListBox, QStringLiteral("IP20"));
        choose(kt.WattageListBox, QStringLiteral("1x58W"));
        choose(kt.VorschaltgeraetListBox, QStringLiteral("EVG"));
        choose(kt.GeraetetraegerListBox, QStringLiteral("1x58 GT"));
        choose(kt.FarbeTragschieneListBox, QStringLiteral("silber"));
        choose(kt.AufhaengerListBox, QStringLiteral("Seilpendel 1,5 m"));
        choose(kt.EnddeckelFarbListBox, QStringLiteral("silber"));
        ASSERT_EQ(ActPLB->VWndPos, 14);
    }

    // Example A with every choice of the last lists made through their handlers.
    void exampleAComplete()
    {
        exampleAUpToTheReflector();
        auto& kt = k->chain;
        click(kt.ReflektorListBox, QStringLiteral("VLR1 SI 1x58"), &K::ReflektorListBoxOnClick);
        click(kt.IReflektorListbox, QStringLiteral("IR1 SI"), &K::IReflektorListBoxOnClick);
        click(kt.RasterListBox, QStringLiteral("RA1 WEISS"), &K::RasterListBoxOnClick);
        click(kt.BlindeinheitListBox, QStringLiteral("kein"), &K::BlindeinheitListBoxOnClick);
    }

    const TProjektLichtbandStuecklistenSet* lineInRow(int row) const
    {
        for (const auto* l : lineList(*ActPLB))
            if (l->VZeilenNr == row)
                return l;
        return nullptr;
    }

    static Currency usedLinesTotal()
    {
        Currency total;
        for (const auto* l : lineList(*ActPLB))
            if (l->VUsed)
                total += l->VSumme;
        return total;
    }

    QStringList notices;
};

TEST_F(OptionswahlReflektor, ExampleAThroughTheLastLists)
{
    exampleAUpToTheReflector();
    auto& kt = k->chain;
    const TProjektLichtbandSet& b = *ActPLB;

    click(kt.ReflektorListBox, QStringLiteral("VLR1 SI 1x58"), &K::ReflektorListBoxOnClick);
    EXPECT_EQ(b.VRefStr, QStringLiteral("VLR1 SI 1x58"));
    EXPECT_EQ(b.VRefTabStr, QStringLiteral("R1"));
    EXPECT_EQ(b.VRefFarbID, 1);
    EXPECT_EQ(b.VRefFarbIDStr, QStringLiteral("1"));
    EXPECT_EQ(b.VRefFarbBez, QStringLiteral("silber"));
    EXPECT_EQ(b.VRefFarbKurzBez, QStringLiteral("SI"));
    EXPECT_EQ(b.VRefWatLMP, QStringLiteral("1"));
    EXPECT_EQ(b.VRefWatWatt, QStringLiteral("58"));
    EXPECT_EQ(kt.pictureNames[0], QStringLiteral("VOMAR 1500 VLR1"));
    EXPECT_EQ(kt.IReflektorListbox.items, (Items{"kein", "IR1 SI"}));
    EXPECT_EQ(b.VWndPos, 14);

    click(kt.IReflektorListbox, QStringLiteral("IR1 SI"), &K::IReflektorListBoxOnClick);
    EXPECT_EQ(b.VIRefTabStr, QStringLiteral("IR1"));
    EXPECT_EQ(b.VIRefFarbBez, QStringLiteral("silber"));
    EXPECT_EQ(kt.pictureNames[1], QStringLiteral("VOMAR 1500 IR1_SI"));
    click(kt.RasterListBox, QStringLiteral("RA1 WEISS"), &K::RasterListBoxOnClick);
    EXPECT_EQ(b.VRastFarbID, 2);
    EXPECT_EQ(b.VRastFarbKurzBez, QStringLiteral("NSI"));
    EXPECT_EQ(b.VRastFarbBez, QStringLiteral("weiß"));
    EXPECT_TRUE(b.VRastWatLMP.isEmpty());
    EXPECT_EQ(b.VWndPos, 14);

    // The blind unit "kein": the band's article, its length, then the power feed by itself.
    click(kt.BlindeinheitListBox, QStringLiteral("kein"), &K::BlindeinheitListBoxOnClick);
    EXPECT_EQ(b.VBlindEhtStr, QStringLiteral("kein"));
    EXPECT_FALSE(b.VBlindEht_mit_Reflektor);
    EXPECT_EQ(b.VArtNr, QStringLiteral("1500-158-GT-RIR"));
    EXPECT_EQ(b.VLBLaenge, 1500);
    EXPECT_EQ(kt.LaengeEinheitenEdit.text, QStringLiteral("1,50"));
    EXPECT_EQ(b.VNESTStr, QStringLiteral("NE5-S"));
    EXPECT_EQ(b.VGesamtSumme, money("297,08")); // checkpoint A-1
    EXPECT_EQ(b.VWndPos, 16);

    // The power feed "NE5-M": its line, no length any more, the band 50 mm shorter.
    click(kt.NetzeinspeisteilListBox, QStringLiteral("NE5-M"), &K::NetzeinspeisteilListBoxOnClick);
    const auto* line = lineInRow(7);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->VArtNr, QStringLiteral("NE5-M"));
    EXPECT_EQ(line->VSLTBez, QStringLiteral("Netzeinspeisteil"));
    EXPECT_TRUE(line->VSonder);
    EXPECT_EQ(line->VSumme, money("19,94")); // 19,9350: half a cent, 3 is odd
    EXPECT_EQ(b.VNESTArtLaenge, 0);
    EXPECT_EQ(notices, QStringList{QStringLiteral("Anzahl Netzeinspeisteile berücksichtigen")});
    EXPECT_EQ(b.VLBLaenge, 1450);
    EXPECT_EQ(kt.LaengeEinheitenEdit.text, QStringLiteral("1,45"));
    EXPECT_EQ(b.VGesamtSumme, money("294,70")); // checkpoint A-2
    EXPECT_EQ(k->view.edit3, QStringLiteral("294,70 €"));
    EXPECT_EQ(b.VWndPos, 16);

    // Back to "NE5-S": the notice names its length, the band grows by it.
    click(kt.NetzeinspeisteilListBox, QStringLiteral("NE5-S"), &K::NetzeinspeisteilListBoxOnClick);
    EXPECT_EQ(notices, QStringList{QStringLiteral("Anzahl Netzeinspeisteile und Baulänge berücksichtigen [50]")});
    EXPECT_EQ(b.VLBLaenge, 1500);
}

TEST_F(OptionswahlReflektor, ReflectorTexts)
{
    openConfigurator();
    auto& kt = k->chain;
    TProjektLichtbandSet& b = *ActPLB;
    struct Case {
        int stage;
        const char* clicked; // "" = nothing selected
        const char* text;
        const char* code;
        int colourId;
        const char* colourCode;
        const char* lamps;
        const char* watts;
    };
    const Case cases[] = {
        {11, "VL58 NSI 1.49", "VL58 NSI 1.49", "58", 1, "SI", "1", ".4"}, // "NSI" contains "SI"
        {11, "RA2 WEISS 2x", "RA2 WEISS 2x", "RA2", 2, "NSI", "2", ""},
        {11, "kein", "", "kein", 0, "", "", ""},
        {11, "", "", "kein", 0, "", "", ""},
        {12, "VLX SI", "VLX SI", "X", 1, "SI", "", ""},
        {13, "RA1 WEISS", "RA1 WEISS", "RA1", 2, "NSI", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clicked) + " at " + std::to_string(c.stage));
        configurator::OptionList& list = c.stage == 11   ? kt.ReflektorListBox
                                         : c.stage == 12 ? kt.IReflektorListbox
                                                         : kt.RasterListBox;
        list.clear();
        for (const char* t : {"kein", "VL58 NSI 1.49", "RA2 WEISS 2x", "VLX SI", "RA1 WEISS"})
            list.add(QString::fromUtf8(t));
        // A filled band, all three list positions remembered.
        b.VRefStr = b.VIRefStr = b.VRastStr = QStringLiteral("alt");
        b.VRefFarbBez = b.VIRefFarbBez = b.VRastFarbBez = QStringLiteral("alt");
        b.VRefArrNr = b.VIRefArrNr = b.VRastArrNr = 2;
        b.VModified = false;
        k->WLBChanged = false;
        click(list, QString::fromUtf8(c.clicked),
              c.stage == 11   ? &K::ReflektorListBoxOnClick
              : c.stage == 12 ? &K::IReflektorListBoxOnClick
                              : &K::RasterListBoxOnClick);
        const QString& text = c.stage == 11 ? b.VRefStr : c.stage == 12 ? b.VIRefStr : b.VRastStr;
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(c.stage == 11 ? b.VRefTabStr : c.stage == 12 ? b.VIRefTabStr : b.VRastTabStr, QString::fromUtf8(c.code));
        EXPECT_EQ(c.stage == 11 ? b.VRefFarbID : c.stage == 12 ? b.VIRefFarbID : b.VRastFarbID, c.colourId);
        EXPECT_EQ(c.stage == 11   ? b.VRefFarbKurzBez
                  : c.stage == 12 ? b.VIRefFarbKurzBez
                                  : b.VRastFarbKurzBez,
                  QString::fromUtf8(c.colourCode));
        EXPECT_EQ(c.stage == 11 ? b.VRefWatLMP : c.stage == 12 ? b.VIRefWatLMP : b.VRastWatLMP, QString::fromUtf8(c.lamps));
        EXPECT_EQ(c.stage == 11   ? b.VRefWatWatt
                  : c.stage == 12 ? b.VIRefWatWatt
                                  : b.VRastWatWatt,
                  QString::fromUtf8(c.watts));
        EXPECT_TRUE(b.VModified);
        EXPECT_TRUE(k->WLBChanged);
        // Only the reflector's none (or no choice) forgets the three positions.
        const bool forgets = c.stage == 11 && QString::fromUtf8(c.text).isEmpty();
        EXPECT_EQ(b.VRefArrNr, forgets ? 0 : 2);
        if (c.stage == 11 && !*c.clicked) {
            EXPECT_EQ(kt.ReflektorListBox.itemIndex, 0); // shown selected, not chosen
            EXPECT_TRUE(kt.pictures[0].isEmpty());
        } else {
            EXPECT_EQ(kt.pictures[c.stage - 11], QString::fromUtf8(c.clicked));
        }
    }

    // No colour row for the code: the colour fields are emptied.
    DBK->execute(QStringLiteral("UPDATE TFarben SET FarbAktKZ=0 WHERE FarbKurzBez='NSI'"));
    kt.ReflektorListBox.clear();
    kt.ReflektorListBox.add(QStringLiteral("RA2 WEISS 2x"));
    b.VRefStr = QStringLiteral("RA2 WEISS 2x");
    b.VRefFarbID = 2;
    b.VRefFarbIDStr = b.VRefFarbBez = b.VRefFarbKurzBez = QStringLiteral("x");
    b.VModified = false;
    click(kt.ReflektorListBox, QStringLiteral("RA2 WEISS 2x"), &K::ReflektorListBoxOnClick);
    EXPECT_EQ(b.VRefFarbID, 0);
    EXPECT_TRUE(b.VRefFarbIDStr.isEmpty() && b.VRefFarbBez.isEmpty() && b.VRefFarbKurzBez.isEmpty());
    EXPECT_TRUE(b.VModified);
}

// The special series without reflector: every unit is a blind unit of the first real kind.
TEST_F(OptionswahlReflektor, SpecialSeriesWithoutReflector)
{
    openConfigurator();
    auto& kt = k->chain;
    TProjektLichtbandSet& b = *ActPLB;
    VMerkDaten.VLeuchtenserieBez = QStringLiteral(" Vomar Prux ");
    const auto blindUnits = [&] {
        kt.BlindeinheitListBox.clear();
        kt.BlindeinheitListBox.add(configurator::listItem(QStringLiteral("kein"), QString()));
        kt.BlindeinheitListBox.add(configurator::listItem(QStringLiteral("BLX"), QStringLiteral("kein")));
        kt.BlindeinheitListBox.add(configurator::listItem(QStringLiteral("JA Blindeinheit"), QString()));
        k->WBlindEhtLesen = false;
    };

    // The reflector "none".
    blindUnits();
    kt.ReflektorListBox.clear();
    kt.ReflektorListBox.add(QStringLiteral("kein"));
    b.VEinheiten = 4;
    b.VBlindEhtStr.clear();
    click(kt.ReflektorListBox, QStringLiteral("kein"), &K::ReflektorListBoxOnClick);
    EXPECT_EQ(b.VBlindEhtStr, QStringLiteral("JA"));
    EXPECT_FALSE(b.VBlindEht_mit_Reflektor);
    EXPECT_EQ(b.VBlindeinheiten, 4);
    EXPECT_EQ(kt.BlindeinheitenEdit.text, QStringLiteral("4"));
    EXPECT_EQ(configurator::upDownPosition(kt.BlindeinheitenEdit), 4);

    // The blind unit "none" is not taken: the notice, and the first real one instead.
    blindUnits();
    b.VEinheiten = 3;
    click(kt.BlindeinheitListBox, QStringLiteral("kein"), &K::BlindeinheitListBoxOnClick);
    EXPECT_EQ(notices.value(0), QStringLiteral("Auswahl Reflektor  ->  ohne Reflektor"));
    EXPECT_EQ(b.VBlindEhtStr, QStringLiteral("JA"));
    EXPECT_EQ(b.VBlindeinheiten, 3);
    EXPECT_EQ(kt.BlindeinheitenEdit.text, QStringLiteral("3"));

    // With a reflector the series is like any other.
    blindUnits();
    b.VRefStr = QStringLiteral("VLP1 SI 1x35");
    click(kt.BlindeinheitListBox, QStringLiteral("kein"), &K::BlindeinheitListBoxOnClick);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(b.VBlindEhtStr, QStringLiteral("kein"));
}

TEST_F(OptionswahlReflektor, RequiredBlindUnit)
{
    openConfigurator();
    auto& kt = k->chain;
    TProjektLichtbandSet& b = *ActPLB;
    struct Case {
        double maximum;
        double length;
        bool refused;
    };
    // 4,02 m is 4019,99... mm in binary: exactly 4 mm over must not count as more.
    const Case cases[] = {{4.02, 4024, false}, {4.02, 4025, true}, {0, 9000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        kt.BlindeinheitListBox.clear();
        kt.BlindeinheitListBox.add(configurator::listItem(QStringLiteral("kein"), QString()));
        kt.BlindeinheitListBox.add(configurator::listItem(QStringLiteral("BLE1500"), QStringLiteral("ohne")));
        kt.BlindeinheitListBox.add(configurator::listItem(QStringLiteral("BLE1500 + Reflektor"), QStringLiteral("mit")));
        kt.BlindeinheitenEdit.enabled = kt.AnzEinheitenEdit.enabled = true;
        b.VBlindEhtStr = QStringLiteral("BLE1500");
        b.VBlindEht_mit_Reflektor = true;
        b.VMaxLBLaenge = c.maximum;
        b.VMaxLBEinheiten = 3;
        b.VEinheiten = 2;
        b.VBlindeinheiten = 1;
        b.VLBLaenge = c.length;
        b.VArtLaenge = 0; // no unit length: the length stays
        b.VModified = false;
        click(kt.BlindeinheitListBox, QStringLiteral("kein"), &K::BlindeinheitListBoxOnClick);
        if (c.refused) {
            EXPECT_EQ(notices, QStringList{QStringLiteral("Blindeinheit erforderlich")});
            EXPECT_EQ(b.VBlindEhtStr, QStringLiteral("BLE1500"));
            EXPECT_TRUE(b.VBlindEht_mit_Reflektor);
            EXPECT_EQ(b.VBlindeinheiten, 1);
            EXPECT_EQ(kt.BlindeinheitListBox.itemIndex, 1); // the first item of the stored blind unit
        } else {
            EXPECT_TRUE(notices.isEmpty());
            EXPECT_EQ(b.VBlindEhtStr, QStringLiteral("kein"));
            EXPECT_FALSE(b.VBlindEht_mit_Reflektor);
            EXPECT_EQ(b.VBlindeinheiten, 0);
            EXPECT_TRUE(b.VModified);
            // With a maximum length the units fill the rail.
            EXPECT_EQ(b.VEinheiten, c.maximum > 0 ? 3 : 2);
        }
        EXPECT_EQ(b.VLBLaenge, c.length);
    }

    // A blind unit with reflector.
    kt.BlindeinheitListBox.clear();
    kt.BlindeinheitListBox.add(configurator::listItem(QStringLiteral("BLE1500 + Reflektor"), QStringLiteral("mit")));
    b.VBlindEht_mit_Reflektor = false;
    click(kt.BlindeinheitListBox, QStringLiteral("BLE1500 + Reflektor"), &K::BlindeinheitListBoxOnClick);
    EXPECT_EQ(b.VBlindEhtStr, QStringLiteral("BLE1500"));
    EXPECT_TRUE(b.VBlindEht_mit_Reflektor);
}

TEST_F(OptionswahlReflektor, BandLength)
{
    openConfigurator();
    auto& kt = k->chain;
    TProjektLichtbandSet& b = *ActPLB;
    struct Case {
        int artLength;
        const char* ballast;
        double maximum;
        const char* powerFeed;
        int powerFeedLength;
        double length;
        const char* shown;
    };
    const Case cases[] = {
        {1500, "1", 0, "", 0, 4500, "4,50"}, // units only
        {1500, "1", 0, "NE5-S", 50, 4550, "4,55"}, // and the power feed
        {1500, "1", 6.05, "NE5-S", 50, 6050, "6,05"}, // with a maximum the blind units count
        {1500, "1", 0, "kein", 50, 4500, "4,50"}, // no power feed, no length of it
        {0, "1", 0, "", 0, 4500, "4,50"}, // the unit length of the structure's article
        {0, "2", 0, "", 0, 1234, "1,24"}, // no article: the length stays (rounded up)
        {1333, "1", 0, "", 0, 3999, "4,00"}, // 3,999 m shown rounded up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        kt.BlindeinheitListBox.clear();
        b.VArtLaenge = c.artLength;
        b.VLBReiheStr = QStringLiteral("Lichtband 1x58 GT 1");
        b.VRefStr = QStringLiteral("VLR1 SI 1x58");
        b.VIRefStr = b.VRastStr = QString();
        b.VVGIDStr = QString::fromUtf8(c.ballast);
        b.VMaxLBLaenge = c.maximum;
        b.VEinheiten = 3;
        b.VBlindeinheiten = 1;
        b.VNESTStr = QString::fromUtf8(c.powerFeed);
        b.VNESTArtLaenge = c.powerFeedLength;
        b.VLBLaenge = 1234;
        click(kt.BlindeinheitListBox, QString(), &K::BlindeinheitListBoxOnClick);
        EXPECT_EQ(b.VLBLaenge, c.length);
        EXPECT_EQ(kt.LaengeEinheitenEdit.text, QString::fromUtf8(c.shown));
    }
}

TEST_F(OptionswahlReflektor, PowerFeedLineRule)
{
    exampleAComplete();
    auto& kt = k->chain;
    TProjektLichtbandSet& b = *ActPLB;
    struct Case {
        int paid;
        const char* pabez;
        const char* percent;
        bool discount;
        int bands;
        const char* listPrice;
        const char* foundUnder;
        const char* sale;
        const char* total;
    };
    const Case cases[] = {
        {5, "I3", "10", true, 1, "22,32", "I3", "22,32", "22,32"}, // the percent is for IB and EK only
        {2, "EK", "10", true, 3, "13,95", "EK", "12,555", "37,66"}, // 37,665: half a cent, 6 is even
        {3, "I5", "10", false, 1, "27,90", "IB", "30,69", "30,69"}, // no I5 price: IB, with the surcharge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pabez);
        b.VPAID = c.paid;
        b.VPAIDStr = QString::number(c.paid);
        b.VPABez = QString::fromUtf8(c.pabez);
        b.VRabatt = money(c.percent);
        b.VAbschlag = c.discount;
        b.VAnzLB = c.bands;
        click(kt.NetzeinspeisteilListBox, QStringLiteral("NE5-S"), &K::NetzeinspeisteilListBoxOnClick);
        const auto* line = lineInRow(7);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->VArtNr, QStringLiteral("NE5-S"));
        EXPECT_EQ(line->VMengeEinzeln, 1);
        EXPECT_EQ(line->VMengePosition, c.bands);
        EXPECT_EQ(line->VListenpreis, money(c.listPrice));
        EXPECT_EQ(line->VLPPABez, QString::fromUtf8(c.foundUnder));
        EXPECT_EQ(line->VVKPreis, money(c.sale));
        EXPECT_EQ(line->VSumme, money(c.total));
    }

    // A position quantity entered by hand stays while the number of bands does not change.
    auto* line = const_cast<TProjektLichtbandStuecklistenSet*>(lineInRow(7));
    line->VMengePosition = 7;
    click(kt.NetzeinspeisteilListBox, QStringLiteral("NE5-S"), &K::NetzeinspeisteilListBoxOnClick);
    EXPECT_EQ(line->VMengePosition, 7);
    EXPECT_EQ(line->VSumme, money("214,83")); // 7 x 30,69
    b.VAnzLB = 2;
    click(kt.NetzeinspeisteilListBox, QStringLiteral("NE5-S"), &K::NetzeinspeisteilListBoxOnClick);
    EXPECT_EQ(line->VMengePosition, 2);
    EXPECT_EQ(b.VGesamtSumme, usedLinesTotal());
}

// The special series' end piece beside the power feed, and "none" taking both lines back.
TEST_F(OptionswahlReflektor, SpecialSeriesEndPieceAndNone)
{
    exampleAComplete();
    auto& kt = k->chain;
    TProjektLichtbandSet& b = *ActPLB;
    DBK->execute(QStringLiteral("INSERT INTO TArtikelFremd (AFID, ArtID, KDID, AFVariantNr, AFNr, AFName1, AFName2, "
                                "AFAktKZ) VALUES (150, 53, 1, 0, 'ED-VOMAR', 'Netzeinspeisteil-Enddeckel', 'ED', -1)"));
    // The suspension row of the grid stands in for the end piece's row.
    const auto* suspension = lineInRow(5);
    ASSERT_TRUE(suspension);
    TGridSet* gs = nullptr;
    TGridInhaltSet *first = nullptr, *last = nullptr, *fx = nullptr, *lx = nullptr, *fy = nullptr, *ly = nullptr;
    ASSERT_TRUE(Get_GridSetAddrXYByGName(ActMS, b.VGName, gs, first, last, fx, lx, fy, ly));
    for (TGridInhaltSet* y = fy; y; y = y->NachGISY) {
        if (y->WPosNr == 5 && y->RefMFS)
            y->RefMFS->WMFBez = QStringLiteral("Stirnteil Anschlussblock");
        if (y == ly)
            break;
    }
    b.VLBSerie = QStringLiteral("VOMAR PRUX");

    click(kt.NetzeinspeisteilListBox, QStringLiteral("NE5-M"), &K::NetzeinspeisteilListBoxOnClick);
    const auto* end = lineInRow(5);
    EXPECT_EQ(end->VSLTBez, QStringLiteral("Stirnteil Anschlussblock"));
    EXPECT_EQ(end->VArtNr, QStringLiteral("ED-VOMAR"));
    EXPECT_EQ(end->VMengeEinzeln, 0);
    EXPECT_EQ(end->VListenpreis, money("6,80"));
    EXPECT_EQ(lineInRow(7)->VArtNr, QStringLiteral("NE5-M"));

    // "none": both lines emptied, the length of the part gone, the list has the focus.
    kt.NetzeinspeisteilListBox.add(QStringLiteral("kein"));
    b.VNESTArtLaenge = 50;
    click(kt.NetzeinspeisteilListBox, QStringLiteral("kein"), &K::NetzeinspeisteilListBoxOnClick);
    EXPECT_EQ(b.VNESTStr, QStringLiteral("kein"));
    EXPECT_EQ(b.VNESTArtLaenge, 0);
    EXPECT_TRUE(lineInRow(5)->VArtNr.isEmpty());
    EXPECT_TRUE(lineInRow(7)->VArtNr.isEmpty());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(b.VGesamtSumme, usedLinesTotal());
}

// A part of another length on a band with a maximum: the rail's places are shared again, blind
// units going first, and the lines follow the final counts.
TEST_F(OptionswahlReflektor, UnitsFollowThePowerFeedLength)
{
    exampleAComplete();
    auto& kt = k->chain;
    TProjektLichtbandSet& b = *ActPLB;
    struct Case {
        const char* from;
        const char* to;
        double maximum;
        int M, E, B; // rail places, units and blind units before
        int units, blind;
    };
    const Case cases[] = {
        {"NE5-M", "NE5-S", 4.55, 3, 2, 1, 2, 1}, // d = 0
        {"NE5-M", "NE5-S", 4.50, 3, 2, 1, 2, 0}, // d = 1, at most B
        {"NE5-M", "NE5-S", 4.50, 4, 3, 1, 2, 0}, // d = 2 > B > 0
        {"NE5-M", "NE5-S", 4.50, 3, 3, 0, 2, 0}, // d = 1, B = 0
        {"NE5-S", "NE5-M", 4.50, 2, 1, 1, 1, 2}, // d = -1: a place more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.to) + " " + std::to_string(c.M) + "/" + std::to_string(c.E) + "/" + std::to_string(c.B)
                     + " " + std::to_string(c.maximum));
        click(kt.NetzeinspeisteilListBox, QString::fromUtf8(c.from), &K::NetzeinspeisteilListBoxOnClick);
        b.VBlindEhtStr = QStringLiteral("BLE1500");
        kt.BlindeinheitenEdit.enabled = kt.AnzEinheitenEdit.enabled = true;
        b.VMaxLBLaenge = c.maximum;
        kt.MaxLangLBEdit.text = platform::formatFixed(c.maximum, 2);
        b.VMaxLBEinheiten = c.M;
        b.VEinheiten = c.E;
        b.VBlindeinheiten = c.B;
        click(kt.NetzeinspeisteilListBox, QString::fromUtf8(c.to), &K::NetzeinspeisteilListBoxOnClick);
        EXPECT_EQ(b.VEinheiten, c.units);
        EXPECT_EQ(b.VBlindeinheiten, c.blind);
        EXPECT_EQ(kt.AnzEinheitenEdit.text, QString::number(c.units));
        EXPECT_EQ(kt.BlindeinheitenEdit.text, QString::number(c.blind));
        // The luminaire units of the bill of materials: the rail's places less the blind units.
        const auto* units = lineInRow(1);
        ASSERT_TRUE(units);
        EXPECT_EQ(units->VMengejeLichtband, b.VMaxLBEinheiten - c.blind);
    }

    // Without a maximum the band only grows or shrinks by the difference.
    b.VMaxLBLaenge = 0;
    b.VLBLaenge = 3000;
    click(kt.NetzeinspeisteilListBox, QStringLiteral("NE5-S"), &K::NetzeinspeisteilListBoxOnClick);
    EXPECT_EQ(b.VLBLaenge, 3050);
    EXPECT_EQ(kt.LaengeEinheitenEdit.text, QStringLiteral("3,05"));
}

} // namespace

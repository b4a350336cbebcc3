#pragma once
// A configurator on the demo data folder with everything the bill of materials reads loaded
// (definitions, characteristic values, formulas), and the band of worked example A: VOMAR 1500
// "1500-158-GT-RIR", rail and end caps silver, rope pendant, no blind unit, at level I3.
#include "core/auswahlmatrix.h"
#include "core/meldungen.h"
#include "core/preise.h"
#include "core/stueckliste_definition.h"
#include "formulas/formeln.h"
#include "konfigurator_fixture.h"

#include <memory>
#include <vector>

namespace testsupport {

class StuecklisteFixture : public KonfiguratorFixture {
protected:
    StuecklisteFixture()
    {
        core::setMessageWindowFactory([this](std::shared_ptr<core::MessageWindow> w) {
            notices.push_back(w->request().meldung);
            w->closed();
        });
    }
    ~StuecklisteFixture() override
    {
        core::setMessageWindowFactory({});
        core::formulas().clear();
        deleteAllPartsListDefinitions();
        Del_AuswahlMatrix();
        deleteAllMatrixColumns();
        deleteAllCharacteristics();
    }

    // The configurator on the project without bands, its one new band current.
    configurator::Konfigurator& createWithCatalogue()
    {
        Read_Auspraegung();
        Read_StuecklistenDefinitionSet();
        Init_Unit100();
        return create(3);
    }

    // Example A with three units at I3: its lines built and shown, the band unmodified.
    TProjektLichtbandSet& buildA()
    {
        createWithCatalogue();
        chooseExampleA(*ActPLB, 3);
        rebuild();
        ActPLB->VModified = false;
        return *ActPLB;
    }

    // The special series: 5 units, two bands, rail silver; its lines built and shown.
    TProjektLichtbandSet& buildPrux()
    {
        createWithCatalogue();
        return toSpecialSeries();
    }
    // The current band made a band of the special series as above.
    TProjektLichtbandSet& toSpecialSeries()
    {
        TProjektLichtbandSet& b = *ActPLB;
        VMerkDaten.VLeuchtenserieBez = QStringLiteral("VOMAR PRUX");
        b.VLBSerie = QStringLiteral("VOMAR PRUX");
        b.VLBSerieKurz = QStringLiteral("PRUX");
        b.VGName = QStringLiteral("StringGrid1-PRUX");
        EXPECT_TRUE(k->Neue_Lichtband_Tabelle_definieren());
        b.VArtID = 12;
        b.VArtIDStr = QStringLiteral("12");
        b.VArtNr = QStringLiteral("PX-135-000");
        b.VFarbTragKurzBez = QStringLiteral("SI");
        b.VEnddeckelFarbKurzBez = QStringLiteral("SI");
        b.VAufhArtIDStr = QStringLiteral("21");
        b.VBlindEhtStr = QStringLiteral("kein");
        b.VEinheiten = b.VMaxLBEinheiten = 5;
        b.VAnzLB = 2;
        rebuild();
        return b;
    }

    // The current band's lines built again from its parts list and shown.
    void rebuild()
    {
        k->Set_PLBSLItem(true, QString(), false, false, false, true);
        k->Update_Tabelle(true);
    }

    // The current band's first line in that grid row.
    static TProjektLichtbandStuecklistenSet* line(int row)
    {
        return const_cast<TProjektLichtbandStuecklistenSet*>(lineInRow(*ActPLB, row));
    }

    // The band as the option chain leaves it when the article of example A is found, with
    // `units` units and no maximum length.
    static void chooseExampleA(TProjektLichtbandSet& b, int units)
    {
        b.VLBSerie = QStringLiteral("VOMAR 1500");
        b.VLBSerieKurz = QStringLiteral("1500");
        b.VGName = QStringLiteral("StringGrid1-1500");
        b.VArtID = 4;
        b.VArtIDStr = QStringLiteral("4");
        b.VArtNr = QStringLiteral("1500-158-GT-RIR");
        b.VArtLaenge = 1500;
        b.VWatIDStr = QStringLiteral("1");
        b.VWatBez = QStringLiteral("1x58W");
        b.VWatLMP = QStringLiteral("T8");
        b.VWatWatt = QStringLiteral("58");
        b.VFarbTragID = 4;
        b.VFarbTragBez = QStringLiteral("silber");
        b.VFarbTragKurzBez = QStringLiteral("SI");
        b.VAufhArtIDStr = QStringLiteral("21");
        b.VEnddeckelFarbKurzBez = QStringLiteral("SI");
        b.VRefStr = QStringLiteral("VLR1 SI 1x58");
        b.VRefTabStr = QStringLiteral("R1");
        b.VRefFarbKurzBez = QStringLiteral("SI");
        b.VRefWatLMP = QStringLiteral("1");
        b.VRefWatWatt = QStringLiteral("58");
        b.VIRefStr = QStringLiteral("IR1 SI");
        b.VIRefTabStr = QStringLiteral("IR1");
        b.VIRefFarbKurzBez = QStringLiteral("SI");
        b.VRastStr = QStringLiteral("RA1 WEISS");
        b.VRastTabStr = QStringLiteral("RA1");
        b.VRastFarbKurzBez = QStringLiteral("NSI");
        b.VBlindEhtStr = QStringLiteral("kein");
        b.VLBStr = QStringLiteral("Lichtband 1x58 GT 1+VLR1 SI 1x58+IR1 SI+RA1 WEISS");
        b.VEinheiten = units;
        b.VMaxLBEinheiten = units;
        b.VMaxLBLaenge = 0;
        b.VBlindeinheiten = 0;
    }

    // What the power-feed choice writes into row 7: the part as a special line with one piece
    // per band, priced at the band's level.
    static void choosePowerFeed(TProjektLichtbandSet& b, int artId, const QString& artNr)
    {
        b.VNESTStr = artNr;
        TProjektLichtbandStuecklistenSet* line = nullptr;
        for (auto* l = b.FirstPLBSL; l; l = l->Nach)
            if (l->VZeilenNr == 7)
                line = l;
        ASSERT_NE(line, nullptr);
        line->VUsed = line->VUpdated = line->VSonder = true;
        line->VSLTBez = QStringLiteral("Netzeinspeisteil");
        line->VArtID = artId;
        line->VArtIDStr = QString::number(artId);
        line->VArtNr = artNr;
        line->VMengeEinzeln = line->VMengejeLichtband = 1;
        line->VMengePosition = line->VMengePositionErmittelt = b.VAnzLB;
        TPreisDatenSet price;
        ASSERT_TRUE(Lese_Preis(7, price));
        line->VListenpreis = price.Preis;
        line->VLPPAID = price.PAID;
        line->VLPPAIDStr = QString::number(price.PAID);
        line->VLPPABez = price.PABez;
        line->VVKPreis = core::salePrice(line->VListenpreis, line->VLPPABez, b.VAbschlag, b.VRabatt);
        line->VSumme = core::lineTotal(line->VMengePosition, line->VVKPreis);
        b.VGesamtSumme = platform::Currency();
        for (auto* l = b.FirstPLBSL; l; l = l->Nach)
            if (l->VUsed)
                b.VGesamtSumme += l->VSumme;
    }

public:
    static const TProjektLichtbandStuecklistenSet* lineInRow(const TProjektLichtbandSet& b, int row)
    {
        for (auto* l = b.FirstPLBSL; l; l = l->Nach)
            if (l->VZeilenNr == row)
                return l;
        return nullptr;
    }

protected:
    std::vector<QString> notices; // text types of the message windows asked for
};

} // namespace testsupport

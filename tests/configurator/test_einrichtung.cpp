// The configurator form's set-up from its mask and the settings, its tab change and closing,
// without a window.
#include "konfigurator_fixture.h"

#include "core/preise.h"

using platform::Value;
using testsupport::KonfiguratorFixture;

namespace {

// Adds two lookups of the core's control texts by name. The core leaves a control out of
// view.texts when the mask does not set it, so a test can tell a control left as designed from one
// the mask set.
class Einrichtung : public KonfiguratorFixture {
protected:
    // Returns "<design>" for a control the core never wrote. Without that marker, a missing entry
    // and an entry set to an empty caption would look the same.
    QString text(const char* control) const
    {
        const auto it = k->view.texts.find(QString::fromUtf8(control));
        return it == k->view.texts.end() ? QStringLiteral("<design>") : it->second.text;
    }
    // A control with no entry counts as visible, since the core hid nothing. Only an entry with
    // visible false reads as hidden.
    bool visible(const char* control) const
    {
        const auto it = k->view.texts.find(QString::fromUtf8(control));
        return it == k->view.texts.end() || it->second.visible;
    }
};

// Builds the form on project 3 from the demo data and checks the captions from the mask, the
// settings read into the globals, the grid layout and the single band defined new.
TEST_F(Einrichtung, DemoProjectOpensWithTheMaskCaptionsAndOneNewBand)
{
    create(3);
    EXPECT_TRUE(k->MaskReadOK);
    EXPECT_EQ(k->view.windowCaption, QStringLiteral("Lichtband konfigurieren  Musterhalle / Orlanfeld"));
    // The global header text must hold the same caption as the window.
    EXPECT_EQ(vHeaderTxt, k->view.windowCaption);
    EXPECT_EQ(text("GroupBox1"), QStringLiteral("  Lichtband Nr. 1  "));
    EXPECT_EQ(text("GroupBox7"), QStringLiteral(" Preise "));
    EXPECT_EQ(text("LABEL_N100"), QStringLiteral(" N100 "));
    EXPECT_EQ(text("Label11"), QStringLiteral(" Verdrahtung"));
    EXPECT_EQ(text("Label12"), QStringLiteral("Anzahl Lichtbänder"));
    EXPECT_EQ(text("Label24"), QStringLiteral(" Blindeinheit"));
    EXPECT_EQ(ListBoxName[1], QStringLiteral("Lichtbandart"));
    EXPECT_EQ(ListBoxName[15], QStringLiteral("Lichtbanddefinition"));
    // List names count from index 1, so MaxLBNameNr is both the highest index and the count: 15
    // names at 1..15.
    EXPECT_EQ(MaxLBNameNr, 15);

    // Settings: remembered series with its grid, the texts, price type I3, currency 1.
    EXPECT_EQ(VMerkDaten.VLeuchtenserieBez, QStringLiteral("VOMAR 1500"));
    EXPECT_EQ(VMerkDaten.VLeuchtenserieKurzBez, QStringLiteral("1500"));
    EXPECT_EQ(VMerkDaten.VGName, QStringLiteral("StringGrid1-1500"));
    EXPECT_EQ(VMerkDaten.VLichtbandTypID, 1);
    EXPECT_EQ(VMerkDaten.DKein, QStringLiteral("kein"));
    EXPECT_EQ(VMerkDaten.DLichtband, QStringLiteral("Lichtband"));
    EXPECT_EQ(VMerkDaten.DDefaultBlindeinheit, QStringLiteral("BLE1500"));
    EXPECT_EQ(VPreise.VPAID, 5);
    EXPECT_EQ(VPreise.VPABez, QStringLiteral("I3"));
    EXPECT_EQ(VPreise.VMaxPAID, 7);

    // The grid: five columns, the series' rows, "[leer]" without heading.
    const configurator::GridView& g = k->view.grid;
    ASSERT_TRUE(g.laidOut);
    // Column and row 0 hold the headings. So six columns give five data columns (1..5) and eight
    // rows give seven data rows (1..7).
    EXPECT_EQ(g.columnCount, 6);
    EXPECT_EQ(g.rowCount, 8);
    EXPECT_EQ(g.columnHeads.at(1), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(g.columnWidths.at(1), 300);
    EXPECT_EQ(g.columnHeads.at(5), QStringLiteral("Gesamt Preis"));
    EXPECT_EQ(g.rowHeads.at(1), QStringLiteral("Lichtbandeinheit"));
    // Row 4 is the "[leer]" row and is shown with no heading.
    EXPECT_EQ(g.rowHeads.at(4), QString());
    EXPECT_EQ(g.rowHeads.at(7), QStringLiteral("Netzeinspeisteil"));
    EXPECT_FALSE(g.editing);

    // One band, defined new, with empty lines for the rows but "[leer]".
    ASSERT_EQ(bandList().size(), 1u);
    // Each band gets one tab, captioned with its band number.
    EXPECT_EQ(k->view.tabs, std::vector<QString>{QStringLiteral("1")});
    EXPECT_EQ(k->view.selectedTab, 0);
    const TProjektLichtbandSet& band = *ActPLB;
    EXPECT_EQ(band.VLBNr, 1);
    EXPECT_EQ(band.VLBSerie, QStringLiteral("VOMAR 1500"));
    EXPECT_EQ(band.VGName, QStringLiteral("StringGrid1-1500"));
    EXPECT_EQ(band.VPAID, 5);
    EXPECT_EQ(band.VPWID, 1);
    EXPECT_EQ(band.VKDIDStr, QStringLiteral("1"));
    EXPECT_EQ(band.VAnzFelder, 4);
    EXPECT_EQ(band.VEinheiten, 1);
    EXPECT_FALSE(band.VModified);
    std::vector<int> rows;
    for (const auto* l : lineList(band)) {
        rows.push_back(l->VZeilenNr);
        EXPECT_FALSE(l->VUsed);
        EXPECT_EQ(l->VLPPAID, 5);
    }
    // Six lines for seven data rows. The "[leer]" row 4 gets no line.
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 5, 6, 7}));
    EXPECT_TRUE(dialogs.shown.empty());
}

// Deactivates the mask, then runs the set-up steps one by one and stops after CreateParams. That
// is where the missing mask must already show in MaskReadOK and in one error dialog.
TEST_F(Einrichtung, WithoutItsMaskTheFormIsNotSetUpAndSaysWhichMaskIsMissing)
{
    // MaskAktKZ = 0 marks the mask inactive, so the lookup by its name finds nothing.
    data.exec(QStringLiteral("UPDATE TMasken SET MaskAktKZ = 0 WHERE MaskBez = 'Lichtband konfigurieren'"));
    load();
    openProject(3);
    k = std::make_unique<configurator::Konfigurator>(*DBK);
    k->CreateParams();
    EXPECT_FALSE(k->MaskReadOK);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" Fehlermeldung "));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Die Maske \"Lichtband konfigurieren\" konnte nicht gefunden werden!  "
                                                    "Bitte setzen Sie sich mit Halvex in Verbindung!"));
}

// In every case, the number of price labels shown equals the highest permitted type's id. A
// current type above the cap is lowered to it. For I3 (5) against EK (2), VPAID becomes 2, and
// only BRUTTO and EK stay visible.
TEST_F(Einrichtung, PriceTypeIsCappedByTheHighestPermittedOne)
{
    struct Case {
        const char* current; // null: setting missing
        const char* highest; // null: setting missing
        int paid;
        const char* paBez;
        int maxPaid;
        const char* maxBez;
        int visibleLevels; // labels shown from BRUTTO on
    };
    // Traced: "XX" and a missing cap both fall back to IB (1), which also lowers I3 to 1. A
    // missing current type gives id 1 with an empty name. "ek" and "i1" match case-blind: the
    // current name comes back as stored ("EK"), while the cap keeps the spelling given ("i1").
    const Case cases[] = {
        {"I3", "EK", 2, "EK", 2, "EK", 2},  {"I3", "I1", 5, "I3", 7, "I1", 7},
        {"I3", "XX", 1, "IB", 1, "IB", 1},  {"I3", nullptr, 1, "IB", 1, "IB", 1},
        {nullptr, "I1", 1, "", 7, "I1", 7}, {"ek", "i1", 2, "EK", 7, "i1", 7}, // names compare without regard to case
    };
    // Label i stands for price type id i+1, so the first visibleLevels labels are the ones at or
    // below the cap.
    const char* labels[] = {"LABEL_BRUTTO", "LABEL_EK", "LABEL_N30", "LABEL_N60", "LABEL_N100", "LABEL_N500", "LABEL_SK"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current ? c.current : "-") + "/" + (c.highest ? c.highest : "-"));
        const auto put = [&](const char* title, const char* value) {
            if (value)
                setSetting(QString::fromUtf8(title), Value(QString::fromUtf8(value)));
            else
                dropSetting(QString::fromUtf8(title));
        };
        put("aktuelle Preisart", c.current);
        put("Maximal mögliche Preisart", c.highest);
        create(3);
        EXPECT_EQ(VPreise.VPAID, c.paid);
        EXPECT_EQ(VPreise.VPAIDStr, QString::number(c.paid));
        EXPECT_EQ(VPreise.VPABez, QString::fromUtf8(c.paBez));
        EXPECT_EQ(VPreise.VMaxPAID, c.maxPaid);
        EXPECT_EQ(VPreise.VMaxPABez, QString::fromUtf8(c.maxBez));
        // Labels above the cap must be hidden and also emptied, not just hidden.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(visible(labels[i]), i < c.visibleLevels) << labels[i];
            if (i >= c.visibleLevels) {
                EXPECT_EQ(text(labels[i]), QString());
            }
        }
        // The new band takes the capped price type, not the raw setting.
        EXPECT_EQ(ActPLB->VPAID, c.paid);
        k.reset();
        deleteAllBands();
        // Back to the demo values for the next case.
        DBK->execute(QStringLiteral("DELETE FROM TDefinition WHERE DTitel IN (13, 14)"));
        DBK->execute(QStringLiteral("INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DAktKZ) "
                                    "VALUES (13, 13, 1, 'I3', -1), (14, 14, 1, 'I1', -1)"));
    }
}

// Both ends of a rate's validity span count. A currency without a rate valid on the day falls back
// to PWID 1 with an empty name and sign and a rate of 0. The same happens for a code missing from
// the table.
TEST_F(Einrichtung, CurrencyNeedsARateValidToday)
{
    DBK->execute(QStringLiteral("INSERT INTO TPreisWaehrung (PWID, PWWaehrungBez, PWWaehrungBanken, PWWaehrungsZeichen, "
                                "PWAktKZ) VALUES (2, 'US-Dollar', 'USD', '$', -1)"));
    // 45444 = 01.06.2024; one rate ended the day before, one runs from that day.
    DBK->execute(QStringLiteral("INSERT INTO TPreisWaehrungskurse (PWKID, PWID, PWKUmrechkurs, PWKGueltigAb, "
                                "PWKGueltigBis, PWKAktKZ) VALUES (2, 2, 1.0712, 45000, 45443, -1), "
                                "(3, 2, 1.0845, 45444, 45500, -1)"));
    struct Case {
        const char* code;
        QDate day;
        int pwid;
        const char* name;
        const char* sign;
        qint64 rate;
    };
    // Rates are fixed point with four decimals: 1.0845 is raw 10845, and the euro's 1.0 is raw
    // 10000. 31.05.2024 is 45443, the PWKGueltigBis of rate 2. 01.12.2024 lies past 45500, the end
    // of rate 3.
    const Case cases[] = {
        {"EUR", QDate(2024, 6, 1), 1, "Euro", "€", 10000},
        {"USD", QDate(2024, 6, 1), 2, "US-Dollar", "$", 10845}, // the first day counts
        {"USD", QDate(2024, 5, 31), 2, "US-Dollar", "$", 10712}, // and so does the last
        {"USD", QDate(2024, 12, 1), 1, "", "", 0}, // only expired rates
        {"CHF", QDate(2024, 6, 1), 1, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.day.toString(Qt::ISODate).toStdString());
        setSetting(QStringLiteral("Standardwährung"), Value(QString::fromUtf8(c.code)));
        load();
        openProject(3);
        k = std::make_unique<Konfigurator>(*DBK);
        // The day is set between construction and CreateParams, so the rate lookup uses the case's
        // day.
        k->heute = c.day;
        k->CreateParams();
        k->FormCreate();
        EXPECT_EQ(VPreise.VPWID, c.pwid);
        EXPECT_EQ(VPreise.VPWIDStr, QString::number(c.pwid));
        EXPECT_EQ(VPreise.VPWWaehrungBez, QString::fromUtf8(c.name));
        EXPECT_EQ(VPreise.VPWWaehrungsZeichen, QString::fromUtf8(c.sign));
        EXPECT_EQ(VPreise.VPWKurs.raw(), c.rate);
        k.reset();
        deleteAllBands();
    }
}

// A discount that does not parse becomes 0 and is reported once, naming the text. The set-up then
// carries on with captions, grid, buttons and tabs.
TEST_F(Einrichtung, DiscountThatIsNoNumberCountsAsNothingAndTheFormIsBuilt)
{
    setSetting(QStringLiteral("Rabatt"), Value(QStringLiteral("zehn")));
    create(3);
    EXPECT_EQ(VPreise.VRabatt.raw(), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("zehn")));
    // Everything after the discount was set up all the same.
    EXPECT_EQ(text("GroupBox1"), QStringLiteral("  Lichtband Nr. 1  "));
    EXPECT_TRUE(k->view.grid.laidOut);
    EXPECT_EQ(k->view.buttons.size(), 6u);
    EXPECT_EQ(k->view.tabs.size(), 1u);

    k.reset();
    deleteAllBands();
    // A decimal comma is accepted: "12,5" is 12.5, raw 125000 at four decimals. The new band takes
    // it too.
    setSetting(QStringLiteral("Rabatt"), Value(QStringLiteral("12,5")));
    create(3);
    EXPECT_EQ(VPreise.VRabatt.raw(), 125000);
    EXPECT_EQ(ActPLB->VRabatt.raw(), 125000);
}

// Buttons are placed left to right with a 20 gap: 20, 20+110+20 = 150, 150+120+20 = 290, and so on
// up to 690.
TEST_F(Einrichtung, ButtonsStandLeftToRightAndAMissingOneKeepsItsPlace)
{
    create(3);
    std::vector<std::pair<int, int>> places;
    for (const auto& b : k->view.buttons)
        places.emplace_back(b.left, b.width);
    // Only the button places are compared here. Captions and fonts are checked separately below.
    EXPECT_EQ(places,
              (std::vector<std::pair<int, int>>{{20, 110}, {150, 120}, {290, 120}, {430, 110}, {560, 110}, {690, 90}}));
    EXPECT_EQ(k->view.buttons[0].caption, QStringLiteral("&Speichern"));
    ASSERT_NE(k->view.buttons[0].font, nullptr);

    k.reset();
    deleteAllBands();
    // With Button02's mask content gone, it keeps its default caption and is flagged as not from
    // the mask. Button03 then starts at 245 instead of 290, and Button04 follows at 245 + 120 + 20
    // = 385.
    DBK->execute(QStringLiteral("DELETE FROM TMaskenFeldInhalt WHERE MFID=645")); // Button02
    create(3);
    const auto& b = k->view.buttons;
    EXPECT_TRUE(b[0].fromMask);
    EXPECT_FALSE(b[1].fromMask);
    EXPECT_EQ(b[1].caption, QStringLiteral("&Neues Lichtband"));
    EXPECT_EQ(b[2].left, 20 + 110 + 20 + 95);
    EXPECT_EQ(b[3].left, 20 + 110 + 20 + 95 + 120 + 20);
}

// Removing N30's mask field leaves the label at its designed caption and visible. Its price level
// (index 2) stays shown, and the neighbouring N60 is still set from the mask.
TEST_F(Einrichtung, APriceLabelWithoutItsMaskFieldKeepsItsCaption)
{
    DBK->execute(QStringLiteral("DELETE FROM TMaskenFeldInhalt WHERE MFID=607")); // N30
    create(3);
    EXPECT_EQ(text("LABEL_N30"), QStringLiteral("<design>"));
    EXPECT_TRUE(visible("LABEL_N30"));
    EXPECT_TRUE(k->view.preise.levelVisible[2]);
    EXPECT_EQ(text("LABEL_N60"), QStringLiteral(" N60 "));
}

// The remembered series picks the grid and the caption of Label24. Matching ignores case ("vomar
// t26"). A series with GID 0, an inactive grid, a blank value or a missing setting all give
// StringGrid1-1.
TEST_F(Einrichtung, RememberedSeriesChoosesTheGridLayout)
{
    struct Case {
        const char* series; // null: setting missing
        const char* extraSql;
        const char* grid;
        const char* label24;
    };
    const Case cases[] = {
        {"VOMAR PRUX", nullptr, "StringGrid1-PRUX", " ohne Reflektor"},
        {"vomar t26", nullptr, "StringGrid1-T26", " Blindeinheit"},
        {"VOMAR 1500", "UPDATE TLeuchtenserie SET GID=0 WHERE LSID=1", "StringGrid1-1", " Blindeinheit"},
        {"VOMAR 1500", "UPDATE TGrid SET GAktKZ=0 WHERE GID=61", "StringGrid1-1", " Blindeinheit"},
        {"  ", nullptr, "StringGrid1-1", " Blindeinheit"},
        {nullptr, nullptr, "StringGrid1-1", " Blindeinheit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series ? c.series : "-");
        // Each case runs on its own fresh data folder, so its setting and SQL change do not leak
        // into the next case. The fixture's database is put back after the loop.
        testsupport::TempDataFolder fresh(true);
        DBK = fresh.db();
        if (c.series)
            setSetting(QStringLiteral("Letzte Lichtbandserie"), Value(QString::fromUtf8(c.series)));
        else
            dropSetting(QStringLiteral("Letzte Lichtbandserie"));
        if (c.extraSql)
            DBK->execute(QString::fromUtf8(c.extraSql));
        create(3);
        EXPECT_EQ(VMerkDaten.VGName, QString::fromUtf8(c.grid));
        EXPECT_EQ(text("Label24"), QString::fromUtf8(c.label24));
        k.reset();
        deleteAllBands();
        testsupport::clearMasks();
        DBK.reset();
    }
    DBK = data.db();
}

// Tab indexes map to band numbers in tab order: index 1 is band 3. VWndPos is set to 7 first to
// show that the switch recomputes it rather than keeping it.
TEST_F(Einrichtung, ChangingTheTabMakesThatBandCurrent)
{
    addBand(1, {{"PLBNr", 1}, {"PLBLBSerie", "VOMAR 1500"}, {"PLBLBSerieKurz", "1500"}});
    addBand(1, {{"PLBNr", 3}, {"PLBLBSerie", "VOMAR PRUX"}, {"PLBLBSerieKurz", "PRUX"}});
    create(1);
    EXPECT_EQ(k->view.tabs, (std::vector<QString>{QStringLiteral("1"), QStringLiteral("3")}));
    ActPLB->VWndPos = 7;
    k->ChangeTabControl1(1);
    EXPECT_EQ(k->LBNr, 3);
    EXPECT_EQ(ActPLB->VLBNr, 3);
    // The band is shown from its start: the chain takes the only items of the special series
    // and stops at its first open choice, the suspension.
    EXPECT_EQ(ActPLB->VWndPos, 9);
    // Band 3's series needs at least 2 units. Back on band 1 the minimum is 1 again.
    EXPECT_EQ(k->view.unitsMin, 2);
    EXPECT_EQ(k->view.groupBox1, QStringLiteral("  Lichtband Nr. 3  "));
    EXPECT_FALSE(VChkItemSelected);
    k->ChangeTabControl1(0);
    EXPECT_EQ(k->view.unitsMin, 1);
    EXPECT_EQ(ActPLB->VLBNr, 1);
}

// FormClose writes the series into the existing title-16 row, together with the user's id and a
// change date. It then frees all bands and clears the list names.
TEST_F(Einrichtung, ClosingStoresTheSeriesOnlyInAnExistingSettingRow)
{
    create(3);
    VMerkDaten.VLeuchtenserieBez = QStringLiteral("VOMAR T26");
    k->FormClose();
    EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT DWert FROM TDefinition WHERE DTitel=16")).toText(),
              QStringLiteral("VOMAR T26"));
    EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT DAendUser FROM TDefinition WHERE DTitel=16")).toText(),
              QString::number(BenutzerSet.rliBEID));
    EXPECT_FALSE(DBK->scalar(QStringLiteral("SELECT DAendDatum FROM TDefinition WHERE DTitel=16")).isNull());
    EXPECT_EQ(FirstPLB, nullptr);
    EXPECT_EQ(ActPLB, nullptr);
    EXPECT_EQ(MaxLBNameNr, 0);
    EXPECT_TRUE(ListBoxName[1].isEmpty());

    // No deleteAllBands here, because FormClose has already emptied the band list.
    k.reset();
    dropSetting(QStringLiteral("Letzte Lichtbandserie"));
    create(3);
    k->FormClose();
    // With the row dropped, closing creates none: the count stays 0.
    EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT COUNT(*) FROM TDefinition WHERE DTitel=16")).toText(), QStringLiteral("0"));
}

} // namespace

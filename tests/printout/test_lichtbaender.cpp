// Reading the project's bands and lines for the printout.
#include "printout_fixture.h"

using namespace testsupport;

namespace {
// Walks the global band list from FirstPLB along Nach and copies the pointers in list order, so
// the tests see the order Lese_Lichtbaender built; an empty list gives an empty vector.
std::vector<TProjektLichtbandSet*> bandList()
{
    std::vector<TProjektLichtbandSet*> v;
    for (auto* b = FirstPLB; b; b = b->Nach)
        v.push_back(b);
    return v;
}
} // namespace

class Lichtbaender : public PrintoutTest { };

TEST_F(Lichtbaender, ActiveBandsWithArticleInNumberOrderWithActiveLinesInRowOrder)
{
    // Bands are added out of number order (3, 1, 2), so the reader has to sort them itself to give
    // 1 before 3.
    const int b3 = addBand(3, QStringLiteral("1500-158-NL-000"));
    addBand(1, QStringLiteral("1500-158-GT-RIR"));
    addBand(2, QStringLiteral("   ")); // no article: left out with its lines
    // Band 4 has an article but PLBAktKZ 0, and must not be read.
    data.exec(
        QStringLiteral("INSERT INTO TProjektLichtband (PID, PLBNr, ArtNr, PLBAktKZ) VALUES (1, 4, '1500-158-GT-RIR', 0)"));
    addLine(b3, 7, QStringLiteral("sieben"), 1, 1, 1);
    addLine(b3, 2, QStringLiteral("zwei"), 0, 0, 1);
    addLine(b3, 5, QStringLiteral("inaktiv"), 1, 1, 1, false);

    printout::Lese_Lichtbaender(*DBK, QStringLiteral("1"));
    const auto bands = bandList();
    // Two bands remain: 1 and 3. Band 2 has only blanks as its article and band 4 is not active.
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0]->VLBNr, 1);
    EXPECT_EQ(bands[1]->VLBNr, 3);
    QStringList names;
    for (auto* l = bands[1]->FirstPLBSL; l; l = l->Nach) {
        names << l->VArtName1;
        EXPECT_TRUE(l->VUsed && l->VUpdated);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("zwei"), QStringLiteral("sieben")}));
    // The line "zwei" is read but not counted, so only "sieben" counts.
    EXPECT_EQ(bands[1]->VAnzPLBSLSaetze, 1) << "a line with both quantities 0 is read but not counted";

    // Reading the same project again still gives two bands, not four, so the old list is dropped
    // before the new one is built.
    printout::Lese_Lichtbaender(*DBK, QStringLiteral("1"));
    EXPECT_EQ(bandList().size(), 2u) << "a second reading starts from an empty list";
    // A project key that is not a plain number matches no band, and the list is still emptied.
    printout::Lese_Lichtbaender(*DBK, QStringLiteral("1) OR (1=1"));
    EXPECT_EQ(FirstPLB, nullptr);
}

TEST_F(Lichtbaender, LengthTotalsAndDefaults)
{
    const int withMax =
        addBand(1, QStringLiteral("1500-158-NL-000"), QStringLiteral("PLBEinheiten, PLBBlindeinheiten, PLBMaxLBLaenge"),
                QStringLiteral("10, 2, 18"));
    // This band is the same as the first except its maximum length is 0, which gives 15000 instead
    // of 18000.
    addBand(2, QStringLiteral("1500-158-NL-000"), QStringLiteral("PLBEinheiten, PLBBlindeinheiten, PLBMaxLBLaenge"),
            QStringLiteral("10, 2, 0"));
    // With Null units, band count and maximum units, the band gets the defaults 1, 1 and 0.
    addBand(3, QStringLiteral("1500-158-NL-000"), QStringLiteral("PLBEinheiten, PLBAnzLB, PLBMaxLBEinheiten"),
            QStringLiteral("NULL, NULL, NULL"));
    // For line a, 3 × 12,345 = 37,035, which lies exactly between two cents and rounds to 37,04.
    // For line b, 5 × 0,125 = 0,625 rounds to 0,62.
    addLine(withMax, 1, QStringLiteral("a"), 3, 3, 12.345);
    addLine(withMax, 2, QStringLiteral("b"), 5, 5, 0.125);
    // Line c gives 0,38 = 3 × 0,125, so the total uses the first quantity even though the second
    // is 0.
    addLine(withMax, 3, QStringLiteral("c"), 3, 0, 0.125);
    // For line d, 10,005 rounds down to 10,00.
    addLine(withMax, 4, QStringLiteral("d"), 1, 1, 10.005);

    printout::Lese_Lichtbaender(*DBK, QStringLiteral("1"));
    const auto bands = bandList();
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_DOUBLE_EQ(bands[0]->VLBLaenge, 18000);
    EXPECT_DOUBLE_EQ(bands[1]->VLBLaenge, 15000);
    EXPECT_EQ(bands[2]->VEinheiten, 1);
    EXPECT_EQ(bands[2]->VAnzLB, 1);
    EXPECT_EQ(bands[2]->VMaxLBEinheiten, 0);
    QStringList totals;
    for (auto* l = bands[0]->FirstPLBSL; l; l = l->Nach)
        totals << l->VSumme.format(2);
    // Ties go to the even cent on the exact four-decimal price.
    EXPECT_EQ(totals,
              (QStringList{QStringLiteral("37,04"), QStringLiteral("0,62"), QStringLiteral("0,38"), QStringLiteral("10,00")}));
    // 37,04 + 0,62 + 0,38 + 10,00 = 48,04.
    EXPECT_EQ(bands[0]->VGesamtSumme.format(2), QStringLiteral("48,04"));
    EXPECT_EQ(bands[0]->VPWIDStr, QStringLiteral("1"));
}

TEST_F(Lichtbaender, CustomerArticleKeysAndLookups)
{
    // Null customer: the maker's; its customer article is found.
    const int first =
        addBand(1, QStringLiteral("1500-158-GT-RIR"), QStringLiteral("KDIDStr, PLBSAIDStr"), QStringLiteral("NULL, NULL"));
    // The band's currency key is also set to Null; it is expected to read back as "0".
    data.exec(QStringLiteral("UPDATE TProjektLichtband SET PLBPWID = NULL WHERE PLBID = ?"), {first});
    // A key text that is not a number matches nothing, and runs no statement that fails.
    addBand(2, QStringLiteral("1500-158-GT-RIR"), QStringLiteral("KDIDStr, PLBSAIDStr, PLBVGIDStr"),
            QStringLiteral("'1) OR (1=1', '1) OR (1=1', ' 7 '"));
    printout::Lese_Lichtbaender(*DBK, QStringLiteral("1"));
    const auto bands = bandList();
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0]->VKDIDStr, QStringLiteral("1"));
    EXPECT_EQ(bands[0]->VAFID, 104);
    EXPECT_EQ(bands[0]->VAFNr, QStringLiteral("K-1500-GT"));
    EXPECT_EQ(bands[0]->VPWIDStr, QStringLiteral("0")) << "a Null currency key reads as 0";
    EXPECT_EQ(bands[0]->VArtLaenge, 1500);
    // Both the AFID number and its text read 0 for the key that is not a number.
    EXPECT_EQ(bands[1]->VAFID, 0);
    EXPECT_EQ(bands[1]->VAFIDStr, QStringLiteral("0"));
    EXPECT_EQ(bands[1]->VVGIDStr, QStringLiteral("7"));
    EXPECT_TRUE(dialogs.shown.empty()) << "no error box for an empty or foreign key";
}

TEST_F(Lichtbaender, PartCodesLampsAndWattsByTheBandReadersRule)
{
    // The printout reads the codes by the one rule the configurator uses: points stay.
    const struct {
        const char* text;
        const char* tab;
        const char* lmp;
        const char* watt;
    } cases[] = {
        {"VL2x58 weiss", "2x58", "", ""},   {"R 2x58W", "R", "2", "58"}, {"VLR1 SI 1x58", "R1", "1", "58"},
        {"ohneblank", "ohneblank", "", ""}, {"R 1x5.8", "R", "1", "5."},
    };
    // Each case gets its own band, numbered from 1 in table order, so bands[i] matches cases[i].
    int nr = 0;
    for (const auto& c : cases) {
        // The text is wrapped in single quotes because it becomes a literal in addBand's value
        // list.
        const QString text = QStringLiteral("'%1'").arg(QString::fromUtf8(c.text));
        addBand(++nr, QStringLiteral("1500-158-NL-000"), QStringLiteral("PLBRefStr, PLBIRefStr, PLBRastStr"),
                QStringList{text, text, text}.join(QStringLiteral(", ")));
    }
    printout::Lese_Lichtbaender(*DBK, QStringLiteral("1"));
    const auto bands = bandList();
    // In the table, the watt field holds at most the two characters after the x. For example, "R
    // 1x5.8" gives "5.", and "58W" gives "58".
    ASSERT_EQ(bands.size(), std::size(cases));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const auto& c = cases[i];
        const TProjektLichtbandSet& b = *bands[i];
        // The same text was written into all three columns, so the Ref, IRef and Rast fields must
        // all split it alike.
        for (const auto& [tab, lmp, watt] :
             {std::tie(b.VRefTabStr, b.VRefWatLMP, b.VRefWatWatt), std::tie(b.VIRefTabStr, b.VIRefWatLMP, b.VIRefWatWatt),
              std::tie(b.VRastTabStr, b.VRastWatLMP, b.VRastWatWatt)}) {
            EXPECT_EQ(tab, QString::fromUtf8(c.tab)) << c.text;
            EXPECT_EQ(lmp, QString::fromUtf8(c.lmp)) << c.text;
            EXPECT_EQ(watt, QString::fromUtf8(c.watt)) << c.text;
        }
    }
}

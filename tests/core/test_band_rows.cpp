// The one reader of band rows and bill-of-materials rows, and the series lookup, that the
// configurator and the printout share.
#include "catalogue_fixture.h"
#include "core/band_rows.h"
#include "core/lichtband.h"
#include "core/preise.h"

#include <gtest/gtest.h>

namespace {

// Fixture on the shared catalogue: SetUp adds grids and series covering each way a series can
// reach, or fail to reach, an active layout, plus the band article and a power-feed article.
class BandRows : public testsupport::CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Grid 901 is active and stored with trailing blanks, which the lookup cuts off to "Raster
        // 901"; grid 902 is inactive, so a series pointing at it gets the caller's fallback.
        exec("INSERT INTO TGrid (GID, GName, GAktKZ) VALUES (901, 'Raster 901  ', -1)");
        exec("INSERT INTO TGrid (GID, GName, GAktKZ) VALUES (902, 'alt', 0)");
        // The series cover a live grid (71), GID 0 (72), an inactive grid (73), an inactive series
        // on a live grid (74) and a Null GID (75); 'SR  ' checks that short names come back
        // trimmed.
        exec("INSERT INTO TLeuchtenserie (LSID, LSBez, LSKurzBez, GID, LSAktKZ) VALUES "
             "(71, 'Serie Raster', 'SR  ', 901, -1), (72, 'Serie ohne', 'SO', 0, -1), "
             "(73, 'Serie verwaist', 'SV', 902, -1), (74, 'Serie alt', 'SA', 901, 0), "
             "(75, 'Serie Null', 'SN', NULL, -1)");
        // Its length 1500 is the unit that every band length below is a multiple of.
        exec("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, ArtLaenge, ArtAktKZ) VALUES (300, 'LB-1500', 'Band', 1500, -1)");
        exec("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, ArtLaenge, ArtAktKZ) VALUES (301, 'NEST', 'Einspeisung', 60, -1)");
    }

    // Reads the band row of `values` (column list and values) with `rules` into a new band.
    void readBand(const QString& columns, const QString& values, const core::BandRowRules& rules)
    {
        // Clearing the table leaves exactly one band row, so the SELECT below reads the row just
        // written.
        exec(QStringLiteral("DELETE FROM TProjektLichtband"));
        // Series and article are fixed, so every band read here resolves grid 901 and length 1500;
        // only the columns under test vary.
        exec(QStringLiteral("INSERT INTO TProjektLichtband (PID, PLBNr, PLBLBSerie, ArtNr, PLBAktKZ, %1) "
                            "VALUES (1, 4, 'Serie Raster', 'LB-1500', -1, %2)")
                 .arg(columns, values));
        platform::Recordset rs = DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtband"));
        ASSERT_TRUE(RMoveFirst(rs));
        // A fresh band for every read, so nothing left from an earlier read can make an
        // expectation pass.
        band = std::make_unique<TProjektLichtbandSet>();
        core::readBandRow(*DBK, rs, *band, rules);
    }

    // Owned by the fixture and replaced by each readBand call.
    std::unique_ptr<TProjektLichtbandSet> band;
};

TEST_F(BandRows, SeriesWithTheNameOfItsLayoutOrTheCallersFallback)
{
    const struct {
        const char* series;
        bool found;
        int lsid;
        int gid;
        const char* grid;
    } cases[] = {
        {"Serie Raster", true, 71, 901, "Raster 901"},
        {"serie raster", true, 71, 901, "Raster 901"}, // the names compare without case
        {"Serie ohne", true, 72, 0, "Standard"}, // no layout named
        {"Serie Null", true, 75, 0, "Standard"},
        {"Serie verwaist", true, 73, 902, "Standard"}, // its layout is no longer active
        {"Serie alt", false, 0, 0, ""}, // the series is no longer active
        {"Unbekannt", false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        // With the fallback "Standard", a found series without an active grid gets gid 0 and this
        // name, while a series that is not found keeps gid 0 and an empty name.
        const core::SeriesLayout s = core::lookUpSeries(*DBK, QString::fromUtf8(c.series), QStringLiteral("Standard"));
        EXPECT_EQ(s.found, c.found) << c.series;
        EXPECT_EQ(s.lsid, c.lsid) << c.series;
        EXPECT_EQ(s.gid, c.gid) << c.series;
        EXPECT_EQ(s.gridName, QString::fromUtf8(c.grid)) << c.series;
    }
    // Without a fallback argument the short name still comes back trimmed: 'SR  ' reads as "SR".
    EXPECT_EQ(core::lookUpSeries(*DBK, QStringLiteral("Serie Raster")).shortName, QStringLiteral("SR"));
    EXPECT_TRUE(core::lookUpSeries(*DBK, QStringLiteral("Serie ohne")).gridName.isEmpty()) << "no fallback asked for";
    // No lookup shows a dialog, whether it finds the series or not.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BandRows, TheReadersDifferOnlyInTheirRules)
{
    const QString columns = QStringLiteral("PLBAufbauStr, PLBAufbauKurzBezStr, PLBAufbauKurzStr, PLBEinheiten, "
                                           "PLBBlindeinheiten, PLBMaxLBLaenge, PLBAbschlag, PLBNESTStr, PLBNESTArtLaenge");
    // Null units and a Null PLBAbschlag test each reader's Null handling; one blind unit and the
    // maximum length 6 set the band length.
    const QString values = QStringLiteral("'Aufbau', 'V', 'AK', NULL, 1, 6, NULL, 'NEST', 60");

    // The printout: build-up texts, one unit for a Null count.
    readBand(columns, values, {.unitsWhenNull = 1, .buildUpTexts = true});
    EXPECT_EQ(band->VAufbauStr, QStringLiteral("Aufbau"));
    EXPECT_EQ(band->VAufbauKurzBezStr, QStringLiteral("V"));
    EXPECT_EQ(band->VAufbauKurzStr, QStringLiteral("AK"));
    EXPECT_EQ(band->VEinheiten, 1);
    // With a maximum length the blind unit comes on top; the power-feed part is the caller's.
    EXPECT_DOUBLE_EQ(band->VLBLaenge, 3000);
    EXPECT_EQ(band->VNESTArtLaenge, 60);
    EXPECT_TRUE(band->VAbschlag) << "a Null PLBAbschlag keeps the discount";
    EXPECT_EQ(band->VGName, QStringLiteral("Raster 901"));
    EXPECT_EQ(band->VArtLaenge, 1500);

    // The configurator: no build-up texts (it never writes them), its own unit count.
    readBand(columns, values, {.unitsWhenNull = 2, .buildUpTexts = false});
    EXPECT_TRUE(band->VAufbauStr.isEmpty());
    EXPECT_TRUE(band->VAufbauKurzBezStr.isEmpty());
    EXPECT_EQ(band->VEinheiten, 2);
    // The same row with two units for Null: (2 + 1) × 1500 = 4500.
    EXPECT_DOUBLE_EQ(band->VLBLaenge, 4500);

    // A new row without blind units or maximum length: three stored units give 3 × 1500 = 4500,
    // and a stored 0 turns the discount off.
    readBand(QStringLiteral("PLBAbschlag, PLBEinheiten, PLBRefStr"), QStringLiteral("0, 3, 'VLR1 SI 1x5.8'"),
             {.unitsWhenNull = 2, .buildUpTexts = true});
    EXPECT_FALSE(band->VAbschlag);
    EXPECT_EQ(band->VEinheiten, 3);
    EXPECT_DOUBLE_EQ(band->VLBLaenge, 4500);
    // The reference string is split into table, lamp count and watt parts, as these three
    // expectations show.
    EXPECT_EQ(band->VRefTabStr, QStringLiteral("R1"));
    EXPECT_EQ(band->VRefWatLMP, QStringLiteral("1"));
    EXPECT_EQ(band->VRefWatWatt, QStringLiteral("5.")) << "points stay in the watts";
}

// The texts the band takes from its article, customer article, protection class and ballast are
// cut to the capacities of the band's fields, longer catalogue texts included.
TEST_F(BandRows, CatalogueTextsAreCutToTheirFields)
{
    // Seventy digits, longer than every capacity checked below.
    const QString digits = QStringLiteral("1234567890").repeated(7);
    exec(QStringLiteral("UPDATE TArtikel SET ArtEANNr = ? WHERE ArtID = 300"), {platform::Value(digits)});
    // ?1 binds the same digits to both the customer article number and its EAN.
    exec(QStringLiteral(
             "INSERT INTO TArtikelFremd (ArtID, KDID, AFVariantNr, AFNr, AFEANNr, AFAktKZ) VALUES (300, 5, 0, ?1, ?1, -1)"),
         {platform::Value(digits)});
    exec(QStringLiteral("INSERT INTO TSchutzarten (SAID, SABez, SAAktKZ) VALUES (8, ?, -1)"), {platform::Value(digits)});
    exec(QStringLiteral("INSERT INTO TVorschaltgeraet (VGID, VGAuspraegBez, VGAktKZ) VALUES (9, ?, -1)"),
         {platform::Value(digits)});
    // The band links customer 5 with variant 0, protection class 8 and ballast 9, so each long
    // catalogue text lands in one of the band's fields.
    readBand(QStringLiteral("KDIDStr, AFVariantNr, PLBSAIDStr, PLBVGIDStr"), QStringLiteral("'5', 0, '8', '9'"),
             {.unitsWhenNull = 1, .buildUpTexts = false});
    // The cases refer to the band's own fields; the band stays alive until the test ends.
    const struct {
        const char* field;
        const QString& text;
        int capacity;
    } cases[] = {
        {"VArtEANNr", band->VArtEANNr, 13},
        {"VAFNr", band->VAFNr, 50},
        {"VAFEANNr", band->VAFEANNr, 13},
        {"VSABezTitel", band->VSABezTitel, 50},
        {"VVGAuspraegBez", band->VVGAuspraegBez, 30},
    };
    // Each field must hold exactly the first capacity digits, for example 13 for an EAN.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, digits.left(c.capacity)) << c.field;
}

TEST_F(BandRows, LineRowKeepsThePriceTypeOfANullColumnAndTotalsToTheEvenCent)
{
    // Row 7 has quantity 3 at 0.125 and a Null price type; row 8 has quantity 1 at 2 and price
    // type 4.
    exec("INSERT INTO TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr, PLBSLArtNr, PLBSLMengePosition, "
         "PLBSLVKPreis, PLBLPPAID, PLBSLAktKZ) VALUES (1, 7, 'A', 3, 0.125, NULL, -1), (1, 8, 'B', 1, 2, 4, -1)");
    platform::Recordset rs =
        DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtbandStuecklisten ORDER BY PLBSLZeilenNr"));
    ASSERT_TRUE(RMoveFirst(rs));
    TProjektLichtbandStuecklistenSet l;
    // The line's own price type, set beforehand, is what a Null column must leave in place.
    l.VLPPAID = 3;
    l.VLPPAIDStr = QStringLiteral("3");
    core::readBandLineRow(rs, l);
    EXPECT_EQ(l.VZeilenNr, 7);
    EXPECT_EQ(l.VLPPAIDStr, QStringLiteral("3")) << "a Null price type keeps the line's";
    // 3 × 0.125 = 0.375 lies exactly on half a cent and is shown as 0,38.
    EXPECT_EQ(l.VSumme.format(2), QStringLiteral("0,38")) << "0,375 goes to the even cent";
    EXPECT_TRUE(l.VUsed && l.VUpdated);
    // The same line object reads the second row, so its values overwrite the first row's.
    rs.moveNext();
    core::readBandLineRow(rs, l);
    // A non-Null price type replaces the preset 3.
    EXPECT_EQ(l.VLPPAID, 4);
    EXPECT_EQ(l.VSumme.format(2), QStringLiteral("2,00"));
}

// The function types are small whole numbers: a Null, or a value they cannot hold, keeps the
// line's own instead of reading as 0 or being cut to a byte.
TEST_F(BandRows, ASmallNumberColumnKeepsTheFieldForNullAndForAValueBeyondItsRange)
{
    struct Case {
        const char* stored;
        int expected;
    };
    // 0 to 255 are read as stored; Null, 256, 300, -1 and a text keep the preset 5.
    const Case cases[] = {{"7", 7}, {"0", 0}, {"255", 255}, {"NULL", 5}, {"256", 5}, {"300", 5}, {"-1", 5}, {"'x'", 5}};
    int nr = 0;
    // Each case becomes a row numbered 1, 2, … in case order, which the ORDER BY below reproduces.
    for (const Case& c : cases)
        exec(QStringLiteral("INSERT INTO TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr, PLBSLArtNr, "
                            "PLBSLFunktionsTyp1, PLBSLFunktionsTyp2, PLBSLAktKZ) VALUES (1, %1, 'A', %2, %2, -1)")
                 .arg(++nr)
                 .arg(QLatin1String(c.stored)));
    platform::Recordset rs =
        DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtbandStuecklisten ORDER BY PLBSLZeilenNr"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_FALSE(rs.eof());
        TProjektLichtbandStuecklistenSet l;
        // 5 differs from every value that is read through, so a kept field is told apart from a
        // read one.
        l.VSLFunktionsTyp1 = 5;
        l.VSLFunktionsTyp2 = 5;
        core::readBandLineRow(rs, l);
        EXPECT_EQ(int(l.VSLFunktionsTyp1), c.expected);
        EXPECT_EQ(int(l.VSLFunktionsTyp2), c.expected);
        rs.moveNext();
    }
}

} // namespace

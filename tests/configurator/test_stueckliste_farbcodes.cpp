// The colour a part chosen through a selection matrix is asked with, for every line type. The
// rail row of example A is pointed at a matrix "FARB" whose only column is the colour, one part
// per colour; the band's reflector, inner reflector, louvre, rail and end caps each have their
// own colour, so each line type names its own part. The line type of the rail row's definition
// is changed case by case.
#include "stueckliste_fixture.h"

#include <string>

using testsupport::StuecklisteFixture;

namespace {

class StuecklisteFarbcodes : public StuecklisteFixture {
protected:
    // The matrix "FARB" on the colour characteristic: one row per code, row 1 for a value no
    // band colour has (what an empty code finds: every row matches, the first answers).
    void addColourMatrix()
    {
        const char* codes[] = {"OHNE", "RE", "IR", "RA", "TSI", "TSTG", "ED", "SI", "NSI", "STG"};
        DBK->execute(QStringLiteral("INSERT INTO TAuswahlMatrixKopf (AMKID, AMKBez, AMKTyp, AMKTxt, AMKSP, AMKAnzZeil, "
                                    "AMKAktKZ) VALUES (90, 'FARB', 1, 'Teil nach Farbe', 1, %1, -1)")
                         .arg(int(std::size(codes))));
        DBK->execute(QStringLiteral("INSERT INTO TAuswahlMatrixSpalten (AMSID, AMKID, MID, AMSNr, AMSTyp, AMSAktKZ) "
                                    "VALUES (900, 90, (SELECT MID FROM TMerkmal WHERE MBez='FARBL'), 1, 0, -1)"));
        int row = 0;
        for (const char* c : codes) {
            ++row;
            const QString code = QString::fromUtf8(c);
            DBK->execute(QStringLiteral("INSERT INTO TAuspraegung (AID, ABez, ASonder, AAktKZ) SELECT ?, ?, 0, -1 "
                                        "WHERE NOT EXISTS (SELECT 1 FROM TAuspraegung WHERE ABez=?)"),
                         {900 + row, code, code});
            DBK->execute(QStringLiteral("INSERT INTO TAuswahlMatrixSpaltenWert (AMSWID, AMSID, AMSWZNr, AID, AMSWDatum, "
                                        "AMSWAktKZ) VALUES (?, 900, ?, (SELECT AID FROM TAuspraegung WHERE ABez=?), 0, -1)"),
                         {9000 + row, row, code});
            DBK->execute(QStringLiteral("INSERT INTO TAuswahlMatrixWert (AMWID, AMKID, AMWZNr, AMWWert, AMWAktKZ) "
                                        "VALUES (?, 90, ?, ?, -1)"),
                         {9000 + row, row, QStringLiteral("FARB-") + code});
            DBK->execute(QStringLiteral("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, TypID, ArtMngEhtID, ArtAnzeigen, "
                                        "ArtKBEE, ArtAktKZ) VALUES (?, ?, ?, 5, 1, -1, 0, -1)"),
                         {900 + row, QStringLiteral("FARB-") + code, QStringLiteral("Teil ") + code});
        }
        // The rail row of the band's parts list and its definition ask that matrix.
        DBK->execute(QStringLiteral("UPDATE TStueckliste SET SLFunktion1='FARB' WHERE SLArtID_Top=4 AND SLLfdNr=20"));
        DBK->execute(QStringLiteral("UPDATE TStuecklistenDefinitionPos SET SLFunktion1='FARB' WHERE SLFunktion1='TS1' "
                                    "AND SLDKID IN (SELECT SLDKID FROM TStuecklistenDefinitionKopf WHERE GID=61)"));
    }

    // The definition of the rail row given that line type, read again as the start-up reads it.
    void railRowIs(const QString& lineType)
    {
        DBK->execute(QStringLiteral("UPDATE TStuecklistenTypen SET SLTBez=? WHERE SLTID=2"), {lineType});
        deleteAllPartsListDefinitions();
        Read_StuecklistenDefinitionSet();
    }
};

TEST_F(StuecklisteFarbcodes, EveryLineTypeAsksTheMatrixWithItsColour)
{
    addColourMatrix();
    TProjektLichtbandSet& band = buildA();
    ASSERT_EQ(line(2)->VArtNr, QStringLiteral("FARB-SI")) << "example A's silver rail";
    // Each colour with blanks behind it, as the fixed-width columns keep them.
    band.VRefFarbKurzBez = QStringLiteral("RE  ");
    band.VIRefFarbKurzBez = QStringLiteral("IR  ");
    band.VRastFarbKurzBez = QStringLiteral("RA  ");
    band.VEnddeckelFarbKurzBez = QStringLiteral("ED  ");
    band.VBlindEhtStr = QStringLiteral("BLE1500"); // a blind unit chosen: its line is built

    struct Case {
        const char* lineType;
        bool specialSeries;
        const char* rail;
        const char* artNr;
    };
    const Case cases[] = {
        {"Reflektor", false, "TSI", "FARB-RE"},
        {"Reflektor Verbinder", false, "TSI", "FARB-RE"},
        {"Innenreflektor", false, "TSI", "FARB-IR"},
        {"Raster", false, "TSI", "FARB-RA"},
        {"Tragschiene", false, "TSI", "FARB-TSI"},
        {"Geräteträger", false, "TSI", "FARB-TSI"},
        {"Netzeinspeisteil1", true, "TSI", "FARB-TSI"},
        {"Netzeinspeisteil1", false, "TSI", "FARB-OHNE"}, // outside the special series: no colour
        {"Reflektor Enddeckel", false, "TSI", "FARB-ED"},
        {"Reflektor Enddeckel1", false, "TSI", "FARB-ED"},
        {"Reflektor Enddeckel2", false, "TSI", "FARB-ED"},
        {"Geräteträger Enddeckel", false, "TSI", "FARB-ED"},
        {"Stirnteil Geräteträger", false, "TSI", "FARB-ED"},
        {"Geräteabdeckung", false, "TSI", "FARB-TSTG"}, // "SI" in the rail colour becomes "STG"
        {"Geräteabdeckung", false, "SI", "FARB-STG"},
        {"Blindeinheiten", false, "TSI", "FARB-NSI"}, // "SI" only for the rail colour "SI" itself
        {"Blindeinheiten", false, "SI", "FARB-SI"},
        {"Enddeckel", false, "TSI", "FARB-OHNE"}, // any other line type: no colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lineType) + (c.specialSeries ? " (special series)" : "") + ", rail " + c.rail);
        railRowIs(QString::fromUtf8(c.lineType));
        VMerkDaten.VLeuchtenserieBez = c.specialSeries ? QStringLiteral("VOMAR PRUX") : QStringLiteral("VOMAR 1500");
        band.VFarbTragKurzBez = QString::fromUtf8(c.rail) + QStringLiteral(" ");
        rebuild();
        ASSERT_NE(line(2), nullptr);
        EXPECT_EQ(line(2)->VSLTBez, QString::fromUtf8(c.lineType));
        EXPECT_EQ(line(2)->VArtNr.toStdString(), c.artNr);
    }
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(dialogs.shown.empty()); // every colour is a known characteristic value
}

} // namespace

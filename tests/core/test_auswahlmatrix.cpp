// Selection matrices: the band's values per characteristic code, the determination of result
// values, loading and row marking, the characteristic values.
#include "catalogue_fixture.h"
#include "core/auswahlmatrix.h"
#include "core/lichtband.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

const QString kLangerTitel = QStringLiteral("Schutzart IP65 staubdicht und strahlwassergeschützt");

// Matrix "Vomar-Farbe" with the columns LBTYP and FARBL:
//   row 1: VOM / WS -> A-1          row 2: VOM / SI -> A-2a, A-2b, A-2c (inactive value)
//   row 3: ALP / WS -> B-1          row 4: VOM / SW, inactive cells -> D-1
// and a band of series VOM.
class MatrixTest : public testsupport::CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        const char* codes[] = {"LBTYP", "FARBL", "SA", "BLEHT", "WATT"};
        for (int i = 0; i < 5; ++i)
            exec("INSERT INTO TMerkmal (MID, MBez, MTyp) VALUES (?, ?, 1)", {i + 1, codes[i]});
        const QString values[] = {"VOM", "ALP", "WS", "SI", "SW", "ZZZ", kLangerTitel, "58 W"};
        for (int i = 0; i < 8; ++i)
            exec("INSERT INTO TAuspraegung (AID, ABez, ATxt, AGrp, AKurzB) VALUES (?, ?, 'Text', '  G  ', 'k')",
                 {i + 10, values[i]});
        exec("INSERT INTO TAuswahlMatrixKopf (AMKID, AMKBez, AMKTyp, AMKTxt, AMKKurzB, AMKGrp, AMKGME, AMKSP, AMKAnzZeil) "
             "VALUES (1, 'Vomar-Farbe', 2, 'Farben  ', NULL, 'Gruppe', 'St', NULL, 4)");
        exec("INSERT INTO TAuswahlMatrixSpalten (AMSID, AMKID, MID, AMSNr, AMSTyp) VALUES (11, 1, 1, 1, 0)");
        exec("INSERT INTO TAuswahlMatrixSpalten (AMSID, AMKID, MID, AMSNr, AMSTyp) VALUES (12, 1, 2, 2, 0)");
        const int cells[][4] = {{1, 10, 12, -1}, {2, 10, 13, -1}, {3, 11, 12, -1}, {4, 10, 14, 0}};
        for (const auto& c : cells) {
            exec("INSERT INTO TAuswahlMatrixSpaltenWert (AMSID, AMSWZNr, AID, AMSWAktKZ) VALUES (11, ?, ?, ?)",
                 {c[0], c[1], c[3]});
            exec("INSERT INTO TAuswahlMatrixSpaltenWert (AMSID, AMSWZNr, AID, AMSWAktKZ) VALUES (12, ?, ?, ?)",
                 {c[0], c[2], c[3]});
        }
        value(1, 1, "A-1");
        value(1, 2, "A-2a");
        value(1, 2, "A-2b");
        value(1, 2, "A-2c", 0);
        value(1, 3, "B-1");
        value(1, 4, "D-1");
        Read_Auspraegung();
        Init_ProjektLichtbandSet();
        ASSERT_TRUE(Crt_PLBItem(true));
        ActPLB->VLBSerieKurz = QStringLiteral("VOM  ");
    }
    void TearDown() override
    {
        Del_AuswahlMatrix();
        deleteAllCharacteristics();
        deleteAllBands();
        Init_VArtNrArr();
        CatalogueTest::TearDown();
    }
    void value(int matrix, int row, const char* text, int active = -1)
    {
        exec("INSERT INTO TAuswahlMatrixWert (AMKID, AMWZNr, AMWWert, AMWAktKZ) VALUES (?, ?, ?, ?)",
             {matrix, row, text, active});
    }
    // A matrix of its own with the given column codes (MIDs of the codes above).
    void matrix(int id, const QString& name, const std::vector<int>& mids)
    {
        exec("INSERT INTO TAuswahlMatrixKopf (AMKID, AMKBez) VALUES (?, ?)", {id, name});
        int nr = 0;
        for (int mid : mids)
            exec("INSERT INTO TAuswahlMatrixSpalten (AMKID, MID, AMSNr) VALUES (?, ?, ?)", {id, mid, ++nr});
    }
    QStringList results() const
    {
        QStringList r;
        for (int n = 1; n <= VArtNrAnz; ++n)
            r << VArtNrArr[n];
        return r;
    }
};

TEST_F(MatrixTest, BandValuePerCharacteristicCode)
{
    TProjektLichtbandSet& b = *ActPLB;
    b.VWatLMP = QStringLiteral("2 ");
    b.VWatWatt = QStringLiteral("58");
    b.VRefTabStr = QStringLiteral("RS");
    b.VRefWatLMP = QStringLiteral("?");
    b.VRefWatWatt = QStringLiteral("??");
    b.VIRefTabStr = QStringLiteral("IR");
    b.VIRefWatLMP = QStringLiteral("1");
    b.VIRefWatWatt = QStringLiteral("36");
    b.VRastTabStr = QStringLiteral("RA");
    b.VRastWatLMP = QStringLiteral("3");
    b.VRastWatWatt = QString();
    b.VVGAuspraegBez = QStringLiteral("evg-dimmbar für ");
    b.VFarbTragKurzBez = QStringLiteral("WS ");
    b.VVDKurzBez2 = QStringLiteral("5L ");
    b.VEinheiten = 12;
    b.VMaxLBEinheiten = 7;
    b.VBlindeinheiten = 3;
    b.VSABezTitel = QStringLiteral("  IP20  ");
    b.VBlindEhtStr = QStringLiteral("Blindeinheit 1500  ");
    VMerkDaten.DKein = QStringLiteral("kein");

    struct Case {
        const char* code;
        const char* function;
        bool withKein;
        const char* expected;
    };
    const Case cases[] = {
        {"LBTYP", "", false, "VOM"},
        {"LMP", "X", false, "2"}, // the band's own wattage record
        {"ALGT", "IR", false, "1"}, // inner reflector
        {"LMP", "RV", false, ""}, // reflector: "?" counts as empty
        {"LMP", "RS", false, ""},
        {"LMP", "RA", false, "3"}, // louvre
        {"WATT", "X", false, "58 W"},
        {"WATT", "RE", false, ""}, // "?? W" counts as empty
        {"WATT", "IR", false, "36 W"},
        {"WATT", "RA", false, ""}, // no wattage: no " W" either
        {"VORG", "", false, "EVG-DIMMBAR FÜR"},
        {"FARBT", "", false, "WS"},
        {"FARBL", "", false, "si "}, // the caller's colour unchanged
        {"FARBA", "", false, "si "},
        {"FARBD", "", false, "si "},
        {"VERDR", "", false, "5L"},
        {"LBL   ", "", false, "000000012000000"}, // no maximum length: the units
        {"AOREF", "", false, "000000003000000"},
        {"SA", "", false, "IP20"},
        {"BLEHT", "", false, "Blindeinheit 1500"},
        {"MOREF", "", true, "Blindeinheit 1500"},
        {"UNBEKANNT", "", false, nullptr},
        {"", "", false, nullptr},
        {"lbtyp", "", false, nullptr}, // codes are compared exactly
    };
    for (const Case& c : cases) {
        QString value = QStringLiteral("left over");
        const bool ok = Merkmaldaten_zuordnen(QString::fromLatin1(c.code), QString::fromLatin1(c.function), c.withKein,
                                              QStringLiteral("si "), value);
        const std::string label = std::string(c.code) + "/" + c.function;
        EXPECT_EQ(ok, c.expected != nullptr) << label;
        EXPECT_EQ(value, c.expected ? QString::fromUtf8(c.expected) : QString()) << label;
    }

    QString value;
    b.VMaxLBLaenge = 9.5; // with a maximum length the units that fit count
    ASSERT_TRUE(Merkmaldaten_zuordnen(QStringLiteral("LBL"), QString(), false, QString(), value));
    EXPECT_EQ(value, QStringLiteral("000000007000000"));
    b.VMaxLBEinheiten = 0;
    ASSERT_TRUE(Merkmaldaten_zuordnen(QStringLiteral("LBL"), QString(), false, QString(), value));
    EXPECT_EQ(value, QStringLiteral("000000012000000"));

    // the blind unit equal to the none word only with Mit_Auspraegung_KEIN, and upper-cased
    b.VBlindEhtStr = QStringLiteral("Kein ");
    EXPECT_FALSE(Merkmaldaten_zuordnen(QStringLiteral("BLEHT"), QString(), false, QString(), value));
    ASSERT_TRUE(Merkmaldaten_zuordnen(QStringLiteral("MOREF"), QString(), true, QString(), value));
    EXPECT_EQ(value, QStringLiteral("KEIN"));
    b.VBlindEhtStr.clear();
    EXPECT_FALSE(Merkmaldaten_zuordnen(QStringLiteral("BLEHT"), QString(), true, QString(), value));

    Del_PLBItem(ActPLB);
    EXPECT_FALSE(Merkmaldaten_zuordnen(QStringLiteral("LBTYP"), QString(), false, QString(), value));
    VMerkDaten = TMerkDatenSet{};
}

TEST_F(MatrixTest, DeterminationOnTheSmallMatrix)
{
    // the series set, the colour open: every active row of the series, in row order, inactive
    // result values included
    ASSERT_TRUE(Ermittle_Artikel_aus_AuswahlMatrix(QStringLiteral("Vomar-Farbe  "), QString()));
    EXPECT_EQ(results(), QStringList({"A-1", "A-2a", "A-2b", "A-2c"}));
    // an exact colour narrows it
    ASSERT_TRUE(Ermittle_Artikel_aus_AuswahlMatrix(QStringLiteral("Vomar-Farbe"), QStringLiteral("SI")));
    EXPECT_EQ(results(), QStringList({"A-2a", "A-2b", "A-2c"}));
    EXPECT_TRUE(dialogs.shown.empty());
    // the name is found in any letter case, the value only exactly
    ASSERT_TRUE(Ermittle_Artikel_aus_AuswahlMatrix(QStringLiteral("VOMAR-FARBE"), QStringLiteral("WS")));
    EXPECT_EQ(results(), QStringList({"A-1"}));

    // a value that is no characteristic value: one box, the column stays open
    ASSERT_TRUE(Ermittle_Artikel_aus_AuswahlMatrix(QStringLiteral("Vomar-Farbe"), QStringLiteral("ws")));
    EXPECT_EQ(results(), QStringList({"A-1", "A-2a", "A-2b", "A-2c"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" Fehlermeldung "));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Die Ausprägung \"ws\" konnte nicht gefunden werden!  "
                                                    "Bitte setzen Sie sich mit Halvex in Verbindung!"));

    // no match empties the previous result
    ActPLB->VLBSerieKurz = QStringLiteral("ZZZ");
    EXPECT_FALSE(Ermittle_Artikel_aus_AuswahlMatrix(QStringLiteral("Vomar-Farbe"), QString()));
    EXPECT_EQ(VArtNrAnz, 0);
    EXPECT_TRUE(VArtNrArr[1].isEmpty());

    // an unknown matrix or an empty name finds nothing
    ActPLB->VLBSerieKurz = QStringLiteral("ALP");
    ASSERT_TRUE(Ermittle_Artikel_aus_AuswahlMatrix(QStringLiteral("Vomar-Farbe"), QString()));
    EXPECT_EQ(results(), QStringList({"B-1"}));
    EXPECT_FALSE(Ermittle_Artikel_aus_AuswahlMatrix(QStringLiteral("gibt es nicht"), QString()));
    EXPECT_EQ(VArtNrAnz, 0);
    EXPECT_FALSE(Ermittle_Artikel_aus_AuswahlMatrix(QStringLiteral("   "), QString()));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(MatrixTest, LongValuesMatchInFullAndColumnsWithoutAValueDoNotTakePart)
{
    // a protection-class title longer than 20 characters still matches its value
    matrix(2, QStringLiteral("Schutzart"), {3, 4});
    exec("INSERT INTO TAuswahlMatrixSpaltenWert (AMSID, AMSWZNr, AID) "
         "SELECT AMSID, 1, 16 FROM TAuswahlMatrixSpalten WHERE AMKID = 2 AND MID = 3");
    exec("INSERT INTO TAuswahlMatrixSpaltenWert (AMSID, AMSWZNr, AID) "
         "SELECT AMSID, 2, 12 FROM TAuswahlMatrixSpalten WHERE AMKID = 2 AND MID = 3");
    value(2, 1, "SA-lang");
    value(2, 2, "SA-WS");
    ActPLB->VSABezTitel = kLangerTitel;
    // no blind unit: the BLEHT column takes no part
    ASSERT_TRUE(Ermittle_Artikel_aus_AuswahlMatrix(QStringLiteral("Schutzart"), QString()));
    EXPECT_EQ(results(), QStringList({"SA-lang"}));
    EXPECT_TRUE(dialogs.shown.empty());

    // a matrix of which no column takes part gives nothing, without a query and without a box
    matrix(3, QStringLiteral("Nur Blindeinheit"), {4});
    countStatements();
    EXPECT_FALSE(Ermittle_Artikel_aus_AuswahlMatrix(QStringLiteral("Nur Blindeinheit"), QString()));
    EXPECT_EQ(statements(), 1) << "only the column query";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MatrixTest, ManyColumnsAndManyValues)
{
    // 30 open colour columns: aliases past "z" still make a valid statement
    matrix(4, QStringLiteral("Breit"), std::vector<int>(30, 2));
    exec("INSERT INTO TAuswahlMatrixSpaltenWert (AMSID, AMSWZNr, AID) "
         "SELECT AMSID, 1, 12 FROM TAuswahlMatrixSpalten WHERE AMKID = 4");
    // 120 result values in one row: no cap
    for (int i = 1; i <= 120; ++i)
        exec("INSERT INTO TAuswahlMatrixWert (AMKID, AMWZNr, AMWWert) VALUES (4, 1, ?)",
             {QStringLiteral("W%1").arg(i, 3, 10, QChar(u'0'))});
    ASSERT_TRUE(Ermittle_Artikel_aus_AuswahlMatrix(QStringLiteral("Breit"), QString()));
    ASSERT_EQ(VArtNrAnz, 120);
    EXPECT_EQ(VArtNrArr[1], QStringLiteral("W001"));
    EXPECT_EQ(VArtNrArr[120], QStringLiteral("W120"));
    EXPECT_TRUE(VArtNrArr[121].isEmpty());
    EXPECT_TRUE(VArtNrArr[0].isEmpty());
}

TEST_F(MatrixTest, LoadingResettingAndMarkingRows)
{
    Read_TAuswahlMatrixSpaltenWert(QStringLiteral("Vomar-Farbe  "), true);
    EXPECT_EQ(AMKS.WAMKIDStr, QStringLiteral("1"));
    EXPECT_EQ(AMKS.WAMKBez, QStringLiteral("Vomar-Farbe"));
    EXPECT_EQ(AMKS.WAMKTxt, QStringLiteral("Farben"));
    EXPECT_TRUE(AMKS.WAMKKurzB.isEmpty());
    EXPECT_EQ(AMKS.WAMKSp, 0);
    EXPECT_EQ(AMKS.WAMKAnzZeil, 4);
    ASSERT_EQ(core::matrixColumns().count(), 2u);
    EXPECT_EQ(FirstAMS->WMBez, QStringLiteral("LBTYP"));
    EXPECT_EQ(LastAMS->WMBez, QStringLiteral("FARBL"));
    EXPECT_EQ(core::matrixCells(*FirstAMS).count(), 3u) << "inactive cells are not loaded";
    const TAuswahlMatrixSpaltenWertSet& cell = *FirstAMS->FirstAMSWS;
    EXPECT_EQ(cell.WABez, QStringLiteral("VOM"));
    EXPECT_EQ(cell.WAGrp, QStringLiteral("G"));
    EXPECT_TRUE(cell.Used);
    QStringList values;
    for (const auto& v : core::matrixValues())
        values << v.WAMWWert;
    EXPECT_EQ(values, QStringList({"A-1", "A-2a", "A-2b", "B-1", "D-1"}));

    Deaktiviere_Zeile(2);
    for (auto& column : core::matrixColumns())
        for (const auto& c : core::matrixCells(column))
            EXPECT_EQ(c.Used, c.WAMSWZNr != 2) << c.WAMSWZNr;
    for (const auto& v : core::matrixValues())
        EXPECT_EQ(v.Used, v.WAMWZNr != 2) << v.WAMWWert.toStdString();

    // the loaded matrix again: the flags are reset and nothing is read
    countStatements();
    Read_TAuswahlMatrixSpaltenWert(QStringLiteral("Vomar-Farbe"), true);
    EXPECT_EQ(statements(), 0);
    for (auto& column : core::matrixColumns())
        for (const auto& c : core::matrixCells(column))
            EXPECT_TRUE(c.Used);
    for (const auto& v : core::matrixValues())
        EXPECT_TRUE(v.Used);

    // a loaded matrix whose first column lost its cells is read again without doubling the others
    core::matrixCells(*FirstAMS).clear();
    Read_TAuswahlMatrixSpaltenWert(QStringLiteral("Vomar-Farbe"), false);
    EXPECT_EQ(core::matrixCells(*FirstAMS).count(), 3u);
    EXPECT_EQ(core::matrixCells(*LastAMS).count(), 3u);

    // an unknown name empties head and columns
    Read_TAuswahlMatrixSpaltenWert(QStringLiteral("gibt es nicht"), true);
    EXPECT_TRUE(AMKS.WAMKIDStr.isEmpty());
    EXPECT_TRUE(AMKS.WAMKBez.isEmpty());
    EXPECT_EQ(FirstAMS, nullptr);
    EXPECT_EQ(AMKS.FirstAMWS, nullptr);
}

TEST_F(MatrixTest, ALongerNameNeverReusesTheLoadedMatrix)
{
    const QString name20 = QStringLiteral("Farbe Tragschiene AB");
    matrix(5, name20, {1});
    matrix(6, name20 + QStringLiteral("C"), {1, 2});
    Read_TAuswahlMatrixSpaltenWert(name20 + QStringLiteral("C"), true);
    EXPECT_EQ(core::matrixColumns().count(), 2u);
    Read_TAuswahlMatrixSpaltenWert(name20, true);
    EXPECT_EQ(AMKS.WAMKID, 5);
    EXPECT_EQ(core::matrixColumns().count(), 1u);
}

TEST_F(MatrixTest, CharacteristicValuesAreComparedExactly)
{
    EXPECT_EQ(Lese_AIDStrByBez(QStringLiteral("SI  ")), QStringLiteral("13"));
    ASSERT_NE(ActAS, nullptr);
    EXPECT_EQ(ActAS->VAID, 13);
    EXPECT_EQ(Lese_AIDStrByBez(QStringLiteral("si")), QString());
    EXPECT_EQ(ActAS, nullptr);
    EXPECT_EQ(Lese_AIDStrByBez(QString()), QString());
    EXPECT_EQ(Lese_AIDStrByBez(kLangerTitel), QStringLiteral("16"));
    // inactive values are not loaded
    exec("INSERT INTO TAuspraegung (AID, ABez, AAktKZ) VALUES (99, 'ALT', 0)");
    deleteAllCharacteristics();
    Read_Auspraegung();
    EXPECT_EQ(Lese_AIDStrByBez(QStringLiteral("ALT")), QString());
    EXPECT_EQ(core::characteristicValues().count(), 8u);
}

} // namespace

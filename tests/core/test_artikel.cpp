// The catalogue article reader: finding by id and number, the full and the short read, the
// customer article, validity texts.
#include "catalogue_fixture.h"
#include "core/artikel.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

// One article, 100, has its keys pointing at one row in each lookup table. Alongside it are an
// inactive article 101, an article 102 whose picture has no picture kind, and three
// customer-article rows for 100.
class ArtikelTest : public testsupport::CatalogueTest {
protected:
    void SetUp() override
    {
        // The base SetUp opens the database and sets the maker's customer globals, which the
        // inserts and reads below depend on.
        CatalogueTest::SetUp();
        exec("INSERT INTO TSchutzartenListenTitel (SALTID, SALTBez, SALID) VALUES (4, 'IP20 Liste', 9)");
        exec("INSERT INTO TWattage (WatID, WatBez, WatLMP, WatWatt) VALUES (5, '1x58 W', '1', '58')");
        // The trailing blanks in VGAuspraegBez let the full read show that text fields come back
        // trimmed.
        exec("INSERT INTO TVorschaltgeraet (VGID, VGBez, VGArtNrBez, VGAuspraegBez) "
             "VALUES (6, 'EVG', 'E', 'evg dimmbar   ')");
        exec("INSERT INTO TArtikelArten (TypID, TypNr, TypName1) VALUES (7, 'LB', 'Lichtband')");
        exec("INSERT INTO TLeuchtenserieKombKopf (LSKKID, LSKKBez, LSKKKurzBez) VALUES (8, 'Vomar Kopf', 'VK')");
        exec("INSERT INTO TLeuchtmittel (LMID, LMBez) VALUES (9, 'T26')");
        exec("INSERT INTO TFarben (FarbID, FarbKurzBez, FarbName1, FarbName2) VALUES (10, 'WS', 'weiß', 'RAL 9016')");
        exec("INSERT INTO TBildart (BAID, BABez, BAFileExt, BADataCode) VALUES (11, 'JPEG', 'jpg', 'J')");
        exec("INSERT INTO TBilder (BildID, BildBez, BildName, BAID) VALUES (12, 'VOMAR', '..\\BMP\\v.jpg', 11)");
        // Picture 13 points at picture kind 0, which has no row.
        exec("INSERT INTO TBilder (BildID, BildBez, BildName, BAID) VALUES (13, 'OHNE ART', 'x.bmp', 0)");
        exec("INSERT INTO TMNGEHT (MNGEHTID, MNGEHT) VALUES (14, 'Stück')");
        // ArtAnzeigen and ArtAktKZ hold -1 and ArtKBEE holds 0, which the reads turn into flags.
        // ArtGueltigBis is NULL, so its text falls back to the open end.
        exec("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, ArtName2, ArtName3, SALTID, WatID, VGID, TypID, "
             "LSKKID, LMID, FarbID, BildID, LSID, ArtLaenge, ArtBreite, ArtHoehe, ArtGew, ArtMngEhtID, "
             "ArtEANNr, ArtStatus, ArtGueltigAb, ArtGueltigBis, ArtAnzeigen, ArtKBEE, ArtAktKZ) "
             "VALUES (100, 'VO-1500-58', 'Vomar 1500', 'Name 2', 'Name 3', 4, 5, 6, 7, 8, 9, 10, 12, 0, "
             "1500, 60, 80, 2.5, 14, '4012345678901', 'A', 45444, NULL, -1, 0, -1)");
        // ArtAktKZ 0 makes article 101 inactive, so neither lookup finds it.
        exec("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, BildID, ArtAktKZ) VALUES (101, 'ALT-1', 'alt', 13, 0)");
        // Article 102 sets no ArtAktKZ and is still found by the reads below.
        exec("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, BildID) VALUES (102, 'OHNE-ART', 'ohne', 13)");
        // customer articles: the maker's plain and variant-1 rows, another customer's row
        exec("INSERT INTO TArtikelFremd (AFID, ArtID, KDID, AFVariantNr, AFNr, AFName1, AFName2, AFName3, AFEANNr) "
             "VALUES (200, 100, 1, 0, 'H-100', 'Lichtband', 'VOMAR|1500|58', 'n3', '111')");
        exec("INSERT INTO TArtikelFremd (AFID, ArtID, KDID, AFVariantNr, AFNr, AFName1) "
             "VALUES (201, 100, 1, 1, 'H-100-1', 'Variante 1')");
        exec("INSERT INTO TArtikelFremd (AFID, ArtID, KDID, AFVariantNr, AFNr, AFName1) "
             "VALUES (202, 100, 3, 0, 'MUE-7', 'beim Kunden')");
    }
};

TEST_F(ArtikelTest, NothingToLookForGivesFalseWithoutTheDatabaseAndTheDefaultValidity)
{
    // Counting starts here so the test can show that empty input makes no query at all.
    countStatements();
    // A value left in the global record shows that even a call with nothing to look for clears it
    // and sets the default validity texts.
    VArtikel.VArtNr = QStringLiteral("left over");
    EXPECT_FALSE(Lese_ArtikelByID(0, 0, 0, false));
    EXPECT_FALSE(Lese_ArtikelByNr(QString(), 0, 0, false));
    // A number of only blanks counts as empty, because trailing blanks are dropped.
    EXPECT_FALSE(Lese_ArtikelByNr(QStringLiteral("   "), 0, 0, true));
    EXPECT_EQ(statements(), 0);
    EXPECT_TRUE(VArtikel.VArtNr.isEmpty());
    EXPECT_EQ(VArtikel.VArtGueltigAbStrYMD, QStringLiteral("18991230"));
    EXPECT_EQ(VArtikel.VArtGueltigBisStrYMD, QStringLiteral("99991231"));
    EXPECT_EQ(VArtikel.VArtGueltigAbStrDMY, QStringLiteral("30.12.1899"));
    EXPECT_EQ(VArtikel.VArtGueltigBisStrDMY, QStringLiteral("31.12.9999"));
}

TEST_F(ArtikelTest, FindsByNumberWithTrailingBlanksAndInAnyLetterCaseButNotInactive)
{
    // Trailing blanks are dropped, and the number is matched without regard to letter case.
    EXPECT_TRUE(Lese_ArtikelByNr(QStringLiteral("VO-1500-58   "), 0, 0, true));
    EXPECT_EQ(VArtikel.VArtID, 100);
    EXPECT_TRUE(Lese_ArtikelByNr(QStringLiteral("vo-1500-58"), 0, 0, true));
    EXPECT_EQ(VArtikel.VArtIDStr, QStringLiteral("100"));
    EXPECT_FALSE(Lese_ArtikelByNr(QStringLiteral("ALT-1"), 0, 0, false));
    // Article 101 is inactive, so its id does not find it either, and the failed read leaves the
    // record cleared.
    EXPECT_FALSE(Lese_ArtikelByID(101, 0, 0, false));
    EXPECT_TRUE(VArtikel.VArtNr.isEmpty()) << "a failed read leaves the record cleared";
    EXPECT_FALSE(Lese_ArtikelByID(999, 0, 0, false));
}

TEST_F(ArtikelTest, FullReadFillsTheNamesBehindTheKeysAndTheShortReadLeavesThemEmpty)
{
    ASSERT_TRUE(Lese_ArtikelByID(100, 0, 0, false));
    // The global record is copied after each read because every call overwrites VArtikel.
    const TArtikelSet full = VArtikel;
    ASSERT_TRUE(Lese_ArtikelByID(100, 0, 0, true));
    const TArtikelSet kurz = VArtikel;

    // Each row pairs a QString member pointer with its expected full and short values, so one loop
    // checks both reads.
    struct Field {
        const char* name;
        QString TArtikelSet::*member;
        const char* full;
        const char* kurz;
    };
// F(m) expands to the field's name as a string and its member pointer, which fill the first two
// members of Field.
#define F(m) #m, &TArtikelSet::m
    // The weight 2.5 appears as 2,5 in its text field. In the short read every field taken from a
    // lookup table stays empty.
    const Field fields[] = {
        // full read only
        {F(VSALTBez), "IP20 Liste", ""},
        {F(VSALIDStr), "9", ""},
        {F(VSALTIDStr), "4", ""},
        {F(VWatBez), "1x58 W", ""},
        {F(VWatLMP), "1", ""},
        {F(VWatWatt), "58", ""},
        {F(VVGArtNrBez), "E", ""},
        {F(VVGBez), "EVG", ""},
        {F(VVGAuspraegBez), "evg dimmbar", ""},
        {F(VTypNr), "LB", ""},
        {F(VTypName1), "Lichtband", ""},
        {F(VLSKKBez), "Vomar Kopf", ""},
        {F(VLSKKKurzBez), "VK", ""},
        {F(VLMBez), "T26", ""},
        {F(VFarbName1), "weiß", ""},
        {F(VFarbName2), "RAL 9016", ""},
        {F(VBildBez), "VOMAR", ""},
        {F(VBildName), "..\\BMP\\v.jpg", ""},
        {F(VBAIDStr), "11", ""},
        {F(VBABez), "JPEG", ""},
        {F(VBAFileExt), "jpg", ""},
        {F(VBADataCode), "J", ""},
        {F(VArtGewStr), "2,5", ""},
        {F(VArtMngEhtIDStr), "14", ""},
        {F(VMNGEHT), "Stück", ""},
        // both reads
        {F(VArtNr), "VO-1500-58", "VO-1500-58"},
        {F(VArtName2), "Name 2", "Name 2"},
        {F(VArtLaengeStr), "1500", "1500"},
        {F(VArtBreiteStr), "60", "60"},
        {F(VArtHoeheStr), "80", "80"},
        {F(VArtEANNr), "4012345678901", "4012345678901"},
        {F(VArtStatus), "A", "A"},
        {F(VArtGueltigAbStrYMD), "20240601", "20240601"},
        {F(VArtGueltigAbStrDMY), "01.06.2024", "01.06.2024"},
        {F(VArtGueltigBisStrYMD), "99991231", "99991231"},
        {F(VAFNr), "H-100", "H-100"},
        {F(VAFName2), "VOMAR|1500|58", "VOMAR|1500|58"},
    };
#undef F
    for (const Field& f : fields) {
        EXPECT_EQ(full.*f.member, QString::fromUtf8(f.full)) << f.name << " (full read)";
        EXPECT_EQ(kurz.*f.member, QString::fromUtf8(f.kurz)) << f.name << " (short read)";
    }
    // the short read leaves the foreign-key ids and the weight at 0
    EXPECT_EQ(full.VWatID, 5);
    EXPECT_EQ(kurz.VWatID, 0);
    EXPECT_EQ(kurz.VSALID, 0);
    EXPECT_EQ(kurz.VBAID, 0);
    EXPECT_EQ(kurz.VArtGew, 0.0);
    EXPECT_EQ(full.VArtGew, 2.5);
    // The fields stored as -1 read as true and the one stored as 0 as false; the short read still
    // fills the two it shows.
    EXPECT_TRUE(full.VArtAnzeigen && !full.VArtKBEE && full.VArtAktKZ);
    EXPECT_TRUE(kurz.VArtAnzeigen && kurz.VArtAktKZ);
}

TEST_F(ArtikelTest, CustomerArticleByVariantByIdAndWithoutTheMakersRow)
{
    // the maker's variant 1
    ASSERT_TRUE(Lese_ArtikelByID(100, 0, 1, true));
    // Variant 1 selects row 201 rather than the plain row 200.
    EXPECT_EQ(VArtikel.VAFID, 201);
    EXPECT_EQ(VArtikel.VAFVariantNrStr, QStringLiteral("1"));
    // no variant 2: no fall-back to variant 0, the article is found all the same
    ASSERT_TRUE(Lese_ArtikelByID(100, 0, 2, true));
    EXPECT_EQ(VArtikel.VAFID, 0);
    EXPECT_TRUE(VArtikel.VAFNr.isEmpty());
    // a customer-article id finds that row whatever its customer, but only for its article
    ASSERT_TRUE(Lese_ArtikelByID(100, 202, 0, true));
    EXPECT_EQ(VArtikel.VAFNr, QStringLiteral("MUE-7"));
    // Row 202 belongs to article 100, so asking for it with article 102 gives no customer article.
    ASSERT_TRUE(Lese_ArtikelByID(102, 202, 0, true));
    EXPECT_TRUE(VArtikel.VAFNr.isEmpty());
    // without the maker's row nothing is read and the article still counts as found
    KDIDStr_Halvex.clear();
    countStatements();
    ASSERT_TRUE(Lese_ArtikelByID(100, 0, 0, true));
    // The single statement is the article query itself; with the maker's id text empty, the
    // customer-article lookup is skipped.
    EXPECT_EQ(statements(), 1);
    EXPECT_TRUE(VArtikel.VAFNr.isEmpty());
}

TEST_F(ArtikelTest, PictureWithoutKindLeavesTheKindFieldsEmpty)
{
    // Picture 13 has kind id 0, which has no row, so the kind id stays 0 and the kind texts stay
    // empty.
    ASSERT_TRUE(Lese_ArtikelByID(102, 0, 0, false));
    EXPECT_EQ(VArtikel.VBildBez, QStringLiteral("OHNE ART"));
    EXPECT_EQ(VArtikel.VBAID, 0);
    EXPECT_TRUE(VArtikel.VBAIDStr.isEmpty());
    EXPECT_TRUE(VArtikel.VBABez.isEmpty());
}

TEST_F(ArtikelTest, TextsAreCutToTheirFieldsAndAValidityThatIsNoDateCountsAsNotGiven)
{
    exec("INSERT INTO TArtikel (ArtID, ArtNr, ArtStatus, ArtGueltigAb, ArtGueltigBis) "
         "VALUES (103, ?, 'ABC', 'kein Datum', '31.12.2030')",
         {Value(QString(40, u'N'))});
    ASSERT_TRUE(Lese_ArtikelByID(103, 0, 0, false));
    // The number is cut to 30 characters and the status to 2.
    EXPECT_EQ(VArtikel.VArtNr, QString(30, u'N'));
    EXPECT_EQ(VArtikel.VArtStatus, QStringLiteral("AB"));
    // The ArtGueltigAb text cannot be read as a date, so it falls back to the default start, while
    // the ArtGueltigBis text is read as a date.
    EXPECT_EQ(VArtikel.VArtGueltigAbStrYMD, QStringLiteral("18991230"));
    EXPECT_EQ(VArtikel.VArtGueltigBisStrYMD, QStringLiteral("20301231"));
}

} // namespace

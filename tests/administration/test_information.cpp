// The information box without widgets: the maker's entries by kind and the copyright text.
#include "admin_fixture.h"

#include "administration/information.h"

using namespace administration;

namespace {

using InformationTest = admintest::AdminTest;

TEST_F(InformationTest, MakersEntriesByKindAndTheCopyright)
{
    InformationTexts t = Lese_Daten(db());
    EXPECT_EQ(t.telefon, QStringLiteral("+49 5171 4080-0"));
    EXPECT_EQ(t.fax, QStringLiteral("+49 5171 4080-99"));
    EXPECT_EQ(t.email, QStringLiteral("info@halvex-didirezu.example"));
    EXPECT_EQ(t.internet, QStringLiteral("www.halvex-didirezu.example"));
    ASSERT_TRUE(t.copyright);
    EXPECT_TRUE(t.copyright->startsWith(QStringLiteral("© 2024")));

    // A second telephone: one of the two; another kind and inactive rows are ignored.
    data.exec(QStringLiteral("INSERT INTO TKommunikationsarten (KomArtID, KomArt, KomArtAktKZ) VALUES (5, 'Mobil', -1)"));
    data.exec(QStringLiteral(
        "INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomAktKZ) VALUES (1, 5, 1, '+49 5171 4080-1', -1)"));
    data.exec(QStringLiteral(
        "INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomAktKZ) VALUES (1, 6, 5, '0170 555', -1)"));
    data.exec(QStringLiteral("UPDATE TKommunikation SET KomAktKZ=0 WHERE KomID=1 AND KomNrArt=4"));
    t = Lese_Daten(db());
    ASSERT_TRUE(t.telefon);
    EXPECT_TRUE(*t.telefon == QStringLiteral("+49 5171 4080-0") || *t.telefon == QStringLiteral("+49 5171 4080-1"));
    EXPECT_FALSE(t.internet);

    // No entries and no copyright: nothing to show, the box keeps its captions.
    data.exec(QStringLiteral("DELETE FROM TKommunikation WHERE KomID=1"));
    data.exec(QStringLiteral("DELETE FROM TDefinition WHERE DID=4"));
    Read_DefinitionSet();
    t = Lese_Daten(db());
    EXPECT_FALSE(t.telefon || t.fax || t.email || t.internet || t.copyright);
}

} // namespace

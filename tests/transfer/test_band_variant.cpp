// A band's customer article is found in the target by its texts under the band's customer and
// article number: bands in a row that differ in any one of them get each their own variant.
#include "pair.h"

using namespace mergetest;

namespace {

class BandVariant : public FilledPair { };

TEST_F(BandVariant, EachBandGetsTheVariantOfItsOwnCustomerArticle)
{
    // The same texts under two articles of the maker and an article of a second customer, and
    // other texts under that article; the target numbers the variants otherwise.
    src().executeScript(QStringLiteral(R"(
INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDOrt, KDAktKZ) VALUES (15, 1, 'K7', 'Zweiter Kunde', 'Ulm', -1);
INSERT INTO TArtikelFremd (AFID, ArtID, KDID, AFVariantNr, AFNr, AFName1) VALUES
    (10, 1, 1, 1, 'K-GLEICH', 'Gleich'), (11, 2, 1, 2, 'K-GLEICH', 'Gleich'), (12, 2, 15, 3, 'K-GLEICH', 'Gleich'),
    (13, 2, 15, 4, 'K-ANDERS', 'Anders');
INSERT INTO TProjektLichtband (PLBID, PID, PLBNr, ArtNr, KDIDStr, AFVariantNr, PLBErfUser, PLBAktKZ) VALUES
    (70, 40, 5, 'LB-100', '1', 1, 1, -1), (71, 40, 6, 'AH-1', '1', 2, 1, -1), (72, 40, 7, 'AH-1', '15', 3, 1, -1),
    (73, 40, 8, 'AH-1', '15', 4, 1, -1);
)"));
    tgt().executeScript(QStringLiteral(R"(
INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDOrt, KDAktKZ) VALUES (615, 101, 'K7', 'Zweiter Kunde', 'Ulm', -1);
INSERT INTO TArtikelFremd (AFID, ArtID, KDID, AFVariantNr, AFNr, AFName1) VALUES
    (110, 101, 101, 4, 'K-GLEICH', 'Gleich'), (111, 102, 101, 5, 'K-GLEICH', 'Gleich'),
    (112, 102, 615, 6, 'K-GLEICH', 'Gleich'), (113, 102, 615, 7, 'K-ANDERS', 'Anders');
)"));
    ASSERT_TRUE(run().complete);
    // Band by band, each differing from the one before in one thing: the article number, the
    // customer, the texts.
    EXPECT_EQ(rows(tgt(), QStringLiteral("(SELECT b.PLBNr, b.KDIDStr, b.AFVariantNr FROM TProjektLichtband b JOIN TProjekt p "
                                         "ON b.PID = p.PID WHERE p.PNr = 'P1' AND b.PLBNr >= 5 ORDER BY b.PLBNr)")),
              (QStringList{QStringLiteral("5|101|4"), QStringLiteral("6|101|5"), QStringLiteral("7|615|6"),
                           QStringLiteral("8|615|7")}));
}

} // namespace

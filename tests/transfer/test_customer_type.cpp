// A customer is found in the target by its key columns and its type's name together: a target
// customer with the same key columns under another type is someone else. A party's remark is
// no part of who it is.
#include "pair.h"

using namespace mergetest;

namespace {

class CustomerType : public FilledPair { };

TEST_F(CustomerType, ABandsCustomerIsTheOneOfTheSameType)
{
    // The maker's key columns once more, under the project customers' type and a lower key.
    t(QStringLiteral("INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDOrt, KDAktKZ) VALUES "
                     "(50, 101, 'H1', 'Halvex Didirezu GmbH', 'Orlanfeld', -1)"));
    ASSERT_TRUE(transfer::runTransfer(src(), tgt()).complete);
    // The source's band 60 names the maker (1), which is 101 in the target.
    EXPECT_EQ(rows(tgt(), QStringLiteral("(SELECT b.KDIDStr FROM TProjektLichtband b JOIN TProjekt p ON b.PID = p.PID "
                                         "WHERE p.PNr = 'P1' AND b.PLBNr = 2)")),
              QStringList{QStringLiteral("101")});
}

// A customer or company that differs from one of the target only in its remark is that one and
// is not added again (the target's remark stays); a new one brings its remark along.
TEST_F(CustomerType, ARemarkTellsNoPartiesApartAndTravelsWithANewOne)
{
    s(QStringLiteral("INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDOrt, KDBem, KDAktKZ) VALUES "
                     "(15, 1, 'K5', 'Bemerkt GmbH', 'Ulm', 'aus der Quelle', -1), "
                     "(16, 1, 'K6', 'Neu GmbH', 'Ulm', 'Neu, mit Bemerkung', -1)"));
    s(QStringLiteral(
        "INSERT INTO TFirma (FID, FNr, FName1, FOrt, FBem, FAktKZ) VALUES "
        "(24, 'F5', 'Bemerkt AG', 'Ulm', 'aus der Quelle', -1), (25, 'F6', 'Neu AG', 'Ulm', 'Neu, mit Bemerkung', -1)"));
    t(QStringLiteral("INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDOrt, KDBem, KDAktKZ) VALUES "
                     "(601, 101, 'K5', 'Bemerkt GmbH', 'Ulm', 'im Ziel', -1)"));
    t(QStringLiteral("INSERT INTO TFirma (FID, FNr, FName1, FOrt, FBem, FAktKZ) VALUES "
                     "(601, 'F5', 'Bemerkt AG', 'Ulm', 'im Ziel', -1)"));
    ASSERT_TRUE(transfer::runTransfer(src(), tgt()).complete);
    EXPECT_EQ(rows(tgt(), QStringLiteral("(SELECT KDNr, KDBem FROM TKunden WHERE KDNr IN ('K5', 'K6') ORDER BY KDID)")),
              (QStringList{QStringLiteral("K5|im Ziel"), QStringLiteral("K6|Neu, mit Bemerkung")}));
    EXPECT_EQ(rows(tgt(), QStringLiteral("(SELECT FNr, FBem FROM TFirma WHERE FNr IN ('F5', 'F6') ORDER BY FID)")),
              (QStringList{QStringLiteral("F5|im Ziel"), QStringLiteral("F6|Neu, mit Bemerkung")}));
}

} // namespace

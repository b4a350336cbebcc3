// A customer is found in the target by its key columns and its type's name together: a target
// customer with the same key columns under another type is someone else.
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

} // namespace

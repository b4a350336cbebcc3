// Purchase prices without widgets: the keys, the list, price texts, saving and deleting.
#include "einkaufspreise_fixture.h"
#include "platform/locale.h"
#include "support/today.h"

#include <QDate>
#include <QDateTime>

using namespace administration;
using platform::Currency;
using platform::Value;

namespace {

// The shared fixture plus the form's view of the list. readList fills list, rows and cells
// together, so index i in each vector refers to the same article; the save tests rely on this when
// they change cells found through rowOf.
class EinkaufspreiseTest : public testsupport::EinkaufspreisTest {
protected:
    // The list as rows and the matching snapshots and cell texts, as the form holds them.
    void readList()
    {
        list = readPurchasePriceList(db(), keys);
        rows.clear();
        cells.clear();
        for (const PurchasePriceRow& r : list) {
            // Each snapshot keeps the article id with its gross and EK texts as read. A save
            // treats a row as changed only where its cell differs from the snapshot's WEK, which
            // is why cells start as copies of those texts.
            rows.push_back({r.artId, r.brutto, r.ek});
            cells.push_back(r.ek);
        }
    }
    std::size_t rowOf(int artId) const
    {
        // A linear search that returns the first matching index. An unlisted article marks the
        // test as failed and still yields 0, so the caller gets an index.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].WArtID == artId)
                return i;
        ADD_FAILURE() << "article " << artId << " not listed";
        return 0;
    }
    // Reads one column of the maker's active EUR purchase-price row for an article. The article id
    // is bound as a parameter. The column name goes into the SQL text and comes only from the
    // literals these tests pass.
    Value column(int artId, const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM TPreis WHERE ArtID = ? AND KDID = 1 AND PAID = 2 "
                                          "AND PWID = 1 AND PRSAktKZ = -1")
                               .arg(QLatin1String(column)),
                           {Value(artId)});
    }

    std::vector<PurchasePriceRow> list;
    std::vector<TCellDatenSet> rows;
    std::vector<QString> cells;
};

// The fixture's reference rows give IB = 1, EK = 2, EUR = 1 and customer 1, so all four keys are
// found and the list can be read.
TEST_F(EinkaufspreiseTest, KeysAreFoundOnlyForActiveRowsAndAWholeNumberCustomer)
{
    EXPECT_EQ(keys.WPAIDEK, 2);
    EXPECT_EQ(keys.WPAIDIB, 1);
    EXPECT_EQ(keys.WPWID, 1);
    EXPECT_EQ(keys.KDID, 1);
    EXPECT_TRUE(keys.canList());

    // The code is compared as the database compares texts, and is never part of the SQL text.
    EXPECT_EQ(readPurchasePriceKeys(db(), QStringLiteral("eur"), QStringLiteral("1")).WPWID, 1);
    // Neither text matches a currency. The second one would match every row if it were spliced
    // into the SQL, so a 0 shows that the code is bound as a parameter.
    for (const QString& code : {QStringLiteral("???"), QStringLiteral("EUR' OR '1'='1")})
        EXPECT_EQ(readPurchasePriceKeys(db(), code, QStringLiteral("1")).WPWID, 0) << code.toStdString();
    // An empty customer text, an injected condition and a non-number all yield KDID 0, and then
    // nothing may be written.
    for (const QString& kdid : {QString(), QStringLiteral("1) OR (1=1"), QStringLiteral("x")}) {
        const PurchasePriceKeys k = readPurchasePriceKeys(db(), QStringLiteral("EUR"), kdid);
        EXPECT_EQ(k.KDID, 0);
        EXPECT_FALSE(k.canWrite());
    }
    // With the gross-price type inactive, its key drops to 0. Listing needs that key; writing does
    // not.
    exec("UPDATE TPreisart SET PAAktKZ = 0 WHERE PABez = 'IB'");
    const PurchasePriceKeys noIB = readPurchasePriceKeys(db(), QStringLiteral("EUR"), QStringLiteral("1"));
    EXPECT_EQ(noIB.WPAIDIB, 0);
    EXPECT_FALSE(noIB.canList());
    EXPECT_TRUE(noIB.canWrite());
    EXPECT_TRUE(dialogs.shown.empty());
}

// The rows are 10, 13, 11, 17 and 12. 14 is a light band, 15 is an inactive article and 16 has an
// inactive type. 12 shows no EK because its only EK row is inactive. 11 has no IB row, so its
// gross column is empty.
TEST_F(EinkaufspreiseTest, ListShowsActiveNonLightBandArticlesByNumberAndNameWithTheirPrices)
{
    readList();
    QStringList shown;
    // Each row becomes one text, so the order and both price columns are checked in a single
    // comparison; "[]" means no price.
    for (const PurchasePriceRow& r : list)
        shown << QStringLiteral("%1 %2 %3 [%4] [%5]").arg(r.artId).arg(r.artNr, r.artName1, r.brutto, r.ek);
    // The umlaut sorts beside its letter; light bands, inactive articles and articles of an
    // inactive type are missing; only the maker's active EUR prices count.
    EXPECT_EQ(shown, QStringList({"10 A-100 Aufhänger kurz [12,50] [7,25]", "13 A-100 Aufhänger kurz, zweites [] []",
                                  "11 A-200 Aufhänger lang [] [9,00]", "17 Ärger-1 Umlaut [] []", "12 B-100 Netzteil [] []"}));
}

// Article 11 gets a second active EK row with a higher PRSID, yet both readers still show the
// older 9,00. The gross value 1234567,5 is shown with dot grouping and two decimals.
TEST_F(EinkaufspreiseTest, TheFirstOfSeveralPriceRowsIsShownAndLargeValuesAreGrouped)
{
    exec("INSERT INTO TPreis (ArtID, KDID, PAID, PWID, PRSWert, PRSAktKZ) VALUES (11, 1, 2, 1, 1, -1)");
    exec("UPDATE TPreis SET PRSWert = 1234567.5 WHERE ArtID = 10 AND PAID = 1");
    readList();
    EXPECT_EQ(list[rowOf(11)].ek, QStringLiteral("9,00"));
    EXPECT_EQ(list[rowOf(10)].brutto, QStringLiteral("1.234.567,50"));
    EXPECT_EQ(readPurchasePrices(db(), keys).value(11), QStringLiteral("9,00"));
}

// Each variant zeroes exactly one key. Every variant gives an empty list, and none of them may
// change a single TPreis row.
TEST_F(EinkaufspreiseTest, MissingReferenceRowsMakeEveryRoutineDoNothing)
{
    const QStringList before = priceTable();
    PurchasePriceKeys variants[4] = {keys, keys, keys, keys};
    variants[0].WPAIDEK = 0;
    variants[1].WPAIDIB = 0;
    variants[2].WPWID = 0;
    variants[3].KDID = 0;
    readList();
    for (const PurchasePriceKeys& k : variants) {
        EXPECT_TRUE(readPurchasePriceList(db(), k).empty());
        // The keys test shows that a missing IB type still allows writing. Such keys are checked
        // only for the empty list.
        if (k.canWrite())
            continue; // without the gross-price type only the list is empty
        // Each variant gets a fresh copy of the snapshots, so a routine that updates them cannot
        // affect the next variant. Every cell is "1,00", which differs from every snapshot, so
        // each row would be written if the keys allowed it.
        std::vector<TCellDatenSet> r = rows;
        const std::vector<QString> c(cells.size(), QStringLiteral("1,00"));
        EXPECT_EQ(savePurchasePrices(db(), k, r, c).written, 0);
        EXPECT_EQ(deleteAllPurchasePrices(db(), k), 0);
        EXPECT_TRUE(readPurchasePrices(db(), k).isEmpty());
    }
    EXPECT_EQ(priceTable(), before);
}

// raw is the value scaled by 10^4; for example "-3" gives -30000. The dot is the grouping
// separator, so "12.50" reads as 1250 and gives 12500000. "0,00005" rounds to 1. Blank text is
// valid but empty. A second decimal comma, a lone sign pair, trailing letters or a bare comma make
// the text invalid.
TEST_F(EinkaufspreiseTest, PriceTextsAreReadWithTheLocaleGrouping)
{
    struct Case {
        const char* text;
        bool valid;
        bool empty;
        std::int64_t raw;
    } cases[] = {
        {"", true, true, 0},
        {"   ", true, true, 0},
        {"1.234,50", true, false, 12345000},
        {" 7,25 ", true, false, 72500},
        {"12.50", true, false, 12500000},
        {"-3", true, false, -30000},
        {"0,00005", true, false, 1},
        {"1,2,3", false, false, 0},
        {"+-", false, false, 0},
        {"12a", false, false, 0},
        {",", false, false, 0},
    };
    for (const Case& c : cases) {
        const auto entry = parsePriceText(QString::fromUtf8(c.text));
        ASSERT_EQ(entry.has_value(), c.valid) << c.text;
        if (!entry)
            continue;
        EXPECT_EQ(entry->empty, c.empty) << c.text;
        if (!c.empty) {
            EXPECT_EQ(entry->value.raw(), c.raw) << c.text;
        }
    }
    // A valid text is reformatted with grouping and two decimals, an invalid one comes back
    // unchanged, and blank text becomes empty.
    EXPECT_EQ(displayPriceText(QStringLiteral("1234,5")), QStringLiteral("1.234,50"));
    EXPECT_EQ(displayPriceText(QStringLiteral("1,2,3")), QStringLiteral("1,2,3"));
    EXPECT_EQ(displayPriceText(QStringLiteral(" ")), QString());
}

// Giving 17 a price makes it the unchanged-with-price case. The three rows written are 10
// (update), 11 (delete) and 12 (insert). 14 and 15 are not listed and so keep their prices.
TEST_F(EinkaufspreiseTest, SaveWritesEachChangedRowByWhetherItHadAPrice)
{
    exec("INSERT INTO TPreis (ArtID, KDID, PAID, PWID, PRSWert, PRSAktKZ) VALUES (17, 1, 2, 1, 2, -1)");
    readList();
    const QStringList others = otherPrices();
    cells[rowOf(10)] = QStringLiteral("1.234,50"); // price, changed: updated with stamps
    cells[rowOf(11)] = QStringLiteral(" "); // price, emptied: deleted
    // 17: price, unchanged: untouched
    cells[rowOf(12)] = QStringLiteral("3,5"); // no price, typed: added
    cells[rowOf(13)] = QString(); // no price, unchanged empty: nothing

    // With the clock held at savedAt, the creation and change stamps can be compared with that
    // date as text in the platform's short format.
    const QDateTime savedAt(QDate(2024, 6, 3), QTime(9, 30));
    const testsupport::StoppedClock clock(savedAt);
    const SaveResult result = savePurchasePrices(db(), keys, rows, cells);
    // A refusedRow of -1 means no cell was refused.
    EXPECT_EQ(result.refusedRow, -1);
    EXPECT_EQ(result.written, 3);

    EXPECT_EQ(purchasePrices(), QStringList({"10=1234,5", "12=3,5", "14=100", "15=5", "17=2"}));
    EXPECT_EQ(otherPrices(), others);
    const QString today = savedAt.date().toString(platform::shortDateFormat());
    EXPECT_EQ(column(10, "PRSAendDatum").toText(), today);
    EXPECT_EQ(column(10, "PRSAendUser").toText(), QStringLiteral("1"));
    // 17 was unchanged, so it gets neither a change stamp nor a creation stamp.
    EXPECT_TRUE(column(17, "PRSAendDatum").isNull());
    EXPECT_TRUE(column(17, "PRSErfDatum").isNull());

    // The added row.
    EXPECT_EQ(column(12, "PRSDatum").toText(), today);
    // The inserted row has no PLID, a validity range from 30.12.1899 to 30.12.9999, and a creation
    // time stored on the date 30.12.1899.
    EXPECT_TRUE(column(12, "PLID").isNull());
    EXPECT_EQ(column(12, "PRSGueltigAb").toText(), QStringLiteral("30.12.1899"));
    EXPECT_EQ(column(12, "PRSGueltigBis").toText(), QStringLiteral("30.12.9999"));
    EXPECT_EQ(column(12, "PRSErfDatum").toText(), today);
    EXPECT_TRUE(column(12, "PRSErfZeit").toText().startsWith(QStringLiteral("30.12.1899 ")));
    EXPECT_EQ(column(12, "PRSErfUser").toText(), QStringLiteral("1"));
    EXPECT_TRUE(column(12, "PRSAendDatum").isNull());

    // The snapshots follow the cells as typed, so nothing counts as changed any more.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].WEK, cells[i]);
    // With the snapshots now equal to the cells, including " " for 11, a second save writes
    // nothing and leaves the table identical.
    const QStringList after = priceTable();
    EXPECT_EQ(savePurchasePrices(db(), keys, rows, cells).written, 0);
    EXPECT_EQ(priceTable(), after);
}

// The invalid cell is in 12's row, which comes after 10's, yet 10's valid change is not written
// either. Every cell is checked before any write happens. Because the snapshots stay as they were,
// a corrected save still sees 10 as changed.
TEST_F(EinkaufspreiseTest, ATextThatIsNoNumberRefusesTheWholeSave)
{
    readList();
    const QStringList before = priceTable();
    cells[rowOf(10)] = QStringLiteral("8,00");
    cells[rowOf(12)] = QStringLiteral("1,2,3");
    const std::vector<TCellDatenSet> snapshots = rows;
    const SaveResult result = savePurchasePrices(db(), keys, rows, cells);
    EXPECT_EQ(result.refusedRow, int(rowOf(12)));
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(priceTable(), before);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].WEK, snapshots[i].WEK);
}

// The trigger aborts every insert. The update to 10 would succeed on its own, but it is not kept
// once the insert fails, and the snapshots do not advance.
TEST_F(EinkaufspreiseTest, AFailingWriteLeavesEveryRowAndSnapshotAsItWas)
{
    readList();
    const QStringList before = priceTable();
    exec("CREATE TRIGGER no_new_price BEFORE INSERT ON TPreis BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    cells[rowOf(10)] = QStringLiteral("8,00"); // an update that would succeed
    cells[rowOf(12)] = QStringLiteral("1,00"); // an insert that fails
    const std::vector<TCellDatenSet> snapshots = rows;
    EXPECT_THROW(savePurchasePrices(db(), keys, rows, cells), platform::DbError);
    EXPECT_EQ(priceTable(), before);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].WEK, snapshots[i].WEK);
}

TEST_F(EinkaufspreiseTest, DeleteAllRemovesOnlyTheMakersActivePurchasePricesInTheCurrency)
{
    const QStringList others = otherPrices();
    // All four of the maker's active EUR rows go, including 14 and 15, which the list does not
    // show. The inactive row, the other customer's row, the GBP row and the IB row remain.
    EXPECT_EQ(deleteAllPurchasePrices(db(), keys), 4); // 10, 11, the light band 14, the inactive article 15
    EXPECT_TRUE(purchasePrices().isEmpty());
    EXPECT_EQ(otherPrices(), others);
}

} // namespace

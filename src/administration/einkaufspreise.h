#pragma once
// Purchase prices: the TPreis rows of price type "EK" under the maker's own customer in the
// default currency. Reading the list of articles with their gross and purchase prices, the
// price texts, saving edited prices and deleting all of them, without widgets; the form
// TForm010 shows and edits what this unit reads.
#include "core/base/stamps.h"
#include "platform/currency.h"
#include "platform/database.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// One grid row of the purchase-price form, indexed like the grid's rows.
struct TCellDatenSet {
    int WArtID = 0;
    QString WBrutto; // the gross-price text as read, up to 25 characters
    QString WEK; // the purchase-price text as last read or saved: the snapshot
};

namespace administration {

// The keys every purchase-price query uses; 0 where the row was not found.
struct PurchasePriceKeys {
    int WPAIDEK = 0;
    int WPAIDIB = 0;
    int WPWID = 0;
    int KDID = 0; // the maker's own customer

    // Listing needs all four, writing all but the gross-price type.
    bool canList() const { return WPAIDEK > 0 && WPAIDIB > 0 && WPWID > 0 && KDID > 0; }
    bool canWrite() const { return WPAIDEK > 0 && WPWID > 0 && KDID > 0; }
};

// The active price types "EK" and "IB", the active currency with the bank code, and the maker's
// customer when its key text is a whole number. A query that fails shows its code and counts as
// not found.
PurchasePriceKeys readPurchasePriceKeys(platform::Database& db, const QString& currencyCode, const QString& makerKdidText);

// One listed article.
struct PurchasePriceRow {
    int artId = 0;
    QString artNr;
    QString artName1;
    QString brutto; // formatted, empty when there is none
    QString ek; // formatted, empty when there is none
};

// Every active article of an active type other than "Lichtband", by number and name, with the
// first (oldest) matching gross and purchase price. Empty when a key is missing; a failing
// query shows its code and gives no rows.
std::vector<PurchasePriceRow> readPurchasePriceList(platform::Database& db, const PurchasePriceKeys& keys);

// The purchase price of every article that has one (light bands included), formatted, by
// article key; the first (oldest) row wins where an article has several.
QHash<int, QString> readPurchasePrices(platform::Database& db, const PurchasePriceKeys& keys);

// A price as the grid shows it: the locale's grouping and two decimals ("1.234,50").
QString formatPrice(platform::Currency value);

// A price cell's text read back: trimmed, every thousands separator of the locale removed, then
// a number in the locale's form. Empty text gives an empty Entry; a text that is no number (the
// key filter lets "1,2,3" or "+-" through) gives nullopt.
struct PriceEntry {
    bool empty = true;
    platform::Currency value;
};
std::optional<PriceEntry> parsePriceText(QStringView text);
// The text a price cell shows: formatted when it is a number, as typed otherwise.
QString displayPriceText(const QString& text);

// What a save did. `refusedRow` is the first changed row whose text is no number; nothing is
// written then. Otherwise the changed rows are written in one transaction and their snapshots
// renewed; a row whose price query failed (its code is shown) is left out and keeps its snapshot.
struct SaveResult {
    int refusedRow = -1;
    int written = 0;
};
// Writes every row whose cell text differs from its snapshot: an existing price is updated with
// change stamps, or deleted when the cell was emptied; a new one is added. `cellTexts` holds the
// grid's column-4 texts in the order of `rows`. Throws platform::DbError when a write fails
// (nothing is then written and no snapshot changes).
SaveResult savePurchasePrices(platform::Database& db, const PurchasePriceKeys& keys, std::vector<TCellDatenSet>& rows,
                              const std::vector<QString>& cellTexts);

// Deletes every active purchase price of the maker's customer in the default currency, light
// bands included, in one transaction; returns the number deleted. Throws platform::DbError.
int deleteAllPurchasePrices(platform::Database& db, const PurchasePriceKeys& keys);

namespace detail {
// The column values of a new purchase-price row, shared by the form's save and the import.
// Columns not named here keep their defaults (PLID Null, no change stamps).
struct NewPriceRow {
    QString PRSDatum; // today: the creation stamp's date
    QString PRSGueltigAb; // the zero date in local form
    QString PRSGueltigBis; // "30.12.9999"
    core::Stamp erf; // the creation stamp
    int erfUser = 0;
};
NewPriceRow newPriceRowTexts();
} // namespace detail

} // namespace administration

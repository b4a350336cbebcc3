#pragma once
// Replacing the purchase prices by the prices of a CSV file: reading and checking the whole file
// first, then deleting the old prices and writing the new ones in one transaction, so that a
// file with a fault, a cancel or a failure changes nothing.
#include "administration/einkaufspreise.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace administration {

// One price line of the file.
struct CsvPriceLine {
    int lineNr = 0; // 1-based line of the file
    QString artNr; // unquoted and trimmed
    platform::Currency price;
};

// The file's price lines, or the first line that is not one.
struct CsvPriceFile {
    std::vector<CsvPriceLine> lines;
    int linesRead = 0; // lines of the file, the header and skipped ones included
    int errorLine = 0; // 0: the file is good
    QString errorText; // that line as it stands
    QString errorReason; // why it was refused, for the message
    bool cancelled = false;
};

// Called every 50 lines; returning false stops the reading (nothing is then changed).
using ImportProgress = std::function<bool()>;

// Reads the text of a price file (code page 1252, or UTF-8 with byte-order mark or valid UTF-8).
// Lines end in CR LF, LF or CR. Line 1 is a header and is skipped whatever it holds; so are
// blank lines, lines without ';', lines whose price is empty, 0 or below. Each other line holds
// the article number, ';' and the price; either may stand in double quotes (a quote inside a
// quoted field is doubled); any further double quote in the article number is dropped; one
// trailing ';' (an empty third field) is allowed. The price is in the locale's form, with or
// without thousands separators ("12.50" is 1250 under German settings); a price the money
// column cannot hold exactly is refused like one that is no number.
CsvPriceFile readPriceCsv(const QByteArray& bytes, const ImportProgress& progress = {});

struct ImportResult {
    // NoPrices: the file holds no line that gives a price to store; nothing was changed.
    enum class Status { Imported, NothingToDo, Refused, NoPrices, Cancelled, Failed };
    Status status = Status::NothingToDo;
    int imported = 0; // purchase-price rows written
    int unknown = 0; // price lines whose article number names no active article
    int errorLine = 0; // Refused: the line
    QString errorText; // Refused: its text
    int linesRead = 0; // NoPrices: the lines of the file, the header included
    QString message; // Refused, NoPrices and Failed: the text to show the user
};

// Replaces every active purchase price of the maker's customer in the default currency by the
// prices of the file: the later of two lines for one article wins (its row carries change
// stamps, as a row written a second time does). Article numbers are looked up as bound values
// among the active articles of any type, light bands included. Nothing is changed unless the
// whole file reads well and gives at least one price to store (a file that gives none, such as
// a header alone or an export with other separators, would otherwise only delete the prices);
// the delete and the inserts are one transaction.
ImportResult importPurchasePrices(platform::Database& db, const PurchasePriceKeys& keys, const QByteArray& bytes,
                                  const ImportProgress& progress = {});
// The same for a file on disk; an unreadable file is refused with its reason.
ImportResult importPurchasePriceFile(platform::Database& db, const PurchasePriceKeys& keys, const QString& path,
                                     const ImportProgress& progress = {});

} // namespace administration

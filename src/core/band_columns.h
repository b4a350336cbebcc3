#pragma once
// The stored columns of a light band and of its bill-of-materials lines, each once: its name, how
// it is stored, its capacity and the record field it holds. The band reader, the save and
// Datrano's copy all go through these tables, so a new column is one row here.
#include "core/lichtband.h"
#include "platform/database.h"

#include <QStringList>

#include <cstdint>
#include <span>

namespace platform {
class Query;
}

namespace core {

// How a column is stored, read and compared.
enum class ColumnKind : std::uint8_t {
    Text, // read cut to its capacity; written trimmed at the right, Null when empty
    KeyText, // read cut to its capacity; written trimmed at both ends, Null when empty
    Integer, // a Null read keeps the field's value
    Key, // an integer key with its decimal text beside it ("0" for Null)
    YesNo, // -1 / 0
    Money,
    Real, // a Null read keeps the field's value
    Length, // metres, compared as an amount with four decimals; a Null read keeps the field's value
};

// How Datrano brings a band column into the target: as the source holds it, or through what the
// key or name it stands for is in the target.
enum class BandTransfer : std::uint8_t {
    Copy,
    Customer,
    CustomerVariant,
    ProtectionKey,
    ProtectionName,
    WattageKey,
    WattageLamps,
    WattageWatts,
    WattageName,
    BallastKey,
    BallastName,
    Conductor, // left out (the table's default) for a wiring without a conductor code
    SuspensionArticle,
    SuspensionCustomer,
    SuspensionArtID,
    SuspensionVariant,
    SuspensionName,
    Count
};

// The same for a line: its article and customer article and its price type are the target's.
enum class LineTransfer : std::uint8_t {
    Copy,
    ArtID,
    ArtNr,
    ArtName1,
    AFID,
    KDID,
    AFVariantNr,
    AFNr,
    AFName1,
    PriceType,
    Count
};

template <typename Record, typename Transfer> struct RecordColumn {
    const char* name;
    ColumnKind kind;
    int capacity = 0; // texts: the field's length, 0 for no cut
    // The field, by the kind: text (Text, KeyText), number (Integer, Key), small (an Integer in
    // a byte), yes (YesNo), money (Money), real (Real, Length); keyText is a Key's text twin.
    QString Record::*text = nullptr;
    int Record::*number = nullptr;
    std::uint8_t Record::*small = nullptr;
    bool Record::*yes = nullptr;
    platform::Currency Record::*money = nullptr;
    double Record::*real = nullptr;
    QString Record::*keyText = nullptr;
    Transfer transfer = Transfer::Copy;
    bool saved = true; // written by the configurator's save
    bool buildUp = false; // read only where the build-up texts are (the project printout)
    bool nullKeeps = false; // a Null read keeps the field's value (a YesNo or Key)
};

using BandColumn = RecordColumn<TProjektLichtbandSet, BandTransfer>;
using LineColumn = RecordColumn<TProjektLichtbandStuecklistenSet, LineTransfer>;

// TProjektLichtband's columns from PLBNr on (its key PLBID and its project's PID are not in it).
std::span<const BandColumn> bandColumnTable();
// TProjektLichtbandStuecklisten's columns from PLBSLZeilenNr on (without PLBSLID and PLBID).
std::span<const LineColumn> lineColumnTable();

// The tables' column names, in their order (made once).
const QStringList& bandColumnNames();
const QStringList& lineColumnNames();

// The band's texts that come from its article, customer article, protection class and ballast
// and are not stored with it: their catalogue columns and capacities.
std::span<const BandColumn> bandCatalogueTextTable();
// The capacity of a band's text field, from the stored columns or the catalogue texts. Asking
// for a field in neither is a fault (thrown).
int bandTextCapacity(QString TProjektLichtbandSet::*field);
// The same for a text field named by where it is in the band `b`.
int bandTextCapacity(const TProjektLichtbandSet& b, const QString& field);
// The capacity of a line's text field, from its stored columns (a fault, thrown, for another).
int lineTextCapacity(QString TProjektLichtbandStuecklistenSet::*field);

// The name of the column a transfer other than Copy stands for (each stands for one), and of
// the column that holds a field. Asking for one that is not in the table is a fault (thrown).
const QString& bandColumnName(BandTransfer transfer);
const QString& bandColumnName(QString TProjektLichtbandSet::*field);
const QString& lineColumnName(LineTransfer transfer);
const QString& lineColumnName(int TProjektLichtbandStuecklistenSet::*field);

// The value written for a column.
platform::Value columnValue(const BandColumn& c, const TProjektLichtbandSet& record);
platform::Value columnValue(const LineColumn& c, const TProjektLichtbandStuecklistenSet& record);

// The values of the columns the save writes, in the table's order, bound to the next parameters
// of the insert being bound.
void bindSavedValues(platform::Query& insert, const TProjektLichtbandSet& record);
void bindSavedValues(platform::Query& insert, const TProjektLichtbandStuecklistenSet& record);

} // namespace core

/*
 * Holds the stored columns of a light band and of its bill-of-materials lines as constant tables,
 * and reads and writes records through them. Each table row pairs a column name with a kind and a
 * member pointer, so reading, writing and lookups by field or transfer all walk the same rows in
 * the same order. readColumns converts a row's fields into the record by kind. writtenValue turns
 * a record back into one value per column and hands it to a visitor: ToValue yields a single
 * Value, and ToInsert binds the value to the next insert parameter. readBandRow reads the stored
 * columns first and then fills in what comes from lookups: series and grid, article, customer
 * article, protection-class and ballast names, and reflector codes. Lookups of names or capacities
 * that match no row throw std::logic_error.
 */
#include "core/band_rows.h"

#include "core/band_columns.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "core/preise.h"
#include "platform/query.h"

#include <initializer_list>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;
using platform::Params;
using platform::Recordset;
using platform::Value;

namespace core {

namespace {

using Band = TProjektLichtbandSet;
using Line = TProjektLichtbandStuecklistenSet;

bool isNull(const Recordset& rs, const QString& column)
{
    return rs.field(column).isNull();
}

// A number column into a field; Null (or no whole number) keeps the field's value.
void number(const Recordset& rs, const QString& column, int& field)
{
    if (const auto n = intNumber(rs.field(column)))
        field = *n;
}

// A small whole number (0 to 255); a Null or a value beyond that keeps the field.
void smallNumber(const Recordset& rs, const QString& column, std::uint8_t& field)
{
    // The range check comes before narrowing, so a stored 300 or -1 leaves the field unchanged
    // instead of wrapping to 44 or 255.
    if (const auto n = intNumber(rs.field(column)); n && *n >= 0 && *n <= std::numeric_limits<std::uint8_t>::max())
        field = std::uint8_t(*n);
}

void real(const Recordset& rs, const QString& column, double& field)
{
    // The field is assigned only when the column gives a double, so a Null keeps the value the
    // record already had.
    if (const auto d = rs.field(column).toDouble())
        field = *d;
}

void money(const Recordset& rs, const QString& column, platform::Currency& field)
{
    // As with real, a field that gives no amount leaves the record's amount untouched.
    if (const auto c = rs.field(column).toCurrency())
        field = *c;
}

// An integer key with its text twin: the decimal text, "0" for Null.
void key(const Recordset& rs, const QString& column, int& value, QString& keyText)
{
    fieldKey(rs, column, value, keyText, KeyText::Always);
}

qint64 keyOf(const QString& keyText)
{
    // Leading and trailing blanks are ignored, and a text that is no number gives 0, so callers
    // test it with isKeyText first.
    return keyText.trimmed().toLongLong();
}

// A name behind a key text; empty when the key is no whole number or nothing is found.
QString nameByKeyText(Connection db, const QString& keyText, const char* table, const char* keyColumn,
                      const char* activeColumn, const char* nameColumn, int capacity)
{
    QString name;
    // A key text that is no whole number runs no query, and the name stays empty.
    if (isKeyText(keyText)) {
        lookUpActive(db, keyOf(keyText), table, keyColumn, activeColumn,
                     [&](const Recordset& rs) { name = fieldTextTrimmed(rs, QString::fromUtf8(nameColumn), capacity); });
    }
    return name;
}

// The code, lamps and watts a reflector, inner-reflector or louvre text gives.
void partWords(const QString& partText, QString& code, QString& lamps, QString& watts)
{
    // For example, "VL236 2x36W" gives the code "236", lamps "2" and watts "36".
    code = reflectorCode(partText);
    lampsAndWatts(partText, lamps, watts);
}

// The band's active article by its number: its key, measures, EAN number and flags.
void readArticleByNumber(Connection db, TProjektLichtbandSet& b)
{
    // With no article number, nothing is queried and the article fields keep their values.
    if (trimRightBlanks(b.VArtNr).isEmpty())
        return;
    // Only active articles are considered, and only the first row found is used.
    Recordset a = openShown(db, QStringLiteral("SELECT * FROM TArtikel WHERE (ArtNr=?) AND (ArtAktKZ=-1)"), {Value(b.VArtNr)});
    if (!RMoveFirst(a))
        return;
    fieldKey(a, QStringLiteral("ArtID"), b.VArtID, b.VArtIDStr);
    b.VArtLaenge = fieldInt(a, QStringLiteral("ArtLaenge"));
    b.VArtBreite = fieldInt(a, QStringLiteral("ArtBreite"));
    b.VArtHoehe = fieldInt(a, QStringLiteral("ArtHoehe"));
    b.VArtEANNr = fieldText(a, QStringLiteral("ArtEANNr"), bandTextCapacity(&Band::VArtEANNr));
    b.VArtKBEE = fieldYes(a, QStringLiteral("ArtKBEE"));
    b.VArtAktKZ = fieldYes(a, QStringLiteral("ArtAktKZ"));
}

// The band's customer article by its customer, article and variant keys.
void readCustomerArticle(Connection db, TProjektLichtbandSet& b)
{
    // These are reset first, so a band with no matching customer article ends with key 0, text "0"
    // and empty numbers rather than the previous values.
    b.VAFID = 0;
    b.VAFIDStr = QStringLiteral("0");
    b.VAFNr.clear();
    b.VAFEANNr.clear();
    // All three keys must be whole numbers before the query runs. VArtIDStr comes from
    // readArticleByNumber, so that must run first.
    if (!isKeyText(b.VKDIDStr) || !isKeyText(b.VArtIDStr) || !isKeyText(b.VAFVariantNrStr))
        return;
    Recordset f = openShown(db,
                            QStringLiteral("SELECT * FROM TArtikelFremd WHERE (KDID=?) AND (ArtID=?) "
                                           "AND (AFVariantNr=?) AND (AFAktKZ=-1)"),
                            {Value(keyOf(b.VKDIDStr)), Value(keyOf(b.VArtIDStr)), Value(keyOf(b.VAFVariantNrStr))});
    if (RMoveFirst(f)) {
        fieldKey(f, QStringLiteral("AFID"), b.VAFID, b.VAFIDStr, KeyText::Always);
        b.VAFNr = fieldText(f, QStringLiteral("AFNr"), bandTextCapacity(&Band::VAFNr));
        b.VAFEANNr = fieldText(f, QStringLiteral("AFEANNr"), bandTextCapacity(&Band::VAFEANNr));
    }
}

// Rows of the tables, one helper for each kind of field.
template <typename R, typename T> constexpr RecordColumn<R, T> textColumn(const char* name, int capacity, QString R::*f)
{
    // Fields not named keep their defaults: transfer Copy, saved, not build-up, and a Null read
    // that does not keep the value.
    return {.name = name, .kind = ColumnKind::Text, .capacity = capacity, .text = f};
}
template <typename R, typename T> constexpr RecordColumn<R, T> keyTextColumn(const char* name, int capacity, QString R::*f)
{
    return {.name = name, .kind = ColumnKind::KeyText, .capacity = capacity, .text = f};
}
template <typename R, typename T> constexpr RecordColumn<R, T> intColumn(const char* name, int R::*f)
{
    return {.name = name, .kind = ColumnKind::Integer, .number = f};
}
template <typename R, typename T> constexpr RecordColumn<R, T> keyColumn(const char* name, int R::*f, QString R::*twin)
{
    return {.name = name, .kind = ColumnKind::Key, .number = f, .keyText = twin};
}
template <typename R, typename T> constexpr RecordColumn<R, T> yesColumn(const char* name, bool R::*f)
{
    return {.name = name, .kind = ColumnKind::YesNo, .yes = f};
}
template <typename R, typename T> constexpr RecordColumn<R, T> moneyColumn(const char* name, platform::Currency R::*f)
{
    return {.name = name, .kind = ColumnKind::Money, .money = f};
}
template <typename R, typename T> constexpr RecordColumn<R, T> realColumn(const char* name, double R::*f)
{
    return {.name = name, .kind = ColumnKind::Real, .real = f};
}
// Returns a copy of the row with only its transfer replaced, so it can wrap any helper's result.
template <typename R, typename T> constexpr RecordColumn<R, T> with(RecordColumn<R, T> c, T transfer)
{
    c.transfer = transfer;
    return c;
}

// Short aliases for the band helpers, so each table row fits on one line.
constexpr auto bt = textColumn<Band, BandTransfer>;
constexpr auto bk = keyTextColumn<Band, BandTransfer>;
constexpr auto bi = intColumn<Band, BandTransfer>;
constexpr auto bkey = keyColumn<Band, BandTransfer>;
constexpr auto byes = yesColumn<Band, BandTransfer>;
using BT = BandTransfer;

// A build-up column is left out of bindSaved, and readColumns reads it only when asked for
// build-up texts.
constexpr BandColumn buildUp(BandColumn c)
{
    c.saved = false;
    c.buildUp = true;
    return c;
}
// Only the Key and YesNo branches of readColumns test nullKeeps. Integer, Real, Money and Length
// columns already keep the value on Null.
constexpr BandColumn keepsOnNull(BandColumn c)
{
    c.nullKeeps = true;
    return c;
}

// clang-format off
constexpr BandColumn kBandColumns[] = {
    bi("PLBNr", &Band::VLBNr),
    bt("PLBLBSerie", 50, &Band::VLBSerie),
    bt("PLBLBSerieKurz", 20, &Band::VLBSerieKurz),
    bt("ArtNr", 30, &Band::VArtNr),
    with(bk("KDIDStr", 11, &Band::VKDIDStr), BT::Customer),
    with(bkey("AFVariantNr", &Band::VAFVariantNr, &Band::VAFVariantNrStr), BT::CustomerVariant),
    bi("PLBAnzFelder", &Band::VAnzFelder),
    buildUp(bt("PLBAufbauStr", 60, &Band::VAufbauStr)),
    buildUp(bt("PLBAufbauKurzBezStr", 10, &Band::VAufbauKurzBezStr)),
    buildUp(bt("PLBAufbauKurzStr", 20, &Band::VAufbauKurzStr)),
    with(bk("PLBSAIDStr", 11, &Band::VSAIDStr), BT::ProtectionKey),
    with(bt("PLBSABez", 50, &Band::VSABez), BT::ProtectionName),
    bt("PLBSAKurzStr", 20, &Band::VSAKurzStr),
    bk("PLBSALIDStr", 11, &Band::VSALIDStr),
    bk("PLBSALTIDStr", 11, &Band::VSALTIDStr),
    bt("PLBSALTBez", 50, &Band::VSALTBez),
    with(bk("PLBWatIDStr", 11, &Band::VWatIDStr), BT::WattageKey),
    with(bt("PLBWatBez", 50, &Band::VWatBez), BT::WattageName),
    with(bk("PLBWatLMP", 10, &Band::VWatLMP), BT::WattageLamps),
    with(bk("PLBWatWatt", 10, &Band::VWatWatt), BT::WattageWatts),
    bt("PLBWatKurzStr", 20, &Band::VWatKurzStr),
    with(bk("PLBVGIDStr", 11, &Band::VVGIDStr), BT::BallastKey),
    with(bt("PLBVGStr", 50, &Band::VVGStr), BT::BallastName),
    bt("PLBLBReiheStr", 60, &Band::VLBReiheStr),
    bkey("PLBFarbTragID", &Band::VFarbTragID, &Band::VFarbTragIDStr),
    bt("PLBFarbTragBez", 50, &Band::VFarbTragBez),
    bt("PLBFarbTragKurzBez", 20, &Band::VFarbTragKurzBez),
    bt("PLBVDBez", 50, &Band::VVDBez),
    bt("PLBVDKurzBez", 20, &Band::VVDKurzBez),
    with(bt("PLBVDKurzBez2", 20, &Band::VVDKurzBez2), BT::Conductor),
    with(bk("PLBAufhAFIDStr", 11, &Band::VAufhAFIDStr), BT::SuspensionArticle),
    with(bk("PLBAufhKDIDStr", 11, &Band::VAufhKDIDStr), BT::SuspensionCustomer),
    with(bk("PLBAufhArtIDStr", 11, &Band::VAufhArtIDStr), BT::SuspensionArtID),
    with(bk("PLBAufhAFVariantNrStr", 11, &Band::VAufhAFVariantNrStr), BT::SuspensionVariant),
    with(bt("PLBAufhBez", 60, &Band::VAufhBez), BT::SuspensionName),
    bt("PLBRefStr", 60, &Band::VRefStr),
    bkey("PLBRefFarbID", &Band::VRefFarbID, &Band::VRefFarbIDStr),
    bt("PLBRefFarbBez", 50, &Band::VRefFarbBez),
    bt("PLBRefFarbKurzBez", 20, &Band::VRefFarbKurzBez),
    bt("PLBIRefStr", 60, &Band::VIRefStr),
    bkey("PLBIRefFarbID", &Band::VIRefFarbID, &Band::VIRefFarbIDStr),
    bt("PLBIRefFarbBez", 50, &Band::VIRefFarbBez),
    bt("PLBIRefFarbKurzBez", 20, &Band::VIRefFarbKurzBez),
    bt("PLBRastStr", 60, &Band::VRastStr),
    bkey("PLBRastFarbID", &Band::VRastFarbID, &Band::VRastFarbIDStr),
    bt("PLBRastFarbBez", 50, &Band::VRastFarbBez),
    bt("PLBRastFarbKurzBez", 20, &Band::VRastFarbKurzBez),
    bt("PLBEnddeckelFarbBez", 60, &Band::VEnddeckelFarbBez),
    bt("PLBEnddeckelFarbKurzBez", 30, &Band::VEnddeckelFarbKurzBez),
    bt("PLBBlindEhtStr", 60, &Band::VBlindEhtStr),
    byes("PLBBlindEhtMitReflektor", &Band::VBlindEht_mit_Reflektor),
    bt("PLBNESTStr", 50, &Band::VNESTStr),
    bkey("PLBNESTArtID", &Band::VNESTArtID, &Band::VNESTArtIDStr),
    bi("PLBNESTArtLaenge", &Band::VNESTArtLaenge),
    bt("PLBLBStr", 70, &Band::VLBStr),
    keepsOnNull(byes("PLBAbschlag", &Band::VAbschlag)),
    bkey("PLBPAID", &Band::VPAID, &Band::VPAIDStr),
    moneyColumn<Band, BandTransfer>("PLBRabatt", &Band::VRabatt),
    bkey("PLBPWID", &Band::VPWID, &Band::VPWIDStr),
    bi("PLBAnzLB", &Band::VAnzLB),
    {.name = "PLBMaxLBLaenge", .kind = ColumnKind::Length, .real = &Band::VMaxLBLaenge},
    bi("PLBMaxLBEinheiten", &Band::VMaxLBEinheiten),
    byes("PLBMeldungMaxLBEinheiten", &Band::VMeldungMaxLBEinheiten),
    bi("PLBEinheiten", &Band::VEinheiten),
    bi("PLBBlindeinheiten", &Band::VBlindeinheiten),
};

// These rows are neither read by readColumns nor bound by bindSaved. They serve the capacity
// lookups, which search them after kBandColumns, and bandCatalogueTextTable.
constexpr BandColumn kBandCatalogueTexts[] = {
    bt("ArtEANNr", 13, &Band::VArtEANNr), bt("AFNr", 50, &Band::VAFNr),
    bt("AFEANNr", 13, &Band::VAFEANNr),   bt("SABez", 50, &Band::VSABezTitel),
    bt("VGAuspraegBez", 30, &Band::VVGAuspraegBez),
};

constexpr auto lt = textColumn<Line, LineTransfer>;
constexpr auto li = intColumn<Line, LineTransfer>;
constexpr auto lkey = keyColumn<Line, LineTransfer>;
constexpr auto lreal = realColumn<Line, LineTransfer>;
constexpr auto lmoney = moneyColumn<Line, LineTransfer>;
using LT = LineTransfer;

// An Integer column whose field is a byte. readColumns and writtenValue test small before number,
// so number stays null here.
constexpr LineColumn smallInt(const char* name, std::uint8_t Line::*f)
{
    return {.name = name, .kind = ColumnKind::Integer, .small = f};
}

// The row order is the order of the bound insert parameters and of lineColumnNames. No row here is
// build-up, so every line column is saved.
constexpr LineColumn kLineColumns[] = {
    li("PLBSLZeilenNr", &Line::VZeilenNr),
    yesColumn<Line, LineTransfer>("PLBSLSonder", &Line::VSonder),
    lt("PLBSLSLTBez", 50, &Line::VSLTBez),
    with(lkey("PLBSLArtID", &Line::VArtID, &Line::VArtIDStr), LT::ArtID),
    with(lt("PLBSLArtNr", 30, &Line::VArtNr), LT::ArtNr),
    with(lt("PLBSLArtName1", 70, &Line::VArtName1), LT::ArtName1),
    with(lkey("PLBSLAFID", &Line::VAFID, &Line::VAFIDStr), LT::AFID),
    with(lkey("PLBSLKDID", &Line::VKDID, &Line::VKDIDStr), LT::KDID),
    with(li("PLBSLAFVariantNr", &Line::VAFVariantNr), LT::AFVariantNr),
    with(lt("PLBSLAFNr", 50, &Line::VAFNr), LT::AFNr),
    with(lt("PLBSLAFName1", 70, &Line::VAFName1), LT::AFName1),
    lt("PLBSLFunktion1", 5, &Line::VSLFunktion1),
    smallInt("PLBSLFunktionsTyp1", &Line::VSLFunktionsTyp1),
    lt("PLBSLFunktion2", 5, &Line::VSLFunktion2),
    smallInt("PLBSLFunktionsTyp2", &Line::VSLFunktionsTyp2),
    lt("PLBSLFormelErgebnis", 5, &Line::VSLFormelErgebnis),
    lreal("PLBSLMengeEinzeln", &Line::VMengeEinzeln),
    lreal("PLBSLMengejeLichtband", &Line::VMengejeLichtband),
    lreal("PLBSLMengePosition", &Line::VMengePosition),
    lreal("PLBSLMengePositionErmittelt", &Line::VMengePositionErmittelt),
    // A Null price type keeps the band's, given when the line was created.
    with(LineColumn{.name = "PLBLPPAID", .kind = ColumnKind::Key, .number = &Line::VLPPAID, .keyText = &Line::VLPPAIDStr,
                    .nullKeeps = true},
         LT::PriceType),
    lmoney("PLBSLListenPreis", &Line::VListenpreis),
    lmoney("PLBSLVKPreis", &Line::VVKPreis),
};
// clang-format on

template <typename C, std::size_t N> const QStringList& namesOf(const C (&table)[N])
{
    // The static belongs to each instantiation, that is, to each element type and array length. It
    // is filled on the first call, with the C++ guarantee of a single initialization.
    static const QStringList names = [&] {
        QStringList n;
        for (const C& c : table)
            n << QString::fromLatin1(c.name);
        return n;
    }();
    return names;
}

// A record's columns from a row, by the table; the names are made once.
template <typename C, std::size_t N, typename R>
void readColumns(const Recordset& rs, const C (&table)[N], const QStringList& names, R& r, bool buildUpTexts)
{
    // names[i] must belong to the same table, because the column name is taken by index rather
    // than from c.name.
    for (std::size_t i = 0; i < N; ++i) {
        const C& c = table[i];
        // A skipped build-up field keeps whatever value the record held before.
        if (c.buildUp && !buildUpTexts)
            continue;
        const QString& name = names[qsizetype(i)];
        switch (c.kind) {
        case ColumnKind::Text:
        // The text is cut to the row's capacity. A capacity of 0 leaves it whole.
        case ColumnKind::KeyText: r.*c.text = fieldText(rs, name, c.capacity); break;
        case ColumnKind::Integer:
            if (c.small)
                smallNumber(rs, name, r.*c.small);
            else
                number(rs, name, r.*c.number);
            break;
        case ColumnKind::Key:
            // When nullKeeps is set and the column is Null, the key and its text stay as they
            // were. Otherwise key() writes both, with "0" as the text for Null.
            if (!c.nullKeeps || !isNull(rs, name))
                key(rs, name, r.*c.number, r.*c.keyText);
            break;
        case ColumnKind::YesNo:
            if (!c.nullKeeps || !isNull(rs, name))
                r.*c.yes = fieldYes(rs, name);
            break;
        case ColumnKind::Money: money(rs, name, r.*c.money); break;
        case ColumnKind::Real:
        case ColumnKind::Length: real(rs, name, r.*c.real); break;
        }
    }
}

// Hands the value written for a column to `out`: nothing for Null, or a whole number, a real, a
// text (the trimmed part with the field it comes from) or an amount.
template <typename C, typename R, typename Out> void writtenValue(const C& c, const R& r, Out& out)
{
    switch (c.kind) {
    case ColumnKind::Text:
    case ColumnKind::KeyText: {
        // Text is trimmed on the right only, KeyText on both ends. So "  12 " is written as "  12"
        // for Text and as "12" for KeyText.
        const QStringView text =
            c.kind == ColumnKind::Text ? trimRightBlanks(QStringView(r.*c.text)) : trimBlanks(QStringView(r.*c.text));
        // A text that is empty after trimming is written as Null, never as an empty string.
        if (text.isEmpty())
            out();
        else
            out(text, r.*c.text);
        return;
    }
    case ColumnKind::Integer: out(std::int64_t(c.small ? int(r.*c.small) : r.*c.number)); return;
    case ColumnKind::Key: out(std::int64_t(r.*c.number)); return;
    // Yes is stored as -1 and no as 0, the same encoding as the active flags queried in this file.
    case ColumnKind::YesNo: out(std::int64_t(r.*c.yes ? -1 : 0)); return;
    case ColumnKind::Money: out(r.*c.money); return;
    case ColumnKind::Real:
    case ColumnKind::Length: out(r.*c.real); return;
    }
    // Reached only for a kind value outside the listed cases, which is then written as Null.
    out();
}

struct ToValue {
    Value value;
    // Null leaves value default-constructed.
    void operator()() { }
    // A text that needed no trimming shares the field's.
    void operator()(QStringView v, const QString& field) { value = Value(v.size() == field.size() ? field : v.toString()); }
    template <typename T> void operator()(const T& v) { value = Value(v); }
};

template <typename C, typename R> Value valueOf(const C& c, const R& r)
{
    ToValue v;
    writtenValue(c, r, v);
    return v.value;
}

// Bound straight to the insert, without a Value on the way.
struct ToInsert {
    // Each call binds the next parameter of the insert, so bindSaved must run in table order
    // against an insert with one parameter per saved column.
    platform::Query& insert;
    void operator()() { insert.bindNull(); }
    void operator()(std::int64_t v) { insert.bindInteger(v); }
    void operator()(double v) { insert.bindReal(v); }
    void operator()(QStringView v, const QString&) { insert.bindText(v); }
    void operator()(platform::Currency v) { insert.bindMoney(v); }
};

// The name of the first column of a table that `match` accepts.
template <typename C, std::size_t N, typename Match>
const QString& nameWhere(const C (&table)[N], const QStringList& names, const char* what, Match match)
{
    // The first matching row wins, so for a duplicate field the earlier row's name is used.
    for (std::size_t i = 0; i < N; ++i)
        if (match(table[i]))
            return names[qsizetype(i)];
    throw std::logic_error(std::string("no column of the table for ") + what);
}

// Only columns with saved set are bound. For bands this leaves out the three build-up columns,
// which the insert's parameter list must leave out too.
template <typename C, std::size_t N, typename R> void bindSaved(platform::Query& insert, const C (&table)[N], const R& r)
{
    ToInsert out{insert};
    for (const C& c : table)
        if (c.saved)
            writtenValue(c, r, out);
}
} // namespace

std::span<const BandColumn> bandColumnTable()
{
    return kBandColumns;
}
std::span<const LineColumn> lineColumnTable()
{
    return kLineColumns;
}
const QStringList& bandColumnNames()
{
    return namesOf(kBandColumns);
}
const QStringList& lineColumnNames()
{
    return namesOf(kLineColumns);
}
std::span<const BandColumn> bandCatalogueTextTable()
{
    return kBandCatalogueTexts;
}
namespace {

// The capacity of the first text column of the tables that the test picks.
template <typename C, typename Is> int textCapacityWhere(std::initializer_list<std::span<const C>> tables, Is is)
{
    // The tables are searched in the order given, so a stored column's capacity wins over a
    // catalogue text's. Rows without a text member, such as Key or YesNo, never match.
    for (const auto& table : tables)
        for (const C& c : table)
            if (c.text && is(c.text))
                return c.capacity;
    throw std::logic_error("no capacity for the text");
}

// The band's stored columns and its catalogue texts.
template <typename Is> int bandTextCapacityWhere(Is is)
{
    return textCapacityWhere<BandColumn>({kBandColumns, kBandCatalogueTexts}, is);
}

} // namespace

int bandTextCapacity(QString TProjektLichtbandSet::*field)
{
    return bandTextCapacityWhere([&](QString TProjektLichtbandSet::*text) { return text == field; });
}

int bandTextCapacity(const TProjektLichtbandSet& b, const QString& field)
{
    // This matches by address, so field must be a member of b itself. A copy such as
    // QString(b.VArtNr) matches nothing and throws.
    return bandTextCapacityWhere([&](QString TProjektLichtbandSet::*text) { return &(b.*text) == &field; });
}

int lineTextCapacity(QString TProjektLichtbandStuecklistenSet::*field)
{
    return textCapacityWhere<LineColumn>({kLineColumns},
                                         [&](QString TProjektLichtbandStuecklistenSet::*text) { return text == field; });
}
const QString& bandColumnName(BandTransfer transfer)
{
    // Every row without a transfer holds Copy, so the guard makes asking for Copy throw rather
    // than return the first row.
    return nameWhere(kBandColumns, bandColumnNames(), "a transfer",
                     [&](const BandColumn& c) { return transfer != BandTransfer::Copy && c.transfer == transfer; });
}
const QString& bandColumnName(QString TProjektLichtbandSet::*field)
{
    // Only the text member is compared. &Band::VKDIDStr gives "KDIDStr", while a Key's twin such
    // as &Band::VAFVariantNrStr sits in keyText and throws.
    return nameWhere(kBandColumns, bandColumnNames(), "a field", [&](const BandColumn& c) { return c.text == field; });
}
const QString& lineColumnName(LineTransfer transfer)
{
    return nameWhere(kLineColumns, lineColumnNames(), "a transfer",
                     [&](const LineColumn& c) { return transfer != LineTransfer::Copy && c.transfer == transfer; });
}
const QString& lineColumnName(int TProjektLichtbandStuecklistenSet::*field)
{
    // Key rows hold their integer in number too, so &Line::VArtID gives "PLBSLArtID". A byte field
    // from smallInt cannot be asked for this way.
    return nameWhere(kLineColumns, lineColumnNames(), "a field", [&](const LineColumn& c) { return c.number == field; });
}
Value columnValue(const BandColumn& c, const TProjektLichtbandSet& record)
{
    return valueOf(c, record);
}
Value columnValue(const LineColumn& c, const TProjektLichtbandStuecklistenSet& record)
{
    return valueOf(c, record);
}
void bindSavedValues(platform::Query& insert, const TProjektLichtbandSet& record)
{
    bindSaved(insert, kBandColumns, record);
}
void bindSavedValues(platform::Query& insert, const TProjektLichtbandStuecklistenSet& record)
{
    bindSaved(insert, kLineColumns, record);
}

// Only the first active series with this exact name is used. When none is found, found stays false
// and the other fields keep their defaults.
SeriesLayout lookUpSeries(Connection db, const QString& seriesName, const QString& noGrid)
{
    SeriesLayout s;
    Recordset rs =
        openShown(db, QStringLiteral("SELECT * FROM TLeuchtenserie WHERE (LSBez=?) AND (LSAktKZ=-1)"), {Value(seriesName)});
    if (!RMoveFirst(rs))
        return s;
    s.found = true;
    s.lsid = fieldInt(rs, QStringLiteral("LSID"));
    s.name = fieldTextTrimmed(rs, QStringLiteral("LSBez"), 50);
    s.shortName = fieldTextTrimmed(rs, QStringLiteral("LSKurzBez"), 20);
    // A negative grid key is clamped to 0 before the grid lookup.
    s.gid = std::max(0, fieldInt(rs, QStringLiteral("GID")));
    // The noGrid text stays unless an active grid row replaces it.
    s.gridName = noGrid;
    lookUpActive(db, s.gid, "TGrid", "GID", "GAktKZ",
                 [&](const Recordset& g) { s.gridName = fieldTextTrimmed(g, QStringLiteral("GName"), 50); });
    return s;
}

void rememberSeriesLayout(const SeriesLayout& series, TMerkDatenSet& remembered)
{
    remembered.VLeuchtenserieID = series.lsid;
    remembered.VLeuchtenserieIDStr = QString::number(series.lsid);
    remembered.VLeuchtenserieKurzBez = series.shortName;
    remembered.VGID = series.gid;
    // The series key text is always the decimal number, while the grid's text goes through
    // keyText.
    remembered.VGIDStr = keyText(series.gid);
    remembered.VGName = series.gridName;
}

void readBandRow(Connection db, const Recordset& rs, TProjektLichtbandSet& b, const BandRowRules& rules)
{
    key(rs, u"PLBID"_s, b.VPLBID, b.VPLBIDStr);
    b.VWndPos = 0;
    // What a Null leaves as it is.
    b.VAnzLB = 1;
    b.VMaxLBEinheiten = 0;
    b.VEinheiten = rules.unitsWhenNull;
    readColumns(rs, kBandColumns, bandColumnNames(), b, rules.buildUpTexts);

    // series and grid layout
    if (const SeriesLayout s = lookUpSeries(db, b.VLBSerie); s.found) {
        b.VLSID = s.lsid;
        b.VLSIDStr = keyText(s.lsid);
        b.VGID = s.gid;
        b.VGIDStr = keyText(s.gid);
        b.VGName = s.gridName;
    }

    // article and customer article
    readArticleByNumber(db, b);
    // A Null customer column is replaced by the global default customer key text, cut to the
    // column's capacity.
    if (isNull(rs, u"KDIDStr"_s))
        b.VKDIDStr = KDIDStr_Halvex.left(bandTextCapacity(&Band::VKDIDStr));
    // This must follow readArticleByNumber and the customer default, because it queries by the
    // customer, article and variant key texts set there.
    readCustomerArticle(db, b);

    // the names behind the protection class and the ballast
    b.VSABezTitel =
        nameByKeyText(db, b.VSAIDStr, "TSchutzarten", "SAID", "SAAktKZ", "SABez", bandTextCapacity(&Band::VSABezTitel));
    // The ballast key is trimmed at both ends before the lookup and stays trimmed in the record.
    b.VVGIDStr = trimBlanks(b.VVGIDStr);
    b.VVGAuspraegBez = nameByKeyText(db, b.VVGIDStr, "TVorschaltgeraet", "VGID", "VGAktKZ", "VGAuspraegBez",
                                     bandTextCapacity(&Band::VVGAuspraegBez));

    // reflector, inner reflector, louvre: code, lamps and watts from their texts
    partWords(b.VRefStr, b.VRefTabStr, b.VRefWatLMP, b.VRefWatWatt);
    partWords(b.VIRefStr, b.VIRefTabStr, b.VIRefWatLMP, b.VIRefWatWatt);
    partWords(b.VRastStr, b.VRastTabStr, b.VRastWatLMP, b.VRastWatWatt);

    // With a maximum length the blind units come on top of the units.
    b.VLBLaenge = unitsLength(b, b.VEinheiten, b.VArtLaenge);
    b.VGesamtSumme = platform::Currency();
}

bool clearBandArticle(TProjektLichtbandSet& b)
{
    // Records whether any article, customer-article or protection-class field was set before they
    // are all cleared, so the caller can tell whether anything changed.
    const bool any = b.VArtID != 0 || !b.VArtIDStr.isEmpty() || !b.VArtNr.isEmpty() || b.VArtLaenge != 0 || b.VArtBreite != 0
                     || b.VArtHoehe != 0 || !b.VArtEANNr.isEmpty() || b.VArtKBEE || b.VArtAktKZ || b.VAFID != 0
                     || !b.VAFIDStr.isEmpty() || b.VAFVariantNr != 0 || !b.VAFVariantNrStr.isEmpty() || !b.VAFNr.isEmpty()
                     || !b.VAFEANNr.isEmpty() || !b.VSALTIDStr.isEmpty() || !b.VSALTBez.isEmpty() || !b.VSALIDStr.isEmpty();
    // After clearing, key texts such as VAFIDStr are empty, not "0" as readCustomerArticle leaves
    // them.
    b.VArtID = b.VArtLaenge = b.VArtBreite = b.VArtHoehe = b.VAFID = b.VAFVariantNr = 0;
    b.VArtKBEE = b.VArtAktKZ = false;
    for (QString* t : {&b.VArtIDStr, &b.VArtNr, &b.VArtEANNr, &b.VAFIDStr, &b.VAFVariantNrStr, &b.VAFNr, &b.VAFEANNr,
                       &b.VSALTIDStr, &b.VSALTBez, &b.VSALIDStr})
        t->clear();
    return any;
}

Recordset openActiveBands(Connection db, const platform::Value& projectKey)
{
    // Active bands of the project in band-number order.
    return openShown(db, u"SELECT * FROM TProjektLichtband WHERE (PID=?) AND (PLBAktKZ=-1) ORDER BY PLBNr"_s, {projectKey});
}

Recordset openActiveLines(Connection db, const platform::Value& bandKey)
{
    // Active lines of the band in row-number order.
    return openShown(db,
                     u"SELECT * FROM TProjektLichtbandStuecklisten WHERE (PLBID=?) AND (PLBSLAktKZ=-1) ORDER BY PLBSLZeilenNr"_s,
                     {bandKey});
}

void readBandLineRow(const Recordset& rs, TProjektLichtbandStuecklistenSet& l)
{
    // The line is marked used and updated as read. Its total is derived from the position quantity
    // and the sale price only after all columns are read.
    l.VUsed = true;
    l.VUpdated = true;
    key(rs, u"PLBSLID"_s, l.VPLBSLID, l.VPLBSLIDStr);
    readColumns(rs, kLineColumns, lineColumnNames(), l, false);
    l.VSumme = lineTotal(l.VMengePosition, l.VVKPreis);
}

QString reflectorCode(const QString& text)
{
    // The code is the first blank-separated word, or the whole text when there is no blank, cut to
    // 10 characters before a leading "VL" is removed. So "VL236 2x36W" gives "236".
    QString code = text.section(QLatin1Char(' '), 0, 0).left(10);
    if (code.startsWith(QStringLiteral("VL")))
        code.remove(0, 2);
    return code;
}

QString digitsAndPoints(const QString& text)
{
    QString out;
    // Only ASCII digits and points are kept, for example "2x36W" becomes "236".
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'.')
            out += c;
    }
    return out;
}

void lampsAndWatts(const QString& text, QString& lamps, QString& watts)
{
    QString rest = text;
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    // A text without a blank is used whole, so its first word's digits count too.
    if (blank >= 0)
        rest = rest.mid(blank + 1);
    rest = digitsAndPoints(rest);
    // Lamps are the first kept character and watts the next two. So "2x36W" gives "2" and "36",
    // and "1x8W" gives "1" and "8".
    lamps = rest.left(1);
    watts = rest.mid(1, 2);
}

} // namespace core

/*
 * Reads and writes the active TPreis rows for one customer, price type and currency.
 * readPurchasePriceKeys resolves these keys first. Every other function checks canList() or
 * canWrite() and returns an empty or zero result when a key is 0. Read failures are shown with
 * core::showDbError and give empty results, while write failures in savePurchasePrices and
 * deleteAllPurchasePrices leave as DbError through their transaction. Price texts are cut to 25
 * characters both when listed and when stored as snapshots, so a grid cell can be compared with
 * its snapshot.
 */
#include "administration/einkaufspreise.h"
#include "core/base/benutzer.h"
#include "core/base/database.h"
#include "core/base/dates.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "platform/locale.h"

#include <algorithm>

using platform::Currency;
using platform::Database;
using platform::DbError;
using platform::Params;
using platform::Recordset;
using platform::Value;

namespace administration {

namespace {

// The first row's first column as a key; 0 when there is none or the query fails (shown).
int firstKey(Database& db, const QString& sql, const Params& params)
{
    try {
        const Value v = db.scalar(sql, params);
        // A NULL value, or one with no integer form, becomes 0 through value_or, the same as no
        // row.
        return int(v.toInteger().value_or(0));
    } catch (const DbError& e) {
        // The key then stays 0, and canList()/canWrite() stop every later query that needs it.
        core::showDbError(e);
        return 0;
    }
}

QString priceText(const Value& v)
{
    if (v.isNull())
        return QString();
    // A value with a currency form is shown with two decimals; anything else is shown as its raw
    // text.
    const auto c = v.toCurrency();
    return c ? formatPrice(*c) : v.toText();
}

// The active purchase-price rows of one article, oldest first.
const QString kPurchasePriceRows =
    QStringLiteral("SELECT * FROM TPreis WHERE ArtID = ? AND KDID = ? AND PAID = ? AND PWID = ? AND PRSAktKZ = -1 "
                   "ORDER BY PRSID");

} // namespace

PurchasePriceKeys readPurchasePriceKeys(Database& db, const QString& currencyCode, const QString& makerKdidText)
{
    PurchasePriceKeys keys;
    const QString type = QStringLiteral("SELECT PAID FROM TPreisart WHERE PABez = ? AND PAAktKZ = -1 ORDER BY PAID");
    // One query text serves both price types; ORDER BY PAID takes the lowest key when several
    // active rows share a name.
    keys.WPAIDEK = firstKey(db, type, {Value(QStringLiteral("EK"))});
    keys.WPAIDIB = firstKey(db, type, {Value(QStringLiteral("IB"))});
    keys.WPWID = firstKey(db,
                          QStringLiteral("SELECT PWID FROM TPreisWaehrung WHERE PWWaehrungBanken = ? "
                                         "AND PWAktKZ = -1 ORDER BY PWID"),
                          {Value(currencyCode)});
    // Without the maker's customer every price query would be malformed: the form does nothing.
    if (core::isKeyText(makerKdidText))
        keys.KDID = int(makerKdidText.trimmed().toLongLong());
    return keys;
}

std::vector<PurchasePriceRow> readPurchasePriceList(Database& db, const PurchasePriceKeys& keys)
{
    std::vector<PurchasePriceRow> rows;
    if (!keys.canList())
        return rows;
    // One query for the list and both prices instead of two price queries per article.
    const QString price =
        QStringLiteral("(SELECT p.PRSWert FROM TPreis p WHERE p.ArtID = a.ArtID AND p.KDID = ?1 AND p.PAID = %1 "
                       "AND p.PWID = ?4 AND p.PRSAktKZ = -1 ORDER BY p.PRSID LIMIT 1)");
    // %1 of the subquery becomes ?2 (the "IB" type) for Brutto and ?3 (the "EK" type) for EK. ?1
    // (KDID) and ?4 (PWID) are reused by both subqueries, so the four values bound below fill all
    // eight placeholders, in the order KDID, WPAIDIB, WPAIDEK, WPWID.
    const QString sql = QStringLiteral("SELECT a.ArtID, a.ArtNr, a.ArtName1, %1 AS Brutto, %2 AS EK "
                                       "FROM TArtikel a, TArtikelArten b WHERE a.TypID = b.TypID AND b.TypName1 <> 'Lichtband' "
                                       "AND a.ArtAktKZ = -1 AND b.TypAktKZ = -1 ORDER BY a.ArtNr, a.ArtName1, a.ArtID")
                            .arg(price.arg(QStringLiteral("?2")), price.arg(QStringLiteral("?3")));
    Recordset rs;
    try {
        rs = db.openRecordset(sql, {Value(keys.KDID), Value(keys.WPAIDIB), Value(keys.WPAIDEK), Value(keys.WPWID)});
    } catch (const DbError& e) {
        core::showDbError(e);
        return rows;
    }
    // max with 0 keeps a negative (unknown) record count from turning into a huge size_t.
    rows.reserve(std::size_t(std::max(rs.recordCount(), 0)));
    for (; !rs.eof(); rs.moveNext()) {
        PurchasePriceRow row;
        row.artId = int(rs.field(0).toInteger().value_or(0));
        row.artNr = rs.field(1).toText();
        row.artName1 = rs.field(2).toText();
        row.brutto = priceText(rs.field(3)).left(25);
        row.ek = priceText(rs.field(4)).left(25);
        rows.push_back(std::move(row));
    }
    return rows;
}

QHash<int, QString> readPurchasePrices(Database& db, const PurchasePriceKeys& keys)
{
    QHash<int, QString> prices;
    if (!keys.canWrite())
        return prices;
    Recordset rs;
    try {
        // Rows come oldest first and only the first per article is kept, the same row the list's
        // LIMIT 1 picks.
        rs = db.openRecordset(QStringLiteral("SELECT ArtID, PRSWert FROM TPreis WHERE KDID = ? AND PAID = ? "
                                             "AND PWID = ? AND PRSAktKZ = -1 ORDER BY PRSID"),
                              {Value(keys.KDID), Value(keys.WPAIDEK), Value(keys.WPWID)});
    } catch (const DbError& e) {
        core::showDbError(e);
        return prices;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const int artId = int(rs.field(0).toInteger().value_or(0));
        if (!prices.contains(artId))
            prices.insert(artId, priceText(rs.field(1)).left(25));
    }
    return prices;
}

QString formatPrice(Currency value)
{
    return value.format(2);
}

std::optional<PriceEntry> parsePriceText(QStringView text)
{
    const QStringView trimmed = core::trimBlanks(text);
    // Blank text is a valid empty entry (clear the price), unlike nullopt, which means the text is
    // not a number.
    if (trimmed.isEmpty())
        return PriceEntry{};
    const QString group = platform::programLocale().groupSeparator();
    QString t;
    t.reserve(trimmed.size());
    // Every grouping character is dropped wherever it stands. With "." as grouping, "1.234,50"
    // becomes "1234,50", and "12.34,5" becomes "1234,5".
    for (const QChar c : trimmed)
        if (!group.contains(c))
            t.append(c);
    const auto value = Currency::parse(t);
    if (!value)
        return std::nullopt;
    return PriceEntry{false, *value};
}

QString displayPriceText(const QString& text)
{
    const auto entry = parsePriceText(text);
    if (!entry)
        return text;
    return entry->empty ? QString() : formatPrice(entry->value);
}

namespace detail {

NewPriceRow newPriceRowTexts()
{
    NewPriceRow r;
    r.erf = core::stampNow();
    // The price date is the creation stamp's date, so both agree. PRSGueltigBis is kept as the
    // fixed text, not converted to local form.
    r.PRSDatum = r.erf.date;
    r.PRSGueltigAb = CVT_DateStrToLocalDateStr(QStringLiteral("30.12.1899"), QStringLiteral("DD.MM.YYYY"));
    r.PRSGueltigBis = QStringLiteral("30.12.9999");
    r.erfUser = BenutzerSet.rliBEID;
    return r;
}

} // namespace detail

SaveResult savePurchasePrices(Database& db, const PurchasePriceKeys& keys, std::vector<TCellDatenSet>& rows,
                              const std::vector<QString>& cellTexts)
{
    SaveResult result;
    if (!keys.canWrite())
        return result;
    // Only indexes present in both vectors are compared; any extra entries in the longer one are
    // ignored.
    const std::size_t n = std::min(rows.size(), cellTexts.size());

    // Every changed cell is checked before anything is written.
    std::vector<std::pair<std::size_t, PriceEntry>> changed;
    for (std::size_t r = 0; r < n; ++r) {
        // The comparison is on exact text, so retyping the same amount in another form ("5"
        // against "5,00") still counts as a change.
        if (cellTexts[r] == rows[r].WEK)
            continue;
        const auto entry = parsePriceText(cellTexts[r]);
        if (!entry) {
            // The refusal comes before the transaction opens, so nothing is written and `written`
            // stays 0.
            result.refusedRow = int(r);
            return result;
        }
        changed.emplace_back(r, *entry);
    }
    if (changed.empty())
        return result;

    std::vector<std::size_t> written;
    // Snapshots are only renewed after commit(), so a write that throws leaves every snapshot as
    // it was.
    platform::Transaction tx(db);
    for (const auto& [r, entry] : changed) {
        Recordset rs;
        try {
            rs = db.openRecordset(kPurchasePriceRows,
                                  {Value(rows[r].WArtID), Value(keys.KDID), Value(keys.WPAIDEK), Value(keys.WPWID)});
        } catch (const DbError& e) {
            core::showDbError(e);
            // The row is not added to `written`, so it keeps its snapshot and is still seen as
            // changed at the next save.
            continue;
        }
        if (rs.recordCount() > 0) {
            if (entry.empty) {
                rs.remove();
            } else {
                rs.edit();
                rs.setField(QStringLiteral("PRSWert"), Value(entry.value));
                core::stampChangedRow(rs, QStringLiteral("PRS"));
                rs.update();
            }
        } else if (!entry.empty) {
            // Taken per new row, so each row gets the stamp of the moment it is added.
            const detail::NewPriceRow texts = detail::newPriceRowTexts();
            rs.addNew();
            rs.setField(QStringLiteral("ArtID"), Value(rows[r].WArtID));
            rs.setField(QStringLiteral("KDID"), Value(keys.KDID));
            rs.setField(QStringLiteral("PAID"), Value(keys.WPAIDEK));
            rs.setField(QStringLiteral("PRSWert"), Value(entry.value));
            rs.setField(QStringLiteral("PWID"), Value(keys.WPWID));
            rs.setField(QStringLiteral("PRSDatum"), Value(texts.PRSDatum));
            rs.setField(QStringLiteral("PLID"), Value());
            rs.setField(QStringLiteral("PRSGueltigAb"), Value(texts.PRSGueltigAb));
            rs.setField(QStringLiteral("PRSGueltigBis"), Value(texts.PRSGueltigBis));
            core::stampNewRow(rs, QStringLiteral("PRS"), QString(), texts.erf);
            rs.update();
        }
        written.push_back(r);
    }
    tx.commit();
    for (const std::size_t r : written)
        rows[r].WEK = cellTexts[r].left(25);
    result.written = int(written.size());
    return result;
}

int deleteAllPurchasePrices(Database& db, const PurchasePriceKeys& keys)
{
    if (!keys.canWrite())
        return 0;
    platform::Transaction tx(db);
    // Only active rows (PRSAktKZ = -1) are deleted; the count returned is the number of rows the
    // statement removed.
    const int n = db.execute(QStringLiteral("DELETE FROM TPreis WHERE KDID = ? AND PAID = ? AND PWID = ? AND PRSAktKZ = -1"),
                             {Value(keys.KDID), Value(keys.WPAIDEK), Value(keys.WPWID)});
    tx.commit();
    return n;
}

} // namespace administration

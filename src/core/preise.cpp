#include "core/preise.h"

#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/strings.h"
#include "core/lichtband.h"
#include "platform/jet_text.h"
#include "platform/query.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

using platform::Params;
using platform::Recordset;
using platform::Value;

namespace {

// The price types looked up for a band's type, in order: EK then IB; IB alone; "I" and one
// digit n then I(n+1) up to I5 and IB; any other type only itself.
QStringList priceChain(const QString& B)
{
    if (B == QLatin1String("EK"))
        return {B, QStringLiteral("IB")};
    if (B == QLatin1String("IB"))
        return {B};
    QStringList chain{B};
    if (B.size() == 2 && B.at(0) == u'I' && B.at(1) >= u'0' && B.at(1) <= u'9') {
        for (int n = B.at(1).digitValue() + 1; n <= 5; ++n)
            chain << QStringLiteral("I%1").arg(n);
        chain << QStringLiteral("IB");
    }
    return chain;
}

// The first row the query gave for one price type of the chain, as read.
struct PriceRow {
    bool seen = false;
    Value paid;
    Value amount; // as stored: the money conversion waits until the row is chosen
    Value plid;
    QString pabez;
    QString pabezAlt;
};

bool sameType(const QString& bez, const QString& WPABez)
{
    return bez == WPABez || platform::jetCompare(bez, WPABez) == 0;
}

// A stored amount as a money column hands it out; one outside Currency's range is an error,
// never another amount.
Value storedAmount(const Value& stored, const QString& sql)
{
    std::optional<platform::Currency> money;
    if (const std::int64_t* i = stored.integer())
        money = platform::Currency::fromWhole(*i);
    else if (const double* d = stored.real())
        money = platform::Currency::fromStoredReal(*d);
    else
        return stored;
    if (!money)
        throw platform::DbError(20 /* SQLITE_MISMATCH */, QStringLiteral("Überlauf in Feld PRSWert"), sql);
    return Value(*money);
}

} // namespace

void Init_TPreise(TPreiseSet& WPreise)
{
    WPreise = TPreiseSet{};
}

int Lese_PAIDByBez(core::Connection db, const QString& WDaten)
{
    if (WDaten.isEmpty())
        return -1;
    Recordset rs;
    if (!db.isOpen())
        return 0;
    try {
        rs = db->openRecordset(QStringLiteral("SELECT PAID FROM TPreisart WHERE PABez = ? AND PAAktKZ = -1 ORDER BY PAID"),
                               Params{Value(WDaten)});
    } catch (const platform::DbError&) {
        return 0;
    }
    if (!RMoveFirst(rs))
        return -2;
    return int(rs.field(0).toInteger().value_or(0));
}

int Lese_PAIDByBez(const QString& WDaten)
{
    return Lese_PAIDByBez(core::programConnection(), WDaten);
}

bool Lese_Preis(core::Connection db, int WZeilenNr, TPreisDatenSet& WPreisDaten)
{
    WPreisDaten = TPreisDatenSet{};
    if (!ActPLB || !ActPLB->FirstPLBSL) {
        WPreisDaten.PAID = -1;
        return false;
    }
    if (!Find_PLBSLItemByZeilenNr(WZeilenNr)) {
        WPreisDaten.PAID = -2;
        return false;
    }
    // The active prices of every type of the chain in one query, for the line's article, the
    // maker's customer and the band's currency; the chain then picks among them.
    const QString artIDStr = ActPLB->ActPLBSL->VArtIDStr;
    const QString pwIDStr = ActPLB->VPWIDStr;
    const auto artID = core::parseKeyText(artIDStr);
    const auto kdID = core::parseKeyText(KDIDStr_Halvex);
    const auto pwID = core::parseKeyText(pwIDStr);
    if (!artID || !kdID || !pwID)
        return false;
    // A band asks with the same type for every line: its chain and query are made once.
    struct PriceQuery {
        QString type;
        QStringList chain;
        QString sql;
        platform::StoredList params; // the three keys, then the chain's types
    };
    thread_local PriceQuery q;
    if (q.sql.isEmpty() || q.type != ActPLB->VPABez) {
        q.type = ActPLB->VPABez;
        q.chain = priceChain(q.type);
        QString placeholders;
        for (QString& name : q.chain) {
            name = core::trimRightBlanks(name);
            placeholders += placeholders.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        }
        q.sql = QStringLiteral("SELECT a.PAID, a.PRSWert, a.PLID, b.PABez, b.PABezAlt FROM TPreis a, TPreisart b "
                               "WHERE a.ArtID = ? AND a.KDID = ? AND a.PWID = ? AND a.PAID = b.PAID "
                               "AND a.PRSAktKZ = -1 AND b.PAAktKZ = -1 AND b.PABez IN (%1) ORDER BY a.PRSID")
                    .arg(placeholders);
        q.params.assign(3, platform::Stored());
        for (const QString& name : q.chain)
            q.params.emplace_back(name);
    }
    if (!core::isOpenShown(db))
        return false;
    // A kept statement read by position, every row once: the first row of each type of the
    // chain is what the chain picks from.
    const QStringList& chain = q.chain;
    std::vector<PriceRow> rows(size_t(chain.size()));
    try {
        q.params[0] = platform::Stored(*artID);
        q.params[1] = platform::Stored(*kdID);
        q.params[2] = platform::Stored(*pwID);
        platform::Query prices = db->query(q.sql);
        prices.run(q.params);
        while (prices.next()) {
            const QString bez = prices.value(3).value().toText();
            auto take = [&](qsizetype k) {
                PriceRow& row = rows[size_t(k)];
                if (row.seen)
                    return;
                row.seen = true;
                row.paid = prices.value(0).value();
                row.amount = prices.value(1).value();
                row.plid = prices.value(2).value();
                row.pabez = bez;
                row.pabezAlt = prices.value(4).value().toText();
            };
            // The types of a chain differ also as the engine compares them, so a row written
            // exactly as one of them is of no other.
            if (const qsizetype k = chain.indexOf(bez); k >= 0) {
                take(k);
                continue;
            }
            for (qsizetype k = 0; k < chain.size(); ++k)
                if (sameType(bez, chain.at(k)))
                    take(k);
        }
    } catch (const platform::DbError& e) {
        core::showDbError(e);
        return false;
    }
    // A Null amount counts as no price and the chain goes on.
    for (const PriceRow& row : rows) {
        if (!row.seen)
            continue;
        const Value amount = storedAmount(row.amount, q.sql);
        const auto preis = amount.toCurrency();
        if (amount.isNull() || !preis)
            continue;
        WPreisDaten.Preis = *preis;
        WPreisDaten.PAID = int(row.paid.toInteger().value_or(0));
        WPreisDaten.PABez = row.pabez;
        WPreisDaten.PABezAlt = row.pabezAlt;
        WPreisDaten.PLID = int(row.plid.toInteger().value_or(0));
        WPreisDaten.PLIDStr = WPreisDaten.PLID == 0 ? QString() : QString::number(WPreisDaten.PLID);
        WPreisDaten.PLBez.clear();
        return true;
    }
    return false;
}

bool Lese_Preis(int WZeilenNr, TPreisDatenSet& WPreisDaten)
{
    return Lese_Preis(core::programConnection(), WZeilenNr, WPreisDaten);
}

namespace core {

platform::Currency salePrice(platform::Currency listPrice, const QString& foundUnder, bool discount, platform::Currency percent)
{
    if (foundUnder != QLatin1String("IB") && foundUnder != QLatin1String("EK"))
        return listPrice;
    // list x (100 -/+ percent) / 100: one exact product, one rounding; out of range gives 0.
    constexpr std::int64_t hundred = 100 * platform::Currency::Scale;
    std::int64_t factor = 0;
    if (discount ? __builtin_sub_overflow(hundred, percent.raw(), &factor)
                 : __builtin_add_overflow(hundred, percent.raw(), &factor))
        return platform::Currency();
    return listPrice
        .mulDiv(platform::Currency::fromRaw(factor), platform::Currency::fromRaw(hundred), 4, platform::Rounding::HalfToEven)
        .value_or(platform::Currency());
}

platform::Currency lineTotal(double quantity, platform::Currency salePrice)
{
    return platform::Currency::multiply(quantity, salePrice, 2, platform::Rounding::HalfToEven).value_or(platform::Currency());
}

} // namespace core

#include "core/preise.h"

#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/strings.h"
#include "core/lichtband.h"
#include "platform/jet_text.h"

#include <QStringList>

#include <cstdint>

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

// One lookup on the prices read: the first of the type (lowest key); a Null amount counts as
// no price and nothing is written then.
bool Lese_Daten(Recordset& rs, const QString& WPABez, TPreisDatenSet& WPreisDaten)
{
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString bez = rs.field(QStringLiteral("PABez")).toText();
        if (bez != WPABez && platform::jetCompare(bez, WPABez) != 0)
            continue;
        const Value amount = rs.field(QStringLiteral("PRSWert"));
        const auto preis = amount.toCurrency();
        if (amount.isNull() || !preis)
            return false;
        WPreisDaten.Preis = *preis;
        WPreisDaten.PAID = int(rs.field(QStringLiteral("PAID")).toInteger().value_or(0));
        WPreisDaten.PABez = rs.field(QStringLiteral("PABez")).toText();
        WPreisDaten.PABezAlt = rs.field(QStringLiteral("PABezAlt")).toText();
        WPreisDaten.PLID = int(rs.field(QStringLiteral("PLID")).toInteger().value_or(0));
        WPreisDaten.PLIDStr = WPreisDaten.PLID == 0 ? QString() : QString::number(WPreisDaten.PLID);
        WPreisDaten.PLBez.clear();
        return true;
    }
    return false;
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
    if (!core::isKeyText(artIDStr) || !core::isKeyText(KDIDStr_Halvex) || !core::isKeyText(pwIDStr))
        return false;
    // A band asks with the same type for every line: its chain and query are made once.
    struct Query {
        QString type;
        QStringList chain;
        QString sql;
    };
    thread_local Query q;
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
    }
    const QStringList chain = q.chain;
    Params params{Value(artIDStr.trimmed().toLongLong()), Value(KDIDStr_Halvex.trimmed().toLongLong()),
                  Value(pwIDStr.trimmed().toLongLong())};
    for (const QString& name : chain)
        params.push_back(Value(name));
    Recordset rs = core::openShown(db, q.sql, params);
    if (!RMoveFirst(rs))
        return false;
    for (const QString& name : chain)
        if (Lese_Daten(rs, name, WPreisDaten))
            return true;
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

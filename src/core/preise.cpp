#include "core/preise.h"

#include "core/lichtband.h"
#include "core/startup.h"
#include "core/unit098_global.h"
#include "core/unit098_projekt.h"

using platform::Params;
using platform::Recordset;
using platform::Value;

namespace {

// One lookup: the first active price of the article for the customer, price type name and
// currency. A Null amount counts as no price; nothing is written then. Of several prices the
// lowest key is taken.
bool Lese_Daten(const QString& WPABez, const QString& WArtIDStr, const QString& WKDIDStr,
                const QString& WPWIDStr, TPreisDatenSet& WPreisDaten)
{
    if (!core::isKeyText(WArtIDStr) || !core::isKeyText(WKDIDStr) || !core::isKeyText(WPWIDStr))
        return false;
    Recordset rs = core::openShown(
        QStringLiteral("SELECT a.*, b.PABez, b.PABezAlt FROM TPreis a, TPreisart b "
                       "WHERE a.ArtID = ? AND a.KDID = ? AND a.PAID = b.PAID AND b.PABez = ? "
                       "AND a.PWID = ? AND a.PRSAktKZ = -1 AND b.PAAktKZ = -1 ORDER BY a.PRSID"),
        Params{Value(WArtIDStr.trimmed().toLongLong()), Value(WKDIDStr.trimmed().toLongLong()),
               Value(core::trimRightBlanks(WPABez)), Value(WPWIDStr.trimmed().toLongLong())});
    if (!RMoveFirst(rs))
        return false;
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

} // namespace

void Init_TPreise(TPreiseSet& WPreise) { WPreise = TPreiseSet{}; }

int Lese_PAIDByBez(const QString& WDaten)
{
    if (WDaten.isEmpty())
        return -1;
    Recordset rs;
    if (!DBK)
        return 0;
    try {
        rs = DBK->openRecordset(
            QStringLiteral("SELECT PAID FROM TPreisart WHERE PABez = ? AND PAAktKZ = -1 ORDER BY PAID"),
            Params{Value(WDaten)});
    } catch (const platform::DbError&) {
        return 0;
    }
    if (!RMoveFirst(rs))
        return -2;
    return int(rs.field(0).toInteger().value_or(0));
}

bool Lese_Preis(int WZeilenNr, TPreisDatenSet& WPreisDaten)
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
    const QString artIDStr = ActPLB->ActPLBSL->VArtIDStr;
    const QString pwIDStr = ActPLB->VPWIDStr;
    const auto lookUp = [&](const QString& paBez) {
        return Lese_Daten(paBez, artIDStr, KDIDStr_Halvex, pwIDStr, WPreisDaten);
    };

    const QString B = ActPLB->VPABez;
    if (lookUp(B))
        return true;
    if (B == QLatin1String("EK"))
        return lookUp(QStringLiteral("IB"));
    if (B == QLatin1String("IB"))
        return false;
    // "I" and one digit: the next levels up to I5, then the gross price.
    if (B.size() != 2 || B.at(0) != u'I' || B.at(1) < u'0' || B.at(1) > u'9')
        return false;
    int n = B.at(1).digitValue();
    while (n < 5) {
        ++n;
        if (lookUp(QStringLiteral("I%1").arg(n)))
            return true;
    }
    return lookUp(QStringLiteral("IB"));
}

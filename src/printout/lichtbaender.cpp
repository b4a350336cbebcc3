#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "core/lichtband.h"
#include "core/preise.h"
#include "printout/lichtbaender.h"

#include <algorithm>

namespace printout {

using core::fieldInt;
using core::fieldKey;
using core::fieldText;
using core::fieldTextTrimmed;
using core::fieldYes;
using core::KeyText;
using platform::Recordset;

namespace {

Recordset open(platform::Database& db, const QString& sql, const platform::Params& params)
{
    try {
        return db.openRecordset(sql, params);
    } catch (const platform::DbError& e) {
        core::showDbError(e);
        return Recordset();
    }
}

double fieldReal(const Recordset& rs, const QString& name)
{
    return rs.field(name).toDouble().value_or(0.0);
}

platform::Currency fieldMoney(const Recordset& rs, const QString& name)
{
    return rs.field(name).toCurrency().value_or(platform::Currency());
}

qint64 key(const QString& text)
{
    return text.trimmed().toLongLong();
}

void readCodes(const QString& text, QString& tab, QString& lmp, QString& watt)
{
    const Codes c = deriveCodes(text);
    tab = c.tab.left(10);
    lmp = c.lmp.left(10);
    watt = c.watt.left(10);
}

void readLookups(platform::Database& db, TProjektLichtbandSet& b)
{
    // series and grid
    Recordset rs = open(db, QStringLiteral("SELECT * FROM TLeuchtenserie WHERE LSBez = ? AND LSAktKZ = -1"), {b.VLBSerie});
    if (RMoveFirst(rs)) {
        fieldKey(rs, QStringLiteral("LSID"), b.VLSID, b.VLSIDStr, KeyText::Always);
        fieldKey(rs, QStringLiteral("GID"), b.VGID, b.VGIDStr, KeyText::Always);
        if (b.VGID > 0) {
            Recordset g = open(db, QStringLiteral("SELECT * FROM TGrid WHERE GID = ? AND GAktKZ = -1"), {b.VGID});
            b.VGName = RMoveFirst(g) ? fieldTextTrimmed(g, QStringLiteral("GName"), 50) : QString();
        } else {
            b.VGID = 0;
            b.VGIDStr.clear();
            b.VGName.clear();
        }
    }
}

void readArticle(platform::Database& db, TProjektLichtbandSet& b)
{
    Recordset rs = open(db, QStringLiteral("SELECT * FROM TArtikel WHERE ArtNr = ? AND ArtAktKZ = -1"), {b.VArtNr});
    if (RMoveFirst(rs)) {
        fieldKey(rs, QStringLiteral("ArtID"), b.VArtID, b.VArtIDStr, KeyText::Always);
        b.VArtLaenge = fieldInt(rs, QStringLiteral("ArtLaenge"));
        b.VArtBreite = fieldInt(rs, QStringLiteral("ArtBreite"));
        b.VArtHoehe = fieldInt(rs, QStringLiteral("ArtHoehe"));
        b.VArtEANNr = fieldText(rs, QStringLiteral("ArtEANNr"), 13);
        b.VArtAktKZ = fieldYes(rs, QStringLiteral("ArtAktKZ"));
    }
}

void readCustomerArticle(platform::Database& db, TProjektLichtbandSet& b)
{
    b.VAFID = 0;
    b.VAFIDStr = QStringLiteral("0");
    b.VAFNr.clear();
    b.VAFEANNr.clear();
    if (!core::isKeyText(b.VKDIDStr) || !core::isKeyText(b.VArtIDStr) || !core::isKeyText(b.VAFVariantNrStr))
        return;
    Recordset rs = open(db,
                        QStringLiteral("SELECT * FROM TArtikelFremd WHERE KDID = ? AND ArtID = ? AND AFVariantNr = ?"
                                       " AND AFAktKZ = -1"),
                        {key(b.VKDIDStr), key(b.VArtIDStr), key(b.VAFVariantNrStr)});
    if (RMoveFirst(rs)) {
        fieldKey(rs, QStringLiteral("AFID"), b.VAFID, b.VAFIDStr, KeyText::Always);
        b.VAFNr = fieldText(rs, QStringLiteral("AFNr"), 50);
        b.VAFEANNr = fieldText(rs, QStringLiteral("AFEANNr"), 13);
    }
}

// Looks a text up by a key text; empty when the key is empty, not a whole number or not found.
QString lookupText(platform::Database& db, const QString& table, const QString& keyColumn, const QString& active,
                   const QString& column, const QString& keyText)
{
    if (!core::isKeyText(keyText))
        return QString();
    Recordset rs = open(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = -1").arg(table, keyColumn, active),
                        {key(keyText)});
    return RMoveFirst(rs) ? fieldTextTrimmed(rs, column) : QString();
}

void readLines(platform::Database& db, TProjektLichtbandSet& b)
{
    Recordset rs = open(db,
                        QStringLiteral("SELECT * FROM TProjektLichtbandStuecklisten WHERE PLBID = ? AND PLBSLAktKZ = -1"
                                       " ORDER BY PLBSLZeilenNr"),
                        {b.VPLBID});
    if (!RMoveFirst(rs))
        return;
    for (; !rs.eof(); rs.moveNext()) {
        if (!Crt_PLBSLItem(&b, true))
            continue;
        TProjektLichtbandStuecklistenSet& l = *b.ActPLBSL;
        l.VUsed = true;
        l.VUpdated = true;
        l.VSonder = fieldYes(rs, QStringLiteral("PLBSLSonder"));
        l.VSLTBez = fieldText(rs, QStringLiteral("PLBSLSLTBez"), 50);
        fieldKey(rs, QStringLiteral("PLBSLID"), l.VPLBSLID, l.VPLBSLIDStr, KeyText::Always);
        l.VZeilenNr = fieldInt(rs, QStringLiteral("PLBSLZeilenNr"));
        fieldKey(rs, QStringLiteral("PLBSLArtID"), l.VArtID, l.VArtIDStr, KeyText::Always);
        l.VArtNr = fieldText(rs, QStringLiteral("PLBSLArtNr"), 30);
        l.VArtName1 = fieldText(rs, QStringLiteral("PLBSLArtName1"), 70);
        fieldKey(rs, QStringLiteral("PLBSLAFID"), l.VAFID, l.VAFIDStr, KeyText::Always);
        fieldKey(rs, QStringLiteral("PLBSLKDID"), l.VKDID, l.VKDIDStr, KeyText::Always);
        l.VAFVariantNr = fieldInt(rs, QStringLiteral("PLBSLAFVariantNr"));
        l.VAFNr = fieldText(rs, QStringLiteral("PLBSLAFNr"), 50);
        l.VAFName1 = fieldText(rs, QStringLiteral("PLBSLAFName1"), 70);
        l.VSLFunktion1 = fieldText(rs, QStringLiteral("PLBSLFunktion1"), 5);
        l.VSLFunktion2 = fieldText(rs, QStringLiteral("PLBSLFunktion2"), 5);
        l.VSLFunktionsTyp1 = std::uint8_t(fieldInt(rs, QStringLiteral("PLBSLFunktionsTyp1")));
        l.VSLFunktionsTyp2 = std::uint8_t(fieldInt(rs, QStringLiteral("PLBSLFunktionsTyp2")));
        l.VSLFormelErgebnis = fieldText(rs, QStringLiteral("PLBSLFormelErgebnis"), 5);
        l.VMengeEinzeln = fieldReal(rs, QStringLiteral("PLBSLMengeEinzeln"));
        l.VMengejeLichtband = fieldReal(rs, QStringLiteral("PLBSLMengejeLichtband"));
        l.VMengePosition = fieldReal(rs, QStringLiteral("PLBSLMengePosition"));
        l.VMengePositionErmittelt = fieldReal(rs, QStringLiteral("PLBSLMengePositionErmittelt"));
        fieldKey(rs, QStringLiteral("PLBLPPAID"), l.VLPPAID, l.VLPPAIDStr, KeyText::Always);
        l.VListenpreis = fieldMoney(rs, QStringLiteral("PLBSLListenPreis"));
        l.VVKPreis = fieldMoney(rs, QStringLiteral("PLBSLVKPreis"));
        l.VSumme = core::lineTotal(l.VMengePosition, l.VVKPreis);
        b.VGesamtSumme += l.VSumme;
        if (l.VMengePosition > 0 || l.VMengePositionErmittelt > 0)
            ++b.VAnzPLBSLSaetze;
    }
}

} // namespace

Codes deriveCodes(const QString& text)
{
    Codes c;
    const qsizetype blank = text.indexOf(u' ');
    c.tab = blank < 0 ? text : text.left(blank);
    if (c.tab.startsWith(QLatin1String("VL")))
        c.tab.remove(0, 2);
    const QString w = Loesche_alles_ausser_Zahlen_und_Punkten(blank < 0 ? text : text.mid(blank + 1));
    c.lmp = w.left(1);
    c.watt = w.mid(1, 2);
    return c;
}

void freeBands()
{
    while (FirstPLB)
        Del_PLBItem(FirstPLB);
}

void Lese_Lichtbaender(platform::Database& db, const QString& VPIDStr)
{
    freeBands();
    if (!core::isKeyText(VPIDStr))
        return;
    Recordset rs = open(db, QStringLiteral("SELECT * FROM TProjektLichtband WHERE PID = ? AND PLBAktKZ = -1 ORDER BY PLBNr"),
                        {key(VPIDStr)});
    if (!RMoveFirst(rs))
        return;
    for (; !rs.eof(); rs.moveNext()) {
        if (fieldTextTrimmed(rs, QStringLiteral("ArtNr")).isEmpty())
            continue;
        if (!Crt_PLBItem(true))
            continue;
        TProjektLichtbandSet& b = *ActPLB;
        fieldKey(rs, QStringLiteral("PLBID"), b.VPLBID, b.VPLBIDStr, KeyText::Always);
        b.VWndPos = 0;
        b.VLBNr = fieldInt(rs, QStringLiteral("PLBNr"));
        b.VLBSerie = fieldText(rs, QStringLiteral("PLBLBSerie"), 50);
        b.VLBSerieKurz = fieldText(rs, QStringLiteral("PLBLBSerieKurz"), 20);
        readLookups(db, b);
        b.VArtNr = fieldText(rs, QStringLiteral("ArtNr"), 30);
        readArticle(db, b);
        b.VKDIDStr = rs.field(QStringLiteral("KDIDStr")).isNull() ? KDIDStr_Halvex.left(11)
                                                                   : fieldText(rs, QStringLiteral("KDIDStr"), 11);
        fieldKey(rs, QStringLiteral("AFVariantNr"), b.VAFVariantNr, b.VAFVariantNrStr, KeyText::Always);
        readCustomerArticle(db, b);
        b.VAnzFelder = fieldInt(rs, QStringLiteral("PLBAnzFelder"));
        b.VAufbauStr = fieldText(rs, QStringLiteral("PLBAufbauStr"), 60);
        b.VAufbauKurzBezStr = fieldText(rs, QStringLiteral("PLBAufbauKurzBezStr"), 10);
        b.VAufbauKurzStr = fieldText(rs, QStringLiteral("PLBAufbauKurzStr"), 20);
        b.VSAIDStr = fieldText(rs, QStringLiteral("PLBSAIDStr"), 11);
        b.VSABez = fieldText(rs, QStringLiteral("PLBSABez"), 50);
        b.VSABezTitel = lookupText(db, QStringLiteral("TSchutzarten"), QStringLiteral("SAID"), QStringLiteral("SAAktKZ"),
                                   QStringLiteral("SABez"), b.VSAIDStr).left(50);
        b.VSAKurzStr = fieldText(rs, QStringLiteral("PLBSAKurzStr"), 20);
        b.VSALIDStr = fieldText(rs, QStringLiteral("PLBSALIDStr"), 11);
        b.VSALTIDStr = fieldText(rs, QStringLiteral("PLBSALTIDStr"), 11);
        b.VSALTBez = fieldText(rs, QStringLiteral("PLBSALTBez"), 50);
        b.VWatIDStr = fieldText(rs, QStringLiteral("PLBWatIDStr"), 11);
        b.VWatBez = fieldText(rs, QStringLiteral("PLBWatBez"), 50);
        b.VWatLMP = fieldText(rs, QStringLiteral("PLBWatLMP"), 10);
        b.VWatWatt = fieldText(rs, QStringLiteral("PLBWatWatt"), 10);
        b.VWatKurzStr = fieldText(rs, QStringLiteral("PLBWatKurzStr"), 20);
        b.VVGIDStr = fieldText(rs, QStringLiteral("PLBVGIDStr")).trimmed().left(11);
        b.VVGStr = fieldText(rs, QStringLiteral("PLBVGStr"), 50);
        b.VVGAuspraegBez = lookupText(db, QStringLiteral("TVorschaltgeraet"), QStringLiteral("VGID"),
                                      QStringLiteral("VGAktKZ"), QStringLiteral("VGAuspraegBez"), b.VVGIDStr).left(30);
        b.VLBReiheStr = fieldText(rs, QStringLiteral("PLBLBReiheStr"), 60);
        fieldKey(rs, QStringLiteral("PLBFarbTragID"), b.VFarbTragID, b.VFarbTragIDStr, KeyText::Always);
        b.VFarbTragBez = fieldText(rs, QStringLiteral("PLBFarbTragBez"), 50);
        b.VFarbTragKurzBez = fieldText(rs, QStringLiteral("PLBFarbTragKurzBez"), 20);
        b.VVDBez = fieldText(rs, QStringLiteral("PLBVDBez"), 50);
        b.VVDKurzBez = fieldText(rs, QStringLiteral("PLBVDKurzBez"), 20);
        b.VAufhAFIDStr = fieldText(rs, QStringLiteral("PLBAufhAFIDStr"), 11);
        b.VAufhKDIDStr = fieldText(rs, QStringLiteral("PLBAufhKDIDStr"), 11);
        b.VAufhArtIDStr = fieldText(rs, QStringLiteral("PLBAufhArtIDStr"), 11);
        b.VAufhAFVariantNrStr = fieldText(rs, QStringLiteral("PLBAufhAFVariantNrStr"), 11);
        b.VAufhBez = fieldText(rs, QStringLiteral("PLBAufhBez"), 60);
        b.VRefStr = fieldText(rs, QStringLiteral("PLBRefStr"), 60);
        readCodes(b.VRefStr, b.VRefTabStr, b.VRefWatLMP, b.VRefWatWatt);
        fieldKey(rs, QStringLiteral("PLBRefFarbID"), b.VRefFarbID, b.VRefFarbIDStr, KeyText::Always);
        b.VRefFarbBez = fieldText(rs, QStringLiteral("PLBRefFarbBez"), 50);
        b.VRefFarbKurzBez = fieldText(rs, QStringLiteral("PLBRefFarbKurzBez"), 20);
        b.VIRefStr = fieldText(rs, QStringLiteral("PLBIRefStr"), 60);
        readCodes(b.VIRefStr, b.VIRefTabStr, b.VIRefWatLMP, b.VIRefWatWatt);
        fieldKey(rs, QStringLiteral("PLBIRefFarbID"), b.VIRefFarbID, b.VIRefFarbIDStr, KeyText::Always);
        b.VIRefFarbBez = fieldText(rs, QStringLiteral("PLBIRefFarbBez"), 50);
        b.VIRefFarbKurzBez = fieldText(rs, QStringLiteral("PLBIRefFarbKurzBez"), 20);
        b.VRastStr = fieldText(rs, QStringLiteral("PLBRastStr"), 60);
        readCodes(b.VRastStr, b.VRastTabStr, b.VRastWatLMP, b.VRastWatWatt);
        fieldKey(rs, QStringLiteral("PLBRastFarbID"), b.VRastFarbID, b.VRastFarbIDStr, KeyText::Always);
        b.VRastFarbBez = fieldText(rs, QStringLiteral("PLBRastFarbBez"), 50);
        b.VRastFarbKurzBez = fieldText(rs, QStringLiteral("PLBRastFarbKurzBez"), 20);
        b.VBlindEhtStr = fieldText(rs, QStringLiteral("PLBBlindEhtStr"), 60);
        b.VBlindEht_mit_Reflektor = fieldYes(rs, QStringLiteral("PLBBlindEhtMitReflektor"));
        b.VNESTStr = fieldText(rs, QStringLiteral("PLBNESTStr"), 50);
        fieldKey(rs, QStringLiteral("PLBNESTArtID"), b.VNESTArtID, b.VNESTArtIDStr, KeyText::Always);
        b.VLBStr = fieldText(rs, QStringLiteral("PLBLBStr"), 70);
        b.VAbschlag = fieldYes(rs, QStringLiteral("PLBAbschlag"));
        fieldKey(rs, QStringLiteral("PLBPAID"), b.VPAID, b.VPAIDStr, KeyText::Always);
        b.VRabatt = fieldMoney(rs, QStringLiteral("PLBRabatt"));
        fieldKey(rs, QStringLiteral("PLBPWID"), b.VPWID, b.VPWIDStr, KeyText::Always);
        const auto orDefault = [&rs](const char* column, int fallback) {
            const platform::Value v = rs.field(QString::fromLatin1(column));
            return v.isNull() ? fallback : core::intNumber(v).value_or(0);
        };
        b.VAnzLB = orDefault("PLBAnzLB", 1);
        b.VMaxLBLaenge = fieldReal(rs, QStringLiteral("PLBMaxLBLaenge"));
        b.VMaxLBEinheiten = orDefault("PLBMaxLBEinheiten", 0);
        b.VMeldungMaxLBEinheiten = fieldYes(rs, QStringLiteral("PLBMeldungMaxLBEinheiten"));
        b.VEinheiten = orDefault("PLBEinheiten", 1);
        b.VBlindeinheiten = fieldInt(rs, QStringLiteral("PLBBlindeinheiten"));
        b.VLBLaenge = double(b.VMaxLBLaenge > 0 ? b.VEinheiten + b.VBlindeinheiten : b.VEinheiten) * b.VArtLaenge;
        b.VGesamtSumme = platform::Currency();
        b.VAnzPLBSLSaetze = 0;
        readLines(db, b);
    }
}

} // namespace printout

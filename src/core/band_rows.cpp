#include "core/band_rows.h"

#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "core/preise.h"

using namespace Qt::StringLiterals;
using platform::Params;
using platform::Recordset;
using platform::Value;

namespace core {

namespace {

QString text(const Recordset& rs, const QString& column, int capacity)
{
    return fieldText(rs, column, capacity);
}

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

void real(const Recordset& rs, const QString& column, double& field)
{
    if (const auto d = rs.field(column).toDouble())
        field = *d;
}

void money(const Recordset& rs, const QString& column, platform::Currency& field)
{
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
    return keyText.trimmed().toLongLong();
}

// A name behind a key text; empty when the key is no whole number or nothing is found.
QString nameByKeyText(Connection db, const QString& keyText, const char* table, const char* keyColumn,
                      const char* activeColumn, const char* nameColumn, int capacity)
{
    QString name;
    if (isKeyText(keyText)) {
        lookUpActive(db, keyOf(keyText), table, keyColumn, activeColumn,
                     [&](const Recordset& rs) { name = fieldTextTrimmed(rs, QString::fromUtf8(nameColumn), capacity); });
    }
    return name;
}

// The columns <prefix>Str, <prefix>FarbID, <prefix>FarbBez and <prefix>FarbKurzBez, with the
// code, lamps and watts the text gives.
void readPart(const Recordset& rs, const char* prefix, QString& partText, QString& code, int& colourId,
              QString& colourIdText, QString& colourName, QString& colourCode, QString& lamps, QString& watts)
{
    const QString p = QString::fromLatin1(prefix);
    partText = text(rs, p + u"Str"_s, 60);
    code = reflectorCode(partText);
    key(rs, p + u"FarbID"_s, colourId, colourIdText);
    colourName = text(rs, p + u"FarbBez"_s, 50);
    colourCode = text(rs, p + u"FarbKurzBez"_s, 20);
    lampsAndWatts(partText, lamps, watts);
}

void readArticle(Connection db, TProjektLichtbandSet& b)
{
    if (trimRightBlanks(b.VArtNr).isEmpty())
        return;
    Recordset a = openShown(db, QStringLiteral("SELECT * FROM TArtikel WHERE (ArtNr=?) AND (ArtAktKZ=-1)"), {Value(b.VArtNr)});
    if (!RMoveFirst(a))
        return;
    fieldKey(a, QStringLiteral("ArtID"), b.VArtID, b.VArtIDStr);
    b.VArtLaenge = fieldInt(a, QStringLiteral("ArtLaenge"));
    b.VArtBreite = fieldInt(a, QStringLiteral("ArtBreite"));
    b.VArtHoehe = fieldInt(a, QStringLiteral("ArtHoehe"));
    b.VArtEANNr = fieldText(a, QStringLiteral("ArtEANNr"), 13);
    b.VArtKBEE = fieldYes(a, QStringLiteral("ArtKBEE"));
    b.VArtAktKZ = fieldYes(a, QStringLiteral("ArtAktKZ"));
}

void readCustomerArticle(Connection db, TProjektLichtbandSet& b)
{
    b.VAFID = 0;
    b.VAFIDStr = QStringLiteral("0");
    b.VAFNr.clear();
    b.VAFEANNr.clear();
    if (!isKeyText(b.VKDIDStr) || !isKeyText(b.VArtIDStr) || !isKeyText(b.VAFVariantNrStr))
        return;
    Recordset f = openShown(db,
                            QStringLiteral("SELECT * FROM TArtikelFremd WHERE (KDID=?) AND (ArtID=?) "
                                           "AND (AFVariantNr=?) AND (AFAktKZ=-1)"),
                            {Value(keyOf(b.VKDIDStr)), Value(keyOf(b.VArtIDStr)), Value(keyOf(b.VAFVariantNrStr))});
    if (RMoveFirst(f)) {
        fieldKey(f, QStringLiteral("AFID"), b.VAFID, b.VAFIDStr, KeyText::Always);
        b.VAFNr = fieldText(f, QStringLiteral("AFNr"), 50);
        b.VAFEANNr = fieldText(f, QStringLiteral("AFEANNr"), 13);
    }
}

} // namespace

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
    s.gid = std::max(0, fieldInt(rs, QStringLiteral("GID")));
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
    remembered.VGIDStr = keyText(series.gid);
    remembered.VGName = series.gridName;
}

void readBandRow(Connection db, const Recordset& rs, TProjektLichtbandSet& b, const BandRowRules& rules)
{
    key(rs, u"PLBID"_s, b.VPLBID, b.VPLBIDStr);
    b.VWndPos = 0;
    number(rs, u"PLBNr"_s, b.VLBNr);

    // series and grid layout
    b.VLBSerie = text(rs, u"PLBLBSerie"_s, 50);
    b.VLBSerieKurz = text(rs, u"PLBLBSerieKurz"_s, 20);
    if (const SeriesLayout s = lookUpSeries(db, b.VLBSerie); s.found) {
        b.VLSID = s.lsid;
        b.VLSIDStr = keyText(s.lsid);
        b.VGID = s.gid;
        b.VGIDStr = keyText(s.gid);
        b.VGName = s.gridName;
    }

    // article and customer article
    b.VArtNr = text(rs, u"ArtNr"_s, 30);
    readArticle(db, b);
    b.VKDIDStr = isNull(rs, u"KDIDStr"_s) ? KDIDStr_Halvex.left(11) : text(rs, u"KDIDStr"_s, 11);
    key(rs, u"AFVariantNr"_s, b.VAFVariantNr, b.VAFVariantNrStr);
    readCustomerArticle(db, b);

    number(rs, u"PLBAnzFelder"_s, b.VAnzFelder);
    if (rules.buildUpTexts) {
        b.VAufbauStr = text(rs, u"PLBAufbauStr"_s, 60);
        b.VAufbauKurzBezStr = text(rs, u"PLBAufbauKurzBezStr"_s, 10);
        b.VAufbauKurzStr = text(rs, u"PLBAufbauKurzStr"_s, 20);
    }

    // protection class and wattage
    b.VSAIDStr = text(rs, u"PLBSAIDStr"_s, 11);
    b.VSABez = text(rs, u"PLBSABez"_s, 50);
    b.VSABezTitel = nameByKeyText(db, b.VSAIDStr, "TSchutzarten", "SAID", "SAAktKZ", "SABez", 50);
    b.VSAKurzStr = text(rs, u"PLBSAKurzStr"_s, 20);
    b.VSALIDStr = text(rs, u"PLBSALIDStr"_s, 11);
    b.VSALTIDStr = text(rs, u"PLBSALTIDStr"_s, 11);
    b.VSALTBez = text(rs, u"PLBSALTBez"_s, 50);
    b.VWatIDStr = text(rs, u"PLBWatIDStr"_s, 11);
    b.VWatBez = text(rs, u"PLBWatBez"_s, 50);
    b.VWatLMP = text(rs, u"PLBWatLMP"_s, 10);
    b.VWatWatt = text(rs, u"PLBWatWatt"_s, 10);
    b.VWatKurzStr = text(rs, u"PLBWatKurzStr"_s, 20);

    // ballast, gear-tray row, rail colour, wiring, suspension
    b.VVGIDStr = trimBlanks(text(rs, u"PLBVGIDStr"_s, 11));
    b.VVGStr = text(rs, u"PLBVGStr"_s, 50);
    b.VVGAuspraegBez = nameByKeyText(db, b.VVGIDStr, "TVorschaltgeraet", "VGID", "VGAktKZ", "VGAuspraegBez", 30);
    b.VLBReiheStr = text(rs, u"PLBLBReiheStr"_s, 60);
    key(rs, u"PLBFarbTragID"_s, b.VFarbTragID, b.VFarbTragIDStr);
    b.VFarbTragBez = text(rs, u"PLBFarbTragBez"_s, 50);
    b.VFarbTragKurzBez = text(rs, u"PLBFarbTragKurzBez"_s, 20);
    b.VVDBez = text(rs, u"PLBVDBez"_s, 50);
    b.VVDKurzBez = text(rs, u"PLBVDKurzBez"_s, 20);
    b.VVDKurzBez2 = text(rs, u"PLBVDKurzBez2"_s, 20);
    b.VAufhAFIDStr = text(rs, u"PLBAufhAFIDStr"_s, 11);
    b.VAufhKDIDStr = text(rs, u"PLBAufhKDIDStr"_s, 11);
    b.VAufhArtIDStr = text(rs, u"PLBAufhArtIDStr"_s, 11);
    b.VAufhAFVariantNrStr = text(rs, u"PLBAufhAFVariantNrStr"_s, 11);
    b.VAufhBez = text(rs, u"PLBAufhBez"_s, 60);

    // reflector, inner reflector, louvre
    readPart(rs, "PLBRef", b.VRefStr, b.VRefTabStr, b.VRefFarbID, b.VRefFarbIDStr, b.VRefFarbBez, b.VRefFarbKurzBez,
             b.VRefWatLMP, b.VRefWatWatt);
    readPart(rs, "PLBIRef", b.VIRefStr, b.VIRefTabStr, b.VIRefFarbID, b.VIRefFarbIDStr, b.VIRefFarbBez, b.VIRefFarbKurzBez,
             b.VIRefWatLMP, b.VIRefWatWatt);
    readPart(rs, "PLBRast", b.VRastStr, b.VRastTabStr, b.VRastFarbID, b.VRastFarbIDStr, b.VRastFarbBez, b.VRastFarbKurzBez,
             b.VRastWatLMP, b.VRastWatWatt);

    // end caps, blind unit, power feed
    b.VEnddeckelFarbBez = text(rs, u"PLBEnddeckelFarbBez"_s, 60);
    b.VEnddeckelFarbKurzBez = text(rs, u"PLBEnddeckelFarbKurzBez"_s, 30);
    b.VBlindEhtStr = text(rs, u"PLBBlindEhtStr"_s, 60);
    b.VBlindEht_mit_Reflektor = fieldYes(rs, QStringLiteral("PLBBlindEhtMitReflektor"));
    b.VNESTStr = text(rs, u"PLBNESTStr"_s, 50);
    key(rs, u"PLBNESTArtID"_s, b.VNESTArtID, b.VNESTArtIDStr);
    number(rs, u"PLBNESTArtLaenge"_s, b.VNESTArtLaenge);
    b.VLBStr = text(rs, u"PLBLBStr"_s, 70);

    // price, currency, counts and length
    if (!isNull(rs, u"PLBAbschlag"_s))
        b.VAbschlag = fieldYes(rs, QStringLiteral("PLBAbschlag"));
    key(rs, u"PLBPAID"_s, b.VPAID, b.VPAIDStr);
    money(rs, u"PLBRabatt"_s, b.VRabatt);
    key(rs, u"PLBPWID"_s, b.VPWID, b.VPWIDStr);
    b.VAnzLB = 1;
    number(rs, u"PLBAnzLB"_s, b.VAnzLB);
    real(rs, u"PLBMaxLBLaenge"_s, b.VMaxLBLaenge);
    b.VMaxLBEinheiten = 0;
    number(rs, u"PLBMaxLBEinheiten"_s, b.VMaxLBEinheiten);
    b.VMeldungMaxLBEinheiten = fieldYes(rs, QStringLiteral("PLBMeldungMaxLBEinheiten"));
    b.VEinheiten = rules.unitsWhenNull;
    number(rs, u"PLBEinheiten"_s, b.VEinheiten);
    number(rs, u"PLBBlindeinheiten"_s, b.VBlindeinheiten);
    // With a maximum length the blind units come on top of the units.
    b.VLBLaenge = double(b.VMaxLBLaenge > 0 ? b.VEinheiten + b.VBlindeinheiten : b.VEinheiten) * b.VArtLaenge;
    b.VGesamtSumme = platform::Currency();
}

void readBandLineRow(const Recordset& rs, TProjektLichtbandStuecklistenSet& l)
{
    l.VUsed = true;
    l.VUpdated = true;
    l.VSonder = fieldYes(rs, QStringLiteral("PLBSLSonder"));
    l.VSLTBez = text(rs, u"PLBSLSLTBez"_s, 50);
    key(rs, u"PLBSLID"_s, l.VPLBSLID, l.VPLBSLIDStr);
    number(rs, u"PLBSLZeilenNr"_s, l.VZeilenNr);
    key(rs, u"PLBSLArtID"_s, l.VArtID, l.VArtIDStr);
    l.VArtNr = text(rs, u"PLBSLArtNr"_s, 30);
    l.VArtName1 = text(rs, u"PLBSLArtName1"_s, 70);
    key(rs, u"PLBSLAFID"_s, l.VAFID, l.VAFIDStr);
    key(rs, u"PLBSLKDID"_s, l.VKDID, l.VKDIDStr);
    l.VAFVariantNr = fieldInt(rs, QStringLiteral("PLBSLAFVariantNr"));
    l.VAFNr = text(rs, u"PLBSLAFNr"_s, 50);
    l.VAFName1 = text(rs, u"PLBSLAFName1"_s, 70);
    l.VSLFunktion1 = text(rs, u"PLBSLFunktion1"_s, 5);
    l.VSLFunktionsTyp1 = std::uint8_t(fieldInt(rs, QStringLiteral("PLBSLFunktionsTyp1")));
    l.VSLFunktion2 = text(rs, u"PLBSLFunktion2"_s, 5);
    l.VSLFunktionsTyp2 = std::uint8_t(fieldInt(rs, QStringLiteral("PLBSLFunktionsTyp2")));
    l.VSLFormelErgebnis = text(rs, u"PLBSLFormelErgebnis"_s, 5);
    real(rs, u"PLBSLMengeEinzeln"_s, l.VMengeEinzeln);
    real(rs, u"PLBSLMengejeLichtband"_s, l.VMengejeLichtband);
    real(rs, u"PLBSLMengePosition"_s, l.VMengePosition);
    real(rs, u"PLBSLMengePositionErmittelt"_s, l.VMengePositionErmittelt);
    // A Null price type keeps the band's, given when the line was created.
    if (!isNull(rs, u"PLBLPPAID"_s))
        key(rs, u"PLBLPPAID"_s, l.VLPPAID, l.VLPPAIDStr);
    money(rs, u"PLBSLListenPreis"_s, l.VListenpreis);
    money(rs, u"PLBSLVKPreis"_s, l.VVKPreis);
    l.VSumme = lineTotal(l.VMengePosition, l.VVKPreis);
}

QString reflectorCode(const QString& text)
{
    QString code = text.section(QLatin1Char(' '), 0, 0).left(10);
    if (code.startsWith(QStringLiteral("VL")))
        code.remove(0, 2);
    return code;
}

QString digitsAndPoints(const QString& text)
{
    QString out;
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
    if (blank >= 0)
        rest = rest.mid(blank + 1);
    rest = digitsAndPoints(rest);
    lamps = rest.left(1);
    watts = rest.mid(1, 2);
}

} // namespace core

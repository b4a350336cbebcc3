// Reading the light bands of the open project with their catalogue values, line skeletons,
// stored lines, lengths and totals, and setting up their tabs.
#include "configurator/optionslisten.h"

#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/masks.h"
#include "core/preise.h"
#include "core/projekt_records.h"
#include "platform/dialogs.h"

using platform::Params;
using platform::Recordset;
using platform::Value;

namespace configurator {

namespace {

// A key text goes into SQL only as the number it spells; anything else finds nothing.
std::optional<Params> keyParam(const QString& keyText)
{
    if (!core::isKeyText(keyText))
        return std::nullopt;
    return Params{Value(keyText.trimmed().toLongLong())};
}

QString text(const Recordset& rs, const char* column, int capacity)
{
    return core::fieldText(rs, QString::fromUtf8(column), capacity);
}

bool isNull(const Recordset& rs, const char* column) { return rs.field(QString::fromUtf8(column)).isNull(); }

// A number column into a field; Null (or no whole number) keeps the field's default.
void number(const Recordset& rs, const char* column, int& field)
{
    if (const auto n = core::intNumber(rs.field(QString::fromUtf8(column))))
        field = *n;
}

void real(const Recordset& rs, const char* column, double& field)
{
    if (const auto d = rs.field(QString::fromUtf8(column)).toDouble())
        field = *d;
}

void money(const Recordset& rs, const char* column, platform::Currency& field)
{
    if (const auto c = rs.field(QString::fromUtf8(column)).toCurrency())
        field = *c;
}

// An integer key with its text twin: the decimal text, "0" for Null.
void key(const Recordset& rs, const char* column, int& value, QString& keyText)
{
    core::fieldKey(rs, QString::fromUtf8(column), value, keyText, core::KeyText::Always);
}

using lists::PartFields;

// The columns <prefix>Str, <prefix>FarbID, <prefix>FarbBez and <prefix>FarbKurzBez, with the
// code, lamps and watts the text gives.
void readPart(const Recordset& rs, const char* prefix, PartFields f)
{
    const QByteArray p(prefix);
    f.text = text(rs, (p + "Str").constData(), 60);
    f.code = reflectorCode(f.text);
    key(rs, (p + "FarbID").constData(), f.colourId, f.colourIdText);
    f.colourName = text(rs, (p + "FarbBez").constData(), 50);
    f.colourCode = text(rs, (p + "FarbKurzBez").constData(), 20);
    lampsAndWatts(f.text, f.lamps, f.watts);
}

// Whether the grid entry's caption in the current language is "[leer]".
bool isEmptyRow(const TGridInhaltSet& entry)
{
    if (!entry.RefMFS)
        return false;
    for (const TMaskFeldInhaltSet* c = entry.RefMFS->FirstMFIS; c; c = c->NachMFIS) {
        if (c->WSpracheID == liLanguageID)
            return c->WFeldData == QStringLiteral("[leer]");
    }
    return false;
}

} // namespace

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

QString Konfigurator::lookupPABez(const QString& paidText)
{
    const auto k = keyParam(paidText);
    if (!k)
        return {};
    Recordset rs = open(QStringLiteral("SELECT * FROM TPreisart WHERE (PAID=?) AND (PAAktKZ=-1)"), *k);
    return RMoveFirst(rs) ? text(rs, "PABez", 30) : QString();
}

void Konfigurator::readBand(const Recordset& rs)
{
    TProjektLichtbandSet& b = *ActPLB;
    key(rs, "PLBID", b.VPLBID, b.VPLBIDStr);
    b.VWndPos = 0;
    number(rs, "PLBNr", b.VLBNr);

    // (a) series and grid layout
    b.VLBSerie = text(rs, "PLBLBSerie", 50);
    b.VLBSerieKurz = text(rs, "PLBLBSerieKurz", 20);
    {
        Recordset s = open(QStringLiteral("SELECT * FROM TLeuchtenserie WHERE (LSBez=?) AND (LSAktKZ=-1)"),
                           {Value(b.VLBSerie)});
        if (RMoveFirst(s)) {
            core::fieldKey(s, QStringLiteral("LSID"), b.VLSID, b.VLSIDStr);
            b.VGID = core::fieldInt(s, QStringLiteral("GID"));
            if (b.VGID > 0) {
                b.VGIDStr = QString::number(b.VGID);
                Recordset g = open(QStringLiteral("SELECT * FROM TGrid WHERE (GID=?) AND (GAktKZ=-1)"), {Value(b.VGID)});
                b.VGName = RMoveFirst(g) ? core::fieldTextTrimmed(g, QStringLiteral("GName"), 50) : QString();
            } else {
                b.VGID = 0;
                b.VGIDStr.clear();
                b.VGName.clear();
            }
        }
    }

    // (b) article
    b.VArtNr = text(rs, "ArtNr", 30);
    if (!core::trimRightBlanks(b.VArtNr).isEmpty()) {
        Recordset a = open(QStringLiteral("SELECT * FROM TArtikel WHERE (ArtNr=?) AND (ArtAktKZ=-1)"), {Value(b.VArtNr)});
        if (RMoveFirst(a)) {
            core::fieldKey(a, QStringLiteral("ArtID"), b.VArtID, b.VArtIDStr);
            b.VArtLaenge = core::fieldInt(a, QStringLiteral("ArtLaenge"));
            b.VArtBreite = core::fieldInt(a, QStringLiteral("ArtBreite"));
            b.VArtHoehe = core::fieldInt(a, QStringLiteral("ArtHoehe"));
            b.VArtEANNr = core::fieldText(a, QStringLiteral("ArtEANNr"), 13);
            b.VArtKBEE = core::fieldYes(a, QStringLiteral("ArtKBEE"));
            b.VArtAktKZ = core::fieldYes(a, QStringLiteral("ArtAktKZ"));
        }
    }

    // (c) customer article
    b.VKDIDStr = isNull(rs, "KDIDStr") ? KDIDStr_Halvex.left(11) : text(rs, "KDIDStr", 11);
    key(rs, "AFVariantNr", b.VAFVariantNr, b.VAFVariantNrStr);
    b.VAFID = 0;
    b.VAFIDStr = QStringLiteral("0");
    b.VAFNr.clear();
    b.VAFEANNr.clear();
    if (!b.VKDIDStr.isEmpty() && !b.VArtIDStr.isEmpty() && !b.VAFVariantNrStr.isEmpty()
        && core::isKeyText(b.VKDIDStr) && core::isKeyText(b.VArtIDStr) && core::isKeyText(b.VAFVariantNrStr)) {
        Recordset f = open(QStringLiteral("SELECT * FROM TArtikelFremd WHERE (KDID=?) AND (ArtID=?) "
                                          "AND (AFVariantNr=?) AND (AFAktKZ=-1)"),
                           {Value(b.VKDIDStr.trimmed().toLongLong()), Value(b.VArtIDStr.trimmed().toLongLong()),
                            Value(b.VAFVariantNrStr.trimmed().toLongLong())});
        if (RMoveFirst(f)) {
            core::fieldKey(f, QStringLiteral("AFID"), b.VAFID, b.VAFIDStr, core::KeyText::Always);
            b.VAFNr = core::fieldText(f, QStringLiteral("AFNr"), 50);
            b.VAFEANNr = core::fieldText(f, QStringLiteral("AFEANNr"), 13);
        }
    }

    number(rs, "PLBAnzFelder", b.VAnzFelder);

    // (d) protection class
    b.VSAIDStr = text(rs, "PLBSAIDStr", 11);
    b.VSABez = text(rs, "PLBSABez", 50);
    b.VSABezTitel.clear();
    if (!core::trimRightBlanks(b.VSAIDStr).isEmpty()) {
        if (const auto k = keyParam(b.VSAIDStr)) {
            Recordset sa = open(QStringLiteral("SELECT * FROM TSchutzarten WHERE (SAID=?) AND (SAAktKZ=-1)"), *k);
            if (RMoveFirst(sa))
                b.VSABezTitel = core::fieldTextTrimmed(sa, QStringLiteral("SABez"), 50);
        }
    }
    b.VSAKurzStr = text(rs, "PLBSAKurzStr", 20);
    b.VSALIDStr = text(rs, "PLBSALIDStr", 11);
    b.VSALTIDStr = text(rs, "PLBSALTIDStr", 11);
    b.VSALTBez = text(rs, "PLBSALTBez", 50);
    b.VWatIDStr = text(rs, "PLBWatIDStr", 11);
    b.VWatBez = text(rs, "PLBWatBez", 50);
    b.VWatLMP = text(rs, "PLBWatLMP", 10);
    b.VWatWatt = text(rs, "PLBWatWatt", 10);
    b.VWatKurzStr = text(rs, "PLBWatKurzStr", 20);

    // (e) ballast
    b.VVGIDStr = core::trimBlanks(text(rs, "PLBVGIDStr", 11));
    b.VVGStr = text(rs, "PLBVGStr", 50);
    b.VVGAuspraegBez.clear();
    if (!b.VVGIDStr.isEmpty()) {
        if (const auto k = keyParam(b.VVGIDStr)) {
            Recordset vg = open(QStringLiteral("SELECT * FROM TVorschaltgeraet WHERE (VGID=?) AND (VGAktKZ=-1)"), *k);
            if (RMoveFirst(vg))
                b.VVGAuspraegBez = core::fieldTextTrimmed(vg, QStringLiteral("VGAuspraegBez"), 30);
        }
    }
    b.VLBReiheStr = text(rs, "PLBLBReiheStr", 60);
    key(rs, "PLBFarbTragID", b.VFarbTragID, b.VFarbTragIDStr);
    b.VFarbTragBez = text(rs, "PLBFarbTragBez", 50);
    b.VFarbTragKurzBez = text(rs, "PLBFarbTragKurzBez", 20);
    b.VVDBez = text(rs, "PLBVDBez", 50);
    b.VVDKurzBez = text(rs, "PLBVDKurzBez", 20);
    b.VVDKurzBez2 = text(rs, "PLBVDKurzBez2", 20);
    b.VAufhAFIDStr = text(rs, "PLBAufhAFIDStr", 11);
    b.VAufhKDIDStr = text(rs, "PLBAufhKDIDStr", 11);
    b.VAufhArtIDStr = text(rs, "PLBAufhArtIDStr", 11);
    b.VAufhAFVariantNrStr = text(rs, "PLBAufhAFVariantNrStr", 11);
    b.VAufhBez = text(rs, "PLBAufhBez", 60);

    // (f), (g) reflector, inner reflector, louvre
    readPart(rs, "PLBRef", {b.VRefStr, b.VRefTabStr, b.VRefFarbID, b.VRefFarbIDStr, b.VRefFarbBez, b.VRefFarbKurzBez,
                            b.VRefWatLMP, b.VRefWatWatt});
    readPart(rs, "PLBIRef", {b.VIRefStr, b.VIRefTabStr, b.VIRefFarbID, b.VIRefFarbIDStr, b.VIRefFarbBez,
                             b.VIRefFarbKurzBez, b.VIRefWatLMP, b.VIRefWatWatt});
    readPart(rs, "PLBRast", {b.VRastStr, b.VRastTabStr, b.VRastFarbID, b.VRastFarbIDStr, b.VRastFarbBez,
                             b.VRastFarbKurzBez, b.VRastWatLMP, b.VRastWatWatt});

    b.VEnddeckelFarbBez = text(rs, "PLBEnddeckelFarbBez", 60);
    b.VEnddeckelFarbKurzBez = text(rs, "PLBEnddeckelFarbKurzBez", 30);
    b.VBlindEhtStr = text(rs, "PLBBlindEhtStr", 60);
    b.VBlindEht_mit_Reflektor = core::fieldYes(rs, QStringLiteral("PLBBlindEhtMitReflektor"));
    b.VNESTStr = text(rs, "PLBNESTStr", 50);
    key(rs, "PLBNESTArtID", b.VNESTArtID, b.VNESTArtIDStr);
    number(rs, "PLBNESTArtLaenge", b.VNESTArtLaenge);
    b.VLBStr = text(rs, "PLBLBStr", 70);
    if (!isNull(rs, "PLBAbschlag"))
        b.VAbschlag = core::fieldYes(rs, QStringLiteral("PLBAbschlag"));

    // (h) price type, never above the highest permitted one
    key(rs, "PLBPAID", b.VPAID, b.VPAIDStr);
    if (VPreise.VMaxPAID < b.VPAID) {
        b.VPAID = VPreise.VMaxPAID;
        b.VPAIDStr = QString::number(b.VPAID);
    }
    b.VPABez = lookupPABez(b.VPAIDStr);

    money(rs, "PLBRabatt", b.VRabatt);
    key(rs, "PLBPWID", b.VPWID, b.VPWIDStr);
    b.VAnzLB = 1;
    number(rs, "PLBAnzLB", b.VAnzLB);
    real(rs, "PLBMaxLBLaenge", b.VMaxLBLaenge);
    b.VMaxLBEinheiten = 0;
    number(rs, "PLBMaxLBEinheiten", b.VMaxLBEinheiten);
    b.VMeldungMaxLBEinheiten = core::fieldYes(rs, QStringLiteral("PLBMeldungMaxLBEinheiten"));
    // A Null unit count follows the remembered series, not the band's own.
    b.VEinheiten = defaultUnits();
    number(rs, "PLBEinheiten", b.VEinheiten);
    number(rs, "PLBBlindeinheiten", b.VBlindeinheiten);

    // Length of the band.
    if (b.VMaxLBLaenge > 0)
        b.VLBLaenge = double(b.VEinheiten + b.VBlindeinheiten) * b.VArtLaenge;
    else
        b.VLBLaenge = double(b.VEinheiten) * b.VArtLaenge;
    if (b.VNESTStr != VMerkDaten.DKein && b.VNESTArtLaenge > 0)
        b.VLBLaenge += b.VNESTArtLaenge;
    b.VGesamtSumme = platform::Currency();
}

void Konfigurator::readLine(const Recordset& rs, TProjektLichtbandStuecklistenSet& l)
{
    l.VUsed = true;
    l.VUpdated = true;
    l.VSonder = core::fieldYes(rs, QStringLiteral("PLBSLSonder"));
    l.VSLTBez = text(rs, "PLBSLSLTBez", 50);
    key(rs, "PLBSLID", l.VPLBSLID, l.VPLBSLIDStr);
    key(rs, "PLBSLArtID", l.VArtID, l.VArtIDStr);
    l.VArtNr = text(rs, "PLBSLArtNr", 30);
    l.VArtName1 = text(rs, "PLBSLArtName1", 70);
    key(rs, "PLBSLAFID", l.VAFID, l.VAFIDStr);
    key(rs, "PLBSLKDID", l.VKDID, l.VKDIDStr);
    l.VAFVariantNr = core::fieldInt(rs, QStringLiteral("PLBSLAFVariantNr"));
    l.VAFNr = text(rs, "PLBSLAFNr", 50);
    l.VAFName1 = text(rs, "PLBSLAFName1", 70);
    l.VSLFunktion1 = text(rs, "PLBSLFunktion1", 5);
    l.VSLFunktionsTyp1 = std::uint8_t(core::fieldInt(rs, QStringLiteral("PLBSLFunktionsTyp1")));
    l.VSLFunktion2 = text(rs, "PLBSLFunktion2", 5);
    l.VSLFunktionsTyp2 = std::uint8_t(core::fieldInt(rs, QStringLiteral("PLBSLFunktionsTyp2")));
    l.VSLFormelErgebnis = text(rs, "PLBSLFormelErgebnis", 5);
    real(rs, "PLBSLMengeEinzeln", l.VMengeEinzeln);
    real(rs, "PLBSLMengejeLichtband", l.VMengejeLichtband);
    real(rs, "PLBSLMengePosition", l.VMengePosition);
    real(rs, "PLBSLMengePositionErmittelt", l.VMengePositionErmittelt);
    // A Null price type keeps the band's, given when the line was created.
    if (!isNull(rs, "PLBLPPAID"))
        key(rs, "PLBLPPAID", l.VLPPAID, l.VLPPAIDStr);
    l.VLPPABez = lookupPABez(l.VLPPAIDStr);
    money(rs, "PLBSLListenPreis", l.VListenpreis);
    money(rs, "PLBSLVKPreis", l.VVKPreis);
    l.VSumme = core::lineTotal(l.VMengePosition, l.VVKPreis);
}

void Konfigurator::Lese_Lichtbaender()
{
    LBNr = 1;
    keptLines_.clear();
    toldKept_.clear();
    Recordset bandRows;
    if (const auto project = keyParam(VProjekt.VPIDStr))
        bandRows = open(QStringLiteral("SELECT * FROM TProjektLichtband WHERE (PID=?) AND (PLBAktKZ=-1) ORDER by PLBNr"),
                        *project);
    if (!RMoveFirst(bandRows)) {
        Neues_Lichtband_definieren();
    } else {
        for (; !bandRows.eof(); bandRows.moveNext()) {
            if (!Crt_PLBItem(true))
                continue;
            readBand(bandRows);
            TProjektLichtbandSet& band = *ActPLB;

            // One line per grid row whose caption is not "[leer]".
            TGridSet* gs = nullptr;
            TGridInhaltSet *first = nullptr, *last = nullptr, *firstX = nullptr, *lastX = nullptr,
                           *firstY = nullptr, *lastY = nullptr;
            const bool laidOut = Get_GridSetAddrXYByGName(ActMS, band.VGName, gs, first, last, firstX, lastX,
                                                          firstY, lastY);
            if (!laidOut) {
                // Its lines stay in the table, untouched by a save; they are not shown.
                keptLines_.insert(band.VPLBID);
                continue;
            }
            for (TGridInhaltSet* y = firstY; y; y = y->NachGISY) {
                if (!isEmptyRow(*y) && Crt_PLBSLItem(&band, true))
                    band.ActPLBSL->VZeilenNr = y->WPosNr;
                if (y == lastY)
                    break;
            }

            // The stored lines, by row number; of two with one number the later one stays.
            const auto bandKey = keyParam(band.VPLBIDStr);
            Recordset lineRows;
            if (bandKey)
                lineRows = open(QStringLiteral("SELECT * FROM TProjektLichtbandStuecklisten WHERE (PLBID=?) "
                                               "AND (PLBSLAktKZ=-1) ORDER by PLBSLZeilenNr"),
                                *bandKey);
            for (RMoveFirst(lineRows); !lineRows.eof(); lineRows.moveNext()) {
                const auto row = core::intNumber(lineRows.field(QStringLiteral("PLBSLZeilenNr")));
                if (!row || !Find_PLBSLItemByZeilenNr(*row))
                    continue;
                readLine(lineRows, *band.ActPLBSL);
            }
            // The total of the lines in use (a line overwritten by a later one no longer counts).
            for (auto* line = band.FirstPLBSL; line; line = line->Nach) {
                if (line->VUsed)
                    band.VGesamtSumme += line->VSumme;
            }
        }
    }

    // Tabs, the head band current.
    ansicht.tabs.clear();
    for (auto* band = FirstPLB; band; band = band->Nach)
        ansicht.tabs.push_back(QString::number(band->VLBNr));
    ActPLB = FirstPLB;
    ansicht.selectedTab = ansicht.tabs.empty() ? -1 : LBNr - 1;
    if (ansicht.selectedTab >= 0)
        setGroupBoxCaption(ansicht.tabs[std::size_t(ansicht.selectedTab)]);
    VChkItemSelected = true;
    ansicht.blindeinheitenMin = 0;
    if (ActPLB && ActPLB->VMaxLBLaenge > 0 && ActPLB->VMaxLBLaenge * 1000 + 4 < ActPLB->VLBLaenge)
        ansicht.blindeinheitenMin = 1;
    noteBandMadeCurrent();
}

bool Konfigurator::keepsStoredLines(const TProjektLichtbandSet& band) const
{
    return band.VPLBID != 0 && keptLines_.count(band.VPLBID) > 0;
}

void Konfigurator::noteBandMadeCurrent()
{
    if (!ActPLB || !keepsStoredLines(*ActPLB) || toldKept_.count(ActPLB->VPLBID))
        return;
    toldKept_.insert(ActPLB->VPLBID);
    platform::dialogs().message(
        QStringLiteral(" M E L D U N G "),
        QStringLiteral("Für das Lichtband %1 (Serie \"%2\") wurde keine Tabellendefinition gefunden.\n"
                       "Seine Stücklistenzeilen werden nicht angezeigt; beim Speichern bleiben sie unverändert erhalten.")
            .arg(ActPLB->VLBNr)
            .arg(core::trimRightBlanks(ActPLB->VLBSerie)));
}

} // namespace configurator

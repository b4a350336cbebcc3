#include "core/artikel.h"
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/fonts.h"
#include "core/base/globals.h"
#include "core/base/numbers.h"
#include "core/base/strings.h"
#include "core/lichtband.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "core/page_measure.h"
#include "core/projekt_records.h"
#include "core/texts.h"
#include "platform/jpeg.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "printout/lichtbaender.h"
#include "printout/printout.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace printout {

namespace {

const QColor kSilver(192, 192, 192);
const QString kPlaceholder = QStringLiteral("? ? ? ? ? ? ? ? ? ? ");

std::optional<QString> setting(const QString& title)
{
    TDefinitionSet d;
    if (!Get_DefinitionSetWertByBez(title, d))
        return std::nullopt;
    return d.WDWert;
}

QString rtrim(const QString& s)
{
    return core::trimRightBlanks(s);
}

int roundHalfEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode goes to the even neighbour
}

// The town line: country, "-" and postcode, " " and town, each separator only after text.
QString townLine(const QString& land, const QString& plz, const QString& ort)
{
    QString line;
    if (!land.isEmpty())
        line += land;
    if (!plz.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral("-")) + plz;
    if (!ort.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + ort;
    return line;
}

// A rate in the locale's form, else with point and comma exchanged.
std::optional<platform::Currency> parseRate(const QString& text)
{
    if (auto c = platform::Currency::parse(text))
        return c;
    QString swapped = text;
    for (QChar& ch : swapped) {
        if (ch == u'.')
            ch = u',';
        else if (ch == u',')
            ch = u'.';
    }
    return platform::Currency::parse(swapped);
}

} // namespace

QString formatAmount(platform::Currency value)
{
    return value.format(2);
}

QString formatQuantity(double value)
{
    const auto q = platform::Currency::multiply(value, platform::Currency::fromRaw(platform::Currency::Scale), 4, true);
    return q ? q->format(2) : platform::formatFixed(value, 2);
}

platform::Currency vatOf(platform::Currency net, platform::Currency ratePercent)
{
    // net x rate in 1e-8 of a unit is the VAT in cents times 1e8; both exact, one rounding.
    const __int128 product = __int128(net.raw()) * ratePercent.raw();
    const __int128 scale = 100000000;
    __int128 cents = product / scale;
    const __int128 rest = product % scale;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    if (twice > scale || (twice == scale && (cents % 2 != 0)))
        cents += product < 0 ? -1 : 1;
    return platform::Currency::fromRaw(std::int64_t(cents * 100));
}

double roundedLength(double millimetres)
{
    return Runden(millimetres / 1000.0, 2, immer_Aufrunden);
}

Composition::Composition(platform::PageCanvas& canvas, platform::Database& db) : canvas_(canvas), db_(db)
{
    Set_GmPreview(&canvas_);
    printDate_ = QDate::currentDate();
    mask_ = Get_MaskSetByBez(kMaskName) ? ActMS : nullptr;
}

Composition::~Composition() = default;

std::optional<QString> Composition::field(const QString& name) const
{
    TMaskFeldInhaltSet* content = nullptr;
    if (!mask_ || !Get_MaskFeldInhaltSetByBez(name, liLanguageID, mask_, &content) || !content)
        return std::nullopt;
    return content->WFeldData;
}

QString Composition::fieldOr(const QString& name, const QString& placeholder) const
{
    return field(name).value_or(placeholder);
}

void Composition::setSize(double pt)
{
    canvas_.setFontSize(pt);
}

void Composition::setStyle(bool bold, bool underline)
{
    platform::PageFont f = canvas_.font();
    f.bold = bold;
    f.italic = false;
    f.underline = underline;
    f.strikeOut = false;
    canvas_.setFont(f);
}

void Composition::text(int x, int y, const QString& s)
{
    canvas_.textOut(x, y, s);
}

void Composition::textRight(int x, int y, const QString& s)
{
    canvas_.textOutRight(x, y, s);
}

bool Composition::readFrame()
{
    Init_TSeite(VSeite);
    struct Margin {
        const char* title;
        int* target;
        int add;
        int fallback;
    };
    const Margin margins[] = {{"Rand oben", &VSeite.RandOben, 0, 20},
                              {"Rand links", &VSeite.RandLinks, 0, 10},
                              {"Rand unten", &VSeite.RandUnten, 5, 14},
                              {"Rand rechts", &VSeite.RandRechts, 0, 10}};
    for (const Margin& m : margins) {
        const auto value = setting(QString::fromUtf8(m.title));
        if (!value) {
            *m.target = m.fallback;
            continue;
        }
        bool ok = false;
        const int v = value->trimmed().toInt(&ok);
        if (!ok) {
            notices_.push_back({QStringLiteral("Fehler"),
                                QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert (Einstellung \"%2\").")
                                    .arg(value->trimmed(), QString::fromUtf8(m.title))});
            return false;
        }
        *m.target = v + m.add;
    }
    VSeite.LogoDef = rtrim(setting(QStringLiteral("Logo für Druckausgaben")).value_or(QString())).left(255);
    VSeite.DruckHoehe = roundHalfEven(canvas_.pageHeight());
    VSeite.DruckBreite = roundHalfEven(canvas_.pageWidth());
    canvas_.setMargins(QMarginsF(VSeite.RandLinks, VSeite.RandOben, VSeite.RandRechts, VSeite.RandUnten));
    canvas_.setMarginsVisible(true);
    platform::PageFooter& footer = canvas_.footer();
    footer.visible = true;
    footer.showLine = true;
    footer.left = QStringLiteral("Halvex QZR, ") + rtrim(setting(QStringLiteral("Version")).value_or(QString()));
    footer.centre.clear();
    footer.right = kFooterRight;
    return true;
}

bool Composition::compose()
{
    CollectingDialogs collected;
    platform::ScopedDialogs scope(collected);
    const bool framed = readFrame();
    if (framed) {
        Read_Firma();
        Read_Kunde();
        Lese_Lichtbaender(db_, VProjekt.VPIDStr);
        loadLogo();
        platform::PageUpdateGuard update(canvas_);
        canvas_.clear();
        canvas_.setFont(platform::PageFont{10});
        canvas_.setBrush(platform::PageBrush{});
        Seitenkopf();
        Drucke_Projektdaten();
        Drucke_DatenKopf();
        Drucke_Preiszusammenfassung();
    }
    // Database errors first (they happened first), then what the composition noted.
    notices_.insert(notices_.begin(), collected.messages.begin(), collected.messages.end());
    return framed;
}

void Composition::loadLogo()
{
    logo_ = QImage();
    logoLoaded_ = false;
    const QString def = rtrim(VSeite.LogoDef);
    if (def.isEmpty())
        return;
    QString path = platform::normaliseSeparators(def);
    QString found;
    // A drive-letter path names another machine's disk: not found here.
    if (!QRegularExpression(QStringLiteral("^[A-Za-z]:")).match(path).hasMatch()) {
        if (QFileInfo(path).isRelative())
            path = platform::joinPath(DatenPfad, path);
        found = platform::findFile(path);
    }
    if (!found.isEmpty()) {
        const QString suffix = QFileInfo(found).suffix().toLower();
        logo_ = (suffix == u"jpg" || suffix == u"jpeg") ? platform::loadJpeg(found) : QImage(found);
    }
    if (logo_.isNull() || logo_.width() == 0 || logo_.height() == 0) {
        logo_ = QImage();
        notices_.push_back({QStringLiteral("Hinweis"),
                            QStringLiteral("Das Logo \"%1\" konnte nicht geladen werden; es wird nicht gedruckt.").arg(def)});
        return;
    }
    logoLoaded_ = true;
}

bool Composition::breakFor(int height)
{
    if (VSeite.DruckHoehe - VSeite.RandUnten < VSeite.AktDruPos + height) {
        canvas_.newPage();
        Seitenkopf();
        return true;
    }
    return false;
}

void Composition::rowBreak(int step, int height)
{
    if (VSeite.AktDruPos + step + height > VSeite.DruckHoehe - VSeite.RandUnten) {
        const platform::PageFont font = canvas_.font();
        canvas_.newPage();
        Seitenkopf();
        canvas_.setFont(font);
    }
    VSeite.AktDruPos += step;
}

void Composition::Seitenkopf()
{
    const platform::PageFont entry = canvas_.font();
    const int right = VSeite.DruckBreite - VSeite.RandRechts;

    // 1. Logo at the top right, fitted into 58 x 25 mm.
    if (logoLoaded_) {
        double factor = 0;
        int xLen = 0, yLen = 0;
        Ermittle_Faktoren(platform::PageCanvas::graphicWidth(logo_), platform::PageCanvas::graphicHeight(logo_), 58,
                          25, factor, xLen, yLen);
        if (factor > 0)
            canvas_.draw(right - xLen, VSeite.RandOben, logo_, factor);
    }

    // 2. Sender.
    setSize(8);
    int th = TH_Millimeter();
    VSeite.AktDruPos = VSeite.RandOben;
    text(VSeite.RandLinks, VSeite.AktDruPos, VFirma.VFName1);
    for (const QString* n : {&VFirma.VFName2, &VFirma.VFName3, &VFirma.VFName4}) {
        if (!n->isEmpty()) {
            VSeite.AktDruPos += th;
            text(VSeite.RandLinks, VSeite.AktDruPos, *n);
        }
    }
    QString town;
    if (!VFirma.VFPostfach.isEmpty() && !VFirma.VFPFPLZ.isEmpty()) {
        VSeite.AktDruPos += th;
        text(VSeite.RandLinks, VSeite.AktDruPos, VFirma.VFPostfach);
        town = townLine(VFirma.VFLand, VFirma.VFPFPLZ, VFirma.VFOrt);
    } else {
        if (!VFirma.VFStrasse.isEmpty()) {
            VSeite.AktDruPos += th;
            text(VSeite.RandLinks, VSeite.AktDruPos, VFirma.VFStrasse);
        }
        town = townLine(VFirma.VFLand, VFirma.VFPLZ, VFirma.VFOrt);
    }
    if (!town.isEmpty()) {
        VSeite.AktDruPos += th;
        text(VSeite.RandLinks, VSeite.AktDruPos, town);
    }
    setSize(entry.pointSize);

    // 3. Right-hand column.
    int addToStartLine = 0;
    VSeite.AktDruPos = VSeite.RandOben + 30;
    struct Row {
        const char* name;
        bool step;
        QString value;
    };
    const Row rows[] = {{"Bearbeiter", false, VProjekt.VPBearbeiter},
                        {"Telefon", true, VFirma.VTelefon},
                        {"Telefax", true, VFirma.VFax},
                        {"E-Mail", true, VFirma.VeMail},
                        {"Datum", true, platform::formatDate(printDate_)}};
    for (const Row& r : rows) {
        TMaskFeldInhaltSet* content = nullptr;
        if (!mask_ || !Get_MaskFeldInhaltSetByBez(QString::fromUtf8(r.name), liLanguageID, mask_, &content) || !content)
            continue;
        platform::PageFont f = canvas_.font();
        f.pointSize = content->WFeldFontSize;
        f.bold = content->WFeldFontStyle.testFlag(core::FontStyle::Bold);
        f.italic = content->WFeldFontStyle.testFlag(core::FontStyle::Italic);
        f.underline = content->WFeldFontStyle.testFlag(core::FontStyle::Underline);
        f.strikeOut = content->WFeldFontStyle.testFlag(core::FontStyle::StrikeOut);
        canvas_.setFont(f);
        th = TH_Millimeter();
        if (r.step)
            VSeite.AktDruPos += th + 1;
        text(140, VSeite.AktDruPos, content->WFeldData);
        if (qstrcmp(r.name, "E-Mail") == 0 && rtrim(r.value).size() > 20) {
            VSeite.AktDruPos += th + 1;
            text(140, VSeite.AktDruPos, r.value);
            addToStartLine = th + 1;
        } else {
            text(160, VSeite.AktDruPos, r.value);
        }
        canvas_.setFont(entry);
    }

    // 4. Addressee.
    setSize(12);
    setStyle(true);
    th = TH_Millimeter();
    VSeite.AktDruPos = VSeite.RandOben + 25;
    text(VSeite.RandLinks, VSeite.AktDruPos, VKunde.VKDName1);
    for (const QString* n : {&VKunde.VKDName2, &VKunde.VKDName3, &VKunde.VKDName4}) {
        if (!rtrim(*n).isEmpty()) {
            VSeite.AktDruPos += th;
            text(VSeite.RandLinks, VSeite.AktDruPos, *n);
        }
    }
    if (!VKunde.VKDPostfach.isEmpty() && !VKunde.VKDPFPLZ.isEmpty()) {
        VSeite.AktDruPos += th;
        text(VSeite.RandLinks, VSeite.AktDruPos, VKunde.VKDPostfach);
        town = townLine(VKunde.VKDLand, VKunde.VKDPFPLZ, VKunde.VKDOrt);
    } else {
        if (!VKunde.VKDStrasse.isEmpty()) {
            VSeite.AktDruPos += th;
            text(VSeite.RandLinks, VSeite.AktDruPos, VKunde.VKDStrasse);
        }
        town = townLine(VKunde.VKDLand, VKunde.VKDPLZ, VKunde.VKDOrt);
    }
    setSize(14);
    if (!town.isEmpty()) {
        VSeite.AktDruPos += TH_Millimeter() + 1;
        text(VSeite.RandLinks, VSeite.AktDruPos, town);
    }
    setSize(entry.pointSize);

    // 5. Project bar, measured from the top of the paper.
    const int startLine = 70 + addToStartLine;
    setSize(15);
    setStyle(true);
    const platform::PageBrush brush = canvas_.brush();
    canvas_.setBrushColor(kSilver);
    th = TH_Millimeter();
    VSeite.AktDruPos = startLine;
    canvas_.rectangle(VSeite.RandLinks, startLine - 1, right, startLine + 2 * th + 1);
    text(VSeite.RandLinks + 2, VSeite.AktDruPos, QStringLiteral("Projekt: "));
    text(VSeite.RandLinks + 26, VSeite.AktDruPos, VProjekt.VPName1);
    VSeite.AktDruPos += th;
    text(VSeite.RandLinks + 26, VSeite.AktDruPos, VProjekt.VPOrt);
    // The colour comes back; the brush stays solid.
    canvas_.setBrushColor(brush.color);
    VSeite.AktDruPos = startLine + 2 * th + 1;
    setStyle(false);
    setSize(entry.pointSize);
}

void Composition::Drucke_Projektdaten()
{
    const platform::PageFont entry = canvas_.font();
    const platform::PageBrush brush = canvas_.brush();
    setSize(14);
    setStyle(true);
    VSeite.AktDruPos += 5;
    const auto heading = field(QStringLiteral("Projektdaten"));
    text(VSeite.RandLinks, VSeite.AktDruPos, heading ? rtrim(*heading) : QStringLiteral("? ? ? ? ? ? ? ? ?"));
    VSeite.AktDruPos += 5;
    setSize(10);
    setStyle(false);
    const int th = TH_Millimeter();
    VSeite.AktDruPos += th;
    const int valueX = VSeite.RandLinks + 40;
    bool first = true;
    auto row = [&](const char* name, const QString& value, bool always) {
        if (!first)
            VSeite.AktDruPos += th;
        first = false;
        const auto label = field(QString::fromUtf8(name));
        setStyle(false);
        text(VSeite.RandLinks, VSeite.AktDruPos, label ? *label + QStringLiteral(":") : kPlaceholder);
        if (always || !value.isEmpty()) {
            setStyle(true);
            text(valueX, VSeite.AktDruPos, rtrim(value));
            setStyle(false);
        }
    };
    row("Projektnummer", VProjekt.VPNr, true);
    row("Projektname", VProjekt.VPName1, true);
    for (const QString* n : {&VProjekt.VPName2, &VProjekt.VPName3}) {
        if (!n->isEmpty()) {
            VSeite.AktDruPos += th;
            setStyle(true);
            text(valueX, VSeite.AktDruPos, rtrim(*n));
            setStyle(false);
        }
    }
    row("Projektstrasse", VProjekt.VPStrasse, false);
    row("Projektpostleitzahl", VProjekt.VPPLZ, false);
    row("Projektpostfach", VProjekt.VPPostfach, false);
    row("Projektpostfachpostleitzahl", VProjekt.VPPFPLZ, false);
    row("Projektland", VProjekt.VPLand, false);
    row("Projektort", VProjekt.VPOrt, false);
    canvas_.setFont(entry);
    canvas_.setBrush(brush);
    VSeite.AktDruPos += 10;
}

Composition::CurrencyRow Composition::currency(const QString& VPWIDStr)
{
    CurrencyRow c;
    if (!core::isKeyText(VPWIDStr))
        return c;
    platform::Recordset rs;
    try {
        rs = db_.openRecordset(QStringLiteral("SELECT * FROM TPreisWaehrung WHERE PWID = ? AND PWAktKZ = -1"),
                               {VPWIDStr.trimmed().toLongLong()});
    } catch (const platform::DbError& e) {
        core::showDbError(e);
        return c;
    }
    if (RMoveFirst(rs)) {
        c.found = true;
        c.name = GetFieldData(rs, QStringLiteral("PWWaehrungBez"));
        c.sign = GetFieldData(rs, QStringLiteral("PWWaehrungsZeichen"));
    }
    return c;
}

void Composition::Drucke_DatenKopf()
{
    const platform::PageFont entry = canvas_.font();
    const platform::PageBrush brush = canvas_.brush();
    int WLBNr = 0;
    for (TProjektLichtbandSet* band = FirstPLB; band; band = band->Nach) {
        ActPLB = band;
        TProjektLichtbandSet& b = *band;
        ++WLBNr;
        const bool withMax = b.VMaxLBLaenge > 0;
        const int WXAdd = withMax ? 52 : 47;
        const int WAnzMillimeterX = VSeite.DruckBreite - VSeite.RandRechts - VSeite.RandLinks - WXAdd;
        Lese_ArtikelByID(b.VArtID, b.VAFID, b.VAFVariantNr, true);
        const platform::PageFont start = canvas_.font();
        const double L = roundedLength(b.VLBLaenge);
        const bool remark = withMax && b.VAufbauKurzBezStr == u"V" && L > b.VMaxLBLaenge;
        const QString remarkText = fieldOr(QStringLiteral("Blindeinheit aufgrund Lichtbandlänge"), kPlaceholder);

        // Height estimate.
        int W = 10;
        setSize(10);
        setStyle(false);
        W += 10 * TH_Millimeter();
        if (withMax) {
            W += 2 * TH_Millimeter();
            if (remark) {
                setStyle(true);
                W += AnzahlZeilen(remarkText, WAnzMillimeterX) * TH_Millimeter();
            }
        }
        setSize(14);
        setStyle(true);
        W += TH_Millimeter();
        canvas_.setFont(start);
        breakFor(W);

        // Heading.
        setSize(14);
        setStyle(true);
        VSeite.AktDruPos += 5;
        const auto heading = field(QStringLiteral("Lichtbandsystem"));
        text(VSeite.RandLinks, VSeite.AktDruPos,
             (heading ? rtrim(*heading) + QStringLiteral("  ") : QStringLiteral("? ? ? ? ? ? ? ?   ")) + QString::number(WLBNr));
        setSize(start.pointSize);
        setStyle(false);
        VSeite.AktDruPos += 5;

        // Rows.
        setSize(10);
        setStyle(false);
        const int th = TH_Millimeter();
        const int valueX = VSeite.RandLinks + WXAdd;
        auto row = [&](const QString& name, bool colon, const QString& value) {
            VSeite.AktDruPos += th;
            const auto label = field(name);
            setStyle(false);
            text(VSeite.RandLinks, VSeite.AktDruPos, label ? *label + (colon ? QStringLiteral(":") : QString()) : kPlaceholder);
            setStyle(true);
            text(valueX, VSeite.AktDruPos, value);
            setStyle(false);
        };
        const QString afNr = rtrim(b.VAFNr);
        row(QStringLiteral("Set-Artikelnummer"), false,
            !afNr.isEmpty() && afNr != rtrim(b.VArtNr) ? afNr : QStringLiteral("0599999"));
        const QString afName2 = rtrim(VArtikel.VAFName2);
        row(QStringLiteral("Set-Artikelbezeichnung"), false, !afName2.isEmpty() ? afName2 : rtrim(VArtikel.VArtName2));
        row(QStringLiteral("Anzahl Lichtbänder"), false, QString::number(b.VAnzLB));
        row(QStringLiteral("Anzahl Einheiten"), false, QString::number(b.VEinheiten));
        const QString blind = QString::number(b.VBlindeinheiten);
        row(withMax ? QStringLiteral("Blindeinheiten (zusätzlich)") : QStringLiteral("Blindeinheiten (Bestandteil)"), false, blind);
        {
            // The gap is measured in regular style, as the count's width.
            const int x = valueX + TW_Millimeter(blind) + 5;
            const QString type = b.VBlindEht_mit_Reflektor ? QStringLiteral("\"mit Reflektor\"") : QStringLiteral("\"ohne Reflektor\"");
            text(x, VSeite.AktDruPos, QStringLiteral("(") + Lese_TextByTypBezStr(type, liLanguageID, 1).trimmed() + QStringLiteral(")"));
        }
        row(QStringLiteral("Lichtbandlaenge"), true, platform::formatFixed(L, 2) + QStringLiteral(" m"));
        if (withMax) {
            row(QStringLiteral("maximale Lichtbandlaenge"), true, platform::formatFixed(b.VMaxLBLaenge, 2) + QStringLiteral(" m"));
            row(QStringLiteral("Anzahl Tragschieneneinheiten"), true, QString::number(b.VMaxLBEinheiten));
            if (remark) {
                VSeite.AktDruPos += th;
                const auto label = field(QStringLiteral("Bemerkung"));
                text(VSeite.RandLinks, VSeite.AktDruPos, label ? *label + QStringLiteral(":") : kPlaceholder);
                setStyle(true);
                const int thBold = TH_Millimeter();
                QString rest = remarkText;
                while (!rest.isEmpty()) {
                    text(valueX, VSeite.AktDruPos, Extract_Line(rest, WAnzMillimeterX));
                    if (!rest.isEmpty())
                        VSeite.AktDruPos += thBold;
                }
                setStyle(false);
            }
        }
        row(QStringLiteral("Lichtbandaufbau"), false, b.VAufbauStr);
        row(QStringLiteral("Schutzart"), false, b.VSABez);
        row(QStringLiteral("Wattage"), false, b.VWatBez + QStringLiteral("  /  ") + b.VVGStr);
        row(QStringLiteral("Verdrahtung"), false, b.VVDBez);

        Drucke_DatenPositionen(WLBNr);
        canvas_.setFont(start);
    }
    canvas_.setFont(entry);
    canvas_.setBrush(brush);
}

void Composition::Drucke_DatenPositionen(int)
{
    TProjektLichtbandSet& b = *ActPLB;
    const int R = VSeite.DruckBreite - VSeite.RandRechts;
    const int WXBezeichnung = VSeite.RandLinks;
    const int WXArtikelNr = VSeite.RandLinks + 70;
    const int WXGesamtpreis = R - 1;
    const int WXStueckpreis = R - 26;
    const int WXStueckZahl = R - 63;
    const int WXStueckZahlErmittelt = R - 65;

    setSize(9);
    const int th9 = TH_Millimeter();
    setSize(10);
    const int th10 = TH_Millimeter();
    breakFor(th9 + th10 * (b.VAnzPLBSLSaetze + 5) - th10 / 2);

    VSeite.AktDruPos += 5;
    setSize(9);
    const QString stueckzahl = rtrim(fieldOr(QStringLiteral("Stückzahl"), kPlaceholder));
    text(WXStueckZahl - TW_Millimeter(stueckzahl) / 2, VSeite.AktDruPos, stueckzahl);
    textRight(WXStueckpreis, VSeite.AktDruPos, fieldOr(QStringLiteral("Stückpreis"), kPlaceholder));
    textRight(WXGesamtpreis, VSeite.AktDruPos, fieldOr(QStringLiteral("Gesamtpreis"), kPlaceholder));
    VSeite.AktDruPos += th9;
    text(WXBezeichnung, VSeite.AktDruPos, fieldOr(QStringLiteral("Bezeichnung"), kPlaceholder));
    text(WXArtikelNr, VSeite.AktDruPos, fieldOr(QStringLiteral("Artikelnummer"), kPlaceholder));
    textRight(WXStueckZahlErmittelt, VSeite.AktDruPos, rtrim(fieldOr(QStringLiteral("ermittelt"), kPlaceholder)));
    const QString eingegeben = rtrim(fieldOr(QStringLiteral("eingegeben"), kPlaceholder));
    const int WXStueckZahlAbgeaendert =
        WXStueckZahl + std::max(TW_Millimeter(eingegeben), TW_Millimeter(QStringLiteral("99.999,99"))) + 1;
    textRight(WXStueckZahlAbgeaendert, VSeite.AktDruPos, eingegeben);
    const CurrencyRow cur = currency(b.VPWIDStr);
    const QString in = fieldOr(QStringLiteral("in"), kPlaceholder);
    const QString caption = cur.found ? in + QStringLiteral(" ") + cur.name : in + QStringLiteral(" Euro");
    textRight(WXStueckpreis, VSeite.AktDruPos, caption);
    textRight(WXGesamtpreis, VSeite.AktDruPos, caption);
    VSeite.AktDruPos += th9;
    canvas_.line(VSeite.RandLinks, VSeite.AktDruPos, R, VSeite.AktDruPos);
    setSize(10);
    VSeite.AktDruPos -= th10 / 2;

    for (TProjektLichtbandStuecklistenSet* l = b.FirstPLBSL; l; l = l->Nach) {
        b.ActPLBSL = l;
        if (!l->VUsed)
            continue;
        rowBreak(th10, th10);
        text(WXBezeichnung, VSeite.AktDruPos, !rtrim(l->VAFName1).isEmpty() ? l->VAFName1 : l->VArtName1);
        text(WXArtikelNr, VSeite.AktDruPos, !rtrim(l->VAFNr).isEmpty() ? l->VAFNr : l->VArtNr);
        if (l->VMengePosition != l->VMengePositionErmittelt) {
            textRight(WXStueckZahlErmittelt, VSeite.AktDruPos, formatQuantity(l->VMengePositionErmittelt));
            textRight(WXStueckZahlAbgeaendert, VSeite.AktDruPos, formatQuantity(l->VMengePosition));
        } else {
            textRight(WXStueckZahlErmittelt, VSeite.AktDruPos, formatQuantity(l->VMengePosition));
        }
        textRight(WXStueckpreis, VSeite.AktDruPos, formatAmount(l->VVKPreis));
        textRight(WXGesamtpreis, VSeite.AktDruPos, formatAmount(l->VSumme));
    }

    // Band total with a double rule; kept together on one page.
    rowBreak(0, 2 * th10 + th10 / 2 + 1);
    VSeite.AktDruPos += th10;
    canvas_.line(WXStueckpreis + 3, VSeite.AktDruPos, R, VSeite.AktDruPos);
    VSeite.AktDruPos += th10 / 2;
    const auto summe = field(QStringLiteral("Summe"));
    textRight(WXStueckpreis + 3, VSeite.AktDruPos, summe ? *summe + QStringLiteral(":") : kPlaceholder);
    textRight(WXGesamtpreis, VSeite.AktDruPos, formatAmount(b.VGesamtSumme));
    VSeite.AktDruPos += th10;
    canvas_.line(WXStueckpreis + 3, VSeite.AktDruPos, R, VSeite.AktDruPos);
    VSeite.AktDruPos += 1;
    canvas_.line(WXStueckpreis + 3, VSeite.AktDruPos, R, VSeite.AktDruPos);
}

void Composition::Drucke_Preiszusammenfassung()
{
    const platform::PageFont entry = canvas_.font();
    int WAnzahl = 0;
    for (TProjektLichtbandSet* b = FirstPLB; b; b = b->Nach)
        ++WAnzahl;

    // Rate first: a rate that is not a number leaves the block out.
    const QString rateText = setting(QStringLiteral("MWST")).value_or(QString()).trimmed();
    platform::Currency WMWSTSatz;
    QString WMWSTSatzStr = rateText;
    if (rateText.isEmpty()) {
        WMWSTSatzStr = QStringLiteral("0");
    } else if (const auto r = parseRate(rateText)) {
        WMWSTSatz = *r;
    } else {
        notices_.push_back({QStringLiteral("Fehler"),
                            QStringLiteral("'%1' ist kein gültiger Wert für die Einstellung \"MWST\"; die "
                                           "Preiszusammenstellung wurde nicht gedruckt.")
                                .arg(rateText)});
        return;
    }

    setSize(9);
    int th = TH_Millimeter();
    int W = th + 20 - th / 2;
    setSize(10);
    th = TH_Millimeter();
    if (WAnzahl > 0)
        W += WAnzahl * th;
    W += 4 * th + 2 * (th / 2) + 1;
    canvas_.setFont(entry);
    if (breakFor(W))
        VSeite.AktDruPos += 5;
    else
        VSeite.AktDruPos += 10;

    setSize(14);
    setStyle(true, true);
    text(VSeite.RandLinks, VSeite.AktDruPos, fieldOr(QStringLiteral("Preiszusammenstellung"), QStringLiteral("? ? ? ? ? ? ? ? ")));
    setSize(entry.pointSize);
    setStyle(false);
    VSeite.AktDruPos += 10;

    const int R = VSeite.DruckBreite - VSeite.RandRechts;
    const int WXSystem = VSeite.RandLinks;
    const int WXBezeichnung = VSeite.RandLinks + 15;
    const int WXSumme = R - 1;
    platform::Currency WNettoSumme;

    setSize(9);
    th = TH_Millimeter();
    text(WXSystem, VSeite.AktDruPos, fieldOr(QStringLiteral("System"), kPlaceholder));
    text(WXBezeichnung, VSeite.AktDruPos, fieldOr(QStringLiteral("Bezeichnung"), kPlaceholder));
    textRight(WXSumme, VSeite.AktDruPos, fieldOr(QStringLiteral("Summe"), kPlaceholder));
    VSeite.AktDruPos += th;
    canvas_.line(VSeite.RandLinks, VSeite.AktDruPos, R, VSeite.AktDruPos);
    VSeite.AktDruPos -= th / 2;
    setSize(10);
    th = TH_Millimeter();

    int WLBNr = 0;
    for (TProjektLichtbandSet* b = FirstPLB; b; b = b->Nach) {
        ++WLBNr;
        Lese_ArtikelByID(b->VArtID, b->VAFID, b->VAFVariantNr, true);
        rowBreak(th, th);
        textRight(WXSystem + 10, VSeite.AktDruPos, QString::number(WLBNr));
        const QString afName2 = rtrim(VArtikel.VAFName2);
        text(WXBezeichnung, VSeite.AktDruPos, !afName2.isEmpty() ? afName2 : rtrim(VArtikel.VArtName2));
        const CurrencyRow cur = currency(b->VPWIDStr);
        textRight(WXSumme, VSeite.AktDruPos,
                  formatAmount(b->VGesamtSumme) + (cur.found ? QStringLiteral(" ") + cur.sign : QStringLiteral(" €")));
        WNettoSumme += b->VGesamtSumme;
    }
    QString WWaehrZeich = QStringLiteral("€");
    if (FirstPLB) {
        const CurrencyRow first = currency(FirstPLB->VPWIDStr);
        if (first.found)
            WWaehrZeich = rtrim(first.sign);
    }

    // VAT: net x rate / 100 to the cent, ties to the even cent.
    const platform::Currency WMWSTSumme = vatOf(WNettoSumme, WMWSTSatz);
    const platform::Currency WBruttoSumme = WNettoSumme + WMWSTSumme;

    rowBreak(0, 4 * th + 2 * (th / 2) + 1);
    VSeite.AktDruPos += th;
    canvas_.line(WXSumme - 30, VSeite.AktDruPos, R, VSeite.AktDruPos);
    VSeite.AktDruPos += th / 2;
    const auto netto = field(QStringLiteral("Nettosumme"));
    textRight(WXSumme - 30, VSeite.AktDruPos, netto ? *netto + QStringLiteral(":") : kPlaceholder);
    textRight(WXSumme, VSeite.AktDruPos, formatAmount(WNettoSumme) + QStringLiteral(" ") + WWaehrZeich);
    VSeite.AktDruPos += th;
    const auto mwst = field(QStringLiteral("Mwst"));
    textRight(WXSumme - 30, VSeite.AktDruPos,
              mwst ? *mwst + QStringLiteral(" ") + WMWSTSatzStr + QStringLiteral("% :") : kPlaceholder);
    textRight(WXSumme, VSeite.AktDruPos, formatAmount(WMWSTSumme) + QStringLiteral(" ") + WWaehrZeich);
    VSeite.AktDruPos += th;
    canvas_.line(WXSumme - 30, VSeite.AktDruPos, R, VSeite.AktDruPos);
    VSeite.AktDruPos += th / 2;
    const auto gesamt = field(QStringLiteral("Gesamtpreis"));
    textRight(WXSumme - 30, VSeite.AktDruPos, gesamt ? *gesamt + QStringLiteral(":") : kPlaceholder);
    textRight(WXSumme, VSeite.AktDruPos, formatAmount(WBruttoSumme) + QStringLiteral(" ") + WWaehrZeich);
    VSeite.AktDruPos += th;
    canvas_.line(WXSumme - 30, VSeite.AktDruPos, R, VSeite.AktDruPos);
    VSeite.AktDruPos += 1;
    canvas_.line(WXSumme - 30, VSeite.AktDruPos, R, VSeite.AktDruPos);
    setSize(10);
    setStyle(false);
}

} // namespace printout

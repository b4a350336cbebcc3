#include "printout/printout.h"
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
#include "core/party_records.h"
#include "core/projekt_records.h"
#include "core/texts.h"
#include "platform/jpeg.h"
#include "platform/language.h"
#include "platform/locale.h"
#include "platform/paper.h"
#include "platform/paths.h"
#include "printout/lichtbaender.h"

#include <QFileInfo>
#include <QPageSize>
#include <QRegularExpression>
#include <algorithm>

namespace printout {

namespace {

const QColor kSilver(192, 192, 192);
const QString kPlaceholder = QStringLiteral("? ? ? ? ? ? ? ? ? ? ");

// Short names for the shared routines the composition calls throughout.
constexpr auto setting = &definitionValue;
constexpr QString (*rtrim)(const QString&) = &core::trimRightBlanks;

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

// The fields of a postal address as a record holds them.
struct Address {
    const QString& strasse;
    const QString& plz;
    const QString& postfach;
    const QString& pfplz;
    const QString& land;
    const QString& ort;
};
// The street line (empty when there is none) and the town line of an address: a post-office box
// with its postcode replaces the street and the street's postcode.
struct AddressLines {
    QString street;
    QString town;
};
AddressLines addressLines(const Address& a)
{
    if (!a.postfach.isEmpty() && !a.pfplz.isEmpty())
        return {a.postfach, townLine(a.land, a.pfplz, a.ort)};
    return {a.strasse, townLine(a.land, a.plz, a.ort)};
}

// Room between neighbouring columns, and between a text and the edge of the bar it stands on.
constexpr int kGap = 2;
// Room between the lowest text above the project bar (print date, town) and the bar. A line's
// whole-millimetre height is at least the font's, so this much stays clear on paper too.
constexpr int kBarClearance = 2;
// The fixed places of the quote, in mm from the paper's left edge or from a margin: the
// right-hand column's labels and values; the position table's article numbers from the left
// margin and its found quantity's right edge from the right margin.
constexpr int kColumnLabel = 140;
constexpr int kColumnValue = 160;
constexpr int kArticleNrFromLeft = 70;
constexpr int kFoundQuantityFromRight = 65;
// The footer: its captions' size, and where they start below the bottom margin line.
constexpr int kFooterPointSize = 9;
constexpr int kFooterTextBelowMargin = 3;
// The least room the article numbers keep between their place and the quantities: a few
// characters a line.
constexpr int kArticleNrRoom = 10;

// The lines `text` takes within `width` mm in the current font: the text itself when it fits;
// otherwise broken at blanks, a word wider than the width at the width. A line after the first
// starts without the blanks the one before was cut at.
QStringList fitLines(const QString& text, int width)
{
    // A place without width (a text beside it too wide) keeps the text whole rather than giving
    // each character a line of its own.
    if (width <= 0 || TW_Millimeter(text) <= width)
        return {text};
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        lines << Extract_Line(rest, width);
        qsizetype blanks = 0;
        while (blanks < rest.size() && rest.at(blanks) == u' ')
            ++blanks;
        rest.remove(0, blanks);
    }
    return lines;
}

// The short title of the composition's own error notices.
QString errorCaption()
{
    return platform::inProgramLanguage(QStringLiteral("Fehler"), QStringLiteral("Error"));
}

// A line's article number as the table shows it: the customer's where it has one.
const QString& articleNr(const TProjektLichtbandStuecklistenSet& l)
{
    return !rtrim(l.VAFNr).isEmpty() ? l.VAFNr : l.VArtNr;
}

} // namespace

QString noticeTitle()
{
    return platform::inProgramLanguage(QStringLiteral("Hinweis"), QStringLiteral("Note"));
}

QString errorTitle()
{
    return platform::inProgramLanguage(QStringLiteral(" Fehlermeldung "), QStringLiteral(" E R R O R "));
}

double roundedLength(double millimetres)
{
    return Runden(millimetres / 1000.0, 2, immer_Aufrunden);
}

Composition::Composition(platform::PageCanvas& canvas, platform::Database& db)
    : canvas_(canvas)
    , db_(db)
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
        if (!ok)
            return refuse(
                {errorCaption(),
                 platform::inProgramLanguage(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert (Einstellung \"%2\")."),
                                             QStringLiteral("'%1' is not a valid whole number (setting \"%2\")."))
                     .arg(value->trimmed(), QString::fromUtf8(m.title))});
        *m.target = v + m.add;
    }
    settingsLeft_ = VSeite.RandLinks;
    settingsRight_ = VSeite.RandRechts;
    // A printer prints nothing within its smallest margins: each side keeps at least those, the
    // right one with the sheet's rounding (platform/paper.h), the bottom with the footer that
    // stands below its margin line.
    const auto atLeast = [](int& margin, int beside) { margin = std::max(margin, beside); };
    atLeast(VSeite.RandLinks, platform::marginBeside(printerMargins_.left()));
    atLeast(VSeite.RandOben, platform::marginBeside(printerMargins_.top()));
    atLeast(VSeite.RandRechts, platform::rightMarginBeside(printerMargins_.right()));
    if (printerMargins_.bottom() > 0) {
        const platform::PageFont entry = canvas_.font();
        canvas_.setFont(platform::PageFont{kFooterPointSize});
        atLeast(VSeite.RandUnten, platform::marginBeside(printerMargins_.bottom() + kFooterTextBelowMargin + TH_Millimeter()));
        canvas_.setFont(entry);
    }
    VSeite.LogoDef = rtrim(setting(QStringLiteral("Logo für Druckausgaben")).value_or(QString())).left(255);
    VSeite.DruckHoehe = platform::wholeMillimetres(canvas_.pageHeight());
    VSeite.DruckBreite = platform::wholeMillimetres(canvas_.pageWidth());
    // On narrower paper the fixed places would stand beyond the edge and the texts beside them
    // would have no room: nothing is composed, so nothing can be printed.
    const int needed = neededWidth();
    if (VSeite.DruckBreite < needed) {
        const QString paper = platform::paperName(canvas_.paperSize());
        const bool a4 = needed <= platform::wholeMillimetres(QPageSize(QPageSize::A4).size(QPageSize::Millimeter).width());
        const QString such =
            a4 ? platform::inProgramLanguage(QStringLiteral(", etwa A4"), QStringLiteral(", such as A4")) : QString();
        // The printer's margins are named where they, not the settings, made the quote wider.
        const bool printerSides = std::max(printerMargins_.left(), printerMargins_.right()) > 0
                                  && (VSeite.RandLinks > settingsLeft_ || VSeite.RandRechts > settingsRight_);
        const QString withMargins =
            printerSides ? platform::inProgramLanguage(QStringLiteral(" mit den Rändern, auf die der Drucker nicht druckt,"),
                                                       QStringLiteral(" with the margins the printer cannot print on"))
                         : QString();
        paperRefused_ = true;
        return refuse({errorTitle(),
                       platform::inProgramLanguage(
                           QStringLiteral("Das Papier %1 ist%4 für das Angebot zu schmal: es braucht Papier von mindestens "
                                          "%2 mm Breite%3. Es wird nichts gedruckt. Ein anderer Drucker oder die PDF-Datei "
                                          "kann gewählt werden."),
                           QStringLiteral("The paper %1 is too narrow for the quote%4: it needs paper at least %2 mm "
                                          "wide%3. Nothing is printed. Another printer or the PDF file can be chosen."))
                           .arg(paper, QString::number(needed), such, withMargins)});
    }
    canvas_.setMargins(QMarginsF(VSeite.RandLinks, VSeite.RandOben, VSeite.RandRechts, VSeite.RandUnten));
    canvas_.setMarginsVisible(true);
    platform::PageFooter& footer = canvas_.footer();
    footer.visible = true;
    footer.showLine = true;
    footer.left = QStringLiteral("Halvex QZR, ") + rtrim(setting(QStringLiteral("Version")).value_or(QString()));
    footer.centre.clear();
    footer.right = fieldOr(QStringLiteral("Fußzeile Seite"), kFooterRight);
    return true;
}

bool Composition::refuse(const Notice& why)
{
    refusal_ = why;
    notices_.push_back(why);
    return false;
}

int Composition::quantityWidth()
{
    const platform::PageFont entry = canvas_.font();
    setSize(9);
    setStyle(false);
    const int ermittelt = TW_Millimeter(rtrim(fieldOr(QStringLiteral("ermittelt"), kPlaceholder)));
    setSize(10);
    const int width = std::max(ermittelt, TW_Millimeter(QStringLiteral("99.999,99")));
    canvas_.setFont(entry);
    return width;
}

int Composition::neededWidth()
{
    const int column = kColumnValue + (kColumnValue - kColumnLabel);
    // From the left margin to the right one: the article numbers' place, the gap, the found
    // quantity and what stands to its right.
    const int beside = kArticleNrFromLeft + kGap + quantityWidth() + kFoundQuantityFromRight;
    const int fixed = std::max(column, VSeite.RandLinks + beside + kArticleNrRoom) + VSeite.RandRechts;
    // The codes (article numbers, telephone, fax, e-mail, date) are never to be split, so their
    // widths as set count too, with the margins the pages get: a printer's margins split none.
    // A code wider than its place on A4 with the settings' margins is broken as a text is and
    // asks for A4 alone; otherwise a 200-character article number would make every office paper
    // refuse the quote.
    const int a4 = platform::wholeMillimetres(QPageSize(QPageSize::A4).size(QPageSize::Millimeter).width());
    int codes = 0;
    for (const CodeReach& c : codeReaches(beside)) {
        const auto need = [&c](int left, int right) { return (c.fromLeftMargin ? left : 0) + c.width + right; };
        codes = std::max(codes, need(settingsLeft_, settingsRight_) <= a4 ? need(VSeite.RandLinks, VSeite.RandRechts) : a4);
    }
    return std::max(fixed, codes);
}

std::vector<Composition::CodeReach> Composition::codeReaches(int besideArticleNr)
{
    const platform::PageFont entry = canvas_.font();
    std::vector<CodeReach> reaches;
    for (const ColumnRow& r : columnRows()) {
        if (!r.code)
            continue;
        TMaskFeldInhaltSet* content = nullptr;
        if (!mask_ || !Get_MaskFeldInhaltSetByBez(QString::fromUtf8(r.name), liLanguageID, mask_, &content) || !content)
            continue;
        canvas_.setFont(columnFont(*content));
        reaches.push_back({false, columnValueX(r) + TW_Millimeter(r.value)});
    }
    // The heading above the article numbers keeps clear of the quantities' heading as they do.
    setSize(9);
    setStyle(false);
    reaches.push_back({true, besideArticleNr + TW_Millimeter(fieldOr(QStringLiteral("Artikelnummer"), kPlaceholder))});
    setSize(10);
    for (const TProjektLichtbandSet* b = FirstPLB; b; b = b->Nach)
        for (const TProjektLichtbandStuecklistenSet* l = b->FirstPLBSL; l; l = l->Nach)
            if (l->VUsed)
                reaches.push_back({true, besideArticleNr + TW_Millimeter(articleNr(*l))});
    canvas_.setFont(entry);
    return reaches;
}

std::vector<Composition::ColumnRow> Composition::columnRows() const
{
    return {{"Bearbeiter", false, false, VProjekt.VPBearbeiter},
            {"Telefon", true, true, VFirma.VTelefon},
            {"Telefax", true, true, VFirma.VFax},
            {"E-Mail", true, true, VFirma.VeMail},
            {"Datum", true, true, platform::formatDate(printDate_)}};
}

platform::PageFont Composition::columnFont(const TMaskFeldInhaltSet& content) const
{
    platform::PageFont f = canvas_.font();
    f.pointSize = content.WFeldFontSize;
    f.bold = content.WFeldFontStyle.testFlag(core::FontStyle::Bold);
    f.italic = content.WFeldFontStyle.testFlag(core::FontStyle::Italic);
    f.underline = content.WFeldFontStyle.testFlag(core::FontStyle::Underline);
    f.strikeOut = content.WFeldFontStyle.testFlag(core::FontStyle::StrikeOut);
    return f;
}

bool Composition::longEMail(const ColumnRow& r)
{
    return qstrcmp(r.name, "E-Mail") == 0 && rtrim(r.value).size() > 20;
}

int Composition::columnValueX(const ColumnRow& r)
{
    // A long e-mail address stands below its label, from the label's place.
    return longEMail(r) ? kColumnLabel : kColumnValue;
}

bool Composition::compose()
{
    CollectingDialogs collected;
    platform::ScopedDialogs scope(collected);
    bool framed = false;
    {
        // Every band, line, article and text the pages show comes from one state of the file,
        // locked and checked once rather than once for each of the hundred-odd reads.
        platform::ReadTransaction reading(db_);
        // Read before the frame: the width the quote needs counts the company's and the lines' codes.
        Read_Firma(db_);
        Read_Kunde(db_);
        Lese_Lichtbaender(db_, VProjekt.VPIDStr);
        // The frame and the pages are shown together, once the pages are done.
        platform::PageUpdateGuard update(canvas_);
        framed = readFrame();
        if (!framed)
            return finish(collected, false);
        loadLogo();
        canvas_.clear();
        canvas_.setFont(platform::PageFont{10});
        canvas_.setBrush(platform::PageBrush{});
        Seitenkopf();
        Drucke_Projektdaten();
        Drucke_DatenKopf();
        Drucke_Preiszusammenfassung();
    }
    return finish(collected, framed);
}

bool Composition::finish(const CollectingDialogs& collected, bool composed)
{
    // Database errors first (they happened first), then what the composition noted.
    notices_.insert(notices_.begin(), collected.messages.begin(), collected.messages.end());
    return composed;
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
        notices_.push_back(
            {noticeTitle(),
             platform::inProgramLanguage(QStringLiteral("Das Logo \"%1\" konnte nicht geladen werden; es wird nicht gedruckt."),
                                         QStringLiteral("The logo \"%1\" could not be loaded; it is not printed."))
                 .arg(def)});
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

void Composition::rowBreak(int step, int height, const std::function<void()>& continuation)
{
    if (VSeite.AktDruPos + step + height > VSeite.DruckHoehe - VSeite.RandUnten) {
        const platform::PageFont font = canvas_.font();
        canvas_.newPage();
        Seitenkopf();
        if (continuation)
            continuation();
        canvas_.setFont(font);
    }
    VSeite.AktDruPos += step;
}

int Composition::pageRoom() const
{
    return VSeite.DruckHoehe - VSeite.RandUnten - bodyTop_;
}

void Composition::lines(int x, int y, const QStringList& lines, int step, bool right)
{
    for (const QString& line : lines) {
        if (right)
            textRight(x, y, line);
        else
            text(x, y, line);
        y += step;
    }
}

void Composition::Seitenkopf()
{
    const platform::PageFont entry = canvas_.font();
    const int right = VSeite.DruckBreite - VSeite.RandRechts;
    // The lowest edge of the blocks above the project bar: the bar starts below it.
    int bottom = 0;

    // Logo at the top right, fitted into 58 x 25 mm.
    int senderRight = right;
    if (logoLoaded_) {
        double factor = 0;
        int xLen = 0, yLen = 0;
        Ermittle_Faktoren(platform::PageCanvas::graphicWidth(logo_), platform::PageCanvas::graphicHeight(logo_), 58, 25,
                          factor, xLen, yLen);
        if (factor > 0) {
            canvas_.draw(right - xLen, VSeite.RandOben, logo_, factor);
            senderRight = right - xLen - kGap;
            bottom = VSeite.RandOben + yLen;
        }
    }

    // Sender. The addressee stands below it at a fixed place, so a line too wide is cut.
    setSize(8);
    int th = TH_Millimeter();
    auto sender = [&](const QString& s) {
        text(VSeite.RandLinks, VSeite.AktDruPos, fitLines(s, senderRight - VSeite.RandLinks).constFirst());
    };
    VSeite.AktDruPos = VSeite.RandOben;
    sender(VFirma.VFName1);
    for (const QString* n : {&VFirma.VFName2, &VFirma.VFName3, &VFirma.VFName4}) {
        if (!n->isEmpty()) {
            VSeite.AktDruPos += th;
            sender(*n);
        }
    }
    const AddressLines from = addressLines({.strasse = VFirma.VFStrasse,
                                            .plz = VFirma.VFPLZ,
                                            .postfach = VFirma.VFPostfach,
                                            .pfplz = VFirma.VFPFPLZ,
                                            .land = VFirma.VFLand,
                                            .ort = VFirma.VFOrt});
    for (const QString* line : {&from.street, &from.town}) {
        if (!line->isEmpty()) {
            VSeite.AktDruPos += th;
            sender(*line);
        }
    }
    bottom = std::max(bottom, VSeite.AktDruPos + th);
    setSize(entry.pointSize);

    // Right-hand column; a value too wide for its place goes on over further lines.
    int addToStartLine = 0;
    VSeite.AktDruPos = VSeite.RandOben + 30;
    for (const ColumnRow& r : columnRows()) {
        TMaskFeldInhaltSet* content = nullptr;
        if (!mask_ || !Get_MaskFeldInhaltSetByBez(QString::fromUtf8(r.name), liLanguageID, mask_, &content) || !content)
            continue;
        canvas_.setFont(columnFont(*content));
        th = TH_Millimeter();
        if (r.step)
            VSeite.AktDruPos += th + 1;
        const int top = VSeite.AktDruPos;
        const QStringList label = fitLines(content->WFeldData, kColumnValue - kColumnLabel - kGap);
        lines(kColumnLabel, top, label, th);
        if (longEMail(r)) {
            VSeite.AktDruPos += (label.size() - 1) * th + th + 1;
            const QStringList value = fitLines(r.value, right - columnValueX(r));
            lines(kColumnLabel, VSeite.AktDruPos, value, th);
            VSeite.AktDruPos += (value.size() - 1) * th;
            addToStartLine = th + 1;
        } else {
            const QStringList value = fitLines(r.value, right - columnValueX(r));
            lines(columnValueX(r), top, value, th);
            VSeite.AktDruPos += (std::max(label.size(), value.size()) - 1) * th;
        }
        bottom = std::max(bottom, VSeite.AktDruPos + th);
        canvas_.setFont(entry);
    }

    // Addressee; a line too wide for its place before the right-hand column goes on below.
    setSize(12);
    setStyle(true);
    th = TH_Millimeter();
    const int addresseeWidth = 140 - kGap - VSeite.RandLinks;
    auto addressee = [&](const QString& s) {
        const QStringList l = fitLines(s, addresseeWidth);
        lines(VSeite.RandLinks, VSeite.AktDruPos, l, th);
        VSeite.AktDruPos += (l.size() - 1) * th;
        bottom = std::max(bottom, VSeite.AktDruPos + th);
    };
    VSeite.AktDruPos = VSeite.RandOben + 25;
    addressee(VKunde.VKDName1);
    for (const QString* n : {&VKunde.VKDName2, &VKunde.VKDName3, &VKunde.VKDName4}) {
        if (!rtrim(*n).isEmpty()) {
            VSeite.AktDruPos += th;
            addressee(*n);
        }
    }
    const AddressLines to = addressLines({.strasse = VKunde.VKDStrasse,
                                          .plz = VKunde.VKDPLZ,
                                          .postfach = VKunde.VKDPostfach,
                                          .pfplz = VKunde.VKDPFPLZ,
                                          .land = VKunde.VKDLand,
                                          .ort = VKunde.VKDOrt});
    if (!to.street.isEmpty()) {
        VSeite.AktDruPos += th;
        addressee(to.street);
    }
    setSize(14);
    if (!to.town.isEmpty()) {
        th = TH_Millimeter();
        VSeite.AktDruPos += th + 1;
        addressee(to.town);
    }
    setSize(entry.pointSize);

    // Project bar, measured from the top of the paper, and below everything above it; it
    // grows by the lines of a name or town too wide for it.
    const int startLine = std::max(70 + addToStartLine, bottom + 1 + kBarClearance);
    setSize(15);
    setStyle(true);
    const platform::PageBrush brush = canvas_.brush();
    canvas_.setBrushColor(kSilver);
    th = TH_Millimeter();
    const int barX = VSeite.RandLinks + 26;
    const QStringList name = fitLines(VProjekt.VPName1, right - kGap - barX);
    const QStringList ort = fitLines(VProjekt.VPOrt, right - kGap - barX);
    const int barLines = int(name.size() + ort.size());
    VSeite.AktDruPos = startLine;
    canvas_.rectangle(VSeite.RandLinks, startLine - 1, right, startLine + barLines * th + 1);
    text(VSeite.RandLinks + 2, VSeite.AktDruPos, fieldOr(QStringLiteral("Projekt"), QStringLiteral("Projekt: ")));
    lines(barX, VSeite.AktDruPos, name, th);
    VSeite.AktDruPos += int(name.size()) * th;
    lines(barX, VSeite.AktDruPos, ort, th);
    // The colour comes back; the brush stays solid.
    canvas_.setBrushColor(brush.color);
    VSeite.AktDruPos = startLine + barLines * th + 1;
    bodyTop_ = VSeite.AktDruPos;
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
    const int valueWidth = VSeite.DruckBreite - VSeite.RandRechts - valueX;
    // A value too wide goes on over further lines below itself.
    auto value = [&](const QString& v) {
        setStyle(true);
        const QStringList l = fitLines(rtrim(v), valueWidth);
        lines(valueX, VSeite.AktDruPos, l, th);
        setStyle(false);
        return int(l.size());
    };
    bool first = true;
    auto row = [&](const char* name, const QString& v, bool always) {
        if (!first)
            VSeite.AktDruPos += th;
        first = false;
        const auto label = field(QString::fromUtf8(name));
        setStyle(false);
        const QStringList l = fitLines(label ? *label + QStringLiteral(":") : kPlaceholder, 40 - kGap);
        lines(VSeite.RandLinks, VSeite.AktDruPos, l, th);
        const int n = std::max(int(l.size()), always || !v.isEmpty() ? value(v) : 1);
        VSeite.AktDruPos += (n - 1) * th;
    };
    row("Projektnummer", VProjekt.VPNr, true);
    row("Projektname", VProjekt.VPName1, true);
    for (const QString* n : {&VProjekt.VPName2, &VProjekt.VPName3}) {
        if (!n->isEmpty()) {
            VSeite.AktDruPos += th;
            VSeite.AktDruPos += (value(*n) - 1) * th;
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
    for (const auto& [key, row] : currencies_)
        if (key == VPWIDStr)
            return row;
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
        currencies_.emplace_back(VPWIDStr, c);
    }
    return c;
}

void Composition::readBandArticle(const TProjektLichtbandSet& b)
{
    const ArticleKey key{b.VArtID, b.VAFID, b.VAFVariantNr};
    for (const auto& [k, article] : articles_) {
        if (k == key) {
            VArtikel = article;
            return;
        }
    }
    if (Lese_ArtikelByID(db_, b.VArtID, b.VAFID, b.VAFVariantNr, true))
        articles_.emplace_back(key, VArtikel);
}

QString Composition::textOfType(const QString& type)
{
    for (const KeptText& t : texts_)
        if (t.type == type && t.language == liLanguageID)
            return t.text;
    QString text = Lese_TextByTypBezStr(db_, type, liLanguageID, 1);
    if (text != core::kTextReadError && text != core::kTextMissing)
        texts_.push_back({type, liLanguageID, text});
    return text;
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
        readBandArticle(b);
        const platform::PageFont start = canvas_.font();
        const double L = roundedLength(b.VLBLaenge);
        const bool remark = withMax && b.VAufbauKurzBezStr == u"V" && L > b.VMaxLBLaenge;
        const int valueX = VSeite.RandLinks + WXAdd;

        // The rows, measured: a label or value too wide for its place goes on over further lines.
        struct Row {
            QStringList label;
            QStringList value;
            QStringList after; // beside the blind-unit count
            int afterX = 0;
            int valueStep = 0;
            int extra = 0; // below the row's first line
        };
        std::vector<Row> rows;
        setSize(10);
        setStyle(false);
        const int th = TH_Millimeter();
        auto row = [&](const QString& name, bool colon, const QString& value) -> Row& {
            const auto label = field(name);
            Row r;
            setStyle(false);
            r.label = fitLines(label ? *label + (colon ? QStringLiteral(":") : QString()) : kPlaceholder, WXAdd - kGap);
            setStyle(true);
            r.value = fitLines(value, WAnzMillimeterX);
            r.valueStep = TH_Millimeter();
            setStyle(false);
            return rows.emplace_back(std::move(r));
        };
        const QString afNr = rtrim(b.VAFNr);
        row(QStringLiteral("Set-Artikelnummer"), false,
            !afNr.isEmpty() && afNr != rtrim(b.VArtNr) ? afNr : QStringLiteral("0599999"));
        const QString afName2 = rtrim(VArtikel.VAFName2);
        row(QStringLiteral("Set-Artikelbezeichnung"), false, !afName2.isEmpty() ? afName2 : rtrim(VArtikel.VArtName2));
        row(QStringLiteral("Anzahl Lichtbänder"), false, QString::number(b.VAnzLB));
        row(QStringLiteral("Anzahl Einheiten"), false, QString::number(b.VEinheiten));
        const QString blind = QString::number(b.VBlindeinheiten);
        {
            Row& r =
                row(withMax ? QStringLiteral("Blindeinheiten (zusätzlich)") : QStringLiteral("Blindeinheiten (Bestandteil)"),
                    false, blind);
            // The gap is measured in regular style, as the count's width.
            r.afterX = valueX + TW_Millimeter(blind) + 5;
            const QString type =
                b.VBlindEht_mit_Reflektor ? QStringLiteral("\"mit Reflektor\"") : QStringLiteral("\"ohne Reflektor\"");
            r.after = fitLines(QStringLiteral("(") + textOfType(type).trimmed() + QStringLiteral(")"),
                               VSeite.DruckBreite - VSeite.RandRechts - r.afterX);
        }
        row(QStringLiteral("Lichtbandlaenge"), true, platform::formatFixed(L, 2) + QStringLiteral(" m"));
        if (withMax) {
            row(QStringLiteral("maximale Lichtbandlaenge"), true,
                platform::formatFixed(b.VMaxLBLaenge, 2) + QStringLiteral(" m"));
            row(QStringLiteral("Anzahl Tragschieneneinheiten"), true, QString::number(b.VMaxLBEinheiten));
            if (remark)
                row(QStringLiteral("Bemerkung"), true,
                    fieldOr(QStringLiteral("Blindeinheit aufgrund Lichtbandlänge"), kPlaceholder));
        }
        row(QStringLiteral("Lichtbandaufbau"), false, b.VAufbauStr);
        row(QStringLiteral("Schutzart"), false, b.VSABez);
        row(QStringLiteral("Wattage"), false, b.VWatBez + QStringLiteral("  /  ") + b.VVGStr);
        row(QStringLiteral("Verdrahtung"), false, b.VVDBez);

        // Height estimate: 10 mm, the rows with all their lines, the heading.
        int W = 10;
        for (Row& r : rows) {
            r.extra =
                std::max({int(r.label.size() - 1) * th, int(r.value.size() - 1) * r.valueStep, int(r.after.size() - 1) * th});
            W += th + r.extra;
        }
        setSize(14);
        setStyle(true);
        W += TH_Millimeter();
        canvas_.setFont(start);

        // The head never stands alone at the foot of a page: it goes to the next page unless
        // what of its table starts on this page fits below it - the whole table where one page
        // holds both, else the table's headings and first line, after which the table goes on.
        // A head whose table's first line would not fit below it even on a page of its own
        // starts at the top of one.
        TablePlan plan = planTable(b);
        plan.flows = W + plan.height > pageRoom();
        canvas_.setFont(start);
        breakFor(std::min(W + (plan.flows ? plan.firstPart : plan.height), pageRoom()));

        // Heading.
        setSize(14);
        setStyle(true);
        VSeite.AktDruPos += 5;
        const auto heading = field(QStringLiteral("Lichtbandsystem"));
        text(VSeite.RandLinks, VSeite.AktDruPos,
             (heading ? rtrim(*heading) + QStringLiteral("  ") : QStringLiteral("? ? ? ? ? ? ? ?   "))
                 + QString::number(WLBNr));
        setSize(start.pointSize);
        setStyle(false);
        VSeite.AktDruPos += 5;

        // Rows: label in regular style, value in bold.
        setSize(10);
        for (const Row& r : rows) {
            // A head taller than a page goes on to the next one rather than over the margin.
            rowBreak(th, th + r.extra);
            setStyle(false);
            lines(VSeite.RandLinks, VSeite.AktDruPos, r.label, th);
            setStyle(true);
            lines(valueX, VSeite.AktDruPos, r.value, r.valueStep);
            setStyle(false);
            lines(r.afterX, VSeite.AktDruPos, r.after, th);
            VSeite.AktDruPos += r.extra;
        }

        Drucke_DatenPositionen(plan);
        canvas_.setFont(start);
    }
    canvas_.setFont(entry);
    canvas_.setBrush(brush);
}

Composition::TablePlan Composition::planTable(const TProjektLichtbandSet& b)
{
    TablePlan p;
    p.R = VSeite.DruckBreite - VSeite.RandRechts;
    p.WXBezeichnung = VSeite.RandLinks;
    p.WXArtikelNr = VSeite.RandLinks + kArticleNrFromLeft;
    p.WXGesamtpreis = p.R - 1;
    p.WXStueckpreis = p.R - 26;
    p.WXStueckZahl = p.R - 63;
    p.WXStueckZahlErmittelt = p.R - kFoundQuantityFromRight;

    setSize(9);
    setStyle(false);
    p.th9 = TH_Millimeter();
    const QString eingegeben = rtrim(fieldOr(QStringLiteral("eingegeben"), kPlaceholder));
    p.WXStueckZahlAbgeaendert =
        p.WXStueckZahl + std::max(TW_Millimeter(eingegeben), TW_Millimeter(QStringLiteral("99.999,99"))) + 1;
    const CurrencyRow cur = currency(b.VPWIDStr);
    const QString in = fieldOr(QStringLiteral("in"), kPlaceholder);
    p.caption = cur.found ? in + QStringLiteral(" ") + cur.name : in + QStringLiteral(" Euro");
    // The caption stands twice, under both prices: between the entered quantity and the unit
    // price, and between the unit price and the total.
    p.captionLines =
        fitLines(p.caption, std::min(p.WXStueckpreis - p.WXStueckZahlAbgeaendert, p.WXGesamtpreis - p.WXStueckpreis) - kGap);

    setSize(10);
    p.th10 = TH_Millimeter();
    const int quantityWidth = this->quantityWidth();
    int extra = int(p.captionLines.size() - 1) * p.th9;
    for (TProjektLichtbandStuecklistenSet* l = b.FirstPLBSL; l; l = l->Nach) {
        if (!l->VUsed)
            continue;
        TablePlan::Row& row = p.rows.emplace_back();
        row.quantity =
            formatQuantity(l->VMengePosition != l->VMengePositionErmittelt ? l->VMengePositionErmittelt : l->VMengePosition);
        const int artRight = p.WXStueckZahlErmittelt - std::max(quantityWidth, TW_Millimeter(row.quantity)) - kGap;
        row.description =
            fitLines(!rtrim(l->VAFName1).isEmpty() ? l->VAFName1 : l->VArtName1, p.WXArtikelNr - kGap - p.WXBezeichnung);
        row.artNr = fitLines(articleNr(*l), artRight - p.WXArtikelNr);
        extra += (row.lines() - 1) * p.th10;
    }
    p.height = p.th9 + p.th10 * (b.VAnzPLBSLSaetze + 5) - p.th10 / 2 + extra;
    const int headings = 5 + int(p.captionLines.size() + 1) * p.th9 - p.th10 / 2;
    const int total = p.th10 / 2 + p.th10 + 1;
    if (p.rows.empty())
        p.firstPart = p.height;
    else
        p.firstPart = headings + p.th10 + p.rows[0].lines() * p.th10 + (p.rows.size() == 1 ? total : 0);
    return p;
}

void Composition::Drucke_DatenPositionen(const TablePlan& p)
{
    TProjektLichtbandSet& b = *ActPLB;
    setSize(10);
    setStyle(false);
    // A table that fits a page is kept whole; one that goes on over pages needs room for its
    // headings and first line here.
    breakFor(p.flows ? p.firstPart : p.height);

    const int th9 = p.th9;
    const int th10 = p.th10;
    // Column headings; repeated at the top of every page the table goes on to.
    auto headings = [&] {
        VSeite.AktDruPos += 5;
        setSize(9);
        setStyle(false);
        const QString stueckzahl = rtrim(fieldOr(QStringLiteral("Stückzahl"), kPlaceholder));
        text(p.WXStueckZahl - TW_Millimeter(stueckzahl) / 2, VSeite.AktDruPos, stueckzahl);
        textRight(p.WXStueckpreis, VSeite.AktDruPos, fieldOr(QStringLiteral("Stückpreis"), kPlaceholder));
        textRight(p.WXGesamtpreis, VSeite.AktDruPos, fieldOr(QStringLiteral("Gesamtpreis"), kPlaceholder));
        VSeite.AktDruPos += th9;
        text(p.WXBezeichnung, VSeite.AktDruPos, fieldOr(QStringLiteral("Bezeichnung"), kPlaceholder));
        text(p.WXArtikelNr, VSeite.AktDruPos, fieldOr(QStringLiteral("Artikelnummer"), kPlaceholder));
        textRight(p.WXStueckZahlErmittelt, VSeite.AktDruPos, rtrim(fieldOr(QStringLiteral("ermittelt"), kPlaceholder)));
        textRight(p.WXStueckZahlAbgeaendert, VSeite.AktDruPos, rtrim(fieldOr(QStringLiteral("eingegeben"), kPlaceholder)));
        lines(p.WXStueckpreis, VSeite.AktDruPos, p.captionLines, th9, true);
        lines(p.WXGesamtpreis, VSeite.AktDruPos, p.captionLines, th9, true);
        VSeite.AktDruPos += int(p.captionLines.size()) * th9;
        canvas_.line(VSeite.RandLinks, VSeite.AktDruPos, p.R, VSeite.AktDruPos);
        setSize(10);
        VSeite.AktDruPos -= th10 / 2;
    };
    headings();

    // The band total: its rules and caption below the last line, which goes with it to a new
    // page when they do not fit.
    const int total = th10 / 2 + th10 + 1;
    std::size_t i = 0;
    for (TProjektLichtbandStuecklistenSet* l = b.FirstPLBSL; l; l = l->Nach) {
        b.ActPLBSL = l;
        if (!l->VUsed)
            continue;
        const TablePlan::Row& row = p.rows[i++];
        const int n = row.lines();
        rowBreak(th10, n * th10 + (i == p.rows.size() ? total : 0), headings);
        lines(p.WXBezeichnung, VSeite.AktDruPos, row.description, th10);
        lines(p.WXArtikelNr, VSeite.AktDruPos, row.artNr, th10);
        textRight(p.WXStueckZahlErmittelt, VSeite.AktDruPos, row.quantity);
        if (l->VMengePosition != l->VMengePositionErmittelt)
            textRight(p.WXStueckZahlAbgeaendert, VSeite.AktDruPos, formatQuantity(l->VMengePosition));
        textRight(p.WXStueckpreis, VSeite.AktDruPos, formatAmount(l->VVKPreis));
        textRight(p.WXGesamtpreis, VSeite.AktDruPos, formatAmount(l->VSumme));
        VSeite.AktDruPos += (n - 1) * th10;
    }

    // Band total with a double rule.
    rowBreak(0, th10 + total, headings);
    VSeite.AktDruPos += th10;
    canvas_.line(p.WXStueckpreis + 3, VSeite.AktDruPos, p.R, VSeite.AktDruPos);
    VSeite.AktDruPos += th10 / 2;
    const auto summe = field(QStringLiteral("Summe"));
    textRight(p.WXStueckpreis + 3, VSeite.AktDruPos, summe ? *summe + QStringLiteral(":") : kPlaceholder);
    textRight(p.WXGesamtpreis, VSeite.AktDruPos, formatAmount(b.VGesamtSumme));
    VSeite.AktDruPos += th10;
    canvas_.line(p.WXStueckpreis + 3, VSeite.AktDruPos, p.R, VSeite.AktDruPos);
    VSeite.AktDruPos += 1;
    canvas_.line(p.WXStueckpreis + 3, VSeite.AktDruPos, p.R, VSeite.AktDruPos);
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
        notices_.push_back(
            {errorCaption(),
             platform::inProgramLanguage(QStringLiteral("'%1' ist kein gültiger Wert für die Einstellung "
                                                        "\"MWST\"; die Preiszusammenstellung wurde nicht gedruckt."),
                                         QStringLiteral("'%1' is not a valid value for the setting \"MWST\"; "
                                                        "the price summary was not printed."))
                 .arg(rateText)});
        return;
    }

    const int R = VSeite.DruckBreite - VSeite.RandRechts;
    const int WXSystem = VSeite.RandLinks;
    const int WXBezeichnung = VSeite.RandLinks + 15;
    const int WXSumme = R - 1;

    // The band rows, measured: a description too wide for its place beside the amount goes on
    // over further lines.
    struct Row {
        QStringList description;
        QString amount;
    };
    std::vector<Row> rows;
    // Amounts in different currencies are never added: one net sum per currency (by the sign
    // the rows print), in the order the currencies first appear.
    struct Sum {
        QString WWaehrZeich;
        platform::Currency WNettoSumme;
    };
    std::vector<Sum> sums;
    setSize(10);
    setStyle(false);
    int th = TH_Millimeter();
    int extra = 0;
    for (TProjektLichtbandSet* b = FirstPLB; b; b = b->Nach) {
        readBandArticle(*b);
        const CurrencyRow cur = currency(b->VPWIDStr);
        Row r;
        r.amount = formatAmount(b->VGesamtSumme) + (cur.found ? QStringLiteral(" ") + cur.sign : QStringLiteral(" €"));
        const QString afName2 = rtrim(VArtikel.VAFName2);
        r.description = fitLines(!afName2.isEmpty() ? afName2 : rtrim(VArtikel.VArtName2),
                                 WXSumme - TW_Millimeter(r.amount) - kGap - WXBezeichnung);
        extra += int(r.description.size() - 1) * th;
        rows.push_back(std::move(r));
        const QString sign = cur.found ? rtrim(cur.sign) : QStringLiteral("€");
        auto sum = std::find_if(sums.begin(), sums.end(), [&](const Sum& x) { return x.WWaehrZeich == sign; });
        if (sum == sums.end())
            sum = sums.insert(sums.end(), {sign, {}});
        sum->WNettoSumme += b->VGesamtSumme;
    }
    if (sums.empty())
        sums.push_back({QStringLiteral("€"), {}});

    setSize(9);
    th = TH_Millimeter();
    int W = th + 20 - th / 2;
    const int headings = W;
    setSize(10);
    th = TH_Millimeter();
    if (WAnzahl > 0)
        W += WAnzahl * th;
    // Net, VAT and total with their rules, once per currency, each below the one before.
    const int totals = int(sums.size()) * (4 * th + 2 * (th / 2) + 1) + int(sums.size() - 1) * th;
    W += totals + extra;
    canvas_.setFont(entry);
    // A summary longer than a page starts here when its headings and first row fit.
    int fit = W;
    if (W > pageRoom() && !rows.empty())
        fit = headings + int(rows[0].description.size()) * th + (rows.size() == 1 ? totals : 0);
    if (breakFor(fit))
        VSeite.AktDruPos += 5;
    else
        VSeite.AktDruPos += 10;

    setSize(14);
    setStyle(true, true);
    text(VSeite.RandLinks, VSeite.AktDruPos,
         fieldOr(QStringLiteral("Preiszusammenstellung"), QStringLiteral("? ? ? ? ? ? ? ? ")));
    setSize(entry.pointSize);
    setStyle(false);
    VSeite.AktDruPos += 10;

    // Column headings; repeated below the page header when the rows go on to a new page.
    auto columnHeadings = [&] {
        setSize(9);
        setStyle(false);
        const int th9 = TH_Millimeter();
        text(WXSystem, VSeite.AktDruPos, fieldOr(QStringLiteral("System"), kPlaceholder));
        text(WXBezeichnung, VSeite.AktDruPos, fieldOr(QStringLiteral("Bezeichnung"), kPlaceholder));
        textRight(WXSumme, VSeite.AktDruPos, fieldOr(QStringLiteral("Summe"), kPlaceholder));
        VSeite.AktDruPos += th9;
        canvas_.line(VSeite.RandLinks, VSeite.AktDruPos, R, VSeite.AktDruPos);
        VSeite.AktDruPos -= th9 / 2;
        setSize(10);
    };
    columnHeadings();
    auto continuation = [&] {
        VSeite.AktDruPos += 5;
        columnHeadings();
    };

    // One row per band; the last one goes with the totals to a new page when they do not fit.
    int WLBNr = 0;
    for (const Row& r : rows) {
        ++WLBNr;
        const int n = int(r.description.size());
        rowBreak(th, n * th + (WLBNr == WAnzahl ? totals - th : 0), continuation);
        textRight(WXSystem + 10, VSeite.AktDruPos, QString::number(WLBNr));
        lines(WXBezeichnung, VSeite.AktDruPos, r.description, th);
        textRight(WXSumme, VSeite.AktDruPos, r.amount);
        VSeite.AktDruPos += (n - 1) * th;
    }
    rowBreak(0, totals, continuation);
    const auto netto = field(QStringLiteral("Nettosumme"));
    const auto mwst = field(QStringLiteral("Mwst"));
    const auto gesamt = field(QStringLiteral("Gesamtpreis"));
    auto rule = [&] { canvas_.line(WXSumme - 30, VSeite.AktDruPos, R, VSeite.AktDruPos); };
    for (std::size_t c = 0; c < sums.size(); ++c) {
        const QString& WWaehrZeich = sums[c].WWaehrZeich;
        const platform::Currency WNettoSumme = sums[c].WNettoSumme;
        // VAT: net x rate / 100 to the cent, ties to the even cent.
        const platform::Currency WMWSTSumme = vatOf(WNettoSumme, WMWSTSatz);
        const platform::Currency WBruttoSumme = WNettoSumme + WMWSTSumme;
        auto amount = [&](const QString& caption, platform::Currency value) {
            textRight(WXSumme - 30, VSeite.AktDruPos, caption);
            textRight(WXSumme, VSeite.AktDruPos, formatAmount(value) + QStringLiteral(" ") + WWaehrZeich);
        };
        if (c > 0)
            VSeite.AktDruPos += th;
        VSeite.AktDruPos += th;
        rule();
        VSeite.AktDruPos += th / 2;
        amount(netto ? *netto + QStringLiteral(":") : kPlaceholder, WNettoSumme);
        VSeite.AktDruPos += th;
        amount(mwst ? *mwst + QStringLiteral(" ") + WMWSTSatzStr + QStringLiteral("% :") : kPlaceholder, WMWSTSumme);
        VSeite.AktDruPos += th;
        rule();
        VSeite.AktDruPos += th / 2;
        amount(gesamt ? *gesamt + QStringLiteral(":") : kPlaceholder, WBruttoSumme);
        VSeite.AktDruPos += th;
        rule();
        VSeite.AktDruPos += 1;
        rule();
    }
    setSize(10);
    setStyle(false);
}

} // namespace printout

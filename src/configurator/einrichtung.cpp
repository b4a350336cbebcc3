// The configurator form's set-up from its mask and the settings, its activation, tab change
// and closing.
#include "configurator/konfigurator.h"
#include "configurator/optionslisten.h"

#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/lbname.h"
#include "core/masks.h"
#include "core/navigation.h"
#include "core/preise.h"
#include "core/projekt_records.h"
#include "platform/dialogs.h"

using platform::Params;
using platform::Recordset;
using platform::Value;

namespace configurator {

namespace {

// The field's content in the current language of the configurator's mask; null when missing.
const TMaskFeldInhaltSet* content(const QString& field)
{
    // Null both when no mask is active and when the mask has no content for the field in
    // liLanguageID.
    TMaskFeldInhaltSet* found = nullptr;
    if (!ActMS || !Get_MaskFeldInhaltSetByBez(field, liLanguageID, ActMS, &found))
        return nullptr;
    return found;
}

// On false, text is left as it was, so callers that reuse one string must test the result before
// using it.
bool fieldText(const QString& field, QString& text)
{
    const TMaskFeldInhaltSet* c = content(field);
    if (!c)
        return false;
    text = c->WFeldData;
    return true;
}

// Where the buttons stand in the design, and what they say there.
struct DesignButton {
    const char* name;
    const char* caption;
    int left;
    int width;
};
// The design order and places: each default left is the previous one plus 95, that is the width 75
// plus a gap of 20; Init_Button keeps this order.
constexpr DesignButton kDesignButtons[] = {
    {"Button01", "&Speichern", 20, 75},          {"Button02", "&Neues Lichtband", 115, 75},
    {"Button03", "Lichtband &löschen", 210, 75}, {"Button04", "Neu &beginnen", 305, 75},
    {"Button80", "&Hauptmenü", 400, 75},         {"Button81", "&zurück", 495, 75},
};

} // namespace

bool isPruxSeries(const QString& seriesName)
{
    // Upper-cased and trimmed before the compare, so case and surrounding blanks of the stored
    // name do not matter.
    return Grossbuchstaben(core::trimBlanks(seriesName)) == QStringLiteral("VOMAR PRUX");
}

int leastUnits(bool pruxSeries)
{
    // The least number of units a band may have: 2 for that series, 1 for any other.
    return pruxSeries ? 2 : 1;
}

int leastUnitsOf(const TProjektLichtbandSet& band)
{
    // Decided from the band's short series name, not from the full name that isPruxSeries takes.
    return leastUnits(Grossbuchstaben(core::trimBlanks(band.VLBSerieKurz)) == QStringLiteral("PRUX"));
}

int defaultUnits()
{
    // Reads the remembered series in VMerkDaten, so it only gives the series' value after
    // readSettings.
    return leastUnits(isPruxSeries(VMerkDaten.VLeuchtenserieBez));
}

Konfigurator::Konfigurator(platform::Database& db)
    : db_(db)
{
}

Konfigurator::~Konfigurator() = default;

Recordset Konfigurator::open(const QString& sql, const Params& params)
{
    return core::openShown(db_, sql, params);
}

bool Konfigurator::Set_Hauptmaske()
{
    return ::Set_Hauptmaske(kMaskName);
}

void Konfigurator::CreateParams()
{
    WBlindEhtLesen = true;
    WVerarb_Listbox = false;
    // MaskReadOK stays false when the main mask cannot be set; FormCreate, Init_MaskText,
    // Init_StringGrid1 and Init_Button then leave the mask texts out.
    MaskReadOK = false;
    if (!Set_Hauptmaske())
        return;
    MaskReadOK = true;
    QString header;
    if (fieldText(QStringLiteral("Header01"), header)) {
        // The header text is cut to 200 characters and followed by the project's name and place
        // from VProjekt.
        vHeaderTxt = header.left(200) + QStringLiteral("  ") + VProjekt.VPName1 + QStringLiteral(" / ") + VProjekt.VPOrt;
        view.windowCaption = vHeaderTxt;
        view.captionSet = true;
    }
}

// Must run after CreateParams, which decides MaskReadOK. readSettings comes before the grid set-up
// because it gives the grid name, and readPriceTypes before Init_MaskText because the highest
// price type decides which price labels are hidden.
void Konfigurator::FormCreate()
{
    // The option lists in chain order.
    Init_LBNameItem();
    for (const lists::ChainStage& s : lists::chainStages()) {
        if (s.name)
            ListBoxName[++MaxLBNameNr] = QString::fromLatin1(s.name);
    }

    // The first band, and the stored settings.
    HStrLichtBandNr.clear();
    LBNr = 1;
    readSettings();
    // The price types, the currency and the discount.
    readPriceTypes();
    readCurrency();
    readDiscount();
    // The texts, the grid and the buttons from the mask.
    if (MaskReadOK) {
        Init_MaskText();
        Init_StringGrid1();
        Init_Button();
    }
    // The form, the project's bands and the price labels.
    Init_Form006();
    Lese_Lichtbaender();
    LABEL_zeigen();
    // The tab index is zero-based: band 1 selects tab 0.
    view.selectedTab = LBNr - 1;
}

void Konfigurator::readSettings()
{
    // VMerkDaten is reset first, so every field not found below keeps its reset value.
    Init_TMerkDaten(VMerkDaten);

    // The article type of light bands.
    Recordset types = open(QStringLiteral("SELECT * FROM TArtikelArten WHERE (TypName1=?) AND (TypAktKZ=-1)"),
                           {Value(QStringLiteral("Lichtband"))});
    // Only the first active article type named Lichtband is used; with none, the type fields keep
    // their reset values.
    if (RMoveFirst(types)) {
        VMerkDaten.VLichtbandTypID = core::fieldInt(types, QStringLiteral("TypID"));
        VMerkDaten.VLichtbandTypIDStr = QString::number(VMerkDaten.VLichtbandTypID);
        VMerkDaten.VLichtbandTypName1 = core::fieldText(types, QStringLiteral("TypName1"), 50);
    }

    // The remembered series and its grid layout.
    const QString fallbackGrid = QStringLiteral("StringGrid1-1");
    TDefinitionSet setting;
    // A stored value of blanks only counts as no remembered series.
    const bool remembered = Get_DefinitionSetWertByBez(QStringLiteral("Letzte Lichtbandserie"), setting)
                            && !core::trimRightBlanks(setting.WDWert).isEmpty();
    if (!remembered) {
        VMerkDaten.VGName = fallbackGrid;
    } else {
        VMerkDaten.VLeuchtenserieBez = core::trimRightBlanks(setting.WDWert).left(50);
        // The layout is only taken over when the series is found; the fallback grid name is passed
        // to the lookup.
        if (const core::SeriesLayout series = core::lookUpSeries(db_, VMerkDaten.VLeuchtenserieBez, fallbackGrid);
            series.found) {
            core::rememberSeriesLayout(series, VMerkDaten);
        }
    }

    // The words for none, for a light band and the default blind unit.
    QString kein;
    // DKein is only taken from the mask when CreateParams could read it.
    if (MaskReadOK && fieldText(QStringLiteral("kein"), kein))
        VMerkDaten.DKein = core::trimBlanks(kein);
    if (Get_DefinitionSetWertByBez(QStringLiteral("Lichtband"), setting))
        VMerkDaten.DLichtband = core::trimRightBlanks(setting.WDWert);
    if (Get_DefinitionSetWertByBez(QStringLiteral("Default Blindeinheit"), setting))
        VMerkDaten.DDefaultBlindeinheit = core::trimRightBlanks(setting.WDWert);
}

void Konfigurator::readPriceTypes()
{
    // Exact name match on active price types; each name is right-trimmed before the query.
    const QString byName = QStringLiteral("SELECT * FROM TPreisart WHERE (PABez=?) AND (PAAktKZ=-1)");
    Init_TPreise(VPreise);
    // PAID 1 and an empty name remain when the current price type is undefined or not found.
    VPreise.VPAID = 1;
    VPreise.VPABez.clear();
    QString wert;
    if (Get_Definition(db_, QStringLiteral("aktuelle Preisart"), 1, wert)) {
        Recordset rs = open(byName, {Value(core::trimRightBlanks(wert))});
        if (RMoveFirst(rs)) {
            VPreise.VPAID = core::fieldInt(rs, QStringLiteral("PAID"));
            VPreise.VPABez = core::fieldTextTrimmed(rs, QStringLiteral("PABez"), 30);
        }
    }
    VPreise.VPAIDStr = QString::number(VPreise.VPAID);

    VPreise.VMaxPAID = 1;
    VPreise.VMaxPABez.clear();
    bool found = false;
    if (Get_Definition(db_, QStringLiteral("Maximal mögliche Preisart"), 1, wert)) {
        VPreise.VMaxPABez = core::trimRightBlanks(wert).left(255);
        Recordset rs = open(byName, {Value(VPreise.VMaxPABez)});
        if (RMoveFirst(rs)) {
            VPreise.VMaxPAID = core::fieldInt(rs, QStringLiteral("PAID"));
            found = true;
        }
    }
    // When the highest price type is undefined or not found, its name becomes IB while its PAID
    // stays 1.
    if (!found)
        VPreise.VMaxPABez = QStringLiteral("IB");
    VPreise.VMaxPAIDStr = QString::number(VPreise.VMaxPAID);

    // The current price type is capped by the highest: current PAID 5 with highest 3 makes the
    // current one 3, named after the highest, cut to 30 characters.
    if (VPreise.VMaxPAID < VPreise.VPAID) {
        VPreise.VPAID = VPreise.VMaxPAID;
        VPreise.VPAIDStr = VPreise.VMaxPAIDStr;
        VPreise.VPABez = VPreise.VMaxPABez.left(30);
    }
}

void Konfigurator::readCurrency()
{
    // Currency id 1 remains when the standard currency is undefined or has no rate valid today.
    VPreise.VPWID = 1;
    QString code;
    if (Get_Definition(db_, QStringLiteral("Standardwährung"), 1, code)) {
        // Validity is kept in serial days; today's day number without time.
        const double today = double(QDate(1899, 12, 30).daysTo(heute));
        // Both validity bounds are inclusive; if several rates are valid, the first row read is
        // taken.
        Recordset rs =
            open(QStringLiteral(
                     "SELECT a.*, b.PWKID, b.PWKUmrechkurs FROM TPreisWaehrung a INNER JOIN TPreisWaehrungskurse b "
                     "ON a.PWID = b.PWID WHERE (a.PWWaehrungBanken=?) AND (b.PWKGueltigAb<=?) AND (b.PWKGueltigBis>=?) "
                     "AND (a.PWAktKZ=-1) AND (b.PWKAktKZ=-1)"),
                 {Value(core::trimRightBlanks(code)), Value(today), Value(today)});
        if (RMoveFirst(rs)) {
            VPreise.VPWID = core::fieldInt(rs, QStringLiteral("a.PWID"));
            VPreise.VPWWaehrungBez = core::fieldText(rs, QStringLiteral("PWWaehrungBez"), 20);
            VPreise.VPWWaehrungBanken = core::fieldText(rs, QStringLiteral("PWWaehrungBanken"), 20);
            VPreise.VPWWaehrungsZeichen = core::fieldText(rs, QStringLiteral("PWWaehrungsZeichen"), 20);
            // A null rate gives a default Currency.
            VPreise.VPWKurs = rs.field(QStringLiteral("PWKUmrechkurs")).toCurrency().value_or(platform::Currency());
        }
    }
    VPreise.VPWIDStr = QString::number(VPreise.VPWID);
}

void Konfigurator::readDiscount()
{
    QString wert;
    // Without a discount definition VPreise.VRabatt keeps the value Init_TPreise gave it in
    // readPriceTypes.
    if (!Get_Definition(db_, QStringLiteral("Rabatt"), 1, wert))
        return;
    // A value that is no amount counts as 0: told once, and the form is built completely.
    if (const auto amount = platform::Currency::parse(core::trimBlanks(wert))) {
        VPreise.VRabatt = *amount;
    } else {
        VPreise.VRabatt = platform::Currency();
        // The message shows the stored text untrimmed.
        platform::dialogs().message(QStringLiteral(" Fehlermeldung "),
                                    QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(wert));
    }
}

void Konfigurator::Init_MaskText()
{
    if (!MaskReadOK)
        return;
    // set stores a visible caption, hide an empty hidden one; both are kept in view.texts by
    // control name.
    auto set = [&](const char* control, const QString& text) { view.texts[QString::fromUtf8(control)] = {text, true}; };
    auto hide = [&](const char* control) { view.texts[QString::fromUtf8(control)] = {QString(), false}; };
    QString t;

    HStrLichtBandNr.clear();
    // GroupBox1 reads two blanks, the mask text, a blank, LBNr and two blanks; the text alone is
    // kept in HStrLichtBandNr for later tab changes.
    if (fieldText(QStringLiteral("LICHTBAND NR."), t)) {
        HStrLichtBandNr = t;
        set("GroupBox1", QStringLiteral("  ") + t + QStringLiteral(" ") + QString::number(LBNr) + QStringLiteral("  "));
        view.groupBox1 = view.texts[QStringLiteral("GroupBox1")].text;
    }
    if (fieldText(QStringLiteral("Gesamtpreis Lichtband"), t))
        set("Label9", t);
    const auto padded = [](const QString& text) { return QStringLiteral(" ") + core::trimBlanks(text) + QStringLiteral(" "); };
    if (fieldText(QStringLiteral("Preise"), t))
        set("GroupBox7", padded(t));
    if (fieldText(QStringLiteral("BRUTTO"), t))
        set("LABEL_BRUTTO", padded(t));
    // The levels above the highest permitted price type are hidden.
    if (VPreise.VMaxPAID < 2)
        hide("LABEL_EK");
    else
        set("LABEL_EK", fieldText(QStringLiteral("EK"), t) ? padded(t) : QStringLiteral(" EK "));
    // Each label's level is compared with the highest price type's PAID: with VMaxPAID 4, EK, N30
    // and N60 are shown while N100, N500 and SK are hidden.
    const struct {
        const char* control;
        const char* field;
        int level;
    } levels[] = {
        {"LABEL_N30", "N30", 3},   {"LABEL_N60", "N60", 4}, {"LABEL_N100", "N100", 5},
        {"LABEL_N500", "N500", 6}, {"LABEL_SK", "SK", 7},
    };
    // A shown level without its mask field keeps its caption.
    for (const auto& l : levels) {
        if (VPreise.VMaxPAID < l.level)
            hide(l.control);
        else if (fieldText(QString::fromUtf8(l.field), t))
            set(l.control, padded(t));
    }
    // blank marks labels whose caption gets a leading space; the others take the mask text as it
    // stands.
    const struct {
        const char* control;
        const char* field;
        bool blank;
    } plain[] = {
        {"Label8", "Abschlag", false},
        {"Label27", "Bedeutung farbige Zellen", false},
        {"Label2", "Lichtbandart", false},
        {"Label11", "Verdrahtung", true},
        {"Label6", "Schutzart", true},
        {"Label7", "Wattage", true},
        {"Label10", "Vorschaltgerät", true},
        {"Label16", "Geräteträger2", true},
        {"Label1", "Tragschiene (2)", true},
        {"Label18", "Farbe Tragschiene", true},
        {"Label17", "Befestigung", true},
        {"Label29", "Enddeckel (2)", true},
        {"Label28", "Farbe Enddeckel", true},
        {"Label3", "Auswahl Reflektor", true},
        {"Label4", "Auswahl Innenreflektor", true},
        {"Label5", "Auswahl Raster", true},
        {"Label24", "Blindeinheit", true},
        {"Label21", "Netzeinspeisteil2", true},
        {"Label12", "Anzahl Lichtbänder", false},
        {"Label19", "Länge Lichtbandeinheiten [m] (1)", false},
        {"Label13", "Länge Lichtbandeinheiten [m] (2)", false},
        {"Label20", "max. Länge Lichtband [m] (1)", false},
        {"Label14", "max. Länge Lichtband [m] (2)", false},
        {"Label15", "Einheiten", false},
        {"Label23", "Anzahl Blindeinheiten", false},
        {"Label25", "Tragschieneneinheiten (1)", false},
        {"Label26", "Tragschieneneinheiten (2)", false},
    };
    // A field missing from the mask leaves the label's entry in view.texts unchanged.
    for (const auto& p : plain) {
        if (fieldText(QString::fromUtf8(p.field), t))
            set(p.control, p.blank ? QStringLiteral(" ") + t : t);
    }
}

void Konfigurator::Init_StringGrid1()
{
    // The selected and the saved cell are set to -1, meaning none, before the grid is rebuilt.
    VColRow.Col = -1;
    VColRow.Row = -1;
    SaveCol = -1;
    SaveRow = -1;
    if (MaskReadOK) {
        TGridSet* gs = nullptr;
        TGridInhaltSet* first = nullptr;
        TGridInhaltSet* last = nullptr;
        // Without a grid of that name in the mask, view.grid is left as it was.
        if (Get_GridSetAddrByGName(ActMS, VMerkDaten.VGName, gs, first, last)) {
            WTabAnzGName = VMerkDaten.VGName;
            GridView& g = view.grid;
            g = GridView{};
            g.laidOut = true;
            g.name = VMerkDaten.VGName;
            // MaxEntryX and MaxEntryY are the highest positions, so the counts are one more:
            // MaxEntryX 5 gives 6 columns.
            g.columnCount = gs->MaxEntryX + 1;
            g.rowCount = gs->MaxEntryY + 1;
            // The cell list is walked through NachGIS from first to last inclusive, or to its end
            // if last never comes.
            for (TGridInhaltSet* cell = first; cell; cell = cell->NachGIS) {
                const TMaskFeldSet* field = cell->RefMFS;
                const TMaskFeldInhaltSet* c = field ? content(field->WMFBez) : nullptr;
                if (c) {
                    // The mask text [leer] gives an empty heading.
                    const QString heading = c->WFeldData == QStringLiteral("[leer]") ? QString() : c->WFeldData;
                    // An X entry sets a column's width and heading at its position; any other
                    // entry sets a row heading, and its size becomes the width of column 0, so the
                    // last row entry read decides that width.
                    if (cell->WRichtung == QStringLiteral("X")) {
                        g.columnWidths[cell->WPosNr] = c->WFeldGroesse;
                        g.columnHeads[cell->WPosNr] = heading;
                    } else {
                        g.columnWidths[0] = c->WFeldGroesse;
                        g.rowHeads[cell->WPosNr] = heading;
                    }
                }
                if (cell == last)
                    break;
            }
        }
    }
    // The blind-unit labels: the special series counts units without reflector instead.
    QString t;
    // For this series both labels take the text "ohne Reflektor", Label23 with a colon after it.
    if (isPruxSeries(VMerkDaten.VLeuchtenserieBez)) {
        if (fieldText(QStringLiteral("ohne Reflektor"), t)) {
            view.texts[QStringLiteral("Label24")] = {QStringLiteral(" ") + t, true};
            view.texts[QStringLiteral("Label23")] = {t + QStringLiteral(":"), true};
        }
    } else {
        if (fieldText(QStringLiteral("Blindeinheit"), t))
            view.texts[QStringLiteral("Label24")] = {QStringLiteral(" ") + t, true};
        if (fieldText(QStringLiteral("Anzahl Blindeinheiten"), t))
            view.texts[QStringLiteral("Label23")] = {t, true};
    }
    // The old cells are only cleared when a band is current.
    if (ActPLB)
        Clr_Tabelle();
    view.grid.editing = false;
}

void Konfigurator::Init_Button()
{
    if (!MaskReadOK)
        return;
    view.buttons.clear();
    // Buttons found in the mask are packed from left 20 with gaps of 20: Button01 of width 100
    // takes 20 and moves the next place to 140. A button missing from the mask keeps its design
    // left, and the place moves on by 95.
    int position = 20;
    for (const DesignButton& d : kDesignButtons) {
        ButtonPlace b;
        b.name = QString::fromUtf8(d.name);
        if (const TMaskFeldInhaltSet* c = content(b.name)) {
            b.fromMask = true;
            b.caption = c->WFeldData;
            b.width = c->WFeldGroesse;
            b.font = c;
            b.left = position;
            position += b.width + 20;
        } else {
            // Keeps its design place; the next one leaves room for it.
            b.caption = QString::fromUtf8(d.caption);
            b.width = d.width;
            b.left = d.left;
            position += 95;
        }
        view.buttons.push_back(b);
    }
}

void Konfigurator::Init_Form006()
{
    clearEdit1();
}

void Konfigurator::clearEdit1()
{
    view.edit1.clear();
    view.preise.edit1Highlighted = false;
}

void Konfigurator::Clr_Tabelle()
{
    // Nothing is cleared without a current band or without its grid in the mask.
    if (!ActPLB)
        return;
    TGridSet* gs = nullptr;
    TGridInhaltSet *first = nullptr, *last = nullptr, *firstX = nullptr, *lastX = nullptr, *firstY = nullptr, *lastY = nullptr;
    if (!Get_GridSetAddrXYByGName(ActMS, ActPLB->VGName, gs, first, last, firstX, lastX, firstY, lastY))
        return;
    // Cells in a column of a column entry and a row of a row entry; the headings stay.
    for (TGridInhaltSet* x = firstX; x; x = x->NachGISX) {
        for (TGridInhaltSet* y = firstY; y; y = y->NachGISY) {
            view.grid.cells.erase({x->WPosNr, y->WPosNr});
            if (y == lastY)
                break;
        }
        if (x == lastX)
            break;
    }
}

void Konfigurator::Clr_Tabelle_und_Daten()
{
    clearEdit1();
    Clr_Tabelle();
    // The total text is rebuilt from an empty value.
    view.edit3 = totalText({});
    if (ActPLB) {
        // Each line of the current band is reset through Init_PLBSLItem, passing false.
        for (auto* line = ActPLB->FirstPLBSL; line; line = line->Nach)
            Init_PLBSLItem(*line, false);
    }
}

void Konfigurator::FormActivate()
{
    core::formActivated();
    // Cleared before Verarb_Listbox(true) runs.
    VItemSelected = false;
    Verarb_Listbox(true);
}

void Konfigurator::setGroupBoxCaption(const QString& tabText)
{
    // HStrLichtBandNr comes from Init_MaskText; when the mask had no band label, band 3 gives
    // three blanks, 3 and two blanks.
    view.groupBox1 = QStringLiteral("  ") + HStrLichtBandNr + QStringLiteral(" ") + tabText + QStringLiteral("  ");
    view.texts[QStringLiteral("GroupBox1")] = {view.groupBox1, true};
}

void Konfigurator::TabControl1Change(int index)
{
    // No band change by the user while a walk, a wait or a save runs: it works on the current
    // band, and the tab keeps showing it.
    if (WVerarb_Listbox || busy())
        return;
    ChangeTabControl1(index);
}

void Konfigurator::ChangeTabControl1(int index)
{
    // An index outside the tab list is ignored.
    if (index < 0 || index >= int(view.tabs.size()))
        return;
    view.selectedTab = index;
    const QString text = core::trimBlanks(view.tabs[std::size_t(index)]);
    setGroupBoxCaption(text);
    // The tab's text is the band number: " 3 " trimmed gives 3, and a non-number gives 0, which
    // matches no band. Tab, caption and LBNr are set before the search, so they keep the new
    // values when it fails, while ActPLB stays.
    LBNr = text.toInt();
    TProjektLichtbandSet* band = FirstPLB;
    while (band && band->VLBNr != LBNr)
        band = band->Nach;
    if (!band)
        return;
    ActPLB = band;
    // The units range of the band: at least 1 or 2 by its series, at most kMaxUnits.
    view.unitsMin = leastUnitsOf(*band);
    view.unitsMax = kMaxUnits;
    setStage(*band, Stage::None);
    // The flags are set before Verarb_Listbox, which runs last.
    VChkItemSelected = true;
    WBlindEhtLesen = true;
    noteBandMadeCurrent();
    LABEL_zeigen();
    Verarb_Listbox(true);
}

void Konfigurator::FormClose()
{
    // The remembered series goes into the existing setting row; none is created.
    Recordset titles = open(QStringLiteral("SELECT * FROM TDefinitionsArt WHERE (DATitel=?) AND (DAAktKZ=-1)"),
                            {Value(QStringLiteral("Letzte Lichtbandserie"))});
    // DAID 0 when the title row is missing; the search below then looks for DTitel 0.
    const int daid = RMoveFirst(titles) ? core::fieldInt(titles, QStringLiteral("DAID")) : 0;
    try {
        Recordset values = db_.openRecordset(QStringLiteral("TDefinition"));
        // Only the first value row with sequence number 1 is changed; when there is none, nothing
        // is written.
        if (values.findFirst(QStringLiteral("DTitel=? and DTitelLfdNr=1"), {Value(daid)})) {
            values.edit();
            values.setField(QStringLiteral("DWert"), Value(core::trimRightBlanks(VMerkDaten.VLeuchtenserieBez)));
            core::stampChangedRow(values, QStringLiteral("D"));
            values.update();
        }
    } catch (const platform::DbError& e) {
        // A database error is shown and not rethrown, so the band list is still cleared below.
        core::showDbError(e);
    }
    Init_LBNameItem();
    deleteAllBands();
}

} // namespace configurator

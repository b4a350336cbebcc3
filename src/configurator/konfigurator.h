#pragma once
// The light-band configurator without its window: the form's state, its set-up from the mask
// "Lichtband konfigurieren" and the settings, the open project's bands, and what the window
// shows (`FormView`). The form TForm006 calls these routines and draws `FormView` after each;
// tests call them directly.
//
// The routines of one topic live in a file of their own (set-up and lifecycle, reading the
// bands, new bands, ...); each works on the one Konfigurator of the open window and on the
// shared records of the core (ActPLB and the band list, VMerkDaten, VPreise, ActMS).
#include "core/band_rows.h"
#include "core/lichtband.h"
#include "core/meldungen.h"
#include "platform/database.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct TMaskFeldInhaltSet;
namespace core {
enum class MessageKind;
}

namespace configurator {

// The most units a band holds.
constexpr int kMaxUnits = 52;

inline constexpr int kFormNr = 6;
inline constexpr int MaxLBNr = 21; // most light bands a project may have
inline const QString kMaskName = QStringLiteral("Lichtband konfigurieren");
inline const QString kErrorTitle = QStringLiteral(" Fehlermeldung ");

// A control's caption as the mask gives it; a hidden control shows nothing.
struct ControlText {
    QString text;
    bool visible = true;
};

// One button of the button panel, placed left to right.
struct ButtonPlace {
    QString name; // "Button01" ...
    bool fromMask = false; // caption, width and font come from the mask field of that name
    QString caption;
    int width = 0; // pixels at 96 DPI
    int left = 0;
    const TMaskFeldInhaltSet* font = nullptr; // the field's content with its font; null without
};

// The bill-of-materials grid: its layout from the mask and its body cells.
struct GridView {
    bool laidOut = false; // a layout was found: counts, widths and headings are valid
    QString name;
    int columnCount = 0; // with the heading column 0
    int rowCount = 0; // with the heading row 0
    std::map<int, int> columnWidths;
    std::map<int, QString> columnHeads; // row 0
    std::map<int, QString> rowHeads; // column 0
    std::map<std::pair<int, int>, QString> cells; // (column, row) of the body
    bool editing = false;
    // ---- bill of materials and prices
    int currentCol = -1; // the grid's current cell; -1 = none
    int currentRow = -1;
    bool editorOn = false; // the current cell's editor is shown
};

// ---- bill of materials and prices
// The price controls of the current band.
struct PriceView {
    int level = 0; // the band's price-type id, highlighted among the labels
    std::array<bool, 7> levelVisible{}; // the labels IB, EK, I5 ... I1 up to the allowed maximum
    bool panel1 = false; // the percent panel
    QString edit2; // the percent
    bool checkBox1 = true; // discount (true) or surcharge
    bool edit1Highlighted = false; // the description is shown yellow and bold
};

// The band's total as its box shows it, "0,00 €" for none: the amount in the program's form.
inline QString totalText(platform::Currency total)
{
    return total.format(2) + QStringLiteral(" €");
}

// Everything the window shows that the core decides.
struct FormView {
    bool captionSet = false;
    QString windowCaption;
    std::map<QString, ControlText> texts; // by control name; a control not named keeps its design text
    std::vector<ButtonPlace> buttons;
    GridView grid;
    std::vector<QString> tabs; // tab texts: the band numbers, in list order
    int selectedTab = -1;
    QString groupBox1; // caption of the band group
    QString edit1; // description of the band
    QString edit3 = totalText({}); // total of the band
    int unitsMin = 1; // units up-down
    int unitsMax = kMaxUnits;
    int blindUnitsMin = 0; // blind-units up-down
    PriceView preise; // ---- bill of materials and prices
};

// ---- option chain and option lists (types)

// The stages of the option chain in their order; the value is what a band keeps in VWndPos.
enum class Stage {
    None = 0,
    Series = 1,
    Wiring = 2,
    ProtectionClass = 3,
    Wattage = 4,
    Ballast = 5,
    GearTray = 6,
    RailColour = 7,
    Gap = 8, // no choice
    Suspension = 9,
    EndCapColour = 10,
    Reflector = 11,
    InnerReflector = 12,
    Louvre = 13,
    BlindUnit = 14,
    PowerFeed = 15,
    Definition = 16, // the band definition; also a click into AnzLBEdit
    // Clicks into the other band-definition edits: a walk started there ends at once.
    MaximumLengthEdit = 17,
    UnitsEdit = 18,
    BlindUnitsEdit = 19,
};
inline constexpr int stageValue(Stage stage)
{
    return static_cast<int>(stage);
}
inline Stage stageOf(const TProjektLichtbandSet& band)
{
    return static_cast<Stage>(band.VWndPos);
}
inline void setStage(TProjektLichtbandSet& band, Stage stage)
{
    band.VWndPos = stageValue(stage);
}

// An option-list item: the display text padded with blanks to 30 characters, then the key part
// ("|" between its values). The reflector lists and the series box hold plain texts.
inline constexpr int kDisplayLength = 30;
// A display text longer than 30 characters is cut, so that the key part always starts at 31.
QString listItem(const QString& display, const QString& key);
QString displayPart(const QString& item); // the first 30 characters
QString keyPart(const QString& item); // from character 31 on

// One option list (or the series box) as the window shows it. The core changes it; the window
// draws it without running any handler.
struct OptionList {
    QString control = {}; // the widget's name, from the stage table
    bool plain = false; // items are shown whole (no key part)
    bool sorted = false;
    std::vector<QString> items = {}; // the stored item texts
    int itemIndex = -1; // the selected item; -1 for none
    int topIndex = 0; // the first visible item
    bool enabled = true; // enabled lists have the window colour, disabled ones grey text
    QString text = {}; // the series box's text

    int count() const { return int(items.size()); }
    // The selected item; null when none is.
    const QString* selected() const
    {
        return itemIndex >= 0 && itemIndex < count() ? &items[std::size_t(itemIndex)] : nullptr;
    }
    void clear();
    // Adds the item at the end, or in the list's order when it is sorted; its index.
    int add(const QString& item);
    int indexOf(const QString& item) const; // exact; -1 when missing
    // What the window shows of an item.
    QString shown(int index) const;
};

// What the gear-tray list shows of a row: without the light-band word, "/" and the digits
// after the first blank.
QString gearTrayText(const QString& Feld1, const QString& bandWord);

// The band takes the remembered series and its grid layout.
void takeRememberedSeries(TProjektLichtbandSet& band);
// The band takes the current price type with its discount percent and currency.
void takeCurrentPrices(TProjektLichtbandSet& band);

enum class EditColour { Window, GreyText, Yellow, InactiveCaptionText };

// One edit of the band definition.
struct DefinitionEdit {
    QString text;
    bool enabled = false;
    EditColour colour = EditColour::GreyText;
    bool bold = false;
    QString control = {}; // the widget's name, given by the chain view
};

// An up-down takes the number in its edit as its position, typed or set: it keeps no number
// of its own that could differ from what the edit shows.
struct UpDownState {
    bool enabled = false;
};
// The position of the up-down tied to that edit: the edit's whole number, 0 for other text.
int upDownPosition(const DefinitionEdit& edit);

// The option lists, the band-definition edits and the discount panel as the chain leaves them.
struct ChainView {
    // The lists take their controls' names from the stage table, the edits theirs from here.
    ChainView();

    OptionList ComboBox1{.plain = true, .sorted = true};
    OptionList VerdrahtungListBox;
    OptionList SchutzartListBox;
    OptionList WattageListBox;
    OptionList VorschaltgeraetListBox{.sorted = true};
    OptionList GeraetetraegerListBox{.sorted = true};
    OptionList FarbeTragschieneListBox{.sorted = true};
    OptionList AufhaengerListBox;
    OptionList EnddeckelFarbListBox;
    OptionList ReflektorListBox{.plain = true};
    OptionList IReflektorListbox{.plain = true};
    OptionList RasterListBox{.plain = true};
    OptionList BlindeinheitListBox;
    OptionList NetzeinspeisteilListBox;

    DefinitionEdit AnzLBEdit, LaengeEinheitenEdit, TragschienenEinheitenEdit, MaxLangLBEdit, AnzEinheitenEdit,
        BlindeinheitenEdit;
    UpDownState UpDown1, EinheitenC, BlindeinheitenUpDown;

    QString focus; // the control to take the focus: a list's or an edit's `control`
    QString pictures[3]; // what Image1..3 were last asked to show
    QString pictureNames[3]; // the picture names looked up for them
    QImage images[3]; // the pictures loaded (the placeholder where none is named)

    // The lists in chain order, and one by its control or chain name (null when unknown).
    std::vector<OptionList*> all();
    OptionList* byName(const QString& name);
};

class RowWriter; // one table's rows written by a save

// The steps of one Set_PLBSLItem by name; a step not named does not run.
struct LineSteps {
    bool rebuild = false; // the lines from the parts list first (with quantities and prices)
    QString lineType = {}; // the rebuild only of the lines of this type; empty for all
    bool quantities = false; // quantities and line totals
    bool prices = false; // the list prices read again, sale prices and totals
    bool percent = false; // sale prices from the stored list prices with the band's percent
    bool keepTypedQuantities = false; // a quantity per band typed into a cell stays
};

class Konfigurator {
public:
    explicit Konfigurator(platform::Database& db);
    ~Konfigurator();
    Konfigurator(const Konfigurator&) = delete;
    Konfigurator& operator=(const Konfigurator&) = delete;

    platform::Database& db() const { return db_; }

    // ---- set-up and lifecycle of the form
    // Window parameters: the mask and the window caption. Runs before FormCreate.
    void CreateParams();
    bool Set_Hauptmaske();
    // Settings, price types, currency, discount, mask captions, grid, buttons, the bands.
    void FormCreate();
    void Init_MaskText();
    void Init_StringGrid1();
    void Init_Button();
    void Init_Form006();
    void Clr_Tabelle();
    void Clr_Tabelle_und_Daten();
    // Every activation: the form ends no more, the chain runs for the current band.
    void FormActivate();
    // The user selected the tab at `index` (refused while a walk, a wait or a save runs).
    void TabControl1Change(int index);
    // The tab at `index` was selected: its band becomes current.
    void ChangeTabControl1(int index);
    // Stores the remembered series and empties the option-list names and the band list.
    void FormClose();

    // ---- the project's bands
    void Lese_Lichtbaender();
    bool Neues_Lichtband_definieren();
    bool Neue_Lichtband_Tabelle_definieren();

    // ---- the option chain (its stages are built elsewhere)
    void Verarb_Listbox(bool WFortsetzen);

    // ---- bill of materials and prices
    // The current band's lines from the parts list, their quantities, prices and totals. The
    // line-type filter narrows a rebuild; without a rebuild it narrows the quantity step to the
    // lines of that type. Callers follow it with Update_Tabelle.
    void Set_PLBSLItem(bool Ueber_Stueckliste, const QString& Stuecklisten_Teile, bool Ermittle_Menge, bool Ermittle_Preis,
                       bool Verwende_Rabatt, bool Ermittle_MengeJeLichtband);
    void Set_PLBSLItem(const LineSteps& steps)
    {
        Set_PLBSLItem(steps.rebuild, steps.lineType, steps.quantities, steps.prices, steps.percent,
                      !steps.keepTypedQuantities);
    }
    // The lines into the grid (all, or those marked updated), the description and the total.
    void Update_Tabelle(bool alle_anzeigen);
    // The text of one cell of the line in the column headed by that mask field.
    static QString Get_CellData(const QString& WMFBez, const TProjektLichtbandStuecklistenSet& line);

    // The price levels: bounds the band's level and shows the labels and the percent panel.
    void LABEL_zeigen();
    // A click on the label of that price type ("IB", "EK", "I5" ... "I1").
    void LABEL_Click(const QString& WPABez);
    void LABEL_BRUTTOClick() { LABEL_Click(QStringLiteral("IB")); }
    void LABEL_EKClick() { LABEL_Click(QStringLiteral("EK")); }
    void LABEL_N30Click() { LABEL_Click(QStringLiteral("I5")); }
    void LABEL_N100Click() { LABEL_Click(QStringLiteral("I3")); }
    void LABEL_N500Click() { LABEL_Click(QStringLiteral("I2")); }
    // The percent, the discount flag and the number of bands as the user gave them.
    void Check_Edit2(const QString& text);
    void CheckBox1Click(bool checked);
    void Check_AnzLBEdit(const QString& text);
    // The percent, the discount flag, its caption and the number of bands of the current band
    // into the view.
    void showPriceControls();

    // The grid: which cells may be edited, and the user's edits.
    bool Can_Editing();
    void Change_Editing(bool on);
    bool CanSelectCell(int col, int row);
    // Whether the cell is drawn as editable (fuchsia); its column's alignment letter.
    bool cellMarked(int col, int row);
    QString columnAlignment(int col);
    // The user moves to another cell; false vetoes the move.
    bool StringGrid1OnSelectCell(int col, int row);
    void StringGrid1OnExit();
    // A key typed into the current cell (whose text the editor keeps in view.grid.cells):
    // Enter takes the quantity, Escape restores it, other keys pass the filter (Key becomes
    // QChar(0) when refused).
    void StringGrid1OnKeyPress(QChar& Key);

    // A band whose grid layout was not found keeps its stored lines: they are not in memory,
    // and a save must leave them in the table. Keyed by PLBID.
    bool keepsStoredLines(const TProjektLichtbandSet& band) const;
    // Tells once per band, when it becomes current, that its lines are not shown.
    void noteBandMadeCurrent();

    // ---- adding and deleting bands
    // Button02: a new band under the lowest free number, its tab in number order.
    void Button02Click();
    // Button03: deletes the band of the selected tab with its rows, at once.
    void Button03Click();

    // ---- checks
    // The maximum length; `WPruefe_Unterschied`: nothing to do when it equals the stored one.
    void Check_MaxLangLBEdit(bool WPruefe_Unterschied);
    void Check_AnzEinheitenEdit();
    void Check_BlindeinheitenEdit();
    // Clicks into the edits: the chain stage 16 to 19.
    void AnzLBEditOnClick();
    void MaxLangLBEditOnClick();
    void AnzEinheitenEditOnClick();
    void BlindeinheitenEditOnClick();
    // The length of one unit: the band's article length, else the article of its structure text
    // and ballast; 0 when none is found.
    int unitLength();

    // ---- saving
    // Checks the required edits and the manual inputs, then writes every band with its lines.
    bool Speichere_Lichtbaender();
    // False when the first band whose checked cells are all 0 should be looked at again.
    bool Pruefe_manuelle_Eingabe();
    // The leaving question of the back buttons; true when the form may close.
    bool Pruefe_ob_Aenderungen();
    // Button04: the current band starts again, keeping its key and number.
    void Button04Click();
    // Writes every band with its lines in one transaction: all of it or, on an error (shown
    // with its code), nothing, with the keys and change flags in memory as before.
    bool saveBands();
    // A save runs, or a message is waited for: no second save, no band added, deleted or
    // checked, and the form does not close, until it has ended.
    bool busy() const { return saving_ || WWartetAufMeldung; }

    // ---- option chain and option lists
    ChainView chain;
    // Resets stage `Position` and every later stage of the current band.
    void Init_LichtbandDaten(int Position);
    // Enables the named list and updates the later ones in chain order.
    void Handle_ListBox(const QString& WLBName, bool WActivate);
    // Stores an item of a stage's list in the band as the automatic choice does.
    void storeItem(int stage, const QString& item);
    // The user chose item `index` of a list (by control name): selected, then the choice hook.
    void clickListItem(const QString& control, int index);
    // The choice handlers of the lists; called with the list's chain name.
    void runChoiceHandler(const QString& WLBName);
    // Entering the series box (user focus only) starts the band again from the series.
    void LichtbandartOnEnter();
    void LichtbandartOnSelect();
    void VerdrahtungListBoxOnClick();
    void SchutzartListBoxOnClick();
    void WattageListBoxOnClick();
    void VorschaltgeraetListBoxOnClick();
    void GeraetetraegerListBoxOnClick();
    void FarbeTragschieneListBoxOnClick();
    void AufhaengerListBoxOnClick();
    void EnddeckelFarbListBoxOnClick();
    void ReflektorListBoxOnClick();
    void IReflektorListBoxOnClick();
    void RasterListBoxOnClick();
    void BlindeinheitListBoxOnClick();
    void NetzeinspeisteilListBoxOnClick();
    // Waits for the message window of that kind to close (the core's guarded local event loop);
    // meanwhile no choice and no walk starts.
    bool waitForMessage(core::MessageKind kind);
    bool WWartetAufMeldung = false;
    // The readers of the stages.
    void Lese_Leuchtenserien();
    void Lese_Verdrahtung();
    void Lese_Schutzarten();
    void Lese_Wattage();
    void Lese_Vorschaltgeraet();
    void Lese_Geraetetraeger();
    void Lese_FarbeTragschiene();
    void Lese_Aufhaenger();
    void Lese_EnddeckelFarb();
    void Lese_Reflektor(bool AtStart);
    void Lese_IReflektor(bool AtStart);
    void Lese_Raster(bool AtStart);
    void Lese_Blindeinheiten();
    void Lese_Netzeinspeisteil();
    // The chosen power-feed part's article into the band's power-feed line, with its length.
    bool takePowerFeedArticle(TProjektLichtbandSet& b);
    // The reminder to count the power feeds (with the part's length when it has one; a part
    // without one only when `evenWithoutLength`).
    static void remindPowerFeeds(const TProjektLichtbandSet& b, bool evenWithoutLength);
    void Lese_Lichtbanddefinition();
    // What the chain calls of the band article.
    void Ermittle_Lichtbanddaten(bool& WHandle);
    void Verarb_Bilder(const QString& WDaten, int WImage); // WImage 1..3
    // A blind unit chosen by itself when none is; true when the band has one afterwards.
    bool Ermittle_Blindeinheit_automatisch();
    // The band's blind units and units with their lower bounds, shown in their edits; false
    // (and nothing changed) when the edit is disabled or, for blind units, none is chosen.
    bool Aendere_Blindeinheiten(int WDaten);
    bool Aendere_Einheiten(int piDaten);
    // The band-definition edits show the band's values; with the limits of the up-downs.
    void showDefinitionValues(bool withLimits);
    // Enabled state, colours and font of the band-definition edits.
    void setDefinitionEdits(bool opened);
    // Shows the picture of an option text in Image1..3.
    void showOptionPicture(const QString& text, int image);
    // A reader's start: its list opened by Handle_ListBox, VItemSelected cleared, the list
    // emptied when asked.
    OptionList& startList(const QString& WLBName, bool empty);

    // Form state
    bool MaskReadOK = false;
    int LBNr = 1;
    QString HStrLichtBandNr;
    bool WLBChanged = false;
    bool WBlindEhtLesen = true;
    bool WVerarb_Listbox = false;
    QString WTabAnzGName;
    int SaveCol = -1;
    int SaveRow = -1;
    // The day the exchange rate must be valid on; today unless a test sets it.
    QDate heute = QDate::currentDate();

    FormView view;

private:
    // A reader's record set; an error is shown as its code and gives no rows.
    platform::Recordset open(const QString& sql, const platform::Params& params = {});
    void readBand(const platform::Recordset& rs);
    void readLine(const platform::Recordset& rs, TProjektLichtbandStuecklistenSet& line);
    QString lookupPABez(const QString& paidText);
    // ---- bill of materials and prices
    bool rebuildLines(const QString& filter);
    void quantityStep(bool perBand, const QString& filter);
    void priceStep();
    void percentStep();
    // Sale prices, line totals and the band total of every used line; with the list prices
    // read again first.
    void repriceLines(bool readPrices);
    void readListPrice(TProjektLichtbandStuecklistenSet& line, int row);
    void writeBackQuantity();
    void enterQuantity(int col, int row);
    void readSettings();
    void readPriceTypes();
    void readCurrency();
    void readDiscount();
    void setGroupBoxCaption(const QString& tabText);
    // Edit1 empty, in its plain colour and font.
    void clearEdit1();

    // The power-feed part's length when one with a length is chosen, else 0 (millimetres).
    int powerFeedLength() const;
    // A new band as Neues_Lichtband_definieren makes it, placed before `next` (null: at the tail).
    bool defineBandBefore(TProjektLichtbandSet* next);
    // The remembered series of that name, with its grid layout ("StringGrid1-1" without one).
    void rememberSeries(const QString& name);
    // A choice in the list of stages 2 to 9: the stage set, the entry stored or, with none
    // selected, the stage's fields emptied. True when an entry was selected; `changed` when a
    // field changed.
    bool chooseAtStage(Stage stage, bool& changed);
    void writeBand(TProjektLichtbandSet& band, RowWriter& writer);
    void writeLines(TProjektLichtbandSet& band, RowWriter& writer);
    // Set_PLBSLItem with quantities only (no rebuild, quantity per band recomputed), then
    // Update_Tabelle(false).
    void recomputeQuantities();
    // ---- the choices of the last lists
    // A reflector, inner reflector or louvre chosen in its list.
    void choosePart(Stage stage);
    // The band's line in the grid row of that mask field; null when the band's layout has no
    // such row or the band no line in it.
    TProjektLichtbandStuecklistenSet* lineOfRow(const QString& maskField);
    // A line set by hand with the article just read (VArtikel): its quantities, list price,
    // sale price and total.
    void setArticleLine(TProjektLichtbandStuecklistenSet& line, const QString& type, double single);
    // LaengeEinheitenEdit shows the band's length.
    void showBandLength();
    // The band's total of its used lines, shown in Edit3.
    void showBandTotal();

    platform::Database& db_;
    bool saving_ = false;
    std::set<int> keptLines_; // PLBIDs of bands whose stored lines were not loaded
    std::set<int> toldKept_; // of those, the bands already told about
    std::set<QString> toldPictures_; // picture files the user was told could not be loaded
};

// The words of a reflector, inner-reflector or louvre text the band keeps beside it: the band
// reader's rule.
using core::digitsAndPoints;
using core::lampsAndWatts;
using core::reflectorCode;

// The special series: at least two units, blind units following the units.
bool isPruxSeries(const QString& seriesName);
// The least units of a band: 2 for the special series, else 1.
int leastUnits(bool pruxSeries);
// The least units of a band by the series short name it holds.
int leastUnitsOf(const TProjektLichtbandSet& band);
// The units a band starts with: 2 for the special series remembered, else 1.
int defaultUnits();

} // namespace configurator

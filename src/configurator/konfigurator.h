#pragma once
// The light-band configurator without its window: the form's state, its set-up from the mask
// "Lichtband konfigurieren" and the settings, the open project's bands, and what the window
// shows (`Ansicht`). The form TForm006 calls these routines and draws `Ansicht` after each;
// tests call them directly.
//
// The routines of one topic live in a file of their own (set-up and lifecycle, reading the
// bands, new bands, ...); each works on the one Konfigurator of the open window and on the
// shared records of the core (ActPLB and the band list, VMerkDaten, VPreise, ActMS).
#include "core/lichtband.h"
#include "core/meldungen.h"
#include "platform/recordset.h"

#include <QDate>
#include <QString>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct TMaskFeldInhaltSet;

namespace configurator {

inline constexpr int kFormNr = 6;
inline constexpr int MaxLBNr = 21; // most light bands a project may have
inline const QString kMaskName = QStringLiteral("Lichtband konfigurieren");

// A control's caption as the mask gives it; a hidden control shows nothing.
struct ControlText {
    QString text;
    bool visible = true;
};

// One button of the button panel, placed left to right.
struct ButtonPlace {
    QString name;          // "Button01" ...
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
    int rowCount = 0;    // with the heading row 0
    std::map<int, int> columnWidths;
    std::map<int, QString> columnHeads; // row 0
    std::map<int, QString> rowHeads;    // column 0
    std::map<std::pair<int, int>, QString> cells; // (column, row) of the body
    bool editing = false;
};

// Everything the window shows that the core decides.
struct Ansicht {
    bool captionSet = false;
    QString windowCaption;
    std::map<QString, ControlText> texts; // by control name; a control not named keeps its design text
    std::vector<ButtonPlace> buttons;
    GridView grid;
    std::vector<QString> tabs; // tab texts: the band numbers, in list order
    int selectedTab = -1;
    QString groupBox1;         // caption of the band group
    QString edit1;             // description of the band
    QString edit3 = QStringLiteral("0,00 €"); // total of the band
    int einheitenMin = 1;      // units up-down
    int einheitenMax = 52;
    int blindeinheitenMin = 0; // blind-units up-down

    // ---- the band-definition edits: the texts the user typed go in here before a check runs
    struct Edit {
        QString text;
        bool enabled = true;
    };
    Edit maxLangLBEdit;            // maximum length in metres
    Edit anzEinheitenEdit;         // units, with the up-down EinheitenC
    Edit blindeinheitenEdit;       // blind units, with BlindeinheitenUpDown
    Edit anzLBEdit;                // number of bands
    Edit tragschienenEinheitenEdit; // rail units (read-only)
    Edit laengeEinheitenEdit;      // band length in metres (read-only)
    int einheitenCPos = 0;
    int blindeinheitenUpDownPos = 0;
    QString focus; // the control to take the focus next; the form moves it there and clears this
};

// ---- routines of the option chain, the band's article and the bill of materials that the
// checks, the save and the band buttons call. They are joined here where those routines live;
// an empty one does nothing and answers false (or 0).
struct Anschluesse {
    // Set_PLBSLItem with quantities only (no rebuild, quantity per band recomputed), then
    // Update_Tabelle(false).
    std::function<void()> recomputeQuantities;
    std::function<bool(int)> Aendere_Einheiten;
    std::function<bool(int)> Aendere_Blindeinheiten;
    std::function<bool()> Ermittle_Blindeinheit_automatisch;
    // Handle_ListBox("Lichtbanddefinition"): the last stage becomes usable.
    std::function<void()> enableBandDefinition;
    // Items in BlindeinheitListBox.
    std::function<int()> blindUnitItemCount;
    // Verarb_Bilder with the none word for the three picture boxes.
    std::function<void()> resetPictures;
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
    // The tab at `index` was selected: its band becomes current.
    void ChangeTabControl1(int index);
    // Stores the remembered series and empties the option-list names and the band list.
    void FormClose();

    // ---- the project's bands
    void Lese_Lichtbaender();
    bool Neues_Lichtband_definieren();
    bool Neue_Lichtband_Tabelle_definieren();

    // ---- the option chain and the price levels (their stages and labels are built elsewhere)
    void Verarb_Listbox(bool WFortsetzen);
    void LABEL_zeigen();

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
    bool busy() const { return saving_ || waiting_; }

    Anschluesse anschluesse;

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

    Ansicht ansicht;

private:
    // A reader's record set; an error is shown as its code and gives no rows.
    platform::Recordset open(const QString& sql, const platform::Params& params = {});
    void readBand(const platform::Recordset& rs);
    void readLine(const platform::Recordset& rs, TProjektLichtbandStuecklistenSet& line);
    QString lookupPABez(const QString& paidText);
    void readSettings();
    void readPriceTypes();
    void readCurrency();
    void readDiscount();
    void setGroupBoxCaption(const QString& tabText);

    // The power-feed part's length when one with a length is chosen, else 0 (millimetres).
    int powerFeedLength() const;
    // A new band as Neues_Lichtband_definieren makes it, placed before `next` (null: at the tail).
    bool defineBandBefore(TProjektLichtbandSet* next);
    void writeBand(TProjektLichtbandSet& band);
    void writeLines(TProjektLichtbandSet& band);
    // Waits for the message window of that kind to close; false when another wait runs.
    bool waitForMessage(core::MessageKind kind);

    platform::Database& db_;
    bool saving_ = false;
    bool waiting_ = false;
    std::set<int> keptLines_;  // PLBIDs of bands whose stored lines were not loaded
    std::set<int> toldKept_;   // of those, the bands already told about
};

// The words of a reflector, inner-reflector or louvre text the band keeps beside it.
// The code: the text before its first blank, cut to 10 characters, without a leading "VL".
QString reflectorCode(const QString& text);
// Lamps and watts: after the first blank, only digits and points; the first character gives
// the lamps, the next two the watts.
void lampsAndWatts(const QString& text, QString& lamps, QString& watts);
// Digits and points of a text, in their order.
QString digitsAndPoints(const QString& text);

// The special series: at least two units, blind units following the units.
bool isPruxSeries(const QString& seriesName);

} // namespace configurator

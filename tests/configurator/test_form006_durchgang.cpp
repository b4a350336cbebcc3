// Worked examples A and B worked through the configurator window from its opening to the saved
// band, as a person works it: A by mouse, B by keyboard only (the price-level label, which takes
// no focus, is clicked). At every checkpoint of the examples the lists, edits, grid and total are
// read from the widgets; twice on the way the user switches to another window of the program and
// to another application and back, which changes nothing. The saved band, opened again, shows the
// same.
#include "form006_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <map>
#include <optional>
#include <vector>

using testsupport::activate;
using testsupport::switchApplicationAwayAndBack;

namespace {

// Each kind is carried out by schritt below. Wahl goes by click or by perTasten, and Eingabe goes
// through eingeben. Stufe is always a mouse click on the label, even in the keyboard example.
// Wegschalten checks only that nothing changed and skips pruefe.
enum class Tat {
    Wahl, // an item of a list
    Eingabe, // a number typed into an edit
    Stufe, // a click on a price-level label
    Wegschalten, // another window of the program, then another application, and back
};
// How the user leaves an edit after typing.
enum class Weg { Enter, Tab, KlickDaneben };

// One list as it should look after a step. The items are compared in order, so an empty items
// vector demands an empty list, as for NetzeinspeisteilListBox in step 8 of example A.
struct Liste {
    const char* name;
    std::vector<const char*> items;
    // Null means the list must have no selection, not that the selection is left unchecked.
    const char* selected = nullptr; // none selected
};
// One line of the grid as shown; rows not named are blank.
struct Zeile {
    // The row is counted from 1, so row 7 is the grid's eighth table row with index 6;
    // pruefeRaster adds 1 when it matches.
    int row;
    const char* artNr;
    const char* menge;
    const char* preis;
    const char* gesamt;
};
// Every expectation field that is left empty or null is skipped by pruefe, except meldung: there
// null means no message may have been shown at all.
struct Schritt {
    Tat tat;
    const char* ziel = nullptr; // list, edit or label
    const char* wert = nullptr; // item or typed text
    Weg weg = Weg::Enter;
    // Read only when the example is worked by keyboard; the mouse path clicks the edit directly.
    bool rueckwaerts = false; // by keyboard: Shift+Tab to the edit
    // What the window shows afterwards.
    std::vector<Liste> listen = {};
    // Checked against QApplication::focusWidget(), so the chain must leave the focus on exactly
    // this list.
    const char* stopp = nullptr; // the list the walk stopped at: it has the focus
    // Pairs of edit object name and expected text, compared as plain strings, with German decimal
    // commas as shown.
    std::vector<std::pair<const char*, const char*>> edits = {};
    std::vector<Zeile> zeilen = {};
    // The text of Edit3 with separators and the euro sign. In example A's step 13, the line totals
    // 198,42 + 34,14 + 13,60 + 28,60 + 22,32 add up to the 297,08 € expected there.
    const char* summe = nullptr;
    // Compared with the one message request the fixture collected since the last step; pruefe
    // closes and clears it afterwards.
    const char* meldung = nullptr; // the message shown; none when null
};
// One parameter of the Durchgang suite. tastatur chooses keyboard or mouse for every Wahl and
// Eingabe step.
struct Beispiel {
    const char* name;
    bool tastatur;
    std::vector<Schritt> schritte;
    // The power-feed reader reminds of a power feed with a length whenever it reads the list,
    // also when the stored band is opened again.
    const char* meldungBeimOeffnen;
    // Lets googletest print only the example name instead of the whole step table when a parameter
    // is shown.
    friend void PrintTo(const Beispiel& b, std::ostream* os) { *os << b.name; }
};

// The grid's description of each article the examples show.
const std::map<QString, QString> kBezeichnung = {
    {"1500-158-GT-RIR", "VOMAR 1500 1x58W GT Reflektor + Innenreflektor + Raster"},
    {"1500-158-NL-000", "VOMAR 1500 1x58W Notlicht"},
    {"TS1500-SI", "Tragschiene 1500 silber"},
    {"TS1500-WS", "Tragschiene 1500 weiß"},
    {"ED-VOMAR", "Enddeckel VOMAR"},
    {"AH-SP15", "Seilpendel 1,5 m"},
    {"AH-DB", "Deckenbügel"},
    {"BLE1500-WS", "Blindeinheit 1500 weiß"},
    {"NE5-M", "Netzeinspeisteil 5-polig Mitte"},
    {"NE5-S", "Netzeinspeisteil 5-polig Stirnseite"},
    {"NE3-S", "Netzeinspeisteil 3-polig Stirnseite"},
};

// Shared by the first full step of both examples and by example B's reopening, so the three checks
// cannot drift apart.
const char* const kMeldungNE = "Anzahl Netzeinspeisteile und Baulänge berücksichtigen";

// Worked by mouse. Steps 1 to 8 walk the chain list by list; each Wegschalten sits between steps
// that change the band; the last four steps go through the price levels with 40 typed into Edit2
// under EK.
const Beispiel kBeispielA{
    "A_PerMaus",
    false,
    {
        {.tat = Tat::Wahl,
         .ziel = "VerdrahtungListBox",
         .wert = "5x1,5",
         .listen = {{"SchutzartListBox", {"IP20", "IP54"}}},
         .stopp = "SchutzartListBox"},
        {.tat = Tat::Wahl,
         .ziel = "SchutzartListBox",
         .wert = "IP20",
         .listen = {{"WattageListBox", {"1x58W", "2x58W"}}},
         .stopp = "WattageListBox"},
        {.tat = Tat::Wahl,
         .ziel = "WattageListBox",
         .wert = "1x58W",
         .listen = {{"VorschaltgeraetListBox", {"EVG", "EVG dimmbar"}}},
         .stopp = "VorschaltgeraetListBox"},
        {.tat = Tat::Wahl,
         .ziel = "VorschaltgeraetListBox",
         .wert = "EVG",
         .listen = {{"GeraetetraegerListBox", {"1x58 GT", "1x58 NL"}}},
         .stopp = "GeraetetraegerListBox"},
        {.tat = Tat::Wahl,
         .ziel = "GeraetetraegerListBox",
         .wert = "1x58 GT",
         .listen = {{"FarbeTragschieneListBox", {"silber", "weiß"}}},
         .stopp = "FarbeTragschieneListBox"},
        {.tat = Tat::Wahl,
         .ziel = "FarbeTragschieneListBox",
         .wert = "silber",
         .listen = {{"AufhaengerListBox", {"Deckenbügel", "Seilpendel 1,5 m"}}},
         .stopp = "AufhaengerListBox"},
        {.tat = Tat::Wahl,
         .ziel = "AufhaengerListBox",
         .wert = "Seilpendel 1,5 m",
         .listen = {{"EnddeckelFarbListBox", {"silber", "weiß"}}},
         .stopp = "EnddeckelFarbListBox"},
        {.tat = Tat::Wahl,
         .ziel = "EnddeckelFarbListBox",
         .wert = "silber",
         .listen = {{"ReflektorListBox", {"kein", "VLR1 SI 1x58"}, "kein"},
                    {"IReflektorListbox", {"kein"}, "kein"},
                    {"RasterListBox", {"kein"}, "kein"},
                    {"BlindeinheitListBox", {"kein", "BLE1500", "BLE1500 + Reflektor"}},
                    {"NetzeinspeisteilListBox", {}}},
         .stopp = "BlindeinheitListBox"},
        {.tat = Tat::Wegschalten},
        {.tat = Tat::Wahl,
         .ziel = "ReflektorListBox",
         .wert = "VLR1 SI 1x58",
         .listen = {{"IReflektorListbox", {"kein", "IR1 SI"}, "kein"},
                    {"RasterListBox", {"kein", "RA1 WEISS"}, "kein"},
                    {"BlindeinheitListBox", {"kein", "BLE1500", "BLE1500 + Reflektor"}}}},
        {.tat = Tat::Wahl,
         .ziel = "IReflektorListbox",
         .wert = "IR1 SI",
         .listen = {{"RasterListBox", {"kein", "RA1 WEISS"}, "kein"}}},
        {.tat = Tat::Wahl, .ziel = "RasterListBox", .wert = "RA1 WEISS"},
        // the article and its lines; the power feed ending in "S" chosen by the chain.
        {.tat = Tat::Wahl,
         .ziel = "BlindeinheitListBox",
         .wert = "kein",
         .listen = {{"BlindeinheitListBox", {"kein", "BLE1500", "BLE1500 + Reflektor"}, "kein"},
                    {"NetzeinspeisteilListBox", {"NE5-M", "NE5-S"}, "NE5-S"}},
         .edits = {{"AnzLBEdit", "1"},
                   {"AnzEinheitenEdit", "1"},
                   {"LaengeEinheitenEdit", "1,50"},
                   {"Edit1", "1500-158-GT-RIR  1x58 GT 1+VLR1 SI 1x58+IR1 SI+RA1 WEISS"}},
         .zeilen = {{1, "1500-158-GT-RIR", "1,00", "198,42", "198,42"},
                    {2, "TS1500-SI", "1,00", "34,14", "34,14"},
                    {3, "ED-VOMAR", "2,00", "6,80", "13,60"},
                    {5, "AH-SP15", "2,00", "14,30", "28,60"},
                    {7, "NE5-S", "1,00", "22,32", "22,32"}},
         .summe = "297,08 €",
         .meldung = kMeldungNE},
        //
        {.tat = Tat::Wahl,
         .ziel = "NetzeinspeisteilListBox",
         .wert = "NE5-M",
         .listen = {{"NetzeinspeisteilListBox", {"NE5-M", "NE5-S"}, "NE5-M"}},
         .edits = {{"LaengeEinheitenEdit", "1,45"}},
         .zeilen = {{1, "1500-158-GT-RIR", "1,00", "198,42", "198,42"},
                    {2, "TS1500-SI", "1,00", "34,14", "34,14"},
                    {3, "ED-VOMAR", "2,00", "6,80", "13,60"},
                    {5, "AH-SP15", "2,00", "14,30", "28,60"},
                    {7, "NE5-M", "1,00", "19,94", "19,94"}},
         .summe = "294,70 €",
         .meldung = "Anzahl Netzeinspeisteile berücksichtigen"},
        {.tat = Tat::Wegschalten},
        // three units, the edit left by a click elsewhere.
        {.tat = Tat::Eingabe,
         .ziel = "AnzEinheitenEdit",
         .wert = "3",
         .weg = Weg::KlickDaneben,
         .edits = {{"AnzLBEdit", "1"},
                   {"AnzEinheitenEdit", "3"},
                   {"BlindeinheitenEdit", "0"},
                   {"TragschienenEinheitenEdit", "3"},
                   {"LaengeEinheitenEdit", "4,50"},
                   {"MaxLangLBEdit", "0,00"},
                   {"Edit1", "1500-158-GT-RIR  1x58 GT 1+VLR1 SI 1x58+IR1 SI+RA1 WEISS"}},
         .zeilen = {{1, "1500-158-GT-RIR", "3,00", "198,42", "595,24"},
                    {2, "TS1500-SI", "3,00", "34,14", "102,40"},
                    {3, "ED-VOMAR", "2,00", "6,80", "13,60"},
                    {5, "AH-SP15", "4,00", "14,30", "57,20"},
                    {7, "NE5-M", "1,00", "19,94", "19,94"}},
         .summe = "788,38 €"},
        {.tat = Tat::Stufe, .ziel = "LABEL_EK"},
        {.tat = Tat::Eingabe,
         .ziel = "Edit2",
         .wert = "40",
         .weg = Weg::Enter,
         .zeilen = {{1, "1500-158-GT-RIR", "3,00", "74,54", "223,60"},
                    {2, "TS1500-SI", "3,00", "12,78", "38,32"},
                    {3, "ED-VOMAR", "2,00", "4,08", "8,16"},
                    {5, "AH-SP15", "4,00", "0,00", "0,00"},
                    {7, "NE5-M", "1,00", "7,47", "7,47"}},
         .summe = "277,55 €"},
        // Back to I3 with the percent kept: only the line found under IB takes it.
        {.tat = Tat::Stufe,
         .ziel = "LABEL_N100",
         .zeilen = {{1, "1500-158-GT-RIR", "3,00", "198,42", "595,24"},
                    {2, "TS1500-SI", "3,00", "34,14", "102,40"},
                    {3, "ED-VOMAR", "2,00", "4,08", "8,16"},
                    {5, "AH-SP15", "4,00", "14,30", "57,20"},
                    {7, "NE5-M", "1,00", "19,94", "19,94"}},
         .summe = "782,94 €"},
    },
    nullptr,
};

// Worked by keyboard. Every item it chooses is first or last in its list, so perTasten reaches it
// with one key; the level labels are still clicked.
const Beispiel kBeispielB{
    "B_PerTastatur",
    true,
    {
        {.tat = Tat::Wahl,
         .ziel = "VerdrahtungListBox",
         .wert = "3x1,5",
         .listen = {{"SchutzartListBox", {"IP20", "IP54"}}},
         .stopp = "SchutzartListBox"},
        {.tat = Tat::Wahl,
         .ziel = "SchutzartListBox",
         .wert = "IP20",
         .listen = {{"WattageListBox", {"1x58W", "2x58W"}}},
         .stopp = "WattageListBox"},
        // The forbidden combination leaves one ballast, taken by the chain.
        {.tat = Tat::Wahl,
         .ziel = "WattageListBox",
         .wert = "1x58W",
         .listen = {{"VorschaltgeraetListBox", {"EVG"}, "EVG"}, {"GeraetetraegerListBox", {"1x58 GT", "1x58 NL"}}},
         .stopp = "GeraetetraegerListBox"},
        {.tat = Tat::Wahl,
         .ziel = "GeraetetraegerListBox",
         .wert = "1x58 NL",
         .listen = {{"FarbeTragschieneListBox", {"silber", "weiß"}}},
         .stopp = "FarbeTragschieneListBox"},
        {.tat = Tat::Wahl,
         .ziel = "FarbeTragschieneListBox",
         .wert = "weiß",
         .listen = {{"AufhaengerListBox", {"Deckenbügel", "Seilpendel 1,5 m"}}},
         .stopp = "AufhaengerListBox"},
        {.tat = Tat::Wahl,
         .ziel = "AufhaengerListBox",
         .wert = "Deckenbügel",
         .listen = {{"EnddeckelFarbListBox", {"silber", "weiß"}}},
         .stopp = "EnddeckelFarbListBox"},
        {.tat = Tat::Wahl,
         .ziel = "EnddeckelFarbListBox",
         .wert = "weiß",
         .listen = {{"ReflektorListBox", {"kein"}, "kein"},
                    {"IReflektorListbox", {"kein"}, "kein"},
                    {"RasterListBox", {"kein"}, "kein"},
                    {"BlindeinheitListBox", {"kein", "BLE1500"}}},
         .stopp = "BlindeinheitListBox"},
        // B-1
        {.tat = Tat::Wahl,
         .ziel = "BlindeinheitListBox",
         .wert = "kein",
         .listen = {{"NetzeinspeisteilListBox", {"NE3-S"}, "NE3-S"}},
         .edits = {{"AnzLBEdit", "1"},
                   {"AnzEinheitenEdit", "1"},
                   {"LaengeEinheitenEdit", "1,50"},
                   {"Edit1", "1500-158-NL-000  1x58 NL 1+++"}},
         .zeilen = {{1, "1500-158-NL-000", "1,00", "249,60", "249,60"},
                    {2, "TS1500-WS", "1,00", "31,92", "31,92"},
                    {3, "ED-VOMAR", "2,00", "6,80", "13,60"},
                    {5, "AH-DB", "2,00", "3,36", "6,72"},
                    {7, "NE3-S", "1,00", "21,93", "21,93"}},
         .summe = "323,77 €",
         .meldung = kMeldungNE},
        {.tat = Tat::Wegschalten},
        // B-2: two bands, confirmed with Enter.
        {.tat = Tat::Eingabe,
         .ziel = "AnzLBEdit",
         .wert = "2",
         .weg = Weg::Enter,
         .edits = {{"AnzLBEdit", "2"}},
         .zeilen = {{1, "1500-158-NL-000", "2,00", "249,60", "499,20"},
                    {2, "TS1500-WS", "2,00", "31,92", "63,84"},
                    {3, "ED-VOMAR", "4,00", "6,80", "27,20"},
                    {5, "AH-DB", "4,00", "3,36", "13,45"},
                    {7, "NE3-S", "2,00", "21,93", "43,86"}},
         .summe = "647,55 €"},
        // B-3: 8 m at most, the edit left with Tab; a blind unit is chosen by itself.
        {.tat = Tat::Eingabe,
         .ziel = "MaxLangLBEdit",
         .wert = "8,00",
         .weg = Weg::Tab,
         .listen = {{"BlindeinheitListBox", {"kein", "BLE1500"}, "BLE1500"}},
         .edits = {{"AnzLBEdit", "2"},
                   {"AnzEinheitenEdit", "5"},
                   {"BlindeinheitenEdit", "0"},
                   {"TragschienenEinheitenEdit", "5"},
                   {"LaengeEinheitenEdit", "7,55"},
                   {"MaxLangLBEdit", "8,00"}},
         .zeilen = {{1, "1500-158-NL-000", "10,00", "249,60", "2.496,00"},
                    {2, "TS1500-WS", "10,00", "31,92", "319,20"},
                    {3, "ED-VOMAR", "4,00", "6,80", "27,20"},
                    {5, "AH-DB", "14,00", "3,36", "47,08"},
                    {6, "BLE1500-WS", "0,00", "49,30", "0,00"},
                    {7, "NE3-S", "2,00", "21,93", "43,86"}},
         .summe = "2.933,34 €"},
        {.tat = Tat::Wegschalten},
        // Four units: one blind unit, the same length. Back to the units edit with Shift+Tab.
        {.tat = Tat::Eingabe,
         .ziel = "AnzEinheitenEdit",
         .wert = "4",
         .weg = Weg::Enter,
         .rueckwaerts = true,
         .edits = {{"AnzLBEdit", "2"},
                   {"AnzEinheitenEdit", "4"},
                   {"BlindeinheitenEdit", "1"},
                   {"TragschienenEinheitenEdit", "5"},
                   {"LaengeEinheitenEdit", "7,55"},
                   {"MaxLangLBEdit", "8,00"},
                   {"Edit1", "1500-158-NL-000  1x58 NL 1+++"}},
         .zeilen = {{1, "1500-158-NL-000", "8,00", "249,60", "1.996,80"},
                    {2, "TS1500-WS", "10,00", "31,92", "319,20"},
                    {3, "ED-VOMAR", "4,00", "6,80", "27,20"},
                    {5, "AH-DB", "14,00", "3,36", "47,08"},
                    {6, "BLE1500-WS", "2,00", "49,30", "98,60"},
                    {7, "NE3-S", "2,00", "21,93", "43,86"}},
         .summe = "2.532,74 €"},
        {.tat = Tat::Stufe, .ziel = "LABEL_EK"},
        {.tat = Tat::Eingabe,
         .ziel = "Edit2",
         .wert = "40",
         .weg = Weg::Tab,
         .zeilen = {{1, "1500-158-NL-000", "8,00", "93,60", "748,80"},
                    {2, "TS1500-WS", "10,00", "11,97", "119,70"},
                    {3, "ED-VOMAR", "4,00", "4,08", "16,32"},
                    {5, "AH-DB", "14,00", "1,27", "17,74"},
                    {6, "BLE1500-WS", "2,00", "34,80", "69,60"},
                    {7, "NE3-S", "2,00", "8,22", "16,44"}},
         .summe = "988,60 €"},
        {.tat = Tat::Stufe,
         .ziel = "LABEL_N100",
         .zeilen = {{1, "1500-158-NL-000", "8,00", "249,60", "1.996,80"},
                    {2, "TS1500-WS", "10,00", "31,92", "319,20"},
                    {3, "ED-VOMAR", "4,00", "4,08", "16,32"},
                    {5, "AH-DB", "14,00", "3,36", "47,08"},
                    {6, "BLE1500-WS", "2,00", "49,30", "98,60"},
                    {7, "NE3-S", "2,00", "21,93", "43,86"}},
         .summe = "2.521,86 €"},
    },
    kMeldungNE,
};

// Everything the window shows of the band: lists, edits, grid, total and the current level.
struct Anzeige {
    // The selected text, or "(none)", is appended after the items, so a changed selection alone
    // makes two snapshots differ.
    std::vector<std::pair<QString, QStringList>> listen; // items, the selected one last
    std::vector<std::pair<QString, QString>> edits;
    // Every cell of the grid, with an empty string where a cell has no item.
    std::vector<QStringList> raster;
    QString stufe;
    // The defaulted comparison is element by element and order-sensitive. It backs the EXPECT_EQ
    // calls in wegschalten and after reopening.
    bool operator==(const Anzeige&) const = default;
    // Gives googletest a readable dump of a snapshot on failure: one line per list, edit and grid
    // row, then the level.
    friend void PrintTo(const Anzeige& a, std::ostream* os)
    {
        for (const auto& [name, items] : a.listen)
            *os << "\n  " << name.toStdString() << ": " << items.join(u'/').toStdString();
        for (const auto& [name, text] : a.edits)
            *os << "\n  " << name.toStdString() << " = '" << text.toStdString() << "'";
        for (const QStringList& row : a.raster)
            *os << "\n  | " << row.join(QStringLiteral(" | ")).toStdString();
        *os << "\n  level " << a.stufe.toStdString();
    }
};

// The fixture supplies open, form, list, edit, click, messages and ActPLB; the parameter supplies
// the example to walk.
class Durchgang : public testsupport::Form006Fixture, public ::testing::WithParamInterface<Beispiel> {
protected:
    // A snapshot of everything the user can read, taken from the widgets themselves rather than
    // from the band object.
    Anzeige anzeige() const
    {
        Anzeige a;
        // The lists come in the order findChildren returns them, and that order is part of the
        // comparison.
        for (QListWidget* l : form()->findChildren<QListWidget*>()) {
            QStringList items;
            for (int i = 0; i < l->count(); ++i)
                items << l->item(i)->text();
            items << (l->selectedItems().isEmpty() ? QStringLiteral("(none)") : l->selectedItems().front()->text());
            a.listen.emplace_back(l->objectName(), items);
        }
        for (QLineEdit* e : form()->findChildren<QLineEdit*>())
            if (!e->objectName().isEmpty())
                a.edits.emplace_back(e->objectName(), e->text());
        QTableWidget* g = form()->grid();
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < g->columnCount(); ++c)
                row << (g->item(r, c) ? g->item(r, c)->text() : QString());
            a.raster.push_back(row);
        }
        // The level is part of the snapshot, so switching away or reopening must also keep the
        // same label marked.
        a.stufe = aktuelleStufe();
        return a;
    }
    // The level label drawn as the current one.
    QString aktuelleStufe() const
    {
        // The first visible LABEL_ label whose window colour is red wins; an empty string means no
        // level is marked.
        for (QLabel* l : form()->findChildren<QLabel*>())
            if (l->objectName().startsWith(QStringLiteral("LABEL_")) && l->isVisible()
                && l->palette().color(QPalette::Window) == QColor(Qt::red))
                return l->objectName();
        return {};
    }

    // The grid shows exactly these lines, each with its article's description.
    void pruefeRaster(const std::vector<Zeile>& zeilen) const
    {
        QTableWidget* g = form()->grid();
        // Five columns: description, article number, quantity, price and line total, read as cells
        // 0 to 4 below.
        ASSERT_EQ(g->columnCount(), 5);
        // At least seven rows, so row 7, the power feed, always exists to compare against.
        ASSERT_GE(g->rowCount(), 7);
        const auto cell = [g](int r, int c) { return g->item(r, c) ? g->item(r, c)->text().toStdString() : std::string(); };
        for (int r = 0; r < g->rowCount(); ++r) {
            SCOPED_TRACE("grid row " + std::to_string(r + 1));
            const Zeile* z = nullptr;
            // If two Zeile entries name the same row, the later one is used.
            for (const Zeile& candidate : zeilen)
                if (candidate.row == r + 1)
                    z = &candidate;
            // Rows not listed must be blank in all five columns; a leftover line from an earlier
            // step fails here.
            if (!z) {
                for (int c = 0; c < 5; ++c)
                    EXPECT_EQ(cell(r, c), "") << "column " << c;
                continue;
            }
            const QString artNr = QString::fromUtf8(z->artNr);
            // The description comes from kBezeichnung. An article missing from the map is expected
            // as "?", so such a row fails unless the cell really reads "?".
            EXPECT_EQ(cell(r, 0), kBezeichnung.count(artNr) ? kBezeichnung.at(artNr).toStdString() : "?");
            EXPECT_EQ(cell(r, 1), z->artNr);
            EXPECT_EQ(cell(r, 2), z->menge);
            EXPECT_EQ(cell(r, 3), z->preis);
            EXPECT_EQ(cell(r, 4), z->gesamt);
        }
    }

    void pruefe(const Schritt& s)
    {
        // Only the lists named in the step are checked; other lists may show anything.
        for (const Liste& soll : s.listen) {
            SCOPED_TRACE(soll.name);
            QListWidget* l = list(soll.name);
            ASSERT_NE(l, nullptr);
            QStringList items;
            for (int i = 0; i < l->count(); ++i)
                items << l->item(i)->text();
            QStringList expected;
            for (const char* item : soll.items)
                expected << QString::fromUtf8(item);
            // Both sides are joined with '/' into strings, so a failure prints, for example,
            // "IP20/IP54" against what was found.
            EXPECT_EQ(items.join(u'/').toStdString(), expected.join(u'/').toStdString());
            const auto selected = l->selectedItems();
            // A missing expected selection is turned into an empty string, so "no selection" and a
            // null expectation match.
            EXPECT_EQ(selected.isEmpty() ? std::string() : selected.front()->text().toStdString(),
                      soll.selected ? soll.selected : "");
        }
        if (s.stopp) {
            EXPECT_EQ(QApplication::focusWidget(), list(s.stopp))
                << "focus on "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        }
        for (const auto& [name, text] : s.edits) {
            EXPECT_EQ(edit(name)->text().toStdString(), text) << name;
        }
        if (!s.zeilen.empty())
            pruefeRaster(s.zeilen);
        if (s.summe) {
            EXPECT_EQ(edit("Edit3")->text().toStdString(), s.summe);
        }
        if (s.meldung) {
            // Exactly one message per step. A second message shown in the same step fails here
            // even when the first one matches.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages.front()->request().meldung.toStdString(), s.meldung);
        } else {
            // The streamed text is evaluated only when the expectation fails, so front() is read
            // only when a message is there.
            EXPECT_TRUE(messages.empty()) << messages.front()->request().meldung.toStdString();
        }
        // The user has read the message.
        for (auto& m : messages)
            if (!m->isClosed())
                m->closed();
        // Emptied after each check, so the next step sees only the messages its own action caused.
        messages.clear();
    }

    // The focus moved by Tab (or Shift+Tab) until it is on `target`, as a keyboard user does.
    void tabZu(QWidget* target, bool rueckwaerts)
    {
        std::string weg;
        // At most 30 presses. The objects passed on the way are collected so a failure shows the
        // tab path the focus took.
        for (int i = 0; i < 30 && QApplication::focusWidget() != target; ++i) {
            QWidget* from = QApplication::focusWidget();
            ASSERT_NE(from, nullptr);
            weg += from->objectName().toStdString() + "(" + from->metaObject()->className() + ") ";
            if (rueckwaerts)
                QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(from, Qt::Key_Tab);
        }
        // This assertion returns only from tabZu, so callers must check HasFatalFailure
        // themselves.
        ASSERT_EQ(QApplication::focusWidget(), target) << target->objectName().toStdString() << " via " << weg;
    }

    // The item chosen with one key where the walk put the focus: the first by an arrow while
    // nothing is selected, the last by End.
    void perTasten(const char* name, const QString& text)
    {
        // The focus must already be on the list where the chain stopped; this helper never moves
        // it there.
        QListWidget* l = list(name);
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), l) << name;
        const auto found = l->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        const int row = l->row(found.front());
        // The order of the tests matters. In example B, "1x58 NL" is row 1 of two items and gets
        // End, while "kein" in BlindeinheitListBox is row 0 with nothing selected and gets Down.
        // Home is used only when row 0 is already selected, and a middle item fails.
        if (row == 0 && l->selectedItems().isEmpty())
            QTest::keyClick(l, Qt::Key_Down);
        else if (row == l->count() - 1)
            QTest::keyClick(l, Qt::Key_End);
        else if (row == 0)
            QTest::keyClick(l, Qt::Key_Home);
        else
            FAIL() << "no single key reaches " << text.toStdString();
    }

    // Puts the step's text into the edit, replacing what it held, then leaves the edit the way
    // s.weg says, which is what makes the form check the value.
    void eingeben(const Schritt& s, bool tastatur)
    {
        QLineEdit* e = edit(s.ziel);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->isVisible() && e->isEnabled()) << s.ziel;
        if (tastatur) {
            // Entering by Tab selects the whole text, so the typed value replaces it; the next
            // assertion proves that.
            tabZu(e, s.rueckwaerts); // entered by Tab, its text is selected
            // A fatal failure inside tabZu only returned from tabZu, so this stops typing into an
            // edit that never got the focus.
            if (HasFatalFailure())
                return;
            ASSERT_EQ(e->selectedText(), e->text());
        } else {
            QTest::mouseClick(e, Qt::LeftButton);
            ASSERT_TRUE(e->hasFocus()) << s.ziel;
            // A click only places the cursor, so Ctrl+A selects all before typing, the same as Tab
            // does on the keyboard path.
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        }
        QTest::keyClicks(e, QString::fromUtf8(s.wert));
        switch (s.weg) {
        case Weg::Enter: QTest::keyClick(e, Qt::Key_Return); break;
        case Weg::Tab:
            QTest::keyClick(e, Qt::Key_Tab);
            // Leaving by Tab must actually move the focus away, otherwise the value would never be
            // checked.
            EXPECT_FALSE(e->hasFocus());
            break;
        case Weg::KlickDaneben:
            // Edit3, the total, is the place clicked beside the edit; the click must take the
            // focus from the typed edit.
            QTest::mouseClick(edit("Edit3"), Qt::LeftButton);
            EXPECT_FALSE(e->hasFocus());
            break;
        }
    }

    // Another window of the program, then another application: the band and what the window
    // shows stay as they were, and the focus comes back where the user left it.
    void wegschalten()
    {
        // Snapshot, stage and focus are taken before anything is switched, so both comparisons
        // below use the same baseline.
        const Anzeige vorher = anzeige();
        const int stage = ActPLB->VWndPos;
        QWidget* focus = QApplication::focusWidget();
        // The other window lives only until the function returns; activating it and then the form
        // imitates a switch inside the program.
        QWidget other;
        other.setWindowTitle(QStringLiteral("anderes Fenster"));
        other.show();
        ASSERT_TRUE(activate(&other));
        ASSERT_TRUE(activate(form()));
        EXPECT_EQ(anzeige(), vorher) << "after another window of the program";
        switchApplicationAwayAndBack(form());
        EXPECT_EQ(anzeige(), vorher) << "after another application";
        // VWndPos, the stage of the band, must survive both switches, in addition to what the
        // widgets show.
        EXPECT_EQ(ActPLB->VWndPos, stage);
        EXPECT_EQ(QApplication::focusWidget(), focus);
        // Switching away and back must not bring up a message of its own.
        EXPECT_TRUE(messages.empty());
    }

    // Carries out one step of an example and then checks what the window shows afterwards.
    void schritt(const Schritt& s, bool tastatur)
    {
        switch (s.tat) {
        case Tat::Wahl:
            if (tastatur)
                perTasten(s.ziel, QString::fromUtf8(s.wert));
            else
                click(s.ziel, QString::fromUtf8(s.wert));
            break;
        case Tat::Eingabe: eingeben(s, tastatur); break;
        case Tat::Stufe:
            QTest::mouseClick(widget<QLabel>(s.ziel), Qt::LeftButton);
            EXPECT_EQ(aktuelleStufe(), QString::fromUtf8(s.ziel));
            EXPECT_EQ(edit("Edit2")->isVisible(), std::string_view(s.ziel) == "LABEL_EK");
            break;
        // Returns at once: wegschalten has made its own checks, and the step carries no
        // expectations for pruefe.
        case Tat::Wegschalten: wegschalten(); return;
        }
        // Fatal failures inside perTasten or eingeben returned only from them; checking here keeps
        // pruefe from judging a step that was not done.
        if (HasFatalFailure())
            return;
        pruefe(s);
    }
};

// One run per example, from opening the window through all steps to saving and opening the band
// again.
TEST_P(Durchgang, FromOpeningToTheSavedBand)
{
    const Beispiel& beispiel = GetParam();
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(activate(form()));
    // The start state: the remembered series, I3, the walk stopped at the wiring.
    EXPECT_EQ(widget<QComboBox>("ComboBox1")->currentText(), QStringLiteral("VOMAR 1500"));
    EXPECT_EQ(aktuelleStufe(), QStringLiteral("LABEL_N100"));
    // Only the kind of step is required by the struct. This checks that the wiring list holds two
    // items with none selected, that the protection list is empty, that the focus is on the
    // wiring, that the total is zero and that no message was shown.
    pruefe({.tat = Tat::Wahl,
            .listen = {{"VerdrahtungListBox", {"3x1,5", "5x1,5"}}, {"SchutzartListBox", {}}},
            .stopp = "VerdrahtungListBox",
            .summe = "0,00 €"});

    for (std::size_t i = 0; i < beispiel.schritte.size(); ++i) {
        const Schritt& s = beispiel.schritte[i];
        // Steps are numbered from 1 in the trace. Wegschalten steps have no target and show up as
        // "switch away".
        SCOPED_TRACE("step " + std::to_string(i + 1) + " " + (s.ziel ? s.ziel : "switch away") + " " + (s.wert ? s.wert : ""));
        schritt(s, beispiel.tastatur);
        // Later steps build on the window left by earlier ones, so the walk stops at the first
        // fatal failure.
        if (HasFatalFailure())
            return;
    }
    const Schritt& letzter = beispiel.schritte.back();
    // Taken before saving, so the reopened window is compared against what the user last saw.
    const Anzeige gespeichert = anzeige();

    // "Speichern" stores the band and closes the window; opened again, it shows the same.
    ASSERT_TRUE(saveCloseAndReopen());
    // One tab after reopening, so the stored band comes back as a single band.
    EXPECT_EQ(form()->tabs()->count(), 1);
    EXPECT_EQ(anzeige(), gespeichert);
    // Checks the grid and total of the last step again. For example A meldungBeimOeffnen is null,
    // so no message is allowed; for example B the power-feed reminder is expected.
    pruefe({.tat = Tat::Wahl, .zeilen = letzter.zeilen, .summe = letzter.summe, .meldung = beispiel.meldungBeimOeffnen});
}

// The name generator turns each example's name into the test suffix, giving A_PerMaus and
// B_PerTastatur.
INSTANTIATE_TEST_SUITE_P(Beispiele, Durchgang, ::testing::Values(kBeispielA, kBeispielB),
                         [](const ::testing::TestParamInfo<Beispiel>& p) { return std::string(p.param.name); });

} // namespace

// The choice handlers of the option lists from the series to the end-cap colour: the choice goes
// into the current band, the change marks are set, and the chain moves on.
#include "configurator/optionslisten.h"

#include "core/auswahlmatrix.h"
#include "core/meldungen.h"

#include <initializer_list>

using platform::Recordset;
using platform::Value;

namespace configurator {

using namespace lists;

namespace {

const QString kStandardGrid = QStringLiteral("StringGrid1-1");

// With no entry selected a stage's fields are emptied; true when one of them was filled.
bool emptyFields(std::initializer_list<QString*> fields)
{
    bool filled = false;
    for (QString* f : fields) {
        filled = filled || !f->isEmpty();
        f->clear();
    }
    return filled;
}

} // namespace

void Konfigurator::Option_gewaehlt(const QString& WLBName)
{
    static const std::pair<const char*, void (Konfigurator::*)()> handlers[] = {
        {"Lichtbandart", &Konfigurator::LichtbandartOnSelect},
        {"VerdrahtungListBox", &Konfigurator::VerdrahtungListBoxOnClick},
        {"SchutzartListBox", &Konfigurator::SchutzartListBoxOnClick},
        {"WattageListBox", &Konfigurator::WattageListBoxOnClick},
        {"VorschaltgeraetListBox", &Konfigurator::VorschaltgeraetListBoxOnClick},
        {"GeraetetraegerListBox", &Konfigurator::GeraetetraegerListBoxOnClick},
        {"FarbeTragschieneListBox", &Konfigurator::FarbeTragschieneListBoxOnClick},
        {"AufhaengerListBox", &Konfigurator::AufhaengerListBoxOnClick},
        {"EnddeckelFarbListBox", &Konfigurator::EnddeckelFarbListBoxOnClick},
        {"ReflektorListBox", &Konfigurator::ReflektorListBoxOnClick},
        {"IReflektorListBox", &Konfigurator::IReflektorListBoxOnClick},
        {"RasterListBox", &Konfigurator::RasterListBoxOnClick},
        {"BlindeinheitListBox", &Konfigurator::BlindeinheitListBoxOnClick},
        {"NetzeinspeisteilListBox", &Konfigurator::NetzeinspeisteilListBoxOnClick},
    };
    if (!ActPLB)
        return;
    for (const auto& [name, handler] : handlers) {
        if (WLBName == QLatin1String(name)) {
            (this->*handler)();
            return;
        }
    }
}

void Konfigurator::LichtbandartOnEnter()
{
    if (!ActPLB || WVerarb_Listbox || busy())
        return;
    Init_LichtbandDaten(1);
    Handle_ListBox(QStringLiteral("Lichtbandart"), true);
    ActPLB->VWndPos = 1;
}

void Konfigurator::rememberSeries(const QString& name)
{
    VMerkDaten.VLeuchtenserieID = 0;
    VMerkDaten.VLeuchtenserieIDStr = QStringLiteral("0");
    VMerkDaten.VLeuchtenserieBez.clear();
    VMerkDaten.VLeuchtenserieKurzBez.clear();
    VMerkDaten.VGID = 0;
    VMerkDaten.VGIDStr.clear();
    VMerkDaten.VGName = kStandardGrid;
    const core::SeriesLayout series = core::lookUpSeries(db_, name, kStandardGrid);
    if (!series.found)
        return;
    core::rememberSeriesLayout(series, VMerkDaten);
    VMerkDaten.VLeuchtenserieBez = series.name;
}

void Konfigurator::LichtbandartOnSelect()
{
    rememberSeries(core::trimRightBlanks(kette.ComboBox1.text));
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    // The same series again: the chain selects the band's stored choices.
    if (b.VLBSerie == VMerkDaten.VLeuchtenserieBez)
        VChkItemSelected = true;
    takeRememberedSeries(b);

    if (VMerkDaten.VGName != WTabAnzGName) {
        Init_StringGrid1();
        Neue_Lichtband_Tabelle_definieren();
    }

    ansicht.einheitenMax = 52;
    if (isPruxSeries(VMerkDaten.VLeuchtenserieBez)) {
        ansicht.einheitenMin = 2;
        Del_All_Meldung_Set();
        Meldung02(0, QStringLiteral("Anzahl Netzeinspeisteile berücksichtigen (VOMAR PRUX)"), nullptr, 0, false, true,
                  false);
        // Until the notice is closed no other choice starts.
        Warte_auf_Meldung(core::MessageKind::Meldung02);
        if (!ActPLB)
            return;
    } else {
        ansicht.einheitenMin = 1;
    }
    ActPLB->VWndPos = 1;
    Verarb_Listbox(true);
}

// Stages 2 to 9: the entry's fields through the automatic choice's store, the change marks of
// the stage compared on the field that names the choice.
bool Konfigurator::waehleStufe(int stage, OptionList& list, std::initializer_list<QString*> fields,
                               const QString* marks, bool& changed)
{
    TProjektLichtbandSet& b = *ActPLB;
    b.VWndPos = stage;
    changed = false;
    const QString* entry = list.selected();
    if (!entry) {
        if (emptyFields(fields)) {
            b.VModified = true;
            changed = true;
            if (marks)
                WLBChanged = true;
        }
        return false;
    }
    const QString before = marks ? *marks : QString();
    const bool modified = b.VModified;
    b.VModified = false;
    Uebernimm_Eintrag(stage, *entry);
    changed = b.VModified;
    b.VModified = modified || changed;
    if (marks && *marks != before)
        WLBChanged = true;
    return true;
}

void Konfigurator::VerdrahtungListBoxOnClick()
{
    TProjektLichtbandSet& b = *ActPLB;
    // The selection matrix of the old wiring goes before the new one is compared.
    if (kette.VerdrahtungListBox.selected())
        Del_AuswahlMatrix();
    bool changed = false;
    if (waehleStufe(2, kette.VerdrahtungListBox, {&b.VVDBez, &b.VVDKurzBez, &b.VVDKurzBez2}, nullptr, changed))
        Verarb_Listbox(true);
}

void Konfigurator::SchutzartListBoxOnClick()
{
    TProjektLichtbandSet& b = *ActPLB;
    bool changed = false;
    const bool chosen =
        waehleStufe(3, kette.SchutzartListBox, {&b.VSABez, &b.VSAIDStr, &b.VSAKurzStr}, &b.VSABez, changed);
    WBlindEhtLesen = true;
    if (chosen)
        Verarb_Listbox(true);
}

void Konfigurator::WattageListBoxOnClick()
{
    TProjektLichtbandSet& b = *ActPLB;
    bool changed = false;
    const bool chosen = waehleStufe(4, kette.WattageListBox,
                                    {&b.VWatBez, &b.VWatIDStr, &b.VWatLMP, &b.VWatWatt, &b.VWatKurzStr}, &b.VWatBez, changed);
    WBlindEhtLesen = true;
    if (chosen)
        Verarb_Listbox(true);
}

void Konfigurator::VorschaltgeraetListBoxOnClick()
{
    TProjektLichtbandSet& b = *ActPLB;
    bool changed = false;
    if (waehleStufe(5, kette.VorschaltgeraetListBox, {&b.VVGStr, &b.VVGIDStr, &b.VVGAuspraegBez}, &b.VVGStr, changed))
        Verarb_Listbox(true);
}

void Konfigurator::GeraetetraegerListBoxOnClick()
{
    TProjektLichtbandSet& b = *ActPLB;
    bool changed = false;
    if (waehleStufe(6, kette.GeraetetraegerListBox, {&b.VLBReiheStr}, &b.VLBReiheStr, changed))
        Verarb_Listbox(true);
}

void Konfigurator::FarbeTragschieneListBoxOnClick()
{
    TProjektLichtbandSet& b = *ActPLB;
    bool changed = false;
    if (!waehleStufe(7, kette.FarbeTragschieneListBox, {&b.VFarbTragIDStr, &b.VFarbTragBez, &b.VFarbTragKurzBez},
                     nullptr, changed)) {
        if (b.VFarbTragID != 0) {
            b.VFarbTragID = 0;
            b.VModified = true;
        }
        return;
    }
    // The colour decides some of the lines: they are built again once the band has its article
    // name.
    if (changed && !b.VLBStr.isEmpty()) {
        static const char* const prux[] = {"Geräteträger", "Netzeinspeisteil1", "Geräteabdeckung"};
        static const char* const others[] = {"Tragschiene", "Geräteträger", "Blindeinheiten"};
        const auto& types = isPruxSeries(VMerkDaten.VLeuchtenserieBez) ? prux : others;
        for (const char* type : types)
            Set_PLBSLItem(true, QString::fromUtf8(type), false, false, false, true);
        Update_Tabelle(false);
    }
    Verarb_Listbox(true);
}

void Konfigurator::AufhaengerListBoxOnClick()
{
    TProjektLichtbandSet& b = *ActPLB;
    const QString nameBefore = b.VAufhBez;
    const QString articleBefore = b.VAufhArtIDStr;
    bool changed = false;
    if (!waehleStufe(9, kette.AufhaengerListBox,
                     {&b.VAufhBez, &b.VAufhAFIDStr, &b.VAufhKDIDStr, &b.VAufhArtIDStr, &b.VAufhAFVariantNrStr}, nullptr,
                     changed))
        return;
    // Only the name and the article decide the suspension line; the other key pieces do not.
    if ((b.VAufhBez != nameBefore || b.VAufhArtIDStr != articleBefore) && !b.VLBStr.isEmpty()) {
        Set_PLBSLItem(true, QStringLiteral("Aufhänger"), false, false, false, true);
        Update_Tabelle(false);
    }
    Verarb_Listbox(true);
}

void Konfigurator::EnddeckelFarbListBoxOnClick()
{
    TProjektLichtbandSet& b = *ActPLB;
    b.VWndPos = 10;
    OptionList& list = kette.EnddeckelFarbListBox;
    if (const QString* entry = list.selected()) {
        b.VEnddeckelFarbArrNr = list.itemIndex;
        const QString before = b.VEnddeckelFarbBez;
        store(b, b.VEnddeckelFarbBez, core::trimBlanks(*entry), 60);
        if (b.VEnddeckelFarbBez != before)
            WLBChanged = true;
        // The short name is the key part of a long entry, else the whole entry; it marks nothing.
        const QString& whole = b.VEnddeckelFarbBez;
        b.VEnddeckelFarbKurzBez = (whole.size() > kAnzeigeLaenge ? core::trimRightBlanks(whole.mid(kAnzeigeLaenge)) : whole)
                                      .left(30);
    }
    // The end-cap colour runs the chain even with nothing selected.
    Verarb_Listbox(true);
}

} // namespace configurator

// The choice handlers of the option lists from the series to the end-cap colour: the choice goes
// into the current band, the change marks are set, and the chain moves on.
#include "configurator/optionslisten.h"

#include "core/auswahlmatrix.h"
#include "core/meldungen.h"

using platform::Recordset;
using platform::Value;

namespace configurator {

using namespace lists;

namespace {

const QString kStandardGrid = QStringLiteral("StringGrid1-1");

} // namespace

void Konfigurator::runChoiceHandler(const QString& WLBName)
{
    if (!ActPLB)
        return;
    if (const ChainStage* s = chainStageNamed(WLBName); s && s->choose)
        (this->*s->choose)();
}

void Konfigurator::LichtbandartOnEnter()
{
    if (!ActPLB || WVerarb_Listbox || busy())
        return;
    Init_LichtbandDaten(stageValue(Stage::Series));
    Handle_ListBox(QStringLiteral("Lichtbandart"), true);
    setStage(*ActPLB, Stage::Series);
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
    rememberSeries(core::trimRightBlanks(chain.ComboBox1.text));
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

    view.unitsMax = kMaxUnits;
    const bool prux = isPruxSeries(VMerkDaten.VLeuchtenserieBez);
    view.unitsMin = leastUnits(prux);
    if (prux) {
        Del_All_Meldung_Set();
        Meldung02(0, QStringLiteral("Anzahl Netzeinspeisteile berücksichtigen (VOMAR PRUX)"), nullptr, 0, false, true, false);
        // Until the notice is closed no other choice starts.
        waitForMessage(core::MessageKind::Meldung02);
        if (!ActPLB)
            return;
    }
    setStage(*ActPLB, Stage::Series);
    Verarb_Listbox(true);
}

// Stages 2 to 9: the entry's fields through the automatic choice's store, the change marks of
// the stage compared on the field that names the choice.
bool Konfigurator::chooseAtStage(Stage stage, bool& changed)
{
    TProjektLichtbandSet& b = *ActPLB;
    const ChainStage& s = chainStage(stage);
    setStage(b, stage);
    changed = false;
    const QString* marks = s.marksArticle ? &(b.*s.chosen) : nullptr;
    const QString* entry = (chain.*s.list).selected();
    if (!entry) {
        // With no entry selected the stage's fields are emptied.
        for (QString TProjektLichtbandSet::*field : s.cleared)
            changed = assign(b, b.*field, QString()) || changed;
        if (changed && marks)
            WLBChanged = true;
        return false;
    }
    const QString before = marks ? *marks : QString();
    const bool modified = b.VModified;
    b.VModified = false;
    storeItem(stageValue(stage), *entry);
    changed = b.VModified;
    b.VModified = modified || changed;
    if (marks && *marks != before)
        WLBChanged = true;
    return true;
}

void Konfigurator::VerdrahtungListBoxOnClick()
{
    // The selection matrix of the old wiring goes before the new one is compared.
    if (chain.VerdrahtungListBox.selected())
        Del_AuswahlMatrix();
    bool changed = false;
    if (chooseAtStage(Stage::Wiring, changed))
        Verarb_Listbox(true);
}

void Konfigurator::SchutzartListBoxOnClick()
{
    bool changed = false;
    const bool chosen = chooseAtStage(Stage::ProtectionClass, changed);
    WBlindEhtLesen = true;
    if (chosen)
        Verarb_Listbox(true);
}

void Konfigurator::WattageListBoxOnClick()
{
    bool changed = false;
    const bool chosen = chooseAtStage(Stage::Wattage, changed);
    WBlindEhtLesen = true;
    if (chosen)
        Verarb_Listbox(true);
}

void Konfigurator::VorschaltgeraetListBoxOnClick()
{
    bool changed = false;
    if (chooseAtStage(Stage::Ballast, changed))
        Verarb_Listbox(true);
}

void Konfigurator::GeraetetraegerListBoxOnClick()
{
    bool changed = false;
    if (chooseAtStage(Stage::GearTray, changed))
        Verarb_Listbox(true);
}

void Konfigurator::FarbeTragschieneListBoxOnClick()
{
    TProjektLichtbandSet& b = *ActPLB;
    bool changed = false;
    if (!chooseAtStage(Stage::RailColour, changed)) {
        assign(b, b.VFarbTragID, 0);
        return;
    }
    // The colour decides some of the lines: they are built again once the band has its article
    // name.
    if (changed && !b.VLBStr.isEmpty()) {
        static const char* const prux[] = {"Geräteträger", "Netzeinspeisteil1", "Geräteabdeckung"};
        static const char* const others[] = {"Tragschiene", "Geräteträger", "Blindeinheiten"};
        const auto& types = isPruxSeries(VMerkDaten.VLeuchtenserieBez) ? prux : others;
        for (const char* type : types)
            Set_PLBSLItem({.rebuild = true, .lineType = QString::fromUtf8(type)});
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
    if (!chooseAtStage(Stage::Suspension, changed))
        return;
    // Only the name and the article decide the suspension line; the other key pieces do not.
    if ((b.VAufhBez != nameBefore || b.VAufhArtIDStr != articleBefore) && !b.VLBStr.isEmpty()) {
        Set_PLBSLItem({.rebuild = true, .lineType = QStringLiteral("Aufhänger")});
        Update_Tabelle(false);
    }
    Verarb_Listbox(true);
}

void Konfigurator::EnddeckelFarbListBoxOnClick()
{
    TProjektLichtbandSet& b = *ActPLB;
    setStage(b, Stage::EndCapColour);
    OptionList& list = chain.EnddeckelFarbListBox;
    if (const QString* entry = list.selected()) {
        b.VEnddeckelFarbArrNr = list.itemIndex;
        const QString before = b.VEnddeckelFarbBez;
        store(b, b.VEnddeckelFarbBez, core::trimBlanks(*entry));
        if (b.VEnddeckelFarbBez != before)
            WLBChanged = true;
        // The short name is the key part of a long entry, else the whole entry; it marks nothing.
        const QString& whole = b.VEnddeckelFarbBez;
        b.VEnddeckelFarbKurzBez = (whole.size() > kDisplayLength ? core::trimRightBlanks(whole.mid(kDisplayLength)) : whole)
                                      .left(core::bandTextCapacity(&TProjektLichtbandSet::VEnddeckelFarbKurzBez));
    }
    // The end-cap colour runs the chain even with nothing selected.
    Verarb_Listbox(true);
}

} // namespace configurator

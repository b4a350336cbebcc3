// The option chain of the current band: the walk over its sixteen stages, the reset of later
// stages, the enabling of the lists and the automatic choice of an only item.
#include "configurator/optionslisten.h"

#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/base/numbers.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "core/lbname.h"
#include "core/lichtband.h"
#include "core/masks.h"
#include "core/meldungen.h"
#include "core/preise.h"
#include "platform/locale.h"

#include <optional>

using platform::Value;

namespace configurator {

using namespace lists;

// Copies the global price level, discount and PWID into the band. Used both when a band is defined
// and when its series stage is reset.
void takeCurrentPrices(TProjektLichtbandSet& b)
{
    b.VPAID = VPreise.VPAID;
    b.VPAIDStr = VPreise.VPAIDStr;
    b.VPABez = VPreise.VPABez;
    b.VRabatt = VPreise.VRabatt;
    b.VPWID = VPreise.VPWID;
    b.VPWIDStr = VPreise.VPWIDStr;
}

// The grid name copied here is the one Neue_Lichtband_Tabelle_definieren uses to build the band's
// lines.
void takeRememberedSeries(TProjektLichtbandSet& b)
{
    b.VLSID = VMerkDaten.VLeuchtenserieID;
    b.VLSIDStr = VMerkDaten.VLeuchtenserieIDStr;
    b.VLBSerie = VMerkDaten.VLeuchtenserieBez;
    b.VLBSerieKurz = VMerkDaten.VLeuchtenserieKurzBez;
    b.VGID = VMerkDaten.VGID;
    b.VGIDStr = VMerkDaten.VGIDStr;
    b.VGName = VMerkDaten.VGName;
}

namespace {

// ---- what an item of a stage's list stores in the band

void storeWiring(Konfigurator&, TProjektLichtbandSet& b, const QString& item)
{
    store(b, b.VVDBez, wiringText(item));
    // A key "A|B" gives VVDKurzBez2 "A" and VVDKurzBez "B". A key with no bar goes whole into
    // VVDKurzBez and leaves VVDKurzBez2 empty.
    const auto [before, after] = splitAtBar(core::trimBlanks(keyPart(item)));
    store(b, b.VVDKurzBez2, after ? core::trimRightBlanks(before) : QString());
    store(b, b.VVDKurzBez, after ? *after : before);
}

void storeProtectionClass(Konfigurator& k, TProjektLichtbandSet& b, const QString& item)
{
    store(b, b.VSABez, core::trimRightBlanks(displayPart(item)));
    // A key "7|IP20" gives VSAIDStr "7" and VSAKurzStr "IP20". With no bar the short text is
    // empty.
    const auto [id, rest] = splitAtBar(core::trimRightBlanks(keyPart(item)));
    store(b, b.VSAIDStr, core::trimRightBlanks(id));
    store(b, b.VSAKurzStr, core::trimRightBlanks(rest ? splitAtBar(*rest).first : QString()));
    // The title of the protection class; not a choice, so no change mark.
    b.VSABezTitel.clear();
    // The lookup runs only when the key is a key text, so toLongLong never sees free text. When
    // there is no active row, the title stays empty.
    if (core::isKeyText(b.VSAIDStr)) {
        platform::Recordset rs =
            core::openShown(k.db(), QStringLiteral("SELECT * FROM TSchutzarten WHERE (SAID=?) AND (SAAktKZ=-1)"),
                            {Value(b.VSAIDStr.trimmed().toLongLong())});
        if (RMoveFirst(rs))
            b.VSABezTitel = core::fieldText(rs, QStringLiteral("SABez"), 50);
    }
}

void storeWattage(Konfigurator&, TProjektLichtbandSet& b, const QString& item)
{
    store(b, b.VWatBez, core::trimRightBlanks(displayPart(item)));
    QString rest = core::trimBlanks(keyPart(item));
    // The first three bar-separated pieces go into ID, LMP and Watt in that order, and what
    // remains goes into VWatKurzStr. "12|800|36|T8" gives 12, 800, 36 and T8. Once a split finds
    // no bar, the rest stays unchanged, so "12" leaves ID, LMP and Watt empty and puts "12" into
    // VWatKurzStr.
    QString* fields[] = {&b.VWatIDStr, &b.VWatLMP, &b.VWatWatt};
    for (int i = 0; i < 3; ++i) {
        const auto [before, after] = splitAtBar(rest);
        store(b, *fields[i], after ? core::trimBlanks(before) : QString());
        if (after)
            rest = *after;
    }
    store(b, b.VWatKurzStr, core::trimBlanks(rest));
}

void storeBallast(Konfigurator&, TProjektLichtbandSet& b, const QString& item)
{
    store(b, b.VVGStr, core::trimBlanks(displayPart(item)));
    // The ID is stored untrimmed. Without a bar, VVGAuspraegBez is empty.
    const auto [id, rest] = splitAtBar(keyPart(item));
    store(b, b.VVGIDStr, id);
    store(b, b.VVGAuspraegBez, rest.value_or(QString()));
}

void storeGearTray(Konfigurator&, TProjektLichtbandSet& b, const QString& item)
{
    store(b, b.VLBReiheStr, core::trimBlanks(keyPart(item)));
}

void storeRailColour(Konfigurator&, TProjektLichtbandSet& b, const QString& item)
{
    store(b, b.VFarbTragBez, core::trimRightBlanks(displayPart(item)));
    const auto [number, code] = splitAtBar(core::trimBlanks(keyPart(item)));
    bool ok = false;
    // A number part that is not a whole number gives ID 0, and the text form is then "0".
    int id = core::trimBlanks(number).toInt(&ok);
    if (!ok)
        id = 0;
    assign(b, b.VFarbTragID, id);
    assign(b, b.VFarbTragIDStr, QString::number(id));
    store(b, b.VFarbTragKurzBez, code ? core::trimRightBlanks(*code) : QString());
}

void storeSuspension(Konfigurator&, TProjektLichtbandSet& b, const QString& item)
{
    store(b, b.VAufhBez, core::trimRightBlanks(displayPart(item)));
    std::optional<QString> rest = core::trimBlanks(keyPart(item));
    // The first three fields take successive bar-separated pieces, and the fourth takes whatever
    // is left. Once no bar is found, the rest becomes empty, so "1|2" gives AFID "1", KDID "2" and
    // empty ArtID and variant.
    QString* fields[] = {&b.VAufhAFIDStr, &b.VAufhKDIDStr, &b.VAufhArtIDStr, &b.VAufhAFVariantNrStr};
    for (int i = 0; i < 4; ++i) {
        QString piece;
        if (rest) {
            if (i == 3) {
                piece = *rest; // the last one takes what remains
                rest.reset();
            } else {
                auto [before, after] = splitAtBar(*rest);
                piece = before;
                rest = after;
            }
        }
        store(b, *fields[i], core::trimBlanks(piece));
    }
}

void storePowerFeed(Konfigurator&, TProjektLichtbandSet& b, const QString& item)
{
    store(b, b.VNESTStr, core::trimRightBlanks(displayPart(item)));
}

// ---- what emptying a stage resets

void resetSeries(Konfigurator&, TProjektLichtbandSet& b)
{
    // Marks the band, takes the remembered series and the current prices again, and drops the
    // customer key and fields. The field count comes from the named definition setting; a missing
    // setting or a value that is not a number gives 0.
    b.VModified = true;
    takeRememberedSeries(b);
    b.VKDIDStr.clear();
    b.VFeldID = 0;
    b.VFeldIDStr.clear();
    b.VAnzFelder = 0;
    TDefinitionSet setting;
    if (Get_DefinitionSetWertByBez(QStringLiteral("Maximale anzahl Felder in TLichtbandFelder"), setting)) {
        bool ok = false;
        const int n = core::trimBlanks(setting.WDWert).toInt(&ok);
        b.VAnzFelder = ok ? n : 0;
    }
    b.VFelder.fill(QString());
    b.VFeldTrennzeichen.fill(QString());
    b.VAbschlag = true;
    takeCurrentPrices(b);
    b.VGesamtSumme = platform::Currency();
}

void resetWiring(Konfigurator&, TProjektLichtbandSet& b)
{
    b.VVDBez.clear();
    b.VVDKurzBez.clear();
    b.VVDKurzBez2.clear();
}

void resetProtectionClass(Konfigurator&, TProjektLichtbandSet& b)
{
    b.VSAIDStr.clear();
    b.VSABez.clear();
    b.VSABezTitel.clear();
    b.VSAKurzStr.clear();
}

void resetWattage(Konfigurator&, TProjektLichtbandSet& b)
{
    b.VWatIDStr.clear();
    b.VWatBez.clear();
    b.VWatLMP.clear();
    b.VWatWatt.clear();
    b.VWatKurzStr.clear();
}

void resetBallast(Konfigurator&, TProjektLichtbandSet& b)
{
    b.VVGIDStr.clear();
    b.VVGStr.clear();
    b.VVGAuspraegBez.clear();
}

void resetGearTray(Konfigurator&, TProjektLichtbandSet& b)
{
    b.VLBReiheStr.clear();
}

void resetRailColour(Konfigurator&, TProjektLichtbandSet& b)
{
    b.VFarbTragID = 0;
    b.VFarbTragIDStr.clear();
    b.VFarbTragBez.clear();
    b.VFarbTragKurzBez.clear();
    // Rail colour, suspension and end-cap colour reset their position to -1, while the parts and
    // the power feed reset theirs to 0.
    b.VFarbTragArrNr = -1;
}

void resetSuspension(Konfigurator&, TProjektLichtbandSet& b)
{
    b.VAufhAFIDStr.clear();
    b.VAufhKDIDStr.clear();
    b.VAufhArtIDStr.clear();
    b.VAufhAFVariantNrStr.clear();
    b.VAufhBez.clear();
    b.VAufhArrNr = -1;
}

void resetEndCapColour(Konfigurator&, TProjektLichtbandSet& b)
{
    b.VEnddeckelFarbBez.clear();
    b.VEnddeckelFarbKurzBez.clear();
    b.VEnddeckelFarbArrNr = -1;
}

// The reflector, inner reflector or louvre: its text, colour and remembered position.
template <Stage part> void resetPart(Konfigurator& k, TProjektLichtbandSet& b)
{
    // partOf yields references to the list, the part and its stored position. Setting the position
    // to 0 is what makes Handle_ListBox empty the inner-reflector and louvre lists.
    auto [list, p, arrNr] = partOf(k.chain, b, part);
    p.text.clear();
    p.clearColour();
    arrNr = 0;
}

void resetBlindUnit(Konfigurator&, TProjektLichtbandSet& b)
{
    b.VBlindEhtStr.clear();
    b.VBlindEht_mit_Reflektor = false;
    // Emptying VLBStr makes the next structure text computed by Ermittle_Lichtbanddaten differ, so
    // WLBChanged is set and the article is looked up again.
    b.VLBStr.clear();
    // The article block goes unmarked; the customer key stays with the band.
    core::clearBandArticle(b);
}

void resetPowerFeed(Konfigurator&, TProjektLichtbandSet& b)
{
    b.VNESTStr.clear();
    b.VNESTArtID = 0;
    b.VNESTArtIDStr.clear();
    b.VNESTArrNr = 0;
    b.VNESTArtLaenge = 0;
}

void resetDefinition(Konfigurator& k, TProjektLichtbandSet& b)
{
    b.VLBLaenge = 0;
    b.VAnzLB = 1;
    b.VMaxLBLaenge = 0;
    b.VMaxLBEinheiten = 0;
    b.VMeldungMaxLBEinheiten = false;
    b.VEinheiten = defaultUnits();
    b.VBlindeinheiten = 0;
    // Shows the reset values without setting the spin limits.
    k.showDefinitionValues(false);
}

using K = Konfigurator;
using L = ChainView;
using B = TProjektLichtbandSet;

} // namespace

// Verarb_Listbox and chainStage use a 1-based position as an index into this table, while
// Init_LichtbandDaten compares stageValue. The entry order must therefore match the stage values,
// with the Gap entry holding its place. Series and inner reflector give a control name that
// differs from their stage name.
const std::vector<ChainStage>& lists::chainStages()
{
    // Built once on the first call. The pointers handed out by chainStage and chainStageNamed stay
    // valid from then on.
    static const std::vector<ChainStage> stages = {
        {.stage = Stage::Series,
         .walk = Walk::Series,
         .name = "Lichtbandart",
         .list = &L::ComboBox1,
         .control = "ComboBox1",
         .choose = &K::LichtbandartOnSelect,
         .read = [](K& k) { k.Lese_Leuchtenserien(); },
         .reset = resetSeries},
        {.stage = Stage::Wiring,
         .walk = Walk::Choice,
         .name = "VerdrahtungListBox",
         .list = &L::VerdrahtungListBox,
         .choose = &K::VerdrahtungListBoxOnClick,
         .read = [](K& k) { k.Lese_Verdrahtung(); },
         .store = storeWiring,
         .reset = resetWiring,
         .chosen = &B::VVDBez,
         .cleared = {&B::VVDBez, &B::VVDKurzBez, &B::VVDKurzBez2}},
        {.stage = Stage::ProtectionClass,
         .walk = Walk::Choice,
         .name = "SchutzartListBox",
         .list = &L::SchutzartListBox,
         .choose = &K::SchutzartListBoxOnClick,
         .read = [](K& k) { k.Lese_Schutzarten(); },
         .store = storeProtectionClass,
         .reset = resetProtectionClass,
         .chosen = &B::VSABez,
         .emptiedOnEntry = true,
         .cleared = {&B::VSABez, &B::VSAIDStr, &B::VSAKurzStr},
         .marksArticle = true},
        {.stage = Stage::Wattage,
         .walk = Walk::Choice,
         .name = "WattageListBox",
         .list = &L::WattageListBox,
         .choose = &K::WattageListBoxOnClick,
         .read = [](K& k) { k.Lese_Wattage(); },
         .store = storeWattage,
         .reset = resetWattage,
         .chosen = &B::VWatBez,
         .emptiedOnEntry = true,
         .cleared = {&B::VWatBez, &B::VWatIDStr, &B::VWatLMP, &B::VWatWatt, &B::VWatKurzStr},
         .marksArticle = true},
        {.stage = Stage::Ballast,
         .walk = Walk::Choice,
         .name = "VorschaltgeraetListBox",
         .list = &L::VorschaltgeraetListBox,
         .choose = &K::VorschaltgeraetListBoxOnClick,
         .read = [](K& k) { k.Lese_Vorschaltgeraet(); },
         .store = storeBallast,
         .reset = resetBallast,
         .chosen = &B::VVGStr,
         .emptiedOnEntry = true,
         .cleared = {&B::VVGStr, &B::VVGIDStr, &B::VVGAuspraegBez},
         .marksArticle = true},
        {.stage = Stage::GearTray,
         .walk = Walk::Choice,
         .name = "GeraetetraegerListBox",
         .list = &L::GeraetetraegerListBox,
         .choose = &K::GeraetetraegerListBoxOnClick,
         .read = [](K& k) { k.Lese_Geraetetraeger(); },
         .store = storeGearTray,
         .reset = resetGearTray,
         .chosen = &B::VLBReiheStr,
         .emptiedOnEntry = true,
         .cleared = {&B::VLBReiheStr},
         .marksArticle = true},
        {.stage = Stage::RailColour,
         .walk = Walk::Choice,
         .name = "FarbeTragschieneListBox",
         .list = &L::FarbeTragschieneListBox,
         .choose = &K::FarbeTragschieneListBoxOnClick,
         .read = [](K& k) { k.Lese_FarbeTragschiene(); },
         .store = storeRailColour,
         .reset = resetRailColour,
         .chosen = &B::VFarbTragBez,
         .cleared = {&B::VFarbTragIDStr, &B::VFarbTragBez, &B::VFarbTragKurzBez}},
        {.stage = Stage::Gap, .walk = Walk::Gap},
        {.stage = Stage::Suspension,
         .walk = Walk::Choice,
         .name = "AufhaengerListBox",
         .list = &L::AufhaengerListBox,
         .choose = &K::AufhaengerListBoxOnClick,
         .read = [](K& k) { k.Lese_Aufhaenger(); },
         .store = storeSuspension,
         .reset = resetSuspension,
         .chosen = &B::VAufhBez,
         .cleared = {&B::VAufhBez, &B::VAufhAFIDStr, &B::VAufhKDIDStr, &B::VAufhArtIDStr, &B::VAufhAFVariantNrStr}},
        {.stage = Stage::EndCapColour,
         .walk = Walk::StoredOnly,
         .name = "EnddeckelFarbListBox",
         .list = &L::EnddeckelFarbListBox,
         .choose = &K::EnddeckelFarbListBoxOnClick,
         .read = [](K& k) { k.Lese_EnddeckelFarb(); },
         .reset = resetEndCapColour,
         .chosen = &B::VEnddeckelFarbKurzBez},
        {.stage = Stage::Reflector,
         .walk = Walk::Part,
         .name = "ReflektorListBox",
         .list = &L::ReflektorListBox,
         .choose = &K::ReflektorListBoxOnClick,
         .read = [](K& k) { k.Lese_Reflektor(false); },
         .reset = resetPart<Stage::Reflector>,
         .image = 1},
        {.stage = Stage::InnerReflector,
         .walk = Walk::Part,
         .name = "IReflektorListBox",
         .list = &L::IReflektorListbox,
         .control = "IReflektorListbox",
         .choose = &K::IReflektorListBoxOnClick,
         .read = [](K& k) { k.Lese_IReflektor(false); },
         .reset = resetPart<Stage::InnerReflector>,
         .image = 2},
        {.stage = Stage::Louvre,
         .walk = Walk::Part,
         .name = "RasterListBox",
         .list = &L::RasterListBox,
         .choose = &K::RasterListBoxOnClick,
         .read = [](K& k) { k.Lese_Raster(false); },
         .reset = resetPart<Stage::Louvre>,
         .image = 3},
        {.stage = Stage::BlindUnit,
         .walk = Walk::BlindUnit,
         .name = "BlindeinheitListBox",
         .list = &L::BlindeinheitListBox,
         .choose = &K::BlindeinheitListBoxOnClick,
         .read = [](K& k) { k.Lese_Blindeinheiten(); },
         .reset = resetBlindUnit},
        {.stage = Stage::PowerFeed,
         .walk = Walk::PowerFeed,
         .name = "NetzeinspeisteilListBox",
         .list = &L::NetzeinspeisteilListBox,
         .choose = &K::NetzeinspeisteilListBoxOnClick,
         .read = [](K& k) { k.Lese_Netzeinspeisteil(); },
         .store = storePowerFeed,
         .reset = resetPowerFeed,
         .chosen = &B::VNESTStr},
        {.stage = Stage::Definition,
         .walk = Walk::Definition,
         .name = "Lichtbanddefinition",
         .read = [](K& k) { k.Lese_Lichtbanddefinition(); },
         .reset = resetDefinition},
    };
    return stages;
}

const ChainStage* lists::chainStage(int stage)
{
    const auto& stages = chainStages();
    // Positions 1 to 16 map to entries. Anything else yields null, and Verarb_Listbox ends its
    // walk on null.
    if (stage < 1 || stage > int(stages.size()))
        return nullptr;
    return &stages[std::size_t(stage - 1)];
}

const ChainStage* lists::chainStageNamed(const QString& name)
{
    // The Gap entry has no name and is never matched. The first entry with an equal name wins.
    for (const ChainStage& s : chainStages()) {
        if (s.name && name == QLatin1String(s.name))
            return &s;
    }
    return nullptr;
}

ChainView::ChainView()
{
    // Each list's control name comes from the table, using the stage name when no control is
    // given. The Gap and Definition entries have no list and are skipped.
    for (const ChainStage& s : chainStages()) {
        if (s.list)
            (this->*s.list).control = QString::fromLatin1(s.control ? s.control : s.name);
    }
    const std::pair<DefinitionEdit ChainView::*, const char*> edits[] = {
        {&ChainView::AnzLBEdit, "AnzLBEdit"},
        {&ChainView::LaengeEinheitenEdit, "LaengeEinheitenEdit"},
        {&ChainView::TragschienenEinheitenEdit, "TragschienenEinheitenEdit"},
        {&ChainView::MaxLangLBEdit, "MaxLangLBEdit"},
        {&ChainView::AnzEinheitenEdit, "AnzEinheitenEdit"},
        {&ChainView::BlindeinheitenEdit, "BlindeinheitenEdit"},
    };
    for (const auto& [edit, name] : edits)
        (this->*edit).control = QString::fromLatin1(name);
}

// Enables this list and settles the lists after it, then clears VItemSelected so the read can
// report whether a selection was found. The name must be one that chain.byName knows, since its
// result is dereferenced.
OptionList& Konfigurator::startList(const QString& WLBName, bool empty)
{
    Handle_ListBox(WLBName, true);
    VItemSelected = false;
    OptionList& list = *chain.byName(WLBName);
    if (empty)
        list.clear();
    return list;
}

void Konfigurator::storeItem(int stage, const QString& item)
{
    const ChainStage* s = chainStage(stage);
    // Does nothing with no band, an unknown stage, or a stage without a store function, which
    // covers series, gap, end-cap colour, the three parts, blind unit and definition.
    if (ActPLB && s && s->store)
        s->store(*this, *ActPLB, item);
}

void Konfigurator::showDefinitionValues(bool withLimits)
{
    if (!ActPLB)
        return;
    const TProjektLichtbandSet& b = *ActPLB;
    chain.AnzLBEdit.text = QString::number(b.VAnzLB);
    chain.AnzEinheitenEdit.text = QString::number(b.VEinheiten);
    chain.BlindeinheitenEdit.text = QString::number(b.VBlindeinheiten);
    // Only with limits are the spin ranges reset: the unit minimum comes from the band, and the
    // blind-unit minimum becomes 1 when the band needs a blind unit.
    if (withLimits) {
        view.unitsMin = leastUnitsOf(b);
        view.unitsMax = kMaxUnits;
        view.blindUnitsMin = core::needsBlindUnit(b) ? 1 : 0;
    }
    chain.MaxLangLBEdit.text = platform::formatFixed(b.VMaxLBLaenge, 2);
    chain.TragschienenEinheitenEdit.text = QString::number(core::railUnits(b));
    chain.LaengeEinheitenEdit.text = metres(b.VLBLaenge);
}

void Konfigurator::Init_LichtbandDaten(int Position)
{
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    // The table is cleared only when the reset starts at or before the inner reflector. Later
    // resets keep it.
    if (Position <= stageValue(Stage::InnerReflector))
        Clr_Tabelle_und_Daten();
    // Resets every stage at or after Position. Starting at the wattage stage resets wattage
    // through definition and keeps series, wiring and protection class. The Gap entry has no
    // reset.
    for (const ChainStage& s : chainStages()) {
        if (stageValue(s.stage) >= Position && s.reset)
            s.reset(*this, b);
    }
}

void Konfigurator::Handle_ListBox(const QString& WLBName, bool WActivate)
{
    int found = -1;
    if (!Get_LBNameItemArr(WLBName, found) || !ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    auto enableOrEmpty = [](OptionList& l, bool enable) {
        if (!enable)
            l.clear();
        l.enabled = enable;
    };
    // Visits the named list and every later one in ListBoxName order. Only the named list counts
    // as opened, and only when WActivate is set.
    for (int i = found; i <= MaxLBNameNr; ++i) {
        const ChainStage* s = chainStageNamed(ListBoxName[std::size_t(i)]);
        if (!s)
            continue;
        const bool opened = i == found && WActivate;
        switch (s->stage) {
        case Stage::Reflector: {
            // Reflector, inner reflector, louvre and blind-unit lists are enabled or emptied
            // together. They stay enabled with a reflector position or a blind unit stored.
            const bool enable = opened || b.VRefArrNr != 0 || !b.VBlindEhtStr.isEmpty();
            for (OptionList* l :
                 {&chain.ReflektorListBox, &chain.IReflektorListbox, &chain.RasterListBox, &chain.BlindeinheitListBox})
                enableOrEmpty(*l, enable);
            if (!enable) {
                // When disabled, the blind-unit list is read again on the next walk, and all three
                // pictures show the none word.
                WBlindEhtLesen = true;
                for (int image = 1; image <= 3; ++image)
                    showOptionPicture(VMerkDaten.DKein, image);
            }
            break;
        }
        case Stage::InnerReflector:
        case Stage::Louvre: {
            const auto [list, p, arrNr] = partOf(chain, b, s->stage);
            // Visiting these names does not change enabling, which the reflector case already set.
            // A list is emptied only when no position is stored.
            if (arrNr == 0)
                list.clear();
            break;
        }
        case Stage::Definition: setDefinitionEdits(opened); break;
        default:
            // A list with a stored choice stays enabled; some are emptied all the same.
            if (s->chosen) {
                OptionList& l = chain.*s->list;
                const bool enable = opened || !(b.*s->chosen).isEmpty();
                // The stages flagged emptiedOnEntry (protection class, wattage, ballast and gear
                // tray) lose their items even when they stay enabled.
                if (s->emptiedOnEntry)
                    l.clear();
                enableOrEmpty(l, enable);
            }
            break;
        }
    }
}

// Expects ActPLB to be set, which Handle_ListBox checks before calling. The edits are enabled when
// opened, when any definition value differs from its default, or when a blind unit is chosen.
// Otherwise all six edits and the three spinners are disabled.
void Konfigurator::setDefinitionEdits(bool opened)
{
    const TProjektLichtbandSet& b = *ActPLB;
    const bool withMaximum = b.VMaxLBLaenge != 0;
    const bool enable = opened || b.VAnzLB != 1 || b.VEinheiten != defaultUnits() || b.VBlindeinheiten != 0 || withMaximum
                        || !b.VBlindEhtStr.isEmpty();
    ChainView& k = chain;
    auto set = [](DefinitionEdit& e, bool enabled, EditColour colour, bool bold) {
        e.enabled = enabled;
        e.colour = colour;
        e.bold = bold;
    };
    if (!enable) {
        for (DefinitionEdit* e : {&k.AnzLBEdit, &k.LaengeEinheitenEdit, &k.TragschienenEinheitenEdit, &k.MaxLangLBEdit,
                                  &k.AnzEinheitenEdit, &k.BlindeinheitenEdit})
            e->enabled = false, e->colour = EditColour::GreyText;
        k.AnzEinheitenEdit.bold = false;
        k.BlindeinheitenEdit.bold = false;
        k.UpDown1.enabled = k.EinheitenC.enabled = k.BlindeinheitenUpDown.enabled = false;
        return;
    }
    set(k.AnzLBEdit, true, EditColour::Window, k.AnzLBEdit.bold);
    k.UpDown1.enabled = true;
    // Length and rail-unit edits are always read-only. They turn yellow once a maximum length is
    // set, as do the editable unit edits.
    const EditColour shown = withMaximum ? EditColour::Yellow : EditColour::InactiveCaptionText;
    set(k.LaengeEinheitenEdit, false, shown, k.LaengeEinheitenEdit.bold);
    set(k.TragschienenEinheitenEdit, false, shown, k.TragschienenEinheitenEdit.bold);
    set(k.MaxLangLBEdit, true, EditColour::Window, k.MaxLangLBEdit.bold);
    set(k.AnzEinheitenEdit, true, withMaximum ? EditColour::Yellow : EditColour::Window, withMaximum);
    k.EinheitenC.enabled = true;
    // An empty blind unit is not the none word.
    const bool noneBlindUnit =
        !b.VBlindEhtStr.isEmpty() && Grossbuchstaben(b.VBlindEhtStr) == Grossbuchstaben(VMerkDaten.DKein);
    // Blind units can be edited only when the blind unit is not the none word and the article's
    // VArtKBEE flag is not set. A Prux series also needs a reflector text that is not the none
    // word.
    bool blindUnits = !noneBlindUnit && !b.VArtKBEE;
    if (isPruxSeries(VMerkDaten.VLeuchtenserieBez))
        blindUnits = blindUnits && !b.VRefStr.isEmpty() && !isNoneWord(b.VRefStr);
    if (blindUnits)
        set(k.BlindeinheitenEdit, true, withMaximum ? EditColour::Yellow : EditColour::Window, withMaximum);
    else
        set(k.BlindeinheitenEdit, false, EditColour::GreyText, false);
    k.BlindeinheitenUpDown.enabled = blindUnits;
}

void Konfigurator::showOptionPicture(const QString& text, int image)
{
    // The picture text is kept only for images 1 to 3. Verarb_Bilder does its own range check.
    if (image >= 1 && image <= 3)
        chain.pictures[image - 1] = text;
    Verarb_Bilder(text, image);
}

void Konfigurator::clickListItem(const QString& control, int index)
{
    OptionList* l = chain.byName(control);
    // A choice never starts while a walk or a save runs or a message is waited for; the list
    // keeps its selection, so that the window shows what the band holds.
    if (!l || !l->enabled || WVerarb_Listbox || busy())
        return;
    // An index outside the list clears the selection, but the stage's handler still runs.
    l->itemIndex = (index >= 0 && index < l->count()) ? index : -1;
    if (l == &chain.ComboBox1 && l->itemIndex >= 0)
        l->text = l->items[std::size_t(l->itemIndex)];
    for (const ChainStage& s : chainStages()) {
        // The handler is found by matching the list object against the stage table and is run
        // under the stage name, not the control name.
        if (s.list && &(chain.*s.list) == l) {
            runChoiceHandler(QString::fromLatin1(s.name));
            return;
        }
    }
}

bool Konfigurator::waitForMessage(core::MessageKind kind)
{
    // A second wait while one is running returns false at once. The Clear guard resets the flag on
    // every exit, including an exception.
    if (WWartetAufMeldung)
        return false;
    WWartetAufMeldung = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{WWartetAufMeldung};
    return core::waitForMessageEnd(kind);
}

// Walks the stages from the one after the band's current position. Each case either breaks to move
// on or returns to stop with focus on a list that awaits the user. With WFortsetzen, stages that
// already hold a selection are passed and lists with a single item are chosen automatically.
// Re-entry during a walk or a message wait is refused.
void Konfigurator::Verarb_Listbox(bool WFortsetzen)
{
    if (WVerarb_Listbox || WWartetAufMeldung || !ActPLB)
        return;
    WVerarb_Listbox = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{WVerarb_Listbox};

    TProjektLichtbandSet& b = *ActPLB;
    // The position then points past the stage just chosen, so Init_LichtbandDaten keeps that stage
    // and resets every later one.
    ++b.VWndPos;
    // Outside re-selection, a choice before the rail colour empties every stage after it.
    if (stageOf(b) >= Stage::Series && stageOf(b) <= Stage::RailColour && !VChkItemSelected)
        Init_LichtbandDaten(b.VWndPos);

    for (;;) {
        const ChainStage* s = chainStage(b.VWndPos);
        if (!s)
            return; // no stage, or a click into a band-definition edit
        switch (s->walk) {
        case Walk::Series:
            // The discount panel shows the band's values (no handler runs for them). The percent
            // keeps its decimals: a rounded text would become the band's percent when the user
            // leaves the edit.
            showPriceControls();
            s->read(*this);
            // The grid is set up again only when the remembered grid name differs from the one the
            // table was built for.
            if (VMerkDaten.VGName != WTabAnzGName)
                Init_StringGrid1();
            Update_Tabelle(true);
            showDefinitionValues(true);
            if (b.VVDBez.isEmpty())
                chain.focus = chain.VerdrahtungListBox.control;
            break;
        case Walk::Choice: {
            OptionList& list = chain.*s->list;
            s->read(*this);
            // Without WFortsetzen, a choice stage always stops the walk, even with a selection.
            if (WFortsetzen && VItemSelected)
                break;
            VChkItemSelected = false;
            // A single item is selected and stored, and the walk goes on. Otherwise the walk stops
            // here.
            if (WFortsetzen && list.count() == 1) {
                list.itemIndex = 0;
                storeItem(b.VWndPos, list.items.front());
                break;
            }
            chain.focus = list.control;
            return;
        }
        // The gap stage has no list and never stops the walk.
        case Walk::Gap: break;
        // Nothing is chosen automatically here. The walk stops unless it continues over a
        // selection.
        case Walk::StoredOnly:
            s->read(*this);
            if (WFortsetzen && VItemSelected)
                break;
            chain.focus = (chain.*s->list).control;
            return;
        case Walk::Part: {
            // A part stage never stops the walk: after the read it always moves on.
            auto [list, p, arrNr] = partOf(chain, b, s->stage);
            s->read(*this);
            if (WFortsetzen && VItemSelected) {
                showOptionPicture(p.text.isEmpty() ? VMerkDaten.DKein : p.text, s->image);
                break;
            }
            VChkItemSelected = false;
            if (list.count() == 1) {
                // The only item is the none word: the part is taken out.
                list.itemIndex = 0;
                // The band is marked unless it already held the none word and no colour.
                if (!isNoneWord(p.text))
                    b.VModified = true;
                p.text.clear();
                p.clearColour(b);
                showOptionPicture(VMerkDaten.DKein, s->image);
                // With no reflector, the positions of the inner reflector and louvre are cleared
                // as well.
                if (s->stage == Stage::Reflector)
                    b.VRefArrNr = b.VIRefArrNr = b.VRastArrNr = 0;
            }
            break;
        }
        case Walk::BlindUnit:
            // The list is read only when Handle_ListBox has asked for it. Otherwise the existing
            // items stay.
            if (WBlindEhtLesen) {
                s->read(*this);
                WBlindEhtLesen = false;
            }
            if (WLBChanged && !b.VBlindEhtStr.isEmpty()) {
                // False here means the quantity refresh tied to WHandle is not asked for. The
                // article is looked up only when the structure changed and a blind unit is chosen.
                bool handle = false;
                Ermittle_Lichtbanddaten(handle);
            }
            if (WFortsetzen && VItemSelected)
                break;
            chain.focus = (chain.*s->list).control;
            VChkItemSelected = false;
            return;
        case Walk::PowerFeed: {
            if (isPruxSeries(VMerkDaten.VLeuchtenserieBez))
                break; // this series has no power-feed list
            s->read(*this);
            if (WFortsetzen && VItemSelected)
                break;
            VChkItemSelected = false;
            OptionList& list = chain.*s->list;
            // The power-feed stage never stops the walk. A single item is stored when continuing,
            // and otherwise the walk passes on without a choice.
            if (WFortsetzen && list.count() == 1) {
                list.itemIndex = 0;
                storeItem(b.VWndPos, list.items.front());
            }
            break;
        }
        // The definition stage always ends the walk.
        case Walk::Definition:
            s->read(*this);
            VChkItemSelected = false;
            return;
        }
        // Reached after every break, moving the band to the next stage.
        ++b.VWndPos;
    }
}

} // namespace configurator

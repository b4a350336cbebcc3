// The option chain of the current band: the walk over its sixteen stages, the reset of later
// stages, the enabling of the lists and the automatic choice of an only item.
#include "configurator/optionslisten.h"

#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/base/numbers.h"
#include "core/base/strings.h"
#include "core/base/database.h"
#include "core/base/record_fields.h"
#include "core/lbname.h"
#include "core/masks.h"
#include "core/meldungen.h"
#include "core/preise.h"
#include "platform/locale.h"

#include <optional>

using platform::Value;

namespace configurator {

using namespace lists;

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

OptionList& Konfigurator::startList(const QString& WLBName, bool empty)
{
    Handle_ListBox(WLBName, true);
    VItemSelected = false;
    OptionList& list = *kette.byName(WLBName);
    if (empty)
        list.clear();
    return list;
}

void Konfigurator::Uebernimm_Eintrag(int stage, const QString& item)
{
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    const QString display = displayPart(item);
    const QString key = keyPart(item);
    switch (stage) {
    case 2: {
        store(b, b.VVDBez, wiringText(item), 50);
        const auto [before, after] = splitAtBar(core::trimBlanks(key));
        store(b, b.VVDKurzBez2, after ? core::trimRightBlanks(before) : QString(), 20);
        store(b, b.VVDKurzBez, after ? *after : before, 20);
        break;
    }
    case 3: {
        store(b, b.VSABez, core::trimRightBlanks(display), 50);
        const auto [id, rest] = splitAtBar(core::trimRightBlanks(key));
        store(b, b.VSAIDStr, core::trimRightBlanks(id), 11);
        store(b, b.VSAKurzStr, core::trimRightBlanks(rest ? splitAtBar(*rest).first : QString()), 20);
        // The title of the protection class; not a choice, so no change mark.
        b.VSABezTitel.clear();
        if (core::isKeyText(b.VSAIDStr)) {
            platform::Recordset rs = open(QStringLiteral("SELECT * FROM TSchutzarten WHERE (SAID=?) AND (SAAktKZ=-1)"),
                                          {Value(b.VSAIDStr.trimmed().toLongLong())});
            if (RMoveFirst(rs))
                b.VSABezTitel = core::fieldText(rs, QStringLiteral("SABez"), 50);
        }
        break;
    }
    case 4: {
        store(b, b.VWatBez, core::trimRightBlanks(display), 50);
        QString rest = core::trimBlanks(key);
        QString* fields[] = {&b.VWatIDStr, &b.VWatLMP, &b.VWatWatt};
        const int capacities[] = {11, 10, 10};
        for (int i = 0; i < 3; ++i) {
            const auto [before, after] = splitAtBar(rest);
            store(b, *fields[i], after ? core::trimBlanks(before) : QString(), capacities[i]);
            if (after)
                rest = *after;
        }
        store(b, b.VWatKurzStr, core::trimBlanks(rest), 20);
        break;
    }
    case 5: {
        store(b, b.VVGStr, core::trimBlanks(display), 50);
        const auto [id, rest] = splitAtBar(key);
        store(b, b.VVGIDStr, id, 11);
        store(b, b.VVGAuspraegBez, rest.value_or(QString()), 30);
        break;
    }
    case 6:
        store(b, b.VLBReiheStr, core::trimBlanks(key), 60);
        break;
    case 7: {
        store(b, b.VFarbTragBez, core::trimRightBlanks(display), 50);
        const auto [number, code] = splitAtBar(core::trimBlanks(key));
        bool ok = false;
        int id = core::trimBlanks(number).toInt(&ok);
        if (!ok)
            id = 0;
        if (b.VFarbTragID != id) {
            b.VFarbTragID = id;
            b.VModified = true;
        }
        store(b, b.VFarbTragIDStr, QString::number(id), 11);
        store(b, b.VFarbTragKurzBez, code ? core::trimRightBlanks(*code) : QString(), 20);
        break;
    }
    case 9: {
        store(b, b.VAufhBez, core::trimRightBlanks(display), 60);
        std::optional<QString> rest = core::trimBlanks(key);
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
            store(b, *fields[i], core::trimBlanks(piece), 11);
        }
        break;
    }
    case 15:
        store(b, b.VNESTStr, core::trimRightBlanks(display), 50);
        break;
    default:
        break;
    }
}

void Konfigurator::showDefinitionValues(bool withLimits)
{
    if (!ActPLB)
        return;
    const TProjektLichtbandSet& b = *ActPLB;
    kette.AnzLBEdit.text = QString::number(b.VAnzLB);
    kette.AnzEinheitenEdit.text = QString::number(b.VEinheiten);
    kette.BlindeinheitenEdit.text = QString::number(b.VBlindeinheiten);
    if (withLimits) {
        ansicht.einheitenMin = Grossbuchstaben(core::trimBlanks(b.VLBSerieKurz)) == QStringLiteral("PRUX") ? 2 : 1;
        ansicht.einheitenMax = 52;
        // More than 4 mm longer than the maximum length: at least one blind unit.
        ansicht.blindeinheitenMin = (b.VMaxLBLaenge > 0 && b.VLBLaenge > b.VMaxLBLaenge * 1000 + 4) ? 1 : 0;
    }
    kette.MaxLangLBEdit.text = platform::formatFixed(b.VMaxLBLaenge, 2);
    kette.TragschienenEinheitenEdit.text = QString::number(b.VMaxLBLaenge > 0 ? b.VMaxLBEinheiten : b.VEinheiten);
    kette.LaengeEinheitenEdit.text = metres(b.VLBLaenge);
}

void Konfigurator::Init_LichtbandDaten(int Position)
{
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    if (Position <= 12)
        Clr_Tabelle_und_Daten();
    for (int s = std::max(Position, 1); s <= 16; ++s) {
        switch (s) {
        case 1: {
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
            b.VPAID = VPreise.VPAID;
            b.VPAIDStr = VPreise.VPAIDStr;
            b.VPABez = VPreise.VPABez;
            b.VRabatt = VPreise.VRabatt;
            b.VPWID = VPreise.VPWID;
            b.VPWIDStr = VPreise.VPWIDStr;
            b.VGesamtSumme = platform::Currency();
            break;
        }
        case 2:
            b.VVDBez.clear();
            b.VVDKurzBez.clear();
            b.VVDKurzBez2.clear();
            break;
        case 3:
            b.VSAIDStr.clear();
            b.VSABez.clear();
            b.VSABezTitel.clear();
            b.VSAKurzStr.clear();
            break;
        case 4:
            b.VWatIDStr.clear();
            b.VWatBez.clear();
            b.VWatLMP.clear();
            b.VWatWatt.clear();
            b.VWatKurzStr.clear();
            break;
        case 5:
            b.VVGIDStr.clear();
            b.VVGStr.clear();
            b.VVGAuspraegBez.clear();
            break;
        case 6:
            b.VLBReiheStr.clear();
            break;
        case 7:
            b.VFarbTragID = 0;
            b.VFarbTragIDStr.clear();
            b.VFarbTragBez.clear();
            b.VFarbTragKurzBez.clear();
            b.VFarbTragArrNr = -1;
            break;
        case 9:
            b.VAufhAFIDStr.clear();
            b.VAufhKDIDStr.clear();
            b.VAufhArtIDStr.clear();
            b.VAufhAFVariantNrStr.clear();
            b.VAufhBez.clear();
            b.VAufhArrNr = -1;
            break;
        case 10:
            b.VEnddeckelFarbBez.clear();
            b.VEnddeckelFarbKurzBez.clear();
            b.VEnddeckelFarbArrNr = -1;
            break;
        case 11:
            b.VRefStr.clear();
            b.VRefFarbID = 0;
            b.VRefFarbIDStr.clear();
            b.VRefFarbBez.clear();
            b.VRefFarbKurzBez.clear();
            b.VRefArrNr = 0;
            break;
        case 12:
            b.VIRefStr.clear();
            b.VIRefFarbID = 0;
            b.VIRefFarbIDStr.clear();
            b.VIRefFarbBez.clear();
            b.VIRefFarbKurzBez.clear();
            b.VIRefArrNr = 0;
            break;
        case 13:
            b.VRastStr.clear();
            b.VRastFarbID = 0;
            b.VRastFarbIDStr.clear();
            b.VRastFarbBez.clear();
            b.VRastFarbKurzBez.clear();
            b.VRastArrNr = 0;
            break;
        case 14:
            b.VBlindEhtStr.clear();
            b.VBlindEht_mit_Reflektor = false;
            b.VLBStr.clear();
            b.VArtID = 0;
            b.VArtIDStr.clear();
            b.VArtNr.clear();
            b.VArtLaenge = 0;
            b.VArtBreite = 0;
            b.VArtHoehe = 0;
            b.VArtEANNr.clear();
            b.VArtKBEE = false;
            b.VArtAktKZ = false;
            b.VAFID = 0;
            b.VAFIDStr.clear();
            b.VAFVariantNr = 0;
            b.VAFVariantNrStr.clear();
            b.VAFNr.clear();
            b.VAFEANNr.clear();
            b.VSALTIDStr.clear();
            b.VSALTBez.clear();
            b.VSALIDStr.clear();
            break;
        case 15:
            b.VNESTStr.clear();
            b.VNESTArtID = 0;
            b.VNESTArtIDStr.clear();
            b.VNESTArrNr = 0;
            b.VNESTArtLaenge = 0;
            break;
        case 16:
            b.VLBLaenge = 0;
            b.VAnzLB = 1;
            b.VMaxLBLaenge = 0;
            b.VMaxLBEinheiten = 0;
            b.VMeldungMaxLBEinheiten = false;
            b.VEinheiten = defaultUnits();
            b.VBlindeinheiten = 0;
            showDefinitionValues(false);
            break;
        default:
            break;
        }
    }
}

void Konfigurator::Handle_ListBox(const QString& WLBName, bool WActivate)
{
    int found = -1;
    if (!Get_LBNameItemArr(WLBName, found) || !ActPLB)
        return;
    const TProjektLichtbandSet& b = *ActPLB;
    auto enableOrEmpty = [](OptionList& l, bool enable) {
        if (!enable)
            l.clear();
        l.enabled = enable;
    };
    for (int i = found; i <= MaxLBNameNr; ++i) {
        const QString& name = ListBoxName[std::size_t(i)];
        const bool opened = i == found && WActivate;
        if (name == QStringLiteral("VerdrahtungListBox")) {
            enableOrEmpty(kette.VerdrahtungListBox, opened || !b.VVDBez.isEmpty());
        } else if (name == QStringLiteral("SchutzartListBox") || name == QStringLiteral("WattageListBox")
                   || name == QStringLiteral("VorschaltgeraetListBox")
                   || name == QStringLiteral("GeraetetraegerListBox")) {
            OptionList& l = *kette.byName(name);
            const QString& stored = name.startsWith(u'S') ? b.VSABez
                : name.startsWith(u'W')                   ? b.VWatBez
                : name.startsWith(u'V')                   ? b.VVGStr
                                                          : b.VLBReiheStr;
            l.clear();
            l.enabled = opened || !stored.isEmpty();
        } else if (name == QStringLiteral("FarbeTragschieneListBox")) {
            enableOrEmpty(kette.FarbeTragschieneListBox, opened || !b.VFarbTragBez.isEmpty());
        } else if (name == QStringLiteral("AufhaengerListBox")) {
            enableOrEmpty(kette.AufhaengerListBox, opened || !b.VAufhBez.isEmpty());
        } else if (name == QStringLiteral("EnddeckelFarbListBox")) {
            enableOrEmpty(kette.EnddeckelFarbListBox, opened || !b.VEnddeckelFarbKurzBez.isEmpty());
        } else if (name == QStringLiteral("ReflektorListBox")) {
            const bool enable = opened || b.VRefArrNr != 0 || !b.VBlindEhtStr.isEmpty();
            for (OptionList* l : {&kette.ReflektorListBox, &kette.IReflektorListbox, &kette.RasterListBox,
                                  &kette.BlindeinheitListBox})
                enableOrEmpty(*l, enable);
            if (!enable) {
                WBlindEhtLesen = true;
                for (int image = 1; image <= 3; ++image)
                    zeigeBild(VMerkDaten.DKein, image);
            }
        } else if (name == QStringLiteral("IReflektorListBox")) {
            if (b.VIRefArrNr == 0)
                kette.IReflektorListbox.clear();
        } else if (name == QStringLiteral("RasterListBox")) {
            if (b.VRastArrNr == 0)
                kette.RasterListBox.clear();
        } else if (name == QStringLiteral("NetzeinspeisteilListBox")) {
            enableOrEmpty(kette.NetzeinspeisteilListBox, opened || !b.VNESTStr.isEmpty());
        } else if (name == QStringLiteral("Lichtbanddefinition")) {
            setDefinitionEdits(opened);
        }
    }
}

void Konfigurator::setDefinitionEdits(bool opened)
{
    const TProjektLichtbandSet& b = *ActPLB;
    const bool withMaximum = b.VMaxLBLaenge != 0;
    const bool enable = opened || b.VAnzLB != 1 || b.VEinheiten != defaultUnits() || b.VBlindeinheiten != 0
        || withMaximum || !b.VBlindEhtStr.isEmpty();
    Kettenansicht& k = kette;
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
    const EditColour shown = withMaximum ? EditColour::Yellow : EditColour::InactiveCaptionText;
    set(k.LaengeEinheitenEdit, false, shown, k.LaengeEinheitenEdit.bold);
    set(k.TragschienenEinheitenEdit, false, shown, k.TragschienenEinheitenEdit.bold);
    set(k.MaxLangLBEdit, true, EditColour::Window, k.MaxLangLBEdit.bold);
    set(k.AnzEinheitenEdit, true, withMaximum ? EditColour::Yellow : EditColour::Window, withMaximum);
    k.EinheitenC.enabled = true;
    // An empty blind unit is not the none word.
    const bool noneBlindUnit = !b.VBlindEhtStr.isEmpty() && Grossbuchstaben(b.VBlindEhtStr) == Grossbuchstaben(VMerkDaten.DKein);
    bool blindUnits = !noneBlindUnit && !b.VArtKBEE;
    if (isPruxSeries(VMerkDaten.VLeuchtenserieBez))
        blindUnits = blindUnits && !b.VRefStr.isEmpty() && !isNoneWord(b.VRefStr);
    if (blindUnits)
        set(k.BlindeinheitenEdit, true, withMaximum ? EditColour::Yellow : EditColour::Window, withMaximum);
    else
        set(k.BlindeinheitenEdit, false, EditColour::GreyText, false);
    k.BlindeinheitenUpDown.enabled = blindUnits;
}

void Konfigurator::zeigeBild(const QString& text, int image)
{
    if (image >= 1 && image <= 3)
        kette.pictures[image - 1] = text;
    Verarb_Bilder(text, image);
}

void Konfigurator::Option_geklickt(const QString& control, int index)
{
    OptionList* l = kette.byName(control);
    // A choice never starts while a walk or a save runs or a message is waited for; the list
    // keeps its selection, so that the window shows what the band holds.
    if (!l || !l->enabled || WVerarb_Listbox || busy())
        return;
    l->itemIndex = (index >= 0 && index < l->count()) ? index : -1;
    if (l == &kette.ComboBox1 && l->itemIndex >= 0)
        l->text = l->items[std::size_t(l->itemIndex)];
    Option_gewaehlt(l == &kette.ComboBox1 ? QStringLiteral("Lichtbandart")
                    : l == &kette.IReflektorListbox ? QStringLiteral("IReflektorListBox")
                                                     : l->control);
}

bool Konfigurator::Warte_auf_Meldung(core::MessageKind kind)
{
    if (WWartetAufMeldung)
        return false;
    WWartetAufMeldung = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{WWartetAufMeldung};
    return core::waitForMessageEnd(kind);
}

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
    ++b.VWndPos;
    if (b.VWndPos >= 1 && b.VWndPos <= 7 && !VChkItemSelected)
        Init_LichtbandDaten(b.VWndPos);

    // The list of a stage 2..7 or 9 with its reader.
    struct Stage {
        OptionList Kettenansicht::*list;
        void (Konfigurator::*read)();
    };
    auto choiceStage = [&](int s) -> Stage {
        switch (s) {
        case 2: return {&Kettenansicht::VerdrahtungListBox, &Konfigurator::Lese_Verdrahtung};
        case 3: return {&Kettenansicht::SchutzartListBox, &Konfigurator::Lese_Schutzarten};
        case 4: return {&Kettenansicht::WattageListBox, &Konfigurator::Lese_Wattage};
        case 5: return {&Kettenansicht::VorschaltgeraetListBox, &Konfigurator::Lese_Vorschaltgeraet};
        case 6: return {&Kettenansicht::GeraetetraegerListBox, &Konfigurator::Lese_Geraetetraeger};
        case 7: return {&Kettenansicht::FarbeTragschieneListBox, &Konfigurator::Lese_FarbeTragschiene};
        default: return {&Kettenansicht::AufhaengerListBox, &Konfigurator::Lese_Aufhaenger};
        }
    };

    for (;;) {
        const int s = b.VWndPos;
        switch (s) {
        case 1: {
            // The discount panel shows the band's values (no handler runs for them). The percent
            // keeps its decimals: a rounded text would become the band's percent when the user
            // leaves the edit.
            showPriceControls();
            Lese_Leuchtenserien();
            if (VMerkDaten.VGName != WTabAnzGName)
                Init_StringGrid1();
            Update_Tabelle(true);
            showDefinitionValues(true);
            if (b.VVDBez.isEmpty())
                kette.focus = kette.VerdrahtungListBox.control;
            break;
        }
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 9: {
            const Stage stage = choiceStage(s);
            OptionList& list = kette.*stage.list;
            (this->*stage.read)();
            if (WFortsetzen && VItemSelected)
                break;
            VChkItemSelected = false;
            if (WFortsetzen && list.count() == 1) {
                list.itemIndex = 0;
                Uebernimm_Eintrag(s, list.items.front());
                break;
            }
            kette.focus = list.control;
            return;
        }
        case 8:
            break;
        case 10:
            Lese_EnddeckelFarb();
            if (WFortsetzen && VItemSelected)
                break;
            kette.focus = kette.EnddeckelFarbListBox.control;
            return;
        case 11:
        case 12:
        case 13: {
            OptionList& list = s == 11 ? kette.ReflektorListBox : s == 12 ? kette.IReflektorListbox : kette.RasterListBox;
            QString& stored = s == 11 ? b.VRefStr : s == 12 ? b.VIRefStr : b.VRastStr;
            if (s == 11)
                Lese_Reflektor(false);
            else if (s == 12)
                Lese_IReflektor(false);
            else
                Lese_Raster(false);
            const int image = s - 10;
            if (WFortsetzen && VItemSelected) {
                zeigeBild(stored.isEmpty() ? VMerkDaten.DKein : stored, image);
                break;
            }
            VChkItemSelected = false;
            if (list.count() == 1) {
                // The only item is the none word: the part is taken out.
                list.itemIndex = 0;
                int& colourId = s == 11 ? b.VRefFarbID : s == 12 ? b.VIRefFarbID : b.VRastFarbID;
                QString& colourIdText = s == 11 ? b.VRefFarbIDStr : s == 12 ? b.VIRefFarbIDStr : b.VRastFarbIDStr;
                QString& colourName = s == 11 ? b.VRefFarbBez : s == 12 ? b.VIRefFarbBez : b.VRastFarbBez;
                QString& colourCode = s == 11 ? b.VRefFarbKurzBez : s == 12 ? b.VIRefFarbKurzBez : b.VRastFarbKurzBez;
                const bool alreadyNone = isNoneWord(stored) && colourId == 0 && colourIdText.isEmpty()
                    && colourName.isEmpty() && colourCode.isEmpty();
                stored.clear();
                colourId = 0;
                colourIdText.clear();
                colourName.clear();
                colourCode.clear();
                if (!alreadyNone)
                    b.VModified = true;
                zeigeBild(VMerkDaten.DKein, image);
                if (s == 11)
                    b.VRefArrNr = b.VIRefArrNr = b.VRastArrNr = 0;
            }
            break;
        }
        case 14: {
            if (WBlindEhtLesen) {
                Lese_Blindeinheiten();
                WBlindEhtLesen = false;
            }
            if (WLBChanged && !b.VBlindEhtStr.isEmpty()) {
                bool handle = false;
                Ermittle_Lichtbanddaten(handle);
            }
            if (WFortsetzen && VItemSelected)
                break;
            kette.focus = kette.BlindeinheitListBox.control;
            VChkItemSelected = false;
            return;
        }
        case 15: {
            if (isPruxSeries(VMerkDaten.VLeuchtenserieBez))
                break; // this series has no power-feed list
            Lese_Netzeinspeisteil();
            if (WFortsetzen && VItemSelected)
                break;
            VChkItemSelected = false;
            OptionList& list = kette.NetzeinspeisteilListBox;
            if (WFortsetzen && list.count() == 1) {
                list.itemIndex = 0;
                Uebernimm_Eintrag(15, list.items.front());
            }
            break;
        }
        case 16:
            Lese_Lichtbanddefinition();
            VChkItemSelected = false;
            return;
        default:
            return;
        }
        ++b.VWndPos;
    }
}

} // namespace configurator

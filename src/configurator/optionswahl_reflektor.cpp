// The choices of the last lists: reflector, inner reflector, louvre, blind unit and power feed.
// Each stores the chosen entry in the current band, keeps the band's rules (the special series
// without reflector, a required blind unit, the band length) and runs the chain on.
#include "configurator/optionslisten.h"

#include "core/artikel.h"
#include "core/band_columns.h"
#include "core/grid.h"
#include "core/lichtband.h"
#include "core/masks.h"
#include "core/preise.h"

using platform::Currency;
using platform::Recordset;
using platform::Value;

namespace configurator {

using namespace lists;

namespace {

using Line = TProjektLichtbandStuecklistenSet;

// The band counts as having no reflector when its reflector text is empty or the none word.
// choosePart stores a none choice as empty text, so both forms occur.
bool noReflector(const TProjektLichtbandSet& b)
{
    return b.VRefStr.isEmpty() || isNoneWord(b.VRefStr);
}

// The blind unit an item names: the none word when its reflector part is that word, else the
// first word of its name.
QString blindUnitOf(const OptionList& list, int i)
{
    const QString& item = list.items[std::size_t(i)];
    const QString reflector = core::trimBlanks(keyPart(item));
    // The key part is trimmed before the none-word test. Otherwise only the first word of the
    // trimmed display part is taken, so a display part "X Y" yields "X".
    return isNoneWord(reflector) ? reflector : firstWord(core::trimBlanks(displayPart(item)));
}

// Every unit of the special series' band without reflector is a blind unit.
void allUnitsBlind(TProjektLichtbandSet& b, ChainView& k)
{
    // A negative unit count gives zero blind units. The edit shows the same number that is stored.
    b.VBlindeinheiten = std::max(0, b.VEinheiten);
    k.BlindeinheitenEdit.text = QString::number(b.VBlindeinheiten);
}

} // namespace

// Any stage other than InnerReflector and Louvre falls through to the reflector list and fields.
// choosePart relies on this for Stage::Reflector.
Part lists::partOf(ChainView& k, TProjektLichtbandSet& b, Stage stage)
{
    if (stage == Stage::InnerReflector)
        return {k.IReflektorListbox,
                {b.VIRefStr, b.VIRefTabStr, b.VIRefFarbID, b.VIRefFarbIDStr, b.VIRefFarbBez, b.VIRefFarbKurzBez,
                 b.VIRefWatLMP, b.VIRefWatWatt},
                b.VIRefArrNr};
    if (stage == Stage::Louvre)
        return {k.RasterListBox,
                {b.VRastStr, b.VRastTabStr, b.VRastFarbID, b.VRastFarbIDStr, b.VRastFarbBez, b.VRastFarbKurzBez,
                 b.VRastWatLMP, b.VRastWatWatt},
                b.VRastArrNr};
    return {k.ReflektorListBox,
            {b.VRefStr, b.VRefTabStr, b.VRefFarbID, b.VRefFarbIDStr, b.VRefFarbBez, b.VRefFarbKurzBez, b.VRefWatLMP,
             b.VRefWatWatt},
            b.VRefArrNr};
}

// The three list clicks share choosePart; only the stage passed differs.
void Konfigurator::ReflektorListBoxOnClick()
{
    choosePart(Stage::Reflector);
}
void Konfigurator::IReflektorListBoxOnClick()
{
    choosePart(Stage::InnerReflector);
}
void Konfigurator::RasterListBoxOnClick()
{
    choosePart(Stage::Louvre);
}

void Konfigurator::choosePart(Stage stage)
{
    // Without a current band the handler returns before setting the stage, so the lists and the
    // band stay untouched.
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    auto [list, p, arrNr] = partOf(chain, b, stage);
    const bool reflector = stage == Stage::Reflector;
    setStage(b, stage);

    QString chosen;
    if (list.selected()) {
        chosen = core::trimBlanks(list.items[std::size_t(list.itemIndex)]);
        // WLBChanged is raised only when store reports that the text changed.
        if (store(b, p.text, chosen))
            WLBChanged = true;
        // The code is derived from the stored text, not from the raw list entry.
        p.code = reflectorCode(p.text);

        // The colour: "SI" anywhere in the text (so "NSI" too), else "NSI".
        bool coloured = false;
        // A none-word part gets no colour lookup, so its colour fields are cleared below.
        if (!isNoneWord(p.text)) {
            const QString colour = p.text.contains(QStringLiteral("SI")) ? QStringLiteral("SI") : QStringLiteral("NSI");
            // Only an active colour row counts. The first one found supplies the id, its text
            // form, the name and the short code.
            Recordset rs =
                open(QStringLiteral("SELECT * FROM TFarben WHERE (FarbKurzBez=?) AND (FarbAktKZ=-1)"), {Value(colour)});
            if (RMoveFirst(rs)) {
                coloured = true;
                const int id = core::fieldInt(rs, QStringLiteral("FarbID"));
                assign(b, p.colourId, id);
                assign(b, p.colourIdText, QString::number(id));
                store(b, p.colourName, core::fieldText(rs, QStringLiteral("FarbName1")));
                store(b, p.colourCode, core::fieldText(rs, QStringLiteral("FarbKurzBez")));
            }
        }
        // Clearing here keeps a colour from an earlier choice from staying with a part that found
        // none.
        if (!coloured)
            p.clearColour(b);

        // The none word is turned into empty text only after the colour test. A reflector of none
        // also resets the inner reflector and louvre array numbers.
        if (isNoneWord(p.text)) {
            p.text.clear();
            if (reflector) {
                b.VRefArrNr = b.VIRefArrNr = b.VRastArrNr = 0;
                WLBChanged = true;
            }
        }
        // Lamps and watts are read from the text after any none word has been cleared.
        QString lamps, watts;
        lampsAndWatts(p.text, lamps, watts);
        store(b, p.lamps, lamps, 10);
        store(b, p.watts, watts, 10);
    } else {
        // With no selection every field of the part is emptied and the band is always marked
        // changed.
        select(list, 0); // shown only: no choice follows from it
        assign(b, p.text, QString());
        p.clearColour(b);
        assign(b, p.lamps, QString());
        assign(b, p.watts, QString());
        if (reflector)
            b.VRefArrNr = b.VIRefArrNr = b.VRastArrNr = 0;
        WLBChanged = true;
    }

    // The special series without reflector consists of blind units only.
    if (reflector && isPruxSeries(VMerkDaten.VLeuchtenserieBez) && noReflector(b)) {
        // A blind unit already chosen is kept. Only an empty or none entry is replaced by the
        // first real unit; if the list has none, all units still become blind.
        if (b.VBlindEhtStr.isEmpty() || isNoneWord(b.VBlindEhtStr)) {
            OptionList& units = chain.BlindeinheitListBox;
            const int found = firstRealBlindUnit(units);
            if (found >= 0) {
                units.itemIndex = found;
                // The first word of the display part is stored, cut to the band field's capacity,
                // and marked as a unit without reflector.
                b.VBlindEhtStr = firstWord(core::trimBlanks(displayPart(units.items[std::size_t(found)])))
                                     .left(core::bandTextCapacity(&TProjektLichtbandSet::VBlindEhtStr));
                b.VBlindEht_mit_Reflektor = false;
            }
        }
        allUnitsBlind(b, chain);
    }

    // The picture follows the chosen entry, which is empty when nothing was selected;
    // Verarb_Listbox then runs the chain on.
    showOptionPicture(chosen, chainStage(stage).image);
    Verarb_Listbox(true);
}

void Konfigurator::BlindeinheitListBoxOnClick()
{
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    OptionList& list = chain.BlindeinheitListBox;
    setStage(b, Stage::BlindUnit);

    if (list.selected()) {
        int i = list.itemIndex;
        QString choice = blindUnitOf(list, i);

        // The special series without reflector: a blind unit is a must, and every unit is one.
        if (isPruxSeries(VMerkDaten.VLeuchtenserieBez) && noReflector(b)) {
            // In the special series this notice appears on every click of the blind unit list.
            notice(QStringLiteral("Auswahl Reflektor  ->  ohne Reflektor"));
            if (choice.isEmpty() || isNoneWord(choice)) {
                const int found = firstRealBlindUnit(list);
                if (found >= 0) {
                    i = list.itemIndex = found;
                    choice = blindUnitOf(list, i);
                }
            }
            allUnitsBlind(b, chain);
        }

        // The refusal applies only when the choice differs from the current unit, is the none word
        // and the band needs a blind unit. Nothing is stored, and the selection moves back to the
        // entry whose first display word or key part matches the current unit; with no match it
        // stays.
        if (choice != b.VBlindEhtStr && isNoneWord(choice) && core::needsBlindUnit(b)) {
            // The band is longer than its maximum without its blind unit: the choice is refused.
            notice(QStringLiteral("Blindeinheit erforderlich"));
            for (int n = 0; n < list.count(); ++n) {
                if (firstWord(core::trimBlanks(displayPart(list.items[std::size_t(n)]))) == b.VBlindEhtStr
                    || core::trimBlanks(keyPart(list.items[std::size_t(n)])) == b.VBlindEhtStr) {
                    list.itemIndex = n;
                    break;
                }
            }
        } else {
            if (store(b, b.VBlindEhtStr, choice))
                WLBChanged = true;
            // The flag is true only when the trimmed key part is exactly "mit". Whether it changed
            // is passed on to Ermittle_Lichtbanddaten.
            bool reflectorChanged = assign(b, b.VBlindEht_mit_Reflektor,
                                           core::trimBlanks(keyPart(list.items[std::size_t(i)])) == QStringLiteral("mit"));
            // A none unit sets the blind count to 0. When the band has a maximum length, the units
            // are set back to the maximum unit count.
            if (isNoneWord(b.VBlindEhtStr)) {
                Aendere_Blindeinheiten(0);
                if (b.VMaxLBLaenge > 0)
                    Aendere_Einheiten(b.VMaxLBEinheiten);
            }
            Ermittle_Lichtbanddaten(reflectorChanged);
        }
    } else {
        assign(b, b.VBlindEhtStr, QString());
        assign(b, b.VBlindEht_mit_Reflektor, false);
    }

    // The band length from the unit length; without one the length stays.
    if (const int L = unitLength(); L > 0)
        b.VLBLaenge = core::unitsLength(b, b.VEinheiten, L) + powerFeedLength();
    showBandLength();
    Verarb_Listbox(true);
}

void Konfigurator::NetzeinspeisteilListBoxOnClick()
{
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    OptionList& list = chain.NetzeinspeisteilListBox;
    setStage(b, Stage::PowerFeed);
    // The old part and length are kept so that the unit or length adjustment below can compare
    // against them.
    const QString oldPart = b.VNESTStr;
    const int oldLength = b.VNESTArtLaenge;

    const QString choice = list.selected() ? core::trimRightBlanks(*list.selected()) : QString();
    store(b, b.VNESTStr, choice);
    // The band's own series text is compared exactly here, whereas the other checks use
    // isPruxSeries on the remembered series name.
    const bool special = b.VLBSerie == QStringLiteral("VOMAR PRUX"); // exactly, as the band holds it

    if (!isNoneWord(b.VNESTStr)) {
        takePowerFeedArticle(b);
        if (special) {
            Recordset endPiece = open(QStringLiteral("SELECT * FROM TArtikelFremd WHERE (AFName1='Netzeinspeisteil-Enddeckel') "
                                                     "AND (AFAktKZ=-1)"));
            // The end piece fills its row only when an active article row with a non-null ArtID
            // exists, the article reads and the row exists. The line takes a single quantity of 0.
            if (RMoveFirst(endPiece) && !endPiece.field(QStringLiteral("ArtID")).isNull()
                && Lese_ArtikelByID(db_, core::fieldInt(endPiece, QStringLiteral("ArtID")), 0, 0, true)) {
                if (Line* line = lineOfRow(QStringLiteral("Stirnteil Anschlussblock"))) {
                    setArticleLine(*line, QStringLiteral("Stirnteil Anschlussblock"), 0);
                    Update_Tabelle(true);
                }
            }
        }
    } else {
        // Without a part, focus returns to the list, the part length becomes 0 and the named rows
        // are emptied. The table is refreshed even when a row is not found.
        chain.focus = list.control;
        assign(b, b.VNESTArtLaenge, 0);
        const auto reset = [&](const QString& row) {
            if (Line* line = lineOfRow(row)) {
                Init_PLBSLItem(*line, false);
                line->VUpdated = true;
            }
            Update_Tabelle(true);
        };
        reset(QStringLiteral("Netzeinspeisteil1"));
        if (special)
            reset(QStringLiteral("Stirnteil Anschlussblock"));
    }

    showBandTotal();

    // The reminder to count the power feeds (and their length).
    remindPowerFeeds(b, true);

    // Another part with another length: the units (or the length) follow.
    if (b.VNESTStr != oldPart && b.VNESTArtLaenge != oldLength) {
        if (b.VMaxLBLaenge > 0) {
            // d is the drop in maximum units. Example with M=10, E=8, B=2: a new maximum of 9
            // gives d=1, so blind=1. A maximum of 7 gives d=3, so units=7 and blind=0. A maximum
            // of 11 gives d=-1, so blind=3.
            const int M = b.VMaxLBEinheiten, E = b.VEinheiten, B = b.VBlindeinheiten;
            Check_MaxLangLBEdit(false);
            const int d = M - b.VMaxLBEinheiten;
            int units = E, blind = B;
            if (d > 0 && d <= B) {
                blind = B - d;
            } else if (d > B && B > 0) {
                units = E - (d - B);
                blind = 0;
            } else if (d > 0) {
                units = E - d;
                blind = 0;
            } else if (d < 0) {
                blind = B - d;
            }
            Aendere_Einheiten(units);
            Aendere_Blindeinheiten(blind);
            // The lines follow the final counts.
            recomputeQuantities();
        } else {
            // Without a maximum the length shifts by the difference in part length, for example
            // 3000 - 100 + 150 = 3050.
            b.VLBLaenge = b.VLBLaenge - oldLength + b.VNESTArtLaenge;
            showBandLength();
        }
    }

    Verarb_Listbox(true);
}

// The row is found by its mask field name in the Y chain. The first band line with that row number
// is returned; the result is null when the band, mask, grid, row or line is missing.
Line* Konfigurator::lineOfRow(const QString& maskField)
{
    if (!ActPLB || !ActMS)
        return nullptr;
    TGridSet* gs = nullptr;
    TGridInhaltSet *first = nullptr, *last = nullptr, *firstX = nullptr, *lastX = nullptr, *firstY = nullptr, *lastY = nullptr;
    if (!Get_GridSetAddrXYByGName(ActMS, ActPLB->VGName, gs, first, last, firstX, lastX, firstY, lastY))
        return nullptr;
    const TGridInhaltSet* row = nullptr;
    for (TGridInhaltSet* y = firstY; y && !row; y = y->NachGISY) {
        if (y->WRichtung == QStringLiteral("Y") && y->RefMFS && y->RefMFS->WMFBez == maskField)
            row = y;
        // The walk stops at lastY even if the chain links on past it.
        if (y == lastY)
            break;
    }
    if (!row)
        return nullptr;
    for (Line* l = ActPLB->FirstPLBSL; l; l = l->Nach) {
        if (l->VZeilenNr == row->WPosNr)
            return l;
    }
    return nullptr;
}

// The article comes from VArtikel as the last Lese_ArtikelByID left it. VSonder keeps the line
// from being released when rebuildLines marks lines unused.
void Konfigurator::setArticleLine(Line& line, const QString& type, double single)
{
    const TProjektLichtbandSet& b = *ActPLB;
    line.VUsed = line.VUpdated = line.VSonder = true;
    line.VSLTBez = type;
    line.VArtID = VArtikel.VArtID;
    line.VArtIDStr = VArtikel.VArtIDStr;
    line.VArtNr = VArtikel.VArtNr.left(core::lineTextCapacity(&Line::VArtNr));
    line.VArtName1 = VArtikel.VArtName1.left(core::lineTextCapacity(&Line::VArtName1));
    line.VMengeEinzeln = single;
    line.VMengejeLichtband = line.VMengeEinzeln;
    // A position quantity entered by hand stays while the determined one does not change.
    const double position = double(b.VAnzLB) * line.VMengejeLichtband;
    if (position != line.VMengePositionErmittelt)
        line.VMengePosition = line.VMengePositionErmittelt = position;
    readListPrice(line, line.VZeilenNr);
    // The sale price comes from the list price, its price type name, the surcharge flag and the
    // percent; the total is the position quantity times that price.
    line.VVKPreis = core::salePrice(line.VListenpreis, line.VLPPABez, b.VAbschlag, b.VRabatt);
    line.VSumme = core::lineTotal(line.VMengePosition, line.VVKPreis);
}

void Konfigurator::showBandTotal()
{
    if (!ActPLB)
        return;
    Currency total;
    // Only used lines count toward the total, which is both stored on the band and displayed.
    for (const Line* l = ActPLB->FirstPLBSL; l; l = l->Nach) {
        if (l->VUsed)
            total += l->VSumme;
    }
    ActPLB->VGesamtSumme = total;
    view.edit3 = totalText(total);
}

void Konfigurator::showBandLength()
{
    if (ActPLB)
        chain.LaengeEinheitenEdit.text = metres(ActPLB->VLBLaenge);
}

} // namespace configurator

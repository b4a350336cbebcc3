// Reading the light bands of the open project with their catalogue values, line skeletons,
// stored lines, lengths and totals, and setting up their tabs.
#include "configurator/optionslisten.h"

#include "core/band_rows.h"
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/lichtband.h"
#include "core/masks.h"
#include "core/preise.h"
#include "core/projekt_records.h"
#include "platform/dialogs.h"

using platform::Params;
using platform::Recordset;
using platform::Value;

namespace configurator {

namespace {

// A key text goes into SQL only as the number it spells; anything else finds nothing.
std::optional<Params> keyParam(const QString& keyText)
{
    if (!core::isKeyText(keyText))
        return std::nullopt;
    return Params{Value(keyText.trimmed().toLongLong())};
}

// Whether the grid entry's caption in the current language is "[leer]".
bool isEmptyRow(const TGridInhaltSet& entry)
{
    if (!entry.RefMFS)
        return false;
    for (const TMaskFeldInhaltSet* c = entry.RefMFS->FirstMFIS; c; c = c->NachMFIS) {
        if (c->WSpracheID == liLanguageID)
            return c->WFeldData == QStringLiteral("[leer]");
    }
    return false;
}

// The word for "none" of the configurator's mask in every language.
QStringList noneWords()
{
    QStringList words;
    for (const TMaskFeldSet* f = ActMS ? ActMS->FirstMFS : nullptr; f; f = f->NachMFS) {
        if (f->WMFBez != QStringLiteral("kein"))
            continue;
        for (const TMaskFeldInhaltSet* c = f->FirstMFIS; c; c = c->NachMFIS)
            words << core::trimBlanks(c->WFeldData);
        break;
    }
    return words;
}

} // namespace

QString Konfigurator::lookupPABez(const QString& paidText)
{
    const auto k = keyParam(paidText);
    if (!k)
        return {};
    Recordset rs = open(QStringLiteral("SELECT * FROM TPreisart WHERE (PAID=?) AND (PAAktKZ=-1)"), *k);
    return RMoveFirst(rs) ? core::fieldText(rs, QStringLiteral("PABez"), 30) : QString();
}

void Konfigurator::readBand(const Recordset& rs)
{
    TProjektLichtbandSet& b = *ActPLB;
    // A Null unit count follows the remembered series, not the band's own.
    core::readBandRow(db_, rs, b, {.unitsWhenNull = defaultUnits(), .buildUpTexts = false});

    // The price type, never above the highest permitted one.
    if (VPreise.VMaxPAID < b.VPAID) {
        b.VPAID = VPreise.VMaxPAID;
        b.VPAIDStr = QString::number(b.VPAID);
    }
    b.VPABez = lookupPABez(b.VPAIDStr);

    // A band keeps the word for "none" of the language it was chosen in; the lists and rules
    // compare the word of this language.
    if (!VMerkDaten.DKein.isEmpty()) {
        const QStringList none = noneWords();
        for (QString* choice : {&b.VRefStr, &b.VIRefStr, &b.VRastStr, &b.VBlindEhtStr, &b.VNESTStr})
            if (*choice != VMerkDaten.DKein && none.contains(*choice))
                *choice = VMerkDaten.DKein;
    }

    // The power-feed part adds its length.
    b.VLBLaenge += powerFeedLength();
}

void Konfigurator::readLine(const Recordset& rs, TProjektLichtbandStuecklistenSet& l)
{
    core::readBandLineRow(rs, l);
    l.VLPPABez = lookupPABez(l.VLPPAIDStr);
}

void Konfigurator::Lese_Lichtbaender()
{
    LBNr = 1;
    keptLines_.clear();
    toldKept_.clear();
    Recordset bandRows;
    if (const auto project = keyParam(VProjekt.VPIDStr))
        bandRows = core::openActiveBands(db_, project->front());
    if (!RMoveFirst(bandRows)) {
        Neues_Lichtband_definieren();
    } else {
        for (; !bandRows.eof(); bandRows.moveNext()) {
            if (!Crt_PLBItem(true))
                continue;
            readBand(bandRows);
            TProjektLichtbandSet& band = *ActPLB;

            // One line per grid row whose caption is not "[leer]".
            TGridSet* gs = nullptr;
            TGridInhaltSet *first = nullptr, *last = nullptr, *firstX = nullptr, *lastX = nullptr, *firstY = nullptr,
                           *lastY = nullptr;
            const bool laidOut = Get_GridSetAddrXYByGName(ActMS, band.VGName, gs, first, last, firstX, lastX, firstY, lastY);
            if (!laidOut) {
                // Its lines stay in the table, untouched by a save; they are not shown.
                keptLines_.insert(band.VPLBID);
                continue;
            }
            for (TGridInhaltSet* y = firstY; y; y = y->NachGISY) {
                if (!isEmptyRow(*y) && Crt_PLBSLItem(&band, true))
                    band.ActPLBSL->VZeilenNr = y->WPosNr;
                if (y == lastY)
                    break;
            }

            // The stored lines, by row number; of two with one number the later one stays.
            const auto bandKey = keyParam(band.VPLBIDStr);
            Recordset lineRows;
            if (bandKey)
                lineRows = core::openActiveLines(db_, bandKey->front());
            for (RMoveFirst(lineRows); !lineRows.eof(); lineRows.moveNext()) {
                const auto row = core::intNumber(lineRows.field(QStringLiteral("PLBSLZeilenNr")));
                if (!row || !Find_PLBSLItemByZeilenNr(*row))
                    continue;
                readLine(lineRows, *band.ActPLBSL);
            }
            // The total of the lines in use (a line overwritten by a later one no longer counts).
            for (auto* line = band.FirstPLBSL; line; line = line->Nach) {
                if (line->VUsed)
                    band.VGesamtSumme += line->VSumme;
            }
        }
    }

    // Tabs, the head band current.
    view.tabs.clear();
    for (auto* band = FirstPLB; band; band = band->Nach)
        view.tabs.push_back(QString::number(band->VLBNr));
    ActPLB = FirstPLB;
    view.selectedTab = view.tabs.empty() ? -1 : LBNr - 1;
    if (view.selectedTab >= 0)
        setGroupBoxCaption(view.tabs[std::size_t(view.selectedTab)]);
    VChkItemSelected = true;
    view.blindUnitsMin = ActPLB && core::needsBlindUnit(*ActPLB) ? 1 : 0;
    noteBandMadeCurrent();
}

bool Konfigurator::keepsStoredLines(const TProjektLichtbandSet& band) const
{
    return band.VPLBID != 0 && keptLines_.count(band.VPLBID) > 0;
}

void Konfigurator::noteBandMadeCurrent()
{
    if (!ActPLB || !keepsStoredLines(*ActPLB) || toldKept_.count(ActPLB->VPLBID))
        return;
    toldKept_.insert(ActPLB->VPLBID);
    platform::dialogs().message(
        QStringLiteral(" M E L D U N G "),
        QStringLiteral("Für das Lichtband %1 (Serie \"%2\") wurde keine Tabellendefinition gefunden.\n"
                       "Seine Stücklistenzeilen werden nicht angezeigt; beim Speichern bleiben sie unverändert erhalten.")
            .arg(ActPLB->VLBNr)
            .arg(core::trimRightBlanks(ActPLB->VLBSerie)));
}

} // namespace configurator

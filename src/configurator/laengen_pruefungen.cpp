// The checks of the band-definition edits: maximum length, units and blind units, kept
// consistent with the length of one unit and the power-feed part.
#include "configurator/optionslisten.h"

#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/numbers.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "core/lichtband.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/whole_number.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

using platform::Value;

namespace configurator {

namespace {

// The whole part of a quotient of lengths. A tiny tolerance keeps a value that is whole in
// decimal from losing a unit to its binary neighbour (4,02 m of 1340 mm units are 3 units).
// A value beyond what a count holds stands for the largest (or smallest) count.
int wholePart(double value)
{
    const double shifted = value + (value >= 0 ? 1e-6 : -1e-6);
    return platform::truncatedTo<int>(shifted).value_or(shifted > 0 ? std::numeric_limits<int>::max()
                                                                    : std::numeric_limits<int>::min());
}

// An edit's text as a count: not a whole number, or negative, gives 0.
int countOf(const QString& text)
{
    bool ok = false;
    const int n = core::trimBlanks(text).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// A click into an edit only moves the chain's stage.
void clickedInto(Stage stage)
{
    if (ActPLB)
        setStage(*ActPLB, stage);
}

bool noneChosen(const QString& text)
{
    const QString t = core::trimRightBlanks(text);
    return t.isEmpty() || t == VMerkDaten.DKein;
}

} // namespace

int Konfigurator::unitLength()
{
    if (!ActPLB)
        return 0;
    const TProjektLichtbandSet& b = *ActPLB;
    if (b.VArtLaenge > 0)
        return b.VArtLaenge;
    // The article of the structure text and the ballast; a ballast key that is no number finds none.
    const QString ballast = core::trimRightBlanks(b.VVGIDStr);
    if (!core::isKeyText(ballast))
        return 0;
    const QString structure = core::trimRightBlanks(b.VLBReiheStr) + u'+' + core::trimRightBlanks(b.VRefStr) + u'+'
                              + core::trimRightBlanks(b.VIRefStr) + u'+' + core::trimRightBlanks(b.VRastStr);
    platform::Recordset rs = open(QStringLiteral("SELECT b.* FROM TArtikel b, TArtikelFremd a WHERE a.ArtID = b.ArtID "
                                                 "AND a.AFName2 = ? AND b.VGID = ? AND a.AFAktKZ = -1 AND b.ArtAktKZ = -1"),
                                  {Value(structure), Value(ballast.trimmed().toLongLong())});
    return RMoveFirst(rs) ? core::fieldInt(rs, QStringLiteral("ArtLaenge")) : 0;
}

int Konfigurator::powerFeedLength() const
{
    if (!ActPLB || ActPLB->VNESTStr == VMerkDaten.DKein || ActPLB->VNESTArtLaenge <= 0)
        return 0;
    return ActPLB->VNESTArtLaenge;
}

void Konfigurator::Check_MaxLangLBEdit(bool WPruefe_Unterschied)
{
    if (!ActPLB || busy())
        return;
    TProjektLichtbandSet& b = *ActPLB;

    // The text as a number; with a decimal comma, commas are points (so a grouping point
    // makes it no number).
    DefinitionEdit& edit = chain.MaxLangLBEdit;
    if (core::trimBlanks(edit.text).isEmpty())
        edit.text = platform::formatFixed(0, 2);
    QString text = core::trimBlanks(edit.text);
    if (platform::programLocale().decimalPoint() != QStringLiteral("."))
        text.replace(u',', u'.');
    bool ok = false;
    double value = QLocale::c().toDouble(text, &ok);
    if (!ok || value < 0 || !std::isfinite(value)) {
        value = 0;
        edit.text = platform::formatFixed(0, 2);
    }

    // An unchanged maximum needs nothing when asked to check for a difference.
    if (WPruefe_Unterschied && value == b.VMaxLBLaenge)
        return;

    // A maximum below the smallest band is raised to it, once the user has read why.
    const int L = unitLength();
    const int P = powerFeedLength();
    const double M = Runden(value * 1000.0, 0, immer_Aufrunden);
    if (M > 0 && M < L + P) {
        value = Runden(double(L + P) / 1000.0, 2, immer_Aufrunden);
        const QString shown = platform::formatFixed(value, 2).trimmed();
        lists::notice(QStringLiteral("Meldung \"kleinste maximale Lichtbandlänge\""), &shown, false);
        waitForMessage(core::MessageKind::Meldung02);
    }

    // The maximum into the band.
    b.VMaxLBLaenge = value;
    b.VModified = true;

    // The units that fit the maximum, at most 52.
    if (L > 0) {
        core::assign(b, b.VEinheiten, wholePart((b.VMaxLBLaenge * 1000.0 - P) / L));
        if (b.VMaxLBLaenge > 0 && b.VEinheiten > kMaxUnits) {
            lists::notice(QStringLiteral("Max.52 Einheiten"), nullptr, false);
            b.VEinheiten = kMaxUnits;
            b.VMaxLBLaenge = Runden(double(kMaxUnits * L + P) / 1000.0, 2, immer_Aufrunden);
        }
        b.VMaxLBEinheiten = b.VMaxLBLaenge > 0 ? b.VEinheiten : 0;
        view.blindUnitsMin = 0;
        if (b.VEinheiten == 0)
            b.VEinheiten = defaultUnits();
        if (b.VEinheiten < b.VBlindeinheiten)
            Aendere_Blindeinheiten(b.VEinheiten);
        const int rail = core::railUnits(b);
        b.VLBLaenge = double(rail) * L + P;
        chain.AnzEinheitenEdit.text = QString::number(b.VEinheiten);
        chain.TragschienenEinheitenEdit.text = QString::number(rail);
        chain.LaengeEinheitenEdit.text = lists::metres(b.VLBLaenge);
    }

    // The edit shows the maximum as taken.
    edit.text = platform::formatFixed(b.VMaxLBLaenge, 2);

    // The rail's free places are blind units.
    if (b.VMaxLBLaenge > 0) {
        if (noneChosen(b.VBlindEhtStr))
            Ermittle_Blindeinheit_automatisch();
        Aendere_Blindeinheiten(b.VMaxLBEinheiten - b.VEinheiten);
    }

    // The quantities, the hint about free rail places and the chain.
    recomputeQuantities();
    if (b.VMaxLBLaenge > 0 && b.VEinheiten < b.VMaxLBEinheiten && chain.BlindeinheitListBox.count() >= 2)
        lists::notice(QStringLiteral("Meldung \"Blindeinheit PQZR\""), nullptr, true);
    Handle_ListBox(QStringLiteral("Lichtbanddefinition"), true);
}

void Konfigurator::Check_AnzEinheitenEdit()
{
    if (!ActPLB || busy())
        return;
    TProjektLichtbandSet& b = *ActPLB;
    const bool prux = isPruxSeries(VMerkDaten.VLeuchtenserieBez);
    // Blind units for the rail's free places, choosing a blind unit when none is chosen.
    const auto fillRail = [&](int units) {
        if (!Aendere_Blindeinheiten(b.VMaxLBEinheiten - units)) {
            Ermittle_Blindeinheit_automatisch();
            Aendere_Blindeinheiten(b.VMaxLBEinheiten - units);
        }
    };

    const int n = countOf(chain.AnzEinheitenEdit.text);
    if (n != b.VEinheiten) {
        // The least number of units.
        int least = leastUnits(prux);
        if (prux) {
            for (const auto* l = b.FirstPLBSL; l; l = l->Nach) {
                if (l->VUsed && l->VSLFunktion1 == QStringLiteral("KWNE3")) {
                    if (l->VMengejeLichtband > 0)
                        least = wholePart(2 * l->VMengejeLichtband);
                    break;
                }
            }
        }

        // The range.
        const bool withMaximum = b.VMaxLBLaenge > 0;
        if (n > kMaxUnits || (!withMaximum && n < least)) {
            int correction = 1;
            QString text;
            if (n > kMaxUnits) {
                correction = kMaxUnits;
                text = QStringLiteral("Es können zur Zeit maximal 52 Einheiten verarbeitet werden!");
            } else if (least > 1) {
                correction = least;
                text = QStringLiteral("Es müssen mindestens %1 Einheiten zur Verarbeitung eingegeben werden!").arg(least);
            } else {
                text = QStringLiteral("Es muss mindestens 1 Einheit zur Verarbeitung eingegeben werden!");
            }
            platform::dialogs().message(kErrorTitle, text);
            Aendere_Einheiten(correction);
            chain.focus = chain.AnzEinheitenEdit.control;
            if (!withMaximum) {
                b.VMaxLBEinheiten = correction;
                chain.TragschienenEinheitenEdit.text = QString::number(b.VEinheiten);
            }
            return;
        }

        // With a rail, its free places are blind units.
        if (withMaximum)
            fillRail(n);

        // The band's length; a count that does not fit is refused.
        const int L = unitLength();
        const int P = powerFeedLength();
        if (L <= 0) {
            // No unit length to measure with: the count is taken, the length stays.
            core::assign(b, b.VEinheiten, n);
        } else {
            const double length = core::unitsLength(b, n, L) + P;
            QString refusal;
            if (b.VMaxLBLaenge < 0) {
                refusal = QStringLiteral("Aufgrund der maximalen Länge des Lichtbandes von \"%1 m\" kann die Erhöhung der "
                                         "Einheiten auf \"%2 Stk.\" nicht durchgeführt werden!")
                              .arg(platform::formatNumber(b.VMaxLBLaenge))
                              .arg(n);
            } else if (withMaximum && n >= b.VMaxLBEinheiten && core::overMaximumLength(b, length, 5)) {
                refusal = QStringLiteral("Aufgrund der maximalen Länge des Lichtbandes von \"%1 m\" kann die Erhöhung der "
                                         "Einheiten auf \"%2 Stk.\" nicht durchgeführt werden, da bereits \"%3 Stk.\" "
                                         "Blindeinheiten definiert sind!")
                              .arg(platform::formatNumber(b.VMaxLBLaenge))
                              .arg(n)
                              .arg(b.VBlindeinheiten);
            } else if (!withMaximum && b.VBlindeinheiten > n && (!prux || !noneChosen(b.VRefStr))) {
                refusal = QStringLiteral("Die Einheiten können nicht auf \"%1 Stk.\" geändert werden, da bereits \"%2 Stk.\" "
                                         "Blindeinheiten ausgewählt worden sind!")
                              .arg(n)
                              .arg(b.VBlindeinheiten);
            }
            if (!refusal.isEmpty()) {
                platform::dialogs().message(kErrorTitle, refusal);
                Aendere_Einheiten(b.VEinheiten);
                if (withMaximum && b.VEinheiten < b.VMaxLBEinheiten)
                    fillRail(b.VEinheiten);
                chain.focus = chain.AnzEinheitenEdit.control;
                if (!withMaximum) {
                    b.VMaxLBEinheiten = b.VEinheiten;
                    chain.TragschienenEinheitenEdit.text = QString::number(b.VMaxLBEinheiten);
                }
                return;
            }
            core::assign(b, b.VEinheiten, n);
            b.VLBLaenge = length;
            if (!withMaximum) {
                b.VMaxLBEinheiten = b.VEinheiten;
                chain.TragschienenEinheitenEdit.text = QString::number(b.VMaxLBEinheiten);
            }
            chain.LaengeEinheitenEdit.text = lists::metres(length);
        }

        // The quantities follow the units.
        recomputeQuantities();
    }

    // Without a reflector, the special series' blind units follow its units.
    if (prux && noneChosen(b.VRefStr)) {
        b.VBlindeinheiten = std::max(0, b.VEinheiten);
        chain.BlindeinheitenEdit.text = QString::number(b.VBlindeinheiten);
    }
}

void Konfigurator::Check_BlindeinheitenEdit()
{
    if (!ActPLB || busy())
        return;
    TProjektLichtbandSet& b = *ActPLB;
    const bool withMaximum = b.VMaxLBLaenge > 0;
    const int before = b.VBlindeinheiten;
    int blind = countOf(chain.BlindeinheitenEdit.text);

    // A band over its maximum keeps at least one blind unit; that counts as the entry.
    if (core::needsBlindUnit(b) && blind == 0) {
        blind = 1;
        Aendere_Blindeinheiten(1);
    }
    // Nothing to do when the count is unchanged.
    if (blind == before)
        return;

    // With a rail, units and blind units share its places.
    const int unitsBefore = b.VEinheiten;
    if (withMaximum && b.VMaxLBEinheiten > 0)
        Aendere_Einheiten(b.VMaxLBEinheiten - blind);

    // Refused: more blind units than units, or than the rail has places.
    QString refusal;
    if (!withMaximum && blind > b.VEinheiten) {
        refusal = QStringLiteral("Da \"%1 Stk.\" Einheiten vorgegeben sind, können maximal \"%1 Stk.\" Blindeinheiten "
                                 "ausgewählt werden!")
                      .arg(b.VEinheiten);
    } else if (withMaximum && b.VEinheiten + blind > b.VMaxLBEinheiten) {
        refusal = QStringLiteral("Da \"%1 Stk.\" Tragschieneneinheiten vorgegeben sind und bereits \"%2 Stk.\" Einheiten "
                                 "ausgewählt wurden, können maximal \"%3 Stk.\" Blindeinheiten ausgewählt werden!")
                      .arg(b.VMaxLBEinheiten)
                      .arg(b.VEinheiten)
                      .arg(b.VMaxLBEinheiten - b.VEinheiten);
    }
    if (!refusal.isEmpty()) {
        platform::dialogs().message(kErrorTitle, refusal);
        // The band keeps its previous values: the units as well as the blind units.
        if (b.VEinheiten != unitsBefore)
            Aendere_Einheiten(unitsBefore);
        b.VEinheiten = unitsBefore;
        b.VBlindeinheiten = before;
        chain.BlindeinheitenEdit.text = QString::number(before);
        chain.focus = chain.BlindeinheitenEdit.control;
        return;
    }

    // The blind units into the band, then the quantities.
    b.VBlindeinheiten = blind;
    b.VModified = true;
    recomputeQuantities();
}

int upDownPosition(const DefinitionEdit& edit)
{
    return countOf(edit.text);
}

void Konfigurator::AnzLBEditOnClick()
{
    clickedInto(Stage::Definition);
}
void Konfigurator::MaxLangLBEditOnClick()
{
    clickedInto(Stage::MaximumLengthEdit);
}
void Konfigurator::AnzEinheitenEditOnClick()
{
    clickedInto(Stage::UnitsEdit);
}
void Konfigurator::BlindeinheitenEditOnClick()
{
    clickedInto(Stage::BlindUnitsEdit);
}

} // namespace configurator

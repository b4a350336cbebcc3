// Editing the bill-of-materials grid: which cells may be edited, how they are marked, and a
// quantity typed by the user taken into its line with the line and band totals.
#include "configurator/konfigurator.h"

#include "core/base/globals.h"
#include "core/base/key_filter.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/meldungen.h"
#include "core/preise.h"
#include "platform/decimal.h"
#include "platform/locale.h"

#include <algorithm>
#include <cmath>

namespace configurator {

namespace {

using Line = TProjektLichtbandStuecklistenSet;

struct Chains {
    TGridSet* gs = nullptr;
    TGridInhaltSet *first = nullptr, *last = nullptr, *firstX = nullptr, *lastX = nullptr, *firstY = nullptr, *lastY = nullptr;
};

bool chainsOf(Chains& c)
{
    return ActPLB && ActMS
           && Get_GridSetAddrXYByGName(ActMS, ActPLB->VGName, c.gs, c.first, c.last, c.firstX, c.lastX, c.firstY, c.lastY);
}

// The entry at that position in the column chain or the row chain.
template <TGridInhaltSet* TGridInhaltSet::*Next>
TGridInhaltSet* entryAt(TGridInhaltSet* first, TGridInhaltSet* last, int pos)
{
    for (TGridInhaltSet* e = first; e; e = e->*Next) {
        if (e->WPosNr == pos)
            return e;
        if (e == last)
            break;
    }
    return nullptr;
}

TGridInhaltSet* column(const Chains& c, int col)
{
    return entryAt<&TGridInhaltSet::NachGISX>(c.firstX, c.lastX, col);
}
TGridInhaltSet* row(const Chains& c, int r)
{
    return entryAt<&TGridInhaltSet::NachGISY>(c.firstY, c.lastY, r);
}

bool isQuantityColumn(const TGridInhaltSet* x)
{
    return x && x->RefMFS && x->RefMFS->WMFBez == QStringLiteral("Menge");
}

Line* firstUsedLine(int r)
{
    for (Line* l = ActPLB ? ActPLB->FirstPLBSL : nullptr; l; l = l->Nach) {
        if (l->VZeilenNr == r && l->VUsed)
            return l;
    }
    return nullptr;
}

Line* firstLine(int r)
{
    for (Line* l = ActPLB ? ActPLB->FirstPLBSL : nullptr; l; l = l->Nach) {
        if (l->VZeilenNr == r)
            return l;
    }
    return nullptr;
}

QString quantityText(double value)
{
    return core::trimBlanks(platform::formatFixed(value, 2));
}

void notice(const char* textType)
{
    // The notices do not wait.
    Meldung02(0, QString::fromUtf8(textType), nullptr, 0, false, true, false);
}

// The prefix rule: in the two series whose units carry their rail in the number, a row of a
// rail part ("KRM ", "KRSM ") is fixed unless it is a "PQZR " part.
bool passesPrefixRule(const FormView& a, int r)
{
    if (!ActPLB)
        return false;
    if (ActPLB->VLBSerie != QStringLiteral("VOMAR T26") && ActPLB->VLBSerie != QStringLiteral("VOMAR T16"))
        return true;
    const auto it = a.grid.cells.find({2, r});
    const QString text = Grossbuchstaben(it == a.grid.cells.end() ? QString() : it->second);
    return text.contains(QStringLiteral("PQZR "))
           || (!text.contains(QStringLiteral("KRM ")) && !text.contains(QStringLiteral("KRSM ")));
}

} // namespace

void Konfigurator::Change_Editing(bool on)
{
    view.grid.editing = on;
}

bool Konfigurator::Can_Editing()
{
    bool result = false;
    Chains c;
    if (chainsOf(c)) {
        TGridInhaltSet* editable = nullptr;
        for (TGridInhaltSet* x = c.firstX; x; x = x->NachGISX) {
            if (x->WEditierbar) {
                editable = x;
                break;
            }
            if (x == c.lastX)
                break;
        }
        if (editable) {
            for (TGridInhaltSet* y = c.firstY; y && !result; y = y->NachGISY) {
                result = y->WEditierbar && Is_PLBSL_Active(ActPLB, y->WPosNr) && passesPrefixRule(view, y->WPosNr);
                if (y == c.lastY)
                    break;
            }
        }
    }
    Change_Editing(result);
    return result;
}

bool Konfigurator::CanSelectCell(int col, int r)
{
    if (col <= 0 || r <= 0)
        return false;
    Chains c;
    if (!chainsOf(c))
        return false;
    const TGridInhaltSet* x = column(c, col);
    if (!x || !x->WEditierbar)
        return false;
    const TGridInhaltSet* y = row(c, r);
    if (!y || !Is_PLBSL_Active(ActPLB, r))
        return false;
    return y->WEditierbar && passesPrefixRule(view, r);
}

bool Konfigurator::cellMarked(int col, int r)
{
    return CanSelectCell(col, r);
}

QString Konfigurator::columnAlignment(int col)
{
    Chains c;
    if (!chainsOf(c))
        return QStringLiteral("L");
    const TGridInhaltSet* x = column(c, col);
    return x ? x->WAusrichtung : QStringLiteral("L");
}

void Konfigurator::writeBackQuantity()
{
    if (SaveCol == -1 && SaveRow == -1)
        return;
    Chains c;
    if (!chainsOf(c) || !isQuantityColumn(column(c, SaveCol)))
        return;
    const Line* line = firstUsedLine(SaveRow);
    if (!line)
        return;
    view.grid.cells[{SaveCol, SaveRow}] = quantityText(line->VMengePosition);
    view.grid.editorOn = false;
}

bool Konfigurator::StringGrid1OnSelectCell(int col, int r)
{
    const bool allowed = CanSelectCell(col, r);
    view.grid.editorOn = allowed;
    writeBackQuantity();
    if (allowed) {
        SaveCol = col;
        SaveRow = r;
        view.grid.currentCol = col;
        view.grid.currentRow = r;
    }
    return allowed;
}

void Konfigurator::StringGrid1OnExit()
{
    writeBackQuantity();
}

void Konfigurator::StringGrid1OnKeyPress(QChar& Key)
{
    const int col = view.grid.currentCol;
    const int r = view.grid.currentRow;
    if (col < 1 || r < 1 || !CanSelectCell(col, r)) {
        Key = QChar(0);
        core::beep();
        return;
    }
    Chains c;
    chainsOf(c);
    if (Key == QChar(27)) {
        if (isQuantityColumn(column(c, col))) {
            if (const Line* line = firstUsedLine(r)) {
                view.grid.cells[{col, r}] = quantityText(line->VMengePosition);
                view.grid.editorOn = false;
            }
        }
        return;
    }
    if (Key != QChar(13)) {
        Edit_Key(QStringLiteral("Gleitkomma, positiv"), Key);
        return;
    }
    if (isQuantityColumn(column(c, col)))
        enterQuantity(col, r);
}

void Konfigurator::enterQuantity(int col, int r)
{
    Line* line = firstLine(r);
    if (!line || !line->VUsed)
        return;
    TProjektLichtbandSet& band = *ActPLB;
    // A band count below 1 would divide by zero.
    const int bands = std::max(1, band.VAnzLB);
    Chains c;
    chainsOf(c);
    const TGridInhaltSet* x = column(c, col);
    const TGridInhaltSet* y = row(c, r);
    if (!x || !y)
        return;

    // The text as a number; a comma counts as the decimal point, anything else as 0.
    QString text = core::trimBlanks(view.grid.cells[{col, r}]);
    if (platform::decimalSeparator() != QLatin1Char('.'))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    platform::Decimal number = platform::Decimal::parse(text, QLocale::c()).value_or(platform::Decimal());

    // Whole numbers only, or cut to two decimals, on the decimal value as typed.
    if (x->WWert_ohne_Nachkomma && y->WWert_ohne_Nachkomma) {
        // A fraction counts when it shows within six decimals.
        if (number.rounded(6, platform::Rounding::HalfAwayFromZero).exponent < 0)
            notice("Meldung \"keine Nachkommawerte erlaubt\"");
        number = number.rounded(0, platform::Rounding::TowardZero);
    } else {
        number = number.rounded(2, platform::Rounding::TowardZero);
    }
    double value = number.toDouble().value_or(0);

    const auto show = [&] {
        // The cell shows the number; the band total below the grid.
        view.grid.cells[{col, r}] = quantityText(value);
        view.grid.editorOn = false;
        view.edit3 = totalText(band.VGesamtSumme);
    };
    // An unchanged quantity only redraws the cell.
    if (value == line->VMengePosition) {
        show();
        return;
    }
    // Not below the determined quantity.
    if (y->WWert_nicht_unterschreiten && line->VMengePositionErmittelt > value) {
        value = line->VMengePosition;
        notice("Meldung \"Eingabewert kleiner als aktueller\"");
        show();
        return;
    }
    // The special series' power feeds: one per band at least, one per two units at most.
    const bool powerFeed = isPruxSeries(band.VLBSerie) && y->RefMFS
                           && Grossbuchstaben(core::trimBlanks(y->RefMFS->WMFBez)) == QStringLiteral("NETZEINSPEISTEIL1");
    if (powerFeed) {
        if (value / bands < 1) {
            value = bands;
            notice("Meldung \"Eingabewert nicht kleiner 1\"");
        } else if (2 * std::trunc(value) > double(band.VEinheiten) * bands) {
            value = double(band.VEinheiten / 2) * bands;
            notice("Meldung \"Eingabewert größer als Lichtbandlänge\"");
        }
    }
    // Into the line, the line total and the band total.
    line->VMengePosition = value;
    line->VMengejeLichtband = value / bands;
    band.VGesamtSumme -= line->VSumme;
    line->VSumme = core::lineTotal(line->VMengePosition, line->VVKPreis);
    band.VGesamtSumme += line->VSumme;
    view.grid.cells[{col + 2, r}] = core::trimBlanks(line->VSumme.format(2));
    line->VUpdated = true;
    band.VModified = true;
    if (powerFeed) {
        // The gear trays follow the power feeds; the quantity just typed stays.
        Set_PLBSLItem({.lineType = QStringLiteral("Geräteträger"), .quantities = true});
        Update_Tabelle(false);
    }
    show();
}

} // namespace configurator

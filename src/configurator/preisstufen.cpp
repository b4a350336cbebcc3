// The price controls of the current band: the seven price levels up to the allowed maximum,
// the percent with discount or surcharge, and the number of light bands of the definition.
#include "configurator/konfigurator.h"

#include "core/base/globals.h"
#include "core/base/strings.h"
#include "core/masks.h"
#include "core/preise.h"
#include "platform/decimal.h"
#include "platform/dialogs.h"
#include "platform/locale.h"

#include <algorithm>

namespace configurator {

namespace {

// The labels in display order with the id of their price type.
struct Level {
    const char* label;
    int id;
};
constexpr Level kLevels[] = {
    {"LABEL_BRUTTO", 1}, {"LABEL_EK", 2},   {"LABEL_N30", 3}, {"LABEL_N60", 4},
    {"LABEL_N100", 5},   {"LABEL_N500", 6}, {"LABEL_SK", 7},
};

QString fieldCaption(const QString& field)
{
    TMaskFeldInhaltSet* found = nullptr;
    if (!ActMS || !Get_MaskFeldInhaltSetByBez(field, liLanguageID, ActMS, &found) || !found)
        return QString();
    return found->WFeldData;
}

} // namespace

void Konfigurator::LABEL_zeigen()
{
    if (ActPLB) {
        TProjektLichtbandSet& band = *ActPLB;
        if (band.VPAID > VPreise.VMaxPAID) {
            band.VPAID = VPreise.VMaxPAID;
            band.VPAIDStr = VPreise.VMaxPAIDStr;
            band.VPABez = VPreise.VMaxPABez.left(30);
        }
        if (band.VPAID < 1) {
            // The name goes with the id, so that the prices are looked for under it.
            band.VPAID = 1;
            band.VPAIDStr = QStringLiteral("1");
            const QString name = lookupPABez(band.VPAIDStr);
            band.VPABez = name.isEmpty() ? QStringLiteral("IB") : name;
        }
    }
    for (const Level& l : kLevels)
        view.preise.levelVisible[std::size_t(l.id - 1)] = VPreise.VMaxPAID >= l.id;
    view.preise.level = ActPLB ? ActPLB->VPAID : 0;
    view.preise.panel1 = ActPLB && (ActPLB->VPAID == 1 || ActPLB->VPAID == 2);
    showPriceControls();
}

void Konfigurator::showPriceControls()
{
    if (!ActPLB)
        return;
    const TProjektLichtbandSet& band = *ActPLB;
    view.preise.edit2 = band.VRabatt.toText();
    view.preise.checkBox1 = band.VAbschlag;
    chain.AnzLBEdit.text = QString::number(band.VAnzLB);
    const QString caption = fieldCaption(band.VAbschlag ? QStringLiteral("Abschlag") : QStringLiteral("Aufschlag"));
    if (!caption.isEmpty())
        view.texts[QStringLiteral("Label8")].text = caption;
}

void Konfigurator::LABEL_Click(const QString& WPABez)
{
    if (!ActPLB)
        return;
    const int id = Lese_PAIDByBez(db_, WPABez);
    // A price type that is missing, or above the allowed one, is not offered.
    if (id < 1 || id > VPreise.VMaxPAID)
        return;
    TProjektLichtbandSet& band = *ActPLB;
    core::assign(band, band.VPAID, id);
    band.VPAIDStr = QString::number(id);
    band.VPABez = WPABez;
    LABEL_zeigen();
    Set_PLBSLItem({.prices = true});
    Update_Tabelle(false);
}

void Konfigurator::Check_Edit2(const QString& text)
{
    if (!ActPLB)
        return;
    TProjektLichtbandSet& band = *ActPLB;
    const QString trimmed = core::trimBlanks(text);
    platform::Currency percent;
    if (!trimmed.isEmpty()) {
        const auto parsed = platform::Currency::parse(trimmed);
        if (!parsed) {
            platform::dialogs().message(kErrorTitle, QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
            showPriceControls();
            return;
        }
        percent = *parsed;
    }
    // A percent outside 0..100 would turn a discount into a negative price.
    percent = std::clamp(percent, platform::Currency(), platform::Currency::fromRaw(100 * platform::Currency::Scale));
    if (core::assign(band, band.VRabatt, percent)) {
        Set_PLBSLItem({.percent = true});
        Update_Tabelle(false);
    }
    showPriceControls();
}

void Konfigurator::CheckBox1Click(bool checked)
{
    if (!ActPLB)
        return;
    TProjektLichtbandSet& band = *ActPLB;
    core::assign(band, band.VAbschlag, checked);
    showPriceControls();
    Set_PLBSLItem({.percent = true});
    Update_Tabelle(false);
}

void Konfigurator::Check_AnzLBEdit(const QString& text)
{
    if (!ActPLB)
        return;
    TProjektLichtbandSet& band = *ActPLB;
    bool ok = false;
    const qlonglong typed = core::trimBlanks(text).toLongLong(&ok);
    if (!ok) {
        platform::dialogs().message(kErrorTitle, QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(text));
        showPriceControls();
        return;
    }
    // At least one band (the grid divides by it), at most what the up-down offers.
    const int number = int(std::clamp<qlonglong>(typed, 1, 9999));
    if (core::assign(band, band.VAnzLB, number)) {
        Set_PLBSLItem({.quantities = true, .keepTypedQuantities = true});
        Update_Tabelle(false);
    }
    showPriceControls();
}

} // namespace configurator

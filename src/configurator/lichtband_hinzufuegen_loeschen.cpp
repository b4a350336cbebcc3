// Adding a band under the lowest free number and deleting one with its rows.
#include "configurator/konfigurator.h"

#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/strings.h"
#include "platform/dialogs.h"

#include <optional>

namespace configurator {

namespace {

const QString kNoticeTitle = QStringLiteral(" M E L D U N G ");

// A tab's text as a band number; nothing when it is no whole number.
std::optional<int> tabNumber(const QString& text)
{
    bool ok = false;
    const int n = core::trimBlanks(text).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

TProjektLichtbandSet* bandNumbered(int number)
{
    TProjektLichtbandSet* band = FirstPLB;
    while (band && band->VLBNr != number)
        band = band->Nach;
    return band;
}

} // namespace

void Konfigurator::Button02Click()
{
    if (busy())
        return;
    if (int(view.tabs.size()) >= MaxLBNr) {
        platform::dialogs().message(kNoticeTitle,
                                    QStringLiteral("Es können max. 21 Lichtbanddefinitionen pro Projekt erstellt werden!"));
        return;
    }
    // The lowest free number: the first tab whose number is not its position.
    const int remembered = LBNr;
    int n = int(view.tabs.size()) + 1;
    for (int i = 0; i < int(view.tabs.size()); ++i) {
        const auto number = tabNumber(view.tabs[std::size_t(i)]);
        if (number && *number != i + 1) {
            n = i + 1;
            break;
        }
    }

    // The band goes into the list in number order, where its tab goes among the tabs.
    TProjektLichtbandSet* next = FirstPLB;
    while (next && next->VLBNr < n)
        next = next->Nach;
    TProjektLichtbandSet* const previous = ActPLB;
    LBNr = n - 1;
    if (!defineBandBefore(next)) {
        // A band whose lines could not be set up is taken out again: it has no tab and must
        // never be saved under another band's number. (No band at all leaves the cursor empty.)
        if (ActPLB && ActPLB != previous)
            Del_PLBItem(ActPLB);
        ActPLB = previous;
        LBNr = remembered;
        return;
    }
    LBNr = n;
    ActPLB->VLBNr = n;

    const QString text = QString::number(n);
    if (n > int(view.tabs.size()))
        view.tabs.push_back(text);
    else
        view.tabs.insert(view.tabs.begin() + (n - 1), text);
    view.selectedTab = n - 1;
    setGroupBoxCaption(text);
    LABEL_zeigen(); // the price level shown is the new band's
    Verarb_Listbox(true);
}

void Konfigurator::Button03Click()
{
    if (busy())
        return;
    const int count = int(view.tabs.size());
    if (count <= 1) {
        platform::dialogs().message(kNoticeTitle,
                                    QStringLiteral("Es muss mindestens eine Lichtbanddefinition pro Projekt vorhanden sein!"));
        return;
    }
    const int selected = view.selectedTab;
    if (selected < 0 || selected >= count)
        return;
    // The tab that follows the deleted one is selected afterwards, or the one before the last.
    LBNr = selected < count - 1 ? selected + 1 : selected;

    const QString selectedText = core::trimBlanks(view.tabs[std::size_t(selected)]);
    const int number = selectedText.isEmpty() ? LBNr : tabNumber(selectedText).value_or(LBNr);
    TProjektLichtbandSet* band = bandNumbered(number);
    if (!band)
        return;

    if (band->VPLBID != 0) {
        // The band row and every row of its lines, active or not: all of it or nothing.
        try {
            platform::Transaction transaction(db_);
            const platform::Params key{band->VPLBID};
            db_.execute(QStringLiteral("DELETE FROM TProjektLichtband WHERE PLBID=?"), key);
            db_.execute(QStringLiteral("DELETE FROM TProjektLichtbandStuecklisten WHERE PLBID=?"), key);
            transaction.commit();
        } catch (const platform::DbError& e) {
            core::showDbError(e);
            return;
        }
    }
    Del_PLBItem(band);

    view.tabs.erase(view.tabs.begin() + selected);
    view.selectedTab = LBNr - 1;
    const QString shown = core::trimBlanks(view.tabs[std::size_t(view.selectedTab)]);
    setGroupBoxCaption(shown);

    TProjektLichtbandSet* current = tabNumber(shown) ? bandNumbered(*tabNumber(shown)) : nullptr;
    if (!current)
        return;
    ActPLB = current;
    setStage(*current, Stage::None);
    VChkItemSelected = true;
    noteBandMadeCurrent();
    LABEL_zeigen();
    Verarb_Listbox(true);
}

} // namespace configurator

#pragma once
// What the readers of the option lists share: bound keys, the items of data definitions, the
// texts of a text type, and the sorted side lists.
#include "configurator/konfigurator.h"

#include "core/band_columns.h"
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/item_sets.h"
#include "core/base/numbers.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "core/meldungen.h"
#include "platform/locale.h"

#include <optional>

namespace configurator::lists {

// A key text goes into SQL only as the number it spells; anything else finds nothing.
inline std::optional<platform::Value> key(const QString& keyText)
{
    if (!core::isKeyText(keyText))
        return std::nullopt;
    return platform::Value(keyText.trimmed().toLongLong());
}

using core::assign;

// Stores a text in a band field of `capacity` characters; a change marks the band. True when
// it changed.
inline bool store(TProjektLichtbandSet& b, QString& field, const QString& value, int capacity)
{
    return assign(b, field, value.left(capacity));
}
// The same for a field of the band's column tables, at the capacity they give it.
inline bool store(TProjektLichtbandSet& b, QString& field, const QString& value)
{
    return store(b, field, value, core::bandTextCapacity(b, field));
}

// The text before the first "|" and the rest after it; without one, the whole text and no rest.
inline std::pair<QString, std::optional<QString>> splitAtBar(const QString& text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {text, std::nullopt};
    return {text.left(bar), text.mid(bar + 1)};
}

// The word for "none", compared exactly.
inline bool isNoneWord(const QString& text)
{
    return text == VMerkDaten.DKein;
}

// Calls `row` for every row of the set; a database error while reading ends the list.
template <typename Row> void eachRow(platform::Recordset& rs, Row row)
{
    core::loadRows(rs, [&](const platform::Recordset& r) {
        row(r);
        return true;
    });
}

inline QString text(const platform::Recordset& rs, const char* column)
{
    return core::fieldText(rs, QString::fromUtf8(column));
}
inline bool isNull(const platform::Recordset& rs, const char* column)
{
    return rs.field(QString::fromUtf8(column)).isNull();
}
// A Yes/No column read by a catalogue reader: any value but 0 is Yes.
inline bool yes(const platform::Recordset& rs, const char* column)
{
    return rs.field(QString::fromUtf8(column)).toInteger().value_or(0) != 0;
}

// The text up to its first blank (all of it without one).
inline QString firstWord(const QString& text)
{
    return text.section(QLatin1Char(' '), 0, 0);
}

// The wiring a list item stands for, as the band keeps it: the display part (the first 30
// characters) without blanks around it.
inline QString wiringText(const QString& item)
{
    return core::trimBlanks(displayPart(item));
}

// Selects position n; a position outside the list selects nothing.
inline void select(OptionList& list, int n)
{
    list.itemIndex = (n >= 0 && n < list.count()) ? n : -1;
}

// Selects the remembered position, 0 when it lies beyond the list; the text selected, null for
// an empty list.
inline const QString* selectRemembered(OptionList& list, int& arrNr)
{
    if (list.count() == 0)
        return nullptr;
    if (arrNr > list.count() - 1)
        arrNr = 0;
    select(list, arrNr);
    return list.itemIndex < 0 ? nullptr : &list.items[std::size_t(list.itemIndex)];
}

// The band fields of a reflector, inner reflector or louvre.
struct PartFields {
    QString& text;
    QString& code;
    int& colourId;
    QString& colourIdText;
    QString& colourName;
    QString& colourCode;
    QString& lamps;
    QString& watts;

    // Empties the four colour fields.
    void clearColour()
    {
        colourId = 0;
        colourIdText.clear();
        colourName.clear();
        colourCode.clear();
    }
    // The same as a choice of the band `b`: one that was filled marks the band.
    void clearColour(TProjektLichtbandSet& b)
    {
        assign(b, colourId, 0);
        assign(b, colourIdText, QString());
        assign(b, colourName, QString());
        assign(b, colourCode, QString());
    }
};
// The reflector, inner reflector or louvre: its list, its band fields and the position its list
// remembers.
struct Part {
    OptionList& list;
    PartFields fields;
    int& arrNr;
};
Part partOf(ChainView& k, TProjektLichtbandSet& b, Stage stage);

// How the walk treats a stage.
enum class Walk {
    Series, // shows the band's values and goes on
    Choice, // a stored choice or an only item goes on, else it waits for the user
    StoredOnly, // a stored choice goes on, else it waits (an only item is not taken)
    Gap, // goes on
    Part, // never waits; an only item (the none word) takes the part out
    BlindUnit, // reads its list when asked; a stored choice goes on, else it waits
    PowerFeed, // never waits; the special series has none
    Definition, // always waits
};

// One stage of the chain: its list, its reader, what storing an item writes and what emptying
// the stage resets. Adding a stage means adding its row.
struct ChainStage {
    Stage stage;
    Walk walk;
    const char* name = nullptr; // its entry in ListBoxName; none for the gap
    OptionList ChainView::*list = nullptr; // none for the gap and the band definition
    const char* control = nullptr; // the list's control where it is not named as the entry
    void (Konfigurator::*choose)() = nullptr; // the list's choice handler
    void (*read)(Konfigurator&) = nullptr; // the stage's reader
    // An item of the list into the band, as the automatic choice and the choice handler store it.
    void (*store)(Konfigurator&, TProjektLichtbandSet&, const QString& item) = nullptr;
    void (*reset)(Konfigurator&, TProjektLichtbandSet&) = nullptr; // what an earlier choice empties
    // The stored choice that keeps the list enabled when the chain passes it.
    QString TProjektLichtbandSet::*chosen = nullptr;
    bool emptiedOnEntry = false; // the list is emptied even when it stays enabled
    // What a choice of nothing empties; a change of `chosen` then marks the band article changed
    // when `marksArticle` is set.
    std::vector<QString TProjektLichtbandSet::*> cleared = {};
    bool marksArticle = false;
    int image = 0; // Image1..3 showing the choice; 0 for none
};

// The stages 1 to 16 in their order.
const std::vector<ChainStage>& chainStages();
// The row of a stage (a VWndPos value); null for 0 and every value above 16.
const ChainStage* chainStage(int stage);
// The row of one of the stages 1 to 16.
inline const ChainStage& chainStage(Stage stage)
{
    return *chainStage(stageValue(stage));
}
// The row of a name of the ListBoxName table; null when unknown.
const ChainStage* chainStageNamed(const QString& name);

// A length in millimetres as the length edits show it: metres to two decimals, always rounded up.
inline QString metres(double millimetres)
{
    return platform::formatFixed(Runden(millimetres / 1000.0, 2, immer_Aufrunden), 2);
}

// A notice in message window 2 with the parameters cleared first (and the one given, if any);
// the caller does not wait for it.
inline void notice(const QString& meldung, const QString* parameter = nullptr, bool protokoll = false)
{
    Del_All_Meldung_Set();
    if (parameter && Crt_MPItem(true))
        ActMP->Daten = parameter->left(100);
    Meldung02(0, meldung, nullptr, 0, false, true, protokoll);
}

// A blind-unit item that names a real blind unit: neither its name nor its reflector part is
// the word for "none".
inline bool isRealBlindUnit(const OptionList& list, int i)
{
    const QString& item = list.items[std::size_t(i)];
    return !isNoneWord(core::trimBlanks(displayPart(item))) && !isNoneWord(core::trimBlanks(keyPart(item)));
}
// The first of them from the top; -1 when there is none.
inline int firstRealBlindUnit(const OptionList& list)
{
    for (int i = 0; i < list.count(); ++i) {
        if (isRealBlindUnit(list, i))
            return i;
    }
    return -1;
}

// The rows of a text type in the current language, both rows active.
platform::Recordset textRows(core::Connection db, const QString& type, const QString& order);

// A sorted side list of texts in character-code order, each text once.
class SortedTexts {
public:
    SortedTexts();
    ~SortedTexts();
    SortedTexts(const SortedTexts&) = delete;
    SortedTexts& operator=(const SortedTexts&) = delete;
    bool valid() const { return set_ != nullptr; }
    void add(const QString& text);
    std::vector<QString> texts() const;

private:
    TItemSet* set_ = nullptr;
};

} // namespace configurator::lists

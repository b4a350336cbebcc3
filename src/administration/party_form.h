#pragma once
// What the company and the customer form share: their text edits mapped to their columns and to
// the snapshot the change check compares with, the snapshot of the communication entries, and
// the writing of the texts into a row. Each form gives its name lines as a table; the address
// block follows in both.
#include "administration/address_edits.h"
#include "administration/kommunikation.h"
#include "core/base/database.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/party_columns.h"

#include <QString>

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <tuple>

namespace administration {

// How a save of the company or the customer ended.
enum class PartySave { Saved, MissingName, Failed };

// The module values a save or a delete sets before its commit, put back unless keep() was called
// once the work landed: a refused write or a step that fails leaves memory naming only rows the
// file holds.
template <typename... T> class HeldValues {
public:
    explicit HeldValues(T&... values)
        : values_(values...)
        , before_(values...)
    {
    }
    ~HeldValues()
    {
        if (!kept_)
            values_ = before_;
    }
    HeldValues(const HeldValues&) = delete;
    HeldValues& operator=(const HeldValues&) = delete;
    void keep() { kept_ = true; }

private:
    std::tuple<T&...> values_;
    std::tuple<T...> before_;
    bool kept_ = false;
};

template <typename Edits, typename Snapshot>
void readPartyTexts(const platform::Recordset& rs, Edits& edits, std::span<const PartyText<Edits, Snapshot>> texts)
{
    for (const auto& c : texts)
        edits.*c.edit = GetFieldData(rs, QLatin1String(c.column));
}

// The snapshot of the edits and of the group key `komIDStr`, with the entries as shown.
template <typename Edits, typename Snapshot>
void snapshotParty(const Edits& edits, const QString& komIDStr, Snapshot& s, std::span<const PartyText<Edits, Snapshot>> texts)
{
    // Whole texts, as the form shows them: a stored text longer than its edit's limit that
    // nobody touched is no change.
    for (const auto& c : texts)
        s.*c.snapshot = edits.*c.edit;
    s.VKomIDStr = komIDStr;
    s.VKomID = core::isKeyText(komIDStr) ? int(core::keyNumber(komIDStr)) : 0;
    s.VTelefon = edits.kom.telefon;
    s.VFax = edits.kom.fax;
    s.VeMail = edits.kom.email;
}

template <typename Edits, typename Snapshot>
bool partyTextsChanged(const Edits& edits, const Snapshot& s, std::span<const PartyText<Edits, Snapshot>> texts)
{
    for (const auto& c : texts)
        if (edits.*c.edit != s.*c.snapshot)
            return true;
    return false;
}

template <typename Edits, typename Snapshot> bool partyEntriesChanged(const Edits& edits, const Snapshot& s)
{
    return edits.kom.telefon != s.VTelefon || edits.kom.fax != s.VFax || edits.kom.email != s.VeMail;
}

// The texts into the row being edited: only those that differ, with the change stamp when any
// does.
template <typename Edits, typename Snapshot>
void updatePartyTexts(platform::Recordset& rs, const Edits& edits, std::span<const PartyText<Edits, Snapshot>> texts,
                      const QString& stampPrefix)
{
    bool changed = false;
    for (const auto& c : texts) {
        if (GetFieldData(rs, QLatin1String(c.column)) != edits.*c.edit) {
            rs.setField(QLatin1String(c.column), platform::Value::textOrNull(edits.*c.edit));
            changed = true;
        }
    }
    if (changed)
        core::stampChangedRow(rs, stampPrefix);
}

// The texts into a new row (an empty text as Null).
template <typename Edits, typename Snapshot>
void setPartyTexts(platform::Recordset& rs, const Edits& edits, std::span<const PartyText<Edits, Snapshot>> texts)
{
    for (const auto& c : texts)
        rs.setField(QLatin1String(c.column), platform::Value::textOrNull(edits.*c.edit));
}

} // namespace administration

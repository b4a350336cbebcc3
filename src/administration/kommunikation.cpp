/*
 * Reads the communication kinds, then reads and saves a party's telephone, fax and e-mail entries
 * as rows of one TKommunikation group. Lese_Kommunikationsarten supplies the kind keys.
 * readEntries and saveEntries match those keys against KomNrArt and skip any kind whose key is
 * empty. saveEntries edits, removes or adds rows in an existing active group. Without such a group
 * it allocates a new group key, adds the non-empty entries under it and writes the key into the
 * party row that the Party names. The caller's groupKeyText is then replaced by that new key.
 */
#include "administration/kommunikation.h"

#include "administration/frame.h"
#include "administration/projekt_liste.h"
#include "core/base/database.h"
#include "core/base/key_generators.h"
#include "core/base/stamps.h"
#include "platform/dialogs.h"

#include <array>

using platform::Recordset;
using platform::Value;

namespace administration {

namespace {

// Points into the caller's KomArten and KomEntries, so a Slot stays valid only while both live.
struct Slot {
    const QString* kind;
    const QString* entry;
};

// The order telephone, fax, e-mail is the order in which saveEntries visits the kinds and adds
// their rows.
std::array<Slot, 3> kindSlots(const KomArten& kinds, const KomEntries& entries)
{
    return {{{&kinds.telefon, &entries.telefon}, {&kinds.fax, &entries.fax}, {&kinds.email, &entries.email}}};
}

void addRow(platform::Database& db, Recordset& rs, const QString& groupKey, const QString& kind, const QString& text)
{
    // Each added row draws its own running number within the group, so rows of one save get
    // successive numbers.
    const QString lfdNr = Get_Next_KomID_LfdNrByStr(db, groupKey);
    rs.addNew();
    rs.setField(QStringLiteral("KomID"), Value(core::keyNumber(groupKey)));
    rs.setField(QStringLiteral("KomLfdnr"), Value(lfdNr.toLongLong()));
    rs.setField(QStringLiteral("KomNrArt"), Value(core::keyNumber(kind)));
    rs.setField(QStringLiteral("KomNr"), Value(text));
    // The remark is written as Null explicitly.
    rs.setField(QStringLiteral("KomBem"), Value());
    core::stampNewRow(rs, QStringLiteral("Kom"));
    rs.update();
}

} // namespace

const Party& customerParty()
{
    // Built once on first call; the returned reference stays valid for the rest of the program.
    static const Party p{QStringLiteral("TKunden"), QStringLiteral("KDID"), QStringLiteral("KDAktKZ"), QStringLiteral("KD")};
    return p;
}

const Party& companyParty()
{
    // An empty stamp prefix means saveEntries links a new group to the company row without
    // stamping it.
    static const Party p{QStringLiteral("TFirma"), QStringLiteral("FID"), QStringLiteral("FAktKZ"), QString()};
    return p;
}

KomArten Lese_Kommunikationsarten(platform::Database& db)
{
    KomArten out;
    Recordset rs = openShown(db, QStringLiteral("SELECT * FROM TKommunikationsarten WHERE KomArtAktKZ=-1"));
    // If the table cannot be opened, every key is empty and no missing kind is reported, so
    // reading and saving skip all three kinds.
    if (!rs.isOpen())
        return out;
    const std::pair<const char*, QString*> wanted[] = {{"Telefon", &out.telefon}, {"Fax", &out.fax}, {"e-Mail", &out.email}};
    QStringList missing;
    for (const auto& [name, key] : wanted) {
        const QString kind = QString::fromUtf8(name);
        // Each kind is searched again from the first row of the active kinds.
        if (RMoveFirst(rs) && RFindFirst(rs, QStringLiteral("KomArt=?"), {Value(kind)})) {
            const Value id = rs.field(QStringLiteral("KomArtID"));
            *key = id.isNull() ? QString() : id.toText();
        }
        // A kind that was not found, or whose KomArtID is Null, counts as missing. The names are
        // joined with "\", \"" inside the message's quotes, so Fax and e-Mail show as "Fax",
        // "e-Mail".
        if (key->isEmpty())
            missing << kind;
    }
    // Reference data the forms cannot do without: said once, then that kind is left out.
    if (!missing.isEmpty())
        platform::dialogs().message(kErrorTitle, missingKindMessage(missing.join(QStringLiteral("\", \""))));
    return out;
}

KomEntries readEntries(platform::Database& db, const QString& groupKeyText, const KomArten& kinds)
{
    KomEntries out;
    // A group key that is not a whole number, or is 0, yields all-empty entries without a query.
    if (!core::isKeyText(groupKeyText) || core::keyNumber(groupKeyText) == 0)
        return out;
    Recordset rs = openShown(db, QStringLiteral("SELECT * FROM TKommunikation WHERE (KomID=?) AND (KomAktKZ=-1)"),
                             {Value(core::keyNumber(groupKeyText))});
    if (!RMoveFirst(rs))
        return out;
    const std::pair<const QString*, QString*> wanted[] = {{&kinds.telefon, &out.telefon},
                                                          {&kinds.fax, &out.fax},
                                                          {&kinds.email, &out.email}};
    // A kind without a key stays empty; otherwise the first active row of that kind gives the
    // entry.
    for (const auto& [kind, entry] : wanted)
        if (!kind->isEmpty() && RFindFirst(rs, QStringLiteral("KomNrArt=?"), {Value(core::keyNumber(*kind))}))
            *entry = GetFieldData(rs, QStringLiteral("KomNr"));
    return out;
}

void saveEntries(platform::Database& db, const Party& party, const QString& partyKeyText, QString& groupKeyText,
                 const KomArten& kinds, const KomEntries& entries)
{
    if (!core::isKeyText(partyKeyText))
        return;
    const bool hasKey = core::isKeyText(groupKeyText);
    // Without a group key the bound parameter is Null, which matches no row in SQL, so the code
    // falls through to creating a new group.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM TKommunikation WHERE (KomID=?) AND (KomAktKZ=-1)"),
                                    {hasKey ? Value(core::keyNumber(groupKeyText)) : Value()});
    if (hasKey && RMoveFirst(rs)) {
        for (const Slot& s : kindSlots(kinds, entries)) {
            if (s.kind->isEmpty())
                continue;
            // Found and non-empty: the row is edited. Found and empty: the row is removed. Not
            // found and non-empty: a row is added. Not found and empty: nothing happens.
            const bool found = RFindFirst(rs, QStringLiteral("KomNrArt=?"), {Value(core::keyNumber(*s.kind))});
            if (found && !s.entry->isEmpty()) {
                rs.edit();
                const Value stored = rs.field(QStringLiteral("KomNr"));
                // KomNr is set only when it differs or is Null, but the row is still edited, its
                // remark cleared and the row stamped.
                if (stored.isNull() || stored.toText() != *s.entry)
                    rs.setField(QStringLiteral("KomNr"), Value(*s.entry));
                rs.setField(QStringLiteral("KomBem"), Value());
                core::stampChangedRow(rs, QStringLiteral("Kom"));
                rs.update();
            } else if (found) {
                rs.remove();
            } else if (!s.entry->isEmpty()) {
                addRow(db, rs, groupKeyText, *s.kind, *s.entry);
            }
        }
        // An existing group keeps its key, so the party row is not touched.
        return;
    }

    // A new group, also for three empty entries: the party keeps a key of its own.
    groupKeyText = Get_Next_KomIDStr(db);
    Recordset added = db.openRecordset(QStringLiteral("SELECT * FROM TKommunikation WHERE KomID=?"),
                                       {Value(core::keyNumber(groupKeyText))});
    for (const Slot& s : kindSlots(kinds, entries))
        if (!s.kind->isEmpty() && !s.entry->isEmpty())
            addRow(db, added, groupKeyText, *s.kind, *s.entry);

    // The party row must be active. If it is not found, the new rows stay under the new key, but
    // no party row points to them.
    Recordset partyRow = db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE (%2=?) AND (%3=-1)")
                                              .arg(party.table, party.keyColumn, party.activeColumn),
                                          {Value(core::keyNumber(partyKeyText))});
    if (RMoveFirst(partyRow)) {
        partyRow.edit();
        partyRow.setField(QStringLiteral("KomID"), Value(core::keyNumber(groupKeyText)));
        if (!party.stampPrefix.isEmpty())
            core::stampChangedRow(partyRow, party.stampPrefix);
        partyRow.update();
    }
}

} // namespace administration

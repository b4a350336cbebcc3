/*
 * Writes a program setting in two steps: storeSetting updates the stored TDefinition row found by
 * the entry's key, then rememberSetting updates the in-memory entry. writeSetting runs them in
 * that order and stops at the first that fails, so memory changes only after the row was written.
 */
#include "administration/einstellung.h"

#include "core/base/database.h"
#include "core/base/key_generators.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"

using platform::Recordset;
using platform::Value;

namespace administration {

TDefinitionSet* settingEntry(const QString& title)
{
    TDefinitionSet found;
    // On success the pointer is ActDS, not the local copy, so a later rememberSetting changes the
    // listed entry itself.
    return Get_DefinitionSetWertByBez(title, found) ? ActDS : nullptr;
}

bool storeSetting(platform::Database& db, const TDefinitionSet& entry, const QString& value)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM TDefinition WHERE DID=?"), {Value(entry.WDID)});
    if (!RMoveFirst(rs))
        return false;
    rs.edit();
    // Stored exactly, an empty text included: a Null would make the setting missing.
    rs.setField(QStringLiteral("DWert"), Value(value.left(255)));
    core::stampChangedRow(rs, QStringLiteral("D"));
    rs.update();
    return true;
}

void rememberSetting(TDefinitionSet& entry, const QString& value)
{
    // Cut to 255 characters just as storeSetting cuts the stored value, so memory and row hold the
    // same text.
    entry.WDWert = value.left(255);
}

SettingWrite writeSetting(platform::Database& db, const QString& title, const QString& value)
{
    TDefinitionSet* entry = settingEntry(title);
    if (!entry)
        return SettingWrite::Missing;
    if (!storeSetting(db, *entry, value))
        return SettingWrite::RowNotFound;
    rememberSetting(*entry, value);
    return SettingWrite::Written;
}

} // namespace administration

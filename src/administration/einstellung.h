#pragma once
// Writing one program setting: the stored row first, the in-memory list only after the row was
// written, so the running program and the next start never disagree.
#include "core/base/definitionen.h"
#include "platform/database.h"

#include <QString>

namespace administration {

// The in-memory entry of a setting (the first of its title), or null when it is missing.
TDefinitionSet* settingEntry(const QString& title);

// Writes `value` into the stored row of `entry` (DWert and change stamps). False when the row
// is not found by its key; errors of the database are thrown. The entry itself is not changed.
bool storeSetting(platform::Database& db, const TDefinitionSet& entry, const QString& value);
// The value as the in-memory list keeps it.
void rememberSetting(TDefinitionSet& entry, const QString& value);

enum class SettingWrite { Written, Missing, RowNotFound };
// Both steps for one setting; a missing setting is never added.
SettingWrite writeSetting(platform::Database& db, const QString& title, const QString& value);

} // namespace administration

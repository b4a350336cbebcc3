/*
 * Reads a setting or removes one by its key alone; the root and key path parameters are not used.
 */
#include "core/base/registry.h"

#include "platform/settings_file.h"

QString Lese_Registry_String(core::RegistryRoot, const QString&, const QString& RKey, const QString& Default)
{
    return platform::readSetting(RKey, Default);
}

bool Loesche_Registry_Value(core::RegistryRoot, const QString&, const QString& RKey)
{
    return platform::removeSetting(RKey);
}

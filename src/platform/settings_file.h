#pragma once
// The settings files that stand in for the Windows registry key. The user's own file is the
// environment variable VANTIKO_CONFIG, else vantiko.ini in the user's XDG config folder; the
// machine's file, which an administrator writes for every user, is vantiko.ini in the XDG system
// config folders ($XDG_CONFIG_DIRS, else /etc/xdg). A value the user's file sets wins; for one it
// does not set, the first machine file that sets it counts. Only the user's file is written.
#include <QString>
#include <QStringList>

namespace platform {

QString settingsFilePath();
// Where the machine's file is looked for, the one that counts first first.
QStringList machineSettingsFilePaths();

enum class SettingSource { None, User, Machine };
struct Setting {
    QString value;
    SettingSource source = SettingSource::None;
};
// The value and the file it comes from; source None when no file sets it.
Setting findSetting(const QString& name);

// The value's text; `fallback` when no file sets it.
QString readSetting(const QString& name, const QString& fallback = QString());
// Removes the value from the user's file; true only when it was there and the file could be
// written. A value of the machine's file stays.
bool removeSetting(const QString& name);
// Writes a value into the user's file; true when written.
bool writeSetting(const QString& name, const QString& value);

} // namespace platform

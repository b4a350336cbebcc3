#pragma once
// The settings file that stands in for the Windows registry key. Its location is the
// environment variable VANTIKO_CONFIG, else vantiko.ini in the user's XDG config folder.
#include <QString>

namespace platform {

QString settingsFilePath();
// The value's text; `fallback` when the file or the value is missing.
QString readSetting(const QString& name, const QString& fallback = QString());
// Removes the value; true only when it existed and the file could be written.
bool removeSetting(const QString& name);
// Writes a value (used by tests and the demo set-up); true when written.
bool writeSetting(const QString& name, const QString& value);

} // namespace platform

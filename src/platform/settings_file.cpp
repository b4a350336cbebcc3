#include "platform/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

// The stored spelling of `name`: the registry ignored letter case, so the file does too.
QString storedKey(const QSettings& settings, const QString& name)
{
    if (settings.contains(name))
        return name;
    const QStringList keys = settings.childKeys();
    for (const QString& key : keys)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    return QString();
}

// Checked before anything is changed: a failed write would otherwise stay pending in
// QSettings' per-process cache and hide the value from later reads.
bool canWrite(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.isFile() && file.isWritable();
    const QDir folder = file.absoluteDir();
    if (!folder.exists() && !folder.mkpath(QStringLiteral(".")))
        return false;
    return QFileInfo(folder.absolutePath()).isWritable();
}

bool synced(QSettings& settings)
{
    // Written through a temporary file where the folder allows it, else in place.
    settings.setAtomicSyncRequired(false);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

QString settingsFilePath()
{
    const QString configured = qEnvironmentVariable("VANTIKO_CONFIG");
    if (!configured.isEmpty())
        return configured;
    // GenericConfigLocation honours XDG_CONFIG_HOME and falls back to ~/.config.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/vantiko.ini");
}

QString readSetting(const QString& name, const QString& fallback)
{
    const QSettings settings(settingsFilePath(), QSettings::IniFormat);
    const QString key = storedKey(settings, name);
    if (key.isEmpty())
        return fallback;
    const QVariant value = settings.value(key);
    // An unquoted value with commas reads as a list; the text was the list joined.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool removeSetting(const QString& name)
{
    const QString path = settingsFilePath();
    if (!QFileInfo::exists(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    const QString key = storedKey(settings, name);
    if (key.isEmpty() || !canWrite(path))
        return false;
    settings.remove(key);
    return synced(settings);
}

bool writeSetting(const QString& name, const QString& value)
{
    const QString path = settingsFilePath();
    if (!canWrite(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    const QString key = storedKey(settings, name);
    settings.setValue(key.isEmpty() ? name : key, value);
    return synced(settings);
}

} // namespace platform

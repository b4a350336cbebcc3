#include "platform/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <optional>

namespace platform {

namespace {

// The file is read line by line, not as Qt's INI format: a value is its text as written, so
// that ";" and "," in a path stay what they are, as in the registry value it stands for.
// "Name=value": blanks around the name and around the value do not count; a value in double
// quotes is the text between them, blanks and quotes included. Lines before the first section
// and in [General] count; other sections, comment lines (";", "#") and lines without "=" do not.
struct SettingsText {
    QStringList lines; // as in the file, without line ends
    bool exists = false;
    bool readable = true;
};

SettingsText readText(const QString& path)
{
    SettingsText text;
    QFile file(path);
    if (!file.exists())
        return text;
    text.exists = true;
    if (!file.open(QIODevice::ReadOnly)) {
        text.readable = false;
        return text;
    }
    const QString all = QString::fromUtf8(file.readAll());
    text.lines = all.split(u'\n');
    if (!text.lines.isEmpty() && text.lines.back().isEmpty())
        text.lines.removeLast(); // the line end of the last line
    for (QString& line : text.lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return text;
}

std::optional<QString> sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

bool countsSection(const QString& name)
{
    return name.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

struct Entry {
    qsizetype line = -1;
    QString value;
};

// The lines that hold `name` where names count, first one first.
QList<Entry> entriesOf(const QStringList& lines, const QString& name)
{
    QList<Entry> found;
    bool counting = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (auto section = sectionName(line)) {
            counting = countsSection(*section);
            continue;
        }
        const QString t = line.trimmed();
        if (!counting || t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        found.append({i, value});
    }
    return found;
}

QString lineFor(const QString& name, const QString& value)
{
    const bool quote = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace() || value.startsWith(u'"'));
    return name + u'=' + (quote ? u'"' + value + u'"' : value);
}

// Where a new name goes: at the end of [General], else before the first other section.
qsizetype insertionLine(const QStringList& lines)
{
    qsizetype firstSection = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto section = sectionName(lines.at(i));
        if (!section)
            continue;
        if (firstSection < 0)
            firstSection = i;
        if (!countsSection(*section))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !sectionName(lines.at(end)))
            ++end;
        while (end > i + 1 && lines.at(end - 1).trimmed().isEmpty())
            --end;
        return end;
    }
    return firstSection < 0 ? lines.size() : firstSection;
}

// Checked before anything is changed, so that a refused write says so.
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

bool writeText(const QString& path, const QStringList& lines)
{
    // Through a temporary file where the folder allows it, else in place.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QString settingsFilePath()
{
    const QString configured = qEnvironmentVariable("VANTIKO_CONFIG");
    if (!configured.isEmpty())
        return configured;
    // GenericConfigLocation honours XDG_CONFIG_HOME and falls back to ~/.config.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vantiko.ini");
}

QStringList machineSettingsFilePaths()
{
    // Folders in the order they count; relative ones are not valid there and are passed over.
    QString folders = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (folders.isEmpty())
        folders = QStringLiteral("/etc/xdg");
    QStringList paths;
    for (const QString& folder : folders.split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            paths.append(QDir(folder).filePath(QStringLiteral("vantiko.ini")));
    return paths;
}

Setting findSetting(const QString& name)
{
    const QList<Entry> own = entriesOf(readText(settingsFilePath()).lines, name);
    if (!own.isEmpty())
        return {own.first().value, SettingSource::User};
    for (const QString& path : machineSettingsFilePaths()) {
        const QList<Entry> found = entriesOf(readText(path).lines, name);
        if (!found.isEmpty())
            return {found.first().value, SettingSource::Machine};
    }
    return {};
}

QString readSetting(const QString& name, const QString& fallback)
{
    const Setting found = findSetting(name);
    return found.source == SettingSource::None ? fallback : found.value;
}

bool removeSetting(const QString& name)
{
    const QString path = settingsFilePath();
    SettingsText text = readText(path);
    if (!text.exists || !text.readable)
        return false;
    const QList<Entry> found = entriesOf(text.lines, name);
    if (found.isEmpty() || !canWrite(path))
        return false;
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        text.lines.removeAt(it->line);
    return writeText(path, text.lines);
}

bool writeSetting(const QString& name, const QString& value)
{
    if (value.contains(u'\n') || value.contains(u'\r'))
        return false; // one line per value
    const QString path = settingsFilePath();
    SettingsText text = readText(path);
    if (!text.readable || !canWrite(path))
        return false;
    const QList<Entry> found = entriesOf(text.lines, name);
    if (!found.isEmpty()) {
        const qsizetype first = found.first().line;
        const QString line = text.lines.at(first);
        const QString spelled = line.left(line.indexOf(u'=')).trimmed();
        for (auto it = found.crbegin(); it != found.crend() - 1; ++it)
            text.lines.removeAt(it->line);
        text.lines[first] = lineFor(spelled, value);
    } else if (text.lines.isEmpty()) {
        text.lines = {QStringLiteral("[General]"), lineFor(name, value)};
    } else {
        text.lines.insert(insertionLine(text.lines), lineFor(name, value));
    }
    return writeText(path, text.lines);
}

} // namespace platform

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// The existing file below `folder` reached by `components`, each matched exactly or, failing
// that, ignoring letter case; a folder of the wrong case that leads nowhere is given up for the
// next candidate.
QString findBelow(const QString& folder, const QStringList& components, qsizetype index)
{
    if (index == components.size()) {
        const QFileInfo info(folder);
        return info.isFile() ? folder : QString();
    }
    const QString& component = components.at(index);
    // An empty folder is the current one, so that a relative path stays as it was written.
    const QString prefix = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QStringList candidates{component};
    if (component != QLatin1String(".") && component != QLatin1String("..")) {
        const QStringList entries = QDir(folder.isEmpty() ? QStringLiteral(".") : folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& entry : entries)
            if (entry != component && entry.compare(component, Qt::CaseInsensitive) == 0)
                candidates << entry;
    }
    for (const QString& candidate : candidates) {
        const QString path = prefix + candidate;
        if (!QFileInfo::exists(path))
            continue;
        const QString found = findBelow(path, components, index + 1);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace

QString normaliseSeparators(const QString& path)
{
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    qsizetype end = folder.size();
    while (end > 0 && isSeparator(folder.at(end - 1)))
        --end;
    qsizetype start = 0;
    while (start < name.size() && isSeparator(name.at(start)))
        ++start;
    return folder.left(end) + QLatin1Char('/') + name.mid(start);
}

QString findFile(const QString& path)
{
    if (path.isEmpty())
        return QString();
    if (QFileInfo(path).isFile())
        return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList components = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (components.isEmpty())
        return QString();
    return findBelow(absolute ? QStringLiteral("/") : QString(), components, 0);
}

} // namespace platform

/*
 * Turns Windows-style paths into native ones, joins them, and finds a file whose path differs only
 * in letter case by walking down one component at a time and backtracking when a case-insensitive
 * match leads nowhere. File names cross between bytes and QString so that the same bytes come
 * back: valid UTF-8 is decoded, and each other byte becomes a code unit above kEscapedByte, which
 * nativeFileName turns back into that byte. fileIdentity and fileKind stat the name in those
 * native bytes.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace platform {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The existing file below `folder` reached by `components`, each matched exactly or, failing
// that, ignoring letter case; a folder of the wrong case that leads nowhere is given up for the
// next candidate.
QString findBelow(const QString& folder, const QStringList& components, qsizetype index)
{
    // Every component has been matched: only a regular file counts, so a path that ends at a
    // folder gives an empty result.
    if (index == components.size()) {
        const QFileInfo info(folder);
        return info.isFile() ? folder : QString();
    }
    const QString& component = components.at(index);
    // An empty folder is the current one, so that a relative path stays as it was written.
    const QString prefix = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // The spelling as written is tried first, then the folder's entries that differ from it only
    // in case, in name order.
    QStringList candidates{component};
    // "." and ".." have no case variants, and the listing leaves them out anyway (NoDotAndDotDot).
    if (component != QLatin1String(".") && component != QLatin1String("..")) {
        const QStringList entries =
            QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& entry : entries)
            if (entry != component && entry.compare(component, Qt::CaseInsensitive) == 0)
                candidates << entry;
    }
    for (const QString& candidate : candidates) {
        const QString path = prefix + candidate;
        if (!QFileInfo::exists(path))
            continue;
        // An empty result moves on to the next candidate: with "bmp" and "BMP" both present and
        // only "BMP/x.jpg" existing, "bmp/x.jpg" fails and "BMP" is tried.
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
    // Trailing separators of `folder` and leading ones of `name` are dropped, so "a\\" joined with
    // "/b" gives "a/b".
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
    // The split drops empty parts, including the leading one, so an absolute path is marked here:
    // "/usr//x" becomes "usr", "x" searched below "/".
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList components = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (components.isEmpty())
        return QString();
    return findBelow(absolute ? QStringLiteral("/") : QString(), components, 0);
}

namespace {

constexpr char16_t kEscapedByte = 0xDC00;

// The length of the UTF-8 character at `at`, 0 when the bytes there are none (a stray
// continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF).
int utf8Length(const QByteArray& bytes, qsizetype at)
{
    // Past the end reads as 0, which fails every continuation check, so a sequence cut short by
    // the end gives 0.
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0u; };
    const unsigned lead = byte(at);
    int length = 0;
    // Leads E0 and F0 raise the floor to exclude overlong forms; ED lowers the ceiling to exclude
    // surrogates; F4 lowers it to stay within U+10FFFF.
    unsigned low = 0x80, high = 0xBF; // the range of the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (int k = 2; k < length; ++k)
        if (byte(at + k) < 0x80 || byte(at + k) > 0xBF)
            return 0;
    return length;
}

} // namespace

QString fileNameFromNative(const QByteArray& bytes)
{
    QString name;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = utf8Length(bytes, i);
        if (length == 0) {
            // A byte that starts no valid character, such as a lone 0xE4, becomes U+DCE4. Only
            // bytes from 0x80 up land here, since lower ones are always length 1.
            name += QChar(char16_t(kEscapedByte + static_cast<unsigned char>(bytes.at(i))));
            ++i;
        } else {
            name += QString::fromUtf8(bytes.constData() + i, length);
            i += length;
        }
    }
    return name;
}

QByteArray nativeFileName(const QString& name)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A surrogate pair is encoded together as one four-byte character.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            bytes += name.mid(i, 2).toUtf8();
            ++i;
        } else if (c.unicode() >= kEscapedByte + 0x80 && c.unicode() <= kEscapedByte + 0xFF) {
            bytes += char(c.unicode() - kEscapedByte);
        } else {
            bytes += QString(c).toUtf8();
        }
    }
    return bytes;
}

std::optional<FileIdentity> fileIdentity(const QString& name)
{
    struct stat info { };
    // stat follows symbolic links, so the identity is that of the file a link points to.
    if (name.isEmpty() || ::stat(nativeFileName(name).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

FileKind fileKind(const QString& name)
{
    struct stat info { };
    if (name.isEmpty() || ::stat(nativeFileName(name).constData(), &info) != 0)
        return FileKind::Missing;
    return S_ISREG(info.st_mode) ? FileKind::File : FileKind::Other;
}

} // namespace platform

#pragma once
// Paths: the data keeps Windows forms ("..\BMP\x.jpg"); here they are joined natively.
#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Backslashes turned into slashes; nothing else changed.
QString normaliseSeparators(const QString& path);
// `folder` and `name` joined with exactly one separator; `name` alone when `folder` is empty.
QString joinPath(const QString& folder, const QString& name);
// The existing file at `path`; when it is not there as written, one whose path differs only
// in letter case (per component). Empty when there is none.
QString findFile(const QString& path);

// A file name as the system hands it over: bytes, mostly UTF-8. A byte that belongs to no UTF-8
// character (a Latin-1 "ä" in a name copied from an older system) becomes the code unit
// U+DC00 + byte, so that nativeFileName() gives the same bytes back. Qt's own decoding turns
// such a byte into U+FFFD, and the file can no longer be named.
QString fileNameFromNative(const QByteArray& bytes);
QByteArray nativeFileName(const QString& name);

// The file's device and inode; empty when it cannot be reached.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> fileIdentity(const QString& name);
// What is at `name` (links followed).
enum class FileKind { Missing, File, Other };
FileKind fileKind(const QString& name);

} // namespace platform

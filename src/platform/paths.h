#pragma once
// Paths: the data keeps Windows forms ("..\BMP\x.jpg"); here they are joined natively.
#include <QString>

namespace platform {

// Backslashes turned into slashes; nothing else changed.
QString normaliseSeparators(const QString& path);
// `folder` and `name` joined with exactly one separator; `name` alone when `folder` is empty.
QString joinPath(const QString& folder, const QString& name);
// The existing file at `path`; when it is not there as written, one whose path differs only
// in letter case (per component). Empty when there is none.
QString findFile(const QString& path);

} // namespace platform

#pragma once
// Windows code page 1252, the code page of the files and texts the users bring from Windows.
// Qt 6 has no such codec without ICU, so the table is our own.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform {

// The character of one byte. The five bytes the code page leaves unassigned map to the control
// characters of the same number, as Windows converts them.
char16_t cp1252Char(unsigned char byte);
QString fromCp1252(const QByteArray& bytes);
// The byte of a character; what the code page cannot hold gives '?'.
int cp1252Code(char16_t u);

// The text of a file that was written in code page 1252, in UTF-8 or in UTF-16: UTF-16 (little or
// big endian) or UTF-8 when it starts with that byte-order mark (which is dropped), UTF-8 when it
// is valid UTF-8 throughout, code page 1252 otherwise.
QString decodeWindowsText(const QByteArray& bytes);

} // namespace platform

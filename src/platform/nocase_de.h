#pragma once
// The text order of the data file: case folded (umlauts included) for equality, and ordered as
// a German reader expects (Ä beside A). The program and the loadable SQLite extension that
// lets other tools open the file both compile this one source.
#include <QString>

namespace platform {

// The collation's name in the schema texts; SQLite's own NOCASE stays as SQLite defines it.
inline constexpr char kNocaseDe[] = "NOCASE_DE";

// -1, 0 or 1. Equal exactly when the texts are equal after case folding; otherwise ordered by
// the letters without accents first and the accents second.
int jetCompare(const QString& a, const QString& b);

// The comparison over UTF-8 bytes, in the form SQLite's collation callback takes.
int nocaseDeCompare(void* unused, int na, const void* a, int nb, const void* b);

} // namespace platform

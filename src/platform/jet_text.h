#pragma once
// The text rules of the original database, installed on every connection: a case-insensitive
// comparison that folds umlauts too and orders as a German reader expects (Ä beside A), a LIKE
// with `*`, `?`, `#` and `[...]`, and the functions the system's SQL texts use (int()).
#include "platform/nocase_de.h"

#include <QString>

struct sqlite3;

namespace platform {

// Jet's LIKE: `*` any run, `?` one character, `#` one digit, `[abc]`, `[a-z]`, `[!abc]`;
// letter case ignored.
bool jetLike(const QString& text, const QString& pattern);

// Registers the collation NOCASE_DE, like() and int() on a connection.
void installJetText(sqlite3* db);

} // namespace platform

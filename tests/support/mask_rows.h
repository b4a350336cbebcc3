#pragma once
// Rows of the mask tables for tests, and the reset of the in-memory masks between tests.
#include "platform/database.h"

#include <QString>

namespace testsupport {

// A mask row; `active` false writes MaskAktKZ 0.
void addMask(platform::Database& db, int maskId, const QString& name, bool active = true);
// A field row of a mask; a null `nr` or `name` writes Null.
void addField(platform::Database& db, int mfid, int maskId, const QString& nr, const QString& name);

// One content row. Every column is a value, so that a test can put Null or text anywhere.
struct ContentRow {
    int mfid = 0;
    platform::Value spid = 1;
    platform::Value data = QStringLiteral("Text");
    platform::Value width = 75;
    platform::Value charset = QStringLiteral("DEFAULT_CHARSET");
    platform::Value color = QStringLiteral("clWindowText");
    platform::Value height = -11;
    platform::Value fontName = QStringLiteral("MS Sans Serif");
    platform::Value pitch = QStringLiteral("fpDefault");
    platform::Value size = 8;
    platform::Value style = QStringLiteral("0000");
    int active = -1;
};
void addContent(platform::Database& db, const ContentRow& row);

// Frees every mask in memory (with its fields, contents and grid layouts), clears the cursor
// and the program-end flag.
void clearMasks();

} // namespace testsupport

// The data file's text collation NOCASE_DE as an SQLite loadable extension, so that the sqlite3
// shell and other tools can check and change the file:  .load <build>/lib/nocase_de
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "platform/nocase_de.h"

extern "C" __attribute__((visibility("default"))) int sqlite3_nocasede_init(sqlite3* db, char** errorText,
                                                                            const sqlite3_api_routines* api)
{
    (void)errorText;
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_collation_v2(db, platform::kNocaseDe, SQLITE_UTF8, nullptr, platform::nocaseDeCompare, nullptr);
}

#pragma once
// The key generators of the communication entries.
#include "core/base/database.h"

#include <QString>

namespace platform {
class Database;
}

// The next free communication group key, and the next sequence number within a group ("" for
// a group key that is not a whole number).
QString Get_Next_KomIDStr(core::Connection db);
QString Get_Next_KomIDStr();
QString Get_Next_KomID_LfdNrByStr(core::Connection db, const QString& WKomID);
QString Get_Next_KomID_LfdNrByStr(const QString& WKomID);
// The same on a given connection; errors are thrown.
QString Get_Next_KomIDStr(platform::Database& db);
QString Get_Next_KomID_LfdNrByStr(platform::Database& db, const QString& WKomID);

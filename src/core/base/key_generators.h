#pragma once
// The key generators of the communication entries.
#include <QString>

// The next free communication group key, and the next sequence number within a group ("" for
// a group key that is not a whole number).
QString Get_Next_KomIDStr();
QString Get_Next_KomID_LfdNrByStr(const QString& WKomID);

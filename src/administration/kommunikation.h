#pragma once
// A party's telephone, fax and e-mail entries: one group of TKommunikation rows under the
// group key the party row holds. One helper serves every party table; the party says which
// table, key and active flag, and whether its row is stamped when it receives a new key.
#include "platform/database.h"

#include <QString>

namespace administration {

// The kinds' keys as decimal text; empty for a kind that is missing or inactive.
struct KomArten {
    QString telefon;
    QString fax;
    QString email;
};
// Reads the kinds. A missing kind is reported once here; reading and saving skip it.
KomArten Lese_Kommunikationsarten(platform::Database& db);

// The characters an entry (a number or an address) takes in the forms' edits.
inline constexpr int kKomNrCapacity = 60;

// The three entries as the edits show them.
struct KomEntries {
    QString telefon;
    QString fax;
    QString email;
    friend bool operator==(const KomEntries&, const KomEntries&) = default;
};

struct Party {
    QString table; // "TKunden", "TFirma"
    QString keyColumn; // "KDID", "FID"
    QString activeColumn; // "KDAktKZ", "FAktKZ"
    QString stampPrefix; // "KD": the row is stamped when it receives a key; empty: it is not
};
const Party& customerParty();
const Party& companyParty();

// The first active row of each kind in the group; all empty for an empty or "0" key.
KomEntries readEntries(platform::Database& db, const QString& groupKeyText, const KomArten& kinds);

// Saves the entries of the party with key `partyKeyText`. An existing group: a non-empty entry
// is written with change stamps (also when unchanged), an emptied one is deleted, a new one is
// added. Without an active row under the group key a new key is allocated (also for three
// empty entries) and written into the party row; `groupKeyText` then holds it. Nothing is saved
// without a party key. Errors of the database are thrown.
void saveEntries(platform::Database& db, const Party& party, const QString& partyKeyText, QString& groupKeyText,
                 const KomArten& kinds, const KomEntries& entries);

inline QString missingKindMessage(const QString& kind)
{
    return QStringLiteral(
               "Die Kommunikationsart \"%1\" konnte nicht gefunden werden!  Bitte setzen Sie sich mit Halvex in Verbindung!")
        .arg(kind);
}

} // namespace administration

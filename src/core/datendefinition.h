#pragma once
// Data definitions: language-dependent catalogue texts grouped under a type name, read through
// the view ATDatenDefinitionen. The type name is never stored in the program; it is built from
// fixed words and the current band's choices.
#include "core/base/database.h"

#include <QString>

// One row of ATDatenDefinitionen: one text of one data-definition entry in one language.
struct TDatenDefinitionSet {
    QString DDTypBez; // type name
    int SPID = 0; // language key
    QString TXTBez; // the entry's text in that language
    QString DDKurzBez; // the entry's short code
    int DDTypID = 0; // the entry's type key
    int DDLfdNr = 0; // sequence number within the type
    int TXTID = 0; // key of the text row
};

// The text of the first row of the type in the language (ordered by TXTBez, DDKurzBez,
// DDTypID, DDLfdNr, TXTID). False and an empty result for an empty type or language key
// (without touching the database), for no row and for a database error (shown as its code).
// The language key is the caller's sLanguageID; a key that is not a whole number finds nothing.
bool Lese_DatenDefinitionByDDTypBez(core::Connection db, const QString& WDDTypBez, const QString& WSpracheID,
                                    QString& WResult);
bool Lese_DatenDefinitionByDDTypBez(const QString& WDDTypBez, const QString& WSpracheID, QString& WResult);

namespace core {

inline const QString kDatenDefinitionenView = QStringLiteral("ATDatenDefinitionen");

// The type names as the readers build them. Short names are used as the band holds them
// (nothing trimmed). "First word" is the series name up to its first blank (the whole name
// without one), "rest" what follows that blank without trailing blanks (empty without one).
QString ddTypVerdrahtung(const QString& VLBSerieKurz);
QString ddTypSchutzarten(const QString& VLBSerieKurz, const QString& VVDKurzBez);
QString ddTypWattage(const QString& VLBSerieKurz, const QString& VVDKurzBez, const QString& VSAKurzStr);
QString ddTypFarbeTragschiene(const QString& VLBSerie); // "VOMAR-1500 Farbe Tragschiene"
QString ddTypLaengeVariableTragschiene(const QString& VLBSerie); // "VOMAR-1500; Länge variable Tragschiene"

} // namespace core

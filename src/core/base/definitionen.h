#pragma once
// Program settings ("definitions"): values under a title and a sequence number, read directly
// from the database or from the in-memory list loaded at the first activation.
#include "core/base/database.h"
#include "core/base/record_list.h"

#include <QString>

#include <optional>

// One in-memory value.
struct TDefinitionSet {
    int WDID = 0;
    QString WDIDStr;
    int WDAID = 0;
    QString WDAIDStr;
    QString WDATitel; // upper-cased, up to 50 characters
    qint16 WDTitelLfdNr = 0;
    QString WDTitelLfdNrStr = QStringLiteral("0");
    QString WDWert; // up to 255 characters
    TDefinitionSet* NachDS = nullptr;
    TDefinitionSet* VorDS = nullptr;
};

// The list; the cursor stays on the last value found, so that a writer can put the new value
// into ActDS->WDWert and the list stays current.
inline TDefinitionSet* ActDS = nullptr;
inline TDefinitionSet* FirstDS = nullptr;
inline TDefinitionSet* LastDS = nullptr;

namespace core {
using DefinitionList = RecordList<TDefinitionSet, &TDefinitionSet::NachDS, &TDefinitionSet::VorDS>;
inline DefinitionList definitions()
{
    return DefinitionList(ActDS, FirstDS, LastDS);
}
} // namespace core

// Reads the stored value directly; No for a missing title or row (silently).
bool Get_Definition(core::Connection db, const QString& WDATitel, int WDTitelLfdNr, QString& WDWert);
bool Get_Definition(const QString& WDATitel, int WDTitelLfdNr, QString& WDWert);
// Changes the stored value of an existing row; never adds one and writes no change stamps.
bool Write_Definition(core::Connection db, const QString& WDATitel, int WDTitelLfdNr, const QString& WDWert);
bool Write_Definition(const QString& WDATitel, int WDTitelLfdNr, const QString& WDWert);

// Replaces the in-memory list with the rows of ATDefinition.
void Read_DefinitionSet(core::Connection db);
void Read_DefinitionSet();
// Finds a title in the list (upper-cased on both sides, not trimmed, any sequence number) and
// copies the value into Daten; ActDS stays on it.
bool Get_DefinitionSetWertByBez(const QString& WDATitel, TDefinitionSet& Daten);
// The value Get_DefinitionSetWertByBez finds under a title; none when the title is not in the list.
std::optional<QString> definitionValue(const QString& WDATitel);

void Init_DSItem(TDefinitionSet* WActDS);
bool Crt_DSItem(bool AddAtLast);
void Del_DSItem(TDefinitionSet* WActDS);
void Init_DefinitionSet();

#pragma once
// Program settings ("definitions"): values under a title and a sequence number.
#include <QString>

// Reads the stored value directly; No for a missing title or row (silently).
bool Get_Definition(const QString& WDATitel, int WDTitelLfdNr, QString& WDWert);
// Changes the stored value of an existing row; never adds one.
bool Write_Definition(const QString& WDATitel, int WDTitelLfdNr, const QString& WDWert);

// The in-memory list, loaded at the first activation.
void Init_DefinitionSet();
void Read_DefinitionSet();

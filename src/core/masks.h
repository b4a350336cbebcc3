#pragma once
// Masks: every caption of the program, per form (mask), caption slot (field) and language
// (content), loaded once into a three-level list; and the user-interface language.
//
// All lookups compare the whole text exactly, letter case included, test the owner's cursor
// first and leave the found record in it (none when not found).
#include "core/mask_records.h"

#include <QString>

// Loading. Both let the event loop run every 25 steps and stop when PGM_End is set; a
// database error ends the load silently, keeping what was read; invalid rows are dropped.
void Read_Masken_Area(const QString& WMaskName); // one named mask (the main menu at start-up)
void Read_Masken(bool Bereinigen);              // every other active mask

// Lookups.
bool Get_MaskSetByBez(const QString& WMaskBez);
bool Get_MaskFeldSetByBez(const QString& WMFBez, TMaskSet* WMS);
bool Get_MaskFeldSetByMFID(int WMFID, TMaskSet* WMS);
bool Get_MaskFeldSetByMFIDStr(const QString& WMFIDStr, TMaskSet* WMS);
// The field's content in the language becomes WMS->ActMFS->ActMFIS; `Inhalt`, when given,
// receives it too (null when not found).
bool Get_MaskFeldInhaltSetByBez(const QString& WMFBez, int WSprachID, TMaskSet* WMS,
                                TMaskFeldInhaltSet** Inhalt = nullptr);

// The user-interface language.
void Erm_Sprache();
bool Get_SpracheIDStr(const QString& psSPBez, QString& psSPID);
bool Get_SpracheNameByISPID(int WSPID, QString& WSPBez);

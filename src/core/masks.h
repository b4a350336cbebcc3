#pragma once
// Masks: every caption of the program, per form (mask), caption slot (field) and language
// (content), loaded once into a three-level list; and the user-interface language.
//
// All lookups compare the whole text exactly, letter case included, test the owner's cursor
// first and leave the found record in it (none when not found).
#include "core/base/database.h"
#include "core/mask_records.h"

#include <QString>

// Loading. Both let the event loop run every 25 steps and stop when PGM_End is set; a
// database error ends the load silently, keeping what was read; invalid rows are dropped.
void Read_Masken_Area(core::Connection db, const QString& WMaskName); // one named mask (the main menu)
void Read_Masken_Area(const QString& WMaskName);
void Read_Masken(core::Connection db, bool Bereinigen); // every other active mask
void Read_Masken(bool Bereinigen);

// Lookups.
bool Get_MaskSetByBez(const QString& WMaskBez);
bool Get_MaskFeldSetByBez(const QString& WMFBez, TMaskSet* WMS);
bool Get_MaskFeldSetByMFID(int WMFID, TMaskSet* WMS);
bool Get_MaskFeldSetByMFIDStr(const QString& WMFIDStr, TMaskSet* WMS);
// The field's content in the language becomes WMS->ActMFS->ActMFIS; `Inhalt`, when given,
// receives it too (null when not found).
bool Get_MaskFeldInhaltSetByBez(const QString& WMFBez, int WSprachID, TMaskSet* WMS, TMaskFeldInhaltSet** Inhalt = nullptr);
// Makes the form's main mask current (ActMS). A missing mask is reported, naming it as
// `nameInText` (its own name when not given), and gives false.
bool Set_Hauptmaske(const QString& maskName, const QString& nameInText = QString());
// A field's text of the named mask in the program's language, for the texts a form shows
// beyond its captions; `fallback` when the mask, the field or its text in the language is
// missing. The current mask stays current.
QString maskFieldText(const QString& mask, const QString& field, const QString& fallback);

// The user-interface language.
void Erm_Sprache(core::Connection db);
void Erm_Sprache();
bool Get_SpracheIDStr(core::Connection db, const QString& psSPBez, QString& psSPID);
bool Get_SpracheIDStr(const QString& psSPBez, QString& psSPID);
bool Get_SpracheNameByISPID(core::Connection db, int WSPID, QString& WSPBez);
bool Get_SpracheNameByISPID(int WSPID, QString& WSPBez);

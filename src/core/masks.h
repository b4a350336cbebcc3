#pragma once
// Masks: every caption of the program, per form (mask), caption slot (field) and language
// (content), loaded once into a three-level list; and the user-interface language.
//
// All lookups compare the whole text exactly, letter case included, test the owner's cursor
// first and leave the found record in it (none when not found).
#include "core/record_list.h"
#include "core/unit098_global.h"

#include <QColor>
#include <QString>

struct TGridSet;
struct TGridInhaltSet;

namespace core {
// The colour of window text, what a content has when none is given.
const QColor& defaultFontColor();
} // namespace core

// One field's content in one language.
struct TMaskFeldInhaltSet {
    int WSpracheID = 0;
    QString WFeldData;         // the caption or text, up to 200 characters
    int WFeldGroesse = 0;      // width in pixels at 96 DPI (buttons, grid columns)
    int WFeldFontCharset = 1;  // kept for completeness; Qt fonts have no character set
    QColor WFeldFontColor = core::defaultFontColor();
    int WFeldFontHeight = -11; // pixel height, negative as stored; the size decides in the end
    QString WFeldFontName = QStringLiteral("MS Sans Serif");
    core::FontPitch WFeldFontPitch = core::FontPitch::Default;
    int WFeldFontSize = 8;     // points
    core::FontStyles WFeldFontStyle;
    TMaskFeldInhaltSet* NachMFIS = nullptr;
    TMaskFeldInhaltSet* VorMFIS = nullptr;
};

// One caption slot of a mask.
struct TMaskFeldSet {
    int WMFID = 0;
    QString WMFIDStr;
    QString WMFNr;         // ordering number as stored, up to 80 characters
    QString WMFBez;        // the name code looks up, as stored, up to 50 characters
    QString WMFDBTabelle;  // table and column of the value a list-grid column shows
    QString WMFDBFeldName;
    QString WMFDBFeldTyp;  // one letter
    TGridInhaltSet* RefGIS = nullptr; // the grid cell headed by this field
    TMaskFeldInhaltSet* ActMFIS = nullptr;
    TMaskFeldInhaltSet* FirstMFIS = nullptr;
    TMaskFeldInhaltSet* LastMFIS = nullptr;
    TMaskFeldSet* NachMFS = nullptr;
    TMaskFeldSet* VorMFS = nullptr;
};

// The text set of one form.
struct TMaskSet {
    int WMaskID = 0;
    QString WMaskIDStr;
    QString WMaskBez;      // as stored, up to 50 characters
    TMaskFeldSet* ActMFS = nullptr;
    TMaskFeldSet* FirstMFS = nullptr;
    TMaskFeldSet* LastMFS = nullptr;
    TGridSet* ActGS = nullptr;
    TGridSet* FirstGS = nullptr;
    TGridSet* LastGS = nullptr;
    TMaskSet* NachMS = nullptr;
    TMaskSet* VorMS = nullptr;
};

// The mask list; ActMS is the current mask (selected by the lookups).
inline TMaskSet* ActMS = nullptr;
inline TMaskSet* FirstMS = nullptr;
inline TMaskSet* LastMS = nullptr;

namespace core {
using MaskList = RecordList<TMaskSet, &TMaskSet::NachMS, &TMaskSet::VorMS>;
using MaskFieldList = RecordList<TMaskFeldSet, &TMaskFeldSet::NachMFS, &TMaskFeldSet::VorMFS>;
using MaskContentList = RecordList<TMaskFeldInhaltSet, &TMaskFeldInhaltSet::NachMFIS, &TMaskFeldInhaltSet::VorMFIS>;
inline MaskList masks() { return MaskList(ActMS, FirstMS, LastMS); }
inline MaskFieldList maskFields(TMaskSet& m) { return MaskFieldList(m.ActMFS, m.FirstMFS, m.LastMFS); }
inline MaskContentList maskContents(TMaskFeldSet& f) { return MaskContentList(f.ActMFIS, f.FirstMFIS, f.LastMFIS); }
} // namespace core

// List maintenance.
void Init_MaskSet(); // forgets the list without freeing it (start-up only)
bool Crt_MSItem(bool AddAtLast);
bool Crt_MFSItem(TMaskSet* WMS, bool AddAtLast);
bool Crt_MFISItem(TMaskFeldSet* WMFS, bool AddAtLast);
// Deleting a mask deletes its grid layouts, then its fields; a field its contents, and the
// grid cell that pointed to it forgets it.
void Del_MSItem(TMaskSet* WMS);
void Del_MFSItem(TMaskSet* WMS, TMaskFeldSet* WMFS);
void Del_MFISItem(TMaskFeldSet* WMFS, TMaskFeldInhaltSet* WMFIS);
void Init_MSItem(TMaskSet* WMS);
void Init_MFSItem(TMaskFeldSet* WMFS);
void Init_MFISItem(TMaskFeldInhaltSet* WMFIS);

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

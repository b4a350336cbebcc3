#pragma once
// The program-wide state of Vantiko and Datrano: the data folder, the language, the end flags,
// the shared caption buffer, and what the project and program units hand between the forms.
// Each group is reset by its unit's own Init_ routine (named beside it).
#include <QString>

// ---------------------------------------------------------------------------------------------
// Utility unit (reset by Init_Unit098_Global_Variables)

inline QString DatenPfad; // data folder: database, pictures, sibling programs
inline QString sLanguageTitel; // name of the user-interface language
inline QString sLanguageID; // its key as text
inline int liLanguageID = 0; // its key
inline bool PGM_End = false; // the program is ending; long loads and waits stop
inline bool Modul_End = false; // navigation: the current form is ending
inline bool Create_Form = false; // navigation: a form is being created
inline QString vExecAndWaitErrorMSG; // shown when a sibling program is missing; "&1" = file name
inline QString vHeaderTxt; // caption buffer of forms and message windows
// The system's gShortDateFormat is platform::shortDateFormat(): the program locale keeps it.
inline QString sSourceFile;
inline QString sTargetFile;

// ---------------------------------------------------------------------------------------------
// Project unit (reset by Init_Unit098_Projekt_Variables)

inline bool Unit098_Projekt_Second = false; // the first-activation loading has run
inline bool VItemSelected = false;
inline bool VChkItemSelected = false;

// ---------------------------------------------------------------------------------------------
// Program unit (reset by Init_Unit098_PGM_Variable; the maker's customer by Lese_KDIDStr_Halvex,
// the sibling programs' paths by the main window)

inline int KDID_Halvex = 0; // the maker's own customer
inline QString KDIDStr_Halvex;
inline QString VTarifexPath, VTarifexParam;
inline QString VRefrinoPath, VRefrinoParam;
inline QString VExecAndWaitPath, VExecAndWaitParam;
inline QString VPKomIDStr, VFIDStr, VFKomIDStr, VKDIDStr, VKDKomIDStr;
struct TColRow {
    int Col = -1;
    int Row = -1;
};
inline TColRow VColRow;

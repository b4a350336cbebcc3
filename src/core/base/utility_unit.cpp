/*
 * Sets the utility unit's globals back to their start values and then empties the item sets; the
 * end routine frees nothing.
 */
#include "core/base/utility_unit.h"

#include "core/base/globals.h"
#include "core/base/item_sets.h"

void Init_Unit098_Global_Variables()
{
    DatenPfad.clear();
    sLanguageTitel.clear();
    sLanguageID.clear();
    liLanguageID = 0;
    PGM_End = false;
    Modul_End = false;
    Create_Form = false;
    // ExecAndWait replaces the &1 with the bare file name of the program it could not find.
    vExecAndWaitErrorMSG = QStringLiteral("Program \"&1\" could not be found!");
    vHeaderTxt.clear();
    sSourceFile.clear();
    sTargetFile.clear();
}

void Init_Unit098_Global()
{
    Init_Unit098_Global_Variables();
    Init_ItemSet();
}

void Exit_Unit098_Global()
{
    // Nothing of this unit needs freeing at the end.
}

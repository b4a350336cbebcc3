#pragma once
// The printout's readers of the own company and the project's customer, each with its telephone,
// fax and e-mail, by the parties' column tables.
#include "core/base/database.h"

// VFirma := the active company named by the setting "Default Firma", with its telephone, fax
// and e-mail; cleared when there is none.
void Read_Firma(core::Connection db);
void Read_Firma();
// VKunde := the active customer of VProjekt.VKDIDStr with its telephone, fax and e-mail;
// cleared when there is none.
void Read_Kunde(core::Connection db);
void Read_Kunde();

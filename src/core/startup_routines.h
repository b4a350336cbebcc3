#pragma once
// Start-up steps of the general utility unit that belong to the navigation and user units:
// the form stack, the saved texts, the held forms, the current user and the rights list.

void Init_FromMask();
void Init_SaveData();
void Init_HoldMask();
void Init_BenutzerSet();
void Init_BenutzerRechteTabelleSet();

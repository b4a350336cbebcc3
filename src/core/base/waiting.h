#pragma once
// Waiting with the event loop running, and starting a sibling program.
#include <QString>

void Delay(int Millisekunden);
// Adds WCount to WZahl and lets the event loop run once WZahl reaches WStep.
void Process_Message(int& WZahl, int WStep, int WCount);
bool Ist_Objekt_vorhanden(const QString& Datei);
// Starts the program directly (no shell) and waits with the event loop running until it ends
// or the program is ending (PGM_End, or the application's end); a program still running then
// goes on and ends on its own.
bool ExecAndWait(const QString& ExecuteFile, const QString& ParamString);

#pragma once
// Line height, text width and line breaking in whole millimetres, measured in the current font
// of the printout's page canvas.
#include "platform/page_canvas.h"

#include <QString>

// Registers the canvas the routines below measure on (nullptr: none). Held weakly, so a
// destroyed canvas counts as none. True when a canvas is registered.
bool Set_GmPreview(platform::PageCanvas* WGmPreview);

// The height of one line in the canvas's current font; 0 without a registered canvas.
int TH_Millimeter();
// The width of WDaten in the canvas's current font; 0 without a registered canvas.
int TW_Millimeter(const QString& WDaten);

// The number of lines of at most WWidth millimetres that WDaten is broken into; a piece that
// still does not fit (a word wider than the width) is not counted.
int AnzahlZeilen(const QString& WDaten, int WWidth);
// Takes the next line of at most WWidth millimetres off the front of WDaten. A single word
// wider than the width comes whole; the blank at which a line was cut stays at the front of
// the rest. Every call on a non-empty text takes at least one character.
QString Extract_Line(QString& WDaten, int WWidth);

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

// The number of lines Extract_Line takes WDaten apart into, each of at most WWidth millimetres.
int AnzahlZeilen(const QString& WDaten, int WWidth);
// Takes the next line of at most WWidth millimetres off the front of WDaten: cut at the last
// blank that lets it fit; the blank stays at the front of the rest. A word wider than the width
// is cut where it no longer fits, piece by piece. Every call on a non-empty text takes at least
// one character; only a single character wider than the width makes a wider line.
QString Extract_Line(QString& WDaten, int WWidth);

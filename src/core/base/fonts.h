#pragma once
// Font attributes and colours by the names the mask tables store (fsBold codes, clRed, fpFixed,
// ANSI_CHARSET ...).
#include <QColor>
#include <QFlags>
#include <QFont>
#include <QString>

namespace core {

enum class FontStyle { Bold = 0x1, Italic = 0x2, Underline = 0x4, StrikeOut = 0x8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)

enum class FontPitch { Default, Variable, Fixed };

void applyFontStyles(QFont& font, FontStyles styles);
void applyFontPitch(QFont& font, FontPitch pitch);

} // namespace core

Q_DECLARE_OPERATORS_FOR_FLAGS(core::FontStyles)

core::FontStyles Get_FontStyleByFontStyleCode(const QString& FontStyleCode);
// A colour identifier (clRed, clBtnFace, ...), a decimal number or a "$" hex number in the
// order $00BBGGRR; anything else gives the colour of clWindowText.
QColor Get_FontColorByFontColorName(const QString& FontColorName);
core::FontPitch Get_FontPitchByFontPitchName(const QString& FontPitchName, core::FontPitch Default);
int Get_FontCharsetByFontCharsetName(const QString& FontCharsetName, int Default);

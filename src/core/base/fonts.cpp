/*
 * Turns the font attributes that the mask tables store as text into Qt values: a style code of
 * digits, a colour identifier or number, a pitch name and a character-set name. Colour identifiers
 * are looked up in kColorIdents, and other texts are read as numbers. Either way the value goes
 * through colorFromValue. It sends a value whose top byte is that of kSystemColor to the current
 * application palette, maps kClNone and kClDefault to fixed results, and reads any other value as
 * colour bytes. A colour that is not recognised ends as the palette's window text colour, and the
 * pitch and character-set readers return the caller's default.
 */
#include "core/base/fonts.h"

#include "core/base/strings.h"

#include <QGuiApplication>
#include <QPalette>

#include <optional>

namespace {

// The top byte marks a palette colour, and the low byte picks which one through systemColor.
constexpr quint32 kSystemColor = 0xFF000000u;
constexpr quint32 kClNone = 0x1FFFFFFFu;
constexpr quint32 kClDefault = 0x20000000u;

struct ColorIdent {
    const char* name;
    quint32 value;
};

// Searched from the start with case ignored, and the first match wins. Entries built on
// kSystemColor resolve from the palette at call time, so they follow a palette change.
constexpr ColorIdent kColorIdents[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", kClNone},
    {"clDefault", kClDefault},
    {"clScrollBar", kSystemColor | 0},
    {"clBackground", kSystemColor | 1},
    {"clActiveCaption", kSystemColor | 2},
    {"clInactiveCaption", kSystemColor | 3},
    {"clMenu", kSystemColor | 4},
    {"clWindow", kSystemColor | 5},
    {"clWindowFrame", kSystemColor | 6},
    {"clMenuText", kSystemColor | 7},
    {"clWindowText", kSystemColor | 8},
    {"clCaptionText", kSystemColor | 9},
    {"clActiveBorder", kSystemColor | 10},
    {"clInactiveBorder", kSystemColor | 11},
    {"clAppWorkSpace", kSystemColor | 12},
    {"clHighlight", kSystemColor | 13},
    {"clHighlightText", kSystemColor | 14},
    {"clBtnFace", kSystemColor | 15},
    {"clBtnShadow", kSystemColor | 16},
    {"clGrayText", kSystemColor | 17},
    {"clBtnText", kSystemColor | 18},
    {"clInactiveCaptionText", kSystemColor | 19},
    {"clBtnHighlight", kSystemColor | 20},
    {"cl3DDkShadow", kSystemColor | 21},
    {"cl3DLight", kSystemColor | 22},
    {"clInfoText", kSystemColor | 23},
    {"clInfoBk", kSystemColor | 24},
    {"clHotLight", kSystemColor | 26},
    {"clGradientActiveCaption", kSystemColor | 27},
    {"clGradientInactiveCaption", kSystemColor | 28},
    {"clMenuHighlight", kSystemColor | 29},
    {"clMenuBar", kSystemColor | 30},
};

QColor windowTextColor()
{
    // The active group's window text, used as the fallback for every colour that cannot be
    // resolved.
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

// The Windows system colours by their palette counterparts.
QColor systemColor(quint32 index)
{
    const QPalette pal = QGuiApplication::palette();
    auto active = [&pal](QPalette::ColorRole role) { return pal.color(QPalette::Active, role); };
    // Index 25 has no case, so it and any other unlisted index give the window text colour. Only
    // indexes 17 and 19 read a group other than Active.
    switch (index) {
    case 0: return active(QPalette::Button); // clScrollBar
    case 1: return active(QPalette::Window); // clBackground
    case 2: return active(QPalette::Highlight); // clActiveCaption
    case 3: return active(QPalette::Mid); // clInactiveCaption
    case 4: return active(QPalette::Window); // clMenu
    case 5: return active(QPalette::Base); // clWindow
    case 6: return active(QPalette::Shadow); // clWindowFrame
    case 7: return active(QPalette::WindowText); // clMenuText
    case 8: return active(QPalette::WindowText); // clWindowText
    case 9: return active(QPalette::HighlightedText); // clCaptionText
    case 10: return active(QPalette::Window); // clActiveBorder
    case 11: return active(QPalette::Window); // clInactiveBorder
    case 12: return active(QPalette::Dark); // clAppWorkSpace
    case 13: return active(QPalette::Highlight); // clHighlight
    case 14: return active(QPalette::HighlightedText); // clHighlightText
    case 15: return active(QPalette::Button); // clBtnFace
    case 16: return active(QPalette::Dark); // clBtnShadow
    case 17: return pal.color(QPalette::Disabled, QPalette::WindowText); // clGrayText
    case 18: return active(QPalette::ButtonText); // clBtnText
    case 19: return pal.color(QPalette::Inactive, QPalette::WindowText); // clInactiveCaptionText
    case 20: return active(QPalette::Light); // clBtnHighlight
    case 21: return active(QPalette::Shadow); // cl3DDkShadow
    case 22: return active(QPalette::Midlight); // cl3DLight
    case 23: return active(QPalette::ToolTipText); // clInfoText
    case 24: return active(QPalette::ToolTipBase); // clInfoBk
    case 26: return active(QPalette::Link); // clHotLight
    case 27: return active(QPalette::Highlight); // clGradientActiveCaption
    case 28: return active(QPalette::Mid); // clGradientInactiveCaption
    case 29: return active(QPalette::Highlight); // clMenuHighlight
    case 30: return active(QPalette::Window); // clMenuBar
    default: return windowTextColor();
    }
}

QColor colorFromValue(quint32 value)
{
    // Checked first; kClNone and kClDefault lack the top byte of kSystemColor, so they fall
    // through to their own tests. For any other value the top byte is ignored and the low three
    // bytes give the colour: "$FF" reads as 255 and gives (255, 0, 0).
    if ((value & 0xFF000000u) == kSystemColor)
        return systemColor(value & 0xFFu);
    if (value == kClNone)
        return QColor(Qt::transparent);
    if (value == kClDefault)
        return windowTextColor();
    // $00BBGGRR
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

// A whole number as the platform read it: optional blanks and sign, then decimal digits, or
// "$" / "0x" and up to eight hex digits (which may set the top bit, as $FF00000F does).
std::optional<quint32> parseColorNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only leading blanks are skipped. A trailing blank makes the text no number, and so does a
    // sign or prefix with no digits after it.
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && text.at(i) == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return std::nullopt;
    quint64 value = 0;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        int digit = -1;
        if (core::isAsciiDigit(c))
            digit = c.unicode() - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + quint64(digit);
        // The check after each digit stops hex above 32 bits and decimal above 2^31, which only a
        // leading "-" may reach, so decimal runs from -2147483648 to 2147483647.
        if (value > (hex ? 0xFFFFFFFFull : 0x80000000ull))
            return std::nullopt;
    }
    if (!hex && !negative && value > 0x7FFFFFFFull)
        return std::nullopt;
    const quint32 bits = quint32(value);
    // Negatives wrap to their 32-bit two's complement: "-1" gives 0xFFFFFFFF, whose top byte marks
    // a system colour with index 255, and systemColor answers that with the window text colour.
    return negative ? 0u - bits : bits;
}

struct CharsetIdent {
    const char* name;
    int value;
};

constexpr CharsetIdent kCharsetIdents[] = {
    {"ANSI_CHARSET", 0},          {"DEFAULT_CHARSET", 1},      {"SYMBOL_CHARSET", 2},    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},    {"HANGEUL_CHARSET", 129},    {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},      {"TURKISH_CHARSET", 162}, {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},      {"ARABIC_CHARSET", 178},     {"BALTIC_CHARSET", 186},  {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},        {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
};

} // namespace

namespace core {

void applyFontStyles(QFont& font, FontStyles styles)
{
    // Each flag is set or cleared, so styles the font had before but that are not in styles are
    // removed.
    font.setBold(styles.testFlag(FontStyle::Bold));
    font.setItalic(styles.testFlag(FontStyle::Italic));
    font.setUnderline(styles.testFlag(FontStyle::Underline));
    font.setStrikeOut(styles.testFlag(FontStyle::StrikeOut));
}

void applyFontPitch(QFont& font, FontPitch pitch)
{
    // Default leaves the font's fixed-pitch setting as it was.
    if (pitch == FontPitch::Fixed)
        font.setFixedPitch(true);
    else if (pitch == FontPitch::Variable)
        font.setFixedPitch(false);
}

} // namespace core

core::FontStyles Get_FontStyleByFontStyleCode(const QString& FontStyleCode)
{
    static constexpr core::FontStyle kOrder[] = {core::FontStyle::Bold, core::FontStyle::Italic, core::FontStyle::Underline,
                                                 core::FontStyle::StrikeOut};
    core::FontStyles styles;
    // Characters 1 to 4 stand for bold, italic, underline and strike-out, and only "1" turns one
    // on: "0101" gives Italic and StrikeOut. A shorter code leaves the missing styles off, and
    // characters past the fourth are ignored.
    for (qsizetype i = 0; i < 4 && i < FontStyleCode.size(); ++i)
        if (FontStyleCode.at(i) == u'1')
            styles |= kOrder[i];
    return styles;
}

QColor Get_FontColorByFontColorName(const QString& FontColorName)
{
    // Identifiers win over numbers, and the text is compared untrimmed, so " clRed" fails as a
    // name and, not being a number either, gives the window text colour.
    for (const ColorIdent& ident : kColorIdents)
        if (FontColorName.compare(QLatin1String(ident.name), Qt::CaseInsensitive) == 0)
            return colorFromValue(ident.value);
    if (const std::optional<quint32> value = parseColorNumber(FontColorName))
        return colorFromValue(*value);
    return windowTextColor();
}

core::FontPitch Get_FontPitchByFontPitchName(const QString& FontPitchName, core::FontPitch Default)
{
    // Compared exactly, with case, unlike colour and character-set names, which ignore case.
    if (FontPitchName == u"fpDefault")
        return core::FontPitch::Default;
    if (FontPitchName == u"fpFixed")
        return core::FontPitch::Fixed;
    if (FontPitchName == u"fpVariable")
        return core::FontPitch::Variable;
    return Default;
}

int Get_FontCharsetByFontCharsetName(const QString& FontCharsetName, int Default)
{
    // Case is ignored, and an unknown name returns Default rather than any table entry.
    for (const CharsetIdent& ident : kCharsetIdents)
        if (FontCharsetName.compare(QLatin1String(ident.name), Qt::CaseInsensitive) == 0)
            return ident.value;
    return Default;
}

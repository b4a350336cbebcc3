// Font styles, colours, pitches and character sets by their stored names.
#include "core/base/fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(Fonts, StyleCodeByPosition)
{
    using core::FontStyle;
    // Each position of the code is one style flag: a '1' in position 1 gives bold and in position
    // 3 underline, while a '0' leaves that flag off.
    EXPECT_EQ(Get_FontStyleByFontStyleCode(QStringLiteral("1010")), core::FontStyles(FontStyle::Bold | FontStyle::Underline));
    // A '1' in position 2 alone gives italic, and a code shorter than four characters leaves the
    // remaining flags off.
    EXPECT_EQ(Get_FontStyleByFontStyleCode(QStringLiteral("01")), core::FontStyles(FontStyle::Italic));
    // Position 4 is strike-out; the expected set holds only these four styles, so the fifth
    // character adds none.
    EXPECT_EQ(Get_FontStyleByFontStyleCode(QStringLiteral("11111")),
              FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut);
    // An empty code gives no style at all.
    EXPECT_EQ(Get_FontStyleByFontStyleCode(QString()), core::FontStyles());
    // Neither '2' nor 'x' switches a style on.
    EXPECT_EQ(Get_FontStyleByFontStyleCode(QStringLiteral("2x")), core::FontStyles());

    QFont font;
    // Only the flags in the set are switched on, so italic stays off.
    core::applyFontStyles(font, FontStyle::Bold | FontStyle::StrikeOut);
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.strikeOut());
}

TEST(Fonts, ColourByIdentifierOrNumber)
{
    // The system colours depend on the running application's palette, so their expected values are
    // read from the Active group here rather than written out.
    const QPalette pal = QGuiApplication::palette();
    const QColor windowText = pal.color(QPalette::Active, QPalette::WindowText);
    const QColor button = pal.color(QPalette::Active, QPalette::Button);
    struct Case {
        const char* text;
        QColor expected;
    };
    // Numbers are laid out as $00BBGGRR, so 16711680 (0xFF0000) is blue and 0x00804020 gives red
    // 0x20, green 0x40 and blue 0x80. Identifiers ignore case, as "CLRED" shows. An unknown name,
    // an empty text, a bare '$', trailing letters after digits and a number wider than 32 bits all
    // fall back to the window-text colour.
    const Case cases[] = {
        {"clBlack", QColor(0, 0, 0)},
        {"clRed", QColor(255, 0, 0)},
        {"clBlue", QColor(0, 0, 255)},
        {"clNavy", QColor(0, 0, 128)},
        {"clSkyBlue", QColor(0xA6, 0xCA, 0xF0)},
        {"CLRED", QColor(255, 0, 0)},
        {"255", QColor(255, 0, 0)}, // $00BBGGRR: the low byte is red
        {"16711680", QColor(0, 0, 255)},
        {"$000000FF", QColor(255, 0, 0)},
        {"$00FF0000", QColor(0, 0, 255)},
        {"$0000ff00", QColor(0, 255, 0)},
        {"0x00804020", QColor(0x20, 0x40, 0x80)},
        {"clBtnFace", button},
        {"$FF00000F", button}, // the same system colour by number
        {"-16777201", button},
        {"clWindowText", windowText},
        {"clDefault", windowText},
        {"clNone", QColor(Qt::transparent)},
        {"Rot", windowText}, // unknown: the default font colour
        {"", windowText},
        {"$", windowText},
        {"12abc", windowText},
        {"99999999999", windowText},
    };
    // The text is streamed after each check so that a failing row names its input.
    for (const Case& c : cases)
        EXPECT_EQ(Get_FontColorByFontColorName(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Fonts, PitchAndCharsetByName)
{
    using core::FontPitch;
    // The second argument is returned only when the name is unknown, so each case passes a default
    // that differs from the expected result.
    EXPECT_EQ(Get_FontPitchByFontPitchName(QStringLiteral("fpFixed"), FontPitch::Variable), FontPitch::Fixed);
    EXPECT_EQ(Get_FontPitchByFontPitchName(QStringLiteral("fpVariable"), FontPitch::Fixed), FontPitch::Variable);
    EXPECT_EQ(Get_FontPitchByFontPitchName(QStringLiteral("fpDefault"), FontPitch::Fixed), FontPitch::Default);
    // Compared exactly.
    EXPECT_EQ(Get_FontPitchByFontPitchName(QStringLiteral("fpfixed"), FontPitch::Variable), FontPitch::Variable);
    EXPECT_EQ(Get_FontPitchByFontPitchName(QString(), FontPitch::Default), FontPitch::Default);

    // The second argument is the result for an unknown name; DEFAULT_CHARSET maps to 1 even when 0
    // is passed, so that argument is not what comes back.
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("ANSI_CHARSET"), 1), 0);
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("DEFAULT_CHARSET"), 0), 1);
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("EASTEUROPE_CHARSET"), 0), 238);
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("OEM_CHARSET"), 0), 255);
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("Western"), 7), 7);
    // A digit string is not read as a number; only names are recognised.
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("0"), 7), 7);
}

} // namespace

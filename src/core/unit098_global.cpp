/*
 * Shared helpers: text cutting and padding, rounding, colour, pitch and charset lookups by name,
 * date-text conversion, key filtering, starting a program and waiting for it, and item-set lists.
 * Init_Unit098_Global resets the unit's globals and then initialises the mask stack, saved data,
 * held masks, users, user rights and item sets, in that order. Colour names resolve through a
 * table to $00BBGGRR values or to system-colour indices, and those indices map onto the
 * application palette. Runden rounds through scaledDecimal, which reads the value's 15 significant
 * decimal digits instead of multiplying the double.
 */
#include "core/unit098_global.h"

#include "core/benutzer.h"
#include "core/navigation.h"
#include "platform/decimal.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/process.h"
#include "platform/settings_file.h"
#include "platform/value.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(QChar c)
{
    // Every code unit up to 32 counts as blank: space, tab, line breaks and the other control
    // characters.
    return c.unicode() <= 32;
}

core::BeepHook& beepHook()
{
    // A function-local static, built on first use. beep does nothing until a hook is set.
    static core::BeepHook hook;
    return hook;
}

// ---- rounding -------------------------------------------------------------------------------

constexpr std::array<qint64, 19> kPow10 = {
    1LL,
    10LL,
    100LL,
    1000LL,
    10000LL,
    100000LL,
    1000000LL,
    10000000LL,
    100000000LL,
    1000000000LL,
    10000000000LL,
    100000000000LL,
    1000000000000LL,
    10000000000000LL,
    100000000000000LL,
    1000000000000000LL,
    10000000000000000LL,
    100000000000000000LL,
    1000000000000000000LL,
};

// trunc(magnitude x 10^shift), taken from the magnitude's 15 significant decimal digits, so that
// the binary neighbour just below a decimal boundary does not lose the last unit. Empty when
// the scaled value does not fit 64 bits.
std::optional<qint64> scaledDecimal(double magnitude, int shift)
{
    char buf[48];
    // Fourteen digits after the point give 15 significant digits. Example: 0.285 is written as
    // 2.85000000000000e-01.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    if (res.ec != std::errc())
        return std::nullopt;
    qint64 mantissa = 0;
    const char* p = buf;
    // The digits before 'e', with the point skipped, form the mantissa, for example
    // 285000000000000.
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            mantissa = mantissa * 10 + (*p - '0');
    }
    // Without an exponent the text cannot be read, so there is no result.
    if (p == res.ptr)
        return std::nullopt;
    ++p; // 'e'
    bool negativeExponent = false;
    if (p < res.ptr && (*p == '+' || *p == '-')) {
        negativeExponent = *p == '-';
        ++p;
    }
    int exponent = 0;
    if (std::from_chars(p, res.ptr, exponent).ec != std::errc())
        return std::nullopt;
    if (negativeExponent)
        exponent = -exponent;

    // magnitude = mantissa x 10^(exponent - 14)
    const long long k = static_cast<long long>(exponent) - 14 + shift;
    // Example: 0.285 with shift 3 has exponent -1, so k = -1 - 14 + 3 = -12, and 285000000000000 /
    // 10^12 = 285.
    if (mantissa == 0)
        return 0;
    if (k >= 0) {
        // Checked before the multiplication, so the product never overflows 64 bits.
        if (k >= static_cast<long long>(kPow10.size()))
            return std::nullopt;
        if (mantissa > std::numeric_limits<qint64>::max() / kPow10[k])
            return std::nullopt;
        return mantissa * kPow10[k];
    }
    // The mantissa has at most 15 digits, so dividing by 10^19 or more always gives 0.
    if (-k >= static_cast<long long>(kPow10.size()))
        return 0;
    return mantissa / kPow10[-k];
}

// Repeated multiplication stays exact up to 10^22, the range Runden uses it for.
double powerOfTen(int n)
{
    double r = 1.0;
    for (int i = 0; i < n; ++i)
        r *= 10.0;
    return r;
}

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double roundHalfToEven(double x)
{
    const double down = std::floor(x);
    const double diff = x - down;
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1.0;
    // For negative values fmod keeps the sign, so -2.5 (down = -3, fmod = -1) gives -2, which is
    // also even.
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

// ---- colours --------------------------------------------------------------------------------

constexpr quint32 kSystemColor = 0xFF000000u;
constexpr quint32 kClNone = 0x1FFFFFFFu;
constexpr quint32 kClDefault = 0x20000000u;

// Maps a colour name to its stored value; the lookup ignores case.
struct ColorIdent {
    const char* name;
    quint32 value;
};

constexpr ColorIdent kColorIdents[] = {
    {"clBlack", 0x000000},       {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080},       {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},        {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},         {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},        {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clLtGray", 0xC0C0C0},      {"clDkGray", 0x808080},     {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},  {"clSkyBlue", 0xF0CAA6},    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},     {"clNone", kClNone},        {"clDefault", kClDefault},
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
    // The fallback for clDefault, for unknown system indices and for unknown names.
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

// The Windows system colours by their palette counterparts.
QColor systemColor(quint32 index)
{
    const QPalette pal = QGuiApplication::palette();
    auto active = [&pal](QPalette::ColorRole role) { return pal.color(QPalette::Active, role); };
    // Index 25 has no case and falls through to the window text colour.
    switch (index) {
    case 0: return active(QPalette::Button);           // clScrollBar
    case 1: return active(QPalette::Window);           // clBackground
    case 2: return active(QPalette::Highlight);        // clActiveCaption
    case 3: return active(QPalette::Mid);              // clInactiveCaption
    case 4: return active(QPalette::Window);           // clMenu
    case 5: return active(QPalette::Base);             // clWindow
    case 6: return active(QPalette::Shadow);           // clWindowFrame
    case 7: return active(QPalette::WindowText);       // clMenuText
    case 8: return active(QPalette::WindowText);       // clWindowText
    case 9: return active(QPalette::HighlightedText);  // clCaptionText
    case 10: return active(QPalette::Window);          // clActiveBorder
    case 11: return active(QPalette::Window);          // clInactiveBorder
    case 12: return active(QPalette::Dark);            // clAppWorkSpace
    case 13: return active(QPalette::Highlight);       // clHighlight
    case 14: return active(QPalette::HighlightedText); // clHighlightText
    case 15: return active(QPalette::Button);          // clBtnFace
    case 16: return active(QPalette::Dark);            // clBtnShadow
    case 17: return pal.color(QPalette::Disabled, QPalette::WindowText); // clGrayText
    case 18: return active(QPalette::ButtonText);      // clBtnText
    case 19: return pal.color(QPalette::Inactive, QPalette::WindowText); // clInactiveCaptionText
    case 20: return active(QPalette::Light);           // clBtnHighlight
    case 21: return active(QPalette::Shadow);          // cl3DDkShadow
    case 22: return active(QPalette::Midlight);        // cl3DLight
    case 23: return active(QPalette::ToolTipText);     // clInfoText
    case 24: return active(QPalette::ToolTipBase);     // clInfoBk
    case 26: return active(QPalette::Link);            // clHotLight
    case 27: return active(QPalette::Highlight);       // clGradientActiveCaption
    case 28: return active(QPalette::Mid);             // clGradientInactiveCaption
    case 29: return active(QPalette::Highlight);       // clMenuHighlight
    case 30: return active(QPalette::Window);          // clMenuBar
    default: return windowTextColor();
    }
}

QColor colorFromValue(quint32 value)
{
    // The system marker in the top byte selects a palette colour by the low byte. Example:
    // $FF00000F gives index 15, the button colour.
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
    // Only spaces are skipped before the number, not other blanks.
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
    // A sign or prefix with nothing after it is no number.
    if (i >= n)
        return std::nullopt;
    quint64 value = 0;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        int digit = -1;
        if (isDigit(c))
            digit = c.unicode() - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + quint64(digit);
        // Checked after each digit, so the 64-bit total never overflows. The decimal limit
        // 0x80000000 lets "-2147483648" through.
        if (value > (hex ? 0xFFFFFFFFull : 0x80000000ull))
            return std::nullopt;
    }
    // A positive decimal number above 2147483647 is refused, while hex may use all 32 bits.
    if (!hex && !negative && value > 0x7FFFFFFFull)
        return std::nullopt;
    const quint32 bits = quint32(value);
    // A negative number wraps to two's complement. Example: "-1" gives 0xFFFFFFFF; its top byte is
    // the system marker, so colorFromValue reads index 255 and returns the window text colour.
    return negative ? quint32(0u - bits) : bits;
}

struct CharsetIdent {
    const char* name;
    int value;
};

// Charset names and their numbers, matched without regard to case.
constexpr CharsetIdent kCharsetIdents[] = {
    {"ANSI_CHARSET", 0},          {"DEFAULT_CHARSET", 1},      {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},          {"SHIFTJIS_CHARSET", 128},   {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},       {"GB2312_CHARSET", 134},     {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},       {"TURKISH_CHARSET", 162},    {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},      {"ARABIC_CHARSET", 178},     {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},     {"THAI_CHARSET", 222},       {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};

// ---- dates ----------------------------------------------------------------------------------

// Puts `part` into the first slot of `pattern`: a two-letter slot is padded to two characters,
// a one-letter slot only filled when the part is empty.
void fillSlot(QString& pattern, const QString& part, QStringView twoLetter, QStringView twoLetterAlt,
              QStringView oneLetter, QStringView oneLetterAlt)
{
    // Example: for day "5", pattern "DD.MM.YYYY" becomes "05.MM.YYYY"; an empty day gives "00".
    qsizetype pos = pattern.indexOf(twoLetter);
    if (pos < 0 && !twoLetterAlt.isEmpty())
        pos = pattern.indexOf(twoLetterAlt);
    if (pos >= 0) {
        QString value = part;
        if (value.isEmpty())
            value = QStringLiteral("00");
        else if (value.size() == 1)
            value.prepend(u'0');
        pattern.replace(pos, 2, value);
        return;
    }
    // A one-letter slot takes the part as it is, so "12" stays "12" and "5" stays "5".
    pos = pattern.indexOf(oneLetter);
    if (pos < 0 && !oneLetterAlt.isEmpty())
        pos = pattern.indexOf(oneLetterAlt);
    if (pos >= 0)
        pattern.replace(pos, 1, part.isEmpty() ? QStringLiteral("0") : part);
}

QString partAt(const QString& date, const QString& format, QStringView slot)
{
    // The part is read at the same position as the slot in the format, so the date must be laid
    // out exactly like its format.
    const qsizetype pos = format.indexOf(slot);
    return pos < 0 ? QString() : date.mid(pos, slot.size());
}

} // namespace

// =============================================================================================
// core helpers

namespace core {

void applyFontStyles(QFont& font, FontStyles styles)
{
    // All four flags are set, so a style that is absent clears what the font had.
    font.setBold(styles.testFlag(FontStyle::Bold));
    font.setItalic(styles.testFlag(FontStyle::Italic));
    font.setUnderline(styles.testFlag(FontStyle::Underline));
    font.setStrikeOut(styles.testFlag(FontStyle::StrikeOut));
}

void applyFontPitch(QFont& font, FontPitch pitch)
{
    // Default pitch leaves the font as it is.
    if (pitch == FontPitch::Fixed)
        font.setFixedPitch(true);
    else if (pitch == FontPitch::Variable)
        font.setFixedPitch(false);
}

BeepHook setBeepHook(BeepHook hook)
{
    // The previous hook is returned, so a caller such as a test can put it back.
    BeepHook previous = std::move(beepHook());
    beepHook() = std::move(hook);
    return previous;
}

bool hasBeepHook()
{
    return static_cast<bool>(beepHook());
}

void beep()
{
    if (beepHook())
        beepHook()();
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString trimRightBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text.at(end - 1)))
        --end;
    return text.left(end);
}

QString convertDateText(const QString& fromDate, const QString& fromFormat,
                        const QString& targetFormat)
{
    // Both formats are in upper case, so lower-case slots such as "dd" or "jj" match too.
    QString pattern = Grossbuchstaben(trimBlanks(targetFormat));
    const QString source = Grossbuchstaben(trimBlanks(fromFormat));
    const QString date = trimBlanks(fromDate);

    // The day slot is "DD", or "TT" when the source has no "DD".
    QString day = partAt(date, source, u"DD");
    if (!source.contains(u"DD"))
        day = partAt(date, source, u"TT");
    const QString month = partAt(date, source, u"MM");
    QString year;
    // "YYYY" is tried before "YY", so a four-digit year is not read as its first two digits.
    for (QStringView slot : {QStringView(u"YYYY"), QStringView(u"YY"), QStringView(u"JJJJ"),
                             QStringView(u"JJ")}) {
        if (source.contains(slot)) {
            year = partAt(date, source, slot);
            break;
        }
    }

    fillSlot(pattern, day, u"DD", u"TT", u"D", u"T");
    fillSlot(pattern, month, u"MM", {}, u"M", {});

    // Example: source "DD.MM.YY", date "05.03.24" and target "YYYY-MM-DD" give "24-03-05"; the
    // year is copied as read and never widened.
    for (QStringView slot : {QStringView(u"YYYY"), QStringView(u"JJJJ"), QStringView(u"YY"),
                             QStringView(u"JJ")}) {
        const qsizetype pos = pattern.indexOf(slot);
        if (pos >= 0) {
            pattern.replace(pos, slot.size(), year);
            break;
        }
    }
    return pattern;
}

} // namespace core

// =============================================================================================
// Start and end of the unit

void Init_Unit098_Global_Variables()
{
    // Every global of this unit goes back to its start value; the error text keeps "&1" as the
    // slot that ExecAndWait fills.
    DatenPfad.clear();
    sLanguageTitel.clear();
    sLanguageID.clear();
    liLanguageID = 0;
    PGM_End = false;
    Modul_End = false;
    Create_Form = false;
    vExecAndWaitErrorMSG = QStringLiteral("Program \"&1\" could not be found!");
    vHeaderTxt.clear();
    // The short date format is taken from the platform locale when the unit starts.
    gShortDateFormat = platform::shortDateFormat();
    sSourceFile.clear();
    sTargetFile.clear();
}

void Init_Unit098_Global()
{
    // The unit's own variables come first, then the subsystems in a fixed order.
    Init_Unit098_Global_Variables();
    Init_FromMask();
    Init_SaveData();
    Init_HoldMask();
    Init_BenutzerSet(BenutzerSet);
    Init_BenutzerRechteTabelleSet();
    Init_ItemSet();
}

void Exit_Unit098_Global()
{
    // Nothing of this unit needs freeing at the end.
}

// =============================================================================================
// Settings

QString Lese_Registry_String(core::RegistryRoot, const QString&, const QString& RKey,
                             const QString& Default)
{
    // The root and the path are ignored; only the key names the setting.
    return platform::readSetting(RKey, Default);
}

bool Loesche_Registry_Value(core::RegistryRoot, const QString&, const QString& RKey)
{
    return platform::removeSetting(RKey);
}

// =============================================================================================
// Texts

QString Check_Hochkomma(const QString& Daten)
{
    QString r = Daten;
    // Each single quote is doubled, so "O'Neil" becomes "O''Neil".
    r.replace(u'\'', QStringLiteral("''"));
    return r;
}

QString PadR(const QString& Daten, int Laenge)
{
    return PadChR(Daten, u' ', Laenge);
}

QString PadChL(const QString& Daten, QChar Zeichen, int Laenge)
{
    // A text that is already long enough comes back unchanged and is never cut.
    return Daten.size() >= Laenge ? Daten : QString(Laenge - Daten.size(), Zeichen) + Daten;
}

QString PadChR(const QString& Daten, QChar Zeichen, int Laenge)
{
    return Daten.size() >= Laenge ? Daten : Daten + QString(Laenge - Daten.size(), Zeichen);
}

QString Get_bis_Zeichen(const QString& Daten, const QString& WZeichen, int AnzZeichen)
{
    // Example: ("a;b;c", ";", 2) gives "a;" and then "a;b". With fewer separators than asked for,
    // as in ("a;b", ";", 3), the loop ends with "a;".
    if (WZeichen.isEmpty() || Daten.isEmpty() || AnzZeichen <= 0 || !Daten.contains(WZeichen))
        return Daten;
    QString rest = Daten;
    QString result;
    for (int n = 1;; ++n) {
        const qsizetype pos = rest.indexOf(WZeichen);
        if (pos < 0)
            break;
        if (n == AnzZeichen) {
            result += rest.left(pos);
            break;
        }
        // Up to and including the first character of the separator only.
        result += rest.left(pos + 1);
        rest.remove(0, pos + 1);
    }
    return result;
}

QString Get_ab_Zeichen(const QString& Daten, const QString& WZeichen, int AbZeichen)
{
    // Returns the text after the AbZeichen-th separator. Example: ("a;b;c", ";", 2) gives "c";
    // with fewer separators the result is empty.
    if (Daten.isEmpty() || WZeichen.isEmpty() || AbZeichen <= 0)
        return QString();
    QString rest = core::trimRightBlanks(Daten);
    for (int n = 0; n < AbZeichen; ++n) {
        const qsizetype pos = rest.indexOf(WZeichen);
        if (pos < 0)
            return QString();
        rest.remove(0, pos + 1);
    }
    return rest;
}

// Cuts from the right. Example: ("a;b;c", ";", 1) gives "a;b"; asking for more separators than
// there are gives an empty text.
QString Get_bis_Zeichen_von_hinten(const QString& Daten, const QString& WZeichen, int BisZeichen)
{
    if (Daten.isEmpty())
        return QString();
    if (WZeichen.size() != 1 || BisZeichen <= 0 || !Daten.contains(WZeichen))
        return Daten;
    const QChar sep = WZeichen.at(0);
    QString rest = core::trimRightBlanks(Daten);
    int deleted = 0;
    while (!rest.isEmpty()) {
        const QChar c = rest.back();
        rest.chop(1);
        if (c == sep && ++deleted == BisZeichen)
            return rest;
    }
    return QString();
}

QString Get_ab_Zeichen_von_hinten(const QString& Daten, const QString& WZeichen, int AbZeichen)
{
    // Example: ("a;b;c", ";", 1) gives "c" and with 2 gives "b;c"; asking for more separators than
    // there are returns the whole trimmed text.
    if (Daten.isEmpty() || WZeichen.size() != 1 || AbZeichen <= 0 || !Daten.contains(WZeichen))
        return QString();
    const QChar sep = WZeichen.at(0);
    const QString text = core::trimRightBlanks(Daten);
    int found = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text.at(i) == sep && ++found == AbZeichen)
            return text.mid(i + 1);
    }
    return text;
}

QString Change_Zeichen(const QString& Daten, QChar AltZeichen, QChar NeuZeichen)
{
    QString r = Daten;
    if (AltZeichen != NeuZeichen)
        r.replace(AltZeichen, NeuZeichen);
    return r;
}

QString Loesche_alles_ausser_Zahlen(const QString& Daten)
{
    QString r;
    for (QChar c : Daten)
        if (isDigit(c))
            r += c;
    return r;
}

QString Loesche_alle_Zahlen(const QString& Daten)
{
    QString r;
    for (QChar c : Daten)
        if (!isDigit(c))
            r += c;
    return r;
}

QString Loesche_alles_ausser_Zahlen_und_Punkten(const QString& Daten)
{
    QString r;
    for (QChar c : Daten) {
        if (isDigit(c))
            r += c;
        else if (c == u'.')
            r += u'?';
    }
    return r;
}

bool Sind_nur_Zahlen_vorhanden(const QString& Daten)
{
    // An empty text counts as digits only.
    return std::all_of(Daten.begin(), Daten.end(), isDigit);
}

bool Check_String(const QString& Daten, bool WZahlen, bool WPunkt, bool WKomma, bool WBindestrich,
                  bool WUnterstrich, bool WLeerzeichen)
{
    // Letters and all other characters always pass; only the six listed kinds can be forbidden.
    if (Daten.isEmpty())
        return false;
    for (QChar c : Daten) {
        if ((isDigit(c) && !WZahlen) || (c == u'.' && !WPunkt) || (c == u',' && !WKomma)
            || (c == u'-' && !WBindestrich) || (c == u'_' && !WUnterstrich)
            || (c == u' ' && !WLeerzeichen))
            return false;
    }
    return true;
}

QString Grossbuchstaben(const QString& Daten)
{
    // Only ASCII letters and ä, ö, ü change; every other character, ß included, stays as it is.
    QString r = Daten;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - (u'a' - u'A')));
        else if (u == u'ä')
            c = QChar(u'Ä');
        else if (u == u'ö')
            c = QChar(u'Ö');
        else if (u == u'ü')
            c = QChar(u'Ü');
    }
    return r;
}

// =============================================================================================
// Numbers

double Runden(double Wert, int AnzNachkomma, TRundungsRegeln RundungsRegel)
{
    // No double has a digit beyond the 340th decimal (the smallest one's fifteenth is its 338th):
    // more decimals leave every value as it is, and the bound keeps n + 1 and 10^(n + 1) in range.
    constexpr int kMaxNachkomma = 340;
    // NaN and infinities come back unchanged.
    if (!std::isfinite(Wert) || AnzNachkomma > kMaxNachkomma)
        return Wert;
    // One decimal more than kept, so the deciding digit is visible. Any negative count gives shift
    // 0, which rounds to whole tens.
    const int shift = std::max(AnzNachkomma + 1, 0);
    const std::optional<qint64> a = scaledDecimal(std::fabs(Wert), shift);
    if (!a)
        return Wert; // too large to carry these decimals; nothing to round
    // v has the last digit dropped and d holds that digit (0 to 9). Example: Runden(2.345, 2,
    // kaufmaennisch_Runden) gives a = 2345, v = 2340 and d = 5, so v = 2350 and the result is
    // 2.35.
    qint64 v = (*a / 10) * 10;
    const qint64 d = *a - v;
    // The magnitude is rounded and the sign put back afterwards, so -2.345 gives -2.35 and
    // immer_Abrunden always moves toward zero.
    switch (RundungsRegel) {
    case kaufmaennisch_Runden:
        if (d >= 5)
            v += 10;
        break;
    case immer_Abrunden:
        break;
    case immer_Aufrunden:
        if (d != 0)
            v += 10;
        break;
    }
    // Powers of ten up to 10^22 are exact doubles; beyond, the quotient is formed in decimal.
    const double result = shift <= 22 ? double(v) / powerOfTen(shift)
                                      : platform::Decimal::fromInteger(v, -shift).toDouble().value_or(0.0);
    // A zero result gets no sign, so the result is never -0.0.
    return (Wert < 0 && result != 0.0) ? -result : result;
}

// =============================================================================================
// Keys and fonts

void Edit_Key(const QString& KeyType, QChar& Key)
{
    // Backspace always passes unchanged.
    if (Key == QChar(u'\b'))
        return;
    const bool digit = isDigit(Key);
    const bool plus = Key == u'+';
    const bool minus = Key == u'-';
    bool allowed = true;
    // KeyType must match exactly; an unknown type lets every key through.
    if (KeyType == u"Zahlen") {
        allowed = digit;
    } else if (KeyType == u"Numerisch") {
        allowed = digit || plus || minus;
    } else if (KeyType == u"Numerisch, positiv") {
        allowed = digit || plus;
    } else if (KeyType == u"Numerisch, negativ") {
        allowed = digit || minus;
    } else if (KeyType.startsWith(u"Gleitkomma")) {
        // The decimal separator is the platform locale's, so it may be ',' or '.'.
        const bool separator = Key == platform::decimalSeparator();
        if (KeyType == u"Gleitkomma")
            allowed = digit || plus || minus || separator;
        else if (KeyType == u"Gleitkomma, positiv")
            allowed = digit || plus || separator;
        else if (KeyType == u"Gleitkomma, negativ")
            allowed = digit || minus || separator;
    } else if (KeyType == u"Zeit") {
        // A point typed in a time becomes the colon.
        if (Key == u'.')
            Key = QChar(u':');
        allowed = digit || Key == u':';
    } else if (KeyType == u"Grossbuchstaben") {
        Key = Grossbuchstaben(QString(Key)).at(0);
    } else if (KeyType == u"Kleinbuchstaben") {
        if (Key >= u'A' && Key <= u'Z')
            Key = QChar(char16_t(Key.unicode() + (u'a' - u'A')));
    }
    if (!allowed) {
        // A refused key is cleared to 0, and the beep hook, if any, is called.
        Key = QChar(0);
        core::beep();
    }
}

core::FontStyles Get_FontStyleByFontStyleCode(const QString& FontStyleCode)
{
    static constexpr core::FontStyle kOrder[] = {core::FontStyle::Bold, core::FontStyle::Italic,
                                                 core::FontStyle::Underline,
                                                 core::FontStyle::StrikeOut};
    core::FontStyles styles;
    // Only the first four characters count, in the order bold, italic, underline, strike-out.
    // Example: "1010" gives bold and underline.
    for (qsizetype i = 0; i < 4 && i < FontStyleCode.size(); ++i)
        if (FontStyleCode.at(i) == u'1')
            styles |= kOrder[i];
    return styles;
}

QColor Get_FontColorByFontColorName(const QString& FontColorName)
{
    // Names are tried first and numbers second; anything else gives the window text colour.
    for (const ColorIdent& ident : kColorIdents)
        if (FontColorName.compare(QLatin1String(ident.name), Qt::CaseInsensitive) == 0)
            return colorFromValue(ident.value);
    if (const std::optional<quint32> value = parseColorNumber(FontColorName))
        return colorFromValue(*value);
    return windowTextColor();
}

core::FontPitch Get_FontPitchByFontPitchName(const QString& FontPitchName, core::FontPitch Default)
{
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
    for (const CharsetIdent& ident : kCharsetIdents)
        if (FontCharsetName.compare(QLatin1String(ident.name), Qt::CaseInsensitive) == 0)
            return ident.value;
    return Default;
}

// =============================================================================================
// Dates

QDate Add_DaysByLongInt(const QDate& Datum, qint32 Tage)
{
    return Datum.addDays(Tage);
}

QDateTime Add_DaysByLongInt(const QDateTime& Datum, qint32 Tage)
{
    return Datum.addDays(Tage);
}

namespace {

std::optional<qint32> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint32 n = core::trimBlanks(text).toInt(&ok, 10);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

} // namespace

QDate Add_DaysByStr(const QDate& Datum, const QString& Tage)
{
    const std::optional<qint32> n = wholeNumber(Tage);
    // A text that is no whole number gives today's date instead of the given date.
    return n ? Add_DaysByLongInt(Datum, *n) : QDate::currentDate();
}

QDateTime Add_DaysByStr(const QDateTime& Datum, const QString& Tage)
{
    const std::optional<qint32> n = wholeNumber(Tage);
    // Likewise today at midnight.
    return n ? Add_DaysByLongInt(Datum, *n) : QDateTime(QDate::currentDate(), QTime(0, 0));
}

QString CVT_DateStrToLocalDateStr(const QString& FromDate, const QString& FromDateFormat)
{
    return core::convertDateText(FromDate, FromDateFormat, platform::shortDateFormat());
}

// =============================================================================================
// Waiting, files, sibling programs

void Delay(int Millisekunden)
{
    // Zero or a negative wait only handles the pending events once.
    if (Millisekunden > 0)
        platform::waitWithEvents(Millisekunden);
    else
        platform::processPendingEvents();
}

void Process_Message(int& WZahl, int WStep, int WCount)
{
    // Example: with WStep 100 and WCount 10, every tenth call handles pending events and resets
    // the counter to 0.
    WZahl += WCount;
    if (WZahl >= WStep) {
        WZahl = 0;
        platform::processPendingEvents();
    }
}

bool Ist_Objekt_vorhanden(const QString& Datei)
{
    // Only regular files count; directories and empty names give false.
    return !Datei.isEmpty() && QFileInfo(Datei).isFile();
}

bool ExecAndWait(const QString& ExecuteFile, const QString& ParamString)
{
    if (!Ist_Objekt_vorhanden(ExecuteFile)) {
        // The bare name, whichever separator the caller used.
        const qsizetype cut = std::max(ExecuteFile.lastIndexOf(u'/'), ExecuteFile.lastIndexOf(u'\\'));
        QString text = vExecAndWaitErrorMSG;
        const qsizetype at = text.indexOf(u"&1");
        if (at >= 0)
            text.replace(at, 2, ExecuteFile.mid(cut + 1));
        platform::dialogs().message(QStringLiteral(" E R R O R "), text);
        return false;
    }
    // The absolute path, so that the file checked is the file run (a bare name is never
    // looked up in PATH).
    const platform::ProcessOutcome outcome =
        platform::startAndWait(QFileInfo(ExecuteFile).absoluteFilePath(),
                               QProcess::splitCommand(ParamString), [] { return PGM_End; });
    // Any start counts as success whatever the program's exit; only a failed start gives false.
    return outcome != platform::ProcessOutcome::FailedToStart;
}

bool Pruefe_ob_Daten_in_ListBox(const QStringList& Items, const QString& Daten)
{
    // The match must be exact, case included.
    return Items.contains(Daten, Qt::CaseSensitive);
}

void Ermittle_Faktoren(double Breite, double Hoehe, double AreaX, double AreaY, double& Faktor,
                       int& XLen, int& YLen)
{
    // No picture to measure, or a box that gives no size in whole millimetres: nothing to draw.
    Faktor = 0.0;
    // Everything is zeroed first, so each early return leaves nothing to draw. Example: a 200 x
    // 100 picture in a 50 x 50 box gives a factor of 0.25 and sizes 50 x 25.
    XLen = 0;
    YLen = 0;
    // The negated test also catches NaN.
    if (!(Breite > 0.0) || !(Hoehe > 0.0))
        return;
    const double faktor = std::min(AreaX / Breite, AreaY / Hoehe);
    const auto x = platform::truncatedTo<int>(roundHalfToEven(Breite * faktor));
    const auto y = platform::truncatedTo<int>(roundHalfToEven(Hoehe * faktor));
    if (!x || !y)
        return;
    Faktor = faktor;
    XLen = *x;
    YLen = *y;
}

// =============================================================================================
// Item sets

bool Crt_ISItem(bool AddAtLast)
{
    return core::itemSets().create(AddAtLast);
}

void Del_ISItem(TItemSet* WActIS)
{
    if (!WActIS)
        return;
    // The set's strings are cleared before the set itself is taken out of the list.
    core::stringItems(*WActIS).clear();
    core::itemSets().remove(WActIS);
}

void Init_ISItem(TItemSet* WActIS)
{
    core::ItemSetList::initItem(WActIS);
}

void Init_ItemSet()
{
    core::itemSets().init();
}

bool Find_StringItemSet(TItemSet* WActIS, const QString& WDaten, bool gleiche_Daten_erlaubt,
                        TStringItemSet*& WActSIS)
{
    WActSIS = nullptr;
    // Walks the sorted list to the first record that is greater, or equal when duplicates are not
    // allowed. Example: in "a", "c", looking for "b" gives "c" and true; looking for "c" without
    // duplicates gives "c" and false.
    if (!WActIS || WDaten.isEmpty())
        return false;
    for (TStringItemSet* rec = WActIS->FirstSIS; rec; rec = rec->NachSIS) {
        const int cmp = QString::compare(rec->VDaten, WDaten, Qt::CaseSensitive);
        if (cmp > 0 || (cmp == 0 && !gleiche_Daten_erlaubt)) {
            WActSIS = rec;
            break;
        }
    }
    return gleiche_Daten_erlaubt || !WActSIS || WActSIS->VDaten != WDaten;
}

bool Crt_SISItem(TItemSet* WActIS, const QString& WDaten, bool gleiche_Daten_erlaubt, bool AddAtLast)
{
    if (!WActIS)
        return false;
    // Compared as stored, so a long text is found again.
    const QString text = WDaten.left(255);
    const core::StringItemList texts = core::stringItems(*WActIS);
    // The search is needed only for a non-empty set that is sorted or refuses duplicates.
    const bool search = !texts.empty() && (WActIS->VSorted || !gleiche_Daten_erlaubt);

    TStringItemSet* place = nullptr;
    if (search) {
        if (WActIS->VSorted) {
            // A false result with a record found means the same text is already stored.
            if (!Find_StringItemSet(WActIS, text, gleiche_Daten_erlaubt, place) && place)
                return true; // already there
        } else {
            // The sorted walk stops at the first greater text; an unsorted set has to be
            // looked at in full.
            for (const TStringItemSet& rec : texts)
                if (rec.VDaten == text)
                    return true;
        }
    }

    // A sorted set inserts before the place found; otherwise the record is added where AddAtLast
    // says.
    const bool created = (search && WActIS->VSorted) ? texts.createBefore(place)
                                                     : texts.create(AddAtLast);
    if (created)
        WActIS->ActSIS->VDaten = text;
    return created;
}

void Del_SISItem(TItemSet* WActIS, TStringItemSet* WActSIS)
{
    if (!WActIS || !WActSIS)
        return;
    core::stringItems(*WActIS).remove(WActSIS);
}

void Init_SISItem(TStringItemSet* WActSIS)
{
    core::StringItemList::initItem(WActSIS);
}

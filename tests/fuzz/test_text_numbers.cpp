// Fuzzing the text and number routines: texts cut, padded, filtered and rearranged; numbers
// rounded, converted, read and written at the edges of their types. Every call ends in a result
// within the bound, and the results keep the few properties every caller relies on.
#include "core/base/dates.h"
#include "core/base/key_filter.h"
#include "core/base/numbers.h"
#include "core/base/strings.h"
#include "formulas/formeln.h"
#include "fuzz/fuzz_support.h"
#include "platform/currency.h"
#include "platform/decimal.h"
#include "platform/locale.h"
#include "platform/value.h"
#include "platform/whole_number.h"

#include <QDate>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

using platform::Currency;
using platform::Decimal;
using platform::Value;

namespace {

// Characters that random texts and mutations draw from, so that separators, the apostrophe and
// digits turn up far more often than in uniform random text.
const QString kTextSpecials = QStringLiteral(" ,;.-_'0123456789");
// Seed texts: names with blanks and an apostrophe, umlauts, dates in several orders, date format
// patterns with English and German letters, signed numbers and a grouped number. In the text test,
// about half the inputs are mutated copies of these.
const QStringList kTexts = {"Halvex Didirezu GmbH",
                            "O'Neil",
                            "a b c",
                            "1;2;3",
                            "  ",
                            "''",
                            "Aufhänger",
                            "Grüße",
                            "30.12.1899",
                            "20240229",
                            "12/31/2024",
                            "DD.MM.YYYY",
                            "YYYYMMDD",
                            "MM/DD/YY",
                            "TT.MM.JJJJ",
                            "D.M.YY",
                            "ERG12",
                            "-5",
                            "+7",
                            "1.234,5"};
// Number texts at the edges: grouping and decimal separators in either order, exponents past the
// double range and below its smallest value, words for NaN and infinity, hex, 2^63, and the int64
// limits written with a decimal comma four digits from the end.
const QStringList kNumberTexts = {"1.234,5",
                                  "-0,5",
                                  "1e308",
                                  "1E+309",
                                  "0,29",
                                  "12.345.678,9",
                                  "1.5",
                                  " 7 ",
                                  "+3",
                                  "--3",
                                  "1,2,3",
                                  "NaN",
                                  "inf",
                                  "0x10",
                                  "9223372036854775808",
                                  ".",
                                  ",",
                                  "1e-400",
                                  "1.000.000",
                                  "1 000",
                                  "922337203685477,5807",
                                  "-922337203685477,5808",
                                  "4.000000",
                                  "1,5E3",
                                  "00,0001",
                                  "-0"};
const QString kNumberSpecials = QStringLiteral("0123456789.,-+eE ");

TEST(FuzzTexts, CuttingPaddingAndFiltersEndInAResult)
{
    fuzz::Source in("texts");
    // The separators include the empty string, two-character ones and a NUL character, so searches
    // for nothing and for more than one character are covered.
    const QStringList separators = {" ", ",", ";", "ab", "", "  ", "'", QString(QChar(u'\0'))};
    // Key type names for Edit_Key, among them an empty name and a shortened one that is none of
    // the others.
    const QStringList keyTypes = {"Zahlen",
                                  "Numerisch",
                                  "Numerisch, positiv",
                                  "Numerisch, negativ",
                                  "Gleitkomma",
                                  "Gleitkomma, positiv",
                                  "Gleitkomma, negativ",
                                  "Zeit",
                                  "Grossbuchstaben",
                                  "Kleinbuchstaben",
                                  "",
                                  "Zahl"};
    int beeps = 0;
    // While the hook lives, any beep raised by the routines under test only bumps this counter.
    core::ScopedBeepHook quiet([&] { ++beeps; });
    const int n = fuzz::rounds(20000);
    for (int round = 0; round < n; ++round) {
        // Half the rounds start from a mutated seed and half from random text drawn from the
        // special characters, with 300 as the length bound.
        const QString daten = in.chance(50) ? in.mutated(in.pick(kTexts), kTexts, kTextSpecials) : in.text(300, kTextSpecials);
        const QString zeichen = in.chance(70) ? in.pick(separators) : in.text(3, QStringLiteral(" ,;"));
        // One count in five is an int extreme, -1 or 0; the rest lie in -2..12, so negative, zero
        // and too-large counts all reach the cutting routines.
        const int anzahl = in.chance(20) ? in.pick<int>({INT_MIN, INT_MAX, -1, 0}) : in.between(-2, 12);
        // Pad lengths run from below zero to past the random text bound, so padding is asked to
        // shrink, keep and grow texts.
        const int laenge = in.between(-5, 400);
        const QChar c1 = in.character(kTextSpecials), c2 = in.character(kTextSpecials);
        // The round's calls run inside fuzz::timed, labelled with the text and the separator so a
        // failing round can be found again.
        fuzz::timed(daten + QStringLiteral(" / ") + zeichen, [&] {
            // The cutting results are discarded: for these four, the round only demands that each
            // call returns.
            Get_bis_Zeichen(daten, zeichen, anzahl);
            Get_ab_Zeichen(daten, zeichen, anzahl);
            Get_bis_Zeichen_von_hinten(daten, zeichen, anzahl);
            Get_ab_Zeichen_von_hinten(daten, zeichen, anzahl);

            // Each apostrophe must add exactly one character: "O'Neil" (6) must come back with 7.
            EXPECT_EQ(Check_Hochkomma(daten).size(), daten.size() + daten.count(u'\''));
            // Padding never shortens: "ab" padded to 5 gives 5 characters, and padded to -5 stays
            // at 2.
            EXPECT_EQ(PadChL(daten, c1, laenge).size(), std::max<qsizetype>(daten.size(), laenge));
            EXPECT_EQ(PadChR(daten, c1, laenge).size(), std::max<qsizetype>(daten.size(), laenge));
            PadR(daten, laenge);
            EXPECT_EQ(Change_Zeichen(daten, c1, c2).size(), daten.size());
            // The seed "Grüße" makes this length check meaningful for characters whose uppercase
            // form could be longer.
            EXPECT_EQ(Grossbuchstaben(daten).size(), daten.size());
            // The digits kept here and the text with all digits removed must split the input
            // between them: "a1b2" gives "12" and "ab", and 2 + 2 = 4.
            const QString ziffern = Loesche_alles_ausser_Zahlen(daten);
            EXPECT_TRUE(Sind_nur_Zahlen_vorhanden(ziffern));
            EXPECT_EQ(Loesche_alle_Zahlen(daten).size() + ziffern.size(), daten.size());
            Loesche_alles_ausser_Zahlen_und_Punkten(daten);
            // Each of the six flags is drawn on its own, so the round hits arbitrary combinations.
            Check_String(daten, in.chance(50), in.chance(50), in.chance(50), in.chance(50), in.chance(50), in.chance(50));
            core::trimBlanks(daten);
            core::trimRightBlanks(daten);
            RTV_ArrayNo(daten);
            Pruefe_ob_Daten_in_ListBox(kTexts, daten);

            // Edit_Key takes the key by reference, so a copy of c1 is passed to leave c1 unchanged
            // for the other calls.
            QChar key = c1;
            Edit_Key(in.chance(80) ? in.pick(keyTypes) : zeichen, key);

            // Six rounds in ten build the format from a seed mutated with date tokens; the rest
            // use up to 12 random letters and separators.
            const QString format = in.chance(60) ? in.mutated(in.pick(kTexts), {"DD", "MM", "YYYY", "YY", "TT", "JJJJ"})
                                                 : in.text(12, QStringLiteral("DMYTJ./-"));
            CVT_DateStrToLocalDateStr(daten, format);
            core::convertDateText(daten, format, in.text(12, QStringLiteral("DMYTJ./-")));
            // A leap day as the base date; the day count is either a mutated "30" or the round's
            // random text.
            Add_DaysByStr(QDate(2024, 2, 29), in.chance(50) ? in.mutated(QStringLiteral("30"), kNumberTexts) : daten);
            // Day counts span the whole qint32 range, negatives included.
            Add_DaysByLongInt(QDate(2024, 2, 29), qint32(in.integer()));
            // Noon on the zero day of the serial dates that the date tests read back, so negative
            // counts cross it.
            Add_DaysByLongInt(QDateTime(QDate(1899, 12, 30), QTime(12, 0)), qint32(in.integer()));
        });
        // Stopping at the first failing round keeps the log to one input instead of thousands of
        // repeats.
        if (HasFailure())
            break;
    }
}

TEST(FuzzNumbers, RoundingAndWholeNumbersEndInAResult)
{
    fuzz::Source in("rounding");
    const int n = fuzz::rounds(100000);
    for (int round = 0; round < n; ++round) {
        const double x = in.real();
        // Three rounds in ten use extreme or large decimal counts; the rest stay in -3..8, where
        // ordinary rounding happens.
        const int stellen = in.chance(30) ? in.pick<int>({INT_MIN, INT_MAX, INT_MAX - 1, -1, 15, 22, 23, 300, 340, 341, 400})
                                          : in.between(-3, 8);
        // Seventeen significant digits are enough to name the exact double again when the label is
        // shown.
        const QString input = QStringLiteral("%1 to %2 decimals").arg(x, 0, 'g', 17).arg(stellen);
        fuzz::timed(input, [&] {
            // All three rounding rules run on every value.
            for (TRundungsRegeln regel : {kaufmaennisch_Runden, immer_Abrunden, immer_Aufrunden}) {
                const double r = Runden(x, stellen, regel);
                // To n decimals by one further decimal: never further off than one unit there.
                if (std::isfinite(x) && std::fabs(x) < 1e6 && stellen >= 0 && stellen <= 6) {
                    // The check is bounded by one unit in the last kept decimal, with a tiny slack
                    // for floating error. For example, rounding 1.239 up to 2 decimals gives 1.24,
                    // which is 0.001 away and within 0.01.
                    EXPECT_LE(std::fabs(r - x), std::pow(10.0, -stellen) * 1.000001) << fuzz::shown(input);
                }
            }
            double faktor = 0;
            int xLen = 0, yLen = 0;
            // The three further inputs are fresh draws, independent of x and of each other.
            Ermittle_Faktoren(x, in.real(), in.real(), in.real(), faktor, xLen, yLen);
            // A finite factor is only demanded when the call has set one of the lengths.
            if (xLen != 0 || yLen != 0) {
                EXPECT_TRUE(std::isfinite(faktor)) << fuzz::shown(input);
            }

            // truncatedTo returns an optional. When it holds a value, that value must equal
            // trunc(x): 2.9 gives 2 and -2.9 gives -2.
            const auto whole = platform::truncatedTo<std::int64_t>(x);
            if (whole) {
                EXPECT_EQ(double(*whole), std::trunc(x));
            }
            // The narrower targets only have to return; an 8-bit target meets out-of-range values
            // in most rounds.
            platform::truncatedTo<int>(x);
            platform::truncatedTo<std::uint8_t>(x);
            Value(x).toInteger();
            Value(x).toCurrency();
            Value(x).isYes();
        });
        if (HasFailure())
            break;
    }
}

TEST(FuzzNumbers, NumberTextsAndMoneyEndInAResult)
{
    fuzz::Source in("number texts");
    // Read once, so every Decimal text in the rounds below uses the same locale.
    const QLocale locale = platform::programLocale();
    const int n = fuzz::rounds(20000);
    for (int round = 0; round < n; ++round) {
        const double x = in.real();
        const QString text =
            in.chance(70) ? in.mutated(in.pick(kNumberTexts), kNumberTexts, kNumberSpecials) : in.text(40, kNumberSpecials);
        // The price is built straight from a raw integer, so int64 extremes reach every money
        // routine.
        const Currency price = Currency::fromRaw(in.integer());
        const platform::Rounding rule =
            in.pick<platform::Rounding>({platform::Rounding::HalfAwayFromZero, platform::Rounding::HalfToEven,
                                         platform::Rounding::TowardZero, platform::Rounding::AwayFromZero});
        const QString input = QStringLiteral("%1 / %2 / %3").arg(x, 0, 'g', 17).arg(text).arg(price.raw());
        fuzz::timed(input, [&] {
            const QString shownNumber = platform::formatNumber(x);
            // The round trip is only checked for finite magnitudes between 1e-15 and 1e15. The
            // value read back must lie within a relative 1e-14: 1234.5 must return within about
            // 1.2e-11.
            if (std::isfinite(x) && std::fabs(x) < 1e15 && std::fabs(x) > 1e-15) {
                const auto back = platform::parseNumber(shownNumber);
                EXPECT_TRUE(back && std::fabs(*back - x) <= std::fabs(x) * 1e-14) << fuzz::shown(input);
            }
            platform::formatFixed(x, in.between(0, 12));
            platform::parseNumber(text);
            platform::formatSerialDate(x);
            platform::fromSerialDate(x);
            platform::parseSerialDate(text);

            // The Decimal results are discarded; each call only has to return for any scale and
            // any rule.
            const Decimal d = Decimal::fromDouble(x);
            Decimal::fromDouble(x, in.between(1, 30));
            d.rounded(in.between(-30, 30), rule);
            d.toScaledInteger(in.between(-30, 30), rule);
            d.toDouble();
            d.plainText(locale);
            d.fixedText(in.between(0, 20), locale);
            d.times(Decimal::fromInteger(in.integer(), in.between(-30, 30)));
            if (const auto parsed = Decimal::parse(text, locale))
                parsed->toDouble();

            // When x fits a Currency, its text must parse back to the same value.
            if (const auto c = Currency::fromDouble(x)) {
                EXPECT_EQ(Currency::parse(c->toText()), c) << fuzz::shown(input);
                c->format(in.between(0, 6));
            }
            Currency::parse(text);
            Currency::multiply(x, price);
            Currency::multiply(x, price, in.between(-2, 6),
                               in.chance(50) ? platform::Rounding::HalfToEven : platform::Rounding::HalfAwayFromZero);
            price.rounded(in.between(-2, 6),
                          in.chance(50) ? platform::Rounding::HalfToEven : platform::Rounding::HalfAwayFromZero);
            price.toText();

            const Value v(text);
            v.toDouble();
            v.toInteger();
            v.toCurrency();
            Value(qint64(in.integer())).toCurrency();

            // The register text must be exactly 23 characters for every raw price, the extremes
            // included.
            EXPECT_EQ(core::formulaRegisterText(price).size(), 23);
            core::formulaNumber(text);
            // The second text is a mutation of the first, so the two often share a long prefix.
            const QString other = in.mutated(text, kNumberTexts, kNumberSpecials);
            const int ab = core::compareCp1252(text, other), ba = core::compareCp1252(other, text);
            // The comparison must be antisymmetric: the signs of both orders are opposite, or both
            // are zero. For example, 3 and -1 both map to 1.
            EXPECT_EQ((ab > 0) - (ab < 0), (ba < 0) - (ba > 0)) << fuzz::shown(input);
        });
        if (HasFailure())
            break;
    }
}

} // namespace

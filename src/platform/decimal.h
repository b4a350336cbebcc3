#pragma once
// Exact decimal forms of numbers. Money, rounding and number texts work on the decimal value a
// person sees (0,29 stays 0,29), never on its binary neighbour.
#include <QLocale>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Rounding { HalfAwayFromZero, HalfToEven, TowardZero, AwayFromZero };

// The one rounding rule of every routine that rounds: whether a value whose dropped part is not
// zero moves to the next unit away from zero. `droppedAgainstHalf` compares the dropped part
// with half a unit (below 0: less, 0: exactly half, above 0: more); `lastKeptOdd` tells whether
// the last digit kept is odd.
constexpr bool roundsAway(Rounding rounding, int droppedAgainstHalf, bool lastKeptOdd)
{
    switch (rounding) {
    case Rounding::TowardZero: return false;
    case Rounding::AwayFromZero: return true;
    case Rounding::HalfAwayFromZero: return droppedAgainstHalf >= 0;
    case Rounding::HalfToEven: return droppedAgainstHalf > 0 || (droppedAgainstHalf == 0 && lastKeptOdd);
    }
    return false;
}

// digits × 10^exponent. Canonical: no leading or trailing zeros in `digits`; zero is the empty
// digit string with exponent 0 and no sign.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    // The shortest decimal that reads back as the same double (the number as it is written).
    // Not for infinities or NaN (they give zero).
    static Decimal fromDouble(double value);
    // The double's exact binary value rounded to `significantDigits` digits (ties to even).
    static Decimal fromDouble(double value, int significantDigits);
    // value × 10^exponent.
    static Decimal fromInteger(std::int64_t value, int exponent = 0);

    bool isZero() const { return digits.empty(); }
    // The exact product.
    Decimal times(const Decimal& other) const;
    // The exact sum.
    Decimal plus(const Decimal& other) const;
    Decimal negated() const;
    // The exact order of the two values.
    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }
    // Rounded to `decimals` decimals (negative: to tens, hundreds ...).
    Decimal rounded(int decimals, Rounding rounding) const;
    // The nearest double (correctly rounded); nullopt when it overflows.
    std::optional<double> toDouble() const;
    // value × 10^shift rounded to a whole number; nullopt when that does not fit into 64 bits.
    std::optional<std::int64_t> toScaledInteger(int shift, Rounding rounding) const;

    // Reads a number in `locale`'s form (grouping allowed, "1.234,5" under de_DE) or, when that
    // fails, in the C form with a point and no grouping ("1.5"). A leading sign and an exponent
    // ("1,5E3") are allowed, blanks around it ignored. nullopt for anything else.
    static std::optional<Decimal> parse(const QString& text, const QLocale& locale);

    // Positional text without grouping or exponent, trailing zeros dropped: "1234,5", "-3".
    QString plainText(const QLocale& locale) const;
    // Rounded half away from zero to exactly `decimals` decimals, with grouping: "1.234,50".
    QString fixedText(int decimals, const QLocale& locale) const;
};

// A number written as `locale` writes it: a minus when `negative`, the whole digits grouped by
// thousands, and the fraction's digits after the decimal point (no point without any).
QString groupedText(bool negative, std::string_view whole, std::string_view fraction, const QLocale& locale);

} // namespace platform

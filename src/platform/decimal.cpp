/*
 * Exact decimal numbers kept as a sign, a digit string and a power of ten, with arithmetic,
 * rounding and conversion to and from doubles, integers and locale texts. Every result passes
 * through canonical, which strips leading and trailing zeros, so equal values share one form and
 * zero is the empty digit string. Doubles enter as std::to_chars scientific text and texts through
 * readNumber (locale form, then C form), while positional splits values into whole and fraction
 * digits for the text routines. Arithmetic works digit by digit on strings, and comparison is an
 * exact subtraction.
 */
#include "platform/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Leading zeros are dropped and trailing zeros moved into the exponent; all zeros give zero.
// Example: "00120" with exponent -3 becomes "12" with exponent -2, both 0.12.
Decimal canonical(bool negative, std::string digits, long long exponent)
{
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    digits.erase(0, first);
    const auto last = digits.find_last_not_of('0');
    exponent += static_cast<long long>(digits.size() - 1 - last);
    digits.erase(last + 1);
    return {negative, std::move(digits), static_cast<int>(exponent)};
}

// The text std::to_chars writes in scientific form: "-2.9e-01".
Decimal fromScientificText(const char* p, const char* end)
{
    // Example: "-2.9e-01" gives digits "29", one fraction digit and exponent -1, so 29 × 10^-2.
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::string digits;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else {
            digits += *p;
            fractionDigits += afterPoint ? 1 : 0;
        }
    }
    int exponent = 0;
    if (p != end) {
        ++p;
        // std::to_chars writes a plus before a positive exponent, which std::from_chars does not
        // accept.
        if (p != end && *p == '+')
            ++p;
        std::from_chars(p, end, exponent);
    }
    return canonical(negative, std::move(digits), static_cast<long long>(exponent) - fractionDigits);
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isBlankSeparator(const QString& separator)
{
    return separator.size() == 1 && separator.at(0).isSpace();
}

// One reading of `text` with the given signs and separators; no grouping when `group` is empty.
std::optional<Decimal> readNumber(const QString& text, const QString& point, const QString& group, const QString& minus,
                                  const QString& plus)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto startsHere = [&](const QString& s) { return !s.isEmpty() && QStringView(text).mid(i).startsWith(s); };

    bool negative = false;
    // The locale's sign and the ASCII one are both taken; the step is the length of whichever
    // matched.
    if (startsHere(minus) || startsHere(QStringLiteral("-"))) {
        negative = true;
        i += startsHere(minus) ? minus.size() : 1;
    } else if (startsHere(plus) || startsHere(QStringLiteral("+"))) {
        i += startsHere(plus) ? plus.size() : 1;
    }

    // Whole part; with grouping the first group has one to three digits (no leading zero), every
    // further group exactly three.
    std::string digits;
    qsizetype run = 0;
    bool grouped = false;
    const bool blankGroup = isBlankSeparator(group);
    while (i < n) {
        if (isAsciiDigit(text.at(i))) {
            digits += char(text.at(i).unicode());
            ++run;
            ++i;
        } else if (startsHere(group) || (blankGroup && text.at(i) == QLatin1Char(' '))) {
            // With group ",": "1,234" passes; "1234,567" fails, its first group having four
            // digits; "01,234" fails for the leading zero; "1,23,456" fails, a later group having
            // two.
            if (run == 0 || (grouped ? run != 3 : (run > 3 || digits.front() == '0')))
                return std::nullopt;
            grouped = true;
            run = 0;
            i += startsHere(group) ? group.size() : 1;
        } else {
            break;
        }
    }
    if (grouped && run != 3)
        return std::nullopt;
    const bool hasWholeDigits = !digits.empty();

    long long fractionDigits = 0;
    if (startsHere(point)) {
        i += point.size();
        while (i < n && isAsciiDigit(text.at(i))) {
            digits += char(text.at(i).unicode());
            ++fractionDigits;
            ++i;
        }
    }
    // A number needs whole or fraction digits: ".5" and "5." are read, "." and "-" alone are not.
    if (!hasWholeDigits && fractionDigits == 0)
        return std::nullopt;

    long long exponent = 0;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (startsHere(minus) || startsHere(QStringLiteral("-"))) {
            negativeExponent = true;
            i += startsHere(minus) ? minus.size() : 1;
        } else if (startsHere(QStringLiteral("+"))) {
            ++i;
        }
        int exponentDigits = 0;
        while (i < n && isAsciiDigit(text.at(i))) {
            if (++exponentDigits > 6)
                return std::nullopt;
            exponent = exponent * 10 + (text.at(i).unicode() - '0');
            ++i;
        }
        if (exponentDigits == 0)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    // Anything left over, such as a second point in "1.5.2", rejects the reading.
    if (i != n)
        return std::nullopt;
    // Example: "1,5E3" with a comma as point gives digits "15", one fraction digit and exponent 3,
    // so 15 × 10^2 = 1500.
    return canonical(negative, std::move(digits), exponent - fractionDigits);
}

struct Positional {
    std::string whole;
    std::string fraction;
};

// Unsigned digit strings for the whole and fraction parts. With digits "12345": exponent 2 gives
// "1234500"; exponent -2 gives "123" and "45"; exponent -7 gives "0" and "0012345".
Positional positional(const Decimal& d)
{
    if (d.isZero())
        return {"0", {}};
    const long long size = static_cast<long long>(d.digits.size());
    if (d.exponent >= 0)
        return {d.digits + std::string(std::size_t(d.exponent), '0'), {}};
    const long long point = size + d.exponent;
    if (point > 0)
        return {d.digits.substr(0, std::size_t(point)), d.digits.substr(std::size_t(point))};
    return {"0", std::string(std::size_t(-point), '0') + d.digits};
}

} // namespace

Decimal Decimal::fromDouble(double value)
{
    // Zero, infinities and NaN give canonical zero, so -0.0 loses its sign.
    if (!std::isfinite(value) || value == 0)
        return {};
    char buffer[64];
    // Without a precision std::to_chars writes the shortest digits that read back as the same
    // double: 0.29 as "2.9e-01".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return fromScientificText(buffer, result.ptr);
}

Decimal Decimal::fromDouble(double value, int significantDigits)
{
    if (!std::isfinite(value) || value == 0)
        return {};
    // Seventeen significant digits already tell every double apart. The precision counts digits
    // after the point, hence one less: three digits write 0.29 as "2.90e-01", and canonical drops
    // the trailing zero.
    significantDigits = std::clamp(significantDigits, 1, 17);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significantDigits - 1);
    return fromScientificText(buffer, result.ptr);
}

Decimal Decimal::fromInteger(std::int64_t value, int exponent)
{
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return canonical(negative, std::to_string(magnitude), exponent);
}

Decimal Decimal::times(const Decimal& other) const
{
    if (isZero() || other.isZero())
        return {};
    // Schoolbook multiplication; the operands here have some twenty digits at most.
    std::vector<int> product(digits.size() + other.digits.size(), 0);
    // Digits i and j add their product to cell i+j+1, and the carry moves at once to cell i+j,
    // which a later step brings below ten. Example: 25 × 4 builds "100", which canonical turns
    // into 1 × 10^2.
    for (std::size_t i = digits.size(); i-- > 0;) {
        for (std::size_t j = other.digits.size(); j-- > 0;) {
            int& cell = product[i + j + 1];
            cell += (digits[i] - '0') * (other.digits[j] - '0');
            product[i + j] += cell / 10;
            cell %= 10;
        }
    }
    std::string text;
    text.reserve(product.size());
    for (int digit : product)
        text += char('0' + digit);
    return canonical(negative != other.negative, std::move(text), static_cast<long long>(exponent) + other.exponent);
}

Decimal Decimal::plus(const Decimal& other) const
{
    if (isZero())
        return other;
    if (other.isZero())
        return *this;
    // Both magnitudes as digits down to the smaller exponent, of equal length; a the larger when
    // the signs differ, so that a difference never goes below zero.
    const int low = std::min(exponent, other.exponent);
    // Example: 1.5 plus -0.25 aligns to exponent -2 as "150" and "025"; the subtraction gives
    // "0125", so 1.25.
    std::string a = digits + std::string(std::size_t(exponent - low), '0');
    std::string b = other.digits + std::string(std::size_t(other.exponent - low), '0');
    const std::size_t size = std::max(a.size(), b.size());
    a.insert(0, size - a.size(), '0');
    b.insert(0, size - b.size(), '0');
    const bool subtract = negative != other.negative;
    bool resultNegative = negative;
    // Equal lengths make the string comparison a comparison of magnitudes; with a ≥ b no borrow is
    // left at the top.
    if (subtract && a < b) {
        std::swap(a, b);
        resultNegative = other.negative;
    }
    std::string sum(size + 1, '0');
    int carry = 0;
    for (std::size_t i = size; i-- > 0;) {
        int digit = (a[i] - '0') + (subtract ? -(b[i] - '0') : b[i] - '0') + carry;
        // A negative digit borrows: carry -1 and the digit raised by ten.
        carry = digit < 0 ? -1 : digit / 10;
        digit -= carry * 10;
        sum[i + 1] = char('0' + digit);
    }
    sum[0] = char('0' + carry); // a carry left over only by an addition
    return canonical(resultNegative, std::move(sum), low);
}

Decimal Decimal::negated() const
{
    Decimal d = *this;
    d.negative = !isZero() && !negative;
    return d;
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const
{
    const Decimal difference = plus(other.negated());
    if (difference.isZero())
        return std::strong_ordering::equal;
    return difference.negative ? std::strong_ordering::less : std::strong_ordering::greater;
}

Decimal Decimal::rounded(int decimals, Rounding rounding) const
{
    // Example: 1.2345 to two decimals drops two digits and keeps "123"; the first dropped digit 4
    // is below half, so 1.23 under HalfAwayFromZero.
    const long long drop = -static_cast<long long>(decimals) - exponent; // digits to remove
    if (isZero() || drop <= 0)
        return *this;
    const long long size = static_cast<long long>(digits.size());
    // Canonical digits end in a non-zero digit, so something non-zero is always dropped.
    std::string kept = drop < size ? digits.substr(0, std::size_t(size - drop)) : std::string();
    // When more digits are dropped than there are, the first dropped digit is an implied zero:
    // 0.0004 to two decimals keeps nothing, and only AwayFromZero gives 0.01.
    const char firstDropped = drop <= size ? digits[std::size_t(size - drop)] : '0';
    const bool restNonZero = drop > 1;
    // Only a dropped '5' with nothing after it is a tie: 0.125 to two decimals stays 0.12 under
    // HalfToEven and becomes 0.13 under HalfAwayFromZero.
    const int againstHalf = firstDropped != '5' ? firstDropped - '5' : (restNonZero ? 1 : 0);
    if (roundsAway(rounding, againstHalf, !kept.empty() && (kept.back() - '0') % 2 == 1)) {
        // Adds one unit: trailing 9s turn to 0 and a carry past the front prepends 1, so 9.96 to
        // one decimal becomes 10.
        auto it = kept.rbegin();
        for (; it != kept.rend() && *it == '9'; ++it)
            *it = '0';
        if (it == kept.rend())
            kept.insert(kept.begin(), '1');
        else
            ++*it;
    }
    return canonical(negative, std::move(kept), -static_cast<long long>(decimals));
}

std::optional<double> Decimal::toDouble() const
{
    if (isZero())
        return 0.0;
    const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (static_cast<long long>(digits.size()) + exponent < 0) // too small: underflows to zero
            return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> Decimal::toScaledInteger(int shift, Rounding rounding) const
{
    if (isZero())
        return 0;
    Decimal shifted = *this;
    shifted.exponent += shift;
    // Raising the exponent multiplies by 10^shift exactly: 12.345 with shift 2 rounds 1234.5 to
    // 1235 under HalfAwayFromZero.
    const Decimal whole = shifted.rounded(0, rounding);
    if (whole.isZero())
        return 0;
    // Digits plus exponent counts the whole digits; beyond 19 no int64 can hold the value, and
    // within 19 the 128-bit build below cannot overflow.
    if (static_cast<long long>(whole.digits.size()) + whole.exponent > 19)
        return std::nullopt;
    unsigned __int128 magnitude = 0;
    for (char c : whole.digits)
        magnitude = magnitude * 10 + unsigned(c - '0');
    for (int i = 0; i < whole.exponent; ++i)
        magnitude *= 10;
    const unsigned __int128 limit = static_cast<unsigned __int128>(INT64_MAX) + (whole.negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    return whole.negative ? static_cast<std::int64_t>(-static_cast<__int128>(magnitude))
                          : static_cast<std::int64_t>(magnitude);
}

std::optional<Decimal> Decimal::parse(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Under de_DE, "1.234" reads as 1234 by the locale form, while "1.5" fails its grouping there
    // and reads as 1.5 by the C form.
    if (auto local =
            readNumber(trimmed, locale.decimalPoint(), locale.groupSeparator(), locale.negativeSign(), locale.positiveSign()))
        return local;
    return readNumber(trimmed, QStringLiteral("."), QString(), QStringLiteral("-"), QStringLiteral("+"));
}

QString Decimal::plainText(const QLocale& locale) const
{
    const Positional p = positional(*this);
    QString text;
    if (negative)
        text += QLatin1Char('-');
    text += QLatin1String(p.whole.data(), qsizetype(p.whole.size()));
    if (!p.fraction.empty())
        text += locale.decimalPoint() + QLatin1String(p.fraction.data(), qsizetype(p.fraction.size()));
    return text;
}

QString Decimal::fixedText(int decimals, const QLocale& locale) const
{
    // Negative decimals count as none; the rounding here is always half away from zero.
    decimals = std::max(decimals, 0);
    const Decimal r = rounded(decimals, Rounding::HalfAwayFromZero);
    Positional p = positional(r);
    // Only pads: the rounded value has no more than `decimals` fraction digits. 1234.5 at two
    // decimals gives "1234" and "50".
    p.fraction.resize(std::size_t(decimals), '0');

    // The sign comes from the rounded value, so -0.004 at two decimals is shown without a minus.
    return groupedText(r.negative, p.whole, p.fraction, locale);
}

QString groupedText(bool negative, std::string_view whole, std::string_view fraction, const QLocale& locale)
{
    const QString group = locale.groupSeparator();
    QString text;
    text.reserve(qsizetype(whole.size() + whole.size() / 3 + fraction.size() + 2));
    if (negative)
        text += QLatin1Char('-');
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes before each digit whose remaining count is a multiple of three:
        // "1234567" with "," becomes "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += group;
        text += QLatin1Char(whole[i]);
    }
    if (!fraction.empty()) {
        text += locale.decimalPoint();
        text += QLatin1String(fraction.data(), qsizetype(fraction.size()));
    }
    return text;
}

} // namespace platform

// Money and the exact decimal arithmetic under it (program locale de_DE).
#include "platform/currency.h"
#include "platform/decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using platform::Currency;
using platform::Decimal;
using platform::Rounding;

namespace {

Currency raw(std::int64_t r)
{
    return Currency::fromRaw(r);
}

// A number as a part of a test's name: "0_29", "minus1e_minus30".
std::string namePart(double value)
{
    // Default ostream formatting keeps six significant digits, so 1.0 / 3 prints as "0.333333" and
    // 1e-30 as "1e-30". The loop then maps each character to one that may stand in a test name:
    // -0.1 gives "minus0_1".
    std::ostringstream out;
    out << value;
    std::string name;
    for (char c : out.str()) {
        if (c == '-')
            name += "minus";
        else if (c == '.')
            name += '_';
        else if (c != '+')
            name += c;
    }
    return name;
}

// The quantity is a plain double, while the price and the expected product are raw Currency
// counts.
struct ProductCase {
    double quantity;
    std::int64_t price;
    std::int64_t expected;
};

// How a case reads in the test's name: "0.29 x 10000 = 2900" (the price and the result raw).
void PrintTo(const ProductCase& c, std::ostream* os)
{
    *os << c.quantity << " x " << c.price << " = " << c.expected;
}

class CurrencyMultiply : public ::testing::TestWithParam<ProductCase> { };

// Each case must yield a value, so a failed multiplication stops the case before its raw result is
// compared.
TEST_P(CurrencyMultiply, TakesTheQuantityAsWrittenAndRoundsOnce)
{
    const ProductCase c = GetParam();
    const auto product = Currency::multiply(c.quantity, raw(c.price));
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(product->raw(), c.expected);
}

// Traced by hand: 4.02 x 1.34 = 5.3868 (raw 53868), 3 x 12.3456 = 37.0368, and 2.5 x -0.0004 =
// -0.001 (raw -10). For 1e-30 x 1.0000 the product lies far below 0.00005, so it comes out as raw
// 0.
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyMultiply,
                         ::testing::Values(ProductCase{0.29, 10000, 2900}, // 0.29 x 1.0000
                                           ProductCase{4.02, 13400, 53868}, // 4.02 x 1.34
                                           ProductCase{0.1, 5, 1}, // 0.00005: half away from zero
                                           ProductCase{-0.1, 5, -1}, ProductCase{3, 123456, 370368},
                                           ProductCase{1.0 / 3, 30000, 10000}, // 0.9999999999999999 rounds up
                                           ProductCase{0, 123456, 0}, ProductCase{2.5, -4, -10}, ProductCase{1e-30, 10000, 0}),
                         [](const auto& test) {
                             // The price passes through namePart as a double, so 123456 prints as
                             // "123456" and the name reads "3_times_123456". No two cases share a
                             // name.
                             return namePart(test.param.quantity) + "_times_" + namePart(double(test.param.price));
                         });

// These calls pass a decimals count and a rule, and rounding goes straight to that many decimals.
// 2.5 x 0.0100 is 0.025, which lies exactly on the tie between 0.02 and 0.03.
TEST(CurrencyMultiplyRounded, RoundsStraightToTheCentWithTheChosenTieRule)
{
    // 2.5 x 0.0100 = 0.025: a tie at the cent.
    EXPECT_EQ(Currency::multiply(2.5, raw(100), 2, Rounding::HalfToEven)->raw(), 200);
    EXPECT_EQ(Currency::multiply(2.5, raw(100), 2, Rounding::HalfAwayFromZero)->raw(), 300);
    // Ties to even keep the sign: -0.025 goes to -0.02, not -0.03.
    EXPECT_EQ(Currency::multiply(-2.5, raw(100), 2, Rounding::HalfToEven)->raw(), -200);
    // 0.0050499 is below the tie: rounding to four decimals first (0.0050) and then to even
    // cents would give 0.00; one rounding gives 0.01.
    EXPECT_EQ(Currency::multiply(0.50499, raw(100), 2, Rounding::HalfToEven)->raw(), 100);
}

// Multiplication fails in four ways: a product whose raw count leaves int64 (1e30 x 1, or 2 x the
// maximum), and a NaN or infinite quantity.
TEST(CurrencyMultiply, FailsOnOverflowAndOnNonNumbers)
{
    EXPECT_FALSE(Currency::multiply(1e30, raw(10000)).has_value());
    EXPECT_FALSE(Currency::multiply(2, raw(std::numeric_limits<std::int64_t>::max())).has_value());
    EXPECT_FALSE(Currency::multiply(std::nan(""), raw(10000)).has_value());
    EXPECT_FALSE(Currency::multiply(INFINITY, raw(10000)).has_value());
    // Multiplying by 1 must hand back the most negative raw unchanged, an edge case because that
    // value has no positive counterpart in int64.
    EXPECT_EQ(Currency::multiply(1, raw(std::numeric_limits<std::int64_t>::min()))->raw(),
              std::numeric_limits<std::int64_t>::min());
}

// mulDiv takes raw value x raw numerator / raw denominator as one exact quotient, then rounds
// once. Raw 1 x 500000 / 1000000 is raw 0.5, the tie 0.00005. Ties to even give 0 and half away
// gives 1. Raw 3 gives raw 1.5, which rounds to even 2.
TEST(CurrencyMulDiv, OneExactProductAndQuotientRoundedOnceByTheChosenRule)
{
    const Currency hundred = raw(1000000);
    // Each row holds value, numerator and denominator as raw counts, plus the decimals to keep and
    // the rule.
    const struct {
        std::int64_t value, numerator, denominator;
        int decimals;
        Rounding rounding;
        std::int64_t expected;
    } cases[] = {
        // 0.0001 x 50 / 100 = 0.00005: a tie below the last decimal
        {1, 500000, 1000000, 4, Rounding::HalfToEven, 0},
        {3, 500000, 1000000, 4, Rounding::HalfToEven, 2},
        {1, 500000, 1000000, 4, Rounding::HalfAwayFromZero, 1},
        {1, 500000, 1000000, 4, Rounding::TowardZero, 0},
        {1, 100000, 1000000, 4, Rounding::AwayFromZero, 1},
        {-1, 500000, 1000000, 4, Rounding::HalfAwayFromZero, -1},
        {-3, 500000, 1000000, 4, Rounding::HalfToEven, -2},
        // to the cent: 0.15 x 10 % = 0.015, 0.25 x 10 % = 0.025 (ties), 1234.56 x 16 % = 197.5296
        {1500, 100000, 1000000, 2, Rounding::HalfToEven, 200},
        {2500, 100000, 1000000, 2, Rounding::HalfToEven, 200},
        {2500, 100000, 1000000, 2, Rounding::HalfAwayFromZero, 300},
        {12345600, 160000, 1000000, 2, Rounding::HalfToEven, 1975300},
        // a negative denominator turns the sign, the rule stays
        {2500, 100000, -1000000, 2, Rounding::HalfAwayFromZero, -300},
        // 0.0049 x 1 to the cent: one rounding, not 0.0049 -> 0.005 -> 0.01
        {49, 10000, 10000, 2, Rounding::HalfAwayFromZero, 0},
        // whole amounts; decimals beyond 0..4 are held to that range
        {25000, 10000, 10000, 0, Rounding::HalfToEven, 20000},
        {25000, 10000, 10000, -3, Rounding::HalfToEven, 20000},
        {12345, 10000, 10000, 9, Rounding::HalfToEven, 12345},
        // the product may go beyond 64 bits while the quotient fits
        {std::numeric_limits<std::int64_t>::max(), 500000, 1000000, 4, Rounding::TowardZero,
         std::numeric_limits<std::int64_t>::max() / 2},
    };
    // ASSERT stops at the first case that yields no value, and the streamed operands name that
    // case in the message.
    for (const auto& c : cases) {
        const auto r = raw(c.value).mulDiv(raw(c.numerator), raw(c.denominator), c.decimals, c.rounding);
        ASSERT_TRUE(r.has_value()) << c.value << " x " << c.numerator << " / " << c.denominator;
        EXPECT_EQ(r->raw(), c.expected) << c.value << " x " << c.numerator << " / " << c.denominator << " to " << c.decimals;
    }
    // A zero denominator yields no value rather than a division fault; hundred (100.0000) serves
    // only as a numerator here.
    EXPECT_FALSE(raw(1).mulDiv(hundred, raw(0), 4, Rounding::HalfToEven).has_value()) << "a zero denominator";
    // The maximum times 2 / 1 leaves the 64-bit range after the division, so the call fails.
    EXPECT_FALSE(raw(std::numeric_limits<std::int64_t>::max()).mulDiv(raw(2), raw(1), 4, Rounding::TowardZero))
        << "a quotient beyond the range";
    // The maximum minus 5 ends in ...802. Rounding it away from zero to two decimals needs a
    // multiple of 100, and the next one, ...900, passes the maximum.
    EXPECT_FALSE(raw(std::numeric_limits<std::int64_t>::max() - 5).mulDiv(raw(1), raw(1), 2, Rounding::AwayFromZero))
        << "rounding up past the range's end";
}

// vatOf applies a rate given in percent and rounds to the cent. 0.15 at 10.0000 % is 0.015, which
// becomes raw 200 (0.02), and -0.015 becomes -0.02.
TEST(CurrencyVat, ToTheCentAndZeroOutsideTheRange)
{
    EXPECT_EQ(platform::vatOf(*Currency::parse(QStringLiteral("0,15")), raw(100000)).raw(), 200);
    EXPECT_EQ(platform::vatOf(*Currency::parse(QStringLiteral("-0,15")), raw(100000)).raw(), -200);
    // A rate of 200 % of an amount past half the range: beyond the range, no wrapped number.
    EXPECT_EQ(platform::vatOf(raw(std::numeric_limits<std::int64_t>::max() / 2 + 100), raw(2000000)).raw(), 0);
}

// parseRate reads comma and point decimals alike and treats "1.234,5" as grouped. Rates are raw
// counts, so "19" becomes 190000 (19.0000). A word or an empty text yields no value.
TEST(CurrencyText, RatesInEitherDecimalFormAndPrintedAmounts)
{
    const struct {
        const char* text;
        std::optional<std::int64_t> rate;
    } cases[] = {{"19", 190000},    {"7,5", 75000}, {"7.5", 75000}, {"1.234,5", 12345000}, {"neunzehn", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) {
        const auto r = platform::parseRate(QString::fromUtf8(c.text));
        // Both sides are mapped to optional raw counts, so an expected nullopt matches only a
        // failed parse.
        EXPECT_EQ(r ? std::optional(r->raw()) : std::nullopt, c.rate) << c.text;
    }
    // formatAmount shows German grouping and always two decimals: 1234.5 is written "1.234,50".
    EXPECT_EQ(platform::formatAmount(raw(12345000)), QStringLiteral("1.234,50"));
    // A quantity goes to four decimals first (ties to even), then to the two shown.
    EXPECT_EQ(platform::formatQuantity(0.00495), QStringLiteral("0,01"));
    // 0.00485 stays below 0.005 after the four-decimal step, so it shows 0,00. For 0.00495, a
    // single rounding to cents would also give 0,00, while the two-step path gives 0,01.
    EXPECT_EQ(platform::formatQuantity(0.00485), QStringLiteral("0,00"));
}

// The value and the expected result are raw counts; tiesToEven chooses HalfToEven over
// HalfAwayFromZero.
struct RoundCase {
    std::int64_t value;
    int decimals;
    bool tiesToEven;
    std::int64_t expected;
};

// "1250 to 2 decimals, halves to even = 1200" (raw values).
void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << c.value << " to " << c.decimals << " decimals, halves " << (c.tiesToEven ? "to even" : "away") << " = "
        << c.expected;
}

class CurrencyRounded : public ::testing::TestWithParam<RoundCase> { };

// rounded keeps the raw scale and only clears the digits past the chosen decimals.
TEST_P(CurrencyRounded, RoundsTheDecimalValue)
{
    const RoundCase c = GetParam();
    EXPECT_EQ(raw(c.value).rounded(c.decimals, c.tiesToEven ? Rounding::HalfToEven : Rounding::HalfAwayFromZero).raw(),
              c.expected);
}

// Raw 1250 is 0.125, which rounds to 0.12 under ties to even and 0.13 under half away. Raw 15000
// and 25000 (1.5 and 2.5) both round to even 2. Raw 99995 (9.9995) to three decimals carries up to
// 10.000.
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyRounded,
                         ::testing::Values(RoundCase{1250, 2, true, 1200}, RoundCase{1250, 2, false, 1300},
                                           RoundCase{1350, 2, true, 1400}, RoundCase{-1250, 2, true, -1200},
                                           RoundCase{-1250, 2, false, -1300}, RoundCase{1251, 2, true, 1300},
                                           RoundCase{12345, 4, true, 12345}, RoundCase{15000, 0, true, 20000},
                                           RoundCase{25000, 0, true, 20000}, RoundCase{24999, 0, false, 20000},
                                           RoundCase{99995, 3, false, 100000}),
                         [](const auto& test) {
                             // Negative values come out as "minus1250_to_2_halves_to_even". Each
                             // case differs in value, decimals or rule, so every name is unique.
                             return namePart(double(test.param.value)) + "_to_" + std::to_string(test.param.decimals)
                                    + (test.param.tiesToEven ? "_halves_to_even" : "_halves_away");
                         });

// The cases show that the double is read as its shortest decimal text rather than its binary
// value. 0.29 gives exactly 2900, and -0.00004 gives raw 0 with no negative zero.
TEST(CurrencyFromDouble, RoundsTheNumberAsWrittenHalfAwayFromZero)
{
    EXPECT_EQ(Currency::fromDouble(0.29)->raw(), 2900);
    EXPECT_EQ(Currency::fromDouble(1.00005)->raw(), 10001); // binary 1.0000499999...
    EXPECT_EQ(Currency::fromDouble(-1.00005)->raw(), -10001);
    EXPECT_EQ(Currency::fromDouble(-0.00004)->raw(), 0);
    // 922337203685477 x 10000 = 9223372036854770000 still fits under the int64 maximum
    // 9223372036854775807. The next whole number, 922337203685478, does not fit.
    EXPECT_EQ(Currency::fromDouble(922337203685477.0)->raw(), 9223372036854770000);
    EXPECT_FALSE(Currency::fromDouble(922337203685478.0).has_value());
    EXPECT_FALSE(Currency::fromDouble(std::nan("")).has_value());
}

// Parsing reads the de_DE form, the point form, surrounding blanks and a leading plus. A fifth
// decimal rounds half away: 12,34565 becomes 12,3457. A point followed by three digits counts as
// grouping, so "1.234" is 1234, while "1.5" is 1.5. Refused: several commas, a misplaced group, a
// currency sign, and counts whose raw value leaves int64.
TEST(CurrencyParse, ReadsTheLocaleFormAndThePointForm)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"1234,56", 12345600},
        {"-0.5", -5000},
        {"1.234,56", 12345600},
        {"  12,5 ", 125000},
        {"+3", 30000},
        {"12,34565", 123457},
        {"-12,34565", -123457},
        {"0,00005", 1},
        {",5", 5000},
        {"1.5", 15000},
        {"1.234", 12340000},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12 €", std::nullopt},
        {"1.23,4", std::nullopt},
        {"99999999999999999", std::nullopt},
    };
    // A case with an expected value asserts that it parses; a refused case only checks that no
    // value comes back.
    for (const Case& c : cases) {
        const auto parsed = Currency::parse(QString::fromUtf8(c.text));
        if (c.expected) {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed->raw(), *c.expected) << c.text;
        } else {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        }
    }
}

// toText drops trailing zeros and a bare comma and adds no grouping. Raw -1 keeps all four
// decimals as -0,0001.
TEST(CurrencyText, ShowsTheValueWithoutTrailingZeros)
{
    EXPECT_EQ(raw(125000).toText(), QStringLiteral("12,5"));
    EXPECT_EQ(raw(30000).toText(), QStringLiteral("3"));
    EXPECT_EQ(raw(-1).toText(), QStringLiteral("-0,0001"));
    EXPECT_EQ(raw(0).toText(), QStringLiteral("0"));
    EXPECT_EQ(raw(12345678900000).toText(), QStringLiteral("1234567890"));
}

// format defaults to two decimals and rounds half away. Raw -40 (-0.004) rounds to zero and shows
// no sign, while -50 (-0.005) becomes -0,01. 999.9999 carries into a new group: 1.000,00.
TEST(CurrencyText, FormatsFixedDecimalsWithGrouping)
{
    EXPECT_EQ(raw(12345000).format(), QStringLiteral("1.234,50"));
    EXPECT_EQ(raw(-12345678912).format(), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(raw(12345000).format(0), QStringLiteral("1.235"));
    EXPECT_EQ(raw(-40).format(), QStringLiteral("0,00"));
    EXPECT_EQ(raw(-50).format(), QStringLiteral("-0,01"));
    EXPECT_EQ(raw(1234567).format(4), QStringLiteral("123,4567"));
    EXPECT_EQ(raw(9999999).format(2), QStringLiteral("1.000,00"));
}

// format must agree with Decimal::fixedText of the raw value scaled by 10^-4, with the decimals
// held to 0..4, under three locales. The checked values include ties around 0.005 and the ends of
// the range.
TEST(CurrencyText, FixedDecimalsAreTheDecimalValuesOwnTextInEveryLocaleAndToTheRangesEnds)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::vector<std::int64_t> raws = {0,           1,           49,           50,       51,           4999,       5000,
                                      5001,        9999,        10000,        12345678, 999999995000, kMax,       kMax - 1,
                                      kMax - 4999, kMax - 5000, kMax - 10000, kMin,     kMin + 1,     kMin + 5000};
    for (std::int64_t r = -30011; r <= 30011; r += 7)
        raws.push_back(r);
    // n is taken before the loop, so the negated values appended here are not negated again. The
    // minimum is skipped because its negation does not fit in int64.
    for (std::size_t i = 0, n = raws.size(); i < n; ++i)
        if (raws[i] != kMin)
            raws.push_back(-raws[i]);
    // The default locale is saved here and restored after the loop, since each pass changes the
    // process-wide default.
    const QLocale before;
    for (const char* name : {"de_DE", "en_US", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (std::int64_t r : raws)
            for (int decimals = -1; decimals <= 5; ++decimals)
                ASSERT_EQ(raw(r).format(decimals), Decimal::fromInteger(r, -4).fixedText(std::clamp(decimals, 0, 4), QLocale()))
                    << name << " " << r << " " << decimals;
    }
    QLocale::setDefault(before);
}

// Four decimals hold every digit of a raw count, so parsing toText or format(4) must give back the
// same raw, grouping included: "-9.876.543,2101".
TEST(CurrencyText, ParseReadsWhatFormatAndToTextWrite)
{
    for (std::int64_t r : {0LL, 1LL, -1LL, 12345678LL, -98765432101LL, 50000LL}) {
        EXPECT_EQ(Currency::parse(raw(r).toText())->raw(), r);
        EXPECT_EQ(Currency::parse(raw(r).format(4))->raw(), r);
    }
}

// fromDouble takes the decimal digits as written, so 2.675 reaches the tie and rounds up to 2.68,
// and 0.29 toward zero stays 0.29. plainText drops trailing zeros ("1"), and negative decimals
// round to tens and hundreds: 1234 becomes 1200.
TEST(DecimalRounding, LooksAtTheDecimalDigits)
{
    const auto text = [](const Decimal& d) { return d.plainText(QLocale::c()); };
    EXPECT_EQ(text(Decimal::fromDouble(2.675).rounded(2, Rounding::HalfAwayFromZero)), QStringLiteral("2.68"));
    EXPECT_EQ(text(Decimal::fromDouble(0.29).rounded(2, Rounding::TowardZero)), QStringLiteral("0.29"));
    EXPECT_EQ(text(Decimal::fromDouble(1.001).rounded(2, Rounding::AwayFromZero)), QStringLiteral("1.01"));
    EXPECT_EQ(text(Decimal::fromDouble(1.0).rounded(2, Rounding::AwayFromZero)), QStringLiteral("1"));
    EXPECT_EQ(text(Decimal::fromDouble(0.0004).rounded(2, Rounding::AwayFromZero)), QStringLiteral("0.01"));
    EXPECT_EQ(text(Decimal::fromDouble(-9.995).rounded(2, Rounding::HalfAwayFromZero)), QStringLiteral("-10"));
    EXPECT_EQ(text(Decimal::fromDouble(1234.0).rounded(-2, Rounding::HalfToEven)), QStringLiteral("1200"));
    EXPECT_EQ(text(Decimal::fromDouble(0.0001).rounded(2, Rounding::HalfAwayFromZero)), QStringLiteral("0"));
}

// toScaledInteger multiplies by 10^decimals and rounds, yielding no value beyond int64: the
// maximum times 10 fails. 4.02 gives exactly 4020, and 1e-300 rounds to 0 except under
// AwayFromZero.
TEST(DecimalRounding, ScaledIntegersStayWithinSixtyFourBits)
{
    EXPECT_EQ(Decimal::fromDouble(4.02).toScaledInteger(3, Rounding::TowardZero), 4020);
    EXPECT_EQ(Decimal::fromInteger(std::numeric_limits<std::int64_t>::min()).toScaledInteger(0, Rounding::TowardZero),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(Decimal::fromInteger(std::numeric_limits<std::int64_t>::max()).toScaledInteger(1, Rounding::TowardZero));
    EXPECT_EQ(Decimal::fromDouble(1e-300).toScaledInteger(4, Rounding::HalfAwayFromZero), 0);
    EXPECT_EQ(Decimal::fromDouble(1e-300).toScaledInteger(4, Rounding::AwayFromZero), 1);
}

// Sums are exact and the tests also check both orders. Adding the negated b must restore a, and
// <=> must agree with the signed order column.
TEST(DecimalArithmetic, SumsAndOrderAreExact)
{
    const struct {
        const char* a;
        const char* b;
        const char* sum;
        int order; // of a against b
    } cases[] = {
        {"2010", "4", "2014", 1},
        {"0.1", "0.2", "0.3", -1},
        {"9.99", "0.01", "10", 1}, // carried into a new digit
        {"1000", "-0.001", "999.999", 1}, // borrowed through the zeros
        {"-0.001", "1000", "999.999", -1},
        {"-5", "3", "-2", -1},
        {"3", "-5", "-2", 1},
        {"-2", "-10", "-12", 1},
        {"2.5", "-2.5", "0", 1}, // zero without a sign
        {"-2.5", "-2.5", "-5", 0},
        {"0", "-7", "-7", 1},
        {"2009.9999999999998", "2010", "4019.9999999999998", -1},
        {"1e300", "1e-300", nullptr, 1}, // 601 digits
    };
    // Every case text is a valid number in the C locale, so dereferencing the parsed optional is
    // sound here.
    const auto number = [](const char* text) { return *Decimal::parse(QString::fromUtf8(text), QLocale::c()); };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
        const Decimal a = number(c.a), b = number(c.b);
        const Decimal sum = a.plus(b);
        // The 1e300 + 1e-300 case has no expected text; only its symmetry and order are checked.
        if (c.sum) {
            EXPECT_EQ(sum.plainText(QLocale::c()).toStdString(), c.sum);
        }
        EXPECT_TRUE(b.plus(a) == sum);
        EXPECT_TRUE(sum.plus(b.negated()) == a);
        EXPECT_EQ((a <=> b) < 0, c.order < 0);
        EXPECT_EQ((a <=> b) > 0, c.order > 0);
        EXPECT_EQ((b <=> a) < 0, c.order > 0);
    }
    // A default-constructed Decimal is zero, and negating it must print "0", not "-0".
    EXPECT_EQ(Decimal().negated().plainText(QLocale::c()).toStdString(), "0");
}

} // namespace

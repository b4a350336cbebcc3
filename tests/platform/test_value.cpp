// Column values: their kinds, texts and conversions (program locale de_DE).
#include "platform/value.h"
#include "platform/whole_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Currency;
using platform::SerialDate;
using platform::Value;

namespace {

// A null QString still builds a Text value, which differs from Null; only textOrNull turns it into
// Null. fromBool stores true as -1, which is the value isYes treats as yes.
TEST(Value, KeepsItsKindAndNullIsNotTheEmptyText)
{
    EXPECT_EQ(Value().kind(), Value::Kind::Null);
    EXPECT_EQ(Value(nullptr).kind(), Value::Kind::Null);
    EXPECT_EQ(Value(7).kind(), Value::Kind::Integer);
    EXPECT_EQ(Value(std::int64_t(7)).kind(), Value::Kind::Integer);
    EXPECT_EQ(Value(7.5).kind(), Value::Kind::Real);
    EXPECT_EQ(Value("x").kind(), Value::Kind::Text);
    EXPECT_EQ(Value(Currency::fromRaw(1)).kind(), Value::Kind::Money);
    EXPECT_EQ(Value(SerialDate{1}).kind(), Value::Kind::Date);
    EXPECT_EQ(Value(QString()).kind(), Value::Kind::Text);
    EXPECT_NE(Value(QString()), Value());
    EXPECT_TRUE(Value::textOrNull(QString()).isNull());
    EXPECT_EQ(Value::fromBool(true), Value(-1));
    EXPECT_EQ(Value::fromBool(false), Value(0));
}

// The output follows the de_DE locale, with a comma for decimals and a whole real shown without a
// fraction. A date with a whole serial shows as dd.mm.yyyy, and one with only a fraction shows as
// a time of day: 0.75 of 24 hours is 18:00:00. Spaces in text are kept.
TEST(Value, TextIsWhatTheProgramShows)
{
    EXPECT_EQ(Value().toText(), QString());
    EXPECT_EQ(Value(-42).toText(), QStringLiteral("-42"));
    EXPECT_EQ(Value(3.0).toText(), QStringLiteral("3"));
    EXPECT_EQ(Value(2.5).toText(), QStringLiteral("2,5"));
    EXPECT_EQ(Value(Currency::fromRaw(125000)).toText(), QStringLiteral("12,5"));
    EXPECT_EQ(Value(SerialDate{38504}).toText(), QStringLiteral("01.06.2005"));
    EXPECT_EQ(Value(SerialDate{0.75}).toText(), QStringLiteral("18:00:00"));
    EXPECT_EQ(Value(" a ").toText(), QStringLiteral(" a "));
}

// Text is read with the locale's dot as a group separator ("1.234,5" gives 1234.5), and a plain
// "0.5" is also accepted. Text that is not a number, Null and empty text all give no value.
TEST(Value, NumbersFromEveryKind)
{
    EXPECT_EQ(Value(4).toDouble(), 4.0);
    EXPECT_EQ(Value(Currency::fromRaw(2900)).toDouble(), 0.29);
    EXPECT_EQ(Value("1.234,5").toDouble(), 1234.5);
    EXPECT_EQ(Value("0.5").toDouble(), 0.5);
    EXPECT_EQ(Value(SerialDate{38504.5}).toDouble(), 38504.5);
    EXPECT_FALSE(Value("zwei").toDouble().has_value());
    EXPECT_FALSE(Value().toDouble().has_value());
    EXPECT_FALSE(Value("").toDouble().has_value());
}

// A value counts only when it is exactly whole. 12.5, "12,5" and raw 30001 (3.0001) give nothing,
// while raw 30000 gives 3. 1e19 lies beyond the int64 range.
TEST(Value, WholeNumbersOnly)
{
    EXPECT_EQ(Value(12.0).toInteger(), 12);
    EXPECT_FALSE(Value(12.5).toInteger().has_value());
    // Spaces around the digits are skipped, and the text is read as an integer directly.
    EXPECT_EQ(Value(" 9007199254740993 ").toInteger(), 9007199254740993); // beyond a double's 53 bits
    EXPECT_EQ(Value("12,0").toInteger(), 12);
    EXPECT_FALSE(Value("12,5").toInteger().has_value());
    EXPECT_EQ(Value(Currency::fromRaw(30000)).toInteger(), 3);
    EXPECT_FALSE(Value(Currency::fromRaw(30001)).toInteger().has_value());
    EXPECT_FALSE(Value(1e19).toInteger().has_value());
    EXPECT_FALSE(Value("x").toInteger().has_value());
    EXPECT_FALSE(Value().toInteger().has_value());
}

// truncatedTo cuts toward zero and gives nothing when the cut value lies outside the target type.
// 2147483647.9 cuts to INT_MAX, but 2147483648.0 is one past it. For uint8, -0.5 cuts to 0 and is
// kept, while -1.0 is refused.
TEST(Value, DoublesCutToAWholeNumberOnlyWithinTheTargetsRange)
{
    using platform::truncatedTo;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(truncatedTo<int>(2.9), 2);
    EXPECT_EQ(truncatedTo<int>(-2.9), -2);
    EXPECT_EQ(truncatedTo<int>(-2147483648.0), std::numeric_limits<int>::min());
    EXPECT_EQ(truncatedTo<int>(2147483647.9), std::numeric_limits<int>::max());
    EXPECT_FALSE(truncatedTo<int>(2147483648.0));
    EXPECT_FALSE(truncatedTo<int>(-2147483649.0));
    EXPECT_EQ(truncatedTo<std::int64_t>(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(truncatedTo<std::int64_t>(9223372036854775808.0));
    EXPECT_FALSE(truncatedTo<std::int64_t>(1e300));
    EXPECT_EQ(truncatedTo<std::uint8_t>(255.5), 255);
    EXPECT_EQ(truncatedTo<std::uint8_t>(-0.5), 0);
    EXPECT_FALSE(truncatedTo<std::uint8_t>(256.0));
    EXPECT_FALSE(truncatedTo<std::uint8_t>(-1.0));
    // Both infinities and NaN give nothing for every target type.
    for (double bad : {inf, -inf, std::nan("")}) {
        EXPECT_FALSE(truncatedTo<int>(bad));
        EXPECT_FALSE(truncatedTo<std::int64_t>(bad));
    }
}

// Currency holds ten-thousandths, so 3 becomes 30000 and 0.29 becomes 2900. Scaling 2^62 by 10000
// overflows, so it gives nothing.
TEST(Value, CurrencyFromEveryKind)
{
    EXPECT_EQ(Value(3).toCurrency(), Currency::fromRaw(30000));
    EXPECT_EQ(Value(0.29).toCurrency(), Currency::fromRaw(2900));
    EXPECT_EQ(Value("1.234,56").toCurrency(), Currency::fromRaw(12345600));
    EXPECT_EQ(Value(Currency::fromRaw(5)).toCurrency(), Currency::fromRaw(5));
    EXPECT_FALSE(Value(std::int64_t(1) << 62).toCurrency().has_value());
    EXPECT_FALSE(Value("x").toCurrency().has_value());
    EXPECT_FALSE(Value().toCurrency().has_value());
}

// isYes holds for a value equal to -1 in any kind: integer, real, money raw -10000 and the text
// "-1". A fraction such as -0.5 and any other text are not yes.
TEST(Value, OnlyMinusOneIsYes)
{
    struct Case {
        const char* what;
        Value value;
        bool yes;
    };
    // Each case carries a label that is streamed into the failure message.
    const Case cases[] = {
        {"-1", Value(-1), true},
        {"0", Value(0), false},
        {"1", Value(1), false},
        {"Null", Value(), false},
        {"-1.0", Value(-1.0), true},
        {"-0.5", Value(-0.5), false},
        {"money -1", Value(Currency::fromRaw(-10000)), true},
        {"text -1", Value("-1"), true},
        {"text Ja", Value("Ja"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.isYes(), c.yes) << c.what;
}

} // namespace

/*
 * Converts a Value between its kinds. kind() maps the variant's active alternative to a Kind, and
 * each to...() conversion switches on that Kind and reads the stored alternative through the typed
 * accessors. Null and Blob give an empty text or nullopt. Each double-to-integer step goes through
 * wholeNumber(), which refuses fractions and values beyond 64 bits.
 */
#include "platform/value.h"

#include "platform/locale.h"
#include "platform/whole_number.h"

#include <cmath>

namespace platform {

namespace {

// Whole numbers of a double; nullopt for fractions and values outside 64 bits.
std::optional<std::int64_t> wholeNumber(double value)
{
    // NaN is unequal to itself, so it is refused here; the infinities pass this test and are
    // refused by truncatedTo's range check.
    if (value != std::trunc(value))
        return std::nullopt;
    return truncatedTo<std::int64_t>(value);
}

} // namespace

Value::Kind Value::kind() const
{
    // The chain must match the variant's alternatives; the final else takes the QByteArray
    // alternative as Blob.
    return std::visit(
        [](const auto& v) -> Kind {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return Kind::Null;
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return Kind::Integer;
            else if constexpr (std::is_same_v<T, double>)
                return Kind::Real;
            else if constexpr (std::is_same_v<T, QString>)
                return Kind::Text;
            else if constexpr (std::is_same_v<T, Currency>)
                return Kind::Money;
            else if constexpr (std::is_same_v<T, SerialDate>)
                return Kind::Date;
            else
                return Kind::Blob;
        },
        v_);
}

QString Value::toText() const
{
    switch (kind()) {
    case Kind::Integer: return QString::number(*integer());
    case Kind::Real: return formatNumber(*real());
    case Kind::Text: return *text();
    case Kind::Money: return money()->toText();
    case Kind::Date: return formatSerialDate(date()->days);
    case Kind::Null:
    case Kind::Blob: break;
    }
    return QString();
}

std::optional<double> Value::toDouble() const
{
    switch (kind()) {
    case Kind::Integer: return double(*integer());
    case Kind::Real: return *real();
    case Kind::Text: return parseNumber(*text());
    case Kind::Money: return money()->toDouble();
    // A date gives its serial day count, with the time as the fraction: noon of day 45000 is
    // 45000.5.
    case Kind::Date: return date()->days;
    case Kind::Null:
    case Kind::Blob: break;
    }
    return std::nullopt;
}

std::optional<std::int64_t> Value::toInteger() const
{
    switch (kind()) {
    case Kind::Integer: return *integer();
    case Kind::Real: return wholeNumber(*real());
    case Kind::Text: {
        // Digits alone are read exactly, beyond the 53 bits a double holds.
        bool ok = false;
        // toLongLong fails on fractions, separators and overflow; then the locale's number form is
        // tried, so a whole number written with decimals still counts while a real fraction gives
        // nullopt.
        const qlonglong whole = text()->trimmed().toLongLong(&ok);
        if (ok)
            return whole;
        if (const auto number = parseNumber(*text()))
            return wholeNumber(*number);
        return std::nullopt;
    }
    case Kind::Money:
        // raw() holds the amount in units of 1/Scale: a raw value of 3 * Scale gives 3, while 3 *
        // Scale + 1 gives nullopt.
        if (money()->raw() % Currency::Scale == 0)
            return money()->raw() / Currency::Scale;
        return std::nullopt;
    case Kind::Date: return wholeNumber(date()->days);
    case Kind::Null:
    case Kind::Blob: break;
    }
    return std::nullopt;
}

std::optional<Currency> Value::toCurrency() const
{
    switch (kind()) {
    case Kind::Integer: return Currency::fromWhole(*integer());
    case Kind::Real: return Currency::fromDouble(*real());
    case Kind::Text: return Currency::parse(*text());
    case Kind::Money: return *money();
    case Kind::Date: return Currency::fromDouble(date()->days);
    case Kind::Null:
    case Kind::Blob: break;
    }
    return std::nullopt;
}

bool Value::isYes() const
{
    // Through toInteger, the text "-1", the real -1.0 and a money amount of exactly -1 are Yes as
    // well.
    const std::optional<std::int64_t> n = toInteger();
    return n && *n == -1;
}

} // namespace platform

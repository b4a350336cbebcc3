#include "platform/currency.h"

#include "platform/decimal.h"
#include "platform/locale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

namespace {

// The decimal value of an amount: raw ten-thousandths.
Decimal decimalOf(Currency c)
{
    return Decimal::fromInteger(c.raw(), -4);
}

std::optional<Currency> fromDecimal(const Decimal& d, Rounding rounding)
{
    if (auto raw = d.toScaledInteger(4, rounding))
        return Currency::fromRaw(*raw);
    return std::nullopt;
}

// The quantity as it is written (0.29, not its binary neighbour) times the price, exactly.
std::optional<Decimal> product(double quantity, Currency price)
{
    if (!std::isfinite(quantity))
        return std::nullopt;
    return Decimal::fromDouble(quantity).times(decimalOf(price));
}

} // namespace

std::optional<Currency> Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return fromDecimal(Decimal::fromDouble(value), Rounding::HalfAwayFromZero);
}

std::optional<double> Currency::toStoredReal() const
{
    const double stored = toDouble();
    if (fromStoredReal(stored) != *this)
        return std::nullopt;
    return stored;
}

std::optional<Currency> Currency::fromStoredReal(double stored)
{
    // Below 10^11 the scaled double is within a quarter of a unit of the stored amount, so the
    // nearest whole number is it; above, the shorter decimal form decides.
    if (std::fabs(stored) < 1e11)
        return fromRaw(std::llround(stored * Scale));
    return fromDouble(stored);
}

std::optional<Currency> Currency::fromWhole(std::int64_t amount)
{
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(amount, Scale, &raw))
        return std::nullopt;
    return fromRaw(raw);
}

std::optional<Currency> Currency::parse(const QString& text)
{
    if (auto d = Decimal::parse(text, QLocale()))
        return fromDecimal(*d, Rounding::HalfAwayFromZero);
    return std::nullopt;
}

std::optional<Currency> Currency::multiply(double quantity, Currency price)
{
    if (auto p = product(quantity, price))
        return fromDecimal(*p, Rounding::HalfAwayFromZero);
    return std::nullopt;
}

std::optional<Currency> Currency::multiply(double quantity, Currency price, int decimals, Rounding rounding)
{
    // A whole quantity (the usual case) gives an exact product in ten-thousandths: rounded there,
    // without the decimal expansion of the quantity.
    std::int64_t whole = 0;
    if (quantity == std::trunc(quantity) && std::fabs(quantity) < 9e15
        && !__builtin_mul_overflow(std::int64_t(quantity), price.raw_, &whole))
        return fromRaw(whole).mulDiv(fromRaw(1), fromRaw(1), decimals, rounding);
    if (auto p = product(quantity, price))
        return fromDecimal(p->rounded(std::clamp(decimals, 0, 4), rounding), Rounding::TowardZero);
    return std::nullopt;
}

std::optional<Currency> Currency::mulDiv(Currency numerator, Currency denominator, int decimals, Rounding rounding) const
{
    if (denominator.raw_ == 0)
        return std::nullopt;
    __int128 step = 1; // one unit of the last decimal kept, in ten-thousandths
    for (int d = std::clamp(decimals, 0, 4); d < 4; ++d)
        step *= 10;
    // Both products fit: 63 + 63 bits, and 63 bits + 14.
    __int128 product = __int128(raw_) * numerator.raw_;
    __int128 divisor = __int128(denominator.raw_) * step;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    __int128 quotient = product / divisor;
    const __int128 rest = product % divisor;
    const __int128 twice = 2 * (rest < 0 ? -rest : rest);
    if (rest != 0 && roundsAway(rounding, twice < divisor ? -1 : (twice > divisor ? 1 : 0), quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    const __int128 raw = quotient * step;
    if (raw > INT64_MAX || raw < INT64_MIN)
        return std::nullopt;
    return fromRaw(std::int64_t(raw));
}

Currency Currency::rounded(int decimals, Rounding rounding) const
{
    const Decimal r = decimalOf(*this).rounded(std::clamp(decimals, 0, 4), rounding);
    // Only a value within a unit of the range's end can fail; it stays as it is.
    return fromDecimal(r, Rounding::TowardZero).value_or(*this);
}

QString Currency::toText() const
{
    return decimalOf(*this).plainText(QLocale());
}

QString Currency::format(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const QLocale locale;
    // Every amount and quantity printed comes here: in whole numbers, the magnitude rounded half
    // away from zero to the decimals asked for. What rounds to zero (its sign is the decimal
    // text's to give) and the ends of the range take the decimal way.
    constexpr std::int64_t kUnit[] = {10000, 1000, 100, 10, 1};
    const std::int64_t unit = kUnit[decimals];
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    if (raw_ != std::numeric_limits<std::int64_t>::min() && (raw_ < 0 ? -raw_ : raw_) <= kMax - unit) {
        const std::int64_t magnitude = raw_ < 0 ? -raw_ : raw_;
        const std::int64_t rest = magnitude % unit;
        std::int64_t rounded = magnitude / unit;
        if (rest != 0
            && roundsAway(Rounding::HalfAwayFromZero, 2 * rest < unit ? -1 : (2 * rest > unit ? 1 : 0), rounded % 2 != 0))
            ++rounded;
        if (rounded != 0) {
            const std::int64_t fractionUnit = Scale / unit;
            const std::string whole = std::to_string(rounded / fractionUnit);
            // The fraction's digits with their leading zeros, behind the one of fractionUnit.
            const std::string fraction = std::to_string(rounded % fractionUnit + fractionUnit);
            return groupedText(raw_ < 0, whole, std::string_view(fraction).substr(1), locale);
        }
    }
    return decimalOf(*this).fixedText(decimals, locale);
}

QString formatAmount(Currency value)
{
    return value.format(2);
}

QString formatQuantity(double value)
{
    const auto q = Currency::multiply(value, Currency::fromRaw(Currency::Scale), 4, Rounding::HalfToEven);
    return q ? q->format(2) : formatFixed(value, 2);
}

std::optional<Currency> parseRate(const QString& text)
{
    if (auto c = Currency::parse(text))
        return c;
    QString swapped = text;
    for (QChar& ch : swapped) {
        if (ch == u'.')
            ch = u',';
        else if (ch == u',')
            ch = u'.';
    }
    return Currency::parse(swapped);
}

Currency vatOf(Currency net, Currency ratePercent)
{
    return net.mulDiv(ratePercent, Currency::fromRaw(100 * Currency::Scale), 2, Rounding::HalfToEven).value_or(Currency());
}

} // namespace platform

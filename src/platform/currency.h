#pragma once
// Money as a whole number of ten-thousandths, so that sums and products are exact.
#include "platform/decimal.h"

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace platform {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    // Rounds half away from zero to four decimals; nullopt when the value is outside the range.
    static std::optional<Currency> fromDouble(double value);
    // Reads "1234,56", "-0.5", "1.234,56" (locale grouping) as the program locale writes them;
    // nullopt for anything else.
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }

    // How a money column stores an amount: a REAL that reads back as exactly this amount;
    // nullopt when no double does (from about 5.5 x 10^11 on, a double no longer tells every
    // fourth decimal apart).
    std::optional<double> toStoredReal() const;
    // The amount a stored REAL stands for; nullopt when it lies outside the range.
    static std::optional<Currency> fromStoredReal(double stored);
    // A whole amount (5 is 5,0000); nullopt when it lies outside the range.
    static std::optional<Currency> fromWhole(std::int64_t amount);

    // Quantity times price in scaled integers with one rounding to four decimals
    // (half away from zero); nullopt on overflow.
    static std::optional<Currency> multiply(double quantity, Currency price);
    // The same product rounded once, straight to `decimals` (0..4) decimals (a line total to the
    // cent) by `rounding`; nullopt on overflow.
    static std::optional<Currency> multiply(double quantity, Currency price, int decimals, Rounding rounding);
    // This amount times numerator / denominator, exact, rounded once to `decimals` (0..4)
    // decimals by `rounding`; nullopt for a zero denominator or a result outside the range.
    std::optional<Currency> mulDiv(Currency numerator, Currency denominator, int decimals, Rounding rounding) const;
    // Rounded to `decimals` (0..4) decimals by `rounding`.
    Currency rounded(int decimals, Rounding rounding) const;

    // Text as the program shows a currency value: no grouping, locale decimal separator,
    // trailing zeros dropped ("12,5", "3"), the same as any other number read as text.
    QString toText() const;
    // Fixed number of decimals with the locale's grouping ("1.234,50"); the one formatter for amounts.
    QString format(int decimals = 2) const;

    friend constexpr Currency operator+(Currency a, Currency b) { return fromRaw(a.raw_ + b.raw_); }
    friend constexpr Currency operator-(Currency a, Currency b) { return fromRaw(a.raw_ - b.raw_); }
    Currency& operator+=(Currency o)
    {
        raw_ += o.raw_;
        return *this;
    }
    Currency& operator-=(Currency o)
    {
        raw_ -= o.raw_;
        return *this;
    }
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    std::int64_t raw_ = 0;
};

// An amount as it is printed: two decimals with the locale's grouping.
QString formatAmount(Currency value);
// A quantity as it is printed: first to four decimals (ties to even), then shown with two
// decimals and grouping.
QString formatQuantity(double value);
// A VAT rate in percent in the locale's form, else with point and comma exchanged ("19.5" under
// de_DE); nullopt for anything else.
std::optional<Currency> parseRate(const QString& text);
// The VAT of a net amount at a rate in percent, to the cent, ties to the even cent; 0 when it
// lies outside the range.
Currency vatOf(Currency net, Currency ratePercent);

} // namespace platform

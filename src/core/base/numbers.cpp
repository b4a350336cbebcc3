#include "core/base/numbers.h"

#include "platform/decimal.h"
#include "platform/whole_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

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
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    if (res.ec != std::errc())
        return std::nullopt;
    qint64 mantissa = 0;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            mantissa = mantissa * 10 + (*p - '0');
    }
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
    if (mantissa == 0)
        return 0;
    if (k >= 0) {
        if (k >= static_cast<long long>(kPow10.size()))
            return std::nullopt;
        if (mantissa > std::numeric_limits<qint64>::max() / kPow10[k])
            return std::nullopt;
        return mantissa * kPow10[k];
    }
    if (-k >= static_cast<long long>(kPow10.size()))
        return 0;
    return mantissa / kPow10[-k];
}

double powerOfTen(int n)
{
    double r = 1.0;
    for (int i = 0; i < n; ++i)
        r *= 10.0;
    return r;
}

double roundHalfToEven(double x)
{
    const double down = std::floor(x);
    const double diff = x - down;
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

} // namespace

namespace core {

int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace core

double Runden(double Wert, int AnzNachkomma, TRundungsRegeln RundungsRegel)
{
    // No double has a digit beyond the 340th decimal (the smallest one's fifteenth is its 338th):
    // more decimals leave every value as it is, and the bound keeps n + 1 and 10^(n + 1) in range.
    constexpr int kMaxDecimals = 340;
    if (!std::isfinite(Wert) || AnzNachkomma > kMaxDecimals)
        return Wert;
    const int shift = std::max(AnzNachkomma + 1, 0);
    const std::optional<qint64> a = scaledDecimal(std::fabs(Wert), shift);
    if (!a)
        return Wert; // too large to carry these decimals; nothing to round
    qint64 v = (*a / 10) * 10;
    const qint64 d = *a - v;
    switch (RundungsRegel) {
    case kaufmaennisch_Runden:
        if (d >= 5)
            v += 10;
        break;
    case immer_Abrunden: break;
    case immer_Aufrunden:
        if (d != 0)
            v += 10;
        break;
    }
    // Powers of ten up to 10^22 are exact doubles; beyond, the quotient is formed in decimal.
    const double result =
        shift <= 22 ? double(v) / powerOfTen(shift) : platform::Decimal::fromInteger(v, -shift).toDouble().value_or(0.0);
    return (Wert < 0 && result != 0.0) ? -result : result;
}

void Ermittle_Faktoren(double Breite, double Hoehe, double AreaX, double AreaY, double& Faktor, int& XLen, int& YLen)
{
    // No picture to measure, or a box that gives no size in whole millimetres: nothing to draw.
    Faktor = 0.0;
    XLen = 0;
    YLen = 0;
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

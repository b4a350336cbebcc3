#pragma once
// Doubles to whole numbers without undefined behaviour: one range check for every conversion
// of a value from outside (a stored number, a computed size) into an integer.
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

namespace platform {

// A double cut toward zero to a whole number of type T; nullopt for NaN, the infinities and
// values outside T's range, where a plain cast would be undefined.
template <std::integral T> std::optional<T> truncatedTo(double value)
{
    // Both bounds are powers of two and so exact as doubles.
    constexpr double below = double(std::numeric_limits<T>::min());
    constexpr double above = 2.0 * double(std::numeric_limits<T>::max() / 2 + 1);
    const double whole = std::trunc(value);
    if (!(whole >= below && whole < above))
        return std::nullopt;
    return static_cast<T>(whole);
}

} // namespace platform

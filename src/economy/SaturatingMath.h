// Whole-number conversions for the refill arithmetic that never overflow: values beyond
// the 32-bit range stop at its ends, and a value that is not a number counts as 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t SaturateToInt32(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < low ? low : value > high ? high : value);
}

// Toward zero, like a cast, but defined for every input.
inline std::int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::trunc(value));
}

inline std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b));
}

// Balances and totals stop at the ends of their 32-bit range instead of wrapping around.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b));
}

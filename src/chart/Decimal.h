// An exact decimal number as a chart writes it: the value (up to 28 decimal places and a
// 96-bit coefficient) for arithmetic and comparison, and the text it was read from, so a
// chart is written back exactly as it was written ("5.70" stays "5.70", "1000" stays "1000").
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Beatclash::Json {

class Decimal {
 public:
    static constexpr int MAX_SCALE = 28;

    Decimal() : Decimal(0) {}
    Decimal(long long value);                                       // NOLINT: whole numbers convert implicitly
    Decimal(int value) : Decimal(static_cast<long long>(value)) {}  // NOLINT

    // Reads a JSON number ("-12.5e3"); nothing for other text or a magnitude beyond the
    // decimal range. Digits past the 28th decimal place are dropped from the value (not
    // from the text).
    static std::optional<Decimal> Parse(std::string_view text);
    // The shortest text that reads back to this double; nothing for NaN and infinities.
    static std::optional<Decimal> FromDouble(double value);

    // The text as read, or the plain form for numbers made in code.
    const std::string& Text() const { return text_; }
    double ToDouble() const { return approx_; }
    float ToFloat() const { return static_cast<float>(approx_); }
    // The integer part (fraction dropped toward zero); nothing outside the 32-bit range.
    std::optional<std::int32_t> TruncateToInt32() const;
    std::optional<std::int64_t> TruncateToInt64() const;
    bool IsWhole() const;

    // By value: 1000 equals 1000.0 and 1e3.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }

 private:
    __extension__ typedef unsigned __int128 Magnitude;

    static int Compare(const Decimal& a, const Decimal& b);

    std::string text_;
    double approx_ = 0.0;
    Magnitude coefficient_ = 0;  // value = ±coefficient / 10^scale
    std::uint8_t scale_ = 0;
    bool negative_ = false;
};

}  // namespace Beatclash::Json

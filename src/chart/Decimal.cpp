/*
 * Turns JSON number text into a sign, a 96-bit coefficient and a decimal scale, and keeps the
 * source text and a nearby double beside them. Parse does the main work: it checks the grammar,
 * gathers significant digits with a power of ten, then fits them into the coefficient. FromDouble
 * goes through Parse as well, while the whole-number constructor fills the fields directly.
 * Truncation, IsWhole and Compare use the coefficient and scale, never the text or the double, so
 * 5.7 and 5.70 are equal though they are written differently.
 */
#include "chart/Decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace Beatclash::Json {

namespace {

// Coefficients stay below 2^96, as in a 96-bit decimal; at most 29 digits.
constexpr int MAX_DIGITS = 29;

// Plain comparison accepts ASCII digits alone and is defined for negative char values, which
// std::isdigit is not.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The integer type is a parameter because Decimal keeps its Magnitude private. Exponents here run
// from 0 to 28, and 10^28 fits easily in 128 bits.
template <typename Magnitude>
constexpr Magnitude PowerOfTen(int exponent) {
    Magnitude value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

}  // namespace

Decimal::Decimal(long long value) : text_(std::to_string(value)), approx_(static_cast<double>(value)) {
    negative_ = value < 0;
    // Negating the smallest long long would overflow, so one is added before the negation and
    // again after it: -5 gives -(-4) = 4, then 5.
    coefficient_ = negative_ ? static_cast<Magnitude>(-(value + 1)) + 1 : static_cast<Magnitude>(value);
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    // JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    std::string digits;      // significant digits, leading zeros dropped
    long long exponent = 0;  // value = digits × 10^exponent
    if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
    // A leading zero stands alone: for "01" the 1 is left unread and the end-of-text check rejects
    // it.
    if (text[at] == '0') {
        ++at;
    } else {
        while (at < text.size() && IsDigit(text[at])) digits += text[at++];
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
        while (at < text.size() && IsDigit(text[at])) {
            // Zeros before the first significant digit add no digit but still lower the exponent:
            // "0.05" gives digits "5" and exponent -2.
            if (!digits.empty() || text[at] != '0') digits += text[at];
            --exponent;
            ++at;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
        if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
        long long written = 0;
        while (at < text.size() && IsDigit(text[at])) {
            // Far beyond any representable exponent; clamping keeps the sum from overflowing.
            if (written < 1'000'000) written = written * 10 + (text[at] - '0');
            ++at;
        }
        // The written exponent is added to the count of decimal places: "12.5e3" has digits "125"
        // and exponent -1 + 3 = 2.
        exponent += negativeExponent ? -written : written;
    }
    if (at != text.size()) return std::nullopt;

    Decimal result;
    result.text_.assign(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result.approx_);
    if (error == std::errc::result_out_of_range) {
        result.approx_ = std::numeric_limits<double>::infinity();  // caught below as out of range
    } else if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    result.negative_ = negative;
    result.coefficient_ = 0;
    result.scale_ = 0;

    if (digits.empty()) return result;  // zero, whatever its exponent
    if (exponent >= 0) {
        // The length is tested before the zeros are appended, so a huge exponent cannot build a
        // huge string. "125" with exponent 2 passes and becomes "12500" at scale 0.
        if (static_cast<long long>(digits.size()) + exponent > MAX_DIGITS) return std::nullopt;
        digits.append(static_cast<std::size_t>(exponent), '0');
        exponent = 0;
    } else if (-exponent > MAX_SCALE) {
        // Places past the 28th are dropped.
        const long long drop = -exponent - MAX_SCALE;
        // "123e-30" has two places too many: drop is 2 and "1" remains at exponent -28.
        if (drop >= static_cast<long long>(digits.size())) return result;  // rounds to zero
        digits.resize(digits.size() - static_cast<std::size_t>(drop));
        exponent = -MAX_SCALE;
    }
    constexpr Magnitude LIMIT = Magnitude{1} << 96;
    auto magnitudeOf = [](const std::string& d, Magnitude& out) {
        // Checking the length first keeps the product from wrapping: 29 digits stay below 2^97.
        if (d.size() > static_cast<std::size_t>(MAX_DIGITS)) return false;
        Magnitude value = 0;
        for (char c : d) value = value * 10 + static_cast<Magnitude>(c - '0');
        out = value;
        return value < LIMIT;
    };
    Magnitude coefficient = 0;
    // Too many significant digits: give up low decimal places until the coefficient fits.
    while (!magnitudeOf(digits, coefficient)) {
        // With no decimal places left, the next digit belongs to the whole part and cannot be
        // given up. By contrast 7.9228162514264337593543950336 has the coefficient 2^96, one over
        // the largest allowed, so it loses its final 6 and ends at scale 27.
        if (exponent == 0) return std::nullopt;
        digits.pop_back();
        ++exponent;
    }
    result.coefficient_ = coefficient;
    result.scale_ = static_cast<std::uint8_t>(-exponent);
    if (!std::isfinite(result.approx_)) return std::nullopt;
    return result;
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    std::array<char, 32> buffer{};
    // 32 characters hold any double in its shortest form. A finite value can still yield nothing:
    // 9e28 exceeds the 96-bit coefficient in Parse.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // to_chars writes "1e+21"; JSON takes that as it is.
    return Parse(text);
}

std::optional<std::int32_t> Decimal::TruncateToInt32() const {
    const Magnitude whole = coefficient_ / PowerOfTen<Magnitude>(scale_);
    // The negative side reaches one further, so -2147483648 is accepted and 2147483648 is not.
    // Division drops the fraction: -2.7 is 27 at scale 1, giving 2, then -2.
    const Magnitude limit = negative_ ? Magnitude{1} << 31 : (Magnitude{1} << 31) - 1;
    if (whole > limit) return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(whole);
    return static_cast<std::int32_t>(negative_ ? -magnitude : magnitude);
}

std::optional<std::int64_t> Decimal::TruncateToInt64() const {
    const Magnitude whole = coefficient_ / PowerOfTen<Magnitude>(scale_);
    const Magnitude limit = negative_ ? Magnitude{1} << 63 : (Magnitude{1} << 63) - 1;
    if (whole > limit) return std::nullopt;
    if (!negative_) return static_cast<std::int64_t>(whole);
    // -2^63 has no positive counterpart; negate in unsigned arithmetic.
    return static_cast<std::int64_t>(~static_cast<std::uint64_t>(whole) + 1);
}

// A remainder means a fraction: 5.70 leaves 570 % 100 = 70, while 1000.0 leaves 10000 % 10 = 0.
bool Decimal::IsWhole() const { return coefficient_ % PowerOfTen<Magnitude>(scale_) == 0; }

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    // Zero counts as not negative, so -0 equals 0.
    const bool aNegative = a.negative_ && a.coefficient_ != 0;
    const bool bNegative = b.negative_ && b.coefficient_ != 0;
    if (aNegative != bNegative) return aNegative ? -1 : 1;
    // Same sign: compare magnitudes, whole parts first, then fractions at 28 places.
    const Magnitude aScale = PowerOfTen<Magnitude>(a.scale_);
    const Magnitude bScale = PowerOfTen<Magnitude>(b.scale_);
    const Magnitude aWhole = a.coefficient_ / aScale;
    const Magnitude bWhole = b.coefficient_ / bScale;
    int magnitude = 0;
    if (aWhole != bWhole) {
        magnitude = aWhole < bWhole ? -1 : 1;
    } else {
        // Only the fractions are scaled up, since a whole coefficient times 10^28 could pass 128
        // bits. For 5.7 and 5.70 both fractions become 7 × 10^27. A fraction scaled this way stays
        // below 10^28.
        const Magnitude aFraction = a.coefficient_ % aScale * PowerOfTen<Magnitude>(MAX_SCALE - a.scale_);
        const Magnitude bFraction = b.coefficient_ % bScale * PowerOfTen<Magnitude>(MAX_SCALE - b.scale_);
        if (aFraction != bFraction) magnitude = aFraction < bFraction ? -1 : 1;
    }
    return aNegative ? -magnitude : magnitude;
}

}  // namespace Beatclash::Json

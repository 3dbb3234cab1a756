// Strict UTF-8: code points from bytes and back. A sequence that is overlong, encodes a
// surrogate or a value above U+10FFFF, is cut short or starts with a stray continuation byte
// is broken; the decoder reports it and moves on by one byte, so the caller can keep the
// broken bytes as they were or drop them.
#pragma once

#include <string>
#include <string_view>

namespace Beatclash::Platform::Utf8 {

inline constexpr char32_t BROKEN = 0xFFFFFFFF;

// The code point at `text[at]`, advancing `at` past it; BROKEN (one byte eaten) for a broken one.
char32_t Decode(std::string_view text, std::size_t& at);
// Appends one code point (at most U+10FFFF, no surrogate) as UTF-8; others are skipped.
void Append(char32_t code, std::string& out);
// The code points of `text`, broken sequences left out.
std::u32string ToCodePoints(std::string_view text);

}  // namespace Beatclash::Platform::Utf8

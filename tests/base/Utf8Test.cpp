/*
 * Checks the UTF-8 decoder and encoder against each other and against fixed byte sequences. Decode
 * reads one code at a position and moves that position on, giving BROKEN for a byte that starts no
 * valid sequence. ToCodePoints and Append work on whole texts and leave out what is no character.
 */
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Beatclash::Platform;

namespace {

// The loop has no step of its own: Decode moves the position, and must do so for a broken byte
// too, or the loop would never end.
std::vector<char32_t> DecodeAll(std::string_view text) {
    std::vector<char32_t> codes;
    for (std::size_t at = 0; at < text.size();) codes.push_back(Utf8::Decode(text, at));
    return codes;
}

}  // namespace

TEST(Utf8, DecodesValidSequencesOfEveryLength) {
    EXPECT_EQ(DecodeAll("A\xc3\xa9\xe6\x97\xa5\xf0\x9f\x8e\xb5"),
              (std::vector<char32_t>{U'A', U'\u00e9', U'\u65e5', U'\U0001f3b5'}));
    // The edges of each length and of the code space.
    EXPECT_EQ(DecodeAll("\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"),
              (std::vector<char32_t>{0x80, 0x7ff, 0x800, 0xffff, 0x10000, 0x10ffff}));
}

TEST(Utf8, RefusesBrokenSequencesOneByteAtATime) {
    const auto B = Utf8::BROKEN;
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> want;
    };
    // A bad sequence costs one BROKEN per byte, because decoding resumes at the very next byte. So
    // E6 followed by 'a' gives BROKEN and then the 'a', which is not swallowed.
    const Case cases[] = {
        {"overlong slash", "\xc0\xaf", {B, B}},
        {"overlong NUL", "\xc0\x80", {B, B}},
        {"overlong three bytes", "\xe0\x80\xaf", {B, B, B}},
        {"overlong four bytes", "\xf0\x80\x80\xaf", {B, B, B, B}},
        {"high surrogate", "\xed\xa0\x80", {B, B, B}},
        {"low surrogate", "\xed\xbf\xbf", {B, B, B}},
        {"above U+10FFFF", "\xf4\x90\x80\x80", {B, B, B, B}},
        {"stray continuation",
         "\x80"
         "a",
         {B, U'a'}},
        {"cut short", "a\xe6\x97", {U'a', B, B}},
        {"interrupted",
         "\xe6"
         "a",
         {B, U'a'}},
        {"invalid lead", "\xff\xfe", {B, B}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.bytes), c.want) << c.what;
}

TEST(Utf8, EncodesWhatItDecodesAndSkipsWhatIsNoCharacter) {
    const std::string text = "Hediye \xc4\xb0 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xb5";
    std::string back;
    for (char32_t code : Utf8::ToCodePoints(text)) Utf8::Append(code, back);
    EXPECT_EQ(back, text);
    std::string none;
    // D800 is a surrogate and 110000 is one past the last code point, so neither has a UTF-8 form
    // and the output stays empty.
    Utf8::Append(0xD800, none);
    Utf8::Append(0x110000, none);
    EXPECT_EQ(none, "");
    EXPECT_EQ(Utf8::ToCodePoints("a\xc0\xaf"
                                 "b"),
              U"ab");
}

// Text from outside made valid UTF-8: well-formed text unchanged, every bad byte or cut,
// overlong, surrogate or out-of-range sequence one U+FFFD, and XML read through it.
#include "base/Utf8Text.h"
#include "platform/Xml.h"

#include <gtest/gtest.h>

#include <string>

using Beatclash::Platform::ValidUtf8;

namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

// Each bad byte is replaced on its own, so a refused sequence of three bytes gives three
// replacement characters, and good bytes around it stay untouched.
TEST(Utf8Text, BadBytesBecomeTheReplacementCharacter) {
    struct Case {
        const char* what;
        std::string in;
        std::string want;
    };
    // In the Latin-1 row, E9 announces a three-byte sequence, but '!' cannot continue it. Only E9
    // is replaced and the '!' survives. The NUL row passes its length so that the text does not
    // end at the NUL.
    const Case cases[] = {
        {"plain text", "Midnight Run", "Midnight Run"},
        {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5",
         "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5"},
        {"the largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a stray continuation byte", "a\x80z", "a" + R + "z"},
        {"Latin-1 text", "Caf\xE9!", "Caf" + R + "!"},
        {"a sequence cut by the end", "ab\xE2\x82", "ab" + R + R},
        {"a sequence cut by another",
         "\xE2\x82"
         "A",
         R + R + "A"},
        {"an overlong slash", "\xC0\xAF", R + R},
        {"an overlong three-byte form", "\xE0\x80\xAF", R + R + R},
        {"a surrogate", "\xED\xA0\x80", R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"bytes never used", "\xFE\xFF", R + R},
        {"a NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidUtf8(c.in), c.want) << c.what;
}

// The document holds one bad byte in an attribute and one in an element's text. Parsing must still
// succeed, with both replaced and the valid two-byte character kept.
TEST(Utf8Text, XmlTextsAndAttributesComeOutValid) {
    auto document = Beatclash::Platform::XmlDocument::Parse(
        "<moregames><app kind=\"n\xFFw\"><name>Caf\xE9 \xC3\xA9</name></app></moregames>");
    ASSERT_TRUE(document.has_value());
    auto apps = document->Select("/moregames/app");
    ASSERT_EQ(apps.size(), 1u);
    // The fallback "?" turns a missing child or attribute into a plain mismatch.
    EXPECT_EQ(apps[0].ChildText("name").value_or("?"), "Caf" + R + " \xC3\xA9");
    EXPECT_EQ(apps[0].Attribute("kind").value_or("?"), "n" + R + "w");
}

}  // namespace

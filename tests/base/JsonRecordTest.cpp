/*
 * Checks that plain structs turn into JSON text and back through the field list given to
 * BEATCLASH_JSON_RECORD. RecordToText writes the listed fields, and ParseRecord returns an
 * optional record that is empty when the text does not fit. The two fixture structs are nested, so
 * the rules for missing fields are tested at both levels.
 */
#include "base/JsonRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace RecordFixtures {

// The initial values matter: they are what a field keeps when the JSON leaves it out.
struct Inner {
    int count = 3;
    std::string label = "none";
};
BEATCLASH_JSON_RECORD(Inner, count, label)

struct Outer {
    float volume = 0.8f;
    bool enabled = true;
    std::string name = ".";
    std::vector<int> values{1, 2};
    Inner inner;
};
BEATCLASH_JSON_RECORD(Outer, volume, enabled, name, values, inner)

}  // namespace RecordFixtures

using namespace Beatclash::Platform;
using RecordFixtures::Outer;

TEST(JsonRecord, WritesFieldsInDeclaredOrderAndReadsThemBack) {
    Outer record;
    record.volume = 0.1f;
    record.name = "Bob";
    record.inner.count = 7;
    auto text = RecordToText(record);
    // The float 0.1f comes out as 0.1, without the extra digits it would show as a double.
    EXPECT_EQ(text, R"({"volume":0.1,"enabled":true,"name":"Bob","values":[1,2],"inner":{"count":7,"label":"none"}})");
    auto back = ParseRecord<Outer>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->volume, 0.1f);
    EXPECT_EQ(back->name, "Bob");
    EXPECT_EQ(back->inner.count, 7);
}

TEST(JsonRecord, MissingAndNullMembersTakeDefaultsAndUnknownOnesAreIgnored) {
    // Defaults apply field by field, also inside a nested record: "inner" gives only a label, so
    // its count stays 3.
    auto record =
        ParseRecord<Outer>(R"({"name": "Ann", "values": null, "extra": [1, {"x": 2}], "inner": {"label": "L"}})");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->name, "Ann");
    EXPECT_EQ(record->volume, 0.8f);
    EXPECT_TRUE(record->enabled);
    EXPECT_EQ(record->values, (std::vector<int>{1, 2}));
    EXPECT_EQ(record->inner.count, 3);
    EXPECT_EQ(record->inner.label, "L");
}

TEST(JsonRecord, TextThatDoesNotFitIsRefusedWithoutThrowing) {
    // One case each for broken syntax, a wrong field type, a wrong nested type, a wrong root type
    // and no text at all.
    const char* cases[] = {
        "not json", R"({"volume": "loud"})", R"({"inner": 5})", R"([1, 2, 3])", "",
    };
    for (const char* text : cases) EXPECT_FALSE(ParseRecord<Outer>(text).has_value()) << text;
}

TEST(JsonRecord, InvalidUtf8IsWrittenWithReplacementCharacters) {
    Outer record;
    // The literal is split because a hex escape takes every hex digit that follows, and 'b' is
    // one.
    record.name = std::string(
        "a\xff"
        "b");
    std::string text;
    ASSERT_NO_THROW(text = RecordToText(record));
    EXPECT_NE(text.find("a\xEF\xBF\xBD"
                        "b"),
              std::string::npos)
        << text;
}

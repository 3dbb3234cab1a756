// Enumerations are stored by member name: every member's name reads back to the member.
#include "persistence/DataEnums.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace Beatclash::Data;

// Walks the values from 0 to EnumCount<E> - 1, so it relies on members numbered consecutively from
// zero. Requiring each name to parse back to its own member also rules out two members sharing a
// name.
template <typename E>
void ExpectNamesReadBack() {
    for (std::size_t i = 0; i < EnumCount<E>; ++i) {
        const E member = static_cast<E>(i);
        const std::string_view name = EnumName(member);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(TryParseEnum<E>(name), member) << name;
    }
    // The first value past the end must have no name, which catches a count that is too small.
    EXPECT_TRUE(EnumName(static_cast<E>(EnumCount<E>)).empty());
    EXPECT_EQ(ParseEnumOrFirst<E>("no such member"), static_cast<E>(0));
}

TEST(StoredEnumNames, EveryMemberReadsBackFromItsName) {
    ExpectNamesReadBack<TypePlay>();
    ExpectNamesReadBack<NameMode>();
    ExpectNamesReadBack<TypeSong>();
    ExpectNamesReadBack<TypeMod>();
    ExpectNamesReadBack<TypeOpen>();
    ExpectNamesReadBack<TypeUnlockSong>();
    ExpectNamesReadBack<TypeSprite>();
    ExpectNamesReadBack<NameBoss>();
    for (int i = 0; i < 40; ++i) {
        // "Boss39" needs six characters and a terminator, which fits in eight.
        char want[8];
        std::snprintf(want, sizeof want, "Boss%02d", i);
        EXPECT_EQ(EnumName(static_cast<NameBoss>(i)), want);
    }
    EXPECT_EQ(EnumName(TypeUnlockSong::ADS), "ADS");
    EXPECT_EQ(ParseEnumOrFirst<TypePlay>("Hard"), TypePlay::Hard);
}

// Key bindings: the default keys, rebinding with conflicts refused, the stored record and
// what a damaged record reads as.
#include "options/KeyBindings.h"

#include "persistence/CustomPlayerPrefs.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

using Beatclash::Platform::Key;
using Beatclash::Platform::KeyName;

// Lanes are numbered 0 left, 1 down, 2 up, 3 right. Each answers to two keyboard keys and two
// gamepad buttons, and a key that plays no lane gives an empty optional, not a lane number.
TEST(KeyBindingsTest, DefaultsAreTheArrowsAndDFJKWithTheGamepadFixed) {
    // Built without a store attached: the defaults come from the object itself and not from saved
    // preferences.
    const KeyBindings bindings;
    struct Case {
        Key key;
        std::optional<int> lane;
    };
    const Case cases[] = {{Key::Left, 0},
                          {Key::D, 0},
                          {Key::PadLeft, 0},
                          {Key::PadWest, 0},
                          {Key::Down, 1},
                          {Key::F, 1},
                          {Key::PadDown, 1},
                          {Key::PadSouth, 1},
                          {Key::Up, 2},
                          {Key::J, 2},
                          {Key::PadUp, 2},
                          {Key::PadNorth, 2},
                          {Key::Right, 3},
                          {Key::K, 3},
                          {Key::PadRight, 3},
                          {Key::PadEast, 3},
                          {Key::Space, std::nullopt},
                          {Key::PadStart, std::nullopt},
                          {Key::Unknown, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(bindings.LaneOf(c.key), c.lane) << KeyName(c.key);
    EXPECT_TRUE(bindings.IsPause(Key::Escape));
    // The gamepad's start button pauses although it plays no lane, so the two questions are
    // answered separately.
    EXPECT_TRUE(bindings.IsPause(Key::PadStart));
    EXPECT_FALSE(bindings.IsPause(Key::Return));
    EXPECT_FALSE(bindings.IsPause(Key::Unknown));
}

// Bind reports its result as text: empty means accepted, otherwise the text is the reason shown.
// The accepted bindings come first because the refusals below depend on them.
TEST(KeyBindingsTest, RebindingMovesTheKeyAndRefusesEveryConflict) {
    KeyBindings bindings;
    // A slot is a lane and a flag for its second key, so this puts A where D was on the left lane.
    EXPECT_EQ(bindings.Bind({0, true}, Key::A).Text(), "");
    EXPECT_EQ(bindings.LaneOf(Key::A), 0);
    EXPECT_EQ(bindings.LaneOf(Key::D), std::nullopt) << "the old second key plays nothing now";
    EXPECT_EQ(bindings.Bind({BindingSlot::PAUSE, false}, Key::P).Text(), "");
    EXPECT_TRUE(bindings.IsPause(Key::P));
    EXPECT_FALSE(bindings.IsPause(Key::Escape));

    struct Refusal {
        BindingSlot slot;
        Key key;
        std::string message;
    };
    // The first and third cases clash with A and P as bound just above, the second and fourth with
    // keys still at their defaults. The rest are refused whatever is bound: a reserved key, a
    // gamepad button, an unknown key, or a slot that does not exist.
    const Refusal refusals[] = {
        {{1, false}, Key::A, "A is already the second key of the left lane"},
        {{3, true}, Key::Up, "Up is already the key of the up lane"},
        {{2, false}, Key::P, "P is already the key for pausing"},
        {{BindingSlot::PAUSE, false}, Key::K, "K is already the second key of the right lane"},
        {{0, false}, Key::Return, "Return is kept for starting again after a loss"},
        {{0, false}, Key::PadSouth, "Gamepad buttons always play the lanes and cannot be moved"},
        {{0, false}, Key::Unknown, "That key cannot be used"},
        {{BindingSlot::PAUSE, true}, Key::Q, "Pausing has one key"},
        {{7, false}, Key::Q, "There is no such lane"},
    };
    // A full copy, compared after each refusal, so a half-applied change would show up at the case
    // that caused it.
    const KeyBindings before = bindings;
    for (const auto& r : refusals) {
        EXPECT_EQ(bindings.Bind(r.slot, r.key).Text(), r.message) << KeyName(r.key);
        EXPECT_EQ(bindings, before) << "a refused binding changes nothing: " << KeyName(r.key);
    }
    // The conflict check must leave out the slot being bound, or confirming an unchanged key would
    // be refused.
    EXPECT_EQ(bindings.Bind({0, false}, Key::Left).Text(), "") << "a key already in its own place is accepted";

    bindings.ClearSecond(0);
    EXPECT_EQ(bindings.LaneOf(Key::A), std::nullopt);
    EXPECT_EQ(bindings.Bind({1, false}, Key::A).Text(), "") << "a cleared key is free again";
}

// Loading never reports an error: a missing or damaged record gives the complete defaults.
TEST(KeyBindingsTest, TheRecordRoundTripsThroughTheStoreAndBadRecordsReadAsDefaults) {
    auto store = Beatclash::Platform::Store::OpenInMemory();
    CustomPlayerPrefs::AttachStore(*store);
    EXPECT_EQ(KeyBindings::Load(), KeyBindings{}) << "nothing stored";

    KeyBindings mine;
    // Only the first key of lane 0 changes, from Left to A, so D is still beside it in the record.
    ASSERT_EQ(mine.Bind({0, false}, Key::A).Text(), "");
    ASSERT_EQ(mine.Bind({BindingSlot::PAUSE, false}, Key::Space).Text(), "");
    mine.ClearSecond(3);
    mine.Save();
    // The text is compared exactly because it is the stored format: key names in lane order, first
    // key then second, with an empty string for the cleared one.
    EXPECT_EQ(store->GetString("KeyBindings", ""),
              R"({"lanes":[["A","D"],["Down","F"],["Up","J"],["Right",""]],"pause":"Space"})");
    EXPECT_EQ(KeyBindings::Load(), mine);

    // Each record is valid JSON except the first, and breaks one rule. The sound parts are not
    // kept either: the second names Space for pausing, yet Escape is what loads.
    const char* damaged[] = {
        "not json",
        R"({"lanes":[["A","D"],["Down","F"],["Up","J"]],"pause":"Space"})",                 // three lanes
        R"({"lanes":[["A","D"],["Down","A"],["Up","J"],["Right","K"]],"pause":"Space"})",   // A twice
        R"({"lanes":[["A","D"],["Down","F"],["Up","J"],["Right","K"]],"pause":"D"})",       // D twice
        R"({"lanes":[["Hyper","D"],["Down","F"],["Up","J"],["Right","K"]],"pause":"P"})",   // no such key
        R"({"lanes":[["Return","D"],["Down","F"],["Up","J"],["Right","K"]],"pause":"P"})",  // kept key
        R"({"lanes":[["","D"],["Down","F"],["Up","J"],["Right","K"]],"pause":"P"})",        // lane without a key
        R"({"lanes":[[1,"D"],["Down","F"],["Up","J"],["Right","K"]],"pause":"P"})",
        R"({"lanes":[["A","D"],["Down","F"],["Up","J"],["Right","K"]]})",
    };
    for (const char* text : damaged) {
        // Each text replaces the one before under the same name, so the cases do not affect each
        // other.
        store->SetString("KeyBindings", text);
        EXPECT_EQ(KeyBindings::Load(), KeyBindings{}) << text;
    }
    // Detached while the local store still exists, so the preferences are not left pointing at a
    // destroyed one.
    CustomPlayerPrefs::DetachStore();
}

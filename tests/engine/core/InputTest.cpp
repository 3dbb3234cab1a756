/*
 * Checks how pushed key and pointer events become the state that a frame reads. The order of calls
 * matters: BeginFrame drops the previous frame's presses and releases, pushes only queue events,
 * and ApplyPushed turns the queue into held keys, edges and times. Pointer positions are also
 * converted from window to canvas on the way.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

namespace Beatclash::Platform {
namespace {

TEST(InputTest, KeysGoDownAndUpThisFrameWithTheirTimes) {
    Input input;
    input.BeginFrame();
    input.PushKey(Key::D, true, 1000.5);
    // The repeat must neither replace the time of the real press, 1000.5, nor add a second event.
    input.PushKey(Key::D, true, 1010.0, true);  // auto-repeat: not a second press
    input.ApplyPushed();
    EXPECT_TRUE(input.GetKey(Key::D));
    EXPECT_TRUE(input.GetKeyDown(Key::D));
    EXPECT_EQ(input.KeyDownTimeMs(Key::D), 1000.5);
    EXPECT_EQ(input.KeyEvents().size(), 1u);

    input.BeginFrame();
    input.ApplyPushed();
    EXPECT_TRUE(input.GetKey(Key::D)) << "held across frames";
    EXPECT_FALSE(input.GetKeyDown(Key::D)) << "went down last frame, not this one";
    // The time is there only in the frame of the press; a key that is merely held gives nullopt.
    EXPECT_EQ(input.KeyDownTimeMs(Key::D), std::nullopt);

    // A tap inside one frame is both a press and a release, and not held after.
    input.BeginFrame();
    input.PushKey(Key::Left, true, 2000);
    input.PushKey(Key::Left, false, 2004);
    input.PushKey(Key::D, false, 2005);
    input.ApplyPushed();
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKeyUp(Key::Left));
    EXPECT_FALSE(input.GetKey(Key::Left));
    EXPECT_EQ(input.KeyUpTimeMs(Key::D), 2005);
    EXPECT_FALSE(input.GetKey(Key::D));

    // Pushed outside the input step, events wait for the next one.
    input.PushKey(Key::Escape, true, 3000);
    EXPECT_FALSE(input.GetKey(Key::Escape));
    // BeginFrame clears the old edges but keeps the queue, so the Escape pushed before it still
    // arrives.
    input.BeginFrame();
    input.ApplyPushed();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
}

TEST(InputTest, EveryKeyIsFoundByItsName) {
    // Running up to Count takes in newly added keys too, so a key whose name can't be looked up
    // fails here.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << "every key is found by its name: " << KeyName(key);
    }
    // Lookup accepts lower case and a second name for Return, and answers Unknown for a name it
    // doesn't have.
    EXPECT_EQ(KeyFromName("left"), Key::Left);
    EXPECT_EQ(KeyFromName("Enter"), Key::Return);
    EXPECT_EQ(KeyFromName("Hyper"), Key::Unknown);
}

TEST(InputTest, PointersCarryCanvasPositionsThroughTheLetterbox) {
    Input input;
    input.SetWindowSize(1440, 1280);  // twice as wide as the canvas: bars left and right
    input.BeginFrame();
    // The fit has scale 1 and a bar of (1440 - 720) / 2 = 360 on the left, so window (720, 640) is
    // the canvas centre.
    input.PushPointer(MOUSE_POINTER, PointerPhase::Down, {720, 640}, 10);
    input.PushPointer(7, PointerPhase::Down, {360, 0}, 11);
    input.ApplyPushed();
    ASSERT_EQ(input.PointerEvents().size(), 2u);
    EXPECT_EQ(input.PointerEvents()[0].canvasPosition, (Vec2{0, 0}));
    EXPECT_EQ(input.PointerEvents()[1].canvasPosition, (Vec2{-360, 640})) << "the canvas's top-left corner";
    EXPECT_TRUE(input.IsPointerDown(7));

    input.BeginFrame();
    input.PushPointer(7, PointerPhase::Up, {400, 10}, 20);
    input.ApplyPushed();
    // Pointers are tracked by id, so lifting 7 leaves the mouse pressed.
    EXPECT_FALSE(input.IsPointerDown(7));
    EXPECT_TRUE(input.IsPointerDown(MOUSE_POINTER));
}

}  // namespace
}  // namespace Beatclash::Platform

/*
 * Puts hand-made events into SDL's own queue, runs a frame and checks what the engine's input
 * reports for it. The pump is never called directly: constructing it on the engine is enough for
 * RunFrame to drain the queue. Presses go into the first frame and releases into the second, so
 * each edge is seen alone.
 */
#include "engine/display/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace Beatclash::Platform {
namespace {

// SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. A failed
// ASSERT leaves just this helper, and the test carries on.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.timestamp = SDL_GetTicks();
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(SdlEventPumpTest, SdlEventsBecomeTheFramesInput) {
    Engine engine;
    SdlEventPump pump(engine);
    Input& input = engine.GetInput();

    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT));  // the fullscreen switch, not a Return
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    Push(pad);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 360;
    click.button.y = 640;
    Push(click);
    // Focus and suspension are separate states: losing focus clears the first, minimizing sets the
    // second, and the restore event in the next frame is checked to end the suspension.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    engine.RunFrame();

    EXPECT_TRUE(input.GetKeyDown(Key::D));
    EXPECT_TRUE(input.KeyDownTimeMs(Key::D).has_value());
    EXPECT_FALSE(input.GetKey(Key::Return));
    EXPECT_TRUE(input.GetKeyDown(Key::PadStart));
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].canvasPosition, (Vec2{0, 0})) << "the middle of a 720x1280 window";
    EXPECT_FALSE(input.HasFocus());
    EXPECT_TRUE(input.IsSuspended());
    EXPECT_FALSE(engine.IsQuitting());

    Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_D));
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    engine.RunFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::D));
    EXPECT_FALSE(input.IsSuspended());
    EXPECT_TRUE(engine.IsQuitting()) << "closing the window ends the run";
}

}  // namespace
}  // namespace Beatclash::Platform

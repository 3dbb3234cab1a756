// The windowed game's event source: drains SDL's event queue at the input step of every
// frame and turns it into Input events — keys (by physical position), mouse and touch,
// game controllers (opened as they are plugged in), window focus and minimising, quitting.
// F11 and Alt+Enter switch the window between fullscreen and windowed here, so no other
// code needs to watch for them. Headless runs make no pump.
#pragma once

#include "engine/core/UiEvent.h"

#include <chrono>
#include <functional>
#include <vector>

namespace Beatclash::Platform {

class Engine;

class SdlEventPump {
 public:
    explicit SdlEventPump(Engine& engine);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Code that needs SDL's own events (text entry in a text field, say) listens here; the
    // argument is the `const SDL_Event*`, so only other engine-layer code can read it.
    int AddRawListener(std::function<void(const void* sdlEvent)> listener);
    void RemoveRawListener(int handle);

    // Drains the queue now (the engine's input step does this every frame).
    void Pump();
    // Sleeps until `until` or until an event arrives, whichever is first; the event stays
    // queued for the next Pump.
    static void WaitUntil(std::chrono::steady_clock::time_point until);

 private:
    Engine* engine_;
    int hook_ = 0;
    bool initialised_ = false;
    UiEvent<const void*> listeners_;  // a listener may remove itself or another while called
    std::vector<void*> controllers_;  // SDL_GameController*
};

}  // namespace Beatclash::Platform

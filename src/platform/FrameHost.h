// What an adapter needs of the loop that runs it, without knowing the engine: a step of the
// frame to do its work in (answers that arrive between frames are handed over in the input
// step, like the frame's other events), whether the run is headless, and a way to end the run.
// The engine implements it.
#pragma once

#include <functional>

namespace Beatclash::Platform {

// The steps of a frame that take registered work, in the order they run.
enum class FrameHook { AfterClock, InputEvents, PointerRouting, TriggerAreas, AfterUpdate, Draw, EndOfFrame };

class FrameHost {
 public:
    // Lower `order` runs first within a step; equal orders run in registration order.
    // Returns a handle for RemoveHook.
    virtual int AddHook(FrameHook step, std::function<void()> work, int order = 0) = 0;
    virtual void RemoveHook(int handle) = 0;
    virtual bool IsHeadless() const = 0;
    virtual void Quit(int exitCode = 0) = 0;

 protected:
    ~FrameHost() = default;
};

}  // namespace Beatclash::Platform

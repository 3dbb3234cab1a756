#include "app/ScreenshotAtTime.h"

#include <memory>

namespace Beatclash::App {

void ScheduleScreenshotAndQuit(Platform::Engine& engine, std::filesystem::path file, double atGameSeconds) {
    auto requested = std::make_shared<bool>(false);
    // After the updates, so the frame that reaches the time is the one drawn and saved.
    engine.AddHook(Platform::FrameHook::AfterUpdate, [&engine, file, atGameSeconds, requested] {
        if (*requested || engine.GetClock().Time() + 1e-9 < atGameSeconds) return;
        *requested = true;
        engine.RequestScreenshot(file, [&engine](bool written) { engine.Quit(written ? 0 : 1); });
    });
}

}  // namespace Beatclash::App

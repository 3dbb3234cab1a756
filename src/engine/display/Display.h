// Everything the game needs to be seen and touched: the window (or, headless, an offscreen
// 720x1280 frame), the renderer, the frame drawer in the engine's drawing step, the pointer
// router in its input step, and the writer the engine's screenshots go through.
//
//   auto display = Display::Create(engine, {.headless = true});
//   engine.Run();   // headless, frames are drawn only when a screenshot needs one
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/FrameDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/PointerRouter.h"

namespace Beatclash::Platform {

class Engine;
class SdlEventPump;

struct DisplayOptions {
    bool headless = true;
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
    std::string title = "Beatclash";
    int windowHeight = 0;  // 0: most of the desktop's height
};

class Display {
 public:
    // nullptr (logged) when the window or the renderer cannot be made.
    static std::unique_ptr<Display> Create(Engine& engine, const DisplayOptions& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Renderer& GetRenderer() { return *renderer_; }
    Window* GetWindow() { return window_.get(); }
    FrameDrawer& Drawer() { return *drawer_; }
    PointerRouter& Pointers() { return *router_; }

    // Draws a frame now (the engine's drawing step does this every frame that must draw).
    void DrawFrame();
    // Saves the last drawn frame, the letterboxed 9:16 part of the output, as PNG.
    bool SaveScreenshot(const std::filesystem::path& file);

    // Windowed: typed text from SDL's text input goes to the focused text field, a window
    // uncovered or resized is drawn again, and a resting frame's wait ends with the next event.
    void ListenTo(SdlEventPump& events);
    // Windowed, whether the frames rest: they have shown nothing new for a few frames, or the
    // window is minimised (nothing is drawn then; the game itself runs on).
    bool Resting() const;
    static constexpr int RESTING_AFTER_UNCHANGED = 2;

 private:
    Display(Engine& engine, std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer);

    Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::unique_ptr<PointerRouter> router_;
    int drawHook_ = 0;
    // Cleared when the display goes, so a pump that outlives it stops calling in.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Beatclash::Platform

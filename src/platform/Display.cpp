/*
 * Ties a renderer, and a window unless headless, to the engine's frame loop. Create builds the
 * parts and gives nullptr if one can't be made; the constructor then registers drawing and
 * screenshots with the engine, and the destructor withdraws both.
 */
#include "platform/Display.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Beatclash::Platform {

std::unique_ptr<Display> Display::Create(Engine& engine, const DisplayOptions& options) {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    if (options.headless) {
        // Without a window, the output has the reference canvas's own size.
        renderer = Renderer::CreateOffscreen(static_cast<int>(REFERENCE_CANVAS_WIDTH),
                                             static_cast<int>(REFERENCE_CANVAS_HEIGHT));
    } else {
        window = Window::Open(options.title, options.windowHeight);
        if (!window) return nullptr;
        renderer = Renderer::CreateForWindow(*window, options.vsync);
    }
    // Covers both branches, so a Display always has a renderer, while window_ stays null when
    // headless.
    if (!renderer) return nullptr;
    return std::unique_ptr<Display>(new Display(engine, std::move(window), std::move(renderer)));
}

Display::Display(Engine& engine, std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : engine_(engine), window_(std::move(window)), renderer_(std::move(renderer)) {
    drawer_ = std::make_unique<FrameDrawer>(engine.Scenes(), *renderer_);
    router_ = std::make_unique<PointerRouter>(engine);
    drawHook_ = engine.AddHook(FrameHook::Draw, [this] { DrawFrame(); });
    engine.SetScreenshotWriter([this](const std::filesystem::path& file) { return SaveScreenshot(file); });
    if (window_) {
        // Pointer positions arrive in window coordinates; the event pump keeps this current.
        const Vec2 size = window_->WindowSize();
        engine.GetInput().SetWindowSize(size.x, size.y);
    }
}

Display::~Display() {
    // Both the hook and the screenshot writer capture this, so they must go before the members do,
    // and the engine must outlive the display.
    engine_.RemoveHook(drawHook_);
    engine_.SetScreenshotWriter({});
}

void Display::DrawFrame() { drawer_->DrawFrame(); }

bool Display::SaveScreenshot(const std::filesystem::path& file) {
    return renderer_->SavePng(file, drawer_->FrameRect());
}

}  // namespace Beatclash::Platform

#include "engine/display/Display.h"

#include <SDL.h>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/display/SdlEventPump.h"

namespace Beatclash::Platform {

std::unique_ptr<Display> Display::Create(Engine& engine, const DisplayOptions& options) {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    if (options.headless) {
        renderer = Renderer::CreateOffscreen(static_cast<int>(REFERENCE_CANVAS_WIDTH),
                                             static_cast<int>(REFERENCE_CANVAS_HEIGHT));
    } else {
        window = Window::Open(options.title, options.windowHeight);
        if (!window) return nullptr;
        RendererChoice choice = options.renderer;
        if (choice == RendererChoice::Auto) {
            if (auto why = Renderer::SoftwareOpenGl(*window)) {
                LogInfo("OpenGL would run on the processor here (" + *why +
                        "): drawing with the software renderer (the setting \"renderer\": \"opengl\" keeps OpenGL)");
                choice = RendererChoice::Software;
            }
        }
        renderer = Renderer::CreateForWindow(*window, options.vsync, choice);
    }
    if (!renderer) return nullptr;
    if (window) window->Show();
    return std::unique_ptr<Display>(new Display(engine, std::move(window), std::move(renderer)));
}

Display::Display(Engine& engine, std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : engine_(engine), window_(std::move(window)), renderer_(std::move(renderer)) {
    drawer_ = std::make_unique<FrameDrawer>(engine.Scenes(), *renderer_);
    router_ = std::make_unique<PointerRouter>(engine);
    drawHook_ = engine.AddHook(FrameHook::Draw, [this] { DrawFrame(); });
    engine.SetScreenshotWriter([this](const std::filesystem::path& file) { return SaveScreenshot(file); });
    if (window_) {
        // Windowed, no frame waits for a large picture to be rasterised: workers make them, and
        // a scene replacing the one on screen is shown once the pictures it shows are ready.
        // Headless runs keep rasterising at once, so their frames stay exact.
        renderer_->Textures().SetBackgroundRasterising(true);
        // A frame that would show what the window shows already is neither drawn nor presented,
        // and such frames come at a lower rate (Resting).
        drawer_->SetSkipUnchangedFrames(true);
        engine.SetFramePacing([this] { return Resting(); });
        engine.Scenes().SetActivationGate([this](const Scene& built) { return drawer_->PrefetchScene(built); });
        // Pointer positions arrive in window coordinates; the event pump keeps this current.
        const Vec2 size = window_->WindowSize();
        engine.GetInput().SetWindowSize(size.x, size.y);
    }
}

void Display::ListenTo(SdlEventPump& events) {
    std::weak_ptr<bool> alive = alive_;
    events.AddRawListener([this, alive](const void* raw) {
        if (alive.expired()) return;
        const auto* event = static_cast<const SDL_Event*>(raw);
        if (event->type == SDL_TEXTINPUT) router_->DeliverText(event->text.text);
        if (event->type == SDL_WINDOWEVENT &&
            (event->window.event == SDL_WINDOWEVENT_EXPOSED || event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             event->window.event == SDL_WINDOWEVENT_RESTORED || event->window.event == SDL_WINDOWEVENT_SHOWN)) {
            drawer_->AskRedraw();
        }
    });
    if (window_) engine_.SetFramePacing([this] { return Resting(); }, &SdlEventPump::WaitUntil);
}

bool Display::Resting() const {
    return window_ && (engine_.GetInput().IsSuspended() || drawer_->UnchangedInARow() >= RESTING_AFTER_UNCHANGED);
}

Display::~Display() {
    alive_.reset();
    if (window_) {
        engine_.Scenes().SetActivationGate({});
        engine_.SetFramePacing({});
    }
    engine_.RemoveHook(drawHook_);
    engine_.SetScreenshotWriter({});
}

void Display::DrawFrame() {
    if (window_) {
        // Minimised, nothing is seen: the game runs on, its drawing waits for the window.
        const Input& input = engine_.GetInput();
        if (input.IsSuspended() && renderer_->FrameNumber() > 0) return;
        if (input.SuspendChanged()) drawer_->AskRedraw();
    }
    drawer_->DrawFrame();
}

bool Display::SaveScreenshot(const std::filesystem::path& file) {
    // A frame held back lacks a picture still being made: the picture saved waits for it.
    if (drawer_->LastFrameHeld()) {
        renderer_->Textures().FinishRasters();
        drawer_->DrawFrame();
    } else if (drawer_->UnchangedInARow() > 0) {
        // The window kept its picture; the one saved is drawn again from the scene.
        drawer_->AskRedraw();
        drawer_->DrawFrame();
    }
    return renderer_->SavePng(file, drawer_->FrameRect());
}

}  // namespace Beatclash::Platform

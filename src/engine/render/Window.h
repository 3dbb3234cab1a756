// The game's window: portrait 9:16, resizable, with fullscreen on and off. The picture is
// letterboxed into it, so any window shape shows the whole 9:16 frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Vec2.h"

struct SDL_Window;

namespace Beatclash::Platform {

class Window {
 public:
    // Opens the window (starting SDL's video if needed), 9:16 and as tall as most of the
    // desktop allows; `height` > 0 asks for that height instead. nullptr when there is no display.
    // It stays hidden until Show, so the player never looks at an empty window while its
    // renderer starts (an OpenGL one can take a tenth of a second).
    static std::unique_ptr<Window> Open(const std::string& title, int height = 0);
    void Show();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // F11 and Alt+Enter: fullscreen on the desktop's resolution, or back to the window. With
    // no window manager to honour a fullscreen request (a bare X server) the window itself is
    // made borderless and as large as its display, and put back as it was after.
    void ToggleFullscreen();
    // The game's Window behind a native window (the event pump's F11), if any.
    static Window* Of(SDL_Window* native);
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;

    // The size of the drawable area in pixels (larger than the window size on high-DPI screens).
    Vec2 DrawableSize() const;
    // The size in window coordinates, the ones mouse and touch positions come in.
    Vec2 WindowSize() const;
    std::uint32_t Id() const;
    SDL_Window* Native() const { return window_; }
    // When the window was shown (the start of the wait for its first picture).
    std::chrono::steady_clock::time_point OpenedAt() const { return openedAt_; }

 private:
    explicit Window(SDL_Window* window) : window_(window), openedAt_(std::chrono::steady_clock::now()) {}
    SDL_Window* window_;
    std::chrono::steady_clock::time_point openedAt_;
    // Where the window stood before it was stretched over the display by hand; nothing
    // while it is not.
    struct Placement {
        int x, y, w, h;
    };
    std::optional<Placement> stretchedFrom_;
};

}  // namespace Beatclash::Platform

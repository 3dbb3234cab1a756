/*
 * Opens an SDL window in a 9:16 portrait shape and reports its size and fullscreen state. Open
 * starts SDL's video subsystem, creates the window hidden and tries to give it an icon; Show then
 * makes it visible and notes the time, so setup between the two is not seen. The destructor
 * destroys the window before it stops the subsystem, which pairs with the start made in Open.
 */
#include "platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/AssetRoots.h"
#include "platform/Log.h"

namespace Beatclash::Platform {
namespace {

constexpr int MIN_HEIGHT = 320;
// The desktop icon (rendered from the same drawing as the installed ones), shown in the title
// bar and the task switcher.
constexpr std::string_view ICON = "ui/icon/beatclash.png";

void SetIcon(SDL_Window* window) {
    const auto file = ResolveAsset(ICON);
    SDL_Surface* icon = file ? IMG_Load(file->c_str()) : nullptr;
    if (!icon) {
        LogWarning("The window has no icon: " + std::string(ICON) + " cannot be read");
        return;
    }
    // SDL keeps its own copy of the picture, so the surface can be freed straight after.
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError(std::string("Cannot start the display: ") + SDL_GetError());
        return nullptr;
    }
    if (height <= 0) {
        // Most of the usable desktop height, leaving room for panels and the title bar.
        SDL_Rect usable{0, 0, 720, 1280};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        // The second limit keeps the 9:16 width inside a narrow desktop. With 600x1280 usable, 88%
        // of the height is 1126, but 600 * 16 / 9 allows 1066, which gives a width of 599.
        height = std::max(MIN_HEIGHT, usable.h * 88 / 100);
        height = std::min(height, std::max(MIN_HEIGHT, usable.w * 16 / 9));
    }
    const int width = height * 9 / 16;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        LogError(std::string("Cannot open the window: ") + SDL_GetError());
        // No Window object exists yet to do this in its destructor, so the subsystem is stopped
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, MIN_HEIGHT * 9 / 16, MIN_HEIGHT);
    SetIcon(window);
    return std::unique_ptr<Window>(new Window(window));
}

void Window::Show() {
    SDL_ShowWindow(window_);
    openedAt_ = std::chrono::steady_clock::now();
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    }
}

void Window::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

Vec2 Window::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &width, &height);
    // Without a renderer the call above fails and leaves the zeros in place; the window's own
    // pixel size then stands in for the output size.
    if (width <= 0 || height <= 0) SDL_GetWindowSizeInPixels(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 Window::WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

std::uint32_t Window::Id() const { return SDL_GetWindowID(window_); }

}  // namespace Beatclash::Platform

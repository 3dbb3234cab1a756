/*
 * Opens the game's SDL window and switches it between windowed and fullscreen. Open starts the
 * video subsystem, picks a size and ties the Window object to the native window, so that Of can
 * find it again from an event; Show then makes it visible. SetFullscreen uses SDL's desktop
 * fullscreen, or stretches the window by hand when HasWindowManager finds nobody to do it. The
 * saved placement in stretchedFrom_ marks that second state, and IsFullscreen and SetFullscreen
 * both depend on it.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "base/Log.h"
#include "platform/AssetRoots.h"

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
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(icon);
}

// Whether a window manager runs that would act on a fullscreen request. Only X11 can lack
// one; a manager that follows the desktop conventions names its check window on the root.
bool HasWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the structure, so it must be filled in before
    // the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // True asks for the atom only if it already exists. None means that no program on this display
    // has ever named it, so no manager has set the property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type,
                                       &format, &count, &after, &data);
    // A missing property still returns Success, with a count of 0, so the count has to be checked
    // as well.
    const bool present = got == Success && data && count > 0;
    if (data) XFree(data);
    return present;
}

constexpr const char* WINDOW_DATA = "beatclash.window";

}  // namespace

Window* Window::Of(SDL_Window* native) {
    return native ? static_cast<Window*>(SDL_GetWindowData(native, WINDOW_DATA)) : nullptr;
}

// Each successful SDL_InitSubSystem needs one matching quit: the failure path below does it
// itself, and after that the Window's destructor does.
std::unique_ptr<Window> Window::Open(const std::string& title, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError(std::string("Cannot start the display: ") + SDL_GetError());
        return nullptr;
    }
    if (height <= 0) {
        // Most of the usable desktop height, leaving room for panels and the title bar.
        SDL_Rect usable{0, 0, 720, 1280};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        height = std::max(MIN_HEIGHT, usable.h * 88 / 100);
        // The width limits the height too. A usable area of 1920 by 1080 gives a height of 950 and
        // a width of 534; one of 480 by 1200 would give 1056, but is cut to 853 so that the width
        // of 479 fits.
        height = std::min(height, std::max(MIN_HEIGHT, usable.w * 16 / 9));
    }
    const int width = height * 9 / 16;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        LogError(std::string("Cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, MIN_HEIGHT * 9 / 16, MIN_HEIGHT);
    SetIcon(window);
    std::unique_ptr<Window> made(new Window(window));
    // SDL stores the bare pointer. It stays valid because the Window lives on the heap, cannot be
    // copied, and destroys the native window in its own destructor.
    SDL_SetWindowData(window, WINDOW_DATA, made.get());
    return made;
}

void Window::Show() {
    SDL_ShowWindow(window_);
    // Replaces the time set by the constructor, so the period spent hidden is not counted.
    openedAt_ = std::chrono::steady_clock::now();
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::IsFullscreen() const {
    // SDL's flags know nothing of a window stretched by hand. Without this test,
    // SetFullscreen(false) would return early and never restore it.
    return stretchedFrom_ ||
           (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (stretchedFrom_) {
        // Copied out first, because the reset on the next line destroys the stored value.
        const Placement was = *stretchedFrom_;
        stretchedFrom_.reset();
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, was.w, was.h);
        SDL_SetWindowPosition(window_, was.x, was.y);
        return;
    }
    if (fullscreen && !HasWindowManager(window_)) {
        // Nobody would resize the window for SDL's fullscreen, yet SDL would draw at the
        // display's size: the picture would run off the window. Stretch the window instead.
        SDL_Rect bounds{};
        // The display index is negative on failure, and display 0 is used then. If the bounds
        // cannot be read, nothing has been changed yet.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return;
        Placement was{};
        // The placement is read before the border, position and size change, as it is what leaving
        // fullscreen goes back to.
        SDL_GetWindowPosition(window_, &was.x, &was.y);
        SDL_GetWindowSize(window_, &was.w, &was.h);
        stretchedFrom_ = was;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        return;
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    }
}

void Window::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

Vec2 Window::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &width, &height);
    // Without a renderer the query above fails and leaves the zeros, so the window's own pixel
    // size is used.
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

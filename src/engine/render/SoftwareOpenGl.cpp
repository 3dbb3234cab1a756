#include "engine/render/SoftwareOpenGl.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace Beatclash::Platform {
namespace {

// A device a GPU driver draws through: a DRM node (Mesa's drivers and most others) or the
// proprietary NVIDIA one.
bool HasGpuDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", error);
}

bool HasNvidiaDevice() {
    std::error_code error;
    return std::filesystem::exists("/dev/nvidiactl", error);
}

// Whether the window's X server offers DRI3 or DRI2, through which Mesa reaches a GPU; true when
// it cannot be told (not an X11 window, libX11 not loaded).
bool XServerOffersDirectRendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL opened libX11 for its window already; this takes its handle, not a second copy.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!x11) return true;
    using QueryExtension = Bool (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    bool offered = true;
    if (query) {
        int opcode = 0, event = 0, error = 0;
        offered = query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
                  query(info.info.x11.display, "DRI2", &opcode, &event, &error);
    }
    dlclose(x11);
    return offered;
}

}  // namespace

std::optional<std::string> OpenGlOnProcessorWithoutContext(SDL_Window* window) {
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::string_view(forced) != "0")
        return "LIBGL_ALWAYS_SOFTWARE is set";
    if (!HasGpuDevice()) return "no GPU device";
    // NVIDIA's own driver draws without the X server's DRI.
    if (!HasNvidiaDevice() && !XServerOffersDirectRendering(window)) return "the X server offers no direct rendering";
    return std::nullopt;
}

}  // namespace Beatclash::Platform

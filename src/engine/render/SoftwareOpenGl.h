// Whether OpenGL in this window would run on the processor (Mesa's llvmpipe, softpipe or
// swrast), told without making an OpenGL context where the answer is plain: a context loads
// Mesa's whole stack (libLLVM alone is over 50 MiB), which stays in the process once loaded.
#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace Beatclash::Platform {

// Why OpenGL would be drawn by the processor here ("LIBGL_ALWAYS_SOFTWARE is set", "no GPU
// device", "the X server offers no direct rendering"), or nullopt when a GPU may draw it.
std::optional<std::string> OpenGlOnProcessorWithoutContext(SDL_Window* window);

}  // namespace Beatclash::Platform

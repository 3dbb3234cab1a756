// Which renderer draws the window. "auto" (the default) takes the GPU's OpenGL renderer where
// there is one, and SDL's software renderer where OpenGL would itself run on the processor
// (Mesa's llvmpipe, softpipe or swrast, as under Xvfb or on a machine without a GPU driver):
// there the software renderer draws the same picture with a quarter of the memory and a third
// of the processor time. The settings file's "renderer" ("auto", "software", "opengl") chooses
// otherwise; SDL_RENDER_DRIVER in the environment names SDL's driver outright and wins over both.
#pragma once

#include <optional>
#include <string_view>

#include "platform/Settings.h"

namespace Beatclash::Platform {

enum class RendererChoice { Auto, Software, OpenGl };

struct RendererChoiceSetting {
    static constexpr const char* KEY = Settings::RENDERER;
};

// "auto", "software" or "opengl" (any case); nullopt for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);
// The settings of this run's choice; an unknown value is logged and read as "auto".
RendererChoice RendererChoiceFromSettings();

// True when an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the
// processor: "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer" (swrast).
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace Beatclash::Platform

/*
 * Turns the settings text into a renderer choice and recognises OpenGL renderer strings that mean
 * drawing on the processor. Both lower-case their input first, so the names compared against must
 * be written in lower case.
 */
#include "engine/render/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/Log.h"
#include "platform/Settings.h"

namespace Beatclash::Platform {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values, so the char goes through unsigned char first.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    const std::string lower = Lower(text);
    if (lower == "auto") return RendererChoice::Auto;
    if (lower == "software") return RendererChoice::Software;
    if (lower == "opengl") return RendererChoice::OpenGl;
    return std::nullopt;
}

RendererChoice RendererChoiceFromSettings() {
    const Settings& settings = Settings::Current();
    // An absent setting gives Auto silently; a present but unknown value is logged below.
    if (!settings.Has(RendererChoiceSetting::KEY)) return RendererChoice::Auto;
    const std::string value = settings.String(RendererChoiceSetting::KEY);
    if (auto choice = ParseRendererChoice(value)) return *choice;
    LogWarning(std::string("The setting \"") + RendererChoiceSetting::KEY +
               "\" wants \"auto\", \"software\" or \"opengl\"; using \"auto\"");
    return RendererChoice::Auto;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    const std::string lower = Lower(glRenderer);
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        // Searches inside the string, because a driver adds details: "llvmpipe (LLVM 15.0.6, 256
        // bits)" still matches.
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

}  // namespace Beatclash::Platform

/*
 * Finds font files by name and opens them through SDL_ttf, keeping each handle in fonts_ under its
 * name and pixel size. Open tries that cache, then Resolve, then the default font. The library
 * owns the handles it returns, so they are valid only as long as it lives.
 */
#include "platform/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/AssetRoots.h"
#include "platform/Log.h"

namespace Beatclash::Platform {

FontLibrary::FontLibrary() {
    // TTF_Init counts its callers, so every library pairs it with one TTF_Quit.
    if (TTF_Init() != 0) LogError(std::string("Cannot start the font renderer: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // A missing font's entry shares the default font's handle: close each handle once.
    std::set<TTF_Font*> open;
    for (auto& [key, font] : fonts_) {
        if (font) open.insert(font);
    }
    for (TTF_Font* font : open) TTF_CloseFont(font);
    // Comes after the fonts are closed, since closing one needs SDL_ttf still running.
    TTF_Quit();
}

std::optional<std::filesystem::path> FontLibrary::Resolve(std::string_view name) {
    // A slash or two dots could lead out of the font folders, so such a name counts as not found.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string stem(name);
    for (const char* extension : {".ttf", ".otf"}) {
        if (auto inAssets = ResolveAsset("fonts/" + stem + extension)) return inAssets;
    }
    static const char* const SYSTEM_FOLDERS[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                                                 "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype"};
    for (const char* folder : SYSTEM_FOLDERS) {
        for (const char* extension : {".ttf", ".otf", ".ttc"}) {
            std::filesystem::path candidate = std::filesystem::path(folder) / (stem + extension);
            std::error_code error;
            // With the error code, a folder that cannot be read is a miss instead of an exception.
            if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        }
    }
    return std::nullopt;
}

TTF_Font* FontLibrary::Open(std::string_view name, int pixelSize) {
    // Limited before the key is made, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(std::string(name), pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;

    TTF_Font* font = nullptr;
    if (auto path = Resolve(name)) {
        font = TTF_OpenFont(path->c_str(), pixelSize);
        if (!font) LogError("Cannot open font " + path->string() + ": " + TTF_GetError());
    } else if (reportedMissing_.insert(std::string(name)).second) {
        LogWarning("No font named " + std::string(name) + "; using " + std::string(DEFAULT_FONT));
    }
    // The name check ends the recursion after one step when the default font itself is missing.
    if (!font && name != DEFAULT_FONT) font = Open(DEFAULT_FONT, pixelSize);
    // A null result is stored too, so a failed font is not tried again at this size.
    fonts_.emplace(std::move(key), font);
    return font;
}

}  // namespace Beatclash::Platform

#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <memory>

#include "base/Log.h"
#include "platform/AssetRoots.h"

namespace Beatclash::Platform {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// fontconfig's view of the installed fonts, loaded once per process (it reads the system's
// font cache, so this costs a few milliseconds, not a scan of the folders).
FcConfig* Fonts() {
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

std::optional<FontFace> FaceOf(FcPattern* pattern) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    int index = 0;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    return FontFace{reinterpret_cast<const char*>(file), index};
}

// A font file's stem among every file fontconfig lists ("DejaVuSans-Bold" ->
// /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf), the first face of the file.
std::optional<FontFace> ByStem(const std::string& stem) {
    FcConfig* config = Fonts();
    if (!config) return std::nullopt;
    Pattern any(FcPatternCreate());
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> wanted(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr),
                                                                       &FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> all(FcFontList(config, any.get(), wanted.get()),
                                                                &FcFontSetDestroy);
    if (!all) return std::nullopt;
    std::optional<FontFace> best;
    for (int i = 0; i < all->nfont; ++i) {
        auto face = FaceOf(all->fonts[i]);
        if (!face || face->file.stem() != stem) continue;
        if (!best || face->index < best->index) best = face;
    }
    return best;
}

// A pattern with a family ("Noto Sans CJK KR:weight=bold"): fontconfig's best match, kept only
// when it is that family.
std::optional<FontFace> ByPattern(const std::string& name) {
    FcConfig* config = Fonts();
    if (!config) return std::nullopt;
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
    if (!pattern) return std::nullopt;
    FcChar8* family = nullptr;
    if (FcPatternGetString(pattern.get(), FC_FAMILY, 0, &family) != FcResultMatch || !family) return std::nullopt;
    const std::string wantedFamily(reinterpret_cast<const char*>(family));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, pattern.get(), &result));
    if (!match || result != FcResultMatch) return std::nullopt;
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(family), wantedFamily.c_str()) == 0) return FaceOf(match.get());
    }
    return std::nullopt;
}

}  // namespace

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
    TTF_Quit();
}

std::optional<FontFace> FontLibrary::Resolve(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    // Answers are kept: the installed fonts do not change while the game runs.
    static std::map<std::string, std::optional<FontFace>, std::less<>> known;
    if (auto found = known.find(name); found != known.end()) return found->second;
    const std::string key(name);
    std::optional<FontFace> face;
    if (key.find(':') != std::string::npos) {
        face = ByPattern(key);
    } else {
        for (const char* extension : {".ttf", ".otf"}) {
            if (auto inAssets = ResolveAsset("fonts/" + key + extension)) {
                face = FontFace{*inAssets, 0};
                break;
            }
        }
        if (!face) face = ByStem(key);
    }
    known.emplace(key, face);
    return face;
}

TTF_Font* FontLibrary::Open(std::string_view name, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(std::string(name), pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;

    TTF_Font* font = nullptr;
    if (auto face = Resolve(name)) {
        font = TTF_OpenFontIndex(face->file.c_str(), pixelSize, face->index);
        if (!font) LogError("Cannot open font " + face->file.string() + ": " + TTF_GetError());
    } else if (reportedMissing_.insert(std::string(name)).second) {
        LogWarning("No font named " + std::string(name) + "; using " + std::string(DEFAULT_FONT));
    }
    if (!font && name != DEFAULT_FONT) font = Open(DEFAULT_FONT, pixelSize);
    fonts_.emplace(std::move(key), font);
    return font;
}

bool FontLibrary::Provides(std::string_view name, char32_t code) {
    if (!Resolve(name)) return false;
    TTF_Font* font = Open(name, 32);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(code)) != 0;
}

std::string FontLibrary::FamilyName(std::string_view name) {
    TTF_Font* font = Open(name, 32);
    const char* family = font ? TTF_FontFaceFamilyName(font) : nullptr;
    return family ? family : "";
}

}  // namespace Beatclash::Platform

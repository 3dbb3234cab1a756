// Fonts by name, opened once per pixel size. A name is either a font file's stem
// ("DejaVuSans-Bold"), looked up in the assets' fonts/ folder and then among the fonts that
// fontconfig knows, or a fontconfig pattern with a family ("Noto Sans CJK JP:weight=bold"),
// which picks one face of a collection. An unknown name falls back to the default font
// (logged once).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace Beatclash::Platform {

inline constexpr std::string_view DEFAULT_FONT = "DejaVuSans-Bold";

// One face of a font file: collections (.ttc) hold several, e.g. one per CJK language.
struct FontFace {
    std::filesystem::path file;
    int index = 0;
};

class FontLibrary {
 public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face for a name, or nothing: a pattern whose family is not installed gives nothing
    // rather than fontconfig's nearest other family.
    static std::optional<FontFace> Resolve(std::string_view name);
    // The font at a pixel size (1 to 512), nullptr when neither it nor the default exists.
    TTF_Font* Open(std::string_view name, int pixelSize);
    // Whether the font for `name` draws the code point (false when no such font is installed).
    bool Provides(std::string_view name, char32_t code);
    // The family the opened face calls itself ("Noto Sans CJK KR"), empty when none opens.
    std::string FamilyName(std::string_view name);

 private:
    std::map<std::pair<std::string, int>, TTF_Font*, std::less<>> fonts_;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace Beatclash::Platform

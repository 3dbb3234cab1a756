// Fonts by name, opened once per pixel size. A name is a font file's stem, looked up in the
// assets' fonts/ folder and then in Debian's DejaVu and Noto folders, e.g. "DejaVuSans-Bold"
// or "NotoSans-Regular". An unknown name falls back to the default font (logged once).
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

class FontLibrary {
 public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font file for a name, or nothing.
    static std::optional<std::filesystem::path> Resolve(std::string_view name);
    // The font at a pixel size (1 to 512), nullptr when neither it nor the default exists.
    TTF_Font* Open(std::string_view name, int pixelSize);

 private:
    std::map<std::pair<std::string, int>, TTF_Font*, std::less<>> fonts_;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace Beatclash::Platform

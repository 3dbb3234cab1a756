// The sizes of the game's own pictures, listed when the game is built (the generated asset
// PICTURE_SIZES_FILE: a line per picture with its path, byte count, width and height, tab
// separated), so that sizing a picture needs no opening and parsing of it: a scene names
// hundreds of pictures, and a headless run draws none of them. An entry holds only while the
// file found for its path still has the byte count listed; a picture added or edited since the
// build is read as before.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Vec2.h"

namespace Beatclash::Platform {

inline constexpr std::string_view PICTURE_SIZES_FILE = "picture-sizes.tsv";

struct KnownPictureSize {
    std::uintmax_t bytes = 0;
    Vec2 size{};
};
using PictureSizeListing = std::unordered_map<std::string, KnownPictureSize>;

// The listing's entries; lines that do not read as one are skipped.
PictureSizeListing ParsePictureSizes(std::string_view text);
// One line of the listing, newline included.
std::string PictureSizeLine(std::string_view relative, std::uintmax_t bytes, Vec2 size);

// The listed size of the picture at asset path `relative`, whose file was found at `file`, when
// the listing (read from the asset roots on first use) holds for that file.
std::optional<Vec2> KnownPictureSizeOf(std::string_view relative, const std::filesystem::path& file);
// The same against a given listing.
std::optional<Vec2> KnownPictureSizeOf(const PictureSizeListing& listing, std::string_view relative,
                                       const std::filesystem::path& file);

}  // namespace Beatclash::Platform

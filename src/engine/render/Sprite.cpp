/*
 * Finds a picture's natural size without decoding its pixels, and builds sprites on that size.
 * Load tries three sources in turn: pixels held in memory, the size listed at build time, then the
 * file's own bytes, read as SVG or PNG by the path's ending. Uv and Region then work on the
 * resulting plain value, with the region measured in pixels of the whole picture.
 */
#include "engine/render/Sprite.h"

#include "engine/render/KnownPictureSizes.h"
#include "engine/render/MemoryPictures.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "platform/AssetRoots.h"

namespace Beatclash::Platform {
namespace {

bool EndsWithSvg(std::string_view path) {
    if (path.size() < 4) return false;
    auto tail = path.substr(path.size() - 4);
    return (tail[0] == '.') && (tail[1] == 's' || tail[1] == 'S') && (tail[2] == 'v' || tail[2] == 'V') &&
           (tail[3] == 'g' || tail[3] == 'G');
}

// A length attribute such as "720", "720px" or "72.5"; other units (%, em) are not sizes we use.
std::optional<float> ParseLength(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // Zero and negative lengths count as absent, so SvgSize goes on to the viewBox.
    if (end == text || value <= 0.0f) return std::nullopt;
    std::string_view unit(end);
    // "720px" leaves "px" and passes; "100%" leaves "%" and is refused.
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

std::optional<Vec2> SvgSize(std::string_view bytes) {
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size())) return std::nullopt;
    pugi::xml_node root = document.child("svg");
    if (!root) return std::nullopt;
    auto width = ParseLength(root.attribute("width").value());
    auto height = ParseLength(root.attribute("height").value());
    // Both lengths are needed: width="100%" height="480" with viewBox="0 0 640 480" takes 640 by
    // 480 from the viewBox.
    if (width && height) return Vec2{*width, *height};
    // viewBox="minX minY width height"
    float box[4] = {};
    const char* text = root.attribute("viewBox").value();
    for (float& value : box) {
        while (*text == ' ' || *text == ',') ++text;
        char* end = nullptr;
        value = std::strtof(text, &end);
        // A missing viewBox reads as an empty string, so the first number already fails here.
        if (end == text) return std::nullopt;
        text = end;
    }
    if (box[2] <= 0 || box[3] <= 0) return std::nullopt;
    return Vec2{box[2], box[3]};
}

std::optional<Vec2> PngSize(std::string_view bytes) {
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size ends at byte 24: 8 of signature, 4 of chunk length, 4 of "IHDR", then 4 each of
    // width and height.
    if (bytes.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        if (static_cast<unsigned char>(bytes[i]) != SIGNATURE[i]) return std::nullopt;
    }
    if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
    auto readBigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        // PNG stores the high byte first: 00 00 02 80 becomes 2 * 256 + 128 = 640.
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const auto width = readBigEndian(16), height = readBigEndian(20);
    // The shift binds before the comparison, so a side of 32768 passes and 32769 is refused.
    if (width == 0 || height == 0 || width > 1u << 15 || height > 1u << 15) return std::nullopt;
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

bool Sprite::IsSvg() const { return EndsWithSvg(path); }

UvRect Sprite::Uv() const {
    // Avoids dividing by zero for a sprite that was never loaded.
    if (pictureSize.x <= 0 || pictureSize.y <= 0) return {};
    return {regionOrigin.x / pictureSize.x, regionOrigin.y / pictureSize.y,
            (regionOrigin.x + regionSize.x) / pictureSize.x, (regionOrigin.y + regionSize.y) / pictureSize.y};
}

std::optional<Vec2> PictureSizeFromBytes(std::string_view bytes, bool svg) {
    return svg ? SvgSize(bytes) : PngSize(bytes);
}

std::optional<Sprite> Sprite::Load(std::string_view path) {
    if (MemoryPictures::IsMemoryPath(path)) {
        const PixelImage* pixels = MemoryPictures::Pixels(path);
        if (!pixels) return std::nullopt;
        Sprite sprite;
        sprite.path = std::string(path);
        sprite.pictureSize = {static_cast<float>(pixels->width), static_cast<float>(pixels->height)};
        sprite.regionSize = sprite.pictureSize;
        return sprite;
    }
    // The size listed at build time, while the file is the one listed; else from the file.
    std::optional<Vec2> size;
    // The path check comes before the path is resolved to a file; a path that fails it goes
    // straight to ReadAssetFile.
    if (IsSafeAssetPath(path)) {
        if (const auto file = ResolveAsset(path)) size = KnownPictureSizeOf(path, *file);
    }
    if (!size) {
        auto bytes = ReadAssetFile(path);
        if (!bytes) return std::nullopt;
        size = PictureSizeFromBytes(*bytes, EndsWithSvg(path));
    }
    if (!size) {
        LogError("Not a picture it can size: " + std::string(path));
        return std::nullopt;
    }
    Sprite sprite;
    sprite.path = std::string(path);
    sprite.pictureSize = *size;
    sprite.regionSize = *size;
    return sprite;
}

Sprite Sprite::Region(Vec2 origin, Vec2 size) const {
    Sprite region = *this;
    region.regionOrigin = origin;
    region.regionSize = size;
    // The border measured this sprite's own edges, so the new rectangle starts without one, while
    // pivot and pixelsPerUnit carry over. The origin is not added to this sprite's regionOrigin.
    region.border = {};
    return region;
}

}  // namespace Beatclash::Platform

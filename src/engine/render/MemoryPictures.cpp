#include "engine/render/MemoryPictures.h"

#include "base/Log.h"

#include <map>

namespace Beatclash::Platform {

namespace {

std::map<std::string, std::string, std::less<>>& Pictures() {
    static std::map<std::string, std::string, std::less<>> pictures;
    return pictures;
}

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

}  // namespace

std::optional<Sprite> MemoryPictures::AddPng(std::string_view name, std::string bytes, int maxSide) {
    const std::string path = std::string(PREFIX) + std::string(name);
    if (!std::string_view(bytes).starts_with(PNG_SIGNATURE)) {
        LogWarning("Picture " + path + " is not a PNG");
        return std::nullopt;
    }
    const auto size = PictureSizeFromBytes(bytes, false);
    if (!size || size->x < 1 || size->y < 1 || size->x > maxSide || size->y > maxSide) {
        LogWarning("Picture " + path + " is not a PNG of at most " + std::to_string(maxSide) + " pixels a side");
        return std::nullopt;
    }
    Pictures()[path] = std::move(bytes);
    Sprite sprite;
    sprite.path = path;
    sprite.pictureSize = *size;
    sprite.regionSize = *size;
    sprite.pivot = {0.0f, 0.0f};
    return sprite;
}

bool MemoryPictures::IsMemoryPath(std::string_view path) { return path.starts_with(PREFIX); }

std::optional<std::string> MemoryPictures::Bytes(std::string_view path) {
    auto it = Pictures().find(path);
    if (it == Pictures().end()) return std::nullopt;
    return it->second;
}

void MemoryPictures::Clear() { Pictures().clear(); }

}  // namespace Beatclash::Platform

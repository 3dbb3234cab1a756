/*
 * Keeps decoded pixels in one map for the whole process, keyed by the full prefixed path that Add
 * puts into its sprite and Pixels expects back. No lock guards the map.
 */
#include "engine/render/MemoryPictures.h"

#include <map>
#include <string>

namespace Beatclash::Platform {

namespace {

// Made on first use. The transparent std::less<> lets Pixels search with a string_view without
// building a string.
std::map<std::string, PixelImage, std::less<>>& Pictures() {
    static std::map<std::string, PixelImage, std::less<>> pictures;
    return pictures;
}

}  // namespace

Sprite MemoryPictures::Add(std::string_view name, PixelImage pixels) {
    const std::string path = std::string(PREFIX) + std::string(name);
    Sprite sprite;
    sprite.path = path;
    sprite.pictureSize = {static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    sprite.regionSize = sprite.pictureSize;
    sprite.pivot = {0.0f, 0.0f};
    Pictures()[path] = std::move(pixels);
    return sprite;
}

bool MemoryPictures::IsMemoryPath(std::string_view path) { return path.starts_with(PREFIX); }

const PixelImage* MemoryPictures::Pixels(std::string_view path) {
    auto it = Pictures().find(path);
    return it == Pictures().end() ? nullptr : &it->second;
}

void MemoryPictures::Clear() { Pictures().clear(); }

}  // namespace Beatclash::Platform

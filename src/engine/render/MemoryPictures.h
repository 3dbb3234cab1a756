// Pictures that come from the network rather than the assets: PNG bytes kept in memory under a
// path of their own ("memory:NAME"), which sprites, images and the texture cache load like any
// asset path. The engine decodes them when they are first drawn. Main thread only.
#pragma once

#include "engine/render/Sprite.h"

#include <optional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

class MemoryPictures {
 public:
    static constexpr std::string_view PREFIX = "memory:";

    // A sprite of the whole picture (pivot at its lower-left corner) from PNG bytes, kept
    // under "memory:" + name (replacing an earlier one). Nothing (logged) for bytes that are
    // not a PNG or larger than `maxSide` pixels on a side.
    static std::optional<Sprite> AddPng(std::string_view name, std::string bytes, int maxSide);
    static bool IsMemoryPath(std::string_view path);
    // The bytes kept under `path`, or nothing.
    static std::optional<std::string> Bytes(std::string_view path);
    static void Clear();
};

}  // namespace Beatclash::Platform

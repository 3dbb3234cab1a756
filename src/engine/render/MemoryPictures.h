// Pictures that come from the network rather than the assets: decoded pixels kept in memory
// under a path of their own ("memory:NAME"), which sprites, images and the texture cache load
// like any asset path. They arrive decoded (PictureDecoder), so drawing one for the first time
// only uploads it. Main thread only.
#pragma once

#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"

#include <string_view>

namespace Beatclash::Platform {

class MemoryPictures {
 public:
    static constexpr std::string_view PREFIX = "memory:";

    // Keeps `pixels` under "memory:" + name (replacing an earlier one) and returns a sprite of
    // the whole picture, pivot at its lower-left corner.
    static Sprite Add(std::string_view name, PixelImage pixels);
    static bool IsMemoryPath(std::string_view path);
    // The pixels kept under `path`, or nullptr; valid until that path is replaced or cleared.
    static const PixelImage* Pixels(std::string_view path);
    static void Clear();
};

}  // namespace Beatclash::Platform

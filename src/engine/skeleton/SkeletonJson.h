// Reads a skeleton file (the JSON format of docs/skeleton-format.md) into SkeletonData.
// Outside input: every fault is reported as a message naming the element, never thrown.
#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <optional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

struct SkeletonLoadResult {
    std::optional<SkeletonData> data;
    std::string error;  // empty on success
};

// `imageFolder` is prefixed to every attachment's image path (normally the folder of the
// file, e.g. "skeletons/boy/"), so a file names its pictures relative to itself.
SkeletonLoadResult ParseSkeletonJson(std::string_view text, std::string_view imageFolder = {});

}  // namespace Beatclash::Platform

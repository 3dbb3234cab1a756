// Builds a playing skeleton from the settings both skeleton components share.
#pragma once

#include "engine/skeleton/SkeletonInstance.h"

#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string_view>

namespace Beatclash::Platform {

// A playing skeleton of `data` wearing `skin` (when given and known) and playing `animation`
// on track 0 (when given and known), posed at once. Null when there is no data.
std::unique_ptr<SkeletonInstance> BuildSkeletonInstance(std::shared_ptr<const SkeletonData> data, std::string_view skin,
                                                        std::string_view animation, bool loop, float defaultMix);

}  // namespace Beatclash::Platform

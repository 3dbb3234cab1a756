// Finds skeleton files by name among the assets and keeps each loaded one for the whole run,
// so every character made from the same file shares one SkeletonData.
#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

// The asset path of a skeleton by name: "skeletons/NAME/NAME.json". Its pictures are named
// relative to that folder.
std::string SkeletonAssetPath(std::string_view skeletonName);

// The loaded skeleton, by name ("boy") or by the asset path of its file
// ("skeletons/boy/boy.json"; its pictures are named relative to its folder). Null when the
// name or path is refused, the file is missing or it does not load (logged once: later calls
// return null quietly). An empty name is none, quietly.
std::shared_ptr<const SkeletonData> LoadSkeleton(std::string_view skeletonNameOrPath);

// Names of the skeleton folders under every asset root, sorted, without duplicates.
std::vector<std::string> ListSkeletons();

// Forgets every cached skeleton (for tests that switch asset roots).
void ClearSkeletonCache();

}  // namespace Beatclash::Platform

/*
 * Assembles a skeleton instance in a fixed order: mix time, skin, slots, animation, then a first
 * pose so that it reflects these settings on return.
 */
#include "engine/skeleton/SkeletonSetup.h"

#include "base/Log.h"

#include <string>

namespace Beatclash::Platform {

std::unique_ptr<SkeletonInstance> BuildSkeletonInstance(std::shared_ptr<const SkeletonData> data, std::string_view skin,
                                                        std::string_view animation, bool loop, float defaultMix) {
    if (!data) return nullptr;
    // Copied first because the move below empties `data`, while the warning still needs the name.
    const std::string skeletonName = data->name;
    auto instance = std::make_unique<SkeletonInstance>(std::move(data));
    instance->GetState().SetDefaultMix(defaultMix);
    if (!skin.empty() && !instance->GetSkeleton().SetSkin(skin)) {
        LogWarning("skeleton \"" + std::string(skeletonName) + "\": no skin \"" + std::string(skin) + "\"");
    }
    instance->GetSkeleton().SetSlotsToSetupPose();
    if (!animation.empty()) instance->GetState().SetAnimation(0, animation, loop);
    instance->Pose();
    return instance;
}

}  // namespace Beatclash::Platform

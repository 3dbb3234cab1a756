// The background character, who dances along with the player.
#pragma once

#include "engine/core/Component.h"
#include "gameplay/GirlAnimation.h"

namespace Beatclash::GamePlay {

class GirlBackground : public Platform::CloneableComponent<GirlBackground> {
 public:
    GirlAnimation* girlAnim = nullptr;

    void OnCloned(const Platform::CloneMap& copies) override;
};

}  // namespace Beatclash::GamePlay

// The player character. It has two animation objects: the real one, which the battle
// drives, and a stand-in kept switched off.
#pragma once

#include "engine/core/Component.h"
#include "gameplay/BoyAnimation.h"

namespace Beatclash::GamePlay {

class Boy : public Platform::CloneableComponent<Boy> {
 public:
    BoyAnimation* boyAnimation = nullptr;
    BoyAnimation* boyReal = nullptr;
    BoyAnimation* boyFake = nullptr;

    // Creation: the real animations are the ones played; the stand-in's object goes dark.
    void Awake() override;
    void OnCloned(const Platform::CloneMap& copies) override;
};

}  // namespace Beatclash::GamePlay

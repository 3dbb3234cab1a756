// An opponent of the battle: its roster identity and its animations.
#pragma once

#include "engine/core/Component.h"
#include "gameplay/EnemyAnimation.h"
#include "persistence/DataEnums.h"

namespace Beatclash::GamePlay {

class Enemy : public Platform::CloneableComponent<Enemy> {
 public:
    EnemyAnimation* enemyAnim = nullptr;
    Data::NameBoss nameBoss = Data::NameBoss::Boss00;

    // A copy of an opponent template points at the copy's own animations.
    void OnCloned(const Platform::CloneMap& copies) override;
};

}  // namespace Beatclash::GamePlay

// An opponent's animations: the base set plus its entrance and victory loop, which it plays
// when it appears before settling into its idle.
#pragma once

#include "gameplay/BaseAnimation.h"

#include <string>

namespace Beatclash::GamePlay {

class EnemyAnimation : public Platform::CloneableComponent<EnemyAnimation, BaseAnimation> {
 public:
    std::string Idle_Win = "idle_win";

    // Start: listens to events, plays the entrance looping, then idles once it has played
    // for its duration.
    void Start() override;

    void SetAnimIdle_Win(Callback callBack);
    // Whether the entrance (or victory) loop is what plays.
    bool IsInit() const;
};

}  // namespace Beatclash::GamePlay

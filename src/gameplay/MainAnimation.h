// The animations of a character who can win or lose the battle (the player character and the
// background character): the base animations plus `win` and `lose`.
#pragma once

#include "gameplay/BaseAnimation.h"

#include <string>

namespace Beatclash::GamePlay {

class MainAnimation : public Platform::CloneableComponent<MainAnimation, BaseAnimation> {
 public:
    std::string win = "win";
    std::string lose = "lose";

    // Both play at once: the delay is accepted for the callers' sake and not applied.
    void SetWin(bool isLoop, float delay);
    void SetWin(bool isLoop, float delay, Callback callBack);
    void SetLose(bool isLoop, float delay);
    void SetLose(bool isLoop, float delay, Callback callBack);
};

}  // namespace Beatclash::GamePlay

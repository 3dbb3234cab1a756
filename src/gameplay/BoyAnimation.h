// The player character's animations: the main set, the miss poses per direction, and the
// skin the player chose in the shop, worn from the start.
#pragma once

#include "gameplay/MainAnimation.h"

#include <string>
#include <vector>

namespace Beatclash::GamePlay {

class BoyAnimation : public Platform::CloneableComponent<BoyAnimation, MainAnimation> {
 public:
    std::vector<std::string> actionMiss = {"miss_left", "miss_down", "miss_up", "miss_right"};

    // Start: listens to events like every character, then wears the chosen skin.
    void Start() override;

    // The miss pose of a direction, once.
    void SetActionMiss(int type);
    void SetActionMiss(int indexAction, bool isLoop, float delay, Callback callback);

    using MainAnimation::SetSkin;
    // Wears the skin of the player's choice (the shop's item `IdSkinUsing`), from the set-up
    // pose, drawn at once.
    void SetSkin();
};

}  // namespace Beatclash::GamePlay

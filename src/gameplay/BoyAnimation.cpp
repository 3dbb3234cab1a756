/*
 * Adds miss poses and the chosen skin to the main character animations, whose own start runs
 * before the skin goes on.
 */
#include "gameplay/BoyAnimation.h"

#include "gameplay/PlayerSkin.h"

namespace Beatclash::GamePlay {

void BoyAnimation::Start() {
    MainAnimation::Start();
    SetSkin();
}

void BoyAnimation::SetActionMiss(int type) {
    if (const std::string* name = Pick(actionMiss, type)) SetAnim(*name, false, 0.0f);
}

void BoyAnimation::SetActionMiss(int indexAction, bool isLoop, float delay, Callback callback) {
    SetAction(indexAction, actionMiss, isLoop, delay, std::move(callback));
}

void BoyAnimation::SetSkin() {
    // An empty name leaves the current skin on.
    const std::string name = ChosenPlayerSkinName();
    if (!name.empty()) SetSkin(name);
}

}  // namespace Beatclash::GamePlay

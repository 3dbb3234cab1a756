/*
 * Opens with Idle_Win and switches to the regular idle once that animation's length has passed.
 */
#include "gameplay/EnemyAnimation.h"

namespace Beatclash::GamePlay {

void EnemyAnimation::Start() {
    BaseAnimation::Start();
    SetAnimation(Idle_Win, true);
    // The opening pose loops, so this timed call is what ends it.
    After(GetAnimationDuration(Idle_Win), [this] { SetIdle(true); });
}

void EnemyAnimation::SetAnimIdle_Win(Callback callBack) { SetAnim(Idle_Win, true, 0.0f, std::move(callBack)); }

bool EnemyAnimation::IsInit() const { return CurrentAnimationName() == Idle_Win; }

}  // namespace Beatclash::GamePlay

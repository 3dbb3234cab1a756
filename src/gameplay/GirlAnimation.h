// The background character's animations: exactly the main set, nothing of its own.
#pragma once

#include "gameplay/MainAnimation.h"

namespace Beatclash::GamePlay {

class GirlAnimation : public Platform::CloneableComponent<GirlAnimation, MainAnimation> {};

}  // namespace Beatclash::GamePlay

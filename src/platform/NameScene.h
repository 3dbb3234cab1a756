// The game's scenes by build position.
#pragma once

namespace Beatclash::Platform {

enum class NameScene { SceneBegin = 0, SceneGameplay = 1, SceneHome = 2 };

}  // namespace Beatclash::Platform

// The game's three scenes, by build position: the engine loads them by that number or by
// the member's name, which is also the name each scene is registered under.
#pragma once

namespace Beatclash::Data {

enum class NameScene { SceneBegin = 0, SceneGameplay = 1, SceneHome = 2 };

}  // namespace Beatclash::Data

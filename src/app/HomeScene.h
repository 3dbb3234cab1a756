// The home scene as the running game builds it: the screens of the home folder, with the
// developer panel on top.
#pragma once

namespace Beatclash::Platform {
class Scene;
}

namespace Beatclash::App {

void BuildHomeSceneOfTheGame(Platform::Scene& scene);

}  // namespace Beatclash::App

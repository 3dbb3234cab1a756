// Builds the start-up scene: a camera, and a canvas holding the loading panel.
#pragma once

namespace Beatclash::Platform {
class Scene;
}

namespace Beatclash::UI::HomeUI {

void BuildSceneBegin(Platform::Scene& scene);

}  // namespace Beatclash::UI::HomeUI

// The first battle's key guide: the first time the tutorial is played, each lane shows the keys
// that play it in large letters, with a line saying what to do, until the player's first arrow
// is hit. From then on (stored under "KeyGuideSeen") only the faint key hints remain.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Beatclash::Platform {
class GameObject;
class Scene;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::GamePlayUI {

class KeyGuide : public Platform::CloneableComponent<KeyGuide> {
 public:
    static constexpr std::string_view SEEN_KEY = "KeyGuideSeen";
    static constexpr std::string_view SONG = "tutorial";

    // The line ("txtKeyGuide") and the four lanes' captions ("keyGuide0" ...), over a shaded band.
    Platform::GameObject* line = nullptr;
    std::array<Platform::GameObject*, 4> lanes{};

    KeyGuide() = default;
    KeyGuide(const KeyGuide& other) = default;
    void OnCloned(const Platform::CloneMap& copies) override;

    // Hidden for good once the battle's first arrow is hit.
    void Update() override;

    // Whether the guide belongs to a battle of `nameSong`: the tutorial, until the guide was seen.
    static bool IsWanted(const std::string& nameSong);
};

// Builds the guide "objKeyGuide" on the battle canvas of `scene`, with the keys of each lane as
// `captions`, one over each lane's column, by the receptor row (near the bottom with `downscroll`).
KeyGuide* BuildKeyGuide(Platform::Scene& scene, const std::array<std::string, 4>& captions, bool downscroll);

}  // namespace Beatclash::UI::GamePlayUI

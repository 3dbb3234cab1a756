// Feeds the player controller its lane presses each frame: from the keyboard and gamepad
// (the arrow keys, D F J K, the d-pad and face buttons), or from a replay. A lane is held
// while any of its keys is; it goes down and up once however many of its keys are used.
// Escape and the gamepad's start button ask for the pause; Return is the respawn key.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "gameplay/Replay.h"
#include "platform/Component.h"

namespace Beatclash::Platform {
class Input;
}

namespace Beatclash::GamePlay {

class LaneInput : public Platform::CloneableComponent<LaneInput> {
 public:
    // After the notes have moved, right before the player's scan.
    static constexpr int UPDATE_ORDER = 250;
    int UpdateOrder() const override { return UPDATE_ORDER; }

    explicit LaneInput(const Platform::Input& input) : input_(&input) {}

    // With a replay, its events are the lanes' presses and the keyboard's lane keys are not read.
    void SetReplay(Replay replay) { replay_ = std::move(replay); }
    std::function<void()> onPause;

    void Update() override;

 private:
    const Platform::Input* input_;
    std::optional<Replay> replay_;
    std::array<bool, 4> held_{};
};

}  // namespace Beatclash::GamePlay

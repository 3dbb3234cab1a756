// Feeds the player controller its lane presses each frame: from the keyboard and gamepad
// through the player's key bindings (by default the arrow keys and D F J K, with the d-pad
// and face buttons), or from a replay. A lane is held while any of its keys is; it goes down
// and up once however many of its keys are used. Every change is handed on with its own time,
// so a key that goes down and up between two frames is still a press and a release. The bound pause key (Escape by default) and
// the gamepad's start button ask for the pause; Return is the respawn key.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "gameplay/Replay.h"
#include "options/KeyBindings.h"

namespace Beatclash::GamePlay {

class LaneInput : public Platform::CloneableComponent<LaneInput> {
 public:
    // Before the battle's play loop, which plays the frame's lane events at their own times
    // before the notes move to the frame's time.
    static constexpr int UPDATE_ORDER = 90;
    int UpdateOrder() const override { return UPDATE_ORDER; }

    LaneInput(const Platform::Input& input, const KeyBindings& bindings);

    // With a replay, its events are the lanes' presses and the keyboard's lane keys are not read.
    void SetReplay(Replay replay) { replay_ = std::move(replay); }
    std::function<void()> onPause;

    void Update() override;

 private:
    const Platform::Input* input_;
    KeyBindings bindings_;
    std::optional<Replay> replay_;
    std::array<bool, 4> held_{};
    // Each lane's keys (its key, its second key, its two gamepad buttons), Unknown where there
    // is none: the only keys whose state a lane reads, so a frame looks at these alone.
    static constexpr std::size_t KEYS_PER_LANE = 4;
    std::array<std::array<Platform::Key, KEYS_PER_LANE>, 4> laneKeys_{};
    // Each key as this input has seen it go down and up, event by event.
    std::array<bool, static_cast<std::size_t>(Platform::Key::Count)> keyHeld_{};

    bool LaneHeld(std::size_t lane) const;
};

}  // namespace Beatclash::GamePlay

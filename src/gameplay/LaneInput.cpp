/*
 * Turns key events or replay events into lane changes queued on the Player. Both paths start from
 * the lanes held last frame, queue a change only when a lane's state differs, and end by storing
 * the new state for the next frame. The keyboard path has two passes: the timed events first, then
 * a comparison with the polled state of the keys.
 */
#include "gameplay/LaneInput.h"

#include "engine/core/Input.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

LaneInput::LaneInput(const Platform::Input& input, const KeyBindings& bindings) : input_(&input), bindings_(bindings) {
    for (auto& keys : laneKeys_) keys.fill(Platform::Key::Unknown);
    std::array<std::size_t, 4> used{};
    for (std::size_t k = 0; k < keyHeld_.size(); ++k) {
        const auto key = static_cast<Platform::Key>(k);
        const auto lane = bindings_.LaneOf(key);
        if (!lane) continue;
        const auto l = static_cast<std::size_t>(*lane);
        // Keys are taken in enum order; once a lane's slots are full, a further key is left out
        // and LaneHeld does not see it.
        if (used[l] < KEYS_PER_LANE) laneKeys_[l][used[l]++] = key;
    }
}

bool LaneInput::LaneHeld(std::size_t lane) const {
    for (Platform::Key key : laneKeys_[lane]) {
        if (key != Platform::Key::Unknown && keyHeld_[static_cast<std::size_t>(key)]) return true;
    }
    return false;
}

void LaneInput::Update() {
    Player* player = Player::instance.Get();
    Song* song = Song::instance.Get();
    if (!player || !song) return;

    std::array<bool, 4> now = held_;
    if (replay_) {
        replay_->Deliver(song->SongClockMs(), [&](const ReplayEvent& e) {
            const auto lane = static_cast<std::size_t>(e.lane);
            if (e.down == now[lane]) return;
            // Replays carry the times they mean: no input offset.
            player->QueueLaneEvent(e.lane, e.down, e.t);
            now[lane] = e.down;
        });
    } else {
        for (const Platform::KeyEvent& e : input_->KeyEvents()) {
            if (e.repeat) continue;
            const auto lane = bindings_.LaneOf(e.key);
            if (!lane) continue;
            keyHeld_[static_cast<std::size_t>(e.key)] = e.down;
            const auto l = static_cast<std::size_t>(*lane);
            const bool held = LaneHeld(l);
            // With two keys of one lane down, letting go of one leaves the lane held, so no
            // release is queued.
            if (held == now[l]) continue;
            now[l] = held;
            // The event's time is put on the song clock and moved back by the offset: with an
            // offset of 20, a press at 1000 ms is queued as 980.
            player->QueueLaneEvent(*lane, held, song->SongClockMsAt(e.timeMs / 1000.0) - Player::inputOffset);
        }
        // What the keys' state says wins over the events (keys taken by an ad, focus lost):
        // a lane that differs changes at the frame's time.
        for (const auto& keys : laneKeys_) {
            for (Platform::Key key : keys) {
                if (key != Platform::Key::Unknown) keyHeld_[static_cast<std::size_t>(key)] = input_->GetKey(key);
            }
        }
        for (std::size_t lane = 0; lane < 4; ++lane) {
            const bool held = LaneHeld(lane);
            if (held == now[lane]) continue;
            now[lane] = held;
            // No event tells when this happened, so it goes without a time, and Player sorts it
            // behind the frame's timed events.
            player->QueueLaneEvent(static_cast<int>(lane), held, std::nullopt);
        }
    }
    held_ = now;
    player->keys.held = now;

    if (onPause) {
        for (Platform::Key key : {bindings_.pause, Platform::Key::PadStart}) {
            if (input_->GetKeyDown(key)) onPause();
        }
    }
}

}  // namespace Beatclash::GamePlay

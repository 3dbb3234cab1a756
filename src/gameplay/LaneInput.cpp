#include "gameplay/LaneInput.h"

#include "engine/core/Input.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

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
        auto laneHeld = [&](std::size_t lane) {
            for (std::size_t k = 0; k < keyHeld_.size(); ++k) {
                const auto bound = bindings_.LaneOf(static_cast<Platform::Key>(k));
                if (keyHeld_[k] && bound && static_cast<std::size_t>(*bound) == lane) return true;
            }
            return false;
        };
        for (const Platform::KeyEvent& e : input_->KeyEvents()) {
            if (e.repeat) continue;
            const auto lane = bindings_.LaneOf(e.key);
            if (!lane) continue;
            keyHeld_[static_cast<std::size_t>(e.key)] = e.down;
            const auto l = static_cast<std::size_t>(*lane);
            const bool held = laneHeld(l);
            if (held == now[l]) continue;
            now[l] = held;
            player->QueueLaneEvent(*lane, held, song->SongClockMsAt(e.timeMs / 1000.0) - Player::inputOffset);
        }
        // What the keys' state says wins over the events (keys taken by an ad, focus lost):
        // a lane that differs changes at the frame's time.
        for (std::size_t k = 0; k < keyHeld_.size(); ++k) keyHeld_[k] = input_->GetKey(static_cast<Platform::Key>(k));
        for (std::size_t lane = 0; lane < 4; ++lane) {
            const bool held = laneHeld(lane);
            if (held == now[lane]) continue;
            now[lane] = held;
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

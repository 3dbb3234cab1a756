#include "gameplay/LaneInput.h"

#include "gameplay/Player.h"
#include "gameplay/Song.h"
#include "platform/Input.h"

namespace Beatclash::GamePlay {

void LaneInput::Update() {
    Player* player = Player::instance.Get();
    Song* song = Song::instance.Get();
    if (!player || !song) return;

    std::array<bool, 4> now = held_;
    if (replay_) {
        replay_->Deliver(song->SongClockMs(), [&](const ReplayEvent& e) {
            // A release and a press in the same frame both count.
            const auto lane = static_cast<std::size_t>(e.lane);
            if (e.down && !now[lane]) player->keys.wentDown[lane] = true;
            if (!e.down && now[lane]) player->keys.wentUp[lane] = true;
            now[lane] = e.down;
        });
    } else {
        now.fill(false);
        for (int k = 0; k < static_cast<int>(Platform::Key::Count); ++k) {
            const auto key = static_cast<Platform::Key>(k);
            if (!input_->GetKey(key)) continue;
            if (auto lane = bindings_.LaneOf(key)) now[static_cast<std::size_t>(*lane)] = true;
        }
        for (std::size_t lane = 0; lane < 4; ++lane) {
            if (now[lane] && !held_[lane]) player->keys.wentDown[lane] = true;
            if (!now[lane] && held_[lane]) player->keys.wentUp[lane] = true;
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

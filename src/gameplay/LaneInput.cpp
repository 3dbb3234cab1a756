/*
 * Compares each lane's held state with last frame's and hands the controller the changes:
 * wentDown, wentUp and held, with a song-clock time for a press when one is known. A replay, once
 * set, replaces the key scan but not the pause keys. The edge flags are only raised here;
 * Player::Update acts on them and clears them, so this has to run before it.
 */
#include "gameplay/LaneInput.h"

#include "gameplay/Player.h"
#include "gameplay/Song.h"
#include "platform/Input.h"

namespace Beatclash::GamePlay {

void LaneInput::Update() {
    Player* player = Player::instance.Get();
    Song* song = Song::instance.Get();
    if (!player || !song) return;

    // The replay branch edits this copy event by event: a lane without events keeps its state, and
    // a second down on a held lane raises no new edge.
    std::array<bool, 4> now = held_;
    if (replay_) {
        replay_->Deliver(song->SongClockMs(), [&](const ReplayEvent& e) {
            // A release and a press in the same frame both count.
            const auto lane = static_cast<std::size_t>(e.lane);
            if (e.down && !now[lane]) {
                player->keys.wentDown[lane] = true;
                player->keys.downAtMs[lane] = e.t;  // judged at its own time, not the frame's
            }
            if (!e.down && now[lane]) player->keys.wentUp[lane] = true;
            now[lane] = e.down;
        });
    } else {
        now.fill(false);
        std::array<std::optional<double>, 4> downAt{};
        for (int k = 0; k < static_cast<int>(Platform::Key::Count); ++k) {
            const auto key = static_cast<Platform::Key>(k);
            if (!input_->GetKey(key)) continue;
            const auto lane = bindings_.LaneOf(key);
            if (!lane) continue;
            const auto l = static_cast<std::size_t>(*lane);
            now[l] = true;
            // The lane's earliest key down of this frame, by the event's own timestamp.
            if (const auto ms = input_->KeyDownTimeMs(key)) {
                // The clock conversion takes seconds while the event time is in ms. With an
                // inputOffset of 20, a press at song time 1000 is judged at 980.
                const double at = song->SongClockMsAt(*ms / 1000.0) - Player::inputOffset;
                if (!downAt[l] || at < *downAt[l]) downAt[l] = at;
            }
        }
        for (std::size_t lane = 0; lane < 4; ++lane) {
            if (now[lane] && !held_[lane]) {
                player->keys.wentDown[lane] = true;
                player->keys.downAtMs[lane] = downAt[lane];
            }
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

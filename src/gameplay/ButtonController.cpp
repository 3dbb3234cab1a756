#include "gameplay/ButtonController.h"

#include "engine/core/GameObject.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

bool ButtonController::IsInteractable() const { return IsEnabled() && GetGameObject().ActiveInHierarchy(); }

void ButtonController::OnPointerDown(const Platform::PointerEventData& event) {
    Player* player = Player::instance.Get();
    if (!player) return;
    // A touch is judged at the moment of the touch, like a key.
    const Song* song = Song::instance.Get();
    player->QueueLaneEvent(
        typeButton, true,
        song ? std::optional<double>(song->SongClockMsAt(event.timeMs / 1000.0) - Player::inputOffset) : std::nullopt);
}

// Lifting the pointer releases the lane at its own time too: a touch shorter than a frame
// still presses before it releases.
void ButtonController::OnPointerUp(const Platform::PointerEventData& event) {
    Player* player = Player::instance.Get();
    if (!player) return;
    const Song* song = Song::instance.Get();
    player->QueueLaneEvent(
        typeButton, false,
        song ? std::optional<double>(song->SongClockMsAt(event.timeMs / 1000.0) - Player::inputOffset) : std::nullopt);
}

}  // namespace Beatclash::GamePlay

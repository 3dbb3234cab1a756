#include "gameplay/ButtonController.h"

#include "gameplay/Player.h"
#include "platform/GameObject.h"

namespace Beatclash::GamePlay {

bool ButtonController::IsInteractable() const { return IsEnabled() && GetGameObject().ActiveInHierarchy(); }

void ButtonController::OnPointerDown(const Platform::PointerEventData&) {
    if (Player* player = Player::instance.Get()) player->ClickDown(typeButton);
}

void ButtonController::OnPointerUp(const Platform::PointerEventData&) {
    if (Player* player = Player::instance.Get()) player->ClickUp(typeButton);
}

}  // namespace Beatclash::GamePlay

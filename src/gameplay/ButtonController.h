// One lane button for the mouse or a touch: pressing it presses its lane for the player
// controller, lifting the pointer releases it. Its first child anchors the hold effect and
// its second is the hold highlight.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace Beatclash::GamePlay {

class ButtonController : public Platform::CloneableComponent<ButtonController>, public Platform::PointerHandler {
 public:
    int typeButton = 0;  // the lane, 0 left .. 3 right

    bool IsInteractable() const override;
    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;
};

}  // namespace Beatclash::GamePlay

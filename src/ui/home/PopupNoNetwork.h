// "No connection" pop-up: opened by a scene's network watch, closed by its button.
#pragma once

#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class GameObject;
}

namespace Beatclash::UI::HomeUI {

class PopupNoNetwork : public Platform::CloneableComponent<PopupNoNetwork, PanelBase> {
 public:
    void Show() override;
    // Clears `CheckNetWork`; the watch keeps it closed until the device has been online.
    void Hide() override;
};

// A hidden pop-up "popupNoNetwork" filling `parent`, with its close button "btnClose".
PopupNoNetwork& BuildPopupNoNetwork(Platform::GameObject& parent);

}  // namespace Beatclash::UI::HomeUI

// A full-screen countdown ("3", "2", "1") other screens show over the game while they count.
#pragma once

#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class GameObject;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class PanelCountDown : public Platform::CloneableComponent<PanelCountDown, PanelBase> {
 public:
    Platform::Text* txtCount = nullptr;

    void OnCloned(const Platform::CloneMap& copies) override;

    // A hidden countdown panel "panelCountDown" filling `parent`.
    static PanelCountDown& Build(Platform::GameObject& parent);
};

}  // namespace Beatclash::UI::HomeUI

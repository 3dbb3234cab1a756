// One star of the rate panel: unlit, or lit with a small burst of sparkles.
#pragma once

#include "engine/core/Component.h"
#include "ui/home/WidgetDeclarations.h"

#include <string>
#include <vector>

namespace Beatclash::UI::HomeUI {

class ElementRate : public Platform::CloneableComponent<ElementRate> {
 public:
    Platform::Image* imgStar = nullptr;
    std::string sprStarOff = "ui/panels/star_off.svg";
    std::string sprStarOn = "ui/panels/star_on.svg";
    // Sparkle bursts; one of them plays when the star lights.
    std::vector<Platform::GameObject*> listParticleClickRate;

    ElementRate() = default;
    ElementRate(const ElementRate& other) = default;

    void Init();
    void SetActiveStar(bool isActive);
    void SetParticleClickRate();

    bool IsLit() const { return lit_; }

 private:
    bool lit_ = false;
};

}  // namespace Beatclash::UI::HomeUI

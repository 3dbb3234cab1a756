// One segment of the lucky wheel: its gift (kind, amount, weight in the draw), the "+amount"
// label ("Try again" on a segment that gives nothing) and the gift's icon, from which won
// coins or hearts fly.
#pragma once

#include "engine/core/Component.h"
#include "persistence/DataEnums.h"
#include "ui/home/WidgetDeclarations.h"

#include <string>

namespace Beatclash::UI::HomeUI {

class ElementLuckyWheel : public Platform::CloneableComponent<ElementLuckyWheel> {
 public:
    Platform::Text* txtGift = nullptr;
    Platform::Image* imgGift = nullptr;
    int id = 0;
    Data::TypeGiftLuckyWheel typeGift = Data::TypeGiftLuckyWheel::None;
    int valueGift = 0;
    float rateGift = 0.0f;
    int indexImage = 0;
    int idSkin = -1;
    std::string sprCoin = "art/icons/coin.svg";
    std::string sprHeart = "art/icons/heart.svg";
    std::string sprNone = "ui/panels/wheel_none.svg";
    static constexpr const char* NO_GIFT_TERM = "Try again";

    ElementLuckyWheel() = default;
    ElementLuckyWheel(const ElementLuckyWheel& other) = default;
    void OnCloned(const Platform::CloneMap& copies) override;

    // Label, icon by kind, and the pop-up's image index and skin reset.
    void Init();
    // Whether landing here pays something: coins or hearts, more than none of them.
    bool HasGift() const;
};

}  // namespace Beatclash::UI::HomeUI

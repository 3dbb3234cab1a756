// One day card of the daily gift: collected (check mark, shadowed frame), collectable (pulsing
// frame) or not yet; a press on the collectable card pays its gift.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TweenManager.h"
#include "persistence/DataEnums.h"
#include "ui/home/WidgetDeclarations.h"

#include <string>

namespace Beatclash::UI::HomeUI {

class PanelDailygift;

class ElementDailyGift : public Platform::CloneableComponent<ElementDailyGift> {
 public:
    enum class State { Gifted, Select, NotGift };

    int idGift = 0;
    int valueGift = 0;
    Data::TypeGift typeGift = Data::TypeGift::Coin;
    Platform::Image* imgCheck = nullptr;
    Platform::Image* imgSelect = nullptr;
    Platform::Image* imgGift = nullptr;
    Platform::Text* txtGift = nullptr;
    Platform::Text* txtDay = nullptr;
    Platform::Button* button = nullptr;
    std::string sprGiftCoin = "art/icons/coin_pile.svg";
    std::string sprGiftHeart = "art/icons/heart.svg";
    std::string sprShadowDay = "ui/panels/day_shadow.svg";
    std::string sprSelect = "ui/panels/day_select.svg";
    PanelDailygift* panel = nullptr;

    ElementDailyGift() = default;
    ElementDailyGift(const ElementDailyGift& other) = default;

    void Init();
    void InitGift();
    void OnGifted();
    void OnSelect();
    void OnNotGift();
    void OnClickButton();
    void EffectGift();

    State GetState() const { return state_; }

 private:
    void StopPulse();

    State state_ = State::NotGift;
    Platform::TweenHandle pulse_{};
};

}  // namespace Beatclash::UI::HomeUI

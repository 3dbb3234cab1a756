// One card of the skin shop: a skin locked (bought with coins, lighter when the balance
// covers its price), owned or worn; card 0 is the free-coins card paid by a rewarded video.
#pragma once

#include "engine/core/Component.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/RewardedVideo.h"
#include "ui/home/WidgetDeclarations.h"

#include <string>

namespace Beatclash::UI::HomeUI {

class PanelShopSkin;

class ElementShopSkin : public Platform::CloneableComponent<ElementShopSkin> {
 public:
    enum class State { Lock, EnoughCoin, Unlock, Select, NotSelect, FreeCoins };
    static constexpr float SHADOW_LOCKED = 1.0f;
    static constexpr float SHADOW_ENOUGH_COIN = 0.828f;

    int iDSkin = 0;
    Platform::Image* imgSkin = nullptr;
    Platform::Image* imgCheck = nullptr;
    Platform::Image* imgSelect = nullptr;
    Platform::Image* imgShadow = nullptr;
    Platform::Image* imgCoin = nullptr;
    Platform::Image* imgADS = nullptr;
    Platform::Button* btnBuySkin = nullptr;
    Platform::Button* btnSelect = nullptr;  // the card itself: wears an owned skin
    Platform::Text* txtUsing = nullptr;
    Platform::Text* txtCostSkin = nullptr;
    Platform::Text* txtValueCoin = nullptr;
    Platform::Text* txtFree = nullptr;
    Platform::SkeletonInterfaceComponent* skeletonLock = nullptr;
    std::string animUnLock = "animUnLock";
    Platform::GameObject* efectUnlock = nullptr;
    int costSkin = 0;
    PanelShopSkin* panel = nullptr;

    ElementShopSkin() = default;
    ElementShopSkin(const ElementShopSkin& other) = default;
    void OnCloned(const Platform::CloneMap& copies) override;

    void Init();
    void Unlock();
    void Select();
    void NotSelect();
    void Lock();
    void EnoughCoin();
    void OnClickBuySkin();
    void OnClickSelectSkin();
    void CallBack(bool isComplete);
    void SetIdSkin();

    State GetState() const { return state_; }

 private:
    void FreeCoinsCard();

    State state_ = State::Lock;
    bool waitingForVideo_ = false;
    AliveFlag alive_;
};

}  // namespace Beatclash::UI::HomeUI

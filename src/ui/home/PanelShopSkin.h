// The skin shop: a preview of the player's character in the worn skin, its own coin display,
// and one card per item of the skin catalogue. Buying plays the card's unlock, with the shop
// locked meanwhile, and then wears the new skin; the battle dresses the character in it.
#pragma once

#include "ui/home/HomeLinks.h"
#include "ui/home/PanelBase.h"

#include <memory>
#include <string>
#include <vector>

class StoreCoin;

namespace Beatclash::Platform {
class Button;
class GameObject;
class SkeletonInterfaceComponent;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class ElementShopSkin;

class PanelShopSkin : public Platform::CloneableComponent<PanelShopSkin, PanelBase> {
 public:
    HomeLinks links;
    std::vector<ElementShopSkin*> listElementShopSkin;
    std::shared_ptr<const Platform::GameObject> elementShopSkin;  // the card template
    Platform::GameObject* objParent = nullptr;                    // the grid: skin0, skin1, ...
    Platform::SkeletonInterfaceComponent* skeletonPlayer = nullptr;
    Platform::Button* btnBackHome = nullptr;
    StoreCoin* storeCoin = nullptr;
    bool isSelectSkin = false;
    int columns = 3;

    PanelShopSkin() = default;
    PanelShopSkin(const PanelShopSkin& other) = default;

    void Show() override;
    void Init();
    // Every card redrawn (after a change of balance or of the worn skin).
    void RefreshCards();
    void SetSkeleton(const std::string& nameSkin);
    void OffButtonBuy(bool isOn);
    void InitElementSelect(int id);
    void OnClickBackHome();
};

}  // namespace Beatclash::UI::HomeUI

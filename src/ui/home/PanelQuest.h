// The daily quests: one line per quest with its check mark, and a claim button that pays the
// day's reward once every quest is done, through an offer to double it.
#pragma once

#include "ui/home/HomeLinks.h"
#include "ui/home/PanelBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Beatclash::Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class ElementQuest;
class PopupOfferClaimX2;

class PanelQuest : public Platform::CloneableComponent<PanelQuest, PanelBase> {
 public:
    HomeLinks links;
    Platform::Text* txtValueGift = nullptr;
    Platform::Button* btnClaim = nullptr;
    std::string sprBtnGray = "ui/panels/button_gray.svg";
    std::string sprBtnBlue = "ui/panels/button_blue.svg";
    PopupOfferClaimX2* popupOfferClaimX2 = nullptr;
    std::vector<ElementQuest*> listElementQuest;
    std::shared_ptr<const Platform::GameObject> elementQuestSpawn;  // the line template
    Platform::GameObject* parent = nullptr;                         // the list: quest0, quest1, ...
    Platform::RectTransform* posSpawnCoin = nullptr;
    Platform::Image* imgCoin = nullptr;
    std::string sprCoin = "art/icons/coin_pile.svg";
    bool isClaim = false;

    PanelQuest() = default;
    PanelQuest(const PanelQuest& other) = default;

    void Start() override;
    void Show() override;
    void Init();
    void OnClickClaim();
    // Pays the plain reward with coins flying from posSpawnCoin (the offer closed).
    void EffectCoin();
    void OnOffBtnClaim(bool isOn);
    void OnClickBackHome();

 private:
    void BuildList();
    void Refresh();
};

}  // namespace Beatclash::UI::HomeUI

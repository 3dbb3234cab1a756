// Builds the hub's feature panels under the home scene's canvas, all hidden: the lucky wheel,
// the daily gift, the daily quests, the skin shop, the settings, the rate panel and the list of
// the other games. The home scene's builder calls it and hands the panels to its manager.
#pragma once

#include "ui/home/HomeLinks.h"

namespace Beatclash::Platform {
class GameObject;
}

namespace Beatclash::UI::HomeUI {

class PanelDailygift;
class PanelLuckyWheel;
class PanelMoreGames;
class PanelQuest;
class PanelRate;
class PanelSetting;
class PanelShopSkin;
class UIHomeManager;

struct HomePanels {
    PanelLuckyWheel* panelLuckyWheel = nullptr;
    PanelDailygift* panelDailygift = nullptr;
    PanelQuest* panelQuest = nullptr;
    PanelShopSkin* panelShopSkin = nullptr;
    PanelSetting* panelSetting = nullptr;
    PanelRate* panelRate = nullptr;
    PanelMoreGames* panelMoreGames = nullptr;
};

HomePanels BuildHomePanels(Platform::GameObject& canvas, const HomeLinks& links);
// The same under the home scene's canvas, linked to its manager and handed to it.
void BuildHomePanels(Platform::GameObject& canvas, UIHomeManager& manager);

// Each panel alone, as a hidden child of `parent`.
PanelLuckyWheel& BuildPanelLuckyWheel(Platform::GameObject& parent, const HomeLinks& links);
PanelDailygift& BuildPanelDailygift(Platform::GameObject& parent, const HomeLinks& links);
PanelQuest& BuildPanelQuest(Platform::GameObject& parent, const HomeLinks& links);
PanelShopSkin& BuildPanelShopSkin(Platform::GameObject& parent, const HomeLinks& links);
PanelSetting& BuildPanelSetting(Platform::GameObject& parent, const HomeLinks& links);

}  // namespace Beatclash::UI::HomeUI

// The daily quests a result can complete, on a results screen: winning any song, playing on
// normal, playing on hard, and fighting a boss in story mode. Each line shows a check when the
// quest is done today and an empty box while it is not, so a player sees what is left.
#pragma once

#include <array>

#include "base/Vec2.h"
#include "engine/core/Component.h"

namespace Beatclash::Platform {
class GameObject;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::GamePlayUI {

class ResultQuests : public Platform::CloneableComponent<ResultQuests> {
 public:
    static constexpr int FIRST_QUEST = 2;  // win any song; then normal, hard, story fight
    static constexpr int LINES = 4;

    // The line of quest FIRST_QUEST + i ("quest2" ...), each with "imgCheck".
    std::array<Platform::GameObject*, LINES> lines{};
    std::array<Platform::GameObject*, LINES> checks{};
    float lineHeight = 36.0f;

    ResultQuests() = default;
    ResultQuests(const ResultQuests& other) = default;
    void OnCloned(const Platform::CloneMap& copies) override;

    void OnEnable() override { Update(); }
    // The checks follow the quests as the results are recorded.
    void Update() override;
};

// "objQuests" under `parent`: a "Daily quests" title centred at `top`, the lines stacked under
// it, `width` wide and `lineHeight` apart.
ResultQuests& BuildResultQuests(Platform::GameObject& parent, Platform::Vec2 top, float width, float lineHeight);

}  // namespace Beatclash::UI::GamePlayUI

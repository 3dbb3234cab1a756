// The judgement counts of the battle just played on a results screen (`txtSicks`,
// `txtGoods`, `txtBads`, `txtShits`, `txtMisses`, the same totals the battle report holds),
// its accuracy (`txtAccuracy`) and the "NEW BEST" mark (`imgNewBest`, shown only when this
// battle raised the stored best score). It reads the battle each time its screen opens.
#pragma once

#include <array>

#include "base/Vec2.h"
#include "engine/core/Component.h"

namespace Beatclash::Platform {
class GameObject;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::GamePlay {
class Song;
struct PlayerStat;
}  // namespace Beatclash::GamePlay

namespace Beatclash::UI::GamePlayUI {

class ResultStats : public Platform::CloneableComponent<ResultStats> {
 public:
    // Sicks, goods, bads, shits, misses.
    std::array<Platform::Text*, 5> counts{};
    Platform::Text* txtAccuracy = nullptr;
    Platform::GameObject* imgNewBest = nullptr;
    // The battle shown; by default the one playing in this scene.
    GamePlay::Song* song = nullptr;

    void OnEnable() override;
    // Shows `stats`, and the mark when `newBest`.
    void Show(const GamePlay::PlayerStat& stats, bool newBest);
};

// The five counts in a row of `width` canvas units centred at `at` (captions over numbers),
// the accuracy under them, and the mark at `newBestAt`, under `parent` as "objResultStats".
ResultStats& BuildResultStats(Platform::GameObject& parent, Platform::Vec2 at, float width, Platform::Vec2 newBestAt);

}  // namespace Beatclash::UI::GamePlayUI

// The battle's heads-up display on the interface canvas: the health bar with both sides'
// icons, the score and miss texts, the song title frame with the difficulty, the remaining
// time, and the four lane buttons with their hold highlights. Each frame it shows what the
// battle holds; a text is set again only when its words change.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TimedTasks.h"
#include "engine/render/Sprite.h"

namespace Beatclash::Platform {
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::GamePlay {

struct BattleArt;
class Song;

class BattleHud : public Platform::CloneableComponent<BattleHud> {
 public:
    // Last in the frame, after the battle and the input scan.
    static constexpr int UPDATE_ORDER = 600;
    int UpdateOrder() const override { return UPDATE_ORDER; }

    // The health bar is 320 units wide (the icons travel 320 across it) and drawn this much larger.
    static constexpr float HEALTH_BAR_WIDTH = 320.0f;
    static constexpr float HEALTH_BAR_SCALE = 1.6f;
    // The icons' pictures are drawn at this share of their own size (before the bar's scale).
    static constexpr float ICON_SCALE = 0.55f;
    // How far from the bar's middle an icon's centre may go (bar units): with the bar's scale
    // and a pulsing icon, 165 keeps the icon inside the 720-unit-wide frame.
    static constexpr float ICON_TRAVEL_LIMIT = 165.0f;
    // A title scrolls in from this x, for four seconds per pass, after waiting one second.
    static constexpr float TITLE_SCROLL_FROM = 190.0f;
    static constexpr float TITLE_SCROLL_SECONDS = 4.0f;

    Song* song = nullptr;
    const BattleArt* art = nullptr;
    Platform::GameObject* battleCanvas = nullptr;
    Platform::GameObject* healthBar = nullptr;
    Platform::GameObject* panelInforSong = nullptr;
    Platform::Image* boyfriendHealthBar = nullptr;
    Platform::Image* enemyHealthBar = nullptr;
    Platform::Image* boyfriendHealthIcon = nullptr;
    Platform::Image* enemyHealthIcon = nullptr;
    Platform::RectTransform* boyfriendHealthIconRect = nullptr;
    Platform::RectTransform* enemyHealthIconRect = nullptr;
    Platform::Text* playerOneScoringText = nullptr;
    Platform::Text* playerOneMissText = nullptr;
    Platform::Text* songDurationText = nullptr;
    Platform::Text* txtNameSong = nullptr;
    Platform::Text* txtDifficul = nullptr;
    Platform::Text* txtPaused = nullptr;
    Platform::RectTransform* rectFrameSong = nullptr;
    Platform::RectTransform* rectTxtNameSong = nullptr;
    std::array<Platform::GameObject*, 4> holdHighlights{};
    Platform::Sprite bossNormal, bossDead;

    void LateUpdate() override;

    // The title's width in canvas units, estimated from its length (bold capitals).
    static float TitleWidth(const std::string& title, float fontSize);
    // Scrolls the title from `TITLE_SCROLL_FROM` to minus its width, over and over.
    void RunText(float delay);

 private:
    void Sync();
    void LoadInforSong();
    static void SetWords(Platform::Text* text, const std::string& words);

    bool informationShown_ = false;
    std::string bossIconPath_;
};

// Builds the display under a new canvas root of `scene` and the component that keeps it up
// to date (on its own root, so it goes on when the canvas is switched off).
BattleHud& BuildBattleHud(Platform::Scene& scene, Song& song, const BattleArt& art);

}  // namespace Beatclash::GamePlay

// The battle's pictures, loaded once when the gameplay scene is built: arrows, receptors and
// hold pieces of both sides, the rating pop-ups, the hit sparks, the health bar, the title
// frame, the hold highlights and the two sides' icons. Drawing components keep a pointer to one table and read sprites from it by
// reference, so a frame copies no picture paths.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace Beatclash::GamePlay {

// World layers of the gameplay scene: the stage (background, characters) through the main
// and death cameras, the note field (receptors, notes, pop-ups, sparks) through the gameplay
// camera.
constexpr int STAGE_LAYER = 0;
constexpr int NOTE_LAYER = 1;

struct BattleArt {
    // Arrows and receptors: 128-pixel pictures, one world unit across at the wide receptor
    // scale; at the note field's 128 pixels per unit they are drawn at their own size, which
    // the software renderer copies fastest.
    static constexpr float ARROW_PIXELS_PER_UNIT = 102.4f;
    // Hold bodies: one piece is 0.55 units tall, a little more than the distance between two
    // pieces at any tempo and speed, so a hold reads as one unbroken bar.
    static constexpr float HOLD_PIXELS_PER_UNIT = 116.0f;
    // Rating words about as wide as a lane.
    static constexpr float RATING_PIXELS_PER_UNIT = 280.0f;
    static constexpr float SPARK_PIXELS_PER_UNIT = 64.0f;
    // The backgrounds are 720x1280 pictures, ten units tall like the view.
    static constexpr float BACKGROUND_PIXELS_PER_UNIT = 128.0f;

    std::array<Platform::Sprite, 4> arrow, enemyArrow;
    std::array<Platform::Sprite, 4> receptor, receptorPressed;
    std::array<Platform::Sprite, 4> hold, holdEnd, holdClick, holdEndClick;
    Platform::Sprite enemyHold, enemyHoldEnd;
    // Sick, Good, Bad, Shit.
    std::array<Platform::Sprite, 4> rating;
    std::array<Platform::Sprite, 4> spark;  // the tap burst of each lane
    Platform::Sprite holdSpark;
    Platform::Sprite healthBar, healthBarPlayer, healthBarOpponent;
    // The song title's frame, and each lane's bar lit under its button while a hold is played.
    Platform::Sprite titleFrame;
    std::array<Platform::Sprite, 4> holdHighlight;
    // The player's portraits: normal, losing, and the happy and sad ones of the after-the-week songs.
    Platform::Sprite boyfriendPortraitNormal, boyfriendPortraitDead, boyfriendAfterWeekHappy, boyfriendAfterWeekSad;
    // The stage's backgrounds by object name: "BG_0" plain, "BG_1" to "BG_3" the random ones,
    // then "BG_" + an opponent's roster name for each opponent that has its own.
    std::vector<std::pair<std::string, Platform::Sprite>> backgrounds;

    // Loads every picture; a missing one is logged and stays empty (it draws nothing).
    static BattleArt Load();
    // A picture at a world scale; empty (logged) when it cannot be read.
    static Platform::Sprite LoadSprite(const std::string& path, float pixelsPerUnit);
};

// Keeps the scene's art table alive for as long as the scene.
class BattleArtHolder : public Platform::CloneableComponent<BattleArtHolder> {
 public:
    BattleArt art;
};

}  // namespace Beatclash::GamePlay

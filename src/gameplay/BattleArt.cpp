/*
 * Builds the table of pictures the battle draws, composing each asset path from a direction,
 * rating or opponent name. Load passes every path through LoadSprite with the pixels per unit of
 * its group, then gives the hold ends their stretch borders and collects the backgrounds under
 * their object names. A picture that fails to load becomes an empty sprite and loading goes on,
 * while an opponent's background is looked up first and left out when it is not found.
 */
#include "gameplay/BattleArt.h"

#include "engine/resources/Resources.h"
#include "persistence/DataEnums.h"

namespace Beatclash::GamePlay {

namespace {
// The position here is the lane index of every four-sprite array in the table, so a changed order
// would put pictures in the wrong lanes.
const char* const DIRECTIONS[4] = {"left", "down", "up", "right"};
}  // namespace

Platform::Sprite BattleArt::LoadSprite(const std::string& path, float pixelsPerUnit) {
    Platform::Sprite sprite = Platform::Sprite::Load(path).value_or(Platform::Sprite{});
    // Set on the empty sprite too, so a failed load still carries its group's scale.
    sprite.pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

BattleArt BattleArt::Load() {
    BattleArt art;
    const std::string notes = "art/notes/";
    for (std::size_t d = 0; d < 4; ++d) {
        const std::string dir = DIRECTIONS[d];
        // For d = 0 this reads "art/notes/arrow_left.svg". A 128-pixel arrow at 102.4 pixels per
        // unit is 1.25 world units across before its object's scale applies.
        art.arrow[d] = LoadSprite(notes + "arrow_" + dir + ".svg", ARROW_PIXELS_PER_UNIT);
        art.enemyArrow[d] = LoadSprite(notes + "arrow_" + dir + "_opponent.svg", ARROW_PIXELS_PER_UNIT);
        art.receptor[d] = LoadSprite(notes + "receptor_" + dir + ".svg", ARROW_PIXELS_PER_UNIT);
        art.receptorPressed[d] = LoadSprite(notes + "receptor_" + dir + "_pressed.svg", ARROW_PIXELS_PER_UNIT);
        art.hold[d] = LoadSprite(notes + "hold_" + dir + ".svg", HOLD_PIXELS_PER_UNIT);
        art.holdClick[d] = LoadSprite(notes + "hold_" + dir + "_pressed.svg", HOLD_PIXELS_PER_UNIT);
        art.holdEnd[d] = LoadSprite(notes + "hold_end_" + dir + ".svg", HOLD_PIXELS_PER_UNIT);
        art.holdEndClick[d] = LoadSprite(notes + "hold_end_" + dir + "_pressed.svg", HOLD_PIXELS_PER_UNIT);
        art.spark[d] = LoadSprite("art/effects/hit_" + dir + ".svg", SPARK_PIXELS_PER_UNIT);
        art.holdHighlight[d] = LoadSprite("art/hud/hold_highlight_" + dir + ".svg", 1.0f);
    }
    art.enemyHold = LoadSprite(notes + "hold_opponent.svg", HOLD_PIXELS_PER_UNIT);
    art.enemyHoldEnd = LoadSprite(notes + "hold_end_opponent.svg", HOLD_PIXELS_PER_UNIT);
    // The hold end's rounded cap keeps its shape when the end is drawn taller or shorter.
    for (auto* end : {&art.holdEnd, &art.holdEndClick}) {
        for (auto& sprite : *end) sprite.border = {0.0f, 8.0f, 0.0f, 30.0f};
    }
    // The opponent has one hold end for all lanes, outside the arrays above, so it needs the same
    // border set separately.
    art.enemyHoldEnd.border = {0.0f, 8.0f, 0.0f, 30.0f};

    const char* const ratings[4] = {"sick", "good", "bad", "shit"};
    for (std::size_t r = 0; r < 4; ++r) {
        art.rating[r] = LoadSprite(std::string("art/ratings/") + ratings[r] + ".svg", RATING_PIXELS_PER_UNIT);
    }
    art.holdSpark = LoadSprite("art/effects/hit.svg", SPARK_PIXELS_PER_UNIT);

    art.healthBar = LoadSprite("art/hud/health_bar.svg", 1.0f);
    art.healthBarPlayer = LoadSprite("art/hud/health_bar_player.svg", 1.0f);
    art.healthBarOpponent = LoadSprite("art/hud/health_bar_opponent.svg", 1.0f);
    art.titleFrame = LoadSprite("art/hud/title_frame.svg", 1.0f);
    art.boyfriendPortraitNormal = LoadSprite("art/icons/player_normal.svg", 1.0f);
    art.boyfriendPortraitDead = LoadSprite("art/icons/player_losing.svg", 1.0f);
    art.boyfriendAfterWeekHappy = LoadSprite("art/icons/player_happy.svg", 1.0f);
    art.boyfriendAfterWeekSad = LoadSprite("art/icons/player_sad.svg", 1.0f);

    const char* const kept[4] = {"plain", "random_1", "random_2", "random_3"};
    // The index makes the object name and `kept` the file: 0 gives "BG_0" from plain.svg, 3 gives
    // "BG_3" from random_3.svg.
    for (int i = 0; i < 4; ++i) {
        art.backgrounds.emplace_back(
            "BG_" + std::to_string(i),
            LoadSprite(std::string("art/backgrounds/") + kept[i] + ".svg", BACKGROUND_PIXELS_PER_UNIT));
    }
    for (std::size_t b = 0; b < Data::EnumCount<Data::NameBoss>; ++b) {
        const std::string name = "BG_" + std::string(Data::EnumNames<Data::NameBoss>::names[b]);
        const std::string path = "art/backgrounds/" + name + ".svg";
        // Checked before loading because LoadSprite returns a sprite even on failure, which would
        // add an empty background under this opponent's name.
        if (Platform::Resources::Find(path, {}))
            art.backgrounds.emplace_back(name, LoadSprite(path, BACKGROUND_PIXELS_PER_UNIT));
    }
    return art;
}

}  // namespace Beatclash::GamePlay

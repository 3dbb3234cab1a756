// Builds the battle's characters on the stage from their skeletons: an opponent (its roster
// identity and animations), the player character (the real animations and a stand-in kept
// dark) and the background character. Each is drawn on the stage layer at a sorting order.
#pragma once

#include <string>

#include "base/Vec2.h"
#include "persistence/DataEnums.h"

namespace Beatclash::Platform {
class GameObject;
}

namespace Beatclash::GamePlay {

class Boy;
class Enemy;
class GirlBackground;

// Sorting orders on the stage: the background behind everyone, the background character
// behind the singers, a second opponent in front of the first.
constexpr int BACKGROUND_SORTING_ORDER = -10;
constexpr int GIRL_SORTING_ORDER = 1;
constexpr int ENEMY_SORTING_ORDER = 2;
constexpr int BOY_SORTING_ORDER = 3;
constexpr int SECOND_ENEMY_SORTING_ORDER = 4;

Enemy& MakeOpponent(Platform::GameObject& stage, const std::string& name, const std::string& skeleton,
                    Data::NameBoss nameBoss, Platform::Vec2 position, const std::string& skin = {});
Boy& MakeBoy(Platform::GameObject& stage, const std::string& skeleton, Platform::Vec2 position);
GirlBackground& MakeGirlBackground(Platform::GameObject& stage, const std::string& skeleton, Platform::Vec2 position,
                                   float scale);

// The draw order of a character's skeleton.
void SetCharacterSortingOrder(Platform::GameObject& character, int order);

}  // namespace Beatclash::GamePlay

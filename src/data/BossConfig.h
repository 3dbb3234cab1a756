// One opponent: names, pictures, skeletons and the placements of its animation in the menus,
// the battle and the story results. Pictures and skeletons are asset paths.
#pragma once

#include "data/CatalogueReader.h"
#include "data/Vector3.h"
#include "persistence/DataEnums.h"

#include <string>

namespace Beatclash::Data {

struct BossConfig {
    bool isShow = false;  // carried, not read
    std::string sprBodyBoss;
    int idBoss = 0;
    std::string nameBossShow;
    NameBoss nameBoss = NameBoss::Boss00;
    std::string objEnemy;  // the character of the battle
    std::string sprIcon;
    std::string sprIconDie;
    std::string skeletonBoss;        // shown in menus and results
    std::string skeletonBossInGame;  // carried, not read
    Vector3 posLoadInListSongFreeMode;
    Vector3 scaleInListSongFreeMode;
    Vector3 posLoadInListSongStoryMode;
    Vector3 scaleInListSongStoryMode;
    Vector3 rotationSkeleton;
    Vector3 posLoadInGame;
    Vector3 posLoadInWinStoryMode;
    Vector3 scaleLoadInWinStoryMode;
};

void ReadBossConfig(const CatalogueReader& reader, BossConfig& boss);

}  // namespace Beatclash::Data

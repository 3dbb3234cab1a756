// One story week: its songs in playing order and the opponent of each position. The week's
// totals are sums of its songs' story-mode best scores, read while the mode is story mode.
#pragma once

#include "data/SongInfor.h"
#include "persistence/DataEnums.h"

#include <string>
#include <vector>

namespace Beatclash::Data {

struct StoryModeConfig {
    std::string SpritesprBoss;  // carried, not read
    int idWeek = 0;
    TypeSong typeSong = TypeSong::Normal;  // Normal weeks are numbered for display
    std::vector<NameBoss> listNameBoss;
    std::vector<SongInfor> listSongStoryMode;

    int totalScoreEasy() const;
    int totalScoreNormal() const;
    int totalScoreHard() const;
};

void ReadStoryModeConfig(const CatalogueReader& reader, StoryModeConfig& week);

}  // namespace Beatclash::Data

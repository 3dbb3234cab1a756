/*
 * Reads a story week and sums its songs' best scores for one difficulty. The three totals share
 * one helper and read the store for every song on each call, so they follow the current play mode
 * and a week without songs totals 0.
 */
#include "data/StoryModeConfig.h"

namespace Beatclash::Data {
namespace {

int Total(const StoryModeConfig& week, TypePlay typePlay) {
    int total = 0;
    for (const SongInfor& song : week.listSongStoryMode) total += song.Score(typePlay);
    return total;
}

}  // namespace

int StoryModeConfig::totalScoreEasy() const { return Total(*this, TypePlay::Easy); }
int StoryModeConfig::totalScoreNormal() const { return Total(*this, TypePlay::Normal); }
int StoryModeConfig::totalScoreHard() const { return Total(*this, TypePlay::Hard); }

void ReadStoryModeConfig(const CatalogueReader& reader, StoryModeConfig& week) {
    reader.Read("SpritesprBoss", week.SpritesprBoss);
    reader.Read("idWeek", week.idWeek);
    reader.ReadEnum("typeSong", week.typeSong);
    reader.ReadEnumList("listNameBoss", week.listNameBoss);
    // Reuses the plain song reader, as a week's songs carry no price or opponent of their own.
    reader.ReadList("listSongStoryMode", week.listSongStoryMode, ReadSongInfor);
}

}  // namespace Beatclash::Data

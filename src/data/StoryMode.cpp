/*
 * Answers questions about story weeks from one cached catalogue combined with progress read from
 * the store. Week and Song are the lookups by position that most accessors go through, while
 * GetNameBoss tests its own bounds. Scores and difficulties follow the play mode current at the
 * time of the call, so story mode must be set to get story records. Unlocking is read under
 * free-mode keys whatever the mode.
 */
#include "data/StoryMode.h"

#include "data/CatalogueEntry.h"
#include "data/FreeMode.h"
#include "data/SongKeys.h"
#include "persistence/CustomPlayerPrefs.h"

#include <algorithm>

namespace Beatclash::Data {
namespace {

void ReadAsset(const CatalogueReader& reader, StoryModeAsset& asset) {
    reader.ReadList("listSongConfig", asset.listSongConfig, ReadStoryModeConfig);
    // Week ids serve as list positions elsewhere in this class, so they are checked as soon as the
    // list is read.
    RequireIdsMatchPositions(reader, "listSongConfig", asset.listSongConfig, "idWeek", &StoryModeConfig::idWeek);
    reader.Read("isUnlockSong", asset.isUnlockSong);
}

ResourceAsset<StoryModeAsset>& TheAsset() {
    // A local static is built on first use, so no other static object's start-up order matters.
    static ResourceAsset<StoryModeAsset> asset(std::string(StoryMode::RESOURCE_PATH), ReadAsset);
    return asset;
}

}  // namespace

// The reference points into the cached asset, so it must not be kept across Unload.
const StoryModeAsset& StoryMode::Asset() { return TheAsset().Value(); }
void StoryMode::Unload() { TheAsset().Unload(); }

const StoryModeConfig& StoryMode::Week(int idWeek) { return EntryAt(Asset().listSongConfig, idWeek, "Story weeks"); }
const SongInfor& StoryMode::Song(int idWeek, int idSong) {
    return EntryAt(Week(idWeek).listSongStoryMode, idSong, "Story week", idWeek);
}

int StoryMode::Count() { return static_cast<int>(Asset().listSongConfig.size()); }

std::vector<StoryModeConfig> StoryMode::GetListSongConfig() { return Asset().listSongConfig; }

// Filters instead of indexing, so an unknown id gives an empty list.
std::vector<StoryModeConfig> StoryMode::GetListSongConfig(int idWeek) {
    std::vector<StoryModeConfig> weeks;
    for (const StoryModeConfig& week : Asset().listSongConfig) {
        if (week.idWeek == idWeek) weeks.push_back(week);
    }
    return weeks;
}

std::vector<StoryModeConfig> StoryMode::GetListSongConfig(TypeSong typeSong) {
    std::vector<StoryModeConfig> weeks;
    for (const StoryModeConfig& week : Asset().listSongConfig) {
        if (week.typeSong == typeSong) weeks.push_back(week);
    }
    return weeks;
}

std::string StoryMode::GetNameSongByID(int idWeek, int idSong) { return Song(idWeek, idSong).nameSong; }

NameBoss StoryMode::GetNameBoss(int idWeek, int idSong) {
    const auto& weeks = Asset().listSongConfig;
    // Both indexes are tested before use because the opponent list is read separately from the
    // songs and may be shorter: with three songs and two opponents, position 2 gives Boss00.
    if (idWeek < 0 || idWeek >= static_cast<int>(weeks.size())) return NameBoss::Boss00;
    const auto& bosses = weeks[static_cast<std::size_t>(idWeek)].listNameBoss;
    if (idSong < 0 || idSong >= static_cast<int>(bosses.size())) return NameBoss::Boss00;
    return bosses[static_cast<std::size_t>(idSong)];
}

TypeSong StoryMode::GetTypeSong(int idWeek) { return Week(idWeek).typeSong; }

TypePlay StoryMode::GetTypePlay(int idWeek, int idSong) { return Song(idWeek, idSong).typePlay(); }
void StoryMode::SetTypePlay(int idWeek, int idSong, TypePlay type) { Song(idWeek, idSong).typePlay(type); }

int StoryMode::GetScoreSong(int idWeek, int idSong, TypePlay typePlay) { return Song(idWeek, idSong).Score(typePlay); }

// Any value but Hard or Normal gives the easy total, as SongInfor::Score does for a single song.
int StoryMode::GetTotalScoreSong(int idWeek, TypePlay typePlay) {
    const StoryModeConfig& week = Week(idWeek);
    if (typePlay == TypePlay::Hard) return week.totalScoreHard();
    if (typePlay == TypePlay::Normal) return week.totalScoreNormal();
    return week.totalScoreEasy();
}

// Compares whole-week totals and does not mix difficulties: totals of 300, 450 and 200 give 450,
// even if one song scored higher on Hard than on Normal.
int StoryMode::GetMaxScore(int idWeek) {
    const StoryModeConfig& week = Week(idWeek);
    return std::max({week.totalScoreEasy(), week.totalScoreNormal(), week.totalScoreHard()});
}

void StoryMode::SetScoreSong(std::string_view nameSong, int Score, TypePlay typePlay) {
    // A value without a name would give a key that no score is read from, so it stops before the
    // store.
    if (EnumName(typePlay).empty()) return;
    StoreKey key;
    SongKeys::Score(key, nameSong, typePlay);
    CustomPlayerPrefs::SetInt(key, Score);
}

bool StoryMode::CheckUnlock(int idWeek) {
    for (const SongInfor& song : Week(idWeek).listSongStoryMode) {
        StoreKey key;
        SongKeys::Unlock(key, song.nameSong, NameMode::FreeMode);
        // The first locked song settles the answer. A missing key counts as 0, so a song never
        // unlocked keeps its week closed.
        if (CustomPlayerPrefs::GetInt(key, 0) == 0) return false;
    }
    return true;
}

bool StoryMode::CheckUnlockSong(std::string_view nameSong) { return IsSongUnlockKeySet(nameSong); }

int StoryMode::GetIDWeekByIndex(int index) { return Week(index).idWeek; }

int StoryMode::GetIDWeekByNameSong(std::string_view nameSong) {
    for (const StoryModeConfig& week : Asset().listSongConfig) {
        for (const SongInfor& song : week.listSongStoryMode) {
            // Only the catalogue's name is lowered, so the argument must already be lower case:
            // "Tutorial" would match nothing.
            if (SongKeys::ToLower(song.nameSong) == nameSong) return week.idWeek;
        }
    }
    return 0;
}

// Counts only Normal weeks: if weeks 0 and 2 are Normal and week 1 is not, idWeek 2 gives position
// 1. The result 0 can also mean the first Normal week, so it does not prove the id was found.
int StoryMode::GetIndexWeek(int idWeek) {
    int position = 0;
    for (const StoryModeConfig& week : Asset().listSongConfig) {
        if (week.typeSong != TypeSong::Normal) continue;
        if (week.idWeek == idWeek) return position;
        ++position;
    }
    return 0;
}

std::vector<std::vector<std::string>> StoryMode::WeekSongNames() {
    std::vector<std::vector<std::string>> names;
    for (const StoryModeConfig& week : Asset().listSongConfig) {
        // The new inner list is added before its songs, so a week without songs still holds its
        // place.
        auto& songs = names.emplace_back();
        for (const SongInfor& song : week.listSongStoryMode) songs.push_back(song.nameSong);
    }
    return names;
}

}  // namespace Beatclash::Data

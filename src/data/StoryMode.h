// The story weeks, loaded from "SourceData/Song/StoryMode" on first use, with the rules for
// opening weeks and keeping their best scores. A week opens once every one of its songs is
// unlocked in free mode; best scores and difficulties are kept under story-mode keys, apart
// from the same song's free-mode records.
#pragma once

#include "data/ResourceAsset.h"
#include "data/StoryModeConfig.h"
#include "persistence/DataEnums.h"

#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Data {

struct StoryModeAsset {
    std::vector<StoryModeConfig> listSongConfig;
    bool isUnlockSong = false;  // carried, not read
};

class StoryMode {
 public:
    static constexpr std::string_view RESOURCE_PATH = "SourceData/Song/StoryMode";

    StoryMode() = delete;

    static int Count();
    // A fresh copy of the weeks on every call.
    static std::vector<StoryModeConfig> GetListSongConfig();
    // The weeks whose idWeek is `idWeek`.
    static std::vector<StoryModeConfig> GetListSongConfig(int idWeek);
    static std::vector<StoryModeConfig> GetListSongConfig(TypeSong typeSong);

    // The song's name as the catalogue spells it.
    static std::string GetNameSongByID(int idWeek, int idSong);
    // The opponent of a song position; Boss00 outside the week or its opponent list.
    static NameBoss GetNameBoss(int idWeek, int idSong);
    static TypeSong GetTypeSong(int idWeek);

    static TypePlay GetTypePlay(int idWeek, int idSong);
    static void SetTypePlay(int idWeek, int idSong, TypePlay type);

    static int GetScoreSong(int idWeek, int idSong, TypePlay typePlay);
    static int GetTotalScoreSong(int idWeek, TypePlay typePlay);
    // The best of the week's three totals.
    static int GetMaxScore(int idWeek);
    // Writes without comparing under the lower-case name and the current mode; another
    // difficulty value writes nothing.
    static void SetScoreSong(std::string_view nameSong, int Score, TypePlay typePlay);

    // Every song of the week is unlocked in free mode (a week without songs is open).
    static bool CheckUnlock(int idWeek);
    static bool CheckUnlockSong(std::string_view nameSong);

    static int GetIDWeekByIndex(int index);
    // idWeek of the first week with a song whose lower-case name is `nameSong`; 0 when none.
    static int GetIDWeekByNameSong(std::string_view nameSong);
    // The week's position among the Normal weeks (0 when it is not one of them).
    static int GetIndexWeek(int idWeek);

    // The song names of every week, in order (for the registry's week-sort list).
    static std::vector<std::vector<std::string>> WeekSongNames();

    static const StoryModeAsset& Asset();
    static void Unload();

 private:
    static const StoryModeConfig& Week(int idWeek);
    static const SongInfor& Song(int idWeek, int idSong);
};

}  // namespace Beatclash::Data

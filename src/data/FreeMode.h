// The free-mode catalogue (tabs of songs with an opponent and a price), loaded from
// "SourceData/Song/FreeMode" on first use, with the rules for unlocking songs and keeping
// each song's difficulty, best scores and best rating ratio. A song is unlocked under one
// key, name + "_FreeMode_IsUnLock", which also opens the story weeks.
#pragma once

#include "data/FreeModeConfig.h"
#include "data/ResourceAsset.h"
#include "persistence/DataEnums.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Data {

struct FreeModeAsset {
    std::vector<FreeModeConfig> listSongConfig;         // every song once, only counted
    std::vector<FreeModeGenerality> songConfigGeneral;  // the tabs in display order
    std::vector<std::string> listRatingSong;            // S, A, B, C, D, F
    std::vector<std::string> listSongOpenBegin{"tutorial"};
    std::map<std::string, std::map<std::string, std::string>> data;  // carried, not read
    int costSong = 0;                                                // carried, not read
};

class FreeMode {
 public:
    static constexpr std::string_view RESOURCE_PATH = "SourceData/Song/FreeMode";

    FreeMode() = delete;

    static const std::vector<FreeModeGenerality>& GetListSongGeneral();
    static int CountSongGeneral();
    static std::string GetNameTab(int idTab);

    static const std::vector<FreeModeConfig>& GetListSongConfig();
    static int Count();
    static int GetCount();

    static const std::vector<std::string>& GetListStringSongOpenBegin();

    // A song open from the start is unlocked here the first time it is looked at.
    static bool CheckSongUnlock(std::string_view nameSong);
    static void UnlockSong(int idTab, int idSong);

    static int GetCostSong(int idTab, int idSong);
    static NameBoss GetNameBoss(int idTab, int idSong);
    static TypeSong GetTypeSong(int idTab, int idSong);
    static bool CheckIsMod(int idTab, int idSong);

    // Position in the tab of the first song with this name in any letter case; 0 when none.
    static int GetIdSongByNameSong(int idTab, std::string_view nameSong);

    static TypePlay GetTypePlay(int idTab, int idSong);
    static void SetTypePlay(int idTab, int idSong, TypePlay type);

    // The hard or normal best score, the easy one for any other value.
    static int GetScoreSong(int idTab, int idSong, TypePlay typePlay);
    static int GetMaxScore(int idTab, int idSong);
    // Writes without comparing (callers write only a higher score); another difficulty value
    // writes nothing.
    static void SetScoreSong(std::string_view nameSong, int value, TypePlay typePlay);

    static float GetRatioRating(int idTab, int idSong);
    static void SetRatioRating(int idTab, int idSong, float value);

    static std::string GetSprRating(float ratio);

    static const FreeModeAsset& Asset();
    static void Unload();

    // The song of a tab (a default record, logged, for a position outside the catalogue).
    static const FreeModeConfig& Entry(int idTab, int idSong);
};

// Whether the song is unlocked: its free-mode unlock key holds exactly 1.
bool IsSongUnlockKeySet(std::string_view nameSong);

}  // namespace Beatclash::Data

// The song catalogue: every playable song with its charts, audio, delays and note-thinning
// settings, and the six grade pictures. Loaded from "SourceData/Song/DataSongs" on first use.
// A song's id is its index in the list.
#pragma once

#include "data/ResourceAsset.h"
#include "data/SongConfig.h"
#include "persistence/DataEnums.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Data {

struct DataSongAsset {
    std::vector<SongConfig> listSongConfig;
    std::vector<std::string> listRatingSong;  // S, A, B, C, D, F
};

class DataSong {
 public:
    static constexpr std::string_view RESOURCE_PATH = "SourceData/Song/DataSongs";

    DataSong() = delete;

    static int Count();
    static const std::vector<SongConfig>& GetListSongConfig();

    static std::string GetNameSongByID(int id);
    // The song's audio path.
    static std::string GetSongByID(int idSong);
    static TypeSong GetTypeSong(int idSong);

    // The chart path of the difficulty; empty for none (and for any other difficulty value).
    static std::string GetJsonFilePath(int idSong, TypePlay typePlay);
    // The chart text of the difficulty; null when the song has no chart there or the file is
    // missing (logged, naming the file).
    static std::shared_ptr<const std::string> GetJsonFile(int idSong, TypePlay typePlay);

    // Index of the first song named exactly `nameSong` (case-sensitive); 0 when none is.
    static int GetIdByNameSong(std::string_view nameSong);

    // The hard or normal value for those difficulties, the easy one for any other.
    static float GetTimeDelayNote(int idSong, TypePlay typePlay);
    static float GetTimeDelayMusic(int idSong, TypePlay typePlay);

    static bool GetIsCutNote(int idSong);
    static bool GetIsCutNoteHorizon(int idSong);
    static int GetOffsetCutNot(int idSong, TypePlay typePlay);
    static float GetOffsetCutNotHorizon(int idSong, TypePlay typePlay);

    // The grade picture of a rating ratio.
    static std::string GetSprRating(float ratio);

    // The whole asset (loads it); Unload forgets it so the next use reads the file again.
    static const DataSongAsset& Asset();
    static void Unload();

 private:
    // The entry, or a default record (logged) for an id outside the list.
    static const SongConfig& Entry(int idSong);
};

}  // namespace Beatclash::Data

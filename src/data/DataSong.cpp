/*
 * Answers questions about songs from one lazily loaded asset: each getter goes through Asset, so
 * whichever is called first triggers the load. ReadAsset fills the list from the catalogue and
 * then adds the player's own songs, so both kinds share one index range. Getters that take an id
 * look it up through Entry, which replaces a bad id with a default record.
 */
#include "data/DataSong.h"

#include "data/CatalogueEntry.h"
#include "data/GradePictures.h"
#include "data/UserSongs.h"
#include "engine/resources/Resources.h"

namespace Beatclash::Data {
namespace {

void ReadAsset(const CatalogueReader& reader, DataSongAsset& asset) {
    reader.ReadList("listSongConfig", asset.listSongConfig, ReadSongConfig);
    // Checked before the player's songs are added, so only the catalogue's own entries must have
    // an idSong equal to their position.
    RequireIdsMatchPositions(reader, "listSongConfig", asset.listSongConfig, "idSong", &SongConfig::idSong);
    ReadGradePictures(reader, "listRatingSong", asset.listRatingSong);
    UserSongs::AppendTo(asset.listSongConfig);  // the player's own songs follow the game's
}

ResourceAsset<DataSongAsset>& TheAsset() {
    // Built on the first call rather than at program start, so it does not depend on the
    // initialisation order of other files.
    static ResourceAsset<DataSongAsset> asset(std::string(DataSong::RESOURCE_PATH), ReadAsset);
    return asset;
}

}  // namespace

const DataSongAsset& DataSong::Asset() { return TheAsset().Value(); }
// Destroys the cached lists, so references obtained earlier from Asset or GetListSongConfig
// dangle. The next read runs ReadAsset again, player's songs included.
void DataSong::Unload() { TheAsset().Unload(); }

const SongConfig& DataSong::Entry(int idSong) { return EntryAt(Asset().listSongConfig, idSong, "Song catalogue"); }

int DataSong::Count() { return static_cast<int>(Asset().listSongConfig.size()); }
const std::vector<SongConfig>& DataSong::GetListSongConfig() { return Asset().listSongConfig; }

std::string DataSong::GetNameSongByID(int id) { return Entry(id).nameSong; }
std::string DataSong::GetSongByID(int idSong) { return Entry(idSong).song; }
TypeSong DataSong::GetTypeSong(int idSong) { return Entry(idSong).typeSong; }

std::string DataSong::GetJsonFilePath(int idSong, TypePlay typePlay) {
    const SongConfig& song = Entry(idSong);
    switch (typePlay) {
        case TypePlay::Easy:
            return song.jsonEasy;
        case TypePlay::Normal:
            return song.jsonNormal;
        case TypePlay::Hard:
            return song.jsonHard;
    }
    return {};
}

std::shared_ptr<const std::string> DataSong::GetJsonFile(int idSong, TypePlay typePlay) {
    const std::string path = GetJsonFilePath(idSong, typePlay);
    if (path.empty()) return nullptr;
    return Platform::Resources::LoadText(path);
}

// A result of 0 can mean either a match at the front or no match. With the same name at 2 and 9
// the result is 2, so a catalogue song wins over a player's song.
int DataSong::GetIdByNameSong(std::string_view nameSong) {
    const auto& list = Asset().listSongConfig;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].nameSong == nameSong) return static_cast<int>(i);
    }
    return 0;
}

float DataSong::GetTimeDelayNote(int idSong, TypePlay typePlay) {
    const SongConfig& song = Entry(idSong);
    // An unknown difficulty falls through to the easy delay, whereas GetJsonFilePath gives it no
    // chart.
    if (typePlay == TypePlay::Hard) return song.timeDelayNoteHard;
    if (typePlay == TypePlay::Normal) return song.timeDelayNoteNormal;
    return song.timeDelayNoteEazy;
}

float DataSong::GetTimeDelayMusic(int idSong, TypePlay typePlay) {
    const SongConfig& song = Entry(idSong);
    if (typePlay == TypePlay::Hard) return song.timeDelayMusicHard;
    if (typePlay == TypePlay::Normal) return song.timeDelayMusicNormal;
    return song.timeDelayMusicEazy;
}

bool DataSong::GetIsCutNote(int idSong) { return Entry(idSong).isCutNote; }
bool DataSong::GetIsCutNoteHorizon(int idSong) { return Entry(idSong).isCutNoteHorizon; }

int DataSong::GetOffsetCutNot(int idSong, TypePlay typePlay) {
    const SongConfig& song = Entry(idSong);
    if (typePlay == TypePlay::Hard) return song.offsetCutNoteHard;
    if (typePlay == TypePlay::Normal) return song.offsetCutNoteNormal;
    return song.offsetCutNoteEasy;
}

// Reads a separate set of fields from the offsetCutNote ones behind GetOffsetCutNot.
float DataSong::GetOffsetCutNotHorizon(int idSong, TypePlay typePlay) {
    const SongConfig& song = Entry(idSong);
    if (typePlay == TypePlay::Hard) return song.offsetHard;
    if (typePlay == TypePlay::Normal) return song.offsetNormal;
    return song.offsetEasy;
}

// A ratio of 70 is grade A, the second path in the list.
std::string DataSong::GetSprRating(float ratio) { return GradePicture(Asset().listRatingSong, ratio); }

}  // namespace Beatclash::Data

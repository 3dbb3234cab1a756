/*
 * Loads the free-mode tabs and answers for a song by its tab and its position in that tab. Entry
 * resolves the pair, and the getters for price, opponent, difficulty, score and rating build on
 * it. Unlock state and scores are saved in CustomPlayerPrefs under keys made by SongKeys from the
 * song's name, so those writes do not change the loaded asset. CheckSongUnlock also writes: it is
 * what turns the list of songs open from the start into saved unlocks.
 */
#include "data/FreeMode.h"

#include "data/CatalogueEntry.h"
#include "data/GradePictures.h"
#include "data/SongKeys.h"
#include "data/UserSongs.h"
#include "persistence/CustomPlayerPrefs.h"

#include <algorithm>

namespace Beatclash::Data {
namespace {

void ReadAsset(const CatalogueReader& reader, FreeModeAsset& asset) {
    reader.ReadList("listSongConfig", asset.listSongConfig, ReadFreeModeConfig);
    reader.ReadList("songConfigGeneral", asset.songConfigGeneral, ReadFreeModeGenerality);
    ReadGradePictures(reader, "listRatingSong", asset.listRatingSong);
    reader.Read("listSongOpenBegin", asset.listSongOpenBegin);
    for (std::size_t i = 0; i < asset.listSongOpenBegin.size(); ++i) {
        const std::string& name = asset.listSongOpenBegin[i];
        // CheckSongUnlock lowers the name it is asked about and then compares exactly, so an entry
        // such as "Song A" could never match. The index in the message points to the entry at
        // fault.
        if (SongKeys::ToLower(name) != name) {
            reader.Fail("listSongOpenBegin[" + std::to_string(i) + "]",
                        "\"" + name + "\" must be written in lower case");
        }
    }
    reader.Read("data", asset.data);
    reader.Read("costSong", asset.costSong);
    UserSongs::AppendTo(asset);  // the tab of the player's own songs comes last
}

ResourceAsset<FreeModeAsset>& TheAsset() {
    static ResourceAsset<FreeModeAsset> asset(std::string(FreeMode::RESOURCE_PATH), ReadAsset);
    return asset;
}

}  // namespace

// Reads just the saved key and does not look at listSongOpenBegin. A song open from the start
// therefore counts as locked here until CheckSongUnlock has run for it or its key was set another
// way. A key that was never stored reads as 0, which means locked.
bool IsSongUnlockKeySet(std::string_view nameSong) {
    StoreKey key;
    SongKeys::Unlock(key, nameSong, NameMode::FreeMode);
    return CustomPlayerPrefs::GetInt(key, 0) == 1;
}

const FreeModeAsset& FreeMode::Asset() { return TheAsset().Value(); }
void FreeMode::Unload() { TheAsset().Unload(); }

// `idSong` is a position inside the tab's listModeContain, not in the flat listSongConfig that
// Count and GetListSongConfig use. The tab has to be resolved first, because the same `idSong`
// means a different entry in each tab.
const FreeModeConfig& FreeMode::Entry(int idTab, int idSong) {
    const FreeModeGenerality& tab = EntryAt(Asset().songConfigGeneral, idTab, "Free-mode tabs");
    return EntryAt(tab.listModeContain, idSong, "Free-mode tab", idTab);
}

const std::vector<FreeModeGenerality>& FreeMode::GetListSongGeneral() { return Asset().songConfigGeneral; }
int FreeMode::CountSongGeneral() { return static_cast<int>(Asset().songConfigGeneral.size()); }
std::string FreeMode::GetNameTab(int idTab) {
    return EntryAt(Asset().songConfigGeneral, idTab, "Free-mode tabs").nameTab;
}

const std::vector<FreeModeConfig>& FreeMode::GetListSongConfig() { return Asset().listSongConfig; }
int FreeMode::Count() { return static_cast<int>(Asset().listSongConfig.size()); }
int FreeMode::GetCount() { return Count(); }

const std::vector<std::string>& FreeMode::GetListStringSongOpenBegin() { return Asset().listSongOpenBegin; }

bool FreeMode::CheckSongUnlock(std::string_view nameSong) {
    const std::string lower = SongKeys::ToLower(nameSong);
    const auto& openBegin = Asset().listSongOpenBegin;
    // A song open from the start gets its key set to 1 before the check below reads it. The write
    // is repeated on each call and does no harm, and the unlock stays saved even if a later
    // catalogue drops the song from the list.
    if (std::find(openBegin.begin(), openBegin.end(), lower) != openBegin.end()) {
        StoreKey key;
        SongKeys::Unlock(key, lower, NameMode::FreeMode);
        CustomPlayerPrefs::SetInt(key, 1);
    }
    return IsSongUnlockKeySet(lower);
}

// Always the free-mode key: that is the one every check reads, so a purchase made while the
// stored mode says otherwise is not lost.
void FreeMode::UnlockSong(int idTab, int idSong) {
    StoreKey key;
    SongKeys::Unlock(key, Entry(idTab, idSong).nameSong, NameMode::FreeMode);
    CustomPlayerPrefs::SetInt(key, 1);
}

// The price is the entry's own costSong; the asset has a field of the same name, which is not used
// here.
int FreeMode::GetCostSong(int idTab, int idSong) { return Entry(idTab, idSong).costSong; }
NameBoss FreeMode::GetNameBoss(int idTab, int idSong) { return Entry(idTab, idSong).nameBoss; }
TypeSong FreeMode::GetTypeSong(int idTab, int idSong) { return Entry(idTab, idSong).typeSong; }
bool FreeMode::CheckIsMod(int idTab, int idSong) { return GetTypeSong(idTab, idSong) == TypeSong::Mod; }

int FreeMode::GetIdSongByNameSong(int idTab, std::string_view nameSong) {
    // Both sides are lowered, so case does not matter, unlike in DataSong::GetIdByNameSong. The
    // search stays within one tab, and 0 stands for both the first song and no match.
    const std::string wanted = SongKeys::ToLower(nameSong);
    const auto& list = EntryAt(Asset().songConfigGeneral, idTab, "Free-mode tabs").listModeContain;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (SongKeys::ToLower(list[i].nameSong) == wanted) return static_cast<int>(i);
    }
    return 0;
}

TypePlay FreeMode::GetTypePlay(int idTab, int idSong) { return Entry(idTab, idSong).typePlay(); }
void FreeMode::SetTypePlay(int idTab, int idSong, TypePlay type) { Entry(idTab, idSong).typePlay(type); }

int FreeMode::GetScoreSong(int idTab, int idSong, TypePlay typePlay) { return Entry(idTab, idSong).Score(typePlay); }

int FreeMode::GetMaxScore(int idTab, int idSong) {
    const FreeModeConfig& song = Entry(idTab, idSong);
    // The best score over the three difficulties: 1200, 3400 and 900 give 3400.
    return std::max({song.ScoreEasy(), song.ScoreNormal(), song.ScoreHard()});
}

void FreeMode::SetScoreSong(std::string_view nameSong, int value, TypePlay typePlay) {
    // A difficulty without a name is dropped before a key is built, so nothing is stored for it.
    if (EnumName(typePlay).empty()) return;
    StoreKey key;
    SongKeys::Score(key, nameSong, typePlay);
    // Overwrites the saved score without comparing, so a caller that wants to keep the best one
    // has to check first. The key takes the name and difficulty but no tab, so a song listed in
    // two tabs is written to one place.
    CustomPlayerPrefs::SetInt(key, value);
}

float FreeMode::GetRatioRating(int idTab, int idSong) { return Entry(idTab, idSong).ratioRatingSong(); }
void FreeMode::SetRatioRating(int idTab, int idSong, float value) { Entry(idTab, idSong).ratioRatingSong(value); }

std::string FreeMode::GetSprRating(float ratio) { return GradePicture(Asset().listRatingSong, ratio); }

}  // namespace Beatclash::Data

/*
 * Fills free-mode songs and tabs from the catalogue and keeps a best rating ratio per song in the
 * store. Both ratio accessors build their key from the song's saved difficulty, so changing that
 * difficulty also changes which ratio they read and write.
 */
#include "data/FreeModeConfig.h"

#include "data/CatalogueEntry.h"
#include "data/SongKeys.h"
#include "persistence/CustomPlayerPrefs.h"

#include <algorithm>

namespace Beatclash::Data {

float FreeModeConfig::ratioRatingSong() const {
    StoreKey key;
    SongKeys::RatioRating(key, nameSong, typePlay());
    return CustomPlayerPrefs::GetFloat(key, 0.0f);
}

// Caps from above only: 130 is stored as 100, while -1 is stored as it is. Nothing is compared
// with the old ratio, so a lower value replaces a higher one.
void FreeModeConfig::ratioRatingSong(float value) const {
    StoreKey key;
    SongKeys::RatioRating(key, nameSong, typePlay());
    CustomPlayerPrefs::SetFloat(key, std::min(value, MAX_RATIO_RATING));
}

void ReadFreeModeConfig(const CatalogueReader& reader, FreeModeConfig& song) {
    ReadSongInfor(reader, song);
    reader.ReadEnum("nameBoss", song.nameBoss);
    reader.ReadEnum("typeMod", song.typeMod);
    reader.ReadEnum("typeUnlockSong", song.typeUnlockSong);
    reader.Read("costSong", song.costSong);
}

bool FreeModeGenerality::IsHotTab() const { return SongKeys::ToLower(nameTab) == "hot"; }

void ReadFreeModeGenerality(const CatalogueReader& reader, FreeModeGenerality& tab) {
    reader.Read("nameTab", tab.nameTab);
    reader.ReadList("listModeContain", tab.listModeContain, ReadFreeModeConfig);
    // Must follow ReadList, since it examines the idSong values just read.
    RequireIdsMatchPositions(reader, "listModeContain", tab.listModeContain, "idSong", &FreeModeConfig::idSong);
}

}  // namespace Beatclash::Data

// A song of a free-mode tab: its record, opponent and coin price, and its best rating ratio
// per difficulty, kept in the store.
#pragma once

#include "data/SongInfor.h"

namespace Beatclash::Data {

struct FreeModeConfig : SongInfor {
    NameBoss nameBoss = NameBoss::Boss00;
    TypeMod typeMod = TypeMod::Normal;                     // carried, not read
    TypeUnlockSong typeUnlockSong = TypeUnlockSong::Coin;  // carried, not read
    int costSong = 0;                                      // coins; 0 cannot be bought

    static constexpr float MAX_RATIO_RATING = 100.0f;

    // The best rating ratio (per cent) of the song's stored difficulty in the current mode.
    float ratioRatingSong() const;
    // Stores at most 100.
    void ratioRatingSong(float value) const;
};

void ReadFreeModeConfig(const CatalogueReader& reader, FreeModeConfig& song);

// One tab of the song list.
struct FreeModeGenerality {
    std::string nameTab;
    std::vector<FreeModeConfig> listModeContain;

    // A tab named "hot" in any letter case: its list is shuffled when shown.
    bool IsHotTab() const;
};

void ReadFreeModeGenerality(const CatalogueReader& reader, FreeModeGenerality& tab);

}  // namespace Beatclash::Data

// The store keys of a song's progress, built from its name (always in lower case) and the
// current play mode's name.
#pragma once

#include "persistence/DataEnums.h"
#include "persistence/StoreKey.h"

#include <string>
#include <string_view>

namespace Beatclash::Data::SongKeys {

// name + "_" + mode + "_Difficul"; a song without a name uses "tutorial".
void Difficulty(StoreKey& key, std::string_view nameSong);
// name + "_Easy_" / "_Normal_" / "_Hard_" + mode + "_Score".
void Score(StoreKey& key, std::string_view nameSong, TypePlay typePlay);
// name + "_" + mode + "_IsUnLock" with the mode given.
void Unlock(StoreKey& key, std::string_view nameSong, NameMode mode);
// "RatioRatingSong" + name + mode + difficulty name, no separators.
void RatioRating(StoreKey& key, std::string_view nameSong, TypePlay typePlay);

// ASCII lower case, as the keys use it.
std::string ToLower(std::string_view text);

}  // namespace Beatclash::Data::SongKeys

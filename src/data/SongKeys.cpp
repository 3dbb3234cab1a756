/*
 * Builds the store keys of a song's progress by appending parts to the caller's key. Saved
 * progress is found by these exact texts, so changing a part or its order orphans existing
 * records.
 */
#include "data/SongKeys.h"

namespace Beatclash::Data::SongKeys {

void Difficulty(StoreKey& key, std::string_view nameSong) {
    key.AddLower(nameSong.empty() ? std::string_view("tutorial") : nameSong).Add("_").AddMode().Add("_Difficul");
}

void Score(StoreKey& key, std::string_view nameSong, TypePlay typePlay) {
    // "Tutorial" on Hard gives "tutorial_Hard_", the mode's name, then "_Score".
    key.AddLower(nameSong).Add("_").Add(EnumName(typePlay)).Add("_").AddMode().Add("_Score");
}

void Unlock(StoreKey& key, std::string_view nameSong, NameMode mode) {
    key.AddLower(nameSong).Add("_").Add(EnumName(mode)).Add("_IsUnLock");
}

void RatioRating(StoreKey& key, std::string_view nameSong, TypePlay typePlay) {
    key.Add("RatioRatingSong").AddLower(nameSong).AddMode().Add(EnumName(typePlay));
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Other bytes, such as those of accented UTF-8 letters, stay unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace Beatclash::Data::SongKeys

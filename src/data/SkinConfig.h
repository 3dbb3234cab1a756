// One skin-shop item: a skin of the player's character, or the coin item (item 0) that a
// rewarded video pays out. Pictures are asset paths.
#pragma once

#include "data/CatalogueReader.h"
#include "persistence/DataEnums.h"

#include <string>

namespace Beatclash::Data {

struct SkinConfig {
    // The skin a new player wears, owned from the start.
    static constexpr int DEFAULT_SKIN = 1;

    TypeElement typeElement = TypeElement::Skin;
    std::string sprSkin;
    int idSkin = 0;
    std::string nameSkin;  // also the skin's name in the character's skeleton
    TypeGetSkin typeGetSkin = TypeGetSkin::Coin;
    int costSkin = 0;
    std::string iconSkin;
    std::string sprCoin;
    std::string nameCoin = "Coin";
    int valueCoin = 0;

    // Items 0 (the coin item) and 1 (the skin every player starts in) are always unlocked; any
    // other reads its unlock key, nameSkin + "_" + suffix + "_IsUnLock".
    bool isUnlock() const;
    void isUnlock(bool value) const;
};

void ReadSkinConfig(const CatalogueReader& reader, SkinConfig& skin);

}  // namespace Beatclash::Data

// The skin shop's items, loaded from "SourceData/DataGame/DataSkins" on first use. An item's
// id is its index; item 0 is the coin item, items from 1 on are skins.
#pragma once

#include "data/ResourceAsset.h"
#include "data/SkinConfig.h"

#include <string>
#include <vector>

namespace Beatclash::Data {

struct DataSkinAsset {
    std::vector<SkinConfig> listSkinConfig;
};

class DataSkin {
 public:
    static constexpr std::string_view RESOURCE_PATH = "SourceData/DataGame/DataSkins";
    // What GetCostSongMin reports when no locked coin skin is left.
    static constexpr int NO_COST = 9999999;

    DataSkin() = delete;

    static int Count();
    static const std::vector<SkinConfig>& GetListSkinConfig();
    // New lists of the matching items, in catalogue order.
    static std::vector<SkinConfig> GetListSkinConfig(TypeGetSkin typeGetSkin);
    static std::vector<SkinConfig> GetListSkinConfig(bool isUnlock);
    static std::vector<SkinConfig> GetListSkinConfig(bool isUnlock, TypeGetSkin typeGetSkin);

    static bool CheckUnlockSkin(int idSkin);
    static void SetUnlock(int idSkin, bool isUnlock);

    static int GetCostSkin(int idSkin);
    static std::string GetNameSkin(int idSkin);
    static int GetValueCoin(int id);
    // The coin item's picture for the coin item, the skin's picture otherwise.
    static std::string GetSpriteDemo(int idSkin);

    // The worn skin: the stored `IdSkinUsing` when it names a skin of the catalogue, otherwise
    // skin 1 (the coin item 0 and an index past the list are not skins to wear).
    static int GetIdSkinUsing();

    // The lowest price among the locked skins bought with coins; NO_COST when there is none.
    static int GetCostSongMin();

    static const DataSkinAsset& Asset();
    static void Unload();

 private:
    static const SkinConfig& Entry(int idSkin);
};

}  // namespace Beatclash::Data

/*
 * Serves the skin shop's records by index, filters them into lists, and works out the worn skin
 * and the cheapest one still to buy. Lookups by id go through Entry and whole-list reads through
 * Asset, so whichever comes first loads the catalogue. Unlock state is read and written through
 * SkinConfig, while the worn skin's id comes from VariableSystem.
 */
#include "data/DataSkin.h"

#include "data/CatalogueEntry.h"
#include "persistence/VariableSystem.h"

#include <algorithm>

namespace Beatclash::Data {
namespace {

void ReadAsset(const CatalogueReader& reader, DataSkinAsset& asset) {
    reader.ReadList("listSkinConfig", asset.listSkinConfig, ReadSkinConfig);
    // Entry finds an item by its index, so each idSkin has to equal its position in the list.
    RequireIdsMatchPositions(reader, "listSkinConfig", asset.listSkinConfig, "idSkin", &SkinConfig::idSkin);
}

ResourceAsset<DataSkinAsset>& TheAsset() {
    static ResourceAsset<DataSkinAsset> asset(std::string(DataSkin::RESOURCE_PATH), ReadAsset);
    return asset;
}

// The shared loop of the three filtered overloads. It copies the items that `keep` accepts, so the
// result is a separate list and not a view of the catalogue.
template <typename Keep>
std::vector<SkinConfig> Filter(Keep keep) {
    std::vector<SkinConfig> items;
    for (const SkinConfig& skin : DataSkin::GetListSkinConfig()) {
        if (keep(skin)) items.push_back(skin);
    }
    return items;
}

}  // namespace

const DataSkinAsset& DataSkin::Asset() { return TheAsset().Value(); }
void DataSkin::Unload() { TheAsset().Unload(); }

const SkinConfig& DataSkin::Entry(int idSkin) { return EntryAt(Asset().listSkinConfig, idSkin, "Skin catalogue"); }

int DataSkin::Count() { return static_cast<int>(Asset().listSkinConfig.size()); }
const std::vector<SkinConfig>& DataSkin::GetListSkinConfig() { return Asset().listSkinConfig; }

std::vector<SkinConfig> DataSkin::GetListSkinConfig(TypeGetSkin typeGetSkin) {
    return Filter([&](const SkinConfig& skin) { return skin.typeGetSkin == typeGetSkin; });
}

std::vector<SkinConfig> DataSkin::GetListSkinConfig(bool isUnlock) {
    return Filter([&](const SkinConfig& skin) { return skin.isUnlock() == isUnlock; });
}

std::vector<SkinConfig> DataSkin::GetListSkinConfig(bool isUnlock, TypeGetSkin typeGetSkin) {
    return Filter(
        [&](const SkinConfig& skin) { return skin.isUnlock() == isUnlock && skin.typeGetSkin == typeGetSkin; });
}

bool DataSkin::CheckUnlockSkin(int idSkin) { return Entry(idSkin).isUnlock(); }
void DataSkin::SetUnlock(int idSkin, bool isUnlock) { Entry(idSkin).isUnlock(isUnlock); }

int DataSkin::GetCostSkin(int idSkin) { return Entry(idSkin).costSkin; }
std::string DataSkin::GetNameSkin(int idSkin) { return Entry(idSkin).nameSkin; }
int DataSkin::GetValueCoin(int id) { return Entry(id).valueCoin; }

std::string DataSkin::GetSpriteDemo(int idSkin) {
    // The picture is chosen by the item's typeElement, not by testing for id 0.
    const SkinConfig& item = Entry(idSkin);
    return item.typeElement == TypeElement::Coin ? item.sprCoin : item.sprSkin;
}

int DataSkin::GetIdSkinUsing() {
    const int stored = VariableSystem::IdSkinUsing();
    // With 10 items, stored ids 1 to 9 are kept, while 0, -1 and 10 give DEFAULT_SKIN. The stored
    // value itself is not corrected.
    return stored >= 1 && stored < Count() ? stored : SkinConfig::DEFAULT_SKIN;
}

int DataSkin::GetCostSongMin() {
    // Starting from NO_COST covers the case of no match without an extra flag. Locked coin skins
    // at 500 and 300 beside an unlocked one at 100 give 300.
    int lowest = NO_COST;
    for (const SkinConfig& skin : Asset().listSkinConfig) {
        if (skin.typeGetSkin == TypeGetSkin::Coin && !skin.isUnlock()) lowest = std::min(lowest, skin.costSkin);
    }
    return lowest;
}

}  // namespace Beatclash::Data

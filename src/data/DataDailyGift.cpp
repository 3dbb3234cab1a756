/*
 * Loads the daily gift cards into one shared asset, checking the amounts and the number of cards
 * on the way; Asset and Unload both go through TheAsset, so they act on the same object.
 */
#include "data/DataDailyGift.h"

#include <string>

namespace Beatclash::Data {
namespace {

void ReadCard(const CatalogueReader& reader, DailyGiftCard& card) {
    reader.ReadEnum("typeGift", card.typeGift);
    reader.Read("valueGift", card.valueGift);
    if (card.valueGift < 0) reader.Fail("valueGift", "expected an amount of 0 or more");
}

void ReadAsset(const CatalogueReader& reader, DailyGiftAsset& asset) {
    reader.ReadList("listElementDailyGifts", asset.listElementDailyGifts, ReadCard);
    // Checked once the list has been read: a file with 6 or 8 cards is reported, and only 7 pass.
    if (asset.listElementDailyGifts.size() != DataDailyGift::CARD_COUNT) {
        reader.Fail("listElementDailyGifts", "expected " + std::to_string(DataDailyGift::CARD_COUNT) + " cards");
    }
}

ResourceAsset<DailyGiftAsset>& TheAsset() {
    static ResourceAsset<DailyGiftAsset> asset(std::string(DataDailyGift::RESOURCE_PATH), ReadAsset);
    return asset;
}

}  // namespace

const DailyGiftAsset& DataDailyGift::Asset() { return TheAsset().Value(); }
void DataDailyGift::Unload() { TheAsset().Unload(); }

}  // namespace Beatclash::Data

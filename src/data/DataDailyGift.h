// The daily gift's seven cards, day 1 first, loaded from "SourceData/DataGame/DailyGift" on
// first use. Coin and Heart cards pay their amount; None and Skin cards pay nothing.
#pragma once

#include "data/ResourceAsset.h"
#include "persistence/DataEnums.h"

#include <vector>

namespace Beatclash::Data {

struct DailyGiftCard {
    TypeGift typeGift = TypeGift::Coin;
    int valueGift = 0;
};

struct DailyGiftAsset {
    std::vector<DailyGiftCard> listElementDailyGifts;
};

class DataDailyGift {
 public:
    static constexpr std::string_view RESOURCE_PATH = "SourceData/DataGame/DailyGift";
    // The cycle: after the last card the first is collectable again on a later day.
    static constexpr int CARD_COUNT = 7;

    DataDailyGift() = delete;

    static const DailyGiftAsset& Asset();
    static void Unload();
};

}  // namespace Beatclash::Data

// Skin unlocks and the cheapest coin skin; quest progress, the reward and the daily reset.
#include "CatalogueFixture.h"

#include "data/DataQuest.h"
#include "data/DataSkin.h"

using namespace Beatclash::Data;

TEST_F(CatalogueTest, OnAFreshStoreOnlyTheCoinItemAndTheStartingSkinAreUnlocked) {
    for (const SkinConfig& item : DataSkin::GetListSkinConfig()) {
        EXPECT_EQ(DataSkin::CheckUnlockSkin(item.idSkin), item.idSkin <= 1) << item.nameSkin;
    }
    // The starting skin stays owned whatever its key says, so it can always be worn.
    DataSkin::SetUnlock(1, false);
    EXPECT_TRUE(DataSkin::CheckUnlockSkin(1));
    DataSkin::SetUnlock(2, true);
    EXPECT_EQ(StoredInt("Skin_Red__KRT_IsUnLock"), 1);
    EXPECT_TRUE(DataSkin::CheckUnlockSkin(2));
    DataSkin::SetUnlock(2, false);
    EXPECT_FALSE(DataSkin::CheckUnlockSkin(2));
    store->SetInt("Skin_Gold__KRT_IsUnLock", 2);
    EXPECT_FALSE(DataSkin::CheckUnlockSkin(3));
}

TEST_F(CatalogueTest, TheCheapestLockedCoinSkinAndNoneOnceAllAreOwned) {
    // The starting skin's price (100) never counts: it is owned from the start.
    EXPECT_EQ(DataSkin::GetCostSongMin(), 800);
    DataSkin::SetUnlock(2, true);
    EXPECT_EQ(DataSkin::GetCostSongMin(), 1500);
    for (const SkinConfig& skin : DataSkin::GetListSkinConfig(false, TypeGetSkin::Coin)) {
        DataSkin::SetUnlock(skin.idSkin, true);
    }
    // The wheel skin (cost 50) is still locked but is not bought with coins.
    EXPECT_FALSE(DataSkin::CheckUnlockSkin(4));
    EXPECT_EQ(DataSkin::GetCostSongMin(), DataSkin::NO_COST);
    EXPECT_EQ(DataSkin::NO_COST, 9999999);
}

TEST_F(CatalogueTest, SkinListsFilterInCatalogueOrder) {
    DataSkin::SetUnlock(3, true);
    auto ids = [](const std::vector<SkinConfig>& items) {
        std::vector<int> list;
        for (const auto& item : items) list.push_back(item.idSkin);
        return list;
    };
    EXPECT_EQ(ids(DataSkin::GetListSkinConfig(TypeGetSkin::Coin)), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ids(DataSkin::GetListSkinConfig(true)), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(ids(DataSkin::GetListSkinConfig(false, TypeGetSkin::Coin)), (std::vector<int>{2}));
    EXPECT_EQ(DataSkin::GetSpriteDemo(0), "Art/Skin/CoinPile.svg");
    EXPECT_EQ(DataSkin::GetSpriteDemo(2), "Art/Skin/Skin_Red.svg");
    EXPECT_EQ(DataSkin::GetValueCoin(0), 200);
    EXPECT_EQ(DataSkin::GetNameSkin(4), "Skin_Star");
}

TEST_F(CatalogueTest, TheWornSkinIsTheStoredOneWhenItNamesASkin) {
    struct Case {
        int stored;
        int worn;
    };
    const Case cases[] = {{1, 1}, {3, 3}, {5, 5}, {0, 1}, {6, 1}, {-2, 1}, {1000, 1}};
    for (auto [stored, worn] : cases) {
        store->SetInt("IdSkinUsing_KRT", stored);
        EXPECT_EQ(DataSkin::GetIdSkinUsing(), worn) << stored;
    }
}

TEST_F(CatalogueTest, QuestProgressAddsAndTheRewardDefaultsTo500) {
    DataQuest::SetAmountQuest(1, 1);
    DataQuest::SetAmountQuest(1, 1);
    EXPECT_EQ(DataQuest::GetAmountQuest(1), 2);
    EXPECT_EQ(StoredInt("AmountQuest1QUEST_SPIN_WHEEL"), 2);
    EXPECT_EQ(DataQuest::GetAmountFinishQuest(1), 3);

    EXPECT_EQ(DataQuest::GetAmountValueGift(), 500);
    store->SetInt("amountGift_KRT", 750);
    EXPECT_EQ(DataQuest::GetAmountValueGift(), 750);
}

TEST_F(CatalogueTest, AllQuestsFinished) {
    EXPECT_FALSE(DataQuest::IsFinishAllQuest());
    for (int id = 0; id < DataQuest::Count(); ++id) DataQuest::SetFinishQuest(id, true);
    EXPECT_EQ(StoredInt("Quest5_KRT"), 1);
    EXPECT_TRUE(DataQuest::IsFinishAllQuest());
    DataQuest::SetFinishQuest(4, false);
    EXPECT_FALSE(DataQuest::IsFinishAllQuest());

    // A quest the catalogue lacks keeps its own key and never touches quest 0's.
    DataQuest::SetFinishQuest(9, false);
    EXPECT_TRUE(DataQuest::GetFinishQuest(0));
    EXPECT_EQ(StoredInt("Quest9_KRT"), 0);
}

namespace {

// Today's state after a day of play: every quest finished, the reward claimed, some spins.
void PlayADay(int dayOfYear) {
    DataQuest::ResetQuest(dayOfYear);
    for (int id = 0; id < DataQuest::Count(); ++id) DataQuest::SetFinishQuest(id, true);
    DataQuest::SetAmountQuest(1, 3);
    DataQuest::SetAmountQuest(2, 1);
    VariableSystem::IsClaimGiftQuest(true);
}

bool WasReset() {
    for (int id = 0; id < DataQuest::Count(); ++id) {
        if (DataQuest::GetFinishQuest(id)) return false;
    }
    return !VariableSystem::IsClaimGiftQuest() && DataQuest::GetAmountQuest(1) == 0;
}

}  // namespace

TEST_F(CatalogueTest, QuestsResetOnceADayAndAcrossTheNewYear) {
    struct Case {
        int lastDay;
        int today;
        bool resets;
    };
    const Case cases[] = {
        {100, 100, false},  // the home screen shown again the same day
        {100, 101, true},   // the next day
        {365, 1, true},     // 1 January after 31 December
        {366, 1, true},     // after 31 December of a leap year
        {365, 2, true},     // the player skipped 1 January
        {1, 1, false},
    };
    for (const Case& c : cases) {
        PlayADay(c.lastDay);
        ASSERT_EQ(VariableSystem::DayOfYearQuest(), c.lastDay);
        EXPECT_EQ(DataQuest::ResetQuest(c.today), c.resets) << c.lastDay << " -> " << c.today;
        EXPECT_EQ(WasReset(), c.resets) << c.lastDay << " -> " << c.today;
        EXPECT_EQ(VariableSystem::DayOfYearQuest(), c.resets ? c.today : c.lastDay);
    }
}

TEST_F(CatalogueTest, TheResetClearsOnlyTheWheelQuestsProgress) {
    PlayADay(40);
    DataQuest::ResetQuest(41);
    EXPECT_EQ(DataQuest::GetAmountQuest(1), 0);
    EXPECT_EQ(DataQuest::GetAmountQuest(2), 1);
}

TEST_F(CatalogueTest, TheDailyGiftsNextDayOfferMakesTheNextShowingReset) {
    PlayADay(200);
    VariableSystem::DayOfYearQuest(VariableSystem::DayOfYearQuest() - 1);
    EXPECT_TRUE(DataQuest::ResetQuest(200));
    EXPECT_TRUE(WasReset());
    EXPECT_FALSE(DataQuest::ResetQuest(200));
}

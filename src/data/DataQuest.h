// The daily quests, loaded from "SourceData/DataGame/DataQuests" on first use, with their
// saved progress: a finished flag per quest ("Quest" + id + suffix), a progress count
// ("AmountQuest" + id + title) and the reward for finishing them all. The quests reset once
// a day when the home screen is shown.
#pragma once

#include "data/QuestConfig.h"
#include "data/ResourceAsset.h"

#include <string>
#include <vector>

namespace Beatclash::Data {

struct DataQuestAsset {
    std::vector<QuestConfig> listQuestConfig;
};

class DataQuest {
 public:
    static constexpr std::string_view RESOURCE_PATH = "SourceData/DataGame/DataQuests";
    static constexpr int DEFAULT_AMOUNT_GIFT = 500;
    // The quest whose progress counts lucky-wheel spins, brought back to 0 every day.
    static constexpr int QUEST_SPIN_WHEEL = 1;

    DataQuest() = delete;

    static int Count();
    static const std::vector<QuestConfig>& GetListQuest();
    static std::string GetNameQuest(int id);
    static int GetAmountFinishQuest(int id);

    static bool GetFinishQuest(int id);
    static void SetFinishQuest(int id, bool isFinish);

    static int GetAmountQuest(int id);
    // Adds `value` to the progress count.
    static void SetAmountQuest(int id, int value);

    // Every quest is finished (true for no quests).
    static bool IsFinishAllQuest();
    // The coins for finishing every quest ("amountGift" + suffix, 500 unless stored otherwise).
    static int GetAmountValueGift();

    // The daily reset, with today's day of the year from the engine's clock.
    static void ResetQuest();
    // With today's day of the year (1-366) given: on a day other than the one of the last reset,
    // clears the claim flag and every finished flag and brings the wheel quest's progress to 0.
    // Returns whether it reset.
    static bool ResetQuest(int dayOfYear);

    static const DataQuestAsset& Asset();
    static void Unload();

 private:
    static const QuestConfig& Entry(int id);
};

}  // namespace Beatclash::Data

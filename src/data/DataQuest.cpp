#include "data/DataQuest.h"

#include "base/DateTime.h"
#include "data/CatalogueEntry.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/StoreKey.h"
#include "persistence/VariableSystem.h"

namespace Beatclash::Data {
namespace {

void ReadAsset(const CatalogueReader& reader, DataQuestAsset& asset) {
    reader.ReadList("listQuestConfig", asset.listQuestConfig, ReadQuestConfig);
    RequireIdsMatchPositions(reader, "listQuestConfig", asset.listQuestConfig, "idQuest", &QuestConfig::idQuest);
}

ResourceAsset<DataQuestAsset>& TheAsset() {
    static ResourceAsset<DataQuestAsset> asset(std::string(DataQuest::RESOURCE_PATH), ReadAsset);
    return asset;
}

// Keyed by the id asked for (equal to the entry's idQuest in a valid catalogue), so a quest
// the catalogue lacks never reads or writes another quest's flag.
void FinishedKey(StoreKey& key, int id) { key.Add("Quest").Add(std::to_string(id)).AddSuffix(); }

void ProgressKey(StoreKey& key, int id, const QuestConfig& quest) {
    key.Add("AmountQuest").Add(std::to_string(id)).Add(quest.strQuest);
}

}  // namespace

const DataQuestAsset& DataQuest::Asset() { return TheAsset().Value(); }
void DataQuest::Unload() { TheAsset().Unload(); }

const QuestConfig& DataQuest::Entry(int id) { return EntryAt(Asset().listQuestConfig, id, "Quest catalogue"); }

int DataQuest::Count() { return static_cast<int>(Asset().listQuestConfig.size()); }
const std::vector<QuestConfig>& DataQuest::GetListQuest() { return Asset().listQuestConfig; }
std::string DataQuest::GetNameQuest(int id) { return Entry(id).strQuest; }
int DataQuest::GetAmountFinishQuest(int id) { return Entry(id).amountQuest; }

bool DataQuest::GetFinishQuest(int id) {
    Entry(id);  // logs a quest the catalogue lacks
    StoreKey key;
    FinishedKey(key, id);
    return CustomPlayerPrefs::GetInt(key, 0) == 1;
}

void DataQuest::SetFinishQuest(int id, bool isFinish) {
    Entry(id);
    StoreKey key;
    FinishedKey(key, id);
    CustomPlayerPrefs::SetInt(key, isFinish ? 1 : 0);
}

int DataQuest::GetAmountQuest(int id) {
    StoreKey key;
    ProgressKey(key, id, Entry(id));
    return CustomPlayerPrefs::GetInt(key, 0);
}

void DataQuest::SetAmountQuest(int id, int value) {
    StoreKey key;
    ProgressKey(key, id, Entry(id));
    CustomPlayerPrefs::SetInt(key, CustomPlayerPrefs::GetInt(key, 0) + value);
}

bool DataQuest::IsFinishAllQuest() {
    for (int id = 0; id < Count(); ++id) {
        if (!GetFinishQuest(id)) return false;
    }
    return true;
}

int DataQuest::GetAmountValueGift() {
    StoreKey key("amountGift");
    key.AddSuffix();
    return CustomPlayerPrefs::GetInt(key, DEFAULT_AMOUNT_GIFT);
}

void DataQuest::ResetQuest() {
    const Platform::LocalDateTime now = Platform::Engine::HasCurrent()
                                            ? Platform::Engine::Current().GetClock().LocalNow()
                                            : Platform::Clock::SystemLocalNow();
    ResetQuest(Platform::DateTime::FromLocalTime(now).DayOfYear());
}

// Any change of the day resets: a later day of the same year, and also an earlier one, which
// means a new year has begun since the last reset (whether or not the player came back on
// 1 January). The daily gift's next-day offer moves the stored day back by one to force it.
bool DataQuest::ResetQuest(int dayOfYear) {
    if (dayOfYear == VariableSystem::DayOfYearQuest()) return false;
    VariableSystem::IsClaimGiftQuest(false);
    VariableSystem::DayOfYearQuest(dayOfYear);
    for (int id = 0; id < Count(); ++id) SetFinishQuest(id, false);
    if (QUEST_SPIN_WHEEL < Count()) SetAmountQuest(QUEST_SPIN_WHEEL, -GetAmountQuest(QUEST_SPIN_WHEEL));
    return true;
}

}  // namespace Beatclash::Data

/*
 * Keeps the results' records in the saved preferences under keys built from song names, weeks and
 * difficulties. The week's best follows a fixed order: it is remembered before the run can raise
 * it and read back by the results, with a tag telling whether it belongs to the week being asked
 * about.
 */
#include "ui/gameplay/WinRecords.h"

#include "data/DataQuest.h"
#include "data/SongKeys.h"
#include "data/StoryMode.h"
#include "economy/ActionHelper.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/StoreKey.h"
#include "persistence/VariableSystem.h"

namespace Beatclash::UI::GamePlayUI {

namespace {

constexpr int QUEST_WIN_ANY = 2;
constexpr int QUEST_WIN_NORMAL = 3;
constexpr int QUEST_WIN_HARD = 4;
constexpr int QUEST_STORY_FIGHT = 5;

// The kept best is stored with the week and difficulty it belongs to, so a week started
// elsewhere (or a change of difficulty) never borrows another week's value.
constexpr std::string_view WEEK_BEST_KEY = "WeekBestBeforeRun_StoryMode";
constexpr std::string_view WEEK_BEST_OF_KEY = "WeekBestBeforeRunOf_StoryMode";

// The colon keeps pairs apart: week 1 with difficulty value 12 gives "1:12", while week 11 with
// value 2 gives "11:2".
std::string WeekTag(int week, Data::TypePlay typePlay) {
    return std::to_string(week) + ":" + std::to_string(static_cast<int>(typePlay));
}

}  // namespace

bool CountFirstWin(const std::string& nameSong) {
    StoreKey key("SongPlayerWin");
    // The key holds the song's name but no mode or difficulty, so winning the same song again in
    // another mode or at another difficulty does not count twice.
    key.AddSuffix().Add(nameSong);
    if (CustomPlayerPrefs::GetInt(key, 0) != 0) return false;
    const int total = VariableSystem::TotalSongPlayerWin() + 1;
    VariableSystem::TotalSongPlayerWin(total);
    ActionHelper::LogLevelReach(std::to_string(total));
    CustomPlayerPrefs::SetInt(key, 1);
    return true;
}

// The tests are independent, so one win can finish several quests: a Hard win in story mode
// finishes 2, 5 and 4.
void CheckQuest(Data::NameMode mode, Data::TypePlay typePlay) {
    Data::DataQuest::SetFinishQuest(QUEST_WIN_ANY, true);
    if (mode == Data::NameMode::StoryMode) Data::DataQuest::SetFinishQuest(QUEST_STORY_FIGHT, true);
    if (typePlay == Data::TypePlay::Hard) Data::DataQuest::SetFinishQuest(QUEST_WIN_HARD, true);
    if (typePlay == Data::TypePlay::Normal) Data::DataQuest::SetFinishQuest(QUEST_WIN_NORMAL, true);
}

int StoryRunScore(const std::string& nameSong) {
    StoreKey key;
    // The name is lowercased, so spellings that differ only in case share one score.
    key.AddLower(nameSong).Add("_StoryMode_Score_TMP");
    return CustomPlayerPrefs::GetInt(key, 0);
}

std::vector<WeekRow> StoryRunRows(int week) {
    std::vector<WeekRow> rows;
    const auto weeks = Data::StoryMode::GetListSongConfig(week);
    // A week without a configuration gives no rows, and its total is then 0.
    if (weeks.empty()) return rows;
    for (const auto& song : weeks.front().listSongStoryMode)
        rows.push_back({song.nameSong, StoryRunScore(song.nameSong)});
    return rows;
}

int StoryRunTotal(const std::vector<WeekRow>& rows) {
    long long total = 0;
    for (const WeekRow& row : rows) total += row.score;
    return static_cast<int>(total);
}

void RememberWeekBestBeforeRun(int week, Data::TypePlay typePlay) {
    // The total and its tag must be written together, since the total is only believed when the
    // tag matches.
    CustomPlayerPrefs::SetInt(WEEK_BEST_KEY, Data::StoryMode::GetTotalScoreSong(week, typePlay));
    CustomPlayerPrefs::SetString(WEEK_BEST_OF_KEY, WeekTag(week, typePlay));
}

int WeekBestBeforeRun(int week, Data::TypePlay typePlay) {
    // A tag that was never stored reads as empty, which cannot equal a week tag because that
    // always contains a colon.
    if (CustomPlayerPrefs::GetString(WEEK_BEST_OF_KEY, "") != WeekTag(week, typePlay)) {
        return Data::StoryMode::GetTotalScoreSong(week, typePlay);
    }
    return CustomPlayerPrefs::GetInt(WEEK_BEST_KEY, 0);
}

}  // namespace Beatclash::UI::GamePlayUI

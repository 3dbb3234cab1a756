// The saved records the results screens keep and read: which songs have been won (and how
// many distinct ones), the daily quests a result finishes, the story week's scores of the
// run in progress, and the week's best total as it stood before the run began.
#pragma once

#include <string>
#include <vector>

#include "persistence/DataEnums.h"

namespace Beatclash::UI::GamePlayUI {

// The first win of a song (as named in the registry) counts it once in the songs-won total,
// which is reported to analytics; true when this win was the first.
bool CountFirstWin(const std::string& nameSong);

// Marks the quests a win finishes: "win a song" always, "fight in story mode" in story
// mode, and the Normal or Hard quest at those difficulties.
void CheckQuest(Data::NameMode mode, Data::TypePlay typePlay);

// A song's score in the story run in progress (0 when it has none).
int StoryRunScore(const std::string& nameSong);

struct WeekRow {
    std::string nameSong;  // as the week names it
    int score = 0;
};
// One row per song of the week, in playing order, with this run's scores.
std::vector<WeekRow> StoryRunRows(int week);
int StoryRunTotal(const std::vector<WeekRow>& rows);

// The week's best total at a difficulty is kept when a week run starts (its first song
// begins), so the results can tell a new record from the bests this run has just raised.
void RememberWeekBestBeforeRun(int week, Data::TypePlay typePlay);
// The kept total; the stored bests of now when none was kept for this week and difficulty.
int WeekBestBeforeRun(int week, Data::TypePlay typePlay);

}  // namespace Beatclash::UI::GamePlayUI

// The catalogue as one JSON document, for `beatclash --catalogue`: every song with its
// length and the note counts of its charts, the free-mode tabs, the open-from-start list,
// the story weeks, the opponents, the skins and the quests.
#pragma once

#include <nlohmann/json.hpp>

namespace Beatclash::Data {

// Throws CatalogueError when an asset, or a chart a song names, is missing or malformed.
nlohmann::ordered_json CatalogueToJson();

// The note counts of one chart's text: the player's notes, the opponent's notes and the
// notes with a hold (either side). Throws CatalogueError with the chart model's message.
struct ChartCounts {
    int playerNotes = 0;
    int opponentNotes = 0;
    int holds = 0;
};
ChartCounts CountChartNotes(const std::string& chartText, const std::string& chartPath);

}  // namespace Beatclash::Data

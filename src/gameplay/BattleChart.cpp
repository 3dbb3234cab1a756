#include "gameplay/BattleChart.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Beatclash::GamePlay {

BattleChart ReadBattleChart(std::string_view chartText) {
    const nlohmann::json root = nlohmann::json::parse(chartText);
    const nlohmann::json& song = root.at("song");
    BattleChart chart;
    if (song.contains("bpm") && !song["bpm"].is_null()) chart.bpm = song["bpm"].get<std::int64_t>();
    if (song.contains("speed") && !song["speed"].is_null()) chart.speed = song["speed"].get<float>();
    for (const auto& section : song.at("notes")) {
        if (section.is_null()) throw std::runtime_error("Song Root is null.");
        const bool mustHit = section.value("mustHitSection", false);
        for (const auto& entry : section.at("sectionNotes")) {
            const double time = entry.at(0).get<double>();
            const double lane = static_cast<double>(static_cast<std::int64_t>(entry.at(1).get<double>()));
            const double length = entry.at(2).get<double>();
            chart.notes.emplace_back(mustHit, time, lane, length);
        }
    }
    return chart;
}

}  // namespace Beatclash::GamePlay

#include "gameplay/Replay.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Beatclash::GamePlay {

std::optional<Replay> Replay::Parse(std::string_view text, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "replay is not a JSON object";
        return std::nullopt;
    }
    const auto events = doc.find("events");
    if (events == doc.end() || !events->is_array()) {
        error = "replay has no \"events\" list";
        return std::nullopt;
    }
    Replay replay;
    std::size_t index = 0;
    for (const auto& item : *events) {
        const auto where = " (event " + std::to_string(index++) + ")";
        if (!item.is_object()) {
            error = "replay event is not an object" + where;
            return std::nullopt;
        }
        const auto t = item.find("t");
        const auto lane = item.find("lane");
        const auto down = item.find("down");
        if (t == item.end() || !t->is_number() || lane == item.end() || !lane->is_number_integer() ||
            down == item.end() || !down->is_boolean()) {
            error = "replay event needs a number \"t\", an integer \"lane\" and a boolean \"down\"" + where;
            return std::nullopt;
        }
        const int laneValue = lane->get<int>();
        if (laneValue < 0 || laneValue > 3) {
            error = "replay lane must be 0-3" + where;
            return std::nullopt;
        }
        replay.events_.push_back({t->get<double>(), laneValue, down->get<bool>()});
    }
    std::stable_sort(replay.events_.begin(), replay.events_.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.t < b.t; });
    return replay;
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read replay " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

}  // namespace Beatclash::GamePlay

/*
 * Turns a replay text into events sorted by time, or into an error message and no replay at all.
 * Load reads the file within the size limit and passes the text to Parse, which checks the events
 * in file order and gives up at the first bad one. Deliver walks the sorted list with a cursor, so
 * the sort here is what lets it stop at the first event still to come.
 */
#include "gameplay/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "base/BoundedJson.h"
#include "base/RegularFile.h"

namespace Beatclash::GamePlay {

std::optional<Replay> Replay::Parse(std::string_view text, std::string& error) {
    // Events lie one level inside the list, so nothing deeper than a few levels is a replay.
    const auto parsed = Platform::ParseBoundedJson(text, {.maxBytes = MAX_BYTES, .maxDepth = 8});
    if (!parsed || !parsed->is_object()) {
        error = "replay is not a JSON object";
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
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
        // A lane written as 1.0 is a floating-point number to the JSON library, not an integer,
        // and is refused.
        if (t == item.end() || !t->is_number() || lane == item.end() || !lane->is_number_integer() ||
            down == item.end() || !down->is_boolean()) {
            error = "replay event needs a number \"t\", an integer \"lane\" and a boolean \"down\"" + where;
            return std::nullopt;
        }
        // Read at full width: a lane of 4294967296 must not wrap round to lane 0.
        const bool inRange = lane->is_number_unsigned()
                                 ? lane->get<std::uint64_t>() <= 3
                                 : lane->get<std::int64_t>() >= 0 && lane->get<std::int64_t>() <= 3;
        const double time = t->get<double>();
        // A NaN compares false with every number, which would break the ordering that the sort
        // below depends on.
        if (!std::isfinite(time)) {
            error = "replay time must be a finite number" + where;
            return std::nullopt;
        }
        if (!inRange) {
            error = "replay lane must be 0-3" + where;
            return std::nullopt;
        }
        // The lane is known to be 0-3 by now, so narrowing it to int keeps its value.
        replay.events_.push_back({time, static_cast<int>(lane->get<std::int64_t>()), down->get<bool>()});
    }
    // Stable, so a press and a release both at 500 keep their file order; swapped, the release
    // would be delivered before its press.
    std::stable_sort(replay.events_.begin(), replay.events_.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.t < b.t; });
    return replay;
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
    std::string why;
    const auto text = Platform::ReadRegularFile(path, MAX_BYTES, why);
    if (!text) {
        error = "cannot read replay " + path + ": " + why;
        return std::nullopt;
    }
    return Parse(*text, error);
}

}  // namespace Beatclash::GamePlay

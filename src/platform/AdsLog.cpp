/*
 * Turns each ad event into one JSON object stamped with both clocks, appends it to the file when
 * one is open, and keeps a parsed copy in a bounded queue that Count searches.
 */
#include "platform/AdsLog.h"

#include "platform/Clock.h"
#include "platform/Log.h"

namespace Beatclash::Platform {

AdsLog::AdsLog(const Clock& clock, const std::filesystem::path& file) : clock_(clock) {
    if (file.empty()) return;
    out_.open(file, std::ios::app | std::ios::binary);
    if (!out_) LogWarning("Ads log: cannot write " + file.string());
}

void AdsLog::Write(const AdLogEntry& entry) {
    nlohmann::ordered_json line;
    line["event"] = entry.event;
    line["network"] = entry.network;
    if (!entry.format.empty()) line["format"] = entry.format;
    if (entry.tier > 0) line["tier"] = entry.tier;
    if (!entry.placement.empty()) line["placement"] = entry.placement;
    if (!entry.detail.empty()) line["detail"] = entry.detail;
    // An amount of 0.0 is still written; only a negative one means none.
    if (entry.revenueUsd >= 0.0) line["revenueUsd"] = entry.revenueUsd;
    line["gameTime"] = clock_.Time();
    line["realTime"] = clock_.RealTime();
    if (out_.is_open()) out_ << line.dump() << '\n' << std::flush;
    // Kept even when no file is open; the trip through text converts the ordered object to the
    // queue's plain json type.
    lines_.push_back(nlohmann::json::parse(line.dump()));
    if (lines_.size() > KEPT_LINES) lines_.pop_front();
}

int AdsLog::Count(std::string_view event, std::string_view format) const {
    int count = 0;
    for (const auto& line : lines_) {
        if (line.value("event", "") != event) continue;
        // A line without a format reads as empty, so it never matches a requested format.
        if (!format.empty() && line.value("format", "") != format) continue;
        ++count;
    }
    return count;
}

}  // namespace Beatclash::Platform

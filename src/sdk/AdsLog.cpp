/*
 * Turns each ad event into a JSON line, appends it to a journal file when one is open, and keeps a
 * copy in a bounded queue that Count searches. The file is optional: if it cannot be opened or
 * written, the queue goes on working.
 */
#include "sdk/AdsLog.h"

#include "base/Log.h"
#include "engine/core/Clock.h"
#include "platform/JournalFile.h"

namespace Beatclash::Platform {

AdsLog::AdsLog(const Clock& clock, const std::filesystem::path& file) : clock_(clock) {
    if (file.empty()) return;
    std::string why;
    out_ = OpenJournalForAppending(file, why);
    if (out_ == nullptr) LogWarning("Ads log: cannot write " + file.string() + " (" + why + ")");
}

AdsLog::~AdsLog() {
    if (out_ != nullptr) std::fclose(out_);
}

void AdsLog::Write(const AdLogEntry& entry) {
    nlohmann::ordered_json line;
    line["event"] = entry.event;
    line["network"] = entry.network;
    if (!entry.format.empty()) line["format"] = entry.format;
    if (entry.tier > 0) line["tier"] = entry.tier;
    if (!entry.placement.empty()) line["placement"] = entry.placement;
    if (!entry.detail.empty()) line["detail"] = entry.detail;
    // Zero is a real amount and is written; the default of -1 marks an event without revenue.
    if (entry.revenueUsd >= 0.0) line["revenueUsd"] = entry.revenueUsd;
    line["gameTime"] = clock_.Time();
    line["realTime"] = clock_.RealTime();
    if (out_ != nullptr) {
        const std::string text = line.dump() + '\n';
        if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0) {
            LogWarning("Ads log: cannot write to it any more; ad events are kept in memory only");
            std::fclose(out_);
            // Cleared so that later writes skip the file and the destructor does not close it
            // twice.
            out_ = nullptr;
        }
    }
    lines_.push_back(nlohmann::json::parse(line.dump()));
    // The 513th line pushes out the first, so Count covers only the latest 512.
    if (lines_.size() > KEPT_LINES) lines_.pop_front();
}

int AdsLog::Count(std::string_view event, std::string_view format) const {
    int count = 0;
    for (const auto& line : lines_) {
        if (line.value("event", "") != event) continue;
        if (!format.empty() && line.value("format", "") != format) continue;
        ++count;
    }
    return count;
}

}  // namespace Beatclash::Platform

// The ad log, "ads.jsonl" in the data directory: one JSON line per ad SDK event (initialise,
// load, loaded, load failed, show, displayed, display failed, hidden, reward, revenue) with the
// network, format, tier, placement, game time and real time, written and flushed as it
// happens. It is what a tester reads to see what the placement policy did. Unit ids and keys
// never go in it.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/DataDirectory.h"

namespace Beatclash::Platform {

class Clock;

struct AdLogEntry {
    std::string_view event{};  // "initialise", "load", "loaded", "loadFailed", "show", ...
    std::string_view network{};
    std::string_view format{};     // AdFormatName, or empty for network-wide events
    int tier = 0;                  // second network's tier, 0 when it has none
    std::string_view placement{};  // the showing's placement, when known
    std::string_view detail{};     // a failure's reason, a consent answer
    double revenueUsd = -1.0;      // revenue events only
};

class AdsLog {
 public:
    static constexpr std::string_view FILE_NAME = DataDirectory::ADS_JOURNAL_FILE_NAME;

    // Appends to `file` (made when missing); with an empty path the lines are only kept in memory.
    AdsLog(const Clock& clock, const std::filesystem::path& file = {});
    ~AdsLog();
    AdsLog(const AdsLog&) = delete;
    AdsLog& operator=(const AdsLog&) = delete;

    void Write(const AdLogEntry& entry);
    // The last lines written in this run (at most KEPT_LINES), for tests and the developer's eyes.
    static constexpr std::size_t KEPT_LINES = 512;
    const std::deque<nlohmann::json>& Lines() const { return lines_; }
    // Of those, how many have this event (and format, when given).
    int Count(std::string_view event, std::string_view format = {}) const;

 private:
    const Clock& clock_;
    std::FILE* out_ = nullptr;
    std::deque<nlohmann::json> lines_;
};

}  // namespace Beatclash::Platform

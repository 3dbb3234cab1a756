// The file both analytics services write: "analytics.jsonl" in the data directory, one JSON
// line per call, {"t", "sdk", "kind", "name", "params"}, written and flushed as it happens so a
// killed game loses nothing. Past a size limit the file moves to "analytics.1.jsonl" (replacing
// the one before) and a new one starts. A write that fails is logged once; the game goes on.
// Main thread only.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/DataDirectory.h"

namespace Beatclash::Platform {

class AnalyticsJournal {
 public:
    static constexpr std::string_view FILE_NAME = DataDirectory::ANALYTICS_JOURNAL_FILE_NAME;
    static constexpr std::string_view ROTATED_FILE_NAME = DataDirectory::ANALYTICS_ROTATED_FILE_NAME;
    static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 4u << 20;

    // The text of "t": the local time of the engine's clock when one runs, else the system's.
    using TimeSource = std::function<std::string()>;

    explicit AnalyticsJournal(std::filesystem::path directory, std::uintmax_t maxBytes = DEFAULT_MAX_BYTES,
                              TimeSource time = {});
    ~AnalyticsJournal();
    AnalyticsJournal(const AnalyticsJournal&) = delete;
    AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

    // Appends one line. `params` is an object (numbers go out in the C locale's form).
    void Write(std::string_view sdk, std::string_view kind, std::string_view name,
               const nlohmann::ordered_json& params);

    std::filesystem::path File() const { return directory_ / FILE_NAME; }
    // Lines written to the current file since it was opened (not counting earlier runs).
    long long LinesWritten() const { return lines_; }
    bool HasFailed() const { return failed_; }

    // "2024-05-01T12:00:00.250": local date and time to the millisecond.
    static std::string LocalTimeText();

 private:
    bool Open();
    void Rotate();
    void Fail(std::string_view what);

    std::filesystem::path directory_;
    std::uintmax_t maxBytes_;
    TimeSource time_;
    std::FILE* file_ = nullptr;
    std::uintmax_t size_ = 0;
    long long lines_ = 0;
    bool failed_ = false;  // a failure was logged; later ones stay quiet
    std::string line_;     // reused between writes
};

}  // namespace Beatclash::Platform

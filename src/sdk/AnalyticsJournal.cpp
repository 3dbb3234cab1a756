/*
 * Appends JSON lines to a size-limited file. Write builds the line, then Open makes sure the file
 * is there, Rotate swaps it out when the line would pass the limit, and Fail reports the first
 * problem. The open handle is kept between writes; whenever it is null, the next Write tries to
 * open the file again.
 */
#include "sdk/AnalyticsJournal.h"

#include "platform/JournalFile.h"

#include "base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

namespace Beatclash::Platform {

AnalyticsJournal::AnalyticsJournal(std::filesystem::path directory, std::uintmax_t maxBytes, TimeSource time)
    : directory_(std::move(directory)), maxBytes_(maxBytes), time_(std::move(time)) {
    if (!time_) time_ = &LocalTimeText;
}

AnalyticsJournal::~AnalyticsJournal() {
    if (file_ != nullptr) std::fclose(file_);
}

std::string AnalyticsJournal::LocalTimeText() {
    using namespace std::chrono;
    const LocalDateTime now = Engine::HasCurrent() ? Engine::Current().GetClock().LocalNow() : Clock::SystemLocalNow();
    const auto days = floor<std::chrono::days>(now);
    const year_month_day date{days};
    const hh_mm_ss time{floor<milliseconds>(now - days)};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

// failed_ is never cleared, so one warning covers the object's life and HasFailed stays true even
// if later lines get through.
void AnalyticsJournal::Fail(std::string_view what) {
    if (failed_) return;
    failed_ = true;
    LogWarning("Analytics: cannot write " + File().string() + " (" + std::string(what) +
               "); events are dropped until it can be written");
}

bool AnalyticsJournal::Open() {
    if (file_ != nullptr) return true;
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    std::string why;
    file_ = OpenJournalForAppending(File(), why);
    if (file_ == nullptr) {
        Fail(why);
        return false;
    }
    // The size includes lines from earlier runs, so the limit holds for the file and not for one
    // session.
    const auto size = std::filesystem::file_size(File(), error);
    size_ = error ? 0 : size;
    return true;
}

void AnalyticsJournal::Rotate() {
    // Closed before the rename, since Windows generally refuses to rename an open file.
    std::fclose(file_);
    file_ = nullptr;
    std::error_code error;
    std::filesystem::rename(File(), directory_ / ROTATED_FILE_NAME, error);
    if (error) Fail("cannot rotate: " + error.message());
    size_ = 0;
}

void AnalyticsJournal::Write(std::string_view sdk, std::string_view kind, std::string_view name,
                             const nlohmann::ordered_json& params) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["t"] = time_();
    line["sdk"] = sdk;
    line["kind"] = kind;
    line["name"] = name;
    line["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
    // With the default strict handler, dump throws on invalid UTF-8; replace writes a substitute
    // character instead.
    line_ = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line_ += '\n';
    if (!Open()) return;
    // The size_ > 0 test lets a line longer than the limit go into an empty file instead of
    // rotating that file. With a limit of 100, a file of 90 and a line of 20 rotate, while 90 and
    // 10 fit exactly.
    if (size_ > 0 && size_ + line_.size() > maxBytes_) {
        Rotate();
        if (!Open()) return;
    }
    if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size() || std::fflush(file_) != 0) {
        Fail(std::strerror(errno));
        std::fclose(file_);
        file_ = nullptr;  // tried again with the next line
        return;
    }
    size_ += line_.size();
    ++lines_;
}

}  // namespace Beatclash::Platform

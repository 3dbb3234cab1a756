/*
 * Filters log lines by one shared level, prints those that pass to stderr and hands them to the
 * registered listeners. Level, listeners and the handle counter sit in a single static state
 * behind one mutex. The short forms all go through Log, which prints while holding the lock and
 * calls listeners after releasing it.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Beatclash::Platform {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    int nextHandle = 1;
    std::vector<std::pair<int, LogListener>> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            break;
    }
    return "";
}

}  // namespace

void SetLogLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel GetLogLevel() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

bool SetLogLevelByName(std::string_view name) {
    if (name == "info")
        SetLogLevel(LogLevel::Info);
    else if (name == "warning")
        SetLogLevel(LogLevel::Warning);
    else if (name == "error")
        SetLogLevel(LogLevel::Error);
    else if (name == "off")
        SetLogLevel(LogLevel::Off);
    else
        return false;
    return true;
}

void Log(LogLevel level, std::string_view text) {
    // Off is a setting, not a kind of line: as the highest value it would pass the comparison
    // below at every level.
    if (level == LogLevel::Off) return;
    std::vector<LogListener> listeners;
    {
        std::lock_guard lock(State().mutex);
        // Relies on the order of the enum: at Warning (1), Info (0) is dropped while Error (2)
        // passes.
        if (level < State().level) return;
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        for (auto& entry : State().listeners) listeners.push_back(entry.second);
    }
    // Called outside the lock so that a listener may log or remove itself.
    for (auto& listener : listeners) listener(level, text);
}

void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
void LogError(std::string_view text) { Log(LogLevel::Error, text); }

int AddLogListener(LogListener listener) {
    std::lock_guard lock(State().mutex);
    // Handles start at 1 and are not reused after removal, which leaves 0 free for callers to mean
    // "not registered".
    int handle = State().nextHandle++;
    State().listeners.emplace_back(handle, std::move(listener));
    return handle;
}

void RemoveLogListener(int handle) {
    std::lock_guard lock(State().mutex);
    auto& listeners = State().listeners;
    std::erase_if(listeners, [handle](const auto& entry) { return entry.first == handle; });
}

}  // namespace Beatclash::Platform

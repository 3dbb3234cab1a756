/*
 * Filters log lines by level, escapes their control characters, prints them to stderr and hands
 * them to the registered listeners. The level and the listener list sit in one shared state behind
 * one mutex. Log escapes before it takes that mutex, prints while holding it and calls the
 * listeners after releasing it. EscapeForLog uses the same escaper without touching the shared
 * state.
 */
#include "base/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Beatclash::Platform {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    // Not lowered on removal, so a stale handle does not hit a listener added later.
    int nextHandle = 1;
    std::vector<std::pair<int, LogListener>> listeners;
};

// Built on first use, so code that logs while other globals are still being constructed finds it
// ready.
LogState& State() {
    static LogState state;
    return state;
}

// Appends `text` with its control characters escaped, C1 controls (U+0080 to U+009F) and
// DEL included; `keepLines` lets line breaks and tabs through as they are.
void AppendEscaped(std::string& out, std::string_view text, bool keepLines) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (keepLines && (c == '\n' || c == '\t')) {
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xf];
        } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            const auto next = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += HEX[next >> 4];
            out += HEX[next & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
}

// Must look for the same characters that AppendEscaped changes; one missed here would reach stderr
// and the listeners raw.
bool NeedsEscape(std::string_view text, bool keepLines) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (keepLines && (c == '\n' || c == '\t')) continue;
        if (c < 0x20 || c == 0x7f) return true;
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            return true;
    }
    return false;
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

std::string EscapeForLog(std::string_view outside) {
    std::string out;
    out.reserve(outside.size());
    AppendEscaped(out, outside, false);
    return out;
}

void Log(LogLevel level, std::string_view raw) {
    if (level == LogLevel::Off) return;
    // Most lines have nothing to escape and are written as they are.
    std::string escaped;
    if (NeedsEscape(raw, true)) AppendEscaped(escaped, raw, true);
    // An escaped line is not empty, so empty means nothing needed escaping. The view may point
    // into the local string: a listener that keeps the text must copy it.
    const std::string_view text = escaped.empty() ? raw : std::string_view(escaped);
    std::vector<LogListener> listeners;
    {
        std::lock_guard lock(State().mutex);
        // With Warning (1) set, Info (0) stops here and Error (2) passes; with Off (3) set, none
        // of the three does.
        if (level < State().level) return;
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        // Listeners are copied, so one that is removed while this line is being delivered may
        // still receive it.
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

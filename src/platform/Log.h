// The engine's log: information, warning and error lines on stderr, filtered by one
// level switch. Listeners (the in-game console, tests) see every line that passes.
#pragma once

#include <functional>
#include <string_view>

namespace Beatclash::Platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();

// Parses "info", "warning", "error" or "off"; anything else leaves the level as it is.
bool SetLogLevelByName(std::string_view name);

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Log(LogLevel level, std::string_view text);

using LogListener = std::function<void(LogLevel, std::string_view)>;
// Returns a handle for RemoveLogListener. Listeners run on the thread that logged.
int AddLogListener(LogListener listener);
void RemoveLogListener(int handle);

}  // namespace Beatclash::Platform

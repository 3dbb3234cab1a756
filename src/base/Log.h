// The engine's log: information, warning and error lines on stderr, filtered by one
// level switch. Listeners (the in-game console, tests) see every line that passes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();

// Parses "info", "warning", "error" or "off"; anything else leaves the level as it is.
bool SetLogLevelByName(std::string_view name);

// Every line is written with its terminal control characters escaped (ESC as \x1b, a
// carriage return as \r, ...): only the line breaks and tabs of the game's own messages pass.
void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Log(LogLevel level, std::string_view text);

// Text that came from outside (a server's answer, a name or value from a downloaded record,
// a library's words about them) made fit for the middle of a log line: control characters
// and line breaks become escapes (\n, \r, \t, \x1b), so it can neither drive a terminal nor
// start a line of its own that looks like the game's.
std::string EscapeForLog(std::string_view outside);

using LogListener = std::function<void(LogLevel, std::string_view)>;
// Returns a handle for RemoveLogListener. Listeners run on the thread that logged.
int AddLogListener(LogListener listener);
void RemoveLogListener(int handle);

}  // namespace Beatclash::Platform

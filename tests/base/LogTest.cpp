/*
 * Checks which log lines reach a listener and in what form. Each message passes the level switch,
 * then has its control characters escaped, and is then handed to the registered listeners. Level
 * and listeners are shared by the whole process, so a test that changes them has to undo it.
 */
#include "base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Beatclash::Platform;

TEST(Log, LevelSwitchFiltersListeners) {
    std::vector<std::string> seen;
    int handle = AddLogListener([&](LogLevel, std::string_view text) { seen.emplace_back(text); });
    SetLogLevel(LogLevel::Warning);
    LogInfo("hidden");
    LogWarning("shown");
    LogError("also shown");
    // Back to Info, or the LogInfo line in the next test would be filtered out.
    SetLogLevel(LogLevel::Info);
    // The listener holds a reference to the local list, so it must go before the test returns.
    RemoveLogListener(handle);
    LogError("after removal");
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "also shown"}));
}

TEST(Log, OutsideTextIsEscapedAndEveryLineIsFreeOfTerminalCodes) {
    struct Case {
        std::string outside;
        std::string escaped;
    };
    // An escaped line break cannot start a second, made-up log line. The NUL row passes its
    // length, 14, because the text would otherwise end at the NUL.
    const Case cases[] = {
        {"plain words, ünïcode and \"quotes\"", "plain words, ünïcode and \"quotes\""},
        {"line\n[error] Store: fake log line", "line\\n[error] Store: fake log line"},
        {"\x1b[2J\x1b[31mred\r\tTab", "\\x1b[2J\\x1b[31mred\\r\\tTab"},
        {std::string("nul\0bell\a del\x7f", 14), "nul\\x00bell\\x07 del\\x7f"},
        {"c1 \xc2\x9b"
         "31m csi",
         "c1 \\u009b31m csi"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeForLog(c.outside), c.escaped) << c.escaped;

    // The game's own messages keep their line breaks and tabs; nothing else reaches the
    // terminal raw, whatever was forgotten at a call site.
    std::vector<std::string> seen;
    int handle = AddLogListener([&](LogLevel, std::string_view text) { seen.emplace_back(text); });
    LogWarning("Failed on section 3\nSection is null.\tend");
    LogInfo("answer: \x1b[31mred\r");
    RemoveLogListener(handle);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Failed on section 3\nSection is null.\tend", "answer: \\x1b[31mred\\r"}));
}

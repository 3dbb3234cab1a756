/*
 * Checks that log listeners receive the lines at or above the current level, until they are
 * removed.
 */
#include "platform/Log.h"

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
    // The level is shared, so it is put back for later tests.
    SetLogLevel(LogLevel::Info);
    RemoveLogListener(handle);
    LogError("after removal");
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "also shown"}));
}

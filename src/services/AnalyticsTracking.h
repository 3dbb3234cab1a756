// The game's own analytics events and user properties, and the two show counters whose
// milestones become attribution events. Every analytics call is skipped (with a debug line)
// until the analytics service is ready; the counters and attribution events never are.
#pragma once

#include <string>
#include <string_view>

class AnalyticsTracking {
 public:
    static constexpr std::string_view SHOW_INTER_COUNT = "ShowInterCount";
    static constexpr std::string_view SHOW_RV_COUNT = "ShowRVCount";

    AnalyticsTracking() = delete;

    static void LogLevelStart(const std::string& level);
    static void LogLevelWin(const std::string& level, const std::string& time);
    static void LogLevelLose(const std::string& level, const std::string& time);
    // A step of "ShowInterCount", then "interstitial_show".
    static void LogInterShow(const std::string& level, const std::string& adPlacement);
    // A step of "ShowRVCount", then "rewarded_video_show".
    static void LogRewardShow(const std::string& level, const std::string& adPlacement);
    // A step of a counter; at its milestones (3, 5, 10 and 1, 3, 5) the attribution event
    // "af_inters_N" or "af_reward_N".
    static void LogInter();
    static void LogReward();

    static void LogLevelReach(const std::string& level);
    static void LogDaysPlaying(const std::string& day);
    static void LogTotalEarn(const std::string& totalEarn);
    static void LogTotalSpent(const std::string& totalSpent);
    // The user property, without the readiness check.
    static void SetUserProperty(const std::string& eventName, const std::string& value);

    // The "ad_impression" and "ad_impression_mediation" events of a paid impression.
    static void LogAdImpression(const std::string& adPlatform, const std::string& adSource,
                                const std::string& adUnitName, const std::string& adFormat, double value);

    // True when the analytics service is ready; otherwise writes the debug line naming `what`.
    static bool IsReady(std::string_view what);
    // Adds 1 to the counter under `key` and reads it back.
    static int Step(std::string_view key);
};
